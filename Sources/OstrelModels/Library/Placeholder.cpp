// The placeholder model.
#include "OstrelModels/Library/Placeholder.hpp"

namespace om {

ModelDef notBuiltYet() { return ModelDef(0); }

} // namespace om
