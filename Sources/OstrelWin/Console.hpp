// The program's console: its set-up (unbuffered UTF-8 output, the parent's console on Windows), the
// arguments as UTF-8, printing report lines and ending the process with an error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace om::Console {

// On Windows first keeps DLL loading to the system folder. Attaches to the parent's console where the
// platform needs it, makes the console take UTF-8, and switches standard output to no buffering, so
// every line reaches it at once, in order with errors.
void setUp();
// The arguments after the program's path, as UTF-8.
std::vector<std::string> arguments(int argc, char** argv);
// The line and a line feed on standard output.
void printLine(std::string_view line);
// The message and a line feed on standard error, then the end of the process with `code`.
[[noreturn]] void fail(std::string_view message, int code);
// One line on standard error, after everything printed to standard output so far.
void printError(std::string_view line);
// Ends the process with the code once both streams are flushed, without running static destructors
// (for a run that leaves a thread blocked in the system).
[[noreturn]] void exitNow(int code);

} // namespace om::Console
