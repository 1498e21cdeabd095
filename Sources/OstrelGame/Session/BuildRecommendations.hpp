// BuildRecommendations: at most two building types to build next, each with a one-line reason: the
// chain that follows a building just placed or finished ("Uses …") and the recipe shortages of the
// realm's workplaces ("… short"). Only types the build menu offers, whose chapter is open, that were not
// just picked and that have a site on the realm's land right now. Paced by the session clock.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace om {

class Simulation;

struct BuildRecommendation {
    BuildingType type;
    std::string reason;
    friend bool operator==(const BuildRecommendation&, const BuildRecommendation&) = default;
};

struct BuildRecommendations {
    static constexpr double refreshPeriod = 1.0;
    static constexpr double window = 25.0; // seconds a followed or dismissed type lasts
    static constexpr std::size_t maxSuggestions = 2;

    std::vector<BuildRecommendation> suggestions;
    const Simulation* realm = nullptr;      // the realm the rest was computed for, by identity
    std::map<std::int64_t, bool> buildings; // id → finished, at the last refresh
    std::optional<std::pair<BuildingType, double>> follow;
    std::map<BuildingType, double> dismissed; // type → the time before which it is not proposed
    double nextRefresh = 0;

    // Recomputes the suggestions at most once a second of session time.
    void refresh(const Simulation& sim, double now);
    // The type was just picked: it leaves the suggestions and stays out for 25 s.
    void use(BuildingType type, double now);

    // The buildable types (other than the type itself) that accept one of the type's outputs; the
    // catalog's lists are made once.
    static const std::vector<BuildingType>& successors(BuildingType type);
    // The buildable types that produce the good, made once.
    static const std::vector<BuildingType>& producers(Good good);
    // Whether some tile of the realm's land takes the type now (mines facing south only).
    static bool hasSite(const Simulation& sim, BuildingType type);
};

} // namespace om
