#pragma once
// The start-up phase report: with BRILLORN_STARTUP_PHASES set (to anything
// but "0"), every checkpoint prints one line to stderr with the time since
// main() began and since the previous checkpoint and, where the system tells,
// the resident memory, e.g.
//   startup   212.4 ms  (+ 38.1)    52.3 MB  game window's form built
// Without the variable a checkpoint costs one branch.

namespace startupphases {

// Starts the clock; call first thing in main().
void start();

// True when the report is switched on.
bool enabled();

// Prints one checkpoint (when the report is on and the clock runs).
void mark(const char *phase);

// Calls `watcher`, where one is given, at every checkpoint from now on with
// its phase, whether the report is on or not: how a test acts at a given
// moment of the start-up.
void watch(void (*watcher)(const char *phase));

} // namespace startupphases
