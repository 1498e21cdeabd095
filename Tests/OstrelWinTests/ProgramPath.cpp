// The program's path names the build folder, so it is kept to this one file: the other files of the
// tests compile the same in every checkout of a commit, and come from the compiler cache.
#include "OstrelWinTests/ProgramPath.hpp"

namespace om::test {

const char* programPath() { return OM_PROGRAM; }

} // namespace om::test
