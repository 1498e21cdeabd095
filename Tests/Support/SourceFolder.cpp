#include "Support/SourceFolder.hpp"

namespace om::test {

std::filesystem::path testSourceFolder() { return OM_TEST_SOURCE; }

} // namespace om::test
