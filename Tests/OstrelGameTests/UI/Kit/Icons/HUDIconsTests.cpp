#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"
#include "OstrelGame/UI/Kit/UIAtlas.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

#include "OstrelGameTests/UI/BoxIcons.hpp"
#include "Support/BoxScenes.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace om {
namespace {

// The bread, the log and the woodcutter's lodge are pictured; nothing else is.
struct BoxSource : testing::BoxIcons {
    BoxSource()
        : BoxIcons([](std::string_view name) {
              return name == "g.bread" || name == "g.log" || name == "b.woodcutter";
          }) {}
};

TEST(ModelIcons, SizesAreClampedAndCachedByNameAndSize) {
    BoxSource source;
    const auto renders = UIIcons::renders();
    const auto tiny = UIIcons::good(Good::bread, 0);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->size, 8);
    EXPECT_EQ(UIIcons::good(Good::bread, 3)->ax, tiny->ax);
    EXPECT_EQ(UIIcons::good(Good::bread, 500)->size, 160);
    UIIcons::good(Good::bread, 24);
    UIIcons::good(Good::bread, 40);
    UIIcons::good(Good::bread, 40);
    EXPECT_EQ(UIIcons::renders() - renders, 4);
    // Names without a model are missing for good, at every size, without another attempt.
    EXPECT_FALSE(UIIcons::get("x.bread", 24));
    EXPECT_FALSE(UIIcons::good(Good::plank, 24));
    const auto afterMissing = UIIcons::renders();
    EXPECT_FALSE(UIIcons::good(Good::plank, 30));
    EXPECT_EQ(UIIcons::renders(), afterMissing);
}

TEST(ModelIcons, RenderedPixelsHaveCoverageRimAndInkShadow) {
    BoxSource source;
    const auto icon = UIIcons::good(Good::log, 40);
    ASSERT_TRUE(icon);
    int solid = 0, shadowOnly = 0;
    for (std::size_t i = 0; i < icon->alpha.size(); ++i) {
        solid += icon->alpha[i] == 255;
        if (icon->alpha[i] > 0 && icon->alpha[i] < 80 && icon->rgb[i] == 0x3B2B21) ++shadowOnly;
    }
    EXPECT_GT(solid, 100);
    EXPECT_GT(shadowOnly, 0);
    EXPECT_EQ(icon->epoch, UIAtlas::epoch());
}

TEST(ModelIcons, AfterAResetTheKeptPixelsArePackedAgainWithoutARender) {
    BoxSource source;
    const UIIcons::Icon* kept = UIIcons::good(Good::log, 24);
    ASSERT_TRUE(kept);
    const std::optional<UIIcons::Icon> first = *kept;
    const auto renders = UIIcons::renders();
    UIAtlas::reset();
    const auto again = UIIcons::good(Good::log, 24);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->epoch, UIAtlas::epoch());
    EXPECT_EQ(again->alpha, first->alpha);
    EXPECT_EQ(again->rgb, first->rgb);
    EXPECT_EQ(UIIcons::renders(), renders);
}

TEST(ModelIcons, AnIconWithoutRoomKeepsItsPixelsAndEmptiesTheAtlasOncePerFrame) {
    BoxSource source;
    // Fill the atlas to its last rows.
    const std::vector<std::uint8_t> filler(1000 * 4090, 1);
    ASSERT_TRUE(UIAtlas::add(filler, {}, 1000, 4090));
    const auto epoch = UIAtlas::epoch();
    const auto renders = UIIcons::renders();
    ASSERT_TRUE(UIIcons::good(Good::log, 40)); // no room: the atlas is emptied once and the icon goes in
    EXPECT_EQ(UIAtlas::epoch(), epoch + 1);
    const std::vector<std::uint8_t> rest(static_cast<std::size_t>(1000 * (4096 - 41)), 1);
    ASSERT_TRUE(UIAtlas::add(rest, {}, 1000, 4096 - 41));
    EXPECT_FALSE(UIIcons::good(Good::bread, 40)); // the same frame: no second reset
    EXPECT_EQ(UIAtlas::epoch(), epoch + 1);
    UIIcons::beginFrame();
    ASSERT_TRUE(UIIcons::good(Good::bread, 40)); // the next frame packs the kept pixels
    EXPECT_EQ(UIIcons::renders() - renders, 2);
}

// The model library gives a model to every good and building type, the door leaves of the buildings
// that have doors, the sawmill's picture in place of its in-world model, and nothing to other names;
// as the source of the icons it gives every one of them a picture.
TEST(ModelIcons, AModelThatCannotBeDrawnIsReportedOnceAndShowsNoPicture) {
    BoxSource source;
    UIIcons::setModelSource([](std::string_view name) -> std::optional<UIIcons::Model> {
        if (name != "g.bread") return std::nullopt;
        MeshData broken = test::boxMesh();
        broken.indices.back() = static_cast<std::uint32_t>(broken.vertices.size()) + 7;
        return UIIcons::Model{broken, {}};
    });
    std::vector<std::string> log;
    UIIcons::setLog([&log](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(UIIcons::good(Good::bread, 24));
    EXPECT_FALSE(UIIcons::good(Good::bread, 40));
    EXPECT_FALSE(UIIcons::good(Good::log, 24)) << "no model is no failure";
    UIIcons::setLog(nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("icons: g.bread could not be drawn - ")) << log[0];
}

// Icons asked for ahead are rendered on a worker from the model library: each is the picture the frame
// would have rendered, and a frame that shows it renders nothing. Another source renders nothing ahead.
TEST(ModelIcons, IconsRenderedAheadAreTheFramesPicturesAndCostTheFrameNoRender) {
    {
        BoxSource source;
        EXPECT_TRUE(UIIcons::prepare({"g.bread"}, {24}));
        const auto renders = UIIcons::renders();
        ASSERT_TRUE(UIIcons::good(Good::bread, 24));
        EXPECT_EQ(UIIcons::renders() - renders, 1);
    }
    const std::vector<std::string> names = {"b.sawmill", "b.woodcutter", "g.log"};
    std::vector<UIIcons::Icon> expected;
    for (const std::string& name : names)
        expected.push_back(*UIIcons::render(*UIIcons::libraryModel(name), name, name.starts_with("g."), 30));
    UIIcons::clear();
    UIAtlas::reset();
    UIIcons::useModelLibrary();
    ASSERT_TRUE(UIIcons::prepare(names, {30}));
    // An empty request is taken only once the worker has ended.
    while (!UIIcons::prepare({}, {}))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    UIIcons::beginFrame();
    const auto renders = UIIcons::renders();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const UIIcons::Icon* icon = UIIcons::get(names[i], 30);
        ASSERT_TRUE(icon) << names[i];
        EXPECT_EQ(icon->alpha, expected[i].alpha) << names[i];
        EXPECT_EQ(icon->rgb, expected[i].rgb) << names[i];
        EXPECT_EQ(icon->epoch, UIAtlas::epoch());
    }
    EXPECT_EQ(UIIcons::renders(), renders);
    EXPECT_TRUE(UIIcons::prepare(names, {30}));
    EXPECT_TRUE(UIIcons::prepare({}, {})) << "a size rendered ahead once is not rendered again";
    UIIcons::setModelSource(nullptr);
    UIIcons::clear();
}

TEST(ModelIcons, TheModelLibraryGivesEveryGoodAndBuildingItsPicture) {
    std::vector<std::string> names;
    for (const Good g : allCases<Good>())
        names.push_back("g." + std::string(rawValue(g)));
    for (const BuildingType t : allCases<BuildingType>())
        names.push_back("b." + std::string(rawValue(t)));
    std::int64_t withDoors = 0;
    for (const std::string& name : names) {
        const std::optional<UIIcons::Model> model = UIIcons::libraryModel(name);
        ASSERT_TRUE(model) << name;
        EXPECT_FALSE(model->mesh.isEmpty()) << name;
        for (const UIIcons::Model::Leaf& leaf : model->doors)
            EXPECT_TRUE(leaf.meshName.starts_with("door.")) << name;
        withDoors += model->doors.empty() ? 0 : 1;
    }
    EXPECT_GT(withDoors, 0);
    EXPECT_NE(UIIcons::libraryModel("b.sawmill")->mesh.vertices.size(),
              BuildingModels::make(BuildingType::sawmill).builder->meshData().vertices.size());
    for (const char* other : {"x.log", "g.", "b.", "b.sawmill.blade", "g.logs", "preview.sawmill", ""})
        EXPECT_FALSE(UIIcons::libraryModel(other)) << other;

    UIIcons::clear();
    UIAtlas::reset();
    UIIcons::beginFrame();
    UIIcons::useModelLibrary();
    for (const std::string& name : names) {
        const UIIcons::Icon* icon = UIIcons::get(name, 24);
        ASSERT_TRUE(icon) << name;
        EXPECT_GT(
            std::count_if(icon->alpha.begin(), icon->alpha.end(), [](std::uint8_t a) { return a == 255; }),
            10)
            << name;
    }
    UIIcons::setModelSource(nullptr);
    UIIcons::clear();
}

} // namespace
} // namespace om
