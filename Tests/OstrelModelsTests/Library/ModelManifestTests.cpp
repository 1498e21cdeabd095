// The checked-in manifest of the model library: for every key the vertex and index counts, the bounds,
// the anchor points and door spots and a hash of the positions rounded to 1e-4, so that any change to
// a model shows here (on Linux and on Windows alike) and is made on purpose. To write a new manifest
// after an intended change: OM_WRITE_MODEL_MANIFEST=<path of ModelManifest.inc> OstrelModelsTests
// --gtest_filter='ModelManifest.*'
#include "OstrelModels/Library/ModelLibrary.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace om {
namespace {

const char* const recorded =
#include "ModelManifest.inc"
    ;

// A number rounded to three decimals, written without the C library's formatting.
std::string fixed3(float x) {
    const long long m = std::llround(static_cast<double>(x) * 1000);
    const long long a = m < 0 ? -m : m;
    std::string frac = std::to_string(a % 1000);
    frac.insert(0, 3 - frac.size(), '0');
    return (m < 0 ? "-" : "") + std::to_string(a / 1000) + "." + frac;
}

std::string point(Float3 p) { return "(" + fixed3(p.x) + "," + fixed3(p.y) + "," + fixed3(p.z) + ")"; }

std::string hex64(std::uint64_t h) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4)
        s[static_cast<std::size_t>(i)] = digits[h & 15];
    return s;
}

std::string manifestLine(const std::string& key, const ModelDef& def) {
    const MeshBuilder& b = *def.builder;
    std::string line =
        key + " v" + std::to_string(b.vertices.size()) + " i" + std::to_string(b.indices.size());
    if (const auto bounds = b.meshData().bounds())
        line += " " + point(bounds->min) + "-" + point(bounds->max);
    for (const auto& [name, p] : def.points)
        line += " " + name + point(p);
    for (const DoorSpot& d : b.doors)
        line += " " + d.leaf.meshName() + "@" + point(d.frame.c3.xyz()) + (d.swing < 0 ? "-" : "+");
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const RenderVertex& v : b.vertices)
        for (const float c : {v.position.x, v.position.y, v.position.z}) {
            auto q = static_cast<std::uint64_t>(std::llround(static_cast<double>(c) * 1e4));
            for (int i = 0; i < 8; ++i, q >>= 8) {
                h ^= q & 0xFF;
                h *= 0x100000001b3ULL;
            }
        }
    return line + " #" + hex64(h);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

TEST(ModelManifest, EveryModelIsAsRecorded) {
    std::string text;
    ModelLibrary::forEach(
        [&](const std::string& key, const ModelDef& def) { text += manifestLine(key, def) + "\n"; });
    if (const char* path = std::getenv("OM_WRITE_MODEL_MANIFEST")) {
        std::ofstream out(path, std::ios::binary);
        out << "// The model manifest (see ModelManifestTests.cpp): key, vertex and index counts, bounds, "
               "anchor\n"
               "// points, door spots (leaf, hinge, swing) and the hash of the positions rounded to 1e-4.\n"
               "R\"manifest(\n"
            << text << ")manifest\"\n";
        ASSERT_TRUE(out.flush());
        GTEST_SKIP() << "wrote " << path;
    }
    const std::vector<std::string> now = lines(text), was = lines(recorded);
    EXPECT_EQ(now.size(), was.size());
    int shown = 0;
    for (std::size_t i = 0; i < std::min(now.size(), was.size()) && shown < 12; ++i)
        if (now[i] != was[i]) {
            ADD_FAILURE() << "recorded: " << was[i] << "\n     now: " << now[i];
            ++shown;
        }
}

TEST(ModelManifest, NumbersAreWrittenWithoutRoundingSurprises) {
    EXPECT_EQ(fixed3(0.2f), "0.200");
    EXPECT_EQ(fixed3(-0.0004f), "0.000");
    EXPECT_EQ(fixed3(-1.2506f), "-1.251");
    EXPECT_EQ(fixed3(12.0f), "12.000");
    EXPECT_EQ(hex64(0xA0714AULL), "0000000000A0714A");
}

} // namespace
} // namespace om
