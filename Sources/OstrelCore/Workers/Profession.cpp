// The display names and plurals of professions.
#include "OstrelCore/Workers/Profession.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"

#include <array>

namespace om {
namespace {

constexpr std::array<std::string_view, enumCount<Profession>> displayNames{
    "Carrier",       "Builder",     "Woodcutter",  "Forester",      "Sawyer",      "Stonecutter",
    "Porter",        "Warden",      "Farmer",      "Miller",        "Baker",       "Fisher",
    "Swineherd",     "Butcher",     "Geologist",   "Miner",         "Smelter",     "Smith",
    "Potter",        "Collier",     "Beekeeper",   "Brewer",        "Shepherd",    "Weaver",
    "Festival Host", "Paver",       "Innkeeper",   "Shrine Keeper", "Mason",       "Orchardist",
    "Cider Maker",   "Cowherd",     "Cheesemaker", "Hunter",        "Bowyer",      "Leatherworker",
    "Drillmaster",   "Archer",      "Swordsman",   "Lodge Keeper",  "Well Keeper", "Drover",
    "Spearman",      "Crossbowman", "Ostrelguard", "Shipwright",
};

std::array<std::string, enumCount<Profession>> makePlurals() {
    std::array<std::string, enumCount<Profession>> plurals;
    for (const Profession p : allCases<Profession>()) {
        std::string& out = plurals[static_cast<std::size_t>(p)];
        switch (p) {
        case Profession::swordsman:
            out = "swordsmen";
            break;
        case Profession::spearman:
            out = "spearmen";
            break;
        case Profession::crossbowman:
            out = "crossbowmen";
            break;
        default:
            out = AsciiText::lowerCase(name(p)) + "s";
            break;
        }
    }
    return plurals;
}

} // namespace

std::string_view name(Profession p) { return displayNames[enumIndex(p) % displayNames.size()]; }

std::string_view plural(Profession p) {
    static const auto plurals = makePlurals();
    return plurals[enumIndex(p) % plurals.size()];
}

std::string one(Profession p) {
    return (p == Profession::archer ? "an " : "a ") + AsciiText::lowerCase(name(p));
}

} // namespace om
