// Producers that rest: a finished, staffed workplace whose good lies in the realm's stores above the
// good's mark, while no demand is left that the stores do not meet, starts no new cycle and shows why;
// it works again as soon as the stock falls to the mark or a demand the stores cannot meet comes.
// The rest is decided after every goods dispatch and kept in the building's status, so that a saved
// realm rests exactly as the unbroken one does.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Systems/EconomySystem/StockCounts.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace om {

class Simulation;
struct Building;

namespace ProducerRest {

// By good: whether some demand is left open after a dispatch, with what lies in store given out.
using Asked = std::array<bool, enumCount<Good>>;

// The stock in store above which a workplace making the good rests while nobody asks for more; none for
// goods whose makers never rest (tools and arms, made to order, and goods that come as a side yield).
std::optional<std::int64_t> mark(Good good);
// The good the building makes and may rest for: a finished, staffed producer, not stopped, with one
// output that has a mark; none otherwise.
std::optional<Good> restsFor(const Building& building);
// Whether the building's status says that it rests for want of demand.
bool isResting(const Building& building);
// Sets or lifts the rest of every workplace that may rest, from the stores' goods and the open demand;
// an AI realm's workplaces are left to its brain.
void update(Simulation& sim, const StockCounts::ByGood& stored, const Asked& asked);

} // namespace ProducerRest
} // namespace om
