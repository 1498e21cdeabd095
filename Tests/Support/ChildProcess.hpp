// Running a helper program of the tests in a process of its own, with a time limit: posix_spawn on Linux,
// CreateProcessW on Windows (no shell in between, so it also works under Wine).
#pragma once

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace om::test {

// Starts `program` with `arguments` (each reaches the program as one argument, spaces and quotes
// included) and waits for it to end. A program still running after `limit` is killed. The exit status,
// or none when the program could not be started or was killed.
std::optional<int> runChild(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds limit);

// What a program printed and how it ended.
struct ChildRun {
    std::optional<int> status; // none when it could not be started or was killed
    std::string out;           // standard output
    std::string err;           // standard error
};
// The whole file, or nothing when it cannot be read.
inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// As runChild, with standard output and standard error gathered into files beside `scratch` and read back.
ChildRun runChildCapturing(const std::string& program, const std::vector<std::string>& arguments,
                           std::chrono::milliseconds limit, const std::string& scratch);

} // namespace om::test
