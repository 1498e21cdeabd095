// Labels of the tithe levels.
#include "OstrelCore/Systems/Contentment/Tithe.hpp"

namespace om {

std::string_view name(Tithe t) {
    switch (t) {
    case Tithe::gifts:
        return "Gifts";
    case Tithe::none:
        return "No tithe";
    case Tithe::light:
        return "Light";
    case Tithe::fair:
        return "Fair";
    case Tithe::heavy:
        return "Heavy";
    }
    return {};
}

} // namespace om
