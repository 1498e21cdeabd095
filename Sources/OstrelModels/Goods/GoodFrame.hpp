// The common frame of a good's model: a fresh builder seeded with a family's base number plus the good's
// position among the goods, ground occlusion off, no anchor points.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelModels/Library/ModelDef.hpp"

namespace om {

inline ModelDef goodFrame(std::uint64_t base, Good g) {
    ModelDef def(base + static_cast<std::uint64_t>(sortIndex(g)));
    def.builder->groundAO = false;
    return def;
}

} // namespace om
