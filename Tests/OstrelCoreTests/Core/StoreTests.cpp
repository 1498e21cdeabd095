// The entity store: ids, holes, counts and the saved form.
#include "OstrelCore/Core/Basics/Store.hpp"
#include "OstrelCore/Core/Basics/StoreJson.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

struct Thing {
    std::int64_t id = 0;
    std::uint64_t tag = 0;
    friend bool operator==(const Thing&, const Thing&) = default;
    static constexpr auto jsonFields() {
        return json::Fields{json::field("id", &Thing::id), json::field("tag", &Thing::tag)};
    }
};

Store<Thing> threeThings() {
    Store<Thing> store;
    for (int i = 0; i < 3; ++i)
        store.insert([](std::int64_t id) { return Thing{id, 0}; });
    return store;
}

TEST(Store, NewStoreIsEmpty) {
    const Store<Thing> store;
    EXPECT_TRUE(store.ids().empty());
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(store.nextID(), 1);
    for (const std::int64_t id : {0, 1, -1})
        EXPECT_FALSE(store[id].has_value());
}

TEST(Store, IdsAreNeverReused) {
    Store<Thing> store = threeThings();
    EXPECT_EQ(store.ids(), (std::vector<std::int64_t>{1, 2, 3}));
    store.remove(2);
    EXPECT_EQ(store.count(), 2);
    EXPECT_EQ(store.ids(), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(store.insert([](std::int64_t id) { return Thing{id, 9}; }), 4);
    EXPECT_EQ(store.values().back(), (Thing{4, 9}));
}

TEST(Store, WritesFollowTheSlotRules) {
    Store<Thing> store = threeThings();
    store.remove(2);
    store.remove(2);
    store.remove(0);
    store.set(99, Thing{99, 1});
    EXPECT_EQ(store.count(), 2);
    EXPECT_EQ(store.slotCount(), 3u);
    store.set(2, Thing{2, 7});
    EXPECT_EQ(store.count(), 3);
    EXPECT_EQ(store.ids(), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(store.modify(2, [](Thing& t) { t.tag = 8; }));
    EXPECT_EQ(store[2]->tag, 8u);
    EXPECT_FALSE(store.modify(5, [](Thing&) { ADD_FAILURE(); }));
}

TEST(Store, CopiesAreIndependent) {
    Store<Thing> a = threeThings();
    Store<Thing> b = a;
    b.modify(1, [](Thing& t) { t.tag = 5; });
    b.remove(3);
    EXPECT_EQ(a[1]->tag, 0u);
    EXPECT_TRUE(a.contains(3));
}

TEST(Store, SavedFormKeepsHolesAndCount) {
    Store<Thing> store = threeThings();
    store.modify(3, [](Thing& t) { t.tag = 0xF000000000000001ULL; });
    store.remove(2);
    const std::string saved = json::encode(store);
    EXPECT_EQ(saved, R"({"slots":[{"id":1,"tag":0},null,{"id":3,"tag":17293822569102704641}],"count":2})");
    const Store<Thing> loaded = json::decode<Store<Thing>>(saved);
    EXPECT_EQ(loaded.ids(), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(loaded.nextID(), 4);
    EXPECT_EQ(loaded.count(), 2);
    EXPECT_EQ(loaded[3]->tag, 0xF000000000000001ULL);
    // Systems trust the count: one that differs from the live entries is refused.
    EXPECT_THROW(json::decode<Store<Thing>>(R"({"slots":[null],"count":5})"), json::DecodeError);
    EXPECT_THROW(json::decode<Store<Thing>>(R"({"slots":[{"id":1,"tag":0}],"count":0})"), json::DecodeError);
    EXPECT_THROW(json::decode<Store<Thing>>(R"({"slots":[]})"), json::DecodeError);
    EXPECT_THROW(json::decode<Store<Thing>>(R"({"slots":[{"id":1}],"count":1})"), json::DecodeError);
}

} // namespace
} // namespace om
