// The flat renderer's scene pass recorded on Vulkan for the tests (see the header).
#include "OstrelWinTests/VulkanScenePassPosix.hpp"

#include "COstrelD3D12/FlatRendererMath.hpp"
#include "OstrelWinTests/ShaderStagesPosix.hpp"

#include <vulkan/vulkan.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

// Vulkan's create-info records are written as `Vk…Info info{VK_STRUCTURE_TYPE_…};` with the fields
// set one by one after; the compiler's note on the fields left to their zero is noise here.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace om::test {

namespace {

namespace Math = FlatRendererMath;

struct VulkanFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void vk(VkResult result, const char* what) {
    if (result != VK_SUCCESS)
        throw VulkanFailure(std::string(what) + " failed (VkResult " + std::to_string(result) + ")");
}

struct Buffer {
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    std::uint8_t* mapped = nullptr;
    VkDeviceSize size = 0;
};

struct Image {
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
    VkFormat format = VK_FORMAT_UNDEFINED;
    VkImageAspectFlags aspect = VK_IMAGE_ASPECT_COLOR_BIT;
    VkImageLayout layout = VK_IMAGE_LAYOUT_UNDEFINED;
    std::uint32_t width = 0, height = 0;
};

struct Mesh {
    Buffer vertices, indices;
    std::uint32_t indexCount = 0;
};

struct Draw {
    std::uint32_t mesh;
    std::int32_t pass;
    std::uint64_t offset;
    std::uint32_t count;
};

// The instances of a draw and the overlay blocks are bound at their offsets with this fixed range, so
// the buffer has this much room beyond the 48 MiB the placement fills.
constexpr VkDeviceSize blockRange = 16ull << 20;

// The context: the flat renderer's frame state and the Vulkan objects that carry it out.
struct Context {
    // ---- as the Windows renderer's context ----
    std::uint32_t width = 0, height = 0, sceneW = 0, sceneH = 0;
    float renderScale = 1;
    std::uint32_t shadowSize = 4096;
    std::uint32_t samples = 1;
    std::uint64_t presents = 0;
    std::uint32_t dropped = 0;
    std::uint64_t sceneOff = 0;
    std::vector<Draw> draws;
    std::uint64_t lineOff = 0, bbOff = 0, uiOff = 0;
    std::uint32_t lineN = 0, bbN = 0, uiN = 0;
    float clear[4] = {};
    bool shadows = false;
    std::vector<std::uint32_t> atlas;
    std::uint32_t atlasW = 0, atlasH = 0;
    bool atlasDirty = false;
    std::string error;
    std::string adapter;
    std::vector<std::unique_ptr<Mesh>> meshes; // slot i holds mesh id i + 1

    // ---- Vulkan ----
    VkInstance instance = VK_NULL_HANDLE;
    VkPhysicalDevice physical = VK_NULL_HANDLE;
    VkDevice device = VK_NULL_HANDLE;
    VkQueue queue = VK_NULL_HANDLE;
    std::uint32_t family = 0;
    VkPhysicalDeviceMemoryProperties memory{};
    VkCommandPool pool = VK_NULL_HANDLE;
    VkCommandBuffer cmd = VK_NULL_HANDLE;
    VkFence fence = VK_NULL_HANDLE;
    VkSampler samplers[2] = {};
    VkDescriptorSetLayout setLayouts[3] = {};
    VkPipelineLayout layout = VK_NULL_HANDLE;
    VkDescriptorPool descriptorPool = VK_NULL_HANDLE;
    VkDescriptorSet sets[3] = {};
    VkPipeline psoShadow = VK_NULL_HANDLE, psoOpaque = VK_NULL_HANDLE, psoGhost = VK_NULL_HANDLE,
               psoLine = VK_NULL_HANDLE, psoBillboard = VK_NULL_HANDLE, psoPost = VK_NULL_HANDLE,
               psoOverlay = VK_NULL_HANDLE, psoUi = VK_NULL_HANDLE;
    Buffer frame;   // the per-frame buffer
    Buffer staging; // the HUD layer or atlas on its way to the layer texture
    Buffer readback;
    Image msaa, msaaND, depth, postColor, postND, back, shadow, overlay;
    bool overlayStaged = false;
    std::uint32_t stagedW = 0, stagedH = 0;

    ~Context();
    std::uint32_t memoryType(std::uint32_t bits, VkMemoryPropertyFlags flags) const;
    VkDeviceMemory allocate(const VkMemoryRequirements& req, VkMemoryPropertyFlags flags);
    Buffer makeBuffer(VkDeviceSize size, VkBufferUsageFlags usage);
    void freeBuffer(Buffer& b);
    Image makeImage(std::uint32_t w, std::uint32_t h, VkFormat format, std::uint32_t samples,
                    VkImageUsageFlags usage, VkImageAspectFlags aspect);
    void freeImage(Image& i);
    void createTargets();
    void createShadowMap();
    void ensureOverlay(std::uint32_t w, std::uint32_t h);
    void stage(const std::uint32_t* bgra, std::uint32_t pitch, std::uint32_t w, std::uint32_t h);
    void createPipelines();
    VkPipeline pipeline(const char* vs, const char* ps, int kind);
    void transition(Image& image, VkImageLayout to);
    void bindSets(VkDeviceSize instances, VkDeviceSize overlayBlock);
    void drawBatches(bool ghost);
    void record(bool hudLayer, std::uint32_t ow, std::uint32_t oh, bool capture);
    void submit();
    void readTargets();
};

SceneTargets lastTargets;
bool flattenNormalDepth = false;

Context::~Context() {
    if (!device) return;
    vkDeviceWaitIdle(device);
    for (auto& mesh : meshes)
        if (mesh) {
            freeBuffer(mesh->vertices);
            freeBuffer(mesh->indices);
        }
    for (Buffer* b : {&frame, &staging, &readback})
        freeBuffer(*b);
    for (Image* i : {&msaa, &msaaND, &depth, &postColor, &postND, &back, &shadow, &overlay})
        freeImage(*i);
    for (VkPipeline p : {psoShadow, psoOpaque, psoGhost, psoLine, psoBillboard, psoPost, psoOverlay, psoUi})
        if (p) vkDestroyPipeline(device, p, nullptr);
    if (layout) vkDestroyPipelineLayout(device, layout, nullptr);
    if (descriptorPool) vkDestroyDescriptorPool(device, descriptorPool, nullptr);
    for (VkDescriptorSetLayout l : setLayouts)
        if (l) vkDestroyDescriptorSetLayout(device, l, nullptr);
    for (VkSampler s : samplers)
        if (s) vkDestroySampler(device, s, nullptr);
    if (fence) vkDestroyFence(device, fence, nullptr);
    if (pool) vkDestroyCommandPool(device, pool, nullptr);
    vkDestroyDevice(device, nullptr);
}

std::uint32_t Context::memoryType(std::uint32_t bits, VkMemoryPropertyFlags flags) const {
    for (std::uint32_t i = 0; i < memory.memoryTypeCount; ++i)
        if ((bits & (1u << i)) && (memory.memoryTypes[i].propertyFlags & flags) == flags) return i;
    throw VulkanFailure("no memory type");
}

VkDeviceMemory Context::allocate(const VkMemoryRequirements& req, VkMemoryPropertyFlags flags) {
    VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    alloc.allocationSize = req.size;
    alloc.memoryTypeIndex = memoryType(req.memoryTypeBits, flags);
    VkDeviceMemory memory = VK_NULL_HANDLE;
    vk(vkAllocateMemory(device, &alloc, nullptr, &memory), "vkAllocateMemory");
    return memory;
}

Buffer Context::makeBuffer(VkDeviceSize size, VkBufferUsageFlags usage) {
    Buffer b;
    b.size = size;
    VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    info.size = size;
    info.usage = usage;
    vk(vkCreateBuffer(device, &info, nullptr, &b.buffer), "vkCreateBuffer");
    VkMemoryRequirements req;
    vkGetBufferMemoryRequirements(device, b.buffer, &req);
    b.memory = allocate(req, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    vk(vkBindBufferMemory(device, b.buffer, b.memory, 0), "vkBindBufferMemory");
    void* mapped = nullptr;
    vk(vkMapMemory(device, b.memory, 0, VK_WHOLE_SIZE, 0, &mapped), "vkMapMemory");
    b.mapped = static_cast<std::uint8_t*>(mapped);
    return b;
}

void Context::freeBuffer(Buffer& b) {
    if (b.buffer) vkDestroyBuffer(device, b.buffer, nullptr);
    if (b.memory) vkFreeMemory(device, b.memory, nullptr);
    b = {};
}

Image Context::makeImage(std::uint32_t w, std::uint32_t h, VkFormat format, std::uint32_t sampleCount,
                         VkImageUsageFlags usage, VkImageAspectFlags aspect) {
    Image i;
    i.format = format;
    i.aspect = aspect;
    i.width = w;
    i.height = h;
    VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = format;
    info.extent = {w, h, 1};
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = static_cast<VkSampleCountFlagBits>(sampleCount);
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    info.usage = usage;
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    vk(vkCreateImage(device, &info, nullptr, &i.image), "vkCreateImage");
    VkMemoryRequirements req;
    vkGetImageMemoryRequirements(device, i.image, &req);
    i.memory = allocate(req, 0);
    vk(vkBindImageMemory(device, i.image, i.memory, 0), "vkBindImageMemory");
    VkImageViewCreateInfo view{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    view.image = i.image;
    view.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view.format = format;
    view.subresourceRange = {aspect, 0, 1, 0, 1};
    vk(vkCreateImageView(device, &view, nullptr, &i.view), "vkCreateImageView");
    return i;
}

void Context::freeImage(Image& i) {
    if (i.view) vkDestroyImageView(device, i.view, nullptr);
    if (i.image) vkDestroyImage(device, i.image, nullptr);
    if (i.memory) vkFreeMemory(device, i.memory, nullptr);
    i = {};
}

constexpr VkFormat highRange = VK_FORMAT_R16G16B16A16_SFLOAT;
constexpr VkFormat screenFormat = VK_FORMAT_B8G8R8A8_UNORM;
constexpr VkFormat depthFormat = VK_FORMAT_D32_SFLOAT;

// The scene targets at the render scale and the back buffer at the drawable size.
void Context::createTargets() {
    vkDeviceWaitIdle(device);
    for (Image* i : {&msaa, &msaaND, &depth, &postColor, &postND, &back})
        freeImage(*i);
    const Math::TargetSize size = Math::sceneTargetSize(width, height, renderScale);
    sceneW = size.width;
    sceneH = size.height;
    const VkImageUsageFlags target = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    msaa = makeImage(sceneW, sceneH, highRange, samples, target, VK_IMAGE_ASPECT_COLOR_BIT);
    msaaND = makeImage(sceneW, sceneH, highRange, samples, target, VK_IMAGE_ASPECT_COLOR_BIT);
    depth = makeImage(sceneW, sceneH, depthFormat, samples, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT,
                      VK_IMAGE_ASPECT_DEPTH_BIT);
    const VkImageUsageFlags resolved =
        VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    postColor = makeImage(sceneW, sceneH, highRange, 1, resolved, VK_IMAGE_ASPECT_COLOR_BIT);
    postND = makeImage(sceneW, sceneH, highRange, 1, resolved, VK_IMAGE_ASPECT_COLOR_BIT);
    back = makeImage(width, height, screenFormat, 1, target, VK_IMAGE_ASPECT_COLOR_BIT);
    // The back buffer, then the two resolved targets at 8 bytes a pixel.
    const VkDeviceSize bytes = VkDeviceSize{width} * height * 4 + VkDeviceSize{sceneW} * sceneH * 8 * 2;
    if (readback.size < bytes) {
        freeBuffer(readback);
        readback = makeBuffer(bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT);
    }
}

void Context::createShadowMap() {
    vkDeviceWaitIdle(device);
    freeImage(shadow);
    shadow = makeImage(shadowSize, shadowSize, depthFormat, 1,
                       VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                       VK_IMAGE_ASPECT_DEPTH_BIT);
}

void Context::ensureOverlay(std::uint32_t w, std::uint32_t h) {
    if (overlay.image && overlay.width == w && overlay.height == h) return;
    vkDeviceWaitIdle(device);
    freeImage(overlay);
    overlay = makeImage(w, h, screenFormat, 1, VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT,
                        VK_IMAGE_ASPECT_COLOR_BIT);
}

// Copies w × h pixels, source rows `pitch` pixels apart, into the staging buffer.
void Context::stage(const std::uint32_t* bgra, std::uint32_t pitch, std::uint32_t w, std::uint32_t h) {
    const VkDeviceSize bytes = VkDeviceSize{w} * h * 4;
    if (staging.size < bytes) {
        vkDeviceWaitIdle(device);
        freeBuffer(staging);
        staging = makeBuffer(bytes, VK_BUFFER_USAGE_TRANSFER_SRC_BIT);
    }
    for (std::uint32_t y = 0; y < h; ++y)
        std::memcpy(staging.mapped + VkDeviceSize{y} * w * 4, bgra + std::size_t{y} * pitch,
                    std::size_t{w} * 4);
    stagedW = w;
    stagedH = h;
}

VkShaderModule shaderModule(VkDevice device, const char* entry) {
    const auto& code = sceneShaderStages().code.at(entry);
    VkShaderModuleCreateInfo info{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    info.codeSize = code.size() * 4;
    info.pCode = code.data();
    VkShaderModule module = VK_NULL_HANDLE;
    vk(vkCreateShaderModule(device, &info, nullptr, &module), entry);
    return module;
}

// The pipeline kinds of the Windows renderer's table.
enum Kind { shadowKind, opaqueKind, ghostKind, lineKind, billboardKind, postKind, overlayKind, uiKind };

VkPipeline Context::pipeline(const char* vs, const char* ps, int kind) {
    VkShaderModule modules[2] = {shaderModule(device, vs), ps ? shaderModule(device, ps) : VK_NULL_HANDLE};
    VkPipelineShaderStageCreateInfo stages[2]{};
    for (int i = 0; i < 2; ++i) {
        stages[i].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
        stages[i].stage = i == 0 ? VK_SHADER_STAGE_VERTEX_BIT : VK_SHADER_STAGE_FRAGMENT_BIT;
        stages[i].module = modules[i];
        stages[i].pName = i == 0 ? vs : ps;
    }
    // The vertex layout VIn: position, normal, colour and params at bytes 0, 16, 32 and 48 of 64.
    const VkVertexInputBindingDescription binding{0, 64, VK_VERTEX_INPUT_RATE_VERTEX};
    const VkVertexInputAttributeDescription attributes[4] = {{0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},
                                                             {1, 0, VK_FORMAT_R32G32B32_SFLOAT, 16},
                                                             {2, 0, VK_FORMAT_R32G32B32A32_SFLOAT, 32},
                                                             {3, 0, VK_FORMAT_R32G32B32A32_SFLOAT, 48}};
    const bool meshes = kind == shadowKind || kind == opaqueKind || kind == ghostKind;
    VkPipelineVertexInputStateCreateInfo input{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    if (meshes) {
        input.vertexBindingDescriptionCount = 1;
        input.pVertexBindingDescriptions = &binding;
        input.vertexAttributeDescriptionCount = 4;
        input.pVertexAttributeDescriptions = attributes;
    }
    VkPipelineInputAssemblyStateCreateInfo assembly{
        VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    // Billboards and interface quads are drawn as strips, as the Windows renderer sets the topology for them.
    assembly.topology = kind == billboardKind || kind == uiKind ? VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP
                                                                : VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    VkPipelineViewportStateCreateInfo viewport{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo raster{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    raster.polygonMode = VK_POLYGON_MODE_FILL;
    raster.cullMode = VK_CULL_MODE_NONE;
    raster.frontFace = VK_FRONT_FACE_CLOCKWISE;
    raster.lineWidth = 1;
    if (kind == shadowKind) {
        raster.depthBiasEnable = VK_TRUE;
        raster.depthBiasConstantFactor = 1500;
        raster.depthBiasSlopeFactor = 1.6f;
    }
    const bool scene = kind == opaqueKind || kind == ghostKind || kind == lineKind || kind == billboardKind;
    VkPipelineMultisampleStateCreateInfo multisample{
        VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    multisample.rasterizationSamples = static_cast<VkSampleCountFlagBits>(scene ? samples : 1);
    VkPipelineDepthStencilStateCreateInfo depthState{
        VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
    depthState.depthTestEnable = kind <= billboardKind;
    depthState.depthWriteEnable = kind == shadowKind || kind == opaqueKind;
    depthState.depthCompareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
    VkPipelineColorBlendAttachmentState blends[2]{};
    for (auto& b : blends) {
        b.srcColorBlendFactor = b.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
        b.dstColorBlendFactor = b.dstAlphaBlendFactor = VK_BLEND_FACTOR_ZERO;
        b.colorWriteMask = 0xF;
    }
    VkPipelineColorBlendAttachmentState& b = blends[0];
    if (kind == ghostKind || kind == lineKind || kind == billboardKind || kind == overlayKind ||
        kind == uiKind) {
        b.blendEnable = VK_TRUE;
        b.srcColorBlendFactor = kind == ghostKind ? VK_BLEND_FACTOR_SRC_ALPHA : VK_BLEND_FACTOR_ONE;
        b.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        b.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
        const bool lines = kind == lineKind || kind == billboardKind;
        b.dstAlphaBlendFactor = lines ? VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA : VK_BLEND_FACTOR_ZERO;
        blends[1].colorWriteMask = 0; // the normal/depth target is left alone
    }
    VkPipelineColorBlendStateCreateInfo blend{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    blend.attachmentCount = kind == shadowKind ? 0 : scene ? 2 : 1;
    blend.pAttachments = blends;
    const VkDynamicState dynamic[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo dynamicState{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dynamicState.dynamicStateCount = 2;
    dynamicState.pDynamicStates = dynamic;
    const VkFormat sceneFormats[2] = {highRange, highRange};
    VkPipelineRenderingCreateInfo rendering{VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO};
    rendering.colorAttachmentCount = blend.attachmentCount;
    rendering.pColorAttachmentFormats = scene ? sceneFormats : &screenFormat;
    rendering.depthAttachmentFormat = kind <= billboardKind ? depthFormat : VK_FORMAT_UNDEFINED;
    VkGraphicsPipelineCreateInfo info{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    info.pNext = &rendering;
    info.stageCount = ps ? 2 : 1;
    info.pStages = stages;
    info.pVertexInputState = &input;
    info.pInputAssemblyState = &assembly;
    info.pViewportState = &viewport;
    info.pRasterizationState = &raster;
    info.pMultisampleState = &multisample;
    info.pDepthStencilState = &depthState;
    info.pColorBlendState = &blend;
    info.pDynamicState = &dynamicState;
    info.layout = layout;
    VkPipeline made = VK_NULL_HANDLE;
    const VkResult result = vkCreateGraphicsPipelines(device, VK_NULL_HANDLE, 1, &info, nullptr, &made);
    for (VkShaderModule m : modules)
        if (m) vkDestroyShaderModule(device, m, nullptr);
    vk(result, (std::string("vkCreateGraphicsPipelines(") + vs + ")").c_str());
    return made;
}

// The root signature as three sets: b0 (the constants), t0 to t5 (the instances and the overlay block at
// offsets given per draw, the four views of the table), s0 and s1 (the static samplers).
void Context::createPipelines() {
    VkSamplerCreateInfo s{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    s.magFilter = s.minFilter = VK_FILTER_LINEAR;
    s.addressModeU = s.addressModeV = s.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    s.borderColor = VK_BORDER_COLOR_FLOAT_OPAQUE_WHITE;
    s.maxLod = VK_LOD_CLAMP_NONE;
    s.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    s.compareEnable = VK_TRUE;
    s.compareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
    vk(vkCreateSampler(device, &s, nullptr, &samplers[0]), "vkCreateSampler(shadow)");
    s.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
    s.compareEnable = VK_FALSE;
    s.compareOp = VK_COMPARE_OP_NEVER;
    vk(vkCreateSampler(device, &s, nullptr, &samplers[1]), "vkCreateSampler(linear)");

    const VkShaderStageFlags all = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
    const VkDescriptorSetLayoutBinding constants{0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, all, nullptr};
    VkDescriptorSetLayoutBinding resources[6];
    for (std::uint32_t i = 0; i < 6; ++i)
        resources[i] = {i,
                        i == 0 || i == 5 ? VK_DESCRIPTOR_TYPE_STORAGE_BUFFER_DYNAMIC
                                         : VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE,
                        1, i == 5 ? VkShaderStageFlags{VK_SHADER_STAGE_VERTEX_BIT} : all, nullptr};
    const VkDescriptorSetLayoutBinding samplerBindings[2] = {
        {0, VK_DESCRIPTOR_TYPE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, &samplers[0]},
        {1, VK_DESCRIPTOR_TYPE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, &samplers[1]}};
    const std::pair<const VkDescriptorSetLayoutBinding*, std::uint32_t> bindings[3] = {
        {&constants, 1}, {resources, 6}, {samplerBindings, 2}};
    for (int i = 0; i < 3; ++i) {
        VkDescriptorSetLayoutCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
        info.bindingCount = bindings[i].second;
        info.pBindings = bindings[i].first;
        vk(vkCreateDescriptorSetLayout(device, &info, nullptr, &setLayouts[i]),
           "vkCreateDescriptorSetLayout");
    }
    VkPipelineLayoutCreateInfo layoutInfo{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    layoutInfo.setLayoutCount = 3;
    layoutInfo.pSetLayouts = setLayouts;
    vk(vkCreatePipelineLayout(device, &layoutInfo, nullptr, &layout), "vkCreatePipelineLayout");
    const VkDescriptorPoolSize sizes[4] = {{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1},
                                           {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER_DYNAMIC, 2},
                                           {VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 4},
                                           {VK_DESCRIPTOR_TYPE_SAMPLER, 2}};
    VkDescriptorPoolCreateInfo poolInfo{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    poolInfo.maxSets = 3;
    poolInfo.poolSizeCount = 4;
    poolInfo.pPoolSizes = sizes;
    vk(vkCreateDescriptorPool(device, &poolInfo, nullptr, &descriptorPool), "vkCreateDescriptorPool");
    VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    alloc.descriptorPool = descriptorPool;
    alloc.descriptorSetCount = 3;
    alloc.pSetLayouts = setLayouts;
    vk(vkAllocateDescriptorSets(device, &alloc, sets), "vkAllocateDescriptorSets");

    psoShadow = pipeline("VSShadow", nullptr, shadowKind);
    psoOpaque = pipeline("VSMesh", "PSMesh", opaqueKind);
    psoGhost = pipeline("VSMesh", "PSGhost", ghostKind);
    psoLine = pipeline("VSLine", "PSLine", lineKind);
    psoBillboard = pipeline("VSBillboard", "PSBillboard", billboardKind);
    psoPost = pipeline("VSFull", "PSPost", postKind);
    psoOverlay = pipeline("VSFull", "PSOverlay", overlayKind);
    psoUi = pipeline("VSUI", "PSUI", uiKind);
}

void Context::transition(Image& image, VkImageLayout to) {
    if (image.layout == to) return;
    VkImageMemoryBarrier b{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
    b.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
    b.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
    b.oldLayout = image.layout;
    b.newLayout = to;
    b.srcQueueFamilyIndex = b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    b.image = image.image;
    b.subresourceRange = {image.aspect, 0, 1, 0, 1};
    vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0,
                         nullptr, 0, nullptr, 1, &b);
    image.layout = to;
}

// Root parameters 1 and 3: the instances of a draw and the ribbon, billboard or quad block, as the
// dynamic offsets of set 1; parameters 0 and 2 and the samplers stay bound.
void Context::bindSets(VkDeviceSize instances, VkDeviceSize overlayBlock) {
    const std::uint32_t offsets[2] = {static_cast<std::uint32_t>(instances),
                                      static_cast<std::uint32_t>(overlayBlock)};
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, layout, 0, 3, sets, 2, offsets);
}

void Context::drawBatches(bool ghost) {
    for (const Draw& d : draws) {
        if ((d.pass == 2) != ghost) continue;
        const Mesh* mesh = meshes[d.mesh].get();
        if (!mesh) continue;
        bindSets(d.offset, 0);
        const VkDeviceSize zero = 0;
        vkCmdBindVertexBuffers(cmd, 0, 1, &mesh->vertices.buffer, &zero);
        vkCmdBindIndexBuffer(cmd, mesh->indices.buffer, 0, VK_INDEX_TYPE_UINT32);
        vkCmdDrawIndexed(cmd, mesh->indexCount, d.count, 0, 0, 0);
    }
}

// Direct3D's viewport: y up in clip space reaches the top row through a negative height.
void setViewport(VkCommandBuffer cmd, std::uint32_t w, std::uint32_t h) {
    const VkViewport v{0, static_cast<float>(h), static_cast<float>(w), -static_cast<float>(h), 0, 1};
    const VkRect2D r{{0, 0}, {w, h}};
    vkCmdSetViewport(cmd, 0, 1, &v);
    vkCmdSetScissor(cmd, 0, 1, &r);
}

VkRenderingAttachmentInfo attachment(const Image& image, bool clear, VkClearValue value) {
    VkRenderingAttachmentInfo a{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    a.imageView = image.view;
    a.imageLayout = image.layout;
    a.loadOp = clear ? VK_ATTACHMENT_LOAD_OP_CLEAR : VK_ATTACHMENT_LOAD_OP_LOAD;
    a.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    a.clearValue = value;
    return a;
}

void beginRendering(VkCommandBuffer cmd, std::uint32_t w, std::uint32_t h, std::uint32_t colours,
                    const VkRenderingAttachmentInfo* colour, const VkRenderingAttachmentInfo* depth) {
    VkRenderingInfo info{VK_STRUCTURE_TYPE_RENDERING_INFO};
    info.renderArea = {{0, 0}, {w, h}};
    info.layerCount = 1;
    info.colorAttachmentCount = colours;
    info.pColorAttachments = colour;
    info.pDepthAttachment = depth;
    vkCmdBeginRendering(cmd, &info);
}

void Context::record(bool hudLayer, std::uint32_t ow, std::uint32_t oh, bool capture) {
    // The table's four views and the per-frame buffer behind parameters 0, 1 and 3.
    const VkDescriptorBufferInfo constants{frame.buffer, 0, Math::constantFloats * sizeof(float)};
    const VkDescriptorBufferInfo blocks{frame.buffer, 0, blockRange};
    Image* views[4] = {&shadow, &overlay, &postColor, &postND};
    VkDescriptorImageInfo images[4];
    for (int i = 0; i < 4; ++i)
        images[i] = {VK_NULL_HANDLE, views[i]->view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    VkWriteDescriptorSet writes[4]{};
    for (auto& w : writes) {
        w.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        w.descriptorCount = 1;
    }
    writes[0].dstSet = sets[0];
    writes[0].descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
    writes[0].pBufferInfo = &constants;
    writes[1].dstSet = sets[1];
    writes[1].descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER_DYNAMIC;
    writes[1].pBufferInfo = &blocks;
    writes[2] = writes[1];
    writes[2].dstBinding = 5;
    writes[3].dstSet = sets[1];
    writes[3].dstBinding = 1;
    writes[3].descriptorCount = 4;
    writes[3].descriptorType = VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE;
    writes[3].pImageInfo = images;
    vkUpdateDescriptorSets(device, 4, writes, 0, nullptr);

    vk(vkResetCommandBuffer(cmd, 0), "vkResetCommandBuffer");
    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vk(vkBeginCommandBuffer(cmd, &begin), "vkBeginCommandBuffer");

    // The HUD layer, or a newly staged atlas, into the layer texture.
    const bool stageAtlas = !hudLayer && atlasDirty;
    if (hudLayer || stageAtlas) {
        atlasDirty = false;
        transition(overlay, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
        VkBufferImageCopy region{};
        region.bufferRowLength = stagedW;
        region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        region.imageExtent = {hudLayer ? ow : atlasW, hudLayer ? oh : atlasH, 1};
        vkCmdCopyBufferToImage(cmd, staging.buffer, overlay.image, overlay.layout, 1, &region);
    }
    transition(overlay, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

    // Shadow pass: the map is always cleared.
    transition(shadow, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL);
    VkClearValue one{};
    one.depthStencil = {1.0f, 0};
    const VkRenderingAttachmentInfo shadowDepth = attachment(shadow, true, one);
    beginRendering(cmd, shadowSize, shadowSize, 0, nullptr, &shadowDepth);
    if (shadows) {
        setViewport(cmd, shadowSize, shadowSize);
        vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, psoShadow);
        drawBatches(false);
    }
    vkCmdEndRendering(cmd);
    transition(shadow, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

    // Main pass into the multisampled colour and normal/depth targets. The resolved targets are read by
    // nothing here, but every view of the table must be in its reading layout.
    transition(postColor, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    transition(postND, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    transition(msaa, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    transition(msaaND, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    transition(depth, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL);
    VkClearValue clearColour{}, zero{};
    std::memcpy(clearColour.color.float32, clear, sizeof clear);
    const VkRenderingAttachmentInfo targets[2] = {attachment(msaa, true, clearColour),
                                                  attachment(msaaND, true, zero)};
    const VkRenderingAttachmentInfo depthTarget = attachment(depth, true, one);
    beginRendering(cmd, sceneW, sceneH, 2, targets, &depthTarget);
    setViewport(cmd, sceneW, sceneH);
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, psoOpaque);
    drawBatches(false);
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, psoGhost);
    drawBatches(true);
    if (lineN > 0) {
        vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, psoLine);
        bindSets(0, lineOff);
        vkCmdDraw(cmd, lineN, 1, 0, 0);
    }
    if (bbN > 0) {
        vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, psoBillboard);
        bindSets(0, bbOff);
        vkCmdDraw(cmd, 4, bbN, 0, 0);
    }
    vkCmdEndRendering(cmd);

    // Resolve both targets for the post pass.
    const std::pair<Image*, Image*> pairs[2] = {{&msaa, &postColor}, {&msaaND, &postND}};
    for (const auto& [source, dest] : pairs) {
        transition(*source, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
        transition(*dest, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
        const VkImageSubresourceLayers layer{VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        if (samples >= 2) {
            const VkImageResolve region{layer, {0, 0, 0}, layer, {0, 0, 0}, {sceneW, sceneH, 1}};
            vkCmdResolveImage(cmd, source->image, source->layout, dest->image, dest->layout, 1, &region);
        } else {
            const VkImageCopy region{layer, {0, 0, 0}, layer, {0, 0, 0}, {sceneW, sceneH, 1}};
            vkCmdCopyImage(cmd, source->image, source->layout, dest->image, dest->layout, 1, &region);
        }
    }
    if (flattenNormalDepth) {
        const VkClearColorValue none{};
        const VkImageSubresourceRange all{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        vkCmdClearColorImage(cmd, postND.image, postND.layout, &none, 1, &all);
    }
    transition(postColor, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    transition(postND, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

    // Post pass into the back buffer, then the interface over it.
    transition(back, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    const VkRenderingAttachmentInfo screen = attachment(back, false, zero);
    beginRendering(cmd, width, height, 1, &screen, nullptr);
    setViewport(cmd, width, height);
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, psoPost);
    bindSets(0, 0);
    vkCmdDraw(cmd, 3, 1, 0, 0);
    if (uiN > 0) {
        vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, psoUi);
        bindSets(0, uiOff);
        vkCmdDraw(cmd, 4, uiN, 0, 0);
    } else if (hudLayer) {
        vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, psoOverlay);
        vkCmdDraw(cmd, 3, 1, 0, 0);
    }
    vkCmdEndRendering(cmd);

    // The harness reads the back buffer and the resolved targets back every frame.
    (void)capture;
    const VkImageSubresourceLayers layer{VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    transition(back, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    VkBufferImageCopy copy{};
    copy.imageSubresource = layer;
    copy.imageExtent = {width, height, 1};
    vkCmdCopyImageToBuffer(cmd, back.image, back.layout, readback.buffer, 1, &copy);
    const VkDeviceSize half = VkDeviceSize{sceneW} * sceneH * 8;
    const VkDeviceSize after = VkDeviceSize{width} * height * 4;
    transition(postColor, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    transition(postND, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    copy.imageExtent = {sceneW, sceneH, 1};
    copy.bufferOffset = after;
    vkCmdCopyImageToBuffer(cmd, postColor.image, postColor.layout, readback.buffer, 1, &copy);
    copy.bufferOffset = after + half;
    vkCmdCopyImageToBuffer(cmd, postND.image, postND.layout, readback.buffer, 1, &copy);
    vk(vkEndCommandBuffer(cmd), "vkEndCommandBuffer");
}

void Context::submit() {
    VkSubmitInfo info{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    info.commandBufferCount = 1;
    info.pCommandBuffers = &cmd;
    vk(vkResetFences(device, 1, &fence), "vkResetFences");
    vk(vkQueueSubmit(queue, 1, &info, fence), "vkQueueSubmit");
    vk(vkWaitForFences(device, 1, &fence, VK_TRUE, UINT64_MAX), "vkWaitForFences");
}

float halfToFloat(std::uint16_t h) {
    const std::uint32_t sign = (h >> 15) & 1, exponent = (h >> 10) & 31, mantissa = h & 1023;
    float v;
    if (exponent == 0)
        v = std::ldexp(static_cast<float>(mantissa), -24);
    else if (exponent == 31)
        v = mantissa ? NAN : INFINITY;
    else
        v = std::ldexp(static_cast<float>(mantissa | 1024), static_cast<int>(exponent) - 25);
    return sign ? -v : v;
}

void Context::readTargets() {
    SceneTargets& t = lastTargets;
    t.sceneWidth = sceneW;
    t.sceneHeight = sceneH;
    t.width = width;
    t.height = height;
    t.samples = samples;
    t.device = adapter;
    t.back.resize(std::size_t{width} * height);
    std::memcpy(t.back.data(), readback.mapped, t.back.size() * 4);
    const std::size_t n = std::size_t{sceneW} * sceneH * 4;
    const auto* halves =
        reinterpret_cast<const std::uint16_t*>(readback.mapped + std::size_t{width} * height * 4);
    t.color.resize(n);
    t.normalDepth.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        t.color[i] = halfToFloat(halves[i]);
        t.normalDepth[i] = halfToFloat(halves[n + i]);
    }
}

Context* asContext(om_d3d12* ctx) { return reinterpret_cast<Context*>(ctx); }
const Context* asContext(const om_d3d12* ctx) { return reinterpret_cast<const Context*>(ctx); }

constexpr std::int32_t ok = Math::resultOk;

// Runs a step, turning a Vulkan failure into the context's error text and a failure code.
template <class Body>
std::int32_t guarded(Context* c, Body&& body) {
    try {
        return body();
    } catch (const VulkanFailure& e) {
        c->error = e.what();
        return Math::failure;
    }
}

// One instance for the process, never destroyed: the loader and the driver then stay loaded until exit,
// so that the few blocks the driver keeps until then can still be traced to it (and are left out of the
// leak checker's report by its suppressions).
VkInstance processInstance() {
    static const VkInstance instance = [] {
        VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
        app.pApplicationName = "Ostrelmoor scene pass harness";
        app.apiVersion = VK_API_VERSION_1_3;
        VkInstanceCreateInfo info{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
        info.pApplicationInfo = &app;
        VkInstance made = VK_NULL_HANDLE;
        vk(vkCreateInstance(&info, nullptr, &made), "vkCreateInstance");
        return made;
    }();
    return instance;
}

std::unique_ptr<Context> makeContext(std::uint32_t width, std::uint32_t height) {
    auto c = std::make_unique<Context>();
    const ShaderStages& stages = sceneShaderStages();
    if (!stages.error.empty()) throw VulkanFailure(stages.error);
    c->instance = processInstance();
    std::uint32_t count = 0;
    vkEnumeratePhysicalDevices(c->instance, &count, nullptr);
    std::vector<VkPhysicalDevice> devices(count);
    vkEnumeratePhysicalDevices(c->instance, &count, devices.data());
    // Mesa's software device first: it is the one CI has.
    for (const VkPhysicalDevice d : devices) {
        VkPhysicalDeviceProperties p;
        vkGetPhysicalDeviceProperties(d, &p);
        if (p.apiVersion < VK_API_VERSION_1_3) continue;
        if (!c->physical || p.deviceType == VK_PHYSICAL_DEVICE_TYPE_CPU) {
            c->physical = d;
            c->adapter = p.deviceName;
        }
    }
    if (!c->physical) throw VulkanFailure("no Vulkan 1.3 device (install mesa-vulkan-drivers)");
    VkPhysicalDeviceProperties props;
    vkGetPhysicalDeviceProperties(c->physical, &props);
    vkGetPhysicalDeviceMemoryProperties(c->physical, &c->memory);
    vkGetPhysicalDeviceQueueFamilyProperties(c->physical, &count, nullptr);
    std::vector<VkQueueFamilyProperties> families(count);
    vkGetPhysicalDeviceQueueFamilyProperties(c->physical, &count, families.data());
    c->family = count;
    for (std::uint32_t i = 0; i < count && c->family == count; ++i)
        if (families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) c->family = i;
    if (c->family == count) throw VulkanFailure("no graphics queue");
    const float priority = 1;
    VkDeviceQueueCreateInfo queue{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    queue.queueFamilyIndex = c->family;
    queue.queueCount = 1;
    queue.pQueuePriorities = &priority;
    VkPhysicalDeviceVulkan13Features v13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
    v13.dynamicRendering = VK_TRUE;
    VkPhysicalDeviceFeatures2 features{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2};
    features.pNext = &v13;
    features.features.independentBlend = VK_TRUE;
    VkDeviceCreateInfo device{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    device.pNext = &features;
    device.queueCreateInfoCount = 1;
    device.pQueueCreateInfos = &queue;
    vk(vkCreateDevice(c->physical, &device, nullptr, &c->device), "vkCreateDevice");
    vkGetDeviceQueue(c->device, c->family, 0, &c->queue);
    VkCommandPoolCreateInfo pool{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = c->family;
    vk(vkCreateCommandPool(c->device, &pool, nullptr, &c->pool), "vkCreateCommandPool");
    VkCommandBufferAllocateInfo alloc{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    alloc.commandPool = c->pool;
    alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    alloc.commandBufferCount = 1;
    vk(vkAllocateCommandBuffers(c->device, &alloc, &c->cmd), "vkAllocateCommandBuffers");
    VkFenceCreateInfo fence{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    vk(vkCreateFence(c->device, &fence, nullptr, &c->fence), "vkCreateFence");

    // 4 samples when the high-range targets and depth take them, as the Windows renderer asks.
    const VkSampleCountFlags both =
        props.limits.framebufferColorSampleCounts & props.limits.framebufferDepthSampleCounts;
    c->samples = (both & VK_SAMPLE_COUNT_4_BIT) ? 4 : 1;
    c->shadowSize = Math::shadowEdge(4096, Math::isSoftwareAdapter(c->adapter));
    c->width = std::max(1u, width);
    c->height = std::max(1u, height);
    c->createPipelines();
    c->frame = c->makeBuffer(Math::sceneBufferBytes + blockRange,
                             VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT | VK_BUFFER_USAGE_STORAGE_BUFFER_BIT);
    c->createTargets();
    c->createShadowMap();
    c->ensureOverlay(1, 1); // the HUD layer's slot is never empty
    return c;
}

Context* live = nullptr;

const OmD3D12Api api{
    [](void*, std::uint32_t width, std::uint32_t height, std::uint32_t flags, om_d3d12** out, char* error,
       std::uint32_t len) -> std::int32_t {
        try {
            if (flags & OM_D3D12_NO_SCENE) throw VulkanFailure("the harness has no CPU-frame path");
            auto c = makeContext(width, height);
            live = c.release();
            *out = reinterpret_cast<om_d3d12*>(live);
            return ok;
        } catch (const VulkanFailure& e) {
            Math::copyText(e.what(), error, len);
            return Math::failure;
        }
    },
    [](om_d3d12* ctx) {
        if (asContext(ctx) == live) live = nullptr;
        delete asContext(ctx);
    },
    [](const om_d3d12* ctx) -> const char* { return asContext(ctx)->adapter.c_str(); },
    [](const om_d3d12* ctx) -> const char* { return asContext(ctx)->error.c_str(); },
    [](const om_d3d12* ctx) -> std::uint64_t { return asContext(ctx)->presents; },
    [](const om_d3d12*, double* present, double* gpu) { *present = *gpu = 0; },
    [](const om_d3d12*, double* s, double* m, double* r, double* p) -> std::uint64_t {
        *s = *m = *r = *p = 0;
        return 0;
    },
    [](om_d3d12* ctx, std::uint32_t w, std::uint32_t h) -> std::int32_t {
        Context* c = asContext(ctx);
        return guarded(c, [&] {
            if (w == 0 || h == 0 || (w == c->width && h == c->height)) return ok;
            c->width = w;
            c->height = h;
            c->createTargets();
            return ok;
        });
    },
    [](om_d3d12* ctx, float, float, float, float, std::int32_t) -> std::int32_t {
        asContext(ctx)->error = "the harness has no CPU-frame path";
        return Math::failure;
    },
    [](om_d3d12* ctx, const std::uint32_t*, std::uint32_t, std::uint32_t, std::int32_t) -> std::int32_t {
        asContext(ctx)->error = "the harness has no CPU-frame path";
        return Math::failure;
    },
    [](om_d3d12* ctx, float scale) -> std::int32_t {
        Context* c = asContext(ctx);
        return guarded(c, [&] {
            const float s = Math::clampRenderScale(scale);
            if (s == c->renderScale) return ok;
            c->renderScale = s;
            c->createTargets();
            return ok;
        });
    },
    [](const om_d3d12* ctx) -> std::uint32_t { return asContext(ctx)->samples; },
    [](const om_d3d12* ctx) -> std::uint32_t { return asContext(ctx)->shadowSize; },
    [](om_d3d12* ctx, std::uint32_t size) -> std::int32_t {
        Context* c = asContext(ctx);
        return guarded(c, [&] {
            const std::uint32_t edge = Math::shadowEdge(size, Math::isSoftwareAdapter(c->adapter));
            if (edge == c->shadowSize) return ok;
            c->shadowSize = edge;
            c->createShadowMap();
            return ok;
        });
    },
    [](const om_d3d12* ctx) -> std::uint32_t { return asContext(ctx)->dropped; },
    [](om_d3d12* ctx, const void* vertices, std::uint32_t vertexCount, const std::uint32_t* indices,
       std::uint32_t indexCount, std::uint32_t* id) -> std::int32_t {
        Context* c = asContext(ctx);
        if (!vertices || !indices || vertexCount == 0 || indexCount == 0 || !id) return Math::invalidArgument;
        return guarded(c, [&] {
            auto mesh = std::make_unique<Mesh>();
            mesh->vertices = c->makeBuffer(VkDeviceSize{vertexCount} * 64, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
            std::memcpy(mesh->vertices.mapped, vertices, std::size_t{vertexCount} * 64);
            mesh->indices = c->makeBuffer(VkDeviceSize{indexCount} * 4, VK_BUFFER_USAGE_INDEX_BUFFER_BIT);
            std::memcpy(mesh->indices.mapped, indices, std::size_t{indexCount} * 4);
            mesh->indexCount = indexCount;
            std::size_t slot = 0;
            while (slot < c->meshes.size() && c->meshes[slot])
                ++slot;
            if (slot == c->meshes.size()) c->meshes.emplace_back();
            c->meshes[slot] = std::move(mesh);
            *id = static_cast<std::uint32_t>(slot + 1);
            return ok;
        });
    },
    [](om_d3d12* ctx, std::uint32_t id) {
        Context* c = asContext(ctx);
        if (id == 0 || id > c->meshes.size() || !c->meshes[id - 1]) return;
        vkDeviceWaitIdle(c->device);
        c->freeBuffer(c->meshes[id - 1]->vertices);
        c->freeBuffer(c->meshes[id - 1]->indices);
        c->meshes[id - 1].reset();
    },
    [](om_d3d12* ctx, const float* constants, const float* clear, std::int32_t shadows) -> std::int32_t {
        Context* c = asContext(ctx);
        if (!c || !constants || !clear) return Math::invalidArgument;
        std::memcpy(c->frame.mapped, constants, Math::constantFloats * sizeof(float));
        c->sceneOff = Math::firstBlockOffset;
        c->draws.clear();
        c->lineN = c->bbN = c->uiN = c->dropped = 0;
        std::memcpy(c->clear, clear, sizeof c->clear);
        c->shadows = shadows != 0;
        return ok;
    },
    [](om_d3d12* ctx, std::uint32_t id, std::int32_t pass, const float* instances,
       std::uint32_t count) -> std::int32_t {
        Context* c = asContext(ctx);
        if (!c || !instances) return Math::invalidArgument;
        if (count == 0) return ok;
        if (id == 0 || id > c->meshes.size() || !c->meshes[id - 1]) {
            c->error = "scene_draw: unknown mesh #" + std::to_string(id);
            return Math::invalidArgument;
        }
        const std::uint64_t bytes = std::uint64_t{count} * Math::instanceBytes;
        const auto offset = Math::placeBlock(c->sceneOff, bytes, c->dropped);
        if (!offset) return ok;
        std::memcpy(c->frame.mapped + *offset, instances, bytes);
        c->draws.push_back({id - 1, pass, *offset, count});
        return ok;
    },
    [](om_d3d12* ctx, const float* lines, std::uint32_t lineVertices, const float* billboards,
       std::uint32_t billboardCount) -> std::int32_t {
        Context* c = asContext(ctx);
        if (!c) return Math::invalidArgument;
        const auto place = [&](const float* data, std::uint64_t bytes) {
            const auto offset = Math::placeBlock(c->sceneOff, bytes, c->dropped);
            if (offset) std::memcpy(c->frame.mapped + *offset, data, bytes);
            return offset;
        };
        if (lines && lineVertices > 0)
            if (const auto offset = place(lines, std::uint64_t{lineVertices} * Math::lineVertexBytes)) {
                c->lineOff = *offset;
                c->lineN = Math::ribbonVertices(lineVertices);
            }
        if (billboards && billboardCount > 0)
            if (const auto offset = place(billboards, std::uint64_t{billboardCount} * Math::billboardBytes)) {
                c->bbOff = *offset;
                c->bbN = billboardCount;
            }
        return ok;
    },
    [](om_d3d12* ctx, const float* quads, std::uint32_t count, const std::uint32_t* atlas, std::uint32_t w,
       std::uint32_t h) -> std::int32_t {
        Context* c = asContext(ctx);
        if (!c) return Math::invalidArgument;
        if (quads && count > 0) {
            const std::uint64_t bytes = std::uint64_t{count} * Math::quadBytes;
            if (const auto offset = Math::placeBlock(c->sceneOff, bytes, c->dropped)) {
                std::memcpy(c->frame.mapped + *offset, quads, bytes);
                c->uiOff = *offset;
                c->uiN = count;
            }
        }
        if (atlas && w > 0 && h > 0)
            return guarded(c, [&] {
                c->ensureOverlay(w, h);
                c->stage(atlas, w, w, h);
                c->atlasW = w;
                c->atlasH = h;
                c->atlasDirty = true;
                return ok;
            });
        return ok;
    },
    [](om_d3d12* ctx, const std::uint32_t* layer, std::uint32_t layerW, std::uint32_t layerH, std::int32_t,
       std::int32_t capture) -> std::int32_t {
        Context* c = asContext(ctx);
        if (!c) return Math::invalidArgument;
        return guarded(c, [&] {
            const bool hudLayer = layer && layerW > 0 && layerH > 0;
            std::uint32_t ow = 0, oh = 0;
            if (hudLayer) {
                ow = std::min(layerW, c->width);
                oh = std::min(layerH, c->height);
                c->stage(layer, layerW, ow, oh);
                c->ensureOverlay(ow, oh);
            }
            c->record(hudLayer, ow, oh, capture != 0);
            c->submit();
            c->readTargets();
            c->presents += 1;
            return ok;
        });
    },
    [](om_d3d12* ctx, std::uint32_t* dst, std::uint32_t w, std::uint32_t h) -> std::int32_t {
        const Context* c = asContext(ctx);
        if (!c || !dst || w != c->width || h != c->height) return Math::invalidArgument;
        std::memcpy(dst, lastTargets.back.data(), lastTargets.back.size() * 4);
        return ok;
    },
    [](void*) -> std::uint32_t { return 60; },
};

} // namespace

const OmD3D12Api& vulkanSceneApi() { return api; }

std::optional<std::string> vulkanSceneUnavailable() {
    static const std::optional<std::string> reason = []() -> std::optional<std::string> {
        om_d3d12* ctx = nullptr;
        char error[512] = {};
        if (api.create(nullptr, 16, 16, 0, &ctx, error, sizeof error) != ok) return std::string(error);
        api.destroy(ctx);
        return std::nullopt;
    }();
    return reason;
}

const SceneTargets& lastSceneTargets() { return lastTargets; }

void setFlatNormalDepth(bool flat) { flattenNormalDepth = flat; }

} // namespace om::test
