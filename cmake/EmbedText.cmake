# Writes the text file IN into the C++ source OUT as the string om::embeddedMeshHlsl.
file(READ "${IN}" text)
file(WRITE "${OUT}" "// Generated from Mesh.hlsl by EmbedText.cmake.\n#include <string_view>\n\n"
  "namespace om {\nextern const std::string_view embeddedMeshHlsl;\n"
  "const std::string_view embeddedMeshHlsl = R\"hlsl(${text})hlsl\";\n} // namespace om\n")
