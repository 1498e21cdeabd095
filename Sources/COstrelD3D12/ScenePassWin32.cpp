// The GPU scene pass: the root signature and the eight pipelines built from the embedded HLSL at start-up
// (d3dcompiler_47.dll loaded from System32 at run time), and the frame protocol: begin, queued draws,
// ribbons and billboards, interface quads, then the shadow, main, resolve, post and interface passes
// recorded, submitted and presented at the end.
#include "COstrelD3D12/FlatRendererContextWin32.hpp"
#include "COstrelD3D12/FlatRendererMath.hpp"

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <d3dcompiler.h>

namespace om {
extern const std::string_view embeddedMeshHlsl;
}

namespace om::FlatRenderer {

namespace Math = FlatRendererMath;

namespace {

struct Shaders {
    ID3DBlob *vsMesh, *psMesh, *psGhost, *vsShadow, *vsFull, *vsLine, *psLine, *vsBillboard, *psBillboard,
        *psPost, *psOverlay, *vsUi, *psUi;
    void releaseAll() {
        for (ID3DBlob** b : {&vsMesh, &psMesh, &psGhost, &vsShadow, &vsFull, &vsLine, &psLine, &vsBillboard,
                             &psBillboard, &psPost, &psOverlay, &vsUi, &psUi})
            release(*b);
    }
};

HRESULT compileShader(om_d3d12* ctx, pD3DCompile compile, const char* entry, const char* target,
                      ID3DBlob** out) {
    ID3DBlob* messages = nullptr;
    const HRESULT hr = compile(embeddedMeshHlsl.data(), embeddedMeshHlsl.size(), "Mesh.hlsl", nullptr,
                               nullptr, entry, target, D3DCOMPILE_OPTIMIZATION_LEVEL3, 0, out, &messages);
    if (FAILED(hr)) {
        std::string text = "no compiler message";
        if (messages && messages->GetBufferSize() > 0)
            text.assign(
                static_cast<const char*>(messages->GetBufferPointer()),
                strnlen(static_cast<const char*>(messages->GetBufferPointer()), messages->GetBufferSize()));
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        setError(ctx, "HLSL " + std::string(entry) + " (" + target + ") failed: " + text);
    }
    release(messages);
    return FAILED(hr) ? E_FAIL : S_OK;
}

HRESULT createRootSignature(om_d3d12* ctx) {
    D3D12_DESCRIPTOR_RANGE range{};
    range.RangeType = D3D12_DESCRIPTOR_RANGE_TYPE_SRV;
    range.NumDescriptors = 4;
    range.BaseShaderRegister = 1;
    range.OffsetInDescriptorsFromTableStart = D3D12_DESCRIPTOR_RANGE_OFFSET_APPEND;
    D3D12_ROOT_PARAMETER params[4]{};
    params[0].ParameterType = D3D12_ROOT_PARAMETER_TYPE_CBV;
    params[0].Descriptor.ShaderRegister = 0;
    params[0].ShaderVisibility = D3D12_SHADER_VISIBILITY_ALL;
    params[1].ParameterType = D3D12_ROOT_PARAMETER_TYPE_SRV;
    params[1].Descriptor.ShaderRegister = 0;
    params[1].ShaderVisibility = D3D12_SHADER_VISIBILITY_ALL;
    params[2].ParameterType = D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE;
    params[2].DescriptorTable.NumDescriptorRanges = 1;
    params[2].DescriptorTable.pDescriptorRanges = &range;
    params[2].ShaderVisibility = D3D12_SHADER_VISIBILITY_ALL;
    params[3].ParameterType = D3D12_ROOT_PARAMETER_TYPE_SRV;
    params[3].Descriptor.ShaderRegister = 5;
    params[3].ShaderVisibility = D3D12_SHADER_VISIBILITY_VERTEX;
    D3D12_STATIC_SAMPLER_DESC samplers[2]{};
    for (int i = 0; i < 2; ++i) {
        D3D12_STATIC_SAMPLER_DESC& s = samplers[i];
        s.AddressU = s.AddressV = s.AddressW = D3D12_TEXTURE_ADDRESS_MODE_CLAMP;
        s.BorderColor = D3D12_STATIC_BORDER_COLOR_OPAQUE_WHITE;
        s.MinLOD = 0;
        s.MaxLOD = FLT_MAX;
        s.ShaderRegister = static_cast<UINT>(i);
        s.ShaderVisibility = D3D12_SHADER_VISIBILITY_PIXEL;
    }
    samplers[0].Filter = D3D12_FILTER_COMPARISON_MIN_MAG_LINEAR_MIP_POINT;
    samplers[0].ComparisonFunc = D3D12_COMPARISON_FUNC_LESS_EQUAL;
    samplers[1].Filter = D3D12_FILTER_MIN_MAG_MIP_LINEAR;
    samplers[1].ComparisonFunc = D3D12_COMPARISON_FUNC_NEVER;
    D3D12_ROOT_SIGNATURE_DESC desc{};
    desc.NumParameters = 4;
    desc.pParameters = params;
    desc.NumStaticSamplers = 2;
    desc.pStaticSamplers = samplers;
    desc.Flags = D3D12_ROOT_SIGNATURE_FLAG_ALLOW_INPUT_ASSEMBLER_INPUT_LAYOUT;
    ID3DBlob* blob = nullptr;
    ID3DBlob* messages = nullptr;
    HRESULT hr = D3D12SerializeRootSignature(&desc, D3D_ROOT_SIGNATURE_VERSION_1, &blob, &messages);
    if (FAILED(hr)) {
        std::string text = "?";
        if (messages && messages->GetBufferSize() > 0)
            text.assign(
                static_cast<const char*>(messages->GetBufferPointer()),
                strnlen(static_cast<const char*>(messages->GetBufferPointer()), messages->GetBufferSize()));
        setError(ctx, "D3D12SerializeRootSignature failed: " + text);
        release(messages);
        return hr;
    }
    release(messages);
    hr =
        ctx->device->CreateRootSignature(0, blob->GetBufferPointer(), blob->GetBufferSize(),
                                         __uuidof(ID3D12RootSignature), reinterpret_cast<void**>(&ctx->root));
    release(blob);
    if (FAILED(hr)) return failed(ctx, "CreateRootSignature", hr);
    return S_OK;
}

const D3D12_INPUT_ELEMENT_DESC vertexLayout[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D12_INPUT_CLASSIFICATION_PER_VERTEX_DATA, 0},
    {"NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 16, D3D12_INPUT_CLASSIFICATION_PER_VERTEX_DATA, 0},
    {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 32, D3D12_INPUT_CLASSIFICATION_PER_VERTEX_DATA, 0},
    {"TEXCOORD", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 48, D3D12_INPUT_CLASSIFICATION_PER_VERTEX_DATA, 0},
};

D3D12_SHADER_BYTECODE code(ID3DBlob* blob) {
    if (!blob) return {nullptr, 0};
    return {blob->GetBufferPointer(), blob->GetBufferSize()};
}

void fillPsoDefaults(om_d3d12* ctx, D3D12_GRAPHICS_PIPELINE_STATE_DESC& d) {
    d = {};
    d.pRootSignature = ctx->root;
    d.SampleMask = 0xFFFFFFFFu;
    d.RasterizerState.FillMode = D3D12_FILL_MODE_SOLID;
    d.RasterizerState.CullMode = D3D12_CULL_MODE_NONE;
    d.RasterizerState.FrontCounterClockwise = FALSE;
    d.RasterizerState.DepthClipEnable = TRUE;
    d.DepthStencilState.DepthEnable = TRUE;
    d.DepthStencilState.DepthWriteMask = D3D12_DEPTH_WRITE_MASK_ALL;
    d.DepthStencilState.DepthFunc = D3D12_COMPARISON_FUNC_LESS_EQUAL;
    d.DepthStencilState.StencilEnable = FALSE;
    d.PrimitiveTopologyType = D3D12_PRIMITIVE_TOPOLOGY_TYPE_TRIANGLE;
    d.SampleDesc.Count = 1;
    for (D3D12_RENDER_TARGET_BLEND_DESC& b : d.BlendState.RenderTarget) {
        b.SrcBlend = b.SrcBlendAlpha = D3D12_BLEND_ONE;
        b.DestBlend = b.DestBlendAlpha = D3D12_BLEND_ZERO;
        b.BlendOp = b.BlendOpAlpha = D3D12_BLEND_OP_ADD;
        b.LogicOp = D3D12_LOGIC_OP_NOOP;
    }
    d.BlendState.RenderTarget[0].RenderTargetWriteMask = D3D12_COLOR_WRITE_ENABLE_ALL;
}

// The main pass's two high-range targets and depth at the scene's sample count.
void sceneTargets(om_d3d12* ctx, D3D12_GRAPHICS_PIPELINE_STATE_DESC& d) {
    d.NumRenderTargets = 2;
    d.RTVFormats[0] = d.RTVFormats[1] = DXGI_FORMAT_R16G16B16A16_FLOAT;
    d.BlendState.RenderTarget[1].RenderTargetWriteMask = D3D12_COLOR_WRITE_ENABLE_ALL;
    d.DSVFormat = DXGI_FORMAT_D32_FLOAT;
    d.SampleDesc.Count = ctx->samples;
}

// Target 0 blended (source factor `src`), target 1 left alone.
void blendFirstTarget(D3D12_GRAPHICS_PIPELINE_STATE_DESC& d, D3D12_BLEND src, D3D12_BLEND srcAlpha,
                      D3D12_BLEND destAlpha) {
    d.BlendState.IndependentBlendEnable = TRUE;
    D3D12_RENDER_TARGET_BLEND_DESC& b = d.BlendState.RenderTarget[0];
    b.BlendEnable = TRUE;
    b.SrcBlend = src;
    b.DestBlend = D3D12_BLEND_INV_SRC_ALPHA;
    b.SrcBlendAlpha = srcAlpha;
    b.DestBlendAlpha = destAlpha;
    d.BlendState.RenderTarget[1].RenderTargetWriteMask = 0;
}

// One back-buffer target without depth.
void screenTarget(D3D12_GRAPHICS_PIPELINE_STATE_DESC& d) {
    d.NumRenderTargets = 1;
    d.RTVFormats[0] = DXGI_FORMAT_B8G8R8A8_UNORM;
    d.DSVFormat = DXGI_FORMAT_UNKNOWN;
    d.DepthStencilState.DepthEnable = FALSE;
    d.DepthStencilState.DepthWriteMask = D3D12_DEPTH_WRITE_MASK_ZERO;
}

HRESULT makePipeline(om_d3d12* ctx, const D3D12_GRAPHICS_PIPELINE_STATE_DESC& d, const char* label,
                     ID3D12PipelineState** out) {
    const HRESULT hr = ctx->device->CreateGraphicsPipelineState(&d, __uuidof(ID3D12PipelineState),
                                                                reinterpret_cast<void**>(out));
    if (FAILED(hr)) return failed(ctx, label, hr);
    return S_OK;
}

HRESULT createPipelines(om_d3d12* ctx, const Shaders& s) {
    D3D12_GRAPHICS_PIPELINE_STATE_DESC d;
    HRESULT hr;

    fillPsoDefaults(ctx, d);
    d.VS = code(s.vsShadow);
    d.InputLayout = {vertexLayout, 4};
    d.DSVFormat = DXGI_FORMAT_D32_FLOAT;
    d.RasterizerState.DepthBias = 1500;
    d.RasterizerState.SlopeScaledDepthBias = 1.6f;
    d.BlendState.RenderTarget[0].RenderTargetWriteMask = 0;
    if (FAILED(hr = makePipeline(ctx, d, "CreateGraphicsPipelineState(shadow)", &ctx->pso_shadow))) return hr;

    fillPsoDefaults(ctx, d);
    d.VS = code(s.vsMesh);
    d.PS = code(s.psMesh);
    d.InputLayout = {vertexLayout, 4};
    sceneTargets(ctx, d);
    if (FAILED(hr = makePipeline(ctx, d, "CreateGraphicsPipelineState(opaque)", &ctx->pso_opaque))) return hr;

    d.PS = code(s.psGhost);
    d.DepthStencilState.DepthWriteMask = D3D12_DEPTH_WRITE_MASK_ZERO;
    blendFirstTarget(d, D3D12_BLEND_SRC_ALPHA, D3D12_BLEND_ONE, D3D12_BLEND_ZERO);
    if (FAILED(hr = makePipeline(ctx, d, "CreateGraphicsPipelineState(ghost)", &ctx->pso_ghost))) return hr;

    fillPsoDefaults(ctx, d);
    d.VS = code(s.vsLine);
    d.PS = code(s.psLine);
    sceneTargets(ctx, d);
    d.DepthStencilState.DepthWriteMask = D3D12_DEPTH_WRITE_MASK_ZERO;
    blendFirstTarget(d, D3D12_BLEND_ONE, D3D12_BLEND_ONE, D3D12_BLEND_INV_SRC_ALPHA);
    if (FAILED(hr = makePipeline(ctx, d, "CreateGraphicsPipelineState(lines)", &ctx->pso_line))) return hr;

    d.VS = code(s.vsBillboard);
    d.PS = code(s.psBillboard);
    if (FAILED(hr = makePipeline(ctx, d, "CreateGraphicsPipelineState(billboards)", &ctx->pso_billboard)))
        return hr;

    fillPsoDefaults(ctx, d);
    d.VS = code(s.vsFull);
    d.PS = code(s.psPost);
    screenTarget(d);
    if (FAILED(hr = makePipeline(ctx, d, "CreateGraphicsPipelineState(post)", &ctx->pso_post))) return hr;

    D3D12_RENDER_TARGET_BLEND_DESC& b = d.BlendState.RenderTarget[0];
    b.BlendEnable = TRUE;
    b.SrcBlend = D3D12_BLEND_ONE;
    b.DestBlend = D3D12_BLEND_INV_SRC_ALPHA;
    b.SrcBlendAlpha = D3D12_BLEND_ONE;
    b.DestBlendAlpha = D3D12_BLEND_ZERO;
    d.PS = code(s.psOverlay);
    if (FAILED(hr = makePipeline(ctx, d, "CreateGraphicsPipelineState(overlay)", &ctx->pso_overlay)))
        return hr;

    d.VS = code(s.vsUi);
    d.PS = code(s.psUi);
    return makePipeline(ctx, d, "CreateGraphicsPipelineState(ui)", &ctx->pso_ui);
}

HRESULT buildPipelines(om_d3d12* ctx) {
    const HMODULE compiler = LoadLibraryExW(L"d3dcompiler_47.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const auto compile =
        compiler
            ? reinterpret_cast<pD3DCompile>(reinterpret_cast<void*>(GetProcAddress(compiler, "D3DCompile")))
            : nullptr;
    if (!compile) {
        setError(ctx, "d3dcompiler_47.dll not available (HLSL cannot be compiled)");
        return E_FAIL;
    }
    Shaders s{};
    struct Stage {
        const char* entry;
        const char* target;
        ID3DBlob** out;
    };
    const Stage stages[] = {
        {"VSMesh", "vs_5_0", &s.vsMesh},
        {"PSMesh", "ps_5_0", &s.psMesh},
        {"PSGhost", "ps_5_0", &s.psGhost},
        {"VSShadow", "vs_5_0", &s.vsShadow},
        {"VSFull", "vs_5_0", &s.vsFull},
        {"VSLine", "vs_5_0", &s.vsLine},
        {"PSLine", "ps_5_0", &s.psLine},
        {"VSBillboard", "vs_5_0", &s.vsBillboard},
        {"PSBillboard", "ps_5_0", &s.psBillboard},
        {"PSPost", "ps_5_0", &s.psPost},
        {"PSOverlay", "ps_5_0", &s.psOverlay},
        {"VSUI", "vs_5_0", &s.vsUi},
        {"PSUI", "ps_5_0", &s.psUi},
    };
    HRESULT hr = S_OK;
    for (const Stage& stage : stages)
        if (FAILED(hr = compileShader(ctx, compile, stage.entry, stage.target, stage.out))) break;
    if (SUCCEEDED(hr)) hr = createPipelines(ctx, s);
    s.releaseAll();
    return hr;
}

HRESULT createHeap(om_d3d12* ctx, D3D12_DESCRIPTOR_HEAP_TYPE type, UINT count, bool visible,
                   const char* label, ID3D12DescriptorHeap** out, std::uint32_t* stride) {
    D3D12_DESCRIPTOR_HEAP_DESC desc{};
    desc.Type = type;
    desc.NumDescriptors = count;
    desc.Flags = visible ? D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE : D3D12_DESCRIPTOR_HEAP_FLAG_NONE;
    const HRESULT hr = ctx->device->CreateDescriptorHeap(&desc, __uuidof(ID3D12DescriptorHeap),
                                                         reinterpret_cast<void**>(out));
    if (FAILED(hr)) return failed(ctx, label, hr);
    *stride = ctx->device->GetDescriptorHandleIncrementSize(type);
    return S_OK;
}

void viewport(ID3D12GraphicsCommandList* list, std::uint32_t w, std::uint32_t h) {
    const D3D12_VIEWPORT v{0, 0, static_cast<float>(w), static_cast<float>(h), 0, 1};
    const D3D12_RECT r{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
    list->RSSetViewports(1, &v);
    list->RSSetScissorRects(1, &r);
}

// Issues the queued draws of the ghost pass, or of the opaque and water passes, in the order queued.
void drawBatches(om_d3d12* ctx, D3D12_GPU_VIRTUAL_ADDRESS base, bool ghost) {
    for (std::uint32_t i = 0; i < ctx->draw_n; ++i) {
        const om_draw& d = ctx->draws[i];
        if ((d.pass == 2) != ghost) continue;
        const om_mesh& mesh = ctx->meshes[d.mesh];
        if (!mesh.vb) continue;
        ctx->list->SetGraphicsRootShaderResourceView(1, base + d.offset);
        ctx->list->IASetVertexBuffers(0, 1, &mesh.vbv);
        ctx->list->IASetIndexBuffer(&mesh.ibv);
        ctx->list->DrawIndexedInstanced(mesh.index_count, d.count, 0, 0, 0);
    }
}

bool sceneContext(const om_d3d12* ctx) { return ctx && ctx->scene_ready; }

// Copies a block into the per-frame buffer; none when it is refused for lack of room.
std::optional<std::uint64_t> placeData(om_d3d12* ctx, const void* data, std::uint64_t bytes) {
    const auto offset = Math::placeBlock(ctx->scene_off, bytes, ctx->dropped);
    if (offset) std::memcpy(ctx->scene_ptr + *offset, data, bytes);
    return offset;
}

} // namespace

HRESULT createScene(om_d3d12* ctx) {
    ctx->samples = 1;
    progress("scene: start");
    D3D12_FEATURE_DATA_MULTISAMPLE_QUALITY_LEVELS levels{};
    levels.Format = DXGI_FORMAT_R16G16B16A16_FLOAT;
    levels.SampleCount = 4;
    if (SUCCEEDED(ctx->device->CheckFeatureSupport(D3D12_FEATURE_MULTISAMPLE_QUALITY_LEVELS, &levels,
                                                   sizeof levels)) &&
        levels.NumQualityLevels >= 1)
        ctx->samples = 4;
    HRESULT hr = createRootSignature(ctx);
    if (FAILED(hr)) return hr;
    progress("scene: root signature ok, msaa x%u", ctx->samples);
    hr = buildPipelines(ctx);
    progress("scene: pipelines %s", SUCCEEDED(hr) ? "ok" : ctx->error);
    if (FAILED(hr)) return hr;
    if (FAILED(hr = createHeap(ctx, D3D12_DESCRIPTOR_HEAP_TYPE_DSV, 2, false, "CreateDescriptorHeap(DSV)",
                               &ctx->dsv_heap, &ctx->dsv_stride)))
        return hr;
    if (FAILED(hr = createHeap(ctx, D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV, 4, true,
                               "CreateDescriptorHeap(SRV)", &ctx->srv_heap, &ctx->srv_stride)))
        return hr;
    // The HUD layer's slot holds a null view until the layer exists.
    D3D12_SHADER_RESOURCE_VIEW_DESC none{};
    none.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    none.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2D;
    none.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
    none.Texture2D.MipLevels = 1;
    ctx->device->CreateShaderResourceView(nullptr, &none, heapCpu(ctx->srv_heap, ctx->srv_stride, 1));
    if (FAILED(hr = createTargets(ctx))) return hr;
    progress("scene: targets ok");
    if (FAILED(hr = recreateShadowMap(ctx))) return hr;
    if (FAILED(hr = createBuffer(ctx, D3D12_HEAP_TYPE_UPLOAD, Math::sceneBufferBytes,
                                 D3D12_RESOURCE_STATE_GENERIC_READ, "CreateCommittedResource(scene upload)",
                                 &ctx->scene_upload)))
        return hr;
    void* mapped = nullptr;
    const D3D12_RANGE nothing{0, 0};
    if (FAILED(hr = ctx->scene_upload->Map(0, &nothing, &mapped)))
        return failed(ctx, "ID3D12Resource::Map(scene upload)", hr);
    ctx->scene_ptr = static_cast<std::uint8_t*>(mapped);

    UINT64 frequency = 0;
    if (SUCCEEDED(ctx->queue->GetTimestampFrequency(&frequency)) && frequency > 0) {
        D3D12_QUERY_HEAP_DESC queries{};
        queries.Type = D3D12_QUERY_HEAP_TYPE_TIMESTAMP;
        queries.Count = 5;
        const bool made =
            SUCCEEDED(ctx->device->CreateQueryHeap(&queries, __uuidof(ID3D12QueryHeap),
                                                   reinterpret_cast<void**>(&ctx->ts_heap))) &&
            SUCCEEDED(createBuffer(ctx, D3D12_HEAP_TYPE_READBACK, 40, D3D12_RESOURCE_STATE_COPY_DEST,
                                   "timestamp readback", &ctx->ts_readback));
        if (made) {
            ctx->ts_freq = frequency;
        } else {
            // Timing stays off for the context's life.
            release(ctx->ts_heap);
            release(ctx->ts_readback);
            ctx->error[0] = '\0';
        }
    }
    ctx->scene_ready = 1;
    progress("scene: ready (%ux%u, shadow map %u, instance buffer %u MB)", ctx->width, ctx->height,
             ctx->shadow_size, static_cast<unsigned>(Math::sceneBufferBytes >> 20));
    return S_OK;
}

void destroyScene(om_d3d12* ctx) {
    if (ctx->scene_upload && ctx->scene_ptr) ctx->scene_upload->Unmap(0, nullptr);
    ctx->scene_ptr = nullptr;
    release(ctx->ts_heap);
    release(ctx->ts_readback);
    release(ctx->scene_upload);
    release(ctx->overlay_tex);
    release(ctx->shadow);
    release(ctx->depth);
    release(ctx->msaa);
    release(ctx->msaa_nd);
    release(ctx->post_color);
    release(ctx->post_nd);
    release(ctx->srv_heap);
    release(ctx->dsv_heap);
    for (ID3D12PipelineState** p : {&ctx->pso_shadow, &ctx->pso_opaque, &ctx->pso_ghost, &ctx->pso_line,
                                    &ctx->pso_billboard, &ctx->pso_post, &ctx->pso_overlay, &ctx->pso_ui})
        release(*p);
    release(ctx->root);
}

} // namespace om::FlatRenderer

using namespace om::FlatRenderer;

extern "C" {

std::int32_t om_d3d12_scene_begin(om_d3d12* ctx, const float* constants, const float* clear_rgba,
                                  std::int32_t shadows) {
    if (!sceneContext(ctx) || !constants || !clear_rgba) return E_INVALIDARG;
    const HRESULT hr = settle(ctx);
    if (FAILED(hr)) return hr;
    std::memcpy(ctx->scene_ptr, constants, om::FlatRendererMath::constantFloats * sizeof(float));
    ctx->scene_off = om::FlatRendererMath::firstBlockOffset;
    ctx->draw_n = ctx->line_n = ctx->bb_n = ctx->ui_n = ctx->dropped = 0;
    std::memcpy(ctx->clear, clear_rgba, sizeof ctx->clear);
    ctx->shadows = shadows;
    return S_OK;
}

std::int32_t om_d3d12_scene_draw(om_d3d12* ctx, std::uint32_t mesh_id, std::int32_t pass,
                                 const float* instances, std::uint32_t count) {
    if (!sceneContext(ctx) || !instances) return E_INVALIDARG;
    if (count == 0) return S_OK;
    if (mesh_id == 0 || mesh_id > ctx->mesh_cap || !ctx->meshes[mesh_id - 1].vb) {
        char text[64];
        std::snprintf(text, sizeof text, "scene_draw: unknown mesh #%u", mesh_id);
        setError(ctx, text);
        return E_INVALIDARG;
    }
    const std::uint64_t bytes = static_cast<std::uint64_t>(count) * om::FlatRendererMath::instanceBytes;
    std::uint64_t probe = ctx->scene_off;
    std::uint32_t refused = 0;
    if (!om::FlatRendererMath::placeBlock(probe, bytes, refused)) {
        ctx->dropped += 1;
        return S_OK;
    }
    if (ctx->draw_n == ctx->draw_cap) {
        const std::uint32_t cap = ctx->draw_cap ? ctx->draw_cap * 2 : 256;
        auto* grown = static_cast<om_draw*>(std::realloc(ctx->draws, cap * sizeof(om_draw)));
        if (!grown) return E_OUTOFMEMORY;
        ctx->draws = grown;
        ctx->draw_cap = cap;
    }
    const auto offset = placeData(ctx, instances, bytes);
    ctx->draws[ctx->draw_n++] = {mesh_id - 1, pass, *offset, count};
    return S_OK;
}

std::int32_t om_d3d12_scene_overlays(om_d3d12* ctx, const float* lines, std::uint32_t line_vertices,
                                     const float* billboards, std::uint32_t billboard_count) {
    if (!sceneContext(ctx)) return E_INVALIDARG;
    if (lines && line_vertices > 0) {
        if (const auto offset = placeData(ctx, lines,
                                          static_cast<std::uint64_t>(line_vertices) *
                                              om::FlatRendererMath::lineVertexBytes)) {
            ctx->line_off = *offset;
            ctx->line_n = om::FlatRendererMath::ribbonVertices(line_vertices);
        }
    }
    if (billboards && billboard_count > 0) {
        if (const auto offset = placeData(ctx, billboards,
                                          static_cast<std::uint64_t>(billboard_count) *
                                              om::FlatRendererMath::billboardBytes)) {
            ctx->bb_off = *offset;
            ctx->bb_n = billboard_count;
        }
    }
    return S_OK;
}

std::int32_t om_d3d12_scene_ui(om_d3d12* ctx, const float* quads, std::uint32_t count,
                               const std::uint32_t* atlas_bgra, std::uint32_t atlas_w,
                               std::uint32_t atlas_h) {
    if (!sceneContext(ctx)) return E_INVALIDARG;
    if (quads && count > 0) {
        if (const auto offset =
                placeData(ctx, quads, static_cast<std::uint64_t>(count) * om::FlatRendererMath::quadBytes)) {
            ctx->ui_off = *offset;
            ctx->ui_n = count;
        }
    }
    if (atlas_bgra && atlas_w > 0 && atlas_h > 0) {
        HRESULT hr = ensureUpload(ctx, atlas_w, atlas_h);
        if (SUCCEEDED(hr)) hr = ensureOverlay(ctx, atlas_w, atlas_h);
        if (FAILED(hr)) return hr;
        stageRows(ctx, atlas_bgra, atlas_w, atlas_w, atlas_h);
        ctx->ui_atlas_w = atlas_w;
        ctx->ui_atlas_h = atlas_h;
        ctx->ui_atlas_dirty = 1;
    }
    return S_OK;
}

std::int32_t om_d3d12_scene_end(om_d3d12* ctx, const std::uint32_t* overlay_bgra, std::uint32_t overlay_w,
                                std::uint32_t overlay_h, std::int32_t vsync, std::int32_t capture) {
    if (!sceneContext(ctx)) return E_INVALIDARG;
    HRESULT hr = flushUploads(ctx);
    if (SUCCEEDED(hr)) hr = settle(ctx);
    if (FAILED(hr)) return hr;
    readTimestamps(ctx);
    const bool first = ctx->presents == 0;
    if (first)
        progress("first frame: %u draws, %u MB of instances", ctx->draw_n,
                 static_cast<unsigned>(ctx->scene_off >> 20));

    const bool hudLayer = overlay_bgra && overlay_w > 0 && overlay_h > 0;
    std::uint32_t ow = 0, oh = 0;
    if (hudLayer) {
        ow = overlay_w < ctx->width ? overlay_w : ctx->width;
        oh = overlay_h < ctx->height ? overlay_h : ctx->height;
        if (FAILED(hr = ensureUpload(ctx, ow, oh))) return hr;
        stageRows(ctx, overlay_bgra, overlay_w, ow, oh);
        if (FAILED(hr = ensureOverlay(ctx, ow, oh))) return hr;
    }
    if (capture && FAILED(hr = ensureReadback(ctx))) return hr;

    ID3D12GraphicsCommandList* list = ctx->list;
    ID3D12Resource* back = ctx->back[ctx->swap->GetCurrentBackBufferIndex()];
    if (FAILED(hr = ctx->allocator->Reset())) return failed(ctx, "ID3D12CommandAllocator::Reset", hr);
    if (FAILED(hr = list->Reset(ctx->allocator, nullptr)))
        return failed(ctx, "ID3D12GraphicsCommandList::Reset", hr);
    ID3D12DescriptorHeap* heaps[] = {ctx->srv_heap};
    list->SetDescriptorHeaps(1, heaps);
    list->SetGraphicsRootSignature(ctx->root);
    const D3D12_GPU_VIRTUAL_ADDRESS base = ctx->scene_upload->GetGPUVirtualAddress();
    const D3D12_GPU_DESCRIPTOR_HANDLE table = heapGpu(ctx->srv_heap, ctx->srv_stride, 0);
    const auto bindFrame = [&] {
        list->SetGraphicsRootConstantBufferView(0, base);
        list->SetGraphicsRootDescriptorTable(2, table);
    };
    list->IASetPrimitiveTopology(D3D_PRIMITIVE_TOPOLOGY_TRIANGLELIST);

    // The HUD layer, or a newly staged atlas, into the layer texture.
    const bool stageAtlas = !hudLayer && ctx->ui_atlas_dirty;
    if (hudLayer || stageAtlas) {
        ctx->ui_atlas_dirty = 0;
        barrier(list, ctx->overlay_tex, D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE,
                D3D12_RESOURCE_STATE_COPY_DEST);
        copyStaged(ctx, ctx->overlay_tex, hudLayer ? ow : ctx->ui_atlas_w, hudLayer ? oh : ctx->ui_atlas_h);
        barrier(list, ctx->overlay_tex, D3D12_RESOURCE_STATE_COPY_DEST,
                D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE);
    }
    const bool timing = ctx->ts_heap != nullptr;
    const auto stamp = [&](UINT i) {
        if (timing) list->EndQuery(ctx->ts_heap, D3D12_QUERY_TYPE_TIMESTAMP, i);
    };
    stamp(0);
    if (first) progress("first frame: recording shadow pass");

    // Shadow pass: the map is always cleared, so that with shadows off every surface is sunlit.
    barrier(list, ctx->shadow, D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE, D3D12_RESOURCE_STATE_DEPTH_WRITE);
    const D3D12_CPU_DESCRIPTOR_HANDLE shadowView = heapCpu(ctx->dsv_heap, ctx->dsv_stride, 1);
    list->OMSetRenderTargets(0, nullptr, FALSE, &shadowView);
    list->ClearDepthStencilView(shadowView, D3D12_CLEAR_FLAG_DEPTH, 1.0f, 0, 0, nullptr);
    if (ctx->shadows) {
        viewport(list, ctx->shadow_size, ctx->shadow_size);
        list->SetPipelineState(ctx->pso_shadow);
        bindFrame();
        drawBatches(ctx, base, false);
    }
    barrier(list, ctx->shadow, D3D12_RESOURCE_STATE_DEPTH_WRITE, D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE);
    stamp(1);
    if (first) progress("first frame: recording main pass");

    // Main pass into the multisampled colour and normal/depth targets.
    const D3D12_CPU_DESCRIPTOR_HANDLE targets[2] = {heapCpu(ctx->rtv_heap, ctx->rtv_stride, 3),
                                                    heapCpu(ctx->rtv_heap, ctx->rtv_stride, 4)};
    const D3D12_CPU_DESCRIPTOR_HANDLE depthView = heapCpu(ctx->dsv_heap, ctx->dsv_stride, 0);
    list->OMSetRenderTargets(2, targets, FALSE, &depthView);
    const float zero[4] = {0, 0, 0, 0};
    list->ClearRenderTargetView(targets[0], ctx->clear, 0, nullptr);
    list->ClearRenderTargetView(targets[1], zero, 0, nullptr);
    list->ClearDepthStencilView(depthView, D3D12_CLEAR_FLAG_DEPTH, 1.0f, 0, 0, nullptr);
    viewport(list, ctx->scene_w, ctx->scene_h);
    bindFrame();
    list->SetPipelineState(ctx->pso_opaque);
    drawBatches(ctx, base, false);
    list->SetPipelineState(ctx->pso_ghost);
    drawBatches(ctx, base, true);
    if (ctx->line_n > 0) {
        list->SetPipelineState(ctx->pso_line);
        list->SetGraphicsRootShaderResourceView(3, base + ctx->line_off);
        list->DrawInstanced(ctx->line_n, 1, 0, 0);
    }
    if (ctx->bb_n > 0) {
        list->SetPipelineState(ctx->pso_billboard);
        list->SetGraphicsRootShaderResourceView(3, base + ctx->bb_off);
        list->IASetPrimitiveTopology(D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
        list->DrawInstanced(4, ctx->bb_n, 0, 0);
        list->IASetPrimitiveTopology(D3D_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    }
    stamp(2);

    // Resolve both targets for the post pass.
    const bool multi = ctx->samples >= 2;
    ID3D12Resource* pairs[2][2] = {{ctx->msaa, ctx->post_color}, {ctx->msaa_nd, ctx->post_nd}};
    for (auto& pair : pairs) {
        const auto source = multi ? D3D12_RESOURCE_STATE_RESOLVE_SOURCE : D3D12_RESOURCE_STATE_COPY_SOURCE;
        const auto dest = multi ? D3D12_RESOURCE_STATE_RESOLVE_DEST : D3D12_RESOURCE_STATE_COPY_DEST;
        barrier(list, pair[0], D3D12_RESOURCE_STATE_RENDER_TARGET, source);
        barrier(list, pair[1], D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE, dest);
        if (multi)
            list->ResolveSubresource(pair[1], 0, pair[0], 0, DXGI_FORMAT_R16G16B16A16_FLOAT);
        else
            list->CopyResource(pair[1], pair[0]);
        barrier(list, pair[1], dest, D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE);
        barrier(list, pair[0], source, D3D12_RESOURCE_STATE_RENDER_TARGET);
    }
    stamp(3);

    // Post pass into the back buffer, then the interface over it.
    barrier(list, back, D3D12_RESOURCE_STATE_PRESENT, D3D12_RESOURCE_STATE_RENDER_TARGET);
    const D3D12_CPU_DESCRIPTOR_HANDLE backView =
        heapCpu(ctx->rtv_heap, ctx->rtv_stride, ctx->swap->GetCurrentBackBufferIndex());
    list->OMSetRenderTargets(1, &backView, FALSE, nullptr);
    viewport(list, ctx->width, ctx->height);
    list->SetPipelineState(ctx->pso_post);
    bindFrame();
    list->DrawInstanced(3, 1, 0, 0);
    if (ctx->ui_n > 0) {
        list->SetPipelineState(ctx->pso_ui);
        list->SetGraphicsRootShaderResourceView(3, base + ctx->ui_off);
        list->IASetPrimitiveTopology(D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
        list->DrawInstanced(4, ctx->ui_n, 0, 0);
        list->IASetPrimitiveTopology(D3D_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    } else if (hudLayer) {
        list->SetPipelineState(ctx->pso_overlay);
        list->DrawInstanced(3, 1, 0, 0);
    }
    stamp(4);
    if (timing) {
        list->ResolveQueryData(ctx->ts_heap, D3D12_QUERY_TYPE_TIMESTAMP, 0, 5, ctx->ts_readback, 0);
        ctx->ts_pending = 1;
    }
    if (first) progress("first frame: submitting");

    D3D12_RESOURCE_STATES from = D3D12_RESOURCE_STATE_RENDER_TARGET;
    if (capture) {
        barrier(list, back, D3D12_RESOURCE_STATE_RENDER_TARGET, D3D12_RESOURCE_STATE_COPY_SOURCE);
        D3D12_TEXTURE_COPY_LOCATION dst{};
        dst.pResource = ctx->readback;
        dst.Type = D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT;
        dst.PlacedFootprint.Footprint = {DXGI_FORMAT_B8G8R8A8_UNORM, ctx->width, ctx->height, 1,
                                         ctx->readback_pitch};
        D3D12_TEXTURE_COPY_LOCATION src{};
        src.pResource = back;
        src.Type = D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX;
        list->CopyTextureRegion(&dst, 0, 0, 0, &src, nullptr);
        from = D3D12_RESOURCE_STATE_COPY_SOURCE;
    }
    hr = submitPresent(ctx, back, from, vsync);
    if (first) progress("first frame: presented (hr %08lX)", static_cast<unsigned long>(hr));
    ctx->captured = capture && SUCCEEDED(hr) ? 1 : 0;
    if (FAILED(hr)) ctx->ts_pending = 0;
    return hr;
}

} // extern "C"
