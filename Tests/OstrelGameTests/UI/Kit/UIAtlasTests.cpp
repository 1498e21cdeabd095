#include "OstrelGame/UI/Kit/UIAtlas.hpp"
#include "OstrelGame/UI/Kit/UIScale.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace om {
namespace {

std::optional<UIAtlas::Place> addBlank(int w, int h) {
    const std::vector<std::uint8_t> alpha(static_cast<std::size_t>(std::max(w, 0) * std::max(h, 0)), 9);
    return UIAtlas::add(alpha, {}, w, h);
}

TEST(UIAtlasPacking, ShelvesLeaveAFreeTexelAndStartNewShelvesBelow) {
    UIAtlas::reset();
    EXPECT_EQ(addBlank(10, 5), (UIAtlas::Place{0, 0}));
    EXPECT_EQ(addBlank(10, 7), (UIAtlas::Place{11, 0}));
    EXPECT_EQ(addBlank(1003, 1), (UIAtlas::Place{0, 8}));
    UIAtlas::reset();
    EXPECT_EQ(addBlank(1023, 1), (UIAtlas::Place{0, 0}));
    EXPECT_EQ(addBlank(1, 1), (UIAtlas::Place{0, 2}));
    const auto version = UIAtlas::version();
    for (auto [w, h] : {std::pair{1024, 1}, std::pair{0, 5}, std::pair{5, 0}})
        EXPECT_EQ(addBlank(w, h), (UIAtlas::Place{0, 0}));
    EXPECT_EQ(UIAtlas::version(), version);
    // Colour: given texels take it, the rest of a grown row stays white.
    const std::vector<std::uint8_t> alpha = {255, 128};
    const std::vector<std::uint32_t> rgb = {0x123456, 0xABCDEF};
    const auto place = UIAtlas::add(alpha, rgb, 2, 1);
    ASSERT_TRUE(place);
    const auto texels = UIAtlas::bgra();
    EXPECT_EQ(texels.size(), static_cast<std::size_t>(UIAtlas::height()) * 1024);
    const auto at = static_cast<std::size_t>(place->y) * 1024 + static_cast<std::size_t>(place->x);
    EXPECT_EQ(texels[at], 0xFF123456u);
    EXPECT_EQ(texels[at + 1], 0x80ABCDEFu);
    EXPECT_EQ(texels[at + 2], 0x00FFFFFFu);
}

TEST(UIAtlasPacking, AFullAtlasRefusesAndAResetEmptiesIt) {
    UIAtlas::reset();
    EXPECT_TRUE(addBlank(500, 4000));
    EXPECT_FALSE(addBlank(600, 97)); // would end below row 4096 on a new shelf
    EXPECT_TRUE(addBlank(10, 95));
    EXPECT_LE(UIAtlas::height(), 4096);
    const auto epoch = UIAtlas::epoch();
    UIAtlas::reset();
    EXPECT_EQ(UIAtlas::height(), 0);
    EXPECT_TRUE(UIAtlas::bgra().empty());
    EXPECT_EQ(UIAtlas::epoch(), epoch + 1);
    EXPECT_EQ(addBlank(3, 3), (UIAtlas::Place{0, 0}));
}

TEST(UIScaleUnit, ContentScaleAndInterfaceScaleMakeTheUnit) {
    PortableHUD::setContentScale(0.25);
    EXPECT_EQ(PortableHUD::contentScale(), 0.5);
    PortableHUD::setContentScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(PortableHUD::contentScale(), 0.5);
    struct Case {
        double content, interface;
        int height;
        double unit;
    };
    for (const Case& k : {Case{1, 1, 360, 0.5}, Case{1.5, 1.2, 2160, 1.8}, Case{2, 1, 1440, 2},
                          Case{1, 1, 540, 0.75}, Case{1, 1, 720, 1}}) {
        PortableHUD::setContentScale(k.content);
        UITheme::setInterfaceScale(k.interface);
        EXPECT_NEAR(UITheme::unit(k.height), k.unit, 1e-12) << k.height;
        EXPECT_EQ(PortableHUD::unit(k.height), UITheme::unit(k.height));
    }
    PortableHUD::setContentScale(1);
    UITheme::setInterfaceScale(1);
}

} // namespace
} // namespace om
