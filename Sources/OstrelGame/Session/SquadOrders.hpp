// SquadOrders: the soldier squad the player selects and its orders (march, occupy, garrison a tower, the
// keep or the walls, the lodge, upgrade, dismiss), the garrisons chosen for the player when no squad is
// selected, and the box selection of soldiers on the screen. The squad itself is kept with the selection
// in the session's tools. Main thread only.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Workers/Profession.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace om {

class GameSession;

class SquadOrders {
  public:
    struct SquadCounts {
        std::vector<std::pair<Profession, std::int64_t>> byKind;
        std::int64_t thirsty = 0;
    };

    explicit SquadOrders(GameSession& session) : session_(session) {}

    void selectAllSoldiers();
    void boxSelect(Float2 from, Float2 to, bool additive);
    void selectSquad(std::int64_t barracks);
    // Marches the squad to the tile, or garrisons or occupies the tower or keep there.
    void orderSquad(Tile to);
    void garrisonSquad();
    void postSquad(std::int64_t lodge);
    void garrisonTower(std::int64_t tower);
    void garrisonKeep(std::int64_t keep);
    void upgradeSquad(const std::optional<std::vector<std::int64_t>>& ids);
    void dismissSelectedSoldier(std::int64_t id);
    SquadCounts squadCounts() const;
    // A soldier kind for a count of them: the lower-case name for one, else its plural ("swordsmen").
    static std::string kindName(Profession kind, std::int64_t count);
    std::string squadKinds() const;

  private:
    GameSession& session_;
};

} // namespace om
