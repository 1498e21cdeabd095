// The console on Linux: the terminal already takes UTF-8 and the arguments arrive as UTF-8.
#include "OstrelWin/Console.hpp"

#include <cstdio>

namespace om::Console {

void setUp() { std::setvbuf(stdout, nullptr, _IONBF, 0); }

std::vector<std::string> arguments(int argc, char** argv) {
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i)
        out.emplace_back(argv[i]);
    return out;
}

} // namespace om::Console
