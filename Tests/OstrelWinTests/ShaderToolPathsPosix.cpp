// The HLSL file and the front end name the checkout and the machine, so they are kept to this one file:
// the other files of the tests compile the same in every checkout of a commit.
#include "OstrelWinTests/ShaderStagesPosix.hpp"

namespace om::test {

const char* meshHlslPath() { return OM_MESH_HLSL; }
const char* glslangValidatorPath() { return OM_GLSLANG_VALIDATOR; }

} // namespace om::test
