// The name tables of settlers and the drawing of a new name.
#include "OstrelCore/Workers/SettlerNames.hpp"

namespace om::SettlerNames {

const std::array<std::string_view, 40> givenNames{
    "Tomas",  "Ilse",  "Bram",  "Wren",   "Oskar", "Mira",   "Jonas",  "Hedda", "Pim",  "Lotte",
    "Emrik",  "Sanne", "Aldo",  "Tilde",  "Ruben", "Maren",  "Nils",   "Froya", "Koby", "Elin",
    "Gerrit", "Anouk", "Levi",  "Saskia", "Otto",  "Brigit", "Casper", "Juna",  "Teun", "Inka",
    "Milo",   "Rika",  "Joost", "Vera",   "Hugo",  "Dagny",  "Fenna",  "Lars",  "Nora", "Stijn",
};

const std::array<std::string_view, 16> familyNames{
    "Ashford", "Mossbrook", "Tallow", "Birchley", "Fernwick",     "Hollin", "Quill",  "Barrow",
    "Thistle", "Wick",      "Marsh",  "Oakes",    "Pennywhistle", "Rook",   "Sorrel", "Ember",
};

std::string name(SplitMix64& rng) {
    const std::uint64_t given = rng.next() % givenNames.size();
    const std::uint64_t family = rng.next() % familyNames.size();
    std::string out(givenNames[given]);
    out += ' ';
    out += familyNames[family];
    return out;
}

} // namespace om::SettlerNames
