// SceneFigureKeys: the keys of the scene's per-figure memories (a local settler's is its id, a wolf's −id;
// other realms' settlers, deer and pack donkeys have ranges of their own: realm is the position among the
// realms drawn, for donkeys counting the local realm as 0), and the yaw of a hex facing.
#pragma once

#include <cstdint>

namespace om {

struct SceneFigureKeys {
    static std::int64_t rivalFigureKey(std::int64_t realm, std::int64_t id);
    static std::int64_t deerFigureKey(std::int64_t id);
    static std::int64_t donkeyFigureKey(std::int64_t realm, std::int64_t id);
    // The yaw of a hex facing: atan2(−d.y, d.x) of its direction; facings count modulo 6.
    static float hexYaw(std::int64_t facing);
};

} // namespace om
