// Running a helper program of the tests in a process of its own, with a time limit: posix_spawn on Linux,
// CreateProcessW on Windows (no shell in between, so it also works under Wine).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace om::test {

// Starts `program` with `arguments` (each reaches the program as one argument, spaces and quotes
// included) and waits for it to end. A program still running after `limit` is killed. The exit status,
// or none when the program could not be started or was killed.
std::optional<int> runChild(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds limit);

} // namespace om::test
