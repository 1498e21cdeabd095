// ShellSeeds: where the shell's worlds come from: the seed a seed text founds, a fresh seed text for the
// new-game page, and the settlement that plays behind the main menu.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace om {

class Simulation;

struct ShellSeeds {
    // The seed a seed text founds: its decimal value, else a fold of its characters.
    static std::uint64_t seedFrom(std::string_view text);
    // A fresh seed for the new-game page: 1 to 999999, from the system's random source.
    static std::string randomSeedText();
    // The main menu's backdrop: a demo settlement of the seed, a while after its start.
    static std::unique_ptr<Simulation> backdrop(std::uint64_t seed);
};

} // namespace om
