// Printing report lines and failing.
#include "OstrelWin/Console.hpp"

#include <cstdio>
#include <cstdlib>

namespace om::Console {

void printLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

void fail(std::string_view message, int code) {
    std::fflush(stdout);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::exit(code);
}

} // namespace om::Console
