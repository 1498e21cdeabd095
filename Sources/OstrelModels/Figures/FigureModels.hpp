// FigureModels: the rigid part models a settler or soldier is assembled from each frame (torsos, sleeve,
// forearms, heads, thigh, shin and foot, their low-detail forms, hats, hand tools and the cuirass), the
// lathe surface that turns the round ones, and the proportions the leg poses chain them by. HumanFigure:
// the figure tables and the detail test. Part frame: the joint at the origin, +x forward, +y up, +z to
// the figure's right, limbs hanging along −y.
#pragma once

#include "OstrelModels/Library/ModelDef.hpp"

#include <array>
#include <span>
#include <string_view>

namespace om {

namespace FigureModels {

inline constexpr float thighLength = 0.09f; // hip joint to knee joint
inline constexpr float shinLength = 0.08f;  // knee joint to ankle joint
inline constexpr float ankleHeight = 0.01f; // ankle joint above the sole
// The hip height of a figure standing straight.
inline constexpr float legLength = thighLength + shinLength + ankleHeight;
inline constexpr float heelX = -0.016f; // back end of the sole in the foot model
inline constexpr float toeX = 0.033f;   // front end of the sole

inline constexpr Float3 trouser = hex(0x5B4A42);
inline constexpr Float3 wrap = hex(0x9C8A70);
inline constexpr Float3 boot = hex(0x4A3326);

// The tip of the fishing rod in the tool frame.
inline constexpr Float3 rodTip{0.62f, 0.19f, 0};

// One ring of a lathe surface: its height, half extents along x and z and the shift of its centre along x.
struct Ring {
    float y, rx, rz, dx;
};

// Adds the lathe surface through the rings (listed bottom to top) with `segments` points per ring and
// ten folds of strength `folds` that fade out above y = 0.03: rings × segments vertices and
// 2 (rings − 1) segments triangles, the ends left open. No rings or no segments add nothing.
void surface(MeshBuilder& b, std::span<const Ring> rings, int segments, float folds);

ModelDef torso(bool apron = false, bool vest = false);
ModelDef sleeve();
// The forearm and hand in a skin colour; skin 4 and more wraps modulo 4, a negative skin throws
// std::invalid_argument.
ModelDef forearm(int skin);
// The head of a skin index (seeded by the index itself, its looks by the index modulo 4); far gives the
// low-detail head. A negative skin throws std::invalid_argument.
ModelDef head(int skin, bool far = false);
ModelDef leg();
ModelDef shin();
ModelDef foot();

// One low-detail part: "leg", "shin", "foot", "arm" (variant = skin index, which must not be negative),
// "torso", "torsoApron", "torsoVest"; any other name gives the plain low-detail torso.
ModelDef distant(std::string_view part, int variant = 0);

// The hats "cap", "hood" and "straw"; any other kind gives the helmet.
ModelDef hat(std::string_view kind);
// The hand tools "axe", "hammer", "pick", "saw", "spade", "sickle", "rod" and "paddle"; any other kind
// gives an empty model.
ModelDef tool(std::string_view kind);
// The cuirass worn over the torso; far gives the low-detail form.
ModelDef armor(bool far = false);

} // namespace FigureModels

namespace HumanFigure {

// The height of a standing figure that the detail test projects.
inline constexpr float height = 0.336f;
inline constexpr std::array<Float3, 4> skinColors{hex(0xCE9A79), hex(0xA87554), hex(0xE1B294), hex(0x78503D)};
inline constexpr std::array<const char*, 4> forearmNames{"f.forearm0", "f.forearm1", "f.forearm2",
                                                         "f.forearm3"};
inline constexpr std::array<const char*, 4> headNames{"f.head0", "f.head1", "f.head2", "f.head3"};
inline constexpr std::array<const char*, 4> farArmNames{"f.arm.far", "f.arm1.far", "f.arm2.far",
                                                        "f.arm3.far"};
inline constexpr std::array<const char*, 4> farHeadNames{"f.head0.far", "f.head1.far", "f.head2.far",
                                                         "f.head3.far"};

// Whether a figure at `depth` in front of the camera stands at least 48 pixels tall on a viewport of
// that height with that vertical field of view (a depth below 0.01 counts as 0.01; not a number: no).
bool detailed(float depth, float viewportHeight, float fovY);

} // namespace HumanFigure

} // namespace om
