// The standings: the realms' interface colours and the panel of a lone realm with its width, row and help.
#include "OstrelCore/Systems/RealmScore/RealmScore.hpp"

#include "OstrelGameTests/UI/PanelHarness.hpp"

namespace om {
namespace {

using testing::PanelHarness;

TEST(Standings, RealmColours) {
    const std::pair<std::int64_t, std::uint32_t> cases[] = {
        {-1, 0xBF3326}, {-7, 0xBF3326}, {0, 0x546BA8}, {1, 0x8C4C99}, {2, 0x3F8C84},
        {3, 0xA87F38},  {4, 0x994751},  {5, 0x546BA8}, {9, 0x994751},
    };
    for (const auto& [index, rgb] : cases)
        EXPECT_EQ(HUDFrontier::realmRGB(index), rgb) << index;
}

TEST(Standings, PanelRowsHeadersAndWidths) {
    struct Case {
        std::string name;
        bool teams;
        std::vector<std::string> headers;
        int designWidth;
    };
    for (const Case& c : {Case{"alone", false, {}, 190}}) {
        PanelHarness h;
        int width = 0, right = 0;
        const int bottom = 600;
        const int top = h.paintOnly([&](HUD& hud) {
            width = hud.kit().s(c.designWidth);
            right = hud.kit().metrics().w - hud.kit().metrics().m;
            return hud.frontier().standingPanel(bottom);
        });
        EXPECT_LT(top, bottom) << c.name;
        const auto& rows = h.s().ui().reports().standingBoard.standings(h.realm(), h.s().link().neighbours());
        ASSERT_EQ(rows.size(), c.teams ? 3u : 1u) << c.name;
        std::vector<std::string> want{"Standing"};
        for (const RealmScore::Standing& row : rows) {
            if (row.header) want.push_back(*row.header);
            want.push_back(row.name + " " + row.scoreText());
            const HUDButton* hit = h.find("standing-" + std::to_string(row.seat));
            ASSERT_NE(hit, nullptr) << c.name << " " << row.seat;
            EXPECT_EQ(hit->help, row.detail()) << c.name;
            EXPECT_EQ(hit->rect.w, width) << c.name;
            EXPECT_EQ(hit->rect.x + hit->rect.w, right) << c.name;
            ASSERT_TRUE(h.run(hit->label));
        }
        EXPECT_EQ(h.lines, want) << c.name;
        std::vector<std::string> headers;
        for (const RealmScore::Standing& row : rows)
            if (row.header) headers.push_back(*row.header);
        EXPECT_EQ(headers, c.headers) << c.name;
        EXPECT_TRUE(rows.front().isLocal) << c.name;
        EXPECT_TRUE(h.takeSent().empty()) << c.name; // a row's hit only carries its help
    }
}

} // namespace
} // namespace om
