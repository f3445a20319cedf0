#pragma once
// The desktop's requests to end the program end it as Quit does.
//
// On Unix a session that ends, `kill` and Ctrl+C in a terminal send
// SIGTERM, SIGHUP or SIGINT, whose default ends the process where it
// stands: no window is taken down, and what the windows keep in the
// temporary folder (the wallpaper's tiles, the copies of sounds) stays
// there. Here such a signal ends the event loop instead, as the last
// window closing does, and main() returns as after Quit. A second signal
// of the same kind, should the first one's ending hang, ends the process
// at once. A signal the program was started to ignore (nohup) stays
// ignored.
//
// Other desktops end a windowed program through its windows: nothing to
// do there.
//
// Once the windows are gone, whatever they let go of is given a moment to
// end (settleAtExit): the reads of the user's files and the animations'
// workers. One still inside a call that nothing stops (a library's decode,
// a read of a slow disk) does not hold the end: the program ends at once,
// within a second of the request.

namespace endsignals {

// Call first thing in main(): from here on a request is taken, and
// remembered until the application object can act on it.
void takeEndRequests();

// Call once the application object exists, before its event loop runs: a
// request made since takeEndRequests() (which this calls where it was not)
// or from now on ends the event loop.
void quitOnEndRequests();

// Whether an end was asked for already. One that comes while the program
// starts (before its event loop runs, when ending that loop does nothing)
// is seen here: main() then shows no more windows and does not run the
// loop at all.
bool endRequested();

// Call as main() returns `status`, once the windows are gone: returns where
// nothing they let go of runs any more; otherwise the program ends here,
// with `status`.
void settleAtExit(int status);

} // namespace endsignals
