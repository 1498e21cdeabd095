// The shipped HLSL compiled to SPIR-V for the Vulkan harness, and the descriptor sets of its resources.
#include "OstrelWinTests/ShaderStagesPosix.hpp"

#include "Support/ScratchFolder.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace om::test {

namespace {

// SPIR-V opcodes, decorations and storage classes read here.
enum : std::uint32_t {
    opName = 5,
    opMemberName = 6,
    opTypeImage = 25,
    opTypeSampler = 26,
    opTypeRuntimeArray = 29,
    opTypeStruct = 30,
    opTypePointer = 32,
    opVariable = 59,
    opDecorate = 71,
    opMemberDecorate = 72,
    decorationArrayStride = 6,
    decorationOffset = 35,
    decorationBlock = 2,
    decorationBufferBlock = 3,
    decorationDescriptorSet = 34,
    classUniformConstant = 0,
    classUniform = 2,
    classStorageBuffer = 12,
};

// Calls body(opcode, word count, words, index of the first word) for every instruction after the header;
// false when an instruction runs past the end.
template <class Body>
bool forEachInstruction(std::span<const std::uint32_t> words, Body&& body) {
    for (std::size_t at = 5; at < words.size();) {
        const std::uint32_t count = words[at] >> 16;
        if (count == 0 || at + count > words.size()) return false;
        body(words[at] & 0xFFFFu, count, &words[at], at);
        at += count;
    }
    return true;
}

std::vector<std::uint32_t> readWords(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

ShaderStages compileAll() {
    ShaderStages out;
    if (!*glslangValidatorPath()) {
        out.error = "glslangValidator not found (install glslang-tools)";
        return out;
    }
    const ScratchFolder dir("spirv");
    const char* entries[][2] = {{"VSMesh", "vert"},   {"PSMesh", "frag"},      {"PSGhost", "frag"},
                                {"VSShadow", "vert"}, {"VSFull", "vert"},      {"VSLine", "vert"},
                                {"PSLine", "frag"},   {"VSBillboard", "vert"}, {"PSBillboard", "frag"},
                                {"PSPost", "frag"},   {"PSOverlay", "frag"},   {"VSUI", "vert"},
                                {"PSUI", "frag"}};
    for (const auto& [entry, stage] : entries) {
        const std::filesystem::path spv = dir / (std::string(entry) + ".spv");
        const std::filesystem::path log = dir / (std::string(entry) + ".log");
        const std::string command = std::string("'") + glslangValidatorPath() + "' -D -V -S " + stage +
                                    " -e " + entry + " '" + meshHlslPath() + "' -o '" + spv.string() +
                                    "' >'" + log.string() + "' 2>&1";
        if (std::system(command.c_str()) != 0) {
            std::ifstream in(log);
            out.error = "HLSL " + std::string(entry) + " (" + stage + ") failed: " +
                        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            break;
        }
        std::vector<std::uint32_t> words = readWords(spv);
        if (const auto error = assignRegisterSets(words)) {
            out.error = std::string(entry) + ": " + *error;
            break;
        }
        out.code.emplace(entry, std::move(words));
    }
    return out;
}

} // namespace

const ShaderStages& sceneShaderStages() {
    static const ShaderStages stages = compileAll();
    return stages;
}

std::optional<std::string> assignRegisterSets(std::span<std::uint32_t> words) {
    if (words.size() < 5 || words[0] != 0x07230203u) return "not SPIR-V";
    std::map<std::uint32_t, std::uint32_t> opOf;                               // type id -> its opcode
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> pointers; // id -> (class, pointee)
    std::map<std::uint32_t, std::uint32_t> variables;                          // id -> pointer type
    std::map<std::uint32_t, std::uint32_t> blockKind;                          // struct -> Block/BufferBlock
    std::map<std::uint32_t, std::size_t> setWord;                              // variable -> word to patch
    const bool whole = forEachInstruction(
        words, [&](std::uint32_t op, std::uint32_t count, const std::uint32_t* w, std::size_t at) {
            if (op == opTypeImage || op == opTypeSampler || op == opTypeStruct) opOf[w[1]] = op;
            if (op == opTypePointer) pointers[w[1]] = {w[2], w[3]};
            if (op == opVariable) variables[w[2]] = w[1];
            if (op == opDecorate && count >= 3) {
                if (w[2] == decorationBlock || w[2] == decorationBufferBlock) blockKind[w[1]] = w[2];
                if (w[2] == decorationDescriptorSet) setWord[w[1]] = at + 3;
            }
        });
    if (!whole) return "a malformed instruction";
    for (const auto& [variable, word] : setWord) {
        const auto pointer = pointers.find(variables[variable]);
        if (pointer == pointers.end()) return "a descriptor that is no variable";
        const auto [storage, pointee] = pointer->second;
        const std::uint32_t op = opOf.count(pointee) ? opOf[pointee] : 0;
        const std::uint32_t block = blockKind.count(pointee) ? blockKind[pointee] : 0;
        if (storage == classUniformConstant && op == opTypeSampler)
            words[word] = samplerSet;
        else if (storage == classUniformConstant && op == opTypeImage)
            words[word] = resourceSet;
        else if (storage == classStorageBuffer || (storage == classUniform && block == decorationBufferBlock))
            words[word] = resourceSet;
        else if (storage == classUniform && block == decorationBlock)
            words[word] = constantSet;
        else
            return "a resource of no register class (storage class " + std::to_string(storage) + ")";
    }
    return std::nullopt;
}

std::map<std::string, std::uint32_t, std::less<>> reflectedLayout(std::span<const std::uint32_t> words) {
    std::map<std::uint32_t, std::string> names;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> memberNames;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> offsets;
    std::map<std::uint32_t, std::uint32_t> strides, elementOf;
    std::map<std::uint32_t, std::vector<std::uint32_t>> members;
    const auto text = [](const std::uint32_t* w, std::size_t count) {
        return std::string(reinterpret_cast<const char*>(w),
                           strnlen(reinterpret_cast<const char*>(w), count * 4));
    };
    forEachInstruction(words,
                       [&](std::uint32_t op, std::uint32_t count, const std::uint32_t* w, std::size_t) {
                           if (op == opName) names[w[1]] = text(w + 2, count - 2);
                           if (op == opMemberName) memberNames[{w[1], w[2]}] = text(w + 3, count - 3);
                           if (op == opMemberDecorate && w[3] == decorationOffset)
                               offsets[{w[1], w[2]}] = w[4];
                           if (op == opDecorate && w[2] == decorationArrayStride) strides[w[1]] = w[3];
                           if (op == opTypeRuntimeArray) elementOf[w[1]] = w[2];
                           if (op == opTypeStruct) members[w[1]].assign(w + 2, w + count);
                       });
    std::map<std::string, std::uint32_t, std::less<>> out;
    for (const auto& [key, offset] : offsets) {
        const std::string& record = names[key.first];
        if (record == "FrameUniforms" || record == "MeshInstance")
            out[record + "." + memberNames[key]] = offset;
        if (record == "FrameUniforms")
            out["FrameUniforms size"] = std::max(out["FrameUniforms size"], offset + 16);
    }
    for (const auto& [array, element] : elementOf) {
        if (names[element] == "MeshInstance") out["MeshInstance size"] = strides[array];
        for (const auto& [block, list] : members)
            if (names[block] == "overlayData" && !list.empty() && list[0] == array)
                out["overlayData size"] = strides[array];
    }
    return out;
}

} // namespace om::test
