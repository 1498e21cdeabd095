// SquadPicks: what the player has picked: the selected thing, the soldiers picked for orders in the order
// they were picked, and the item the camera follows while it stays selected. Main thread only.
#pragma once

#include "OstrelCore/Introspection/EntityRef.hpp"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace om {

class Simulation;

class SquadPicks {
  public:
    const std::optional<EntityRef>& selection() const { return selection_; }
    void select(const std::optional<EntityRef>& ref) { selection_ = ref; }
    void deselect() { selection_.reset(); }

    // The soldiers picked for orders, in the order they were picked.
    const std::vector<std::int64_t>& squad() const { return squad_; }
    void setSquad(std::vector<std::int64_t> ids) { squad_ = std::move(ids); }
    void clearSquad() { squad_.clear(); }
    // Adds the soldiers that are not in the squad yet, in their order.
    void addToSquad(const std::vector<std::int64_t>& ids);
    void dropFromSquad(std::int64_t id);
    // A click on a soldier: the soldier alone, or with toggle added to the squad or taken out of it.
    void clickSoldier(std::int64_t id, bool toggle);
    // The soldiers caught in a dragged box: added to the squad, or in its place, when a selected soldier
    // is let go too.
    void catchInBox(const std::vector<std::int64_t>& caught, bool additive);
    // Lets the squad go, and the selection with it when that is a soldier.
    void releaseSquad();
    // Drops the squad's members that are gone or no longer soldiers.
    void dropFallen(const Simulation& realm);
    // Drops the selection and the squad.
    void clear();

    // The item the camera follows while it stays selected.
    const std::optional<std::int64_t>& followedItem() const { return followItem_; }
    // Selects the item and follows it.
    void follow(std::int64_t item);
    void stopFollowing() { followItem_.reset(); }

  private:
    std::optional<EntityRef> selection_;
    std::vector<std::int64_t> squad_;
    std::optional<std::int64_t> followItem_;
};

} // namespace om
