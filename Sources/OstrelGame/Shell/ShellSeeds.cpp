#include "OstrelGame/Shell/ShellSeeds.hpp"

#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Core/Text/Utf8.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <charconv>
#include <random>

namespace om {

std::uint64_t ShellSeeds::seedFrom(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
    } else if (digits.starts_with('-')) {
        digits.remove_prefix(1);
        negative = true;
    }
    std::uint64_t value = 0;
    const bool allDigits =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (allDigits) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error == std::errc() && end == digits.data() + digits.size() && (!negative || value == 0))
            return value;
    }
    std::uint64_t h = 0;
    for (const char32_t scalar : Utf8::decode(text))
        h = (h * 31 + scalar) % 999999;
    return h;
}

std::string ShellSeeds::randomSeedText() {
    std::random_device source;
    std::uniform_int_distribution<std::int64_t> pick(1, 999999);
    return std::to_string(pick(source));
}

std::unique_ptr<Simulation> ShellSeeds::backdrop(std::uint64_t seed) {
    auto world = std::make_unique<Simulation>(seed, 128, 128);
    AutoPlanner::setupDemo(*world, true);
    for (std::int64_t i = 0; i < 800; ++i)
        world->step();
    return world;
}

} // namespace om
