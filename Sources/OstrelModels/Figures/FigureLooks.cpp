// Figure looks: clothes and hats by profession, the per-settler tint, the torso key, soldier looks and
// the point of a carried good.
#include "OstrelModels/Figures/FigureStyle.hpp"

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Math/DetMath.hpp"
#include "OstrelCore/Workers/Worker.hpp"

#include <algorithm>

namespace om::FigureStyle {

namespace {

struct Look {
    std::optional<Float3> cloth;
    std::optional<Hat> hat;
};

constexpr Look dressed(Float3 cloth, const char* hat, Float3 hatColor) { return {cloth, Hat{hat, hatColor}}; }

// By profession, in declaration order.
constexpr std::array<Look, enumCount<Profession>> looks{{
    dressed({0.86f, 0.64f, 0.30f}, "h.cap", {0.55f, 0.36f, 0.22f}),       // carrier
    dressed({0.78f, 0.36f, 0.27f}, "h.helm", {0.82f, 0.70f, 0.45f}),      // builder
    dressed({0.40f, 0.58f, 0.30f}, "h.hood", {0.30f, 0.44f, 0.24f}),      // woodcutter
    dressed({0.58f, 0.74f, 0.38f}, "h.straw", {0.95f, 0.85f, 0.55f}),     // forester
    dressed({0.62f, 0.44f, 0.30f}, "h.cap", {0.55f, 0.55f, 0.55f}),       // sawyer
    dressed({0.58f, 0.60f, 0.64f}, "h.cap", {0.35f, 0.35f, 0.40f}),       // stonecutter
    dressed({0.56f, 0.47f, 0.70f}, "h.cap", {0.42f, 0.33f, 0.52f}),       // porter
    dressed({0.33f, 0.47f, 0.72f}, "h.helm", {0.75f, 0.78f, 0.82f}),      // warden
    dressed({0.80f, 0.68f, 0.40f}, "h.straw", {0.95f, 0.85f, 0.55f}),     // farmer
    dressed({0.93f, 0.90f, 0.84f}, "h.cap", {0.95f, 0.95f, 0.93f}),       // miller
    dressed({0.96f, 0.93f, 0.88f}, "h.cap", {0.98f, 0.98f, 0.97f}),       // baker
    dressed({0.36f, 0.52f, 0.60f}, "h.hood", {0.85f, 0.70f, 0.30f}),      // fisher
    dressed({0.64f, 0.52f, 0.38f}, "h.straw", {0.80f, 0.70f, 0.50f}),     // swineherd
    dressed({0.85f, 0.80f, 0.78f}, "h.cap", {0.75f, 0.30f, 0.28f}),       // butcher
    dressed({0.46f, 0.40f, 0.62f}, "h.straw", {0.60f, 0.52f, 0.40f}),     // geologist
    dressed({0.42f, 0.40f, 0.38f}, "h.helm", {0.85f, 0.72f, 0.30f}),      // miner
    dressed({0.66f, 0.36f, 0.24f}, "h.hood", {0.40f, 0.30f, 0.26f}),      // smelter
    dressed({0.50f, 0.46f, 0.44f}, "h.cap", {0.30f, 0.28f, 0.28f}),       // smith
    dressed({0.72f, 0.46f, 0.34f}, "h.cap", {0.60f, 0.40f, 0.30f}),       // potter
    dressed({0.36f, 0.34f, 0.32f}, "h.hood", {0.30f, 0.30f, 0.30f}),      // collier
    dressed({0.92f, 0.82f, 0.50f}, "h.straw", {0.96f, 0.95f, 0.90f}),     // beekeeper
    dressed({0.70f, 0.50f, 0.30f}, "h.cap", {0.50f, 0.35f, 0.25f}),       // brewer
    {},                                                                   // shepherd
    {},                                                                   // weaver
    {},                                                                   // host
    {},                                                                   // paver
    {},                                                                   // innkeeper
    {},                                                                   // keeper
    {},                                                                   // mason
    dressed({0.52f, 0.66f, 0.34f}, "h.straw", {0.92f, 0.84f, 0.60f}),     // orchardist
    dressed({0.74f, 0.40f, 0.30f}, "h.cap", {0.62f, 0.30f, 0.24f}),       // cidermaker
    {},                                                                   // cowherd
    {},                                                                   // cheesemaker
    dressed({0.45f, 0.50f, 0.30f}, "h.hood", {0.36f, 0.42f, 0.24f}),      // hunter
    dressed({0.58f, 0.50f, 0.34f}, "h.cap", {0.40f, 0.50f, 0.30f}),       // bowyer
    dressed({0.62f, 0.44f, 0.30f}, "h.cap", {0.55f, 0.38f, 0.25f}),       // tanner
    dressed({0.62f, 0.26f, 0.24f}, "h.helm", {0.72f, 0.30f, 0.26f}),      // drillmaster
    dressed({0.30f, 0.50f, 0.28f}, "h.hood", {0.24f, 0.40f, 0.22f}),      // archer
    dressed({0.64f, 0.66f, 0.70f}, "h.helm", {0.80f, 0.82f, 0.86f}),      // swordsman
    dressed({0.52f, 0.34f, 0.26f}, "h.hood", {0.62f, 0.28f, 0.24f}),      // lodgekeeper
    dressed({0.40f, 0.56f, 0.66f}, "h.cap", {0.30f, 0.42f, 0.52f}),       // wellKeeper
    dressed({0.58f, 0.48f, 0.36f}, "h.straw", {0.78f, 0.66f, 0.44f}),     // drover
    dressed({0.30f, 0.46f, 0.62f}, "h.kettle", {0.74f, 0.76f, 0.80f}),    // spearman
    dressed({0.72f, 0.54f, 0.26f}, "h.sallet", {0.58f, 0.60f, 0.64f}),    // crossbowman
    dressed({0.62f, 0.18f, 0.20f}, "h.greathelm", {0.86f, 0.87f, 0.90f}), // ostrelguard
    {Float3{0.36f, 0.48f, 0.58f}, std::nullopt},                          // shipwright
}};

const Look& lookOf(Profession p) { return looks[static_cast<std::size_t>(p)]; }

} // namespace

std::optional<Float3> clothColors(Profession p) { return lookOf(p).cloth; }

std::optional<Hat> hats(Profession p) { return lookOf(p).hat; }

Float3 clothTint(Float3 base, std::int64_t id) {
    const std::uint64_t h = static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ULL;
    const float k = 0.86f + 0.24f * static_cast<float>((h >> 32) & 255) / 255;
    const float s = 0.08f * (static_cast<float>((h >> 48) & 255) / 255 - 0.5f);
    return {base.x * k + s, base.y * k + 0.25f * s, base.z * k - 0.5f * s};
}

std::string_view torsoName(Profession p, bool detailed) {
    switch (p) {
    case Profession::sawyer:
    case Profession::miller:
    case Profession::baker:
    case Profession::butcher:
    case Profession::smelter:
    case Profession::smith:
    case Profession::potter:
    case Profession::tanner:
        return detailed ? "f.torsoApron" : "f.torsoApron.far";
    case Profession::carrier:
    case Profession::builder:
    case Profession::woodcutter:
    case Profession::forester:
    case Profession::fisher:
    case Profession::hunter:
        return detailed ? "f.torsoVest" : "f.torsoVest.far";
    default:
        return detailed ? "f.torso" : "f.torso.far";
    }
}

std::optional<SoldierLook> soldierLook(Profession p, std::int64_t tier) {
    if (!isSoldier(p)) return std::nullopt;
    SoldierLook look;
    switch (p) {
    case Profession::archer:
        look.offhand = "tool.bow";
        look.stance = Stance::bow;
        look.quiver = true;
        break;
    case Profession::swordsman:
        look.weapon = "tool.sword";
        look.offhand = "tool.shield";
        break;
    case Profession::spearman:
        look.weapon = "tool.spear";
        look.stance = Stance::thrust;
        look.restAngle = 3.0f;
        look.aimAngle = 0.07f;
        break;
    case Profession::crossbowman:
        look.weapon = "tool.crossbow";
        look.stance = Stance::level;
        look.restAngle = 1.3f;
        look.aimAngle = 0.07f;
        break;
    default: // ostrelguard
        look.weapon = "tool.sword";
        look.offhand = "tool.kite";
        look.scale = 1.08f;
        break;
    }
    if (tier == 1) {
        look.pauldron = "gear.pauldron1";
        look.plume = "gear.plume1";
    } else if (tier >= 2) {
        look.pauldron = "gear.pauldron2";
        look.plume = "gear.plume2";
        look.cape = true;
        look.scale *= 1.04f;
    }
    return look;
}

GoodPoint carriedGoodPoint(const Worker& w) {
    const Vec2 d = w.pos - w.prevPos;
    const double h = d.length() > 1e-5 ? DetMath::atan2(-d.y, d.x) : w.facing;
    const double ox = carriedGoodOffset.x, oy = carriedGoodOffset.y, oz = carriedGoodOffset.z;
    const double c = DetMath::cos(h), s = DetMath::sin(h);
    return {{w.pos.x + ox * c + oz * s, w.pos.y + oz * c - ox * s}, 0.18 + oy};
}

} // namespace om::FigureStyle
