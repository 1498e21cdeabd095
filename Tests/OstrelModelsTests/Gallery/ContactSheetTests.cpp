// The model gallery's contact sheet of every model of the library, compared with its reference picture
// (Gallery/Pictures, four times smaller), and its index and size rules.
#include "ContactSheet.hpp"

#include "OstrelModels/Library/ModelLibrary.hpp"
#include "Support/ReferencePicture.hpp"
#include "Support/SourceFolder.hpp"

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
    const test::Picture small =
        test::reduced(sheet.image.width(), sheet.image.height(), sheet.image.pixels(), 4);
    // Every channel within 3 in all but 0.2 % of the pixels (Linux and Windows draw the same bytes).
    EXPECT_TRUE(test::matchesReference(
        small, test::testSourceFolder() / "OstrelModelsTests/Gallery/Pictures/contact-sheet.png",
        {3, small.width * small.height / 500}));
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
