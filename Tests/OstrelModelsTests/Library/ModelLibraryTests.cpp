// The model library: its keys, the model names of placed buildings, the validity of every model and the
// determinism of the whole set.
#include "OstrelModels/Library/ModelLibrary.hpp"

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace om {
namespace {

using ModelLibrary::Row;

TEST(ModelLibrary, KeysAreTheStatedListInOrder) {
    const std::vector<std::string> keys = ModelLibrary::keys();
    ASSERT_EQ(keys.size(), 257u);
    EXPECT_EQ(ModelLibrary::rows().size(), 40u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    EXPECT_EQ(keys.front(), "b.ostrelHall");
    EXPECT_EQ(keys.back(), "gear.cape");
    EXPECT_EQ(
        std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.starts_with("g."); }),
        45);
    for (const BuildingType t : allCases<BuildingType>())
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "b." + std::string(rawValue(t))), 1) << rawValue(t);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "f.arm.far"), 1);
    // Runs of the list where the loops of a row turn over.
    const auto from = [&](const std::string& first, std::size_t n) {
        const auto it = std::find(keys.begin(), keys.end(), first);
        return it + static_cast<std::ptrdiff_t>(n) <= keys.end() ? std::vector<std::string>(it, it + n)
                                                                 : std::vector<std::string>{};
    };
    EXPECT_EQ(from("b.shipwright", 11),
              (std::vector<std::string>{"b.shipwright", "b.windmill.sails", "b.well.crank", "b.well.bucket",
                                        "b.well.rope", "b.cottage.0", "b.cottage.1", "b.cottage.2",
                                        "b.cottage1.0", "b.cottage1.1", "b.cottage1.2"}));
    EXPECT_EQ(from("b.longhouse1", 9),
              (std::vector<std::string>{"b.longhouse1", "b.longhouse2", "preview.sawmill", "b.sawmill.blade",
                                        "b.greatHall", "b.stoneWatchtower", "b.farm.large", "b.pigFarm.large",
                                        "b.cattlePasture.large"}));
    EXPECT_EQ(from("c.stakes1", 8),
              (std::vector<std::string>{"c.stakes1", "c.foundation1", "c.frame1", "c.stakes2",
                                        "c.foundation2", "c.frame2", "t.conifer0", "t.broad0"}));
    EXPECT_EQ(from("f.forearm0", 8),
              (std::vector<std::string>{"f.forearm0", "f.head0", "f.head0.far", "f.forearm1", "f.head1",
                                        "f.head1.far", "f.arm1.far", "f.forearm2"}));
    EXPECT_EQ(from("marker.1", 5),
              (std::vector<std::string>{"marker.1", "marker.2", "marker.3", "marker.4", "g.log"}));
}

TEST(ModelLibrary, NoKeyMapsToAPlaceholder) {
    int empty = 0;
    ModelLibrary::forEach([&](const std::string& key, const ModelDef& def) {
        const bool built = def.builder && !def.builder->vertices.empty() && !def.builder->indices.empty();
        EXPECT_TRUE(built) << key;
        empty += !built;
    });
    EXPECT_EQ(empty, 0);
}

TEST(ModelLibrary, AnIndexOutsideItsRowIsRefused) {
    for (const Row& row : ModelLibrary::rows()) {
        EXPECT_THROW(row.key(-1), std::invalid_argument);
        EXPECT_THROW(row.key(row.count), std::invalid_argument);
        EXPECT_THROW(row.build(-1), std::invalid_argument);
        EXPECT_THROW(row.build(row.count), std::invalid_argument);
    }
    EXPECT_EQ(MeshBuilder::baseScale, 1.0f);
}

TEST(ModelLibrary, ModelNamesOfPlacedBuildings) {
    struct Case {
        BuildingType type;
        std::int64_t level, id;
        const char* name;
    };
    const Case cases[] = {
        {BuildingType::cottage, 0, 7, "b.cottage.1"},
        {BuildingType::cottage, 1, 7, "b.cottage1.1"},
        {BuildingType::cottage, 5, 7, "b.cottage2.1"},
        {BuildingType::cottage, -1, 3, "b.cottage.0"},
        {BuildingType::farm, 1, 1, "b.farm.large"},
        {BuildingType::farm, 0, 1, "b.farm"},
        {BuildingType::woodcutter, 1, 1, "b.woodcutter"},
        {BuildingType::storehouse, 3, 1, "b.storehouse"},
        {BuildingType::ostrelHall, 0, 1, "b.ostrelHall"},
        {BuildingType::ostrelHall, 1, 1, "b.greatHall"},
        {BuildingType::watchtower, 1, 1, "b.stoneWatchtower"},
        {BuildingType::watchtower, 0, 1, "b.watchtower"},
        {BuildingType::longhouse, 0, 1, "b.longhouse"},
        {BuildingType::longhouse, 4, 1, "b.longhouse2"},
        {BuildingType::pigFarm, 2, 1, "b.pigFarm.large"},
        {BuildingType::cattlePasture, 1, 1, "b.cattlePasture.large"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelLibrary::modelName(c.type, c.level, c.id), c.name);
    Building b;
    b.type = BuildingType::cottage;
    b.level = 2;
    b.id = 5;
    EXPECT_EQ(ModelLibrary::modelName(b), "b.cottage2.2");

    const std::vector<std::string> keys = ModelLibrary::keys();
    const std::set<std::string> known(keys.begin(), keys.end());
    for (const BuildingType t : allCases<BuildingType>())
        for (std::int64_t level = -1; level <= 5; ++level)
            for (std::int64_t id = 1; id <= 6; ++id)
                EXPECT_TRUE(known.contains(ModelLibrary::modelName(t, level, id)))
                    << ModelLibrary::modelName(t, level, id);
}

// Where the models of a kind of key may reach.
struct Envelope {
    const char* prefix;
    MeshBounds box;
};
const Envelope envelopes[] = {
    {"b.windmill.sails", {{-0.75f, -0.75f, -0.1f}, {0.75f, 0.75f, 0.1f}}},
    {"b.sawmill.blade", {{-0.1f, -0.2f, -0.1f}, {0.1f, 0.2f, 0.1f}}},
    {"b.well.rope", {{-0.01f, -1.0f, -0.01f}, {0.01f, 0.001f, 0.01f}}}, // one unit long, hanging down
    {"b.", {{-1.3f, -0.3f, -1.3f}, {1.3f, 2.2f, 1.3f}}}, // domes, yards and mine mounds are sunk a little
    {"preview.", {{-1.3f, -0.25f, -1.3f}, {1.3f, 2.2f, 1.3f}}},
    {"c.", {{-1, -0.05f, -1}, {1, 1.5f, 1}}},
    {"", {{-3, -1, -3}, {3, 3, 3}}},
};

bool inside(const MeshBounds& inner, const MeshBounds& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.min.z >= outer.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

bool finite(Float3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class EveryModel : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EveryModel, IsAValidMesh) {
    const Row& row = ModelLibrary::rows()[GetParam()];
    for (int i = 0; i < row.count; ++i) {
        const std::string key = row.key(i);
        SCOPED_TRACE(key);
        const ModelDef def = row.build(i);
        EXPECT_EQ(MeshBuilder::baseScale, 1.0f);
        ASSERT_TRUE(def.builder);
        // The great helm's stretch and the cape's scale stay pushed on purpose.
        EXPECT_EQ(def.builder->stackDepth(), key == "h.greathelm" || key == "gear.cape" ? 2u : 1u);
        const auto& vertices = def.builder->vertices;
        const auto& indices = def.builder->indices;
        EXPECT_EQ(indices.size() % 3, 0u);
        EXPECT_TRUE(std::all_of(indices.begin(), indices.end(),
                                [&](std::uint32_t k) { return k < vertices.size(); }));
        int bad = 0;
        for (const RenderVertex& v : vertices) {
            const float n = OMath::length(v.normal);
            const bool ok = finite(v.position) && finite(v.normal) && std::fabs(n - 1) < 1e-4f &&
                            v.color.x >= 0 && v.color.y >= 0 && v.color.z >= 0 && v.color.x <= 1.3f &&
                            v.color.y <= 1.3f && v.color.z <= 1.3f && v.color.w == 1 && v.params.x > 0 &&
                            v.params.x <= 1 && v.params.y >= -1 && v.params.y <= 1.5f && v.params.z >= 0 &&
                            v.params.z <= 1 && materialFromCode(v.params.w).has_value();
            bad += !ok;
        }
        EXPECT_EQ(bad, 0);
        for (const auto& [name, p] : def.points)
            EXPECT_TRUE(finite(p)) << name;
        if (const auto bounds = def.builder->meshData().bounds()) {
            const Envelope& e = *std::find_if(std::begin(envelopes), std::end(envelopes),
                                              [&](const Envelope& x) { return key.starts_with(x.prefix); });
            EXPECT_TRUE(inside(*bounds, e.box))
                << "bounds (" << bounds->min.x << ", " << bounds->min.y << ", " << bounds->min.z << ") to ("
                << bounds->max.x << ", " << bounds->max.y << ", " << bounds->max.z << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryModel, ::testing::Range<std::size_t>(0, 40),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name = ModelLibrary::rows()[info.param].key(0);
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return "Row" + std::to_string(info.param + 1) + "_" + name;
                         });

std::map<std::string, std::uint64_t> digests(bool reversed) {
    std::map<std::string, std::uint64_t> out;
    const auto rows = ModelLibrary::rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[reversed ? rows.size() - 1 - r : r];
        for (int i = 0; i < row.count; ++i) {
            const int k = reversed ? row.count - 1 - i : i;
            out[row.key(k)] = test::meshDigest(*row.build(k).builder);
        }
    }
    return out;
}

TEST(ModelLibrary, BuildsTheSameModelsTwiceAndInReversedOrder) {
    std::map<std::string, std::uint64_t> first;
    int calls = 0;
    ModelLibrary::forEach([&](const std::string& key, const ModelDef& def) {
        ++calls;
        first[key] = test::meshDigest(*def.builder);
        EXPECT_EQ(MeshBuilder::baseScale, 1.0f) << key;
    });
    EXPECT_EQ(calls, 257);
    EXPECT_EQ(digests(false), first);
    EXPECT_EQ(digests(true), first);
}

} // namespace
} // namespace om
