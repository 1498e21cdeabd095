// Display names and RGB values of the realm colours.
#include "OstrelCore/RealmColour.hpp"

namespace om {

std::string_view name(RealmColour colour) {
    switch (colour) {
    case RealmColour::crimson:
        return "Crimson";
    case RealmColour::amber:
        return "Amber";
    case RealmColour::leaf:
        return "Leaf";
    case RealmColour::azure:
        return "Azure";
    case RealmColour::violet:
        return "Violet";
    case RealmColour::slate:
        return "Slate";
    }
    return {};
}

std::uint32_t rgb(RealmColour colour) {
    switch (colour) {
    case RealmColour::crimson:
        return 0xB83A3A;
    case RealmColour::amber:
        return 0xD9952B;
    case RealmColour::leaf:
        return 0x4F8F3F;
    case RealmColour::azure:
        return 0x3A73B8;
    case RealmColour::violet:
        return 0x7A4FA8;
    case RealmColour::slate:
        return 0x5E6670;
    }
    return 0;
}

} // namespace om
