#include "platform/runtime/options.h"

#include <charconv>
#include <cstdlib>

#include "platform/files/xdg_data.h"

namespace platform {

const char* UsageText() {
  return "usage: velmaro [off] [--data-dir DIR | --xdg-data] [--headless] [--script FILE]\n"
         "               [--date YYYY-MM-DD] [--time HH:MM] [--scale N] [--fullscreen]\n"
         "               [--help] [--version]\n"
         "\n"
         "  off               start with the main screen's icons switched off\n"
         "  --data-dir DIR    keep the data files in DIR (default: the current directory)\n"
         "  --xdg-data        keep them in $XDG_DATA_HOME/velmaro (~/.local/share/velmaro),\n"
         "                    created when missing\n"
         "  --headless        no window and no sound; input comes from --script\n"
         "  --script FILE     play these keys, clicks, waits and screenshots, in the\n"
         "                    window too, and end when they are used up\n"
         "  --date YYYY-MM-DD start on this date (1980-01-01 to 2099-12-31)\n"
         "  --time HH:MM      start at this time of day\n"
         "  --scale N         window size: N times 640 x 480 (default 2)\n"
         "  --fullscreen      start full screen (Alt+Enter toggles)\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  size_t i = 0;
  // Only the first argument is examined for "off"; any other plain word there is ignored.
  if (!args.empty() && args[0].rfind('-', 0) != 0) {
    options.firstArgumentOff = args[0] == "off";
    i = 1;
  }
  auto value = [&](const std::string& name, std::string& out) {
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  bool dataDirectoryGiven = false;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string text;
    if (arg == "--data-dir") {
      if (!value(arg, options.dataDirectory)) return false;
      dataDirectoryGiven = true;
    } else if (arg == "--xdg-data") {
      options.createDataDirectory = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--script") {
      if (!value(arg, options.scriptPath)) return false;
    } else if (arg == "--date") {
      if (!value(arg, text)) return false;
      options.date = ParseDate(text);
      if (!options.date) {
        error = "--date: not a date from 1980-01-01 to 2099-12-31: " + text;
        return false;
      }
    } else if (arg == "--time") {
      if (!value(arg, text)) return false;
      options.time = ParseTime(text);
      if (!options.time) {
        error = "--time: not a time HH:MM: " + text;
        return false;
      }
    } else if (arg == "--scale") {
      if (!value(arg, text)) return false;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), options.scale);
      if (ec != std::errc() || end != text.data() + text.size() || options.scale < 1 ||
          options.scale > 8) {
        error = "--scale: a whole number from 1 to 8: " + text;
        return false;
      }
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else {
      error = "unknown argument: " + arg;
      return false;
    }
  }
  if (options.createDataDirectory) {
    if (dataDirectoryGiven) {
      error = "give only one of --data-dir and --xdg-data";
      return false;
    }
    options.dataDirectory = XdgDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (options.dataDirectory.empty()) {
      error = "--xdg-data: neither XDG_DATA_HOME nor HOME is an absolute path";
      return false;
    }
  }
  if (options.headless && options.scriptPath.empty() && !options.help && !options.version) {
    error = "--headless needs --script";
    return false;
  }
  return true;
}

}  // namespace platform
