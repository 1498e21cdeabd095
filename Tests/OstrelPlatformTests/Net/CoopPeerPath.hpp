// Where the co-op guest program that the loopback tests start was built (a Windows path under Wine).
#pragma once

namespace om::test {

const char* coopPeerPath();

} // namespace om::test
