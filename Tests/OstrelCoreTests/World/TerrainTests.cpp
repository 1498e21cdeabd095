// Terrain: biomes, flora and deposits with their raw values, the corner-lattice queries, and the
// saved form with its checks against the map size.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/World/Terrain/Deposit.hpp"
#include "OstrelCore/World/Terrain/Flora.hpp"
#include "OstrelCore/World/Terrain/Terrain.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

namespace om {
namespace {

using Points = std::vector<LatticePoint>;

Points points(const InlineList<LatticePoint, 6>& list) { return Points(list.begin(), list.end()); }
std::vector<float> floats(const InlineList<float, 6>& list) {
    return std::vector<float>(list.begin(), list.end());
}

// A map whose lattice height at (i, j) is i + 100 × j, all meadow but the first tile.
Terrain fixture(std::int64_t width, std::int64_t height) {
    Terrain t;
    t.width = width;
    t.height = height;
    t.seed = 99;
    t.biome.assign(static_cast<std::size_t>(width * height), Biome::meadow);
    t.biome[0] = Biome::water;
    t.fertility.assign(t.biome.size(), 0.5f);
    for (std::int64_t j = 0; j <= height; ++j)
        for (std::int64_t i = 0; i <= width; ++i)
            t.cornerElevation.push_back(static_cast<float>(i + 100 * j));
    return t;
}

std::string decodeMessage(const std::string& text) {
    try {
        (void)json::decode<Terrain>(text);
    } catch (const json::DecodeError& e) {
        return e.message();
    }
    return "decoded";
}

TEST(Terrain, BiomeTable) {
    const struct {
        Biome biome;
        std::int64_t raw;
        std::string_view name;
        bool water;
        bool buildable;
    } cases[] = {
        {Biome::deepWater, 0, "Deep water", true, false}, {Biome::water, 1, "Water", true, false},
        {Biome::shore, 2, "Shore", false, true},          {Biome::meadow, 3, "Meadow", false, true},
        {Biome::forest, 4, "Forest floor", false, true},  {Biome::rocky, 5, "Rocky ground", false, true},
        {Biome::mountain, 6, "Mountain", false, false},
    };
    ASSERT_EQ(allCases<Biome>().size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        EXPECT_EQ(allCases<Biome>()[k], c.biome);
        EXPECT_EQ(enumRawInteger(c.biome), c.raw);
        EXPECT_EQ(name(c.biome), c.name);
        EXPECT_EQ(isWater(c.biome), c.water) << c.name;
        EXPECT_EQ(isBuildable(c.biome), c.buildable) << c.name;
        EXPECT_EQ(isWalkable(c.biome), c.buildable) << c.name;
        EXPECT_EQ(json::encode(c.biome), std::to_string(c.raw));
    }
    EXPECT_EQ(enumFromRawInteger<Biome>(7), std::nullopt);
    EXPECT_THROW((void)json::decode<Biome>("7"), json::DecodeError);
}

TEST(Terrain, FloraAndDepositRecords) {
    Flora tree;
    tree.kind = FloraKind::tree;
    tree.growth = 999;
    EXPECT_FALSE(tree.isMatureTree());
    tree.growth = Flora::mature;
    EXPECT_TRUE(tree.isMatureTree());
    EXPECT_FALSE(tree.isRipeField());
    Flora field;
    field.kind = FloraKind::field;
    field.growth = 1000;
    EXPECT_TRUE(field.isRipeField());
    EXPECT_FALSE(field.isMatureTree());

    const struct {
        FloraKind kind;
        bool blocks;
    } blocking[] = {{FloraKind::none, false},  {FloraKind::tree, true}, {FloraKind::fallingTree, true},
                    {FloraKind::stump, false}, {FloraKind::rock, true}, {FloraKind::field, true}};
    for (const auto& c : blocking) {
        Flora f;
        f.kind = c.kind;
        EXPECT_EQ(f.blocksConstruction(), c.blocks) << caseName(c.kind);
    }
    EXPECT_EQ(Flora::empty, Flora{});
    Flora other = Flora::empty;
    other.timer = 1;
    EXPECT_NE(other, Flora::empty);

    const struct {
        DepositKind kind;
        std::string_view name;
        std::optional<Good> yield;
    } deposits[] = {{DepositKind::none, "Nothing", std::nullopt},
                    {DepositKind::coal, "Coal", Good::coal},
                    {DepositKind::iron, "Iron", Good::ironOre},
                    {DepositKind::gold, "Gold", Good::goldOre},
                    {DepositKind::granite, "Granite", Good::stone}};
    ASSERT_EQ(allCases<DepositKind>().size(), std::size(deposits));
    for (std::size_t k = 0; k < std::size(deposits); ++k) {
        EXPECT_EQ(allCases<DepositKind>()[k], deposits[k].kind);
        EXPECT_EQ(enumRawInteger(deposits[k].kind), static_cast<std::int64_t>(k));
        EXPECT_EQ(name(deposits[k].kind), deposits[k].name);
        EXPECT_EQ(yield(deposits[k].kind), deposits[k].yield);
    }
    EXPECT_EQ(ResourceReserves::mineScale, 10);
    EXPECT_EQ(ResourceReserves::boulderScale, 5);
}

TEST(Terrain, FloraAndDepositSaveForms) {
    const Flora f{FloraKind::rock, 3, 1000, 35, -7, 65535};
    const std::string text = json::encode(f);
    EXPECT_EQ(text, R"({"kind":4,"variant":3,"growth":1000,"amount":35,"reservedBy":-7,"timer":65535})");
    EXPECT_EQ(json::decode<Flora>(text), f);
    const Deposit d{DepositKind::granite, 140};
    EXPECT_EQ(json::encode(d), R"({"kind":4,"amount":140})");
    EXPECT_EQ(json::decode<Deposit>(json::encode(d)), d);

    // Raw values outside an enumeration, integers too large for their field, and missing keys.
    const char* bad[] = {
        R"({"kind":6,"variant":0,"growth":0,"amount":0,"reservedBy":0,"timer":0})",
        R"({"kind":1,"variant":256,"growth":0,"amount":0,"reservedBy":0,"timer":0})",
        R"({"kind":1,"variant":0,"growth":65536,"amount":0,"reservedBy":0,"timer":0})",
        R"({"kind":1,"variant":0,"growth":0,"amount":-1,"reservedBy":0,"timer":0})",
        R"({"kind":1,"variant":0,"growth":0,"amount":0,"reservedBy":2147483648,"timer":0})",
        R"({"kind":1,"variant":0,"growth":0,"amount":0,"reservedBy":0})",
    };
    for (const char* text : bad)
        EXPECT_THROW((void)json::decode<Flora>(text), json::DecodeError) << text;
    EXPECT_THROW((void)json::decode<Deposit>(R"({"kind":5,"amount":1})"), json::DecodeError);
    EXPECT_THROW((void)json::decode<Deposit>(R"({"kind":1,"amount":300})"), json::DecodeError);
    EXPECT_THROW((void)json::decode<Deposit>(R"({"kind":1})"), json::DecodeError);
}

TEST(Terrain, TileIndexAndBiomeLookup) {
    const Terrain t = fixture(10, 8);
    EXPECT_TRUE(t.contains({0, 0}));
    EXPECT_TRUE(t.contains({9, 7}));
    EXPECT_FALSE(t.contains({10, 0}));
    EXPECT_FALSE(t.contains({0, 8}));
    EXPECT_FALSE(t.contains({-1, 3}));
    EXPECT_EQ(t.index({3, 2}), 23);
    EXPECT_EQ(t.tile(23), Tile(3, 2));
    EXPECT_EQ(t.biomeAt({0, 0}), Biome::water);
    EXPECT_EQ(t.biomeAt({1, 0}), Biome::meadow);
    EXPECT_EQ(t.biomeAt({-1, 0}), Biome::deepWater);
    EXPECT_EQ(t.biomeAt({10, 0}), Biome::deepWater);
    EXPECT_EQ(t.biomeAt({0, -1}), Biome::deepWater);
    Terrain wide;
    wide.width = 128;
    EXPECT_EQ(wide.tile(130), Tile(2, 1));
    EXPECT_DOUBLE_EQ(t.worldWidth(), 10 * HexGrid::colPitch);
    EXPECT_EQ(t.worldHeight(), 8.5);
    EXPECT_DOUBLE_EQ(Terrain::latticeX(Terrain::worldX(3.25)), 3.25);
}

TEST(Terrain, CornersAreClampedToTheLattice) {
    const Terrain t = fixture(10, 8);
    EXPECT_EQ(t.corner(3, 2), 203.0f);
    EXPECT_EQ(t.corner(-5, 3), t.corner(0, 3));
    EXPECT_EQ(t.corner(t.width + 4, t.height + 9), t.corner(t.width, t.height));
    EXPECT_EQ(t.corner(t.width + 4, t.height + 9), 810.0f);

    EXPECT_EQ(points(t.corners({0, 0})), (Points{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(points(t.corners({1, 0})), (Points{{1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    // An odd column on the last row: its third lattice row lies beyond the map.
    EXPECT_EQ(points(t.corners({3, 7})), (Points{{3, 7}, {4, 7}, {3, 8}, {4, 8}}));
    // The right-most column keeps only the points inside the lattice.
    EXPECT_EQ(points(t.corners({10, 2})), (Points{{10, 2}, {10, 3}}));
    EXPECT_TRUE(t.corners({-3, -3}).empty());

    EXPECT_EQ(Terrain::tilesAround(0, 0), (std::array<Tile, 3>{Tile(-1, -1), Tile(0, -1), Tile(0, 0)}));
    EXPECT_EQ(Terrain::tilesAround(5, 7), (std::array<Tile, 3>{Tile(4, 6), Tile(4, 7), Tile(5, 6)}));
    EXPECT_EQ(Terrain::tilesAround(6, 7), (std::array<Tile, 3>{Tile(5, 6), Tile(6, 6), Tile(6, 7)}));
}

TEST(Terrain, HeightsOfOddColumnsLieHalfwayToTheMiddleRow) {
    Terrain t = fixture(10, 8);
    // Tile (1, 2): row 2 at 0, row 3 at 1, row 4 at 1.
    for (std::int64_t i = 1; i <= 2; ++i) {
        t.cornerElevation[static_cast<std::size_t>(2 * 11 + i)] = 0;
        t.cornerElevation[static_cast<std::size_t>(3 * 11 + i)] = 1;
        t.cornerElevation[static_cast<std::size_t>(4 * 11 + i)] = 1;
    }
    EXPECT_EQ(floats(t.heights({1, 2})), (std::vector<float>{0.5f, 0.5f, 1, 1, 1, 1}));
    EXPECT_EQ(floats(t.heights({2, 1})), (std::vector<float>{102, 103, 0, 203}));
    // 32-bit arithmetic: (0.1 + 0.7) × 0.5 rounded as floats.
    t.cornerElevation[static_cast<std::size_t>(2 * 11 + 1)] = 0.1f;
    t.cornerElevation[static_cast<std::size_t>(3 * 11 + 1)] = 0.7f;
    EXPECT_EQ(t.heights({1, 2})[0], (0.1f + 0.7f) * 0.5f);
}

TEST(Terrain, ElevationIsBilinearOverTheLattice) {
    const Terrain t = fixture(10, 8);
    const double pitch = HexGrid::colPitch;
    for (std::int64_t j = 0; j <= 8; ++j)
        EXPECT_EQ(t.elevation({0, static_cast<double>(j)}), t.corner(0, j));
    EXPECT_DOUBLE_EQ(t.elevation({2.5 * pitch, 3.25}), 2.5 + 325);
    // Left of and above the map: the edge heights; beyond right and bottom: the last column and row.
    EXPECT_DOUBLE_EQ(t.elevation({-4, -7}), 0);
    EXPECT_DOUBLE_EQ(t.elevation({-4, 2.5}), 250);
    EXPECT_DOUBLE_EQ(t.elevation({50, 2}), 210);
    EXPECT_DOUBLE_EQ(t.elevation({1.5 * pitch, 40}), 801.5);
    EXPECT_DOUBLE_EQ(t.elevation({1e300, 1e300}), 810);
    EXPECT_DOUBLE_EQ(t.elevation({std::nan(""), std::nan("")}), 0);
}

TEST(Terrain, SaveFormRoundTripsBitForBit) {
    Terrain t = fixture(8, 9);
    t.seed = 0xFFFFFFFFFFFFFFFFULL;
    t.cornerElevation[5] = std::bit_cast<float>(0x3DCCCCCDu); // 0.1f
    t.cornerElevation[6] = -0.05f;
    t.cornerElevation[7] = 1.0e-40f; // subnormal
    t.fertility[3] = 0.7123456f;
    t.biome[4] = Biome::mountain;
    const std::string text = json::encode(t);
    EXPECT_EQ(text.rfind(R"({"width":8,"height":9,"seed":18446744073709551615,"biome":[1,3,3,3,6,)", 0), 0u)
        << text.substr(0, 80);
    const Terrain back = json::decode<Terrain>(text);
    EXPECT_EQ(back, t);
    for (std::size_t i = 0; i < t.cornerElevation.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.cornerElevation[i]),
                  std::bit_cast<std::uint32_t>(t.cornerElevation[i]));
}

TEST(Terrain, DecodingChecksSidesAndListLengths) {
    const auto textWith = [](std::int64_t w, std::int64_t h, std::size_t biomes, std::size_t corners,
                             std::size_t fertility) {
        json::Object o;
        o["width"] = w;
        o["height"] = h;
        o["seed"] = 1;
        json::Array b(biomes, json::Value(3));
        json::Array c(corners, json::Value(0.25));
        json::Array f(fertility, json::Value(0.5));
        o["biome"] = b;
        o["cornerElevation"] = c;
        o["fertility"] = f;
        return json::write(o);
    };
    EXPECT_EQ(decodeMessage(textWith(8, 10, 80, 99, 80)), "decoded");
    EXPECT_EQ(decodeMessage(textWith(256, 8, 2048, 257 * 9, 2048)), "decoded");

    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {textWith(7, 10, 70, 88, 70), "The terrain's width 7 lies outside 8 to 256 tiles."},
        {textWith(8, 257, 8 * 257, 9 * 258, 8 * 257),
         "The terrain's height 257 lies outside 8 to 256 tiles."},
        {textWith(-8, 10, 0, 0, 0), "The terrain's width -8 lies outside 8 to 256 tiles."},
        {textWith(8, 10, 79, 99, 80),
         "The biome list holds 79 entries where a map of 8 by 10 tiles needs 80."},
        {textWith(8, 10, 80, 80, 80),
         "The cornerElevation list holds 80 entries where a map of 8 by 10 tiles needs 99."},
        {textWith(8, 10, 80, 99, 81),
         "The fertility list holds 81 entries where a map of 8 by 10 tiles needs 80."},
        {R"({"width":8,"height":8,"seed":1,"biome":[7],"cornerElevation":[],"fertility":[]})",
         "Cannot initialize from invalid raw value 7."},
        {R"({"width":8,"height":8,"seed":1,"biome":[],"cornerElevation":[]})",
         "The biome list holds 0 entries where a map of 8 by 8 tiles needs 64."},
        {R"({"width":8,"height":8,"biome":[],"cornerElevation":[],"fertility":[]})",
         "No value associated with key \"seed\"."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeMessage(c.text), c.message);

    // A biome of 7 anywhere fails the whole decode.
    Terrain t = fixture(8, 8);
    json::Value v = json::toJson(t);
    v.as_object()["biome"].as_array()[63] = 7;
    EXPECT_THROW((void)json::fromJson<Terrain>(v), json::DecodeError);

    EXPECT_NO_THROW(checkTileListSize(t, 64, "flora"));
    try {
        checkTileListSize(t, 65, "flora");
        ADD_FAILURE() << "no error";
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.message(), "The flora list holds 65 entries where a map of 8 by 8 tiles needs 64.");
    }
}

} // namespace
} // namespace om
