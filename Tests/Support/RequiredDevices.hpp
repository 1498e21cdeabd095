// Whether a window, display or device the test machine cannot make fails a test or skips it: on a
// developer's machine a missing X server or GPU skips; under CI (CI=true) or when the test script asks
// for them (OM_REQUIRE_DISPLAY=1) it fails, so that a broken display or host is never read as a pass.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace om::test {

inline bool devicesRequired() {
    const auto is = [](const char* name, std::string_view value) {
        const char* set = std::getenv(name);
        return set && std::string_view(set) == value;
    };
    return is("CI", "true") || is("OM_REQUIRE_DISPLAY", "1");
}

} // namespace om::test

// Ends the test for want of a window, display or device (`why` says which): a failure when they are
// required, else a skip.
#define OM_MISSING_DEVICE(why)                                                                               \
    do {                                                                                                     \
        if (::om::test::devicesRequired()) GTEST_FAIL() << (why) << " (required on this run)";               \
        GTEST_SKIP() << (why);                                                                               \
    } while (false)
