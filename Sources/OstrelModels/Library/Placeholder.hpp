// The placeholder that stands for a model whose builder is not built yet.
#pragma once

#include "OstrelModels/Library/ModelDef.hpp"

namespace om {

// Not built yet: the models of the figures, trees, plants, animals and goods and of the remaining
// buildings, props and gear. Their library rows and dispatch entries build this empty model (no
// vertices, no points) and are marked as placeholders until their builders replace it.
ModelDef notBuiltYet();

} // namespace om
