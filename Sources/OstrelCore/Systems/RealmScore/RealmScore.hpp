// RealmScore: the standings of a match's realms: each realm's score in five parts, ranked and grouped
// by team for the standings panel, with a cache the panel asks every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace om {

class Simulation;

namespace RealmScore {

// The title of the standings panel.
inline constexpr std::string_view title = "Standing";
// The standings switch on the settings page and the note under it.
inline constexpr std::string_view settingTitle = "Realm standing";
inline constexpr std::string_view settingNote = "Every realm's score, bottom right (Shift+Y)";

// A realm's score in its five parts.
struct Breakdown {
    std::int64_t economy = 0;
    std::int64_t size = 0;
    std::int64_t military = 0;
    std::int64_t gold = 0;
    std::int64_t progress = 0;

    std::int64_t total() const { return economy + size + military + gold + progress; }

    friend bool operator==(const Breakdown&, const Breakdown&) = default;
};

// A team's standing: the sum of its members' totals.
struct TeamScore {
    std::int64_t team = 0;
    std::int64_t total = 0;
    std::int64_t members = 0; // realms in the team

    friend bool operator==(const TeamScore&, const TeamScore&) = default;
};

// One row of the standings.
struct Standing {
    std::int64_t seat = 0;
    std::string name;
    bool isLocal = false;
    std::int64_t colorIndex = -1; // −1 for the local realm, else the neighbour's index
    Breakdown score;
    std::optional<TeamScore> team;     // present for a realm in a team
    std::optional<std::string> header; // the title of the group this row opens

    // The total; for a row in a team, the total, " / ⌀ " and the team's total.
    std::string scoreText() const;
    // The name and the five parts, with the team's figure for a row in a team.
    std::string detail() const;

    friend bool operator==(const Standing&, const Standing&) = default;
};

// The realm's score: economy, size, military, gold and progress.
Breakdown breakdown(const Simulation& sim);

// The rows of every realm in display order: grouped by team (the local realm's team first, then by
// lowest seat, then the realms without a team), within a group by total, highest first, equal totals
// by seat, lowest first.
std::vector<Standing> rank(const Simulation& local, std::span<const std::shared_ptr<Simulation>> neighbours);
std::vector<Standing> rank(const Simulation& local, std::span<const Simulation* const> neighbours);

// The standings cache the panel asks every frame.
class Board {
  public:
    // The cached rows while the realms ([local] followed by the neighbours, by identity) are the same
    // and fewer than 20 ticks of the local realm have passed since they were made; else rows made afresh.
    const std::vector<Standing>& standings(const Simulation& local,
                                           std::span<const std::shared_ptr<Simulation>> neighbours);
    const std::vector<Standing>& standings(const Simulation& local,
                                           std::span<const Simulation* const> neighbours);

    static constexpr std::int64_t refreshTicks = 20;

  private:
    std::vector<Standing> rows_;
    std::int64_t tick_ = 0;
    std::vector<const Simulation*> realms_;
};

} // namespace RealmScore
} // namespace om
