#pragma once
// The program from its first line to its end: what main() does, in the
// library so that the tests start the program exactly as it starts.

namespace program {

// Starts the program with main()'s arguments, runs it until it is quit or
// ended by the desktop, and gives the status main() returns.
int run(int argc, char *argv[]);

} // namespace program
