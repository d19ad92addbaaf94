#pragma once

#include <signal.h>

#include <string>

// Files that must not outlive an interrupted run: while registered, a path is removed when the
// process is ended by SIGINT, SIGTERM or SIGHUP, and the process then ends by that signal as it
// would have. Signals that were ignored when the first path was registered stay ignored.

// Registers path; returns a handle for Unregister, or -1 when the path could not be registered
// (too many at once, or too long). Such a file is then left to the clean-up of the next run.
int RegisterForRemovalOnSignal(const std::string& path);
void UnregisterForRemovalOnSignal(int handle);

// Holds back SIGINT, SIGTERM and SIGHUP in this thread for its lifetime, so that a step that
// must not be cut in two (creating and registering a file, a series of renames) runs whole;
// a signal that arrives meanwhile is delivered when it ends.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};
