// Where the program that the command-line, bring-up and window tests run was built (a Windows path
// under Wine).
#pragma once

namespace om::test {

const char* programPath();

} // namespace om::test
