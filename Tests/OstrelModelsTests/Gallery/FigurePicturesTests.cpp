// End to end: a strip of posed figures (walk, carry, craft, field, well, row, aim, on a wall) put
// together from the part models by a small assembler after the realm scene's recipe, and a sheet of
// trees, plants, animals and goods, both drawn through the CPU rasterizer and compared with reference
// pictures (Gallery/Pictures, four times smaller). With OM_WRITE_FIGURE_PICTURES=<folder> the two
// pictures are also written there as PPM files for a person to look at.
#include "ContactSheet.hpp"

#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "OstrelModels/Boats/Skiff.hpp"
#include "OstrelModels/Figures/FigureModels.hpp"
#include "OstrelModels/Figures/FigureStyle.hpp"
#include "OstrelModels/Library/ModelLibrary.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"
#include "OstrelModels/Nature/NatureModels.hpp"
#include "OstrelPlatform/Render/SoftRasterizer.hpp"
#include "Support/BoxScenes.hpp"
#include "Support/FlatMeadow.hpp"
#include "Support/ReferencePicture.hpp"
#include "Support/SourceFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace om {
namespace {

using namespace FigureStyle;
using ModelMath::rotationX;
using ModelMath::rotationY;
using ModelMath::rotationZ;

// The part meshes by key, each under its own handle.
class Parts {
  public:
    Parts() {
        for (const ModelLibrary::Row& row : ModelLibrary::rows())
            for (int i = 0; i < row.count; ++i) {
                const std::string key = row.key(i);
                if (key.starts_with("f.") || key.starts_with("h.") || key.starts_with("tool.") ||
                    key.starts_with("gear.") || key.starts_with("a.skiff") || key.starts_with("a.oar") ||
                    key.starts_with("g."))
                    add(key, row.build(i).builder->meshData());
            }
    }
    void add(const std::string& key, MeshData mesh) {
        const auto id = static_cast<std::int64_t>(meshes_.size() + 1);
        handles_[key] = id;
        meshes_[id] = std::move(mesh);
    }
    // Appends an instance of the key's mesh; a key without a built mesh draws nothing.
    void place(RenderFrame& frame, const std::string& key, const Mat4& m, Float4 tint = {1, 1, 1, 0}) const {
        const auto it = handles_.find(key);
        if (it == handles_.end() || meshes_.at(it->second).indices.empty()) return;
        frame.batches.push_back(
            {MeshHandle{it->second}, RenderPass::opaque, {{m, tint, {0, 1000000, 0, 0}}}});
    }
    const MeshData* mesh(MeshHandle h) const {
        const auto it = meshes_.find(h.id);
        return it == meshes_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, std::int64_t> handles_;
    std::map<std::int64_t, MeshData> meshes_;
};

// What one figure of the strip shows.
struct Figure {
    Profession profession = Profession::carrier;
    std::int64_t id = 0;
    Float3 at;
    WalkPose walk;
    float armL = 0.12f, armR = 0.12f, lean = 0, elbowL = 0.22f, elbowR = 0.22f, bob = 0;
    std::optional<HeldTool> tool;
    std::optional<Good> carrying;
    std::optional<RowPose> row;
    bool cuirass = false;
};

// The realm scene's assembly of a figure, in its order: skiff and oars, legs, torso, arms, gear, head
// and hat, then the carried good or the held tool.
void assemble(RenderFrame& frame, const Parts& parts, const Figure& f) {
    const float yaw = 0.5f;
    Mat4 root = Mat4::translation(f.at) * rotationY(yaw);
    WalkPose walk = f.walk;
    if (f.row) {
        const Mat4 boat = Mat4::translation({f.at.x, -0.02f, f.at.z}) * rotationY(yaw) * f.row->boat;
        parts.place(frame, "a.skiff", boat);
        const RowHands hands = rowHands(*f.row);
        parts.place(frame, "a.oar", boat * oar(Skiff::locks[0], hands.left));
        parts.place(frame, "a.oar", boat * oar(Skiff::locks[1], hands.right));
        root = boat * Skiff::seat();
        walk.rest(0, true);
    }
    const Float3 cloth = clothTint(clothColors(f.profession).value_or(Float3{1, 1, 1}), f.id);
    const float hipY = walk.hip + f.bob;
    for (const float side : {-1.0f, 1.0f}) {
        const LegMatrices leg =
            legParts(side < 0 ? walk.left : walk.right, {0, hipY, side * 0.022f + walk.sway});
        parts.place(frame, "f.leg", root * leg.thigh);
        parts.place(frame, "f.shin", root * leg.shin);
        parts.place(frame, "f.foot", root * leg.foot);
    }
    const Mat4 q = root * Mat4::translation({0, hipY, walk.sway}) * rotationZ(-f.lean) *
                   rotationX(walk.roll) * rotationY(walk.twist);
    parts.place(frame, std::string(torsoName(f.profession, true)), q, Float4(cloth, 0));
    const bool carrying = f.carrying && !f.row;
    const float armL = carrying ? -0.15f : f.armL;
    const Mat4 ul = q * Mat4::translation({0, 0.092f, -0.045f}) * rotationX(carrying ? carrySplay : -0.14f) *
                    rotationZ(armL);
    const Mat4 ur = q * Mat4::translation({0, 0.092f, 0.045f}) * rotationX(0.14f) * rotationZ(f.armR);
    const Mat4 fl = ul * Mat4::translation({0, -0.055f, 0}) * rotationZ(carrying ? 0.8f : f.elbowL);
    const Mat4 fr = ur * Mat4::translation({0, -0.055f, 0}) * rotationZ(f.elbowR);
    const std::string forearm = HumanFigure::forearmNames[static_cast<std::size_t>(f.id % 4)];
    parts.place(frame, "f.sleeve", ul, Float4(cloth, 0));
    parts.place(frame, "f.sleeve", ur, Float4(cloth, 0));
    parts.place(frame, forearm, fl);
    parts.place(frame, forearm, fr);
    if (f.cuirass) parts.place(frame, "gear.cuirass", q);
    const Mat4 head = q * Mat4::translation({0, 0.105f, 0}) * rotationX(-0.8f * walk.roll) *
                      rotationZ(0.5f * walk.lean + walk.nod);
    parts.place(frame, HumanFigure::headNames[static_cast<std::size_t>(f.id % 4)], head);
    if (const auto h = hats(f.profession))
        parts.place(frame, h->key,
                    head * Mat4::translation({-0.002f, 0.019f, 0}) * Mat4::scale({0.42f, 0.42f, 0.42f}),
                    Float4(h->color, 0));
    const Mat4 hand = fr * Mat4::translation({0, -0.05425f, 0});
    if (f.carrying) {
        const Mat4 at =
            f.row ? root * Skiff::cargo() * rotationY(ModelMath::pi / 2) * Mat4::scale({1.25f, 1.25f, 1.25f})
                  : q * Mat4::translation(carriedGoodOffset) *
                        Mat4::scale({carriedGoodScale, carriedGoodScale, carriedGoodScale});
        parts.place(frame, "g." + std::string(rawValue(*f.carrying)), at);
    } else if (f.tool) {
        parts.place(frame, std::string(f.tool->key), hand * rotationZ(f.tool->angle + ModelMath::pi));
    }
}

// The eight figures of the strip, 0.5 apart along x, at time t.
std::vector<Figure> strip(float wallHeight) {
    const float t = 1.3f;
    std::vector<Figure> out;
    const auto next = [&](Profession p, std::int64_t id) -> Figure& {
        Figure f;
        f.profession = p;
        f.id = id;
        f.at = {0.5f * static_cast<float>(out.size()), 0, 0};
        out.push_back(f);
        return out.back();
    };
    const auto walking = [](Figure& f, float phase) {
        f.walk = walkPose(phase, 0.72f * 0.8f, 1);
        f.armL = f.walk.armL;
        f.armR = f.walk.armR;
        f.lean = f.walk.lean;
    };
    walking(next(Profession::woodcutter, 1), 0.6f);
    Figure& carrier = next(Profession::carrier, 2);
    walking(carrier, 2.2f);
    carrier.carrying = Good::plank;
    Figure& brewer = next(Profession::brewer, 3);
    const CraftPose craft = craftPose(BuildingType::brewery, t);
    brewer.armL = craft.armL;
    brewer.armR = craft.armR;
    brewer.lean = craft.lean;
    brewer.elbowL = brewer.elbowR = 0;
    brewer.tool = craft.tool;
    Figure& chopper = next(Profession::woodcutter, 4);
    const FieldPose chop = fieldPose(Activity::chop, 0.9f, chopper.id);
    chopper.armL = chop.armL;
    chopper.armR = chop.armR;
    chopper.lean = chop.lean;
    chopper.elbowL = chop.elbowL;
    chopper.elbowR = chop.elbowR;
    chopper.tool = HeldTool{"tool.axe", 0};
    Figure& keeper = next(Profession::wellKeeper, 5);
    const WellDraw well = wellDraw(2.1f, true);
    keeper.armL = keeper.armR = well.arm;
    keeper.lean = well.lean;
    keeper.elbowL = keeper.elbowR = 0;
    Figure& rower = next(Profession::carrier, 6);
    rower.row = rowPose(0.9f, 1, t, 6);
    rower.armL = rower.row->armL;
    rower.armR = rower.row->armR;
    rower.lean = rower.row->lean;
    rower.elbowL = rower.elbowR = 0;
    rower.carrying = Good::fish;
    Figure& soldier = next(Profession::swordsman, 7);
    const AimPose aim = aimPose(soldierLook(Profession::swordsman, 0)->stance, 5, 0);
    soldier.armL = aim.armL;
    soldier.armR = aim.armR;
    soldier.lean = aim.lean;
    soldier.elbowL = soldier.elbowR = 0;
    soldier.cuirass = true;
    Figure& guard = next(Profession::builder, 8);
    walking(guard, 4.0f);
    guard.at.y = wallHeight;
    return out;
}

RenderFrame pictureFrame(std::int64_t width, std::int64_t height, Float3 center, float halfWidth) {
    RenderFrame frame;
    frame.viewportWidth = width;
    frame.viewportHeight = height;
    const Float3 eye = center + Float3(0, 0.45f, 2.2f);
    frame.params.view = Mat4::lookAt(eye, center, {0, 1, 0});
    const float halfHeight = halfWidth * static_cast<float>(height) / static_cast<float>(width);
    frame.params.viewProj =
        Mat4::orthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, 0.5f, 6) * frame.params.view;
    frame.params.cameraPos = Float4(eye, 1);
    frame.params.sunDir = {-0.35f, 1.0f, 0.55f, 0.75f};
    frame.params.sunColor = {1, 0.96f, 0.9f, 1};
    frame.params.fogColor = {0.86f, 0.89f, 0.9f, 0};
    return frame;
}

// Writes the image as a binary PPM into the folder of OM_WRITE_FIGURE_PICTURES, when it is set.
void maybeWrite(const HostSurface& image, const std::string& name) {
    const char* folder = std::getenv("OM_WRITE_FIGURE_PICTURES");
    if (!folder) return;
    std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << image.width() << " " << image.height() << "\n255\n";
    for (const std::uint32_t p : image.pixels())
        for (int c = 0; c < 3; ++c)
            out.put(static_cast<char>((p >> (16 - 8 * c)) & 0xFF));
}

// A picture against its reference, four times smaller: every channel within 3 in all but 0.2 % of the
// pixels (Linux and Windows draw the same bytes).
::testing::AssertionResult matchesGalleryReference(const HostSurface& image, const char* name) {
    const test::Picture small = test::reduced(image.width(), image.height(), image.pixels(), 4);
    return test::matchesReference(
        small, test::testSourceFolder() / "OstrelModelsTests/Gallery/Pictures" / (std::string(name) + ".png"),
        {3, small.width * small.height / 500});
}

TEST(FigurePictures, PoseStripIsPinned) {
    auto sim = test::flatMeadowRealm(12, 12, {3, 3}, 3);
    const Tile wallTile{6, 6};
    Walls::setWall(*sim, sim->state.terrain.index(wallTile), WallTile{WallKind::palisade, true, false});
    const float wallHeight = wallWalkHeight(*sim, wallTile);
    ASSERT_EQ(wallHeight, 0.4f);

    Parts parts;
    MeshBuilder wall(1); // in place of the palisade piece: a walkway block of the wall walk's height
    wall.withColor(Pal::wood, [&] { wall.box({0, wallHeight / 2, 0}, {0.3f, wallHeight, 0.3f}, 0.01f); });
    parts.add("wall", wall.meshData());

    RenderFrame frame = pictureFrame(1536, 384, {1.75f, 0.32f, 0}, 1.95f);
    const std::vector<Figure> figures = strip(wallHeight);
    for (const Figure& f : figures)
        assemble(frame, parts, f);
    parts.place(frame, "wall", Mat4::translation({figures.back().at.x, 0, 0}));
    HostSurface image;
    image.clear({0.86f, 0.89f, 0.9f, 1}, 1536, 384);
    SoftRasterizer raster(1);
    raster.draw(frame, image, [&](MeshHandle h) { return parts.mesh(h); });
    maybeWrite(image, "pose-strip");
    EXPECT_EQ(image.width(), 1536);
    EXPECT_TRUE(matchesGalleryReference(image, "pose-strip"));
}

TEST(FigurePictures, SheetOfTreesPlantsAnimalsAndGoodsIsPinned) {
    std::vector<gallery::GalleryModel> models;
    for (const ModelLibrary::Row& row : ModelLibrary::rows())
        for (int i = 0; i < row.count; ++i) {
            const std::string key = row.key(i);
            const bool wanted = key.starts_with("t.") || key.starts_with("r.") || key.starts_with("m.") ||
                                key.starts_with("d.") || key.starts_with("p.") || key.starts_with("n.") ||
                                key.starts_with("a.") || key.starts_with("g.");
            if (!wanted) continue;
            models.push_back({key, row.build(i)});
        }
    EXPECT_EQ(models.size(), 106u);
    const gallery::ContactSheet sheet = gallery::renderContactSheet(models, 96, 10);
    maybeWrite(sheet.image, "nature-sheet");
    EXPECT_TRUE(sheet.index.starts_with("0 0 t.conifer0\n0 1 t.broad0\n"));
    EXPECT_TRUE(matchesGalleryReference(sheet.image, "nature-sheet"));
}

} // namespace
} // namespace om
