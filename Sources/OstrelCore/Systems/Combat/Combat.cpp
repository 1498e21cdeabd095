// The combat tables by soldier kind and the formulas for hit points, blows and promotion costs.
#include "OstrelCore/Systems/Combat/Combat.hpp"

#include "OstrelCore/Workers/Worker.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace om::Combat {
namespace {

struct KindRow {
    std::int64_t damage;
    std::int64_t hp;
    double wallBlow;
};

KindRow row(Profession kind) {
    switch (kind) {
    case Profession::archer:
        return {4, 60, 1};
    case Profession::swordsman:
        return {8, 100, 5};
    case Profession::spearman:
        return {6, 90, 3};
    case Profession::crossbowman:
        return {10, 70, 2};
    case Profession::ostrelguard:
        return {10, 150, 8};
    default:
        return {3, 60, 1};
    }
}

std::int64_t roundHalfAway(double v) { return static_cast<std::int64_t>(std::round(v)); }

} // namespace

std::string_view tierName(std::int64_t tier) {
    static constexpr std::array<std::string_view, 3> names{"I", "II", "III"};
    return names[static_cast<std::size_t>(std::clamp<std::int64_t>(tier, 0, maxTier))];
}

std::int64_t baseHP(Profession kind) { return row(kind).hp; }
std::int64_t baseDamage(Profession kind) { return row(kind).damage; }

std::int64_t maxHP(Profession kind, std::int64_t tier) {
    return roundHalfAway(static_cast<double>(baseHP(kind)) * (1.0 + 0.3 * static_cast<double>(tier)));
}

double damage(Profession kind, std::int64_t tier, std::optional<Profession> against) {
    double d = static_cast<double>(baseDamage(kind)) * (1.0 + 0.25 * static_cast<double>(tier));
    if (kind == Profession::spearman && against &&
        (*against == Profession::swordsman || *against == Profession::ostrelguard))
        d *= 1.5;
    return d;
}

std::int64_t wallDamage(Profession kind, std::int64_t tier) {
    return roundHalfAway(row(kind).wallBlow * (1.0 + 0.25 * static_cast<double>(tier)));
}

std::int64_t wallMaxHP(WallKind kind) { return kind == WallKind::stone ? 160 : 60; }

std::int64_t upgradeCost(std::int64_t toTier) { return toTier >= 2 ? 4 : 2; }

std::int64_t tier(const Worker& worker) {
    return worker.soldier && worker.soldier->tier ? *worker.soldier->tier : 0;
}

std::int64_t maxHP(const Worker& worker) { return maxHP(worker.profession, tier(worker)); }

std::int64_t hp(const Worker& worker) {
    return worker.soldier && worker.soldier->hp ? *worker.soldier->hp : maxHP(worker);
}

} // namespace om::Combat
