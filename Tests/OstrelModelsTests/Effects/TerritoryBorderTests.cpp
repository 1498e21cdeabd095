// Territory borders: the edges of owned land in side order, shared edges left out, the map border, and
// ownership lists of another map's size.
#include "OstrelModels/Effects/TerritoryBorder.hpp"

#include "OstrelModelsTests/Ground/GroundFixtures.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

struct Map {
    std::unique_ptr<Simulation> sim = test::bareRealm(10, 8);
    const Terrain& terrain() const { return sim->state.terrain; }
    std::vector<bool> owned = std::vector<bool>(80, false);
    void own(Tile t) { owned[static_cast<std::size_t>(t.y * 10 + t.x)] = true; }
    std::vector<std::pair<Vec2, Vec2>> all() const {
        return TerritoryBorder::segments(owned, terrain(), 0, 0, 9, 7);
    }
};

TEST(TerritoryBorder, OneOwnedTileIsSixEdgesInSideOrder) {
    Map m;
    const Tile t{4, 3};
    m.own(t);
    const auto edges = m.all();
    ASSERT_EQ(edges.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(edges[static_cast<std::size_t>(k)].first, t.corner(1 - k));
        EXPECT_EQ(edges[static_cast<std::size_t>(k)].second, t.corner(2 - k));
    }
}

TEST(TerritoryBorder, NeighboursShareNoEdgeAndTheMapBorderIsAnEdge) {
    Map m;
    m.own({4, 3});
    m.own(Tile(4, 3).neighbor(0));
    EXPECT_EQ(m.all().size(), 10u);
    Map corner;
    corner.own({0, 0});
    EXPECT_EQ(corner.all().size(), 6u);
    EXPECT_TRUE(TerritoryBorder::isEdge(corner.owned, corner.terrain(), {0, 0}));
    // An unowned tile ringed by owned land is no edge; any tile on the map border is.
    Map ring;
    for (const Tile& n : Tile(5, 4).neighbors())
        ring.own(n);
    EXPECT_FALSE(TerritoryBorder::isEdge(ring.owned, ring.terrain(), {5, 4}));
    EXPECT_TRUE(TerritoryBorder::isEdge(ring.owned, ring.terrain(), {9, 2}));
}

TEST(TerritoryBorder, TheFilterAndTheRectangleLimitTheEdges) {
    Map m;
    m.own({2, 2});
    m.own({7, 5});
    EXPECT_EQ(TerritoryBorder::segments(m.owned, m.terrain(), 0, 0, 4, 4).size(), 6u);
    EXPECT_EQ(
        TerritoryBorder::segments(m.owned, m.terrain(), 0, 0, 9, 7, [](const Tile& t) { return t.x > 4; })
            .size(),
        6u);
    EXPECT_TRUE(TerritoryBorder::segments(m.owned, m.terrain(), 5, 0, 4, 7).empty());
    EXPECT_TRUE(TerritoryBorder::segments(m.owned, m.terrain(), 0, 5, 9, 4).empty());
}

TEST(TerritoryBorder, AListOfAnotherMapSizeHasNoBorder) {
    // A rival's list on a map of another size: every question answers no instead of reading past the list.
    Map m;
    const std::vector<bool> shorter(40, true), longer(120, false);
    for (const std::vector<bool>* owned : {&shorter, &longer}) {
        EXPECT_TRUE(TerritoryBorder::segments(*owned, m.terrain(), 0, 0, 9, 7).empty());
        for (int k = 0; k < 6; ++k)
            EXPECT_FALSE(TerritoryBorder::faces(*owned, m.terrain(), {9, 7}, k));
        EXPECT_FALSE(TerritoryBorder::isEdge(*owned, m.terrain(), {9, 7}));
        EXPECT_FALSE(TerritoryBorder::isEdge(*owned, m.terrain(), {0, 0}));
    }
}

} // namespace
} // namespace om
