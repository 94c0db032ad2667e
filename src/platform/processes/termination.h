#pragma once
// SIGTERM and SIGINT ask the program to end as a closed window does, wherever it waits: the
// backends turn them into a close, and a wait for another program passes them on to it.

namespace platform {

// Installs the handlers. A handler found in place (the window library's, which turns the
// signals into its quit event) keeps running after this program's own.
void InstallTerminationHandlers();
// How many of the signals have come so far.
int TerminationRequests();

}  // namespace platform
