#pragma once
// The desktop's per-user data directory, for a start from the application menu.
#include <string>

namespace platform {

// $XDG_DATA_HOME/velmaro, or $HOME/.local/share/velmaro when XDG_DATA_HOME is unset, empty or
// relative (such values are to be ignored). Empty when HOME is not usable either.
std::string XdgDataDirectory(const char* xdgDataHome, const char* home);

// Creates path and its missing parents, private to the user. False with a message on failure.
bool CreateDataDirectory(const std::string& path, std::string& error);

}  // namespace platform
