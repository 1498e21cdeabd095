// The program's start-up and run: from the command line to the exit status.
#pragma once

#include <span>
#include <string>

namespace om {

// Runs the program with its arguments (without its own path); returns the exit status or ends the process
// through Console::fail.
int runProgram(std::span<const std::string> arguments);

} // namespace om
