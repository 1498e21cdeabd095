// World generator: the rules every generated valley keeps, for several seeds, all map sizes and
// every layout; the steps on small hand-made maps; and the golden digests that every platform and
// every optimisation level must reproduce bit for bit.
#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/World/WorldGenerator/MapSize.hpp"
#include "OstrelCore/World/WorldGenerator/ValueNoise.hpp"
#include "OstrelCore/World/WorldGenerator/WorldGenerator.hpp"
#include "OstrelCore/World/WorldGenerator/WorldGeneratorSteps.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <numeric>

namespace om {
namespace {

namespace Steps = WorldGeneratorSteps;

// ---- digest ----

// FNV-1a 64 over the little-endian bytes of every stored value, in list order.
struct Digest {
    std::uint64_t value = 0xcbf29ce484222325ULL;
    void byte(std::uint8_t b) {
        value ^= b;
        value *= 0x100000001b3ULL;
    }
    void bytes(std::uint64_t v, int count) {
        for (int i = 0; i < count; ++i)
            byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Terrain: width, height, seed (8 bytes each), one byte per biome, the bits of every corner
// height and every fertility value (4 bytes each).
std::uint64_t terrainDigest(const Terrain& t) {
    Digest d;
    d.bytes(static_cast<std::uint64_t>(t.width), 8);
    d.bytes(static_cast<std::uint64_t>(t.height), 8);
    d.bytes(t.seed, 8);
    for (const Biome b : t.biome)
        d.byte(static_cast<std::uint8_t>(b));
    for (const float f : t.cornerElevation)
        d.bytes(std::bit_cast<std::uint32_t>(f), 4);
    for (const float f : t.fertility)
        d.bytes(std::bit_cast<std::uint32_t>(f), 4);
    return d.value;
}

// Flora: kind, variant, growth (2), amount, reservedBy (4), timer (2) per tile.
std::uint64_t floraDigest(const std::vector<Flora>& flora) {
    Digest d;
    for (const Flora& f : flora) {
        d.byte(static_cast<std::uint8_t>(f.kind));
        d.byte(f.variant);
        d.bytes(f.growth, 2);
        d.byte(f.amount);
        d.bytes(static_cast<std::uint32_t>(f.reservedBy), 4);
        d.bytes(f.timer, 2);
    }
    return d.value;
}

// Starts: x and y (8 bytes each) per start.
std::uint64_t startsDigest(const std::vector<Tile>& starts) {
    Digest d;
    for (const Tile& t : starts) {
        d.bytes(static_cast<std::uint64_t>(t.x), 8);
        d.bytes(static_cast<std::uint64_t>(t.y), 8);
    }
    return d.value;
}

// Deposits: kind and amount per tile.
std::uint64_t depositsDigest(const std::vector<Deposit>& deposits) {
    Digest d;
    for (const Deposit& deposit : deposits) {
        d.byte(static_cast<std::uint8_t>(deposit.kind));
        d.byte(deposit.amount);
    }
    return d.value;
}

// ---- helpers ----

std::size_t at(const Terrain& t, const Tile& tile) { return static_cast<std::size_t>(t.index(tile)); }

// The number of draws that took a generator from `before` to `after` (at most 1000).
int drawsBetween(SplitMix64 before, const SplitMix64& after) {
    for (int n = 0; n <= 1000; ++n) {
        if (before == after) return n;
        before.next();
    }
    return -1;
}

Terrain flatMap(std::int64_t width, std::int64_t height, Biome biome = Biome::meadow) {
    Terrain t;
    t.width = width;
    t.height = height;
    t.seed = 17;
    t.biome.assign(static_cast<std::size_t>(width * height), biome);
    t.cornerElevation.assign(static_cast<std::size_t>((width + 1) * (height + 1)), 0.0f);
    t.fertility.assign(t.biome.size(), 0.0f);
    return t;
}

template <class F>
void forEachTile(const Terrain& t, F&& f) {
    for (std::int64_t y = 0; y < t.height; ++y)
        for (std::int64_t x = 0; x < t.width; ++x)
            f(Tile(x, y));
}

bool farFromAll(const Tile& t, const std::vector<Tile>& starts, std::int64_t minimum) {
    return std::all_of(starts.begin(), starts.end(),
                       [&](const Tile& s) { return t.hexDistance(s) >= minimum; });
}

std::string label(const WorldGenerator& g) {
    return "seed " + std::to_string(g.seed) + ", " + std::to_string(g.width) + " tiles, " +
           json::encode(g.layout);
}

// ---- the rules of a generated valley ----

void expectValleyRules(const WorldGenerator& g, const WorldGenerator::Result& r) {
    const Terrain& t = r.terrain;
    const auto tileCount = static_cast<std::size_t>(g.width * g.height);
    ASSERT_EQ(t.width, g.width);
    ASSERT_EQ(t.height, g.height);
    ASSERT_EQ(t.seed, g.seed);
    ASSERT_EQ(t.biome.size(), tileCount);
    ASSERT_EQ(t.fertility.size(), tileCount);
    ASSERT_EQ(t.cornerElevation.size(), static_cast<std::size_t>((g.width + 1) * (g.height + 1)));
    ASSERT_EQ(r.flora.size(), tileCount);
    ASSERT_EQ(r.deposits.size(), tileCount);
    const std::vector<Tile> anchors = g.anchors();
    ASSERT_EQ(r.starts.size(), anchors.size());

    // Corners next to water lie at −0.05 or lower; a corner touching no tile of the map is 0.
    for (std::int64_t j = 0; j <= t.height; ++j)
        for (std::int64_t i = 0; i <= t.width; ++i) {
            bool any = false;
            bool wet = false;
            for (const Tile& n : Terrain::tilesAround(i, j))
                if (t.contains(n)) {
                    any = true;
                    wet = wet || isWater(t.biome[at(t, n)]);
                }
            if (!any) {
                EXPECT_EQ(t.corner(i, j), 0.0f);
            }
            if (wet) {
                EXPECT_LE(t.corner(i, j), -0.05f) << i << "," << j;
            }
        }
    if (t.width % 2 == 0) {
        EXPECT_EQ(t.corner(t.width, 0), 0.0f);
    }

    forEachTile(t, [&](const Tile& tile) {
        const std::size_t i = at(t, tile);
        const float fertility = t.fertility[i];
        EXPECT_TRUE(fertility == 0.0f || (fertility >= 0.4f && fertility <= 1.0f)) << fertility;
        const Flora& f = r.flora[i];
        const Biome b = t.biome[i];
        EXPECT_LE(f.variant, 3);
        EXPECT_EQ(f.reservedBy, 0);
        EXPECT_EQ(f.timer, 0);
        if (isWater(b)) {
            EXPECT_EQ(f, (Flora{FloraKind::none, 0, 0, 4, 0, 0})) << tile.description();
        } else if (f.kind == FloraKind::rock) {
            EXPECT_EQ(f.amount % ResourceReserves::boulderScale, 0);
            if (f.growth == 0) {
                EXPECT_TRUE(f.amount == 15 || (f.amount >= 25 && f.amount <= 40)) << int(f.amount);
            } else {
                // Topped up near a start: never within 6 tiles of any start.
                EXPECT_EQ(f.growth, Flora::mature);
                EXPECT_EQ(f.amount, 30);
                EXPECT_TRUE(farFromAll(tile, r.starts, 7)) << tile.description();
            }
        } else if (f.kind == FloraKind::tree) {
            EXPECT_GE(f.growth, 200);
            EXPECT_LE(f.growth, Flora::mature);
            EXPECT_EQ(f.amount, 0);
        } else {
            EXPECT_EQ(f, Flora::empty) << tile.description();
        }

        const Deposit& d = r.deposits[i];
        if (d.kind != DepositKind::none) {
            EXPECT_TRUE(b == Biome::rocky || b == Biome::mountain) << tile.description();
            EXPECT_EQ(d.amount % ResourceReserves::mineScale, 0);
            if (d.kind == DepositKind::gold) {
                EXPECT_GE(d.amount, 50);
                EXPECT_LE(d.amount, 90);
            } else {
                EXPECT_GE(d.amount, 60);
                EXPECT_LE(d.amount, 140);
            }
            EXPECT_TRUE(farFromAll(tile, r.starts, 4)) << tile.description();
        } else {
            EXPECT_EQ(d.amount, 0);
        }
    });

    for (std::size_t k = 0; k < r.starts.size(); ++k) {
        const Tile s = r.starts[k];
        SCOPED_TRACE("start " + s.description());
        ASSERT_TRUE(t.contains(s));
        if (s != anchors[k]) {
            EXPECT_EQ(t.biomeAt(s), Biome::meadow);
        }
        EXPECT_LE(s.hexDistance(anchors[k]), 24);

        std::int64_t trees = 0, rocks = 0, freeForTrees = 0, freeForRocks = 0;
        bool coal = false, iron = false;
        forEachTile(t, [&](const Tile& u) {
            const std::size_t i = at(t, u);
            const std::int64_t d = u.hexDistance(s);
            const Biome b = t.biome[i];
            const Flora& f = r.flora[i];
            if (d <= 3 && !isWater(b)) {
                EXPECT_EQ(f, Flora::empty) << u.description();
                EXPECT_NE(b, Biome::forest) << u.description();
                EXPECT_NE(b, Biome::rocky) << u.description();
            }
            const bool free = f.kind == FloraKind::none && !isWater(b) && b != Biome::mountain &&
                              farFromAll(u, r.starts, 7);
            if (d <= 12) trees += f.kind == FloraKind::tree, freeForTrees += free;
            if (d <= 13) rocks += f.kind == FloraKind::rock, freeForRocks += free;
            if (d <= 19) {
                coal = coal || r.deposits[i].kind == DepositKind::coal;
                iron = iron || r.deposits[i].kind == DepositKind::iron;
            }
        });
        EXPECT_TRUE(trees >= 30 || freeForTrees == 0) << trees;
        EXPECT_TRUE(rocks >= 5 || freeForRocks == 0) << rocks;
        EXPECT_TRUE(coal);
        EXPECT_TRUE(iron);
    }
}

TEST(WorldGenerator, ValleysKeepTheirRules) {
    const std::uint64_t seeds[] = {7, 2024, 0xDEADBEEFCAFEF00DULL};
    const WorldLayout layouts[] = {WorldLayout::single(), WorldLayout::rivals(), WorldLayout::ring(3),
                                   WorldLayout::ring(4),  WorldLayout::ring(5),  WorldLayout::ring(6)};
    for (const std::uint64_t seed : seeds)
        for (const MapSize size : allCases<MapSize>())
            for (const WorldLayout& layout : layouts) {
                const WorldGenerator g{seed, tiles(size), tiles(size), layout};
                SCOPED_TRACE(label(g));
                expectValleyRules(g, g.generate());
                if (::testing::Test::HasFatalFailure()) return;
            }
}

TEST(WorldGenerator, SameRecordSameValley) {
    const WorldGenerator g{31337, 128, 128, WorldLayout::rivals()};
    const WorldGenerator::Result a = g.generate();
    const WorldGenerator::Result b = g.generate();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.start(), a.starts[0]);
    EXPECT_EQ(a.rivalStart(), a.starts[1]);

    const WorldGenerator single{31337, 128, 128, WorldLayout::single()};
    const WorldGenerator::Result c = single.generate();
    EXPECT_EQ(c.rivalStart(), std::nullopt);
    EXPECT_NE(c.terrain, a.terrain);
    // Far from every anchor of both layouts the ground still comes from the same noise: the tile
    // heights there only differ where the river took another course.
    std::int64_t same = 0, compared = 0;
    std::vector<Tile> allAnchors = g.anchors();
    allAnchors.push_back(single.anchors()[0]);
    forEachTile(a.terrain, [&](const Tile& t) {
        if (!farFromAll(t, allAnchors, 20)) return;
        ++compared;
        same += a.terrain.biome[at(a.terrain, t)] == c.terrain.biome[at(c.terrain, t)];
    });
    EXPECT_GT(same, compared * 9 / 10);

    // A ring of none has no starts.
    const WorldGenerator empty{5, 64, 64, WorldLayout::ring(0)};
    EXPECT_TRUE(empty.generate().starts.empty());
}

// ---- golden digests ----

TEST(WorldGenerator, GoldenDigests) {
    const struct {
        std::uint64_t seed;
        MapSize size;
        WorldLayout layout;
        std::uint64_t terrain, flora, starts, deposits;
    } golden[] = {
        {7, MapSize::standard, WorldLayout::single(), 0xc30ae29e09363aa9ULL, 0x89f2fb26fa0c9d17ULL,
         0xc6648efd02af3565ULL, 0x488ae61a00de7f4aULL},
        {7, MapSize::large, WorldLayout::rivals(), 0xef56f87b80a2d9d3ULL, 0xc6adc0a36f411d28ULL,
         0x83d3d8445eaa3c6fULL, 0x0cc36cdce8e5caffULL},
        {7, MapSize::huge, WorldLayout::ring(6), 0x69d282695917726fULL, 0xff1f2846458babc7ULL,
         0x06f03bbb40c9edb7ULL, 0x0326294ab8c36639ULL},
        {1, MapSize::standard, WorldLayout::ring(3), 0xd4c06855b3c88b98ULL, 0x27fbea076e0cfd7bULL,
         0x6a922df026c7d7d8ULL, 0xcc5960a8fb1b696eULL},
        {42, MapSize::standard, WorldLayout::rivals(), 0xb57ec31543de5e40ULL, 0x8b514c1ce7ed024eULL,
         0x5e126d156743a498ULL, 0x29c76c250a31399fULL},
        {123456789, MapSize::large, WorldLayout::ring(4), 0x9e68dca61fdb57aaULL, 0xee5d51887cc9c8dcULL,
         0xb569fa3672c8224eULL, 0xac3357c3f59752e7ULL},
        {0xFFFFFFFFFFFFFFFFULL, MapSize::huge, WorldLayout::ring(5), 0x7fb28258f737321aULL,
         0xf77d73052f0aa78aULL, 0x24df5fea0eb1065cULL, 0x76edccfccd382b65ULL},
        {2024, MapSize::huge, WorldLayout::single(), 0x193afcda8ffeb80bULL, 0xbe2e6624a316eb18ULL,
         0xe9efce9dbf294f94ULL, 0x30eedc4d58d8f217ULL},
    };
    for (const auto& c : golden) {
        const WorldGenerator g{c.seed, tiles(c.size), tiles(c.size), c.layout};
        const WorldGenerator::Result r = g.generate();
        const std::uint64_t digests[4] = {terrainDigest(r.terrain), floraDigest(r.flora),
                                          startsDigest(r.starts), depositsDigest(r.deposits)};
        EXPECT_EQ(digests[0], c.terrain) << label(g);
        EXPECT_EQ(digests[1], c.flora) << label(g);
        EXPECT_EQ(digests[2], c.starts) << label(g);
        EXPECT_EQ(digests[3], c.deposits) << label(g);
        if (::testing::Test::HasFailure())
            std::printf("{%lluULL, ..., 0x%016llxULL, 0x%016llxULL, 0x%016llxULL, 0x%016llxULL},\n",
                        static_cast<unsigned long long>(c.seed), static_cast<unsigned long long>(digests[0]),
                        static_cast<unsigned long long>(digests[1]),
                        static_cast<unsigned long long>(digests[2]),
                        static_cast<unsigned long long>(digests[3]));
    }
}

// ---- steps on hand-made maps ----

TEST(WorldGenerator, PercentilesPickTheStatedIndices) {
    const std::pair<double, std::size_t> indices[] = {{0.05, 819},   {0.11, 1802}, {0.14, 2293}, {0.8, 13107},
                                                      {0.89, 14581}, {0.4, 6553},  {0.56, 9175}, {0.0, 0},
                                                      {1.0, 16383},  {1.5, 16383}};
    // The values 0 … 16383, shuffled.
    std::vector<double> values(16384);
    std::iota(values.begin(), values.end(), 0.0);
    for (std::size_t i = values.size() - 1; i > 0; --i)
        std::swap(values[i],
                  values[static_cast<std::size_t>(hash2(static_cast<std::int64_t>(i), 0, 3) % (i + 1))]);
    for (const auto& [p, index] : indices) {
        EXPECT_EQ(Steps::percentileIndex(16384, p), index) << p;
        EXPECT_EQ(Steps::percentile(values, p), static_cast<double>(index)) << p;
    }
    EXPECT_EQ(Steps::percentile({2.5}, 0.89), 2.5);
    EXPECT_EQ(Steps::percentile({3, 1, 2, 2}, 0.5), 2);
}

TEST(WorldGenerator, ValueNoiseMeetsTheHashesAtLatticePoints) {
    for (const std::int64_t x : {-3, 0, 5})
        for (const std::int64_t y : {-1, 0, 9}) {
            const double v = ValueNoise::value(static_cast<double>(x), static_cast<double>(y), 77);
            EXPECT_EQ(v, hash01(x, y, 77));
        }
    // Half-way between two lattice points the smoothstep weight is exactly one half.
    EXPECT_EQ(ValueNoise::value(0.5, 0, 9), (hash01(1, 0, 9) - hash01(0, 0, 9)) * 0.5 + hash01(0, 0, 9));
    // One octave is the plain noise of the seed plus the offset.
    EXPECT_EQ(ValueNoise::fractal(1.25, 3.5, 1, 100, 13), ValueNoise::value(1.25, 3.5, 113));
    for (int i = 0; i < 200; ++i) {
        const double v = ValueNoise::fractal(i * 0.37, i * -0.11, 5, 7, 1);
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
}

TEST(WorldGenerator, RiverRunsFromAFarMountainDownToWater) {
    // Ground falling to the west towards a lake in columns 0 and 1.
    Terrain t = flatMap(48, 12);
    std::vector<double> e(t.biome.size());
    forEachTile(t, [&](const Tile& u) {
        e[at(t, u)] = static_cast<double>(u.x) * 0.1;
        if (u.x <= 1) t.biome[at(t, u)] = Biome::water;
    });
    const Tile source(40, 6);
    t.biome[at(t, source)] = Biome::mountain;

    // An anchor 30 tiles from the only mountain: no source, no draw, nothing changes.
    {
        Terrain copy = t;
        SplitMix64 random(5);
        const std::vector<Tile> anchors{Tile(12, 6)};
        ASSERT_EQ(source.hexDistance(anchors[0]), 28);
        Steps::carveRiver(copy, e, anchors, random);
        EXPECT_EQ(random, SplitMix64(5));
        EXPECT_EQ(copy, t);
    }
    SplitMix64 random(5);
    const std::vector<Tile> anchors{Tile(0, 0)};
    Steps::carveRiver(t, e, anchors, random);
    EXPECT_EQ(drawsBetween(SplitMix64(5), random), 1);
    EXPECT_EQ(t.biomeAt(source), Biome::mountain);
    // The course steps one column west each time, so every column between holds water.
    for (std::int64_t x = 2; x < 40; ++x) {
        bool wet = false;
        for (std::int64_t y = 0; y < 12; ++y)
            wet = wet || t.biomeAt({x, y}) == Biome::water;
        EXPECT_TRUE(wet) << "column " << x;
    }
    for (std::int64_t x = 41; x < 48; ++x)
        for (std::int64_t y = 0; y < 12; ++y)
            EXPECT_EQ(t.biomeAt({x, y}), Biome::meadow);
}

TEST(WorldGenerator, StartsPreferOpenMeadowAndBreakTiesByScanOrder) {
    const Terrain open = flatMap(60, 60);
    const std::vector<Flora> bare(open.biome.size());
    EXPECT_EQ(Steps::chooseStart(open, bare, {30, 30}), Tile(30, 30));

    // The anchor itself is water. Every candidate within reach of it loses 4, so the best lie 5 tiles
    // away with the water just outside their inner circle: (29, 25), (31, 25) and others tie, and the
    // first in scan order wins.
    Terrain wetAnchor = open;
    wetAnchor.biome[at(open, {30, 30})] = Biome::water;
    EXPECT_EQ(Steps::chooseStart(wetAnchor, bare, {30, 30}), Tile(29, 25));

    // Trees crowding the anchor push the start away from them.
    std::vector<Flora> wooded = bare;
    for (std::int64_t y = 26; y <= 34; ++y)
        for (std::int64_t x = 26; x <= 31; ++x)
            wooded[at(open, {x, y})].kind = FloraKind::tree;
    const Tile moved = Steps::chooseStart(open, wooded, {30, 30});
    EXPECT_GT(moved.x, 30);

    // No meadow within 12 tiles: the anchor itself.
    const Terrain rocky = flatMap(60, 60, Biome::rocky);
    EXPECT_EQ(Steps::chooseStart(rocky, bare, {30, 30}), Tile(30, 30));
}

TEST(WorldGenerator, GuaranteedWoodAndStone) {
    const Tile s(30, 30);
    // Plenty of both already: no draw and nothing changes.
    {
        Terrain t = flatMap(60, 60);
        std::vector<Flora> flora(t.biome.size());
        forEachTile(t, [&](const Tile& u) {
            flora[at(t, u)].kind = (u.x + u.y) % 3 == 0 ? FloraKind::rock : FloraKind::tree;
        });
        const Terrain before = t;
        const std::vector<Flora> floraBefore = flora;
        SplitMix64 random(9);
        Steps::guaranteeResources(t, flora, s, random);
        EXPECT_EQ(random, SplitMix64(9));
        EXPECT_EQ(t, before);
        EXPECT_EQ(flora, floraBefore);
    }
    // Bare meadow: one draw for a grove, one for an outcrop.
    Terrain t = flatMap(60, 60);
    t.biome[at(t, {0, 0})] = Biome::water;
    std::vector<Flora> flora(t.biome.size());
    SplitMix64 random(9);
    Steps::guaranteeResources(t, flora, s, random);
    EXPECT_EQ(drawsBetween(SplitMix64(9), random), 2);
    std::int64_t forest = 0, rocky = 0, trees = 0, rocks = 0;
    forEachTile(t, [&](const Tile& u) {
        const Biome b = t.biomeAt(u);
        const Flora& f = flora[at(t, u)];
        const std::int64_t d = u.hexDistance(s);
        if (b == Biome::forest || b == Biome::rocky) {
            ++(b == Biome::forest ? forest : rocky);
            EXPECT_TRUE(d >= 5 && d <= 13) << u.description();
        }
        if (f.kind == FloraKind::tree) {
            ++trees;
            EXPECT_EQ(b, Biome::forest);
            EXPECT_EQ(f, (Flora{FloraKind::tree, f.variant, 1000, 0, 0, 0}));
            EXPECT_EQ(f.variant, hash2(u.x, u.y, t.seed) & 3);
        }
        if (f.kind == FloraKind::rock) {
            ++rocks;
            EXPECT_EQ(b, Biome::rocky);
            EXPECT_EQ(f, (Flora{FloraKind::rock, f.variant, 0, 30, 0, 0}));
        }
    });
    EXPECT_GT(forest, 20);
    EXPECT_LE(forest, 61);
    EXPECT_GT(rocky, 5);
    EXPECT_LE(rocky, 25);
    EXPECT_GT(trees, 0);
    EXPECT_GT(rocks, 0);
    EXPECT_EQ(t.biomeAt({0, 0}), Biome::water);
}

TEST(WorldGenerator, ClearingsAndTopUps) {
    Terrain t = flatMap(60, 60, Biome::forest);
    std::vector<Flora> flora(t.biome.size(), Flora{FloraKind::tree, 1, 1000, 0, 0, 0});
    const Tile s(30, 30);
    t.biome[at(t, {30, 28})] = Biome::water;
    flora[at(t, {30, 28})] = Flora{FloraKind::none, 0, 0, 4, 0, 0};
    t.biome[at(t, {31, 30})] = Biome::rocky;
    flora[at(t, {31, 30})] = Flora{FloraKind::rock, 0, 0, 25, 0, 0};
    t.biome[at(t, {34, 30})] = Biome::rocky;
    flora[at(t, {34, 30})] = Flora{FloraKind::rock, 0, 0, 25, 0, 0};
    const std::vector<Tile> starts{s};
    Steps::clearStarts(t, flora, starts);
    forEachTile(t, [&](const Tile& u) {
        const std::int64_t d = u.hexDistance(s);
        const Flora& f = flora[at(t, u)];
        const Biome b = t.biomeAt(u);
        if (u == Tile(30, 28)) {
            EXPECT_EQ(b, Biome::water);
            EXPECT_EQ(f.amount, 4);
        } else if (d <= 3) {
            EXPECT_EQ(f, Flora::empty);
            EXPECT_EQ(b, Biome::meadow);
        } else if (d == 4) {
            EXPECT_NE(f.kind, FloraKind::tree);
            EXPECT_NE(b, Biome::forest);
        } else if (d <= 6) {
            EXPECT_EQ(f.kind == FloraKind::tree, hash01(u.x, u.y, t.seed + 606) >= 0.7) << u.description();
            EXPECT_EQ(b, Biome::meadow);
        } else {
            EXPECT_EQ(b, Biome::forest);
            EXPECT_EQ(f.kind, FloraKind::tree);
        }
    });
    // A rock at distance 4 stays, and so does its rocky ground.
    EXPECT_EQ(flora[at(t, {34, 30})].kind, FloraKind::rock);
    EXPECT_EQ(t.biomeAt({34, 30}), Biome::rocky);

    // Top-ups fill the first free tiles 7 or more tiles out, in scan order.
    Terrain open = flatMap(60, 60);
    std::vector<Flora> none(open.biome.size());
    Steps::topUpStarts(open, none, starts);
    std::vector<Tile> trees, rocks;
    forEachTile(open, [&](const Tile& u) {
        const Flora& f = none[at(open, u)];
        if (f.kind == FloraKind::tree) trees.push_back(u);
        if (f.kind == FloraKind::rock) rocks.push_back(u);
        if (f.kind != FloraKind::none) {
            EXPECT_EQ(f.growth, 1000);
            EXPECT_EQ(f.variant, hash2(u.x, u.y, open.seed) & 3);
        }
    });
    ASSERT_EQ(trees.size(), 30u);
    ASSERT_EQ(rocks.size(), 5u);
    for (const Tile& u : trees)
        EXPECT_TRUE(u.hexDistance(s) >= 7 && u.hexDistance(s) <= 12);
    EXPECT_EQ(trees.front(), Tile(29, 18));
    EXPECT_EQ(none[at(open, rocks.front())].amount, 30);
    EXPECT_EQ(rocks.front(), Tile(29, 17));
}

TEST(WorldGenerator, CoalAndIronClustersNearEveryStart) {
    // All meadow: the scatter finds no rocky ground, so each kind gets a one-tile cluster on the
    // nearest tile 9 or more from every start, which becomes rocky. The second start sees the first
    // start's coal and iron within 19 tiles and gets none of its own.
    Terrain t = flatMap(60, 60);
    const std::vector<Tile> starts{Tile(20, 30), Tile(20, 12)};
    SplitMix64 random(11);
    const std::vector<Deposit> deposits = Steps::makeDeposits(t, starts, random);
    EXPECT_EQ(drawsBetween(SplitMix64(11), random), 2);
    std::vector<std::pair<Tile, Deposit>> found;
    forEachTile(t, [&](const Tile& u) {
        if (deposits[at(t, u)].kind != DepositKind::none) found.emplace_back(u, deposits[at(t, u)]);
    });
    ASSERT_EQ(found.size(), 2u);
    const auto& [coalTile, coal] = found[0].second.kind == DepositKind::coal ? found[0] : found[1];
    const auto& [ironTile, iron] = found[0].second.kind == DepositKind::iron ? found[0] : found[1];
    EXPECT_EQ(coal.kind, DepositKind::coal);
    EXPECT_EQ(iron.kind, DepositKind::iron);
    SplitMix64 replay(11);
    EXPECT_EQ(coal.amount, (replay.next() % 6) * 10 + 80);
    EXPECT_EQ(iron.amount, (replay.next() % 6) * 10 + 80);
    for (const Tile& site : {coalTile, ironTile}) {
        EXPECT_EQ(site.hexDistance(starts[0]), 9) << site.description();
        EXPECT_GE(site.hexDistance(starts[1]), 9);
        EXPECT_LE(site.hexDistance(starts[1]), 19);
        EXPECT_EQ(t.biomeAt(site), Biome::rocky);
    }
    // The coal site is the first tile at distance 9 in scan order.
    Tile first(-1, -1);
    forEachTile(t, [&](const Tile& u) {
        if (first.x < 0 && u.hexDistance(starts[0]) == 9 && farFromAll(u, starts, 9)) first = u;
    });
    EXPECT_EQ(coalTile, first);

    // Rocky ground round the site takes the whole 5 × 5 cluster, one draw per tile.
    Terrain hills = flatMap(60, 60);
    const std::vector<Tile> one{Tile(30, 30)};
    forEachTile(hills, [&](const Tile& u) {
        if (u.hexDistance(one[0]) >= 12) hills.biome[at(hills, u)] = Biome::rocky;
    });
    SplitMix64 second(3);
    const std::vector<Deposit> scattered = Steps::makeDeposits(hills, one, second);
    std::int64_t near = 0;
    forEachTile(hills, [&](const Tile& u) {
        const Deposit& d = scattered[at(hills, u)];
        if (d.kind == DepositKind::none) return;
        EXPECT_EQ(hills.biomeAt(u), Biome::rocky);
        if (u.hexDistance(one[0]) < 4) ++near;
    });
    EXPECT_EQ(near, 0);
}

} // namespace
} // namespace om
