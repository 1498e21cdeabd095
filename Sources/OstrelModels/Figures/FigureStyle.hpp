// FigureStyle: how a settler or soldier looks and moves. The clothes, hats, torsos and soldier gear by
// profession, the walk and leg poses, the work, field and craft poses and the well's cycle, the rowing
// stroke in its skiff, the aim stances and the height of wall walks. All pure functions of a worker's
// state and the scene clock, in single precision unless said otherwise; the frame is the figure's own:
// +x forward, +y up, +z to the figure's right, the origin on the ground between the feet.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Workers/Activity.hpp"
#include "OstrelCore/Workers/Profession.hpp"
#include "OstrelPlatform/Math/Mat4.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace om {

class Simulation;
struct Worker;

namespace FigureStyle {

// ---- Looks ----

struct Hat {
    const char* key;
    Float3 color;
};

// The work clothes of a profession; none for the nine that have none (mason, weaver, …).
std::optional<Float3> clothColors(Profession p);
// The hat model key and colour of a profession; none where it wears none.
std::optional<Hat> hats(Profession p);
// The per-settler variation of a clothes colour (unclamped).
Float3 clothTint(Float3 base, std::int64_t id);
// "f.torsoApron", "f.torsoVest" or "f.torso" by profession, with ".far" appended when not detailed.
std::string_view torsoName(Profession p, bool detailed);

enum class Stance : std::uint8_t { swing, bow, thrust, level };

struct SoldierLook {
    std::optional<std::string_view> weapon; // right hand
    float restAngle = 1.07f;
    float aimAngle = 0;
    std::optional<std::string_view> offhand; // left hand
    Stance stance = Stance::swing;
    bool quiver = false;
    std::optional<std::string_view> pauldron;
    std::optional<std::string_view> plume;
    bool cape = false;
    float scale = 1;

    friend bool operator==(const SoldierLook&, const SoldierLook&) = default;
};

// The equipment of a soldier at a rank tier (0 to 2; below counts as 0, above as 2); none for a
// profession that is no soldier.
std::optional<SoldierLook> soldierLook(Profession p, std::int64_t tier);

inline constexpr float carryArm = 0.32f;
inline constexpr float carrySplay = -0.42f;
// Where the carried good sits, y measured from the hip.
inline constexpr Float3 carriedGoodOffset{0.018f, -0.012f, -0.066f};
inline constexpr float carriedGoodScale = 0.82f;

struct GoodPoint {
    Vec2 pos;
    double lift = 0;
};
// The world point over which a worker's carried good is drawn, and its height above the ground.
GoodPoint carriedGoodPoint(const Worker& w);

// ---- Walking and leg poses ----

struct LegPose {
    float thigh = 0; // from straight down, positive swings the knee forward
    float knee = 0;  // bend, positive folds the shin back
    float foot = 0;  // in the hip's frame, positive lifts the toe

    float ankleDepth() const;
    float reach() const;
    // How far the lowest point of the sole lies below the hip.
    float depth() const;

    friend bool operator==(const LegPose&, const LegPose&) = default;
};

struct WalkPose {
    LegPose left;
    LegPose right;
    float hip = 0.18f;
    float lean = 0;
    float roll = 0;
    float twist = 0;
    float sway = 0;
    float armL = 0.12f;
    float armR = 0.12f;
    float nod = 0;

    // Sitting on a seat 0.035 high with the feet forward.
    static WalkPose seated();
    // Sets the legs and hip of a standing figure with its legs swung by `swing`, or of a seated one.
    void rest(float swing, bool sitting);

    friend bool operator==(const WalkPose&, const WalkPose&) = default;
};

// The distance a rowing boat travels in one full stroke.
inline constexpr float strokeLength = 0.55f;

// How far the lowest point of a foot held at angle a lies below its ankle.
float soleDepth(float a);
// The leg that puts the ankle x in front of and `down` below the hip (as near as the leg reaches).
LegPose reachLeg(float x, float down, float foot);
// The gait at a phase (one period is two steps) with a stride angle and strength 0 (standing) to 1.
WalkPose walkPose(float phase, float reach, float amount, bool detailed = true);

struct LegMatrices {
    Mat4 thigh, shin, foot;
};
// The model matrices of thigh, shin and foot for a hip joint at `hip` in the figure's frame.
LegMatrices legParts(const LegPose& pose, Float3 hip);

// ---- Work, field and craft poses and the well ----

struct FieldPose {
    float armL = 0.3f;
    float armR = 0.3f;
    float lean = 0;
    float elbowL = 0.3f;
    float elbowR = 0.3f;
    float toolAngle = 0;

    friend bool operator==(const FieldPose&, const FieldPose&) = default;
};

struct HeldTool {
    std::string_view key;
    float angle = 0;

    friend bool operator==(const HeldTool&, const HeldTool&) = default;
};

struct CraftPose {
    float armL = 1.3f;
    float armR = 1.3f;
    float lean = 0.12f;
    float bob = 0;
    float armLForward = 0;
    float legSwing = 0;
    std::optional<HeldTool> tool;
    float sparks = 0; // spark particles per second in front of the figure this frame

    friend bool operator==(const CraftPose&, const CraftPose&) = default;
};

// The lift of a tool stroke, 0 to 1, over one cycle of 2π: a smooth rise, a strike and a rest.
float workLift(float phase);
// The pose of a settler working in the open; the worker id staggers neighbours.
FieldPose fieldPose(Activity a, float time, std::int64_t id);
// The pose of a settler at work at a workshop of the type (none: the common pose).
CraftPose craftPose(std::optional<BuildingType> type, float t);

// The well's fixed points in the well model's frame, shared by its anchor points and its animation.
namespace WellParts {
inline constexpr Float3 axle{0.19f, 0.22f, 0};
// Where the rope leaves the drum towards the bucket: inside the shaft, below the roller.
inline constexpr Float3 pulley{0.03f, 0.196f, 0};
inline constexpr Float3 keeper{0.235f, 0, 0.11f};
inline constexpr float crankRadius = 0.06f;
inline constexpr float drumRadius = 0.026f;
inline constexpr float restY = 0.135f;
inline constexpr float lowY = -0.07f;
inline constexpr float keeperYaw = 1.5707963f;
// "axle", "pulley" and "keeper": the well model's anchor points.
std::map<std::string, Float3, std::less<>> points();
} // namespace WellParts

struct WellDraw {
    float crank = 0;
    float bucketY = 0.135f;
    float arm = 0.12f;
    float lean = 0;

    friend bool operator==(const WellDraw&, const WellDraw&) = default;
};

// The state of a well at time t: at rest, or in its 5-second cycle of winding, holding and dropping.
WellDraw wellDraw(float t, bool working);

struct FigureSpot {
    Vec2 pos;
    float yaw = 0;
};
// Where a worker drawing water at its well stands and how it is turned; none when it is not doing so.
std::optional<FigureSpot> wellKeeperSpot(const Worker& w, const Simulation& sim);

// ---- Rowing ----

// The boat frame: +x to the bow, +y up, +z to starboard, the origin at midships on the water line.
namespace Skiff {
inline constexpr float halfLength = 0.25f;
inline constexpr float halfBeam = 0.085f;
inline constexpr float gunwale = 0.05f;
inline constexpr float floor = -0.004f;
inline constexpr float seatX = 0.035f;
// The two oarlock pivots, starboard first.
inline constexpr std::array<Float3, 2> locks{Float3{-0.025f, 0.066f, 0.089f},
                                             Float3{-0.025f, 0.066f, -0.089f}};
inline constexpr float oarInboard = 0.09f;
inline constexpr float oarOutboard = 0.25f;
inline constexpr float bladeDepth = 0.012f;
inline constexpr float bladeClear = 0.022f;
// The rower's frame in the boat: on the thwart at the floor, facing the stern.
const Mat4& seat();
// Where the carried good lies in the boat.
const Mat4& cargo();
} // namespace Skiff

struct RowPose {
    float lean = 0;
    float armL = 0;
    float armR = 0;
    Mat4 boat = Mat4::diagonal({1, 1, 1, 1});
    bool splash = false;
    float reach = 0.5f;
    float blade = 0;

    friend bool operator==(const RowPose&, const RowPose&) = default;
};

struct RowHands {
    Float3 left, right;
};

// Whether the worker rows: a carrier of a waterway segment standing on water inside the map.
bool afloat(const Worker& w, const Simulation& sim);
// The rowing pose at a stroke phase, of strength 0 to 1, at a scene time, for a boat's seed.
RowPose rowPose(float stroke, float amount, float time, float seed);
// The two hands in the boat frame.
RowHands rowHands(const RowPose& p);
// The frame of an oar pivoting at the lock and held at the hand: x along the shaft outboard, y up.
Mat4 oar(Float3 lock, Float3 hand);
// The blade tip of the first lock's oar in the left hand.
Float3 bladeTip(const RowPose& p);

// ---- Aim stances and wall walks ----

struct AimPose {
    float armL = 0, armR = 0, lean = 0;

    friend bool operator==(const AimPose&, const AimPose&) = default;
};
// The arms and lean of a soldier aiming or striking in its stance.
AimPose aimPose(Stance s, float t, float still);

// The height of the walking surface above the ground of a tile: 0 without a built wall, 0.4 or 0.5 on
// a palisade and 0.71 or 0.73 on a stone wall (the second where it is a gate).
float wallWalkHeight(const Simulation& sim, Tile tile);

} // namespace FigureStyle

} // namespace om
