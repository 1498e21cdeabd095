// Display names and yields of deposit kinds.
#include "OstrelCore/World/Terrain/Deposit.hpp"

namespace om {

std::string_view name(DepositKind kind) {
    switch (kind) {
    case DepositKind::none:
        return "Nothing";
    case DepositKind::coal:
        return "Coal";
    case DepositKind::iron:
        return "Iron";
    case DepositKind::gold:
        return "Gold";
    case DepositKind::granite:
        return "Granite";
    }
    return {};
}

std::optional<Good> yield(DepositKind kind) {
    switch (kind) {
    case DepositKind::none:
        return std::nullopt;
    case DepositKind::coal:
        return Good::coal;
    case DepositKind::iron:
        return Good::ironOre;
    case DepositKind::gold:
        return Good::goldOre;
    case DepositKind::granite:
        return Good::stone;
    }
    return std::nullopt;
}

} // namespace om
