// The co-op failure a call ends with, for tests that compare failures or their texts.
#pragma once

#include "OstrelCore/Coop/HostJoin/Failure.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace om::test {

// The failure the call ends with; a call that ends without one is a test failure.
inline HostJoin::Failure failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const HostJoin::Failure& f) {
        return f;
    }
    ADD_FAILURE() << "no failure";
    return HostJoin::Failure::unexpected("none");
}

// The text of the failure the call ends with, or the empty text.
inline std::string failureText(const std::function<void()>& call) {
    try {
        call();
    } catch (const HostJoin::Failure& f) {
        return f.text();
    }
    return "";
}

} // namespace om::test
