// What a store's empty slots cost as a save is read: one pointer each, however large an element is, so
// that a file of holes cannot ask for more memory than a few times its own size.
#include "AllocationCounter.hpp"
#include "OstrelCore/Core/Json/TextDecoder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace om {
namespace {

struct Bulky {
    std::int64_t id = 0;
    std::array<std::int64_t, 512> padding{}; // 4 KiB that a hole must not pay for
    static constexpr auto jsonFields() { return json::Fields{json::field("id", &Bulky::id)}; }
};

TEST(StoreHoles, AnEmptySlotCostsAPointerWhateverTheElement) {
    constexpr std::int64_t holes = 20000;
    std::string text = R"({"slots":[)";
    for (std::int64_t i = 0; i < holes; ++i)
        text += "null,";
    text += R"({"id":7}],"count":1})";
    for (const bool throughTree : {false, true}) {
        const std::uint64_t before = bench::liveBytes();
        bench::resetPeak();
        const Store<Bulky> store = throughTree ? json::fromJson<Store<Bulky>>(json::parse(text))
                                               : json::decodeText<Store<Bulky>>(text);
        const std::uint64_t bytes = bench::peakBytes() - before;
        ASSERT_EQ(store.count(), 1);
        EXPECT_EQ(store.find(holes + 1)->id, 7);
        EXPECT_FALSE(store.contains(holes));
        // At most a few pointers a hole at any time (a list grows to twice its need), and a few dozen
        // bytes more for a value of the tree.
        EXPECT_LT(bytes, ((throughTree ? 48 : 0) + 4 * sizeof(void*)) * holes + 4 * sizeof(Bulky))
            << (throughTree ? "through the tree" : "from the text");
    }
}

} // namespace
} // namespace om
