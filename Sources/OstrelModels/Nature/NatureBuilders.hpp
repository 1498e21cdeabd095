// The builder every nature, creature and dressing model starts from.
#pragma once

#include "OstrelModels/Library/ModelDef.hpp"

#include <cstdint>
#include <stdexcept>

namespace om {

// A model builder seeded base + variant with ground occlusion on or off; throws std::invalid_argument
// for a negative variant.
inline ModelDef natureBuilder(std::uint64_t base, int variant, bool groundAO) {
    if (variant < 0) throw std::invalid_argument("a model variant is 0 or more");
    ModelDef def(base + static_cast<std::uint64_t>(variant));
    def.builder->groundAO = groundAO;
    return def;
}

} // namespace om
