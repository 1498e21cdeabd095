// Diplomacy: the per-tick step of the relations between realms, which ends time-limited relations.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace om {

class Simulation;

namespace Diplomacy {

// On the world realm with diplomacy on: every relation whose time ran out becomes a lasting peace, in
// the plain text order of the pair keys, with its news. Keys that do not name two seats are left alone.
void update(Simulation& sim);
// The two seats of a pair key ("3-12"); none when the key does not read as two numbers.
std::optional<std::pair<std::int64_t, std::int64_t>> seatsOfKey(std::string_view key);

} // namespace Diplomacy
} // namespace om
