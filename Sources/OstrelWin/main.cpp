// The program's entry.
#include "OstrelWin/Console.hpp"
#include "OstrelWin/Startup.hpp"

int main(int argc, char** argv) {
    om::Console::setUp();
    const std::vector<std::string> arguments = om::Console::arguments(argc, argv);
    return om::runProgram(arguments);
}
