// The model gallery's contact sheet of every model of the library, pinned by a hash of its pixels (the same
// on Linux and Windows), and its index and size rules.
#include "ContactSheet.hpp"

#include "OstrelModels/Library/ModelLibrary.hpp"
#include "Support/BoxScenes.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace om {
namespace {

std::vector<gallery::GalleryModel> allModels() {
    std::vector<gallery::GalleryModel> models;
    ModelLibrary::forEach([&](const std::string& key, ModelDef def) {
        models.push_back({key, std::move(def)});
    });
    return models;
}

// The sheet of every key (model-gallery OUT.png --cell 96 --columns 8 draws the same picture for a
// person to look at).
TEST(ContactSheet, SheetOfEveryModelIsPinned) {
    const std::vector<gallery::GalleryModel> models = allModels();
    ASSERT_EQ(models.size(), 257u);
    const gallery::ContactSheet sheet = gallery::renderContactSheet(models, 96, 8);
    EXPECT_EQ(sheet.image.width(), 8 * 97 + 1);
    EXPECT_EQ(sheet.image.height(), 33 * 97 + 1);
    EXPECT_TRUE(sheet.index.starts_with("0 0 b.ostrelHall\n0 1 b.storehouse\n"));
    EXPECT_EQ(test::frameHash(sheet.image.pixels()), 0x6B86CDF814688874ULL);
}

TEST(ContactSheet, EmptyModelsLeaveTheirCellBlankAndSizesAreChecked) {
    const gallery::ContactSheet sheet = gallery::renderContactSheet({{"x", ModelDef(1)}}, 8, 1);
    EXPECT_EQ(sheet.image.width(), 10);
    const std::uint32_t inside = *sheet.image.pixel(4, 4);
    for (std::int64_t y = 1; y < 9; ++y)
        for (std::int64_t x = 1; x < 9; ++x)
            EXPECT_EQ(*sheet.image.pixel(x, y), inside);
    EXPECT_NE(*sheet.image.pixel(0, 0), inside);
    EXPECT_EQ(sheet.index, "0 0 x\n");
    EXPECT_THROW(gallery::renderContactSheet({}, 7, 4), std::invalid_argument);
    EXPECT_THROW(gallery::renderContactSheet({}, 64, 0), std::invalid_argument);
    EXPECT_THROW(gallery::renderContactSheet({}, 2000, 4), std::invalid_argument);
}

} // namespace
} // namespace om
