// Every architectural part and prop: what it leaves of the builder's state, and a digest of its mesh
// from a fixed seed (the same on every platform and at every optimisation level).
#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <string>

namespace om {
namespace {

struct PartCase {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    std::uint64_t digest;
    bool resetsEmissive = false;        // sets emissive and leaves it 0
    bool resetsSwayAndMaterial = false; // sets sway and material and leaves them 0 and standard
};

const std::array<Float2, 5> gambrelProfile = MeshBuilder::gambrel(0.4f, 0.5f, 0.25f, 0.45f, 0.06f);
const Float2 leanTo[] = {{0.5f, 0.3f}, {-0.5f, 0.6f}};

const std::vector<PartCase>& partCases() {
    static const std::vector<PartCase> cases = {
        {"box",
         [](MeshBuilder& b) {
             b.box({0.1f, 0.2f, 0.3f}, {0.4f, 0.3f, 0.2f}, 0.012f, 0.005f);
         },
         0x2E9DFAF80BA10981},
        {"cylinder",
         [](MeshBuilder& b) {
             b.cylinder({0, 0, 0}, 0.2f, 0.5f, 9, 0.15f, true, 0.05f);
         },
         0x9DE9ADE46992C02A},
        {"beam",
         [](MeshBuilder& b) {
             b.beam({0, 0, 0}, {0.3f, 0.4f, -0.2f}, 0.02f, 5, 0.01f);
         },
         0x6FC0D64252369294},
        {"cone",
         [](MeshBuilder& b) {
             b.cone({0, 0.5f, 0}, 0.3f, 0.4f, 10, 0.1f, 0.02f);
         },
         0x355F95CD26904091},
        {"skirt",
         [](MeshBuilder& b) {
             b.skirt({0, 0.3f, 0}, 0.3f, 0.4f);
         },
         0x6D4D0D2B528249D5},
        {"blob",
         [](MeshBuilder& b) {
             b.blob({0, 0.2f, 0}, {0.2f, 0.15f, 0.2f}, 2, 0.18f, true);
         },
         0x5384677F6F366F6D},
        {"shingledGable", [](MeshBuilder& b) { b.shingledGable(1.3f, 0.8f, 0.45f, 0.08f, Pal::roofRed); },
         0xC916C3310BF51484},
        {"thatchGable", [](MeshBuilder& b) { b.thatchGable(1.0f, 0.8f, 0.5f, 0.1f, Pal::thatch); },
         0xB209C6CB2C9A341A},
        {"profileRoof", [](MeshBuilder& b) { b.profileRoof(0.6f, gambrelProfile, Pal::roofSlate); },
         0xDA82331BA407B98C},
        {"profileRoof thatched lean-to",
         [](MeshBuilder& b) { b.profileRoof(0.5f, leanTo, Pal::thatch, true); }, 0x13B796662BE6C6B7},
        {"profileEnds", [](MeshBuilder& b) { b.profileEnds(0.6f, 0.4f, 0.5f, gambrelProfile, Pal::plaster); },
         0x1E82ABA6F0EF28BB},
        {"window", [](MeshBuilder& b) { b.window(0.1f, 0.4f, 0.14f, 0.16f); }, 0x85B34958741A9A0F, true},
        {"door", [](MeshBuilder& b) { b.door(0, 0, 0.3f, 0.28f, Pal::wood, true, true, DoorBrace::cross); },
         0xADAE201398B51B8D, true},
        {"doorway", [](MeshBuilder& b) { b.doorway(0.2f, 0.05f, 0.16f, 0.26f); }, 0x6CECCB223501A01D, true},
        {"doorLeaf",
         [](MeshBuilder& b) {
             b.doorLeaf({0.15f, 0.28f, Pal::wood, true, true, true, DoorBrace::diagonal, Pal::timber});
         },
         0x9FCFFD0AA6ACE045},
        {"walls", [](MeshBuilder& b) { b.walls(0.5f, 0.35f, 0.4f, Pal::plaster); }, 0x1526D806E0E7D9F9},
        {"timberFrame",
         [](MeshBuilder& b) {
             b.timberFrame(1, 0.4f, 4, true, MeshBuilder::Gap{0.1f, 0.2f});
         },
         0xE9032034E43C7180},
        {"logWalls", [](MeshBuilder& b) { b.logWalls(0.4f, 0.3f, 0.32f); }, 0x943E288E5B224129},
        {"stonePlinth", [](MeshBuilder& b) { b.stonePlinth(0.45f, 0.3f, 0.08f); }, 0x0808770B0DF74AD4},
        {"stoneWalls", [](MeshBuilder& b) { b.stoneWalls(0.4f, 0.3f, 0.2f); }, 0x0B7C3529A9050193},
        {"bottleKiln",
         [](MeshBuilder& b) {
             b.bottleKiln({0.1f, 0, 0}, 0.2f, 0.6f, Pal::brick);
         },
         0xB92528C31AF4B495},
        {"roundWalls",
         [](MeshBuilder& b) {
             b.roundWalls({0, 0, 0}, 0.3f, 0.35f, Pal::plaster, 10, 4);
         },
         0xCC75394F22EAA7E5},
        {"onRound",
         [](MeshBuilder& b) {
             b.onRound({0, 0, 0}, 0.3f, 0.7f, [&] { b.box({0, 0.1f, 0}, {0.05f, 0.05f, 0.05f}); });
         },
         0xF2BF34B0A1E5CC61},
        {"crowSteps", [](MeshBuilder& b) { b.crowSteps(0.5f, 0.35f, 0.4f, 0.3f); }, 0x009BE6CE4C68C145},
        {"taperedTower",
         [](MeshBuilder& b) {
             b.taperedTower({0, 0, 0}, 0.3f, 0.2f, 0.5f, Pal::stone);
         },
         0xD8C7D6D770E4E118},
        {"chimney",
         [](MeshBuilder& b) {
             b.chimney({0.2f, 0.3f, 0}, 0.42f);
         },
         0x58210AE8E0889BC5},
        {"dormer", [](MeshBuilder& b) { b.dormer(0.1f, 0.4f, 0.08f, 0.5f, 0.2f, Pal::roofRed); },
         0xC63B202CB8161632, true},
        {"doorHood", [](MeshBuilder& b) { b.doorHood(0, 0.3f, 0.2f, Pal::roofSlate); }, 0x0C9C3B7FA006A6CD},
        {"roundTower",
         [](MeshBuilder& b) {
             b.roundTower({-0.72f, 0, 0.46f}, 0.15f, 0.86f, Pal::roofSlate);
         },
         0xA257E9D1D56CA8DC, true},
        {"barrel",
         [](MeshBuilder& b) {
             b.barrel({0.2f, 0, 0.1f});
         },
         0xD7671192172A500D},
        {"crate",
         [](MeshBuilder& b) {
             b.crate({0, 0, 0.2f}, 0.1f, 0.4f);
         },
         0xDD8DF0EAB3036878},
        {"logPile",
         [](MeshBuilder& b) {
             b.logPile({0, 0, 0}, 5, 0.3f);
         },
         0xC85A8461DA13325C},
        {"plankStack",
         [](MeshBuilder& b) {
             b.plankStack({0, 0, 0}, 5, -0.2f);
         },
         0x53E09FA8D80539A5},
        {"stoneBlocks",
         [](MeshBuilder& b) {
             b.stoneBlocks({0.1f, 0, 0});
         },
         0x0EC65361B3562C8B},
        {"fence",
         [](MeshBuilder& b) {
             b.fence({0, 0, 0}, {1, 0.1f, 0.2f}, 3);
         },
         0xCA70FDC57A478093},
        {"flowerBox", [](MeshBuilder& b) { b.flowerBox(0, 0.3f, 0.2f); }, 0x20095C6584BF6A8D},
        {"lantern",
         [](MeshBuilder& b) {
             b.lantern({0, 0.3f, 0});
         },
         0x283C2532765F18CD, true},
        {"pennant",
         [](MeshBuilder& b) {
             b.pennant({0, 1, 0}, 0.26f, Pal::blue);
         },
         0x1C0E01B3C0C0CFAF, false, true},
        {"grassClump",
         [](MeshBuilder& b) {
             b.grassClump({0, 0, 0}, 0.1f);
         },
         0x3B2AB9CEC5399DF4, false, true},
        {"hipRoof", [](MeshBuilder& b) { b.hipRoof(0.6f, 0.4f, 0.4f, 0.08f, Pal::roofRed); },
         0x84426F2A86B4F769},
        {"hipRoof thatched", [](MeshBuilder& b) { b.hipRoof(0.5f, 0.5f, 0.4f, 0.1f, Pal::thatch, {}, true); },
         0x2416DBD41B914E72},
        {"cupola",
         [](MeshBuilder& b) {
             b.cupola({0, 0.8f, 0}, 0.16f, 0.14f, Pal::roofSlate);
         },
         0x6C10A082048DAF70},
        {"flatRoof", [](MeshBuilder& b) { b.flatRoof(0.5f, 0.4f, 0.6f, 0.05f, Pal::stone, true); },
         0xBCFD73AB00F467E3},
        {"coneRoof",
         [](MeshBuilder& b) {
             b.coneRoof({0, 0.7f, 0}, 0.3f, 0.4f, Pal::thatch, true, 14, Pal::gold);
         },
         0x98E5891043B040E3},
        {"boarding", [](MeshBuilder& b) { b.boarding(1, 0.3f, 0.1f, Pal::woodDark); }, 0xDA8425CA2C25D01E},
        {"jettyJoists", [](MeshBuilder& b) { b.jettyJoists(1, 0.4f, 0.08f); }, 0x9A8667D3009633BD},
    };
    return cases;
}

TEST(Parts, LeaveTheBuilderAsStatedAndMatchTheirDigests) {
    std::string newDigests;
    for (const PartCase& c : partCases()) {
        MeshBuilder b(2024);
        b.push(Mat4::translation({0.5f, 0.25f, -0.5f}));
        b.color = {0.3f, 0.4f, 0.5f};
        b.material = Material::metal;
        b.emissive = 0.25f;
        b.sway = 0.125f;
        c.build(b);
        EXPECT_EQ(b.stackDepth(), 2u) << c.name;
        EXPECT_EQ(b.color, Float3(0.3f, 0.4f, 0.5f)) << c.name;
        EXPECT_EQ(b.material, c.resetsSwayAndMaterial ? Material::standard : Material::metal) << c.name;
        EXPECT_EQ(b.sway, c.resetsSwayAndMaterial ? 0 : 0.125f) << c.name;
        EXPECT_EQ(b.emissive, c.resetsEmissive ? 0 : 0.25f) << c.name;
        EXPECT_FALSE(b.indices.empty()) << c.name;
        EXPECT_EQ(b.indices.size() % 3, 0u) << c.name;
        for (const std::uint32_t i : b.indices)
            ASSERT_LT(i, b.vertices.size()) << c.name;
        const std::uint64_t digest = test::meshDigest(b);
        EXPECT_EQ(digest, c.digest) << c.name;
        if (digest != c.digest) {
            char line[128];
            std::snprintf(line, sizeof line, "%s 0x%016" PRIX64 "\n", c.name.c_str(), digest);
            newDigests += line;
        }
    }
    if (!newDigests.empty()) std::printf("Digests:\n%s", newDigests.c_str());
}

} // namespace
} // namespace om
