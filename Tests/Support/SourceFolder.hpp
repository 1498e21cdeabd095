// The Tests folder of the source tree, where the reference pictures are kept (a Windows path under Wine).
#pragma once

#include <filesystem>

namespace om::test {

std::filesystem::path testSourceFolder();

} // namespace om::test
