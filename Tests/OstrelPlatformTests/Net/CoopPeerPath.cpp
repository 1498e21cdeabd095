// The guest program's path names the build folder, so it is kept to this one file: the other files of
// the tests compile the same in every checkout of a commit, and come from the compiler cache.
#include "OstrelPlatformTests/Net/CoopPeerPath.hpp"

namespace om::test {

const char* coopPeerPath() { return OM_COOP_PEER; }

} // namespace om::test
