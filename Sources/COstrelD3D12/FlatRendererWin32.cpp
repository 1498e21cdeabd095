// The flat renderer's device part: creation and destruction, the flip-model swap chain and the fence,
// resizing, the two CPU presentation paths, mesh upload, capture read-back and GPU timing.
#include "COstrelD3D12/FlatRendererContextWin32.hpp"
#include "COstrelD3D12/FlatRendererMath.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace om::FlatRenderer {

namespace Math = FlatRendererMath;

HRESULT failed(om_d3d12* ctx, std::string_view label, HRESULT result) {
    setError(ctx, Math::failedText(label, result));
    return result;
}

void setError(om_d3d12* ctx, std::string_view text) { Math::copyText(text, ctx->error, sizeof ctx->error); }

void progress(const char* format, ...) {
    std::fputs("  d3d12: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

std::int64_t qpc() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

D3D12_CPU_DESCRIPTOR_HANDLE heapCpu(ID3D12DescriptorHeap* heap, std::uint32_t stride, std::uint32_t slot) {
    D3D12_CPU_DESCRIPTOR_HANDLE h = heap->GetCPUDescriptorHandleForHeapStart();
    h.ptr += static_cast<SIZE_T>(stride) * slot;
    return h;
}

D3D12_GPU_DESCRIPTOR_HANDLE heapGpu(ID3D12DescriptorHeap* heap, std::uint32_t stride, std::uint32_t slot) {
    D3D12_GPU_DESCRIPTOR_HANDLE h = heap->GetGPUDescriptorHandleForHeapStart();
    h.ptr += static_cast<UINT64>(stride) * slot;
    return h;
}

D3D12_RESOURCE_DESC bufferDesc(std::uint64_t bytes) {
    D3D12_RESOURCE_DESC d{};
    d.Dimension = D3D12_RESOURCE_DIMENSION_BUFFER;
    d.Width = bytes;
    d.Height = 1;
    d.DepthOrArraySize = 1;
    d.MipLevels = 1;
    d.Format = DXGI_FORMAT_UNKNOWN;
    d.SampleDesc.Count = 1;
    d.Layout = D3D12_TEXTURE_LAYOUT_ROW_MAJOR;
    return d;
}

D3D12_RESOURCE_DESC textureDesc(std::uint32_t width, std::uint32_t height, DXGI_FORMAT format,
                                std::uint32_t samples, D3D12_RESOURCE_FLAGS flags) {
    D3D12_RESOURCE_DESC d{};
    d.Dimension = D3D12_RESOURCE_DIMENSION_TEXTURE2D;
    d.Width = width;
    d.Height = height;
    d.DepthOrArraySize = 1;
    d.MipLevels = 1;
    d.Format = format;
    d.SampleDesc.Count = samples;
    d.Layout = D3D12_TEXTURE_LAYOUT_UNKNOWN;
    d.Flags = flags;
    return d;
}

namespace {

D3D12_HEAP_PROPERTIES heapOf(D3D12_HEAP_TYPE type) {
    D3D12_HEAP_PROPERTIES p{};
    p.Type = type;
    p.CreationNodeMask = 1;
    p.VisibleNodeMask = 1;
    return p;
}

D3D12_CPU_DESCRIPTOR_HANDLE rtvHandle(om_d3d12* ctx, std::uint32_t slot) {
    return heapCpu(ctx->rtv_heap, ctx->rtv_stride, slot);
}

HRESULT acquireBuffers(om_d3d12* ctx) {
    for (UINT i = 0; i < 3; ++i) {
        const HRESULT hr =
            ctx->swap->GetBuffer(i, __uuidof(ID3D12Resource), reinterpret_cast<void**>(&ctx->back[i]));
        if (FAILED(hr)) return failed(ctx, "IDXGISwapChain::GetBuffer", hr);
        ctx->device->CreateRenderTargetView(ctx->back[i], nullptr, rtvHandle(ctx, i));
    }
    return S_OK;
}

void releaseBuffers(om_d3d12* ctx) {
    for (ID3D12Resource*& b : ctx->back)
        release(b);
}

HRESULT createTarget(om_d3d12* ctx, DXGI_FORMAT format, std::uint32_t samples, D3D12_RESOURCE_FLAGS flags,
                     D3D12_RESOURCE_STATES state, const D3D12_CLEAR_VALUE* clear, std::string_view label,
                     ID3D12Resource** out) {
    const D3D12_HEAP_PROPERTIES heap = heapOf(D3D12_HEAP_TYPE_DEFAULT);
    const D3D12_RESOURCE_DESC desc = textureDesc(ctx->scene_w, ctx->scene_h, format, samples, flags);
    const HRESULT hr =
        ctx->device->CreateCommittedResource(&heap, D3D12_HEAP_FLAG_NONE, &desc, state, clear,
                                             __uuidof(ID3D12Resource), reinterpret_cast<void**>(out));
    if (FAILED(hr)) return failed(ctx, label, hr);
    return S_OK;
}

// Picks the first hardware adapter that makes a feature-level 11.0 device, or WARP when asked.
HRESULT pickAdapter(om_d3d12* ctx, bool warp, IDXGIAdapter1** out) {
    if (warp) {
        const HRESULT hr =
            ctx->factory->EnumWarpAdapter(__uuidof(IDXGIAdapter1), reinterpret_cast<void**>(out));
        if (FAILED(hr)) return failed(ctx, "IDXGIFactory4::EnumWarpAdapter", hr);
        return S_OK;
    }
    for (UINT i = 0;; ++i) {
        IDXGIAdapter1* adapter = nullptr;
        if (ctx->factory->EnumAdapters1(i, &adapter) == DXGI_ERROR_NOT_FOUND) break;
        if (!adapter) continue;
        DXGI_ADAPTER_DESC1 desc{};
        if (FAILED(adapter->GetDesc1(&desc)) || (desc.Flags & DXGI_ADAPTER_FLAG_SOFTWARE)) {
            adapter->Release();
            continue;
        }
        if (SUCCEEDED(D3D12CreateDevice(adapter, D3D_FEATURE_LEVEL_11_0, __uuidof(ID3D12Device), nullptr))) {
            *out = adapter;
            return S_OK;
        }
        adapter->Release();
    }
    setError(ctx, "no hardware adapter supports Direct3D 12 (try --warp)");
    return DXGI_ERROR_UNSUPPORTED;
}

HRESULT begin(om_d3d12* ctx, D3D12_RESOURCE_STATES state, ID3D12Resource** back) {
    HRESULT hr = flushUploads(ctx);
    if (SUCCEEDED(hr)) hr = settle(ctx);
    if (FAILED(hr)) return hr;
    *back = ctx->back[ctx->swap->GetCurrentBackBufferIndex()];
    hr = ctx->allocator->Reset();
    if (FAILED(hr)) return failed(ctx, "ID3D12CommandAllocator::Reset", hr);
    hr = ctx->list->Reset(ctx->allocator, nullptr);
    if (FAILED(hr)) return failed(ctx, "ID3D12GraphicsCommandList::Reset", hr);
    barrier(ctx->list, *back, D3D12_RESOURCE_STATE_PRESENT, state);
    return S_OK;
}

// A committed upload buffer holding a copy of the data.
HRESULT uploadBufferWith(om_d3d12* ctx, const void* data, std::uint64_t size, std::string_view label,
                         ID3D12Resource** out) {
    HRESULT hr =
        createBuffer(ctx, D3D12_HEAP_TYPE_UPLOAD, size, D3D12_RESOURCE_STATE_GENERIC_READ, label, out);
    if (FAILED(hr)) return hr;
    void* mapped = nullptr;
    const D3D12_RANGE none{0, 0};
    hr = (*out)->Map(0, &none, &mapped);
    if (FAILED(hr)) {
        release(*out);
        return failed(ctx, label, hr);
    }
    std::memcpy(mapped, data, size);
    (*out)->Unmap(0, nullptr);
    return S_OK;
}

// A default-heap buffer whose contents come from a staging buffer in the next upload batch.
HRESULT gpuBufferWith(om_d3d12* ctx, const void* data, std::uint64_t size, D3D12_RESOURCE_STATES final,
                      std::string_view label, ID3D12Resource** out) {
    if (ctx->pending_n == ctx->pending_cap) {
        const std::uint32_t cap = ctx->pending_cap ? ctx->pending_cap * 2 : 64;
        auto* grown =
            static_cast<om_pending_upload*>(std::realloc(ctx->pending, cap * sizeof(om_pending_upload)));
        if (!grown) return E_OUTOFMEMORY;
        ctx->pending = grown;
        ctx->pending_cap = cap;
    }
    ID3D12Resource* staging = nullptr;
    HRESULT hr = uploadBufferWith(ctx, data, size, label, &staging);
    if (FAILED(hr)) return hr;
    hr = createBuffer(ctx, D3D12_HEAP_TYPE_DEFAULT, size, D3D12_RESOURCE_STATE_COPY_DEST, label, out);
    if (FAILED(hr)) {
        release(staging);
        return hr;
    }
    ctx->pending[ctx->pending_n++] = {staging, *out, final};
    ctx->pending_bytes += size;
    return S_OK;
}

// Flushes a batch once its staging buffers pass this size, so a large library never holds them all.
constexpr std::uint64_t uploadBatchBytes = 64ull << 20;

} // namespace

HRESULT createBuffer(om_d3d12* ctx, D3D12_HEAP_TYPE heap, std::uint64_t bytes, D3D12_RESOURCE_STATES state,
                     std::string_view label, ID3D12Resource** out) {
    const D3D12_HEAP_PROPERTIES props = heapOf(heap);
    const D3D12_RESOURCE_DESC desc = bufferDesc(bytes);
    const HRESULT hr =
        ctx->device->CreateCommittedResource(&props, D3D12_HEAP_FLAG_NONE, &desc, state, nullptr,
                                             __uuidof(ID3D12Resource), reinterpret_cast<void**>(out));
    if (FAILED(hr)) return failed(ctx, label, hr);
    return S_OK;
}

void barrier(ID3D12GraphicsCommandList* list, ID3D12Resource* resource, D3D12_RESOURCE_STATES from,
             D3D12_RESOURCE_STATES to) {
    D3D12_RESOURCE_BARRIER b{};
    b.Type = D3D12_RESOURCE_BARRIER_TYPE_TRANSITION;
    b.Transition.pResource = resource;
    b.Transition.Subresource = D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES;
    b.Transition.StateBefore = from;
    b.Transition.StateAfter = to;
    list->ResourceBarrier(1, &b);
}

HRESULT settle(om_d3d12* ctx) {
    if (ctx->fence->GetCompletedValue() >= ctx->fence_value) return S_OK;
    const std::int64_t start = qpc();
    const HRESULT hr = ctx->fence->SetEventOnCompletion(ctx->fence_value, ctx->fence_event);
    if (FAILED(hr)) return failed(ctx, "ID3D12Fence::SetEventOnCompletion", hr);
    WaitForSingleObject(ctx->fence_event, INFINITE);
    ctx->wait_ticks += qpc() - start;
    return S_OK;
}

HRESULT waitGpu(om_d3d12* ctx) {
    ctx->fence_value += 1;
    HRESULT hr = ctx->queue->Signal(ctx->fence, ctx->fence_value);
    if (FAILED(hr)) return failed(ctx, "ID3D12CommandQueue::Signal", hr);
    if (ctx->fence->GetCompletedValue() < ctx->fence_value) {
        hr = ctx->fence->SetEventOnCompletion(ctx->fence_value, ctx->fence_event);
        if (FAILED(hr)) return failed(ctx, "ID3D12Fence::SetEventOnCompletion", hr);
        WaitForSingleObject(ctx->fence_event, INFINITE);
    }
    return S_OK;
}

HRESULT submitPresent(om_d3d12* ctx, ID3D12Resource* back, D3D12_RESOURCE_STATES state, std::int32_t vsync) {
    barrier(ctx->list, back, state, D3D12_RESOURCE_STATE_PRESENT);
    HRESULT hr = ctx->list->Close();
    if (FAILED(hr)) return failed(ctx, "ID3D12GraphicsCommandList::Close", hr);
    ID3D12CommandList* lists[] = {ctx->list};
    ctx->queue->ExecuteCommandLists(1, lists);
    const std::int64_t start = qpc();
    hr = ctx->swap->Present(Math::syncInterval(vsync), 0);
    if (FAILED(hr)) return failed(ctx, "IDXGISwapChain::Present", hr);
    ctx->presents += 1;
    ctx->present_ticks += qpc() - start;
    ctx->fence_value += 1;
    hr = ctx->queue->Signal(ctx->fence, ctx->fence_value);
    if (FAILED(hr)) return failed(ctx, "ID3D12CommandQueue::Signal", hr);
    return S_OK;
}

HRESULT ensureUpload(om_d3d12* ctx, std::uint32_t w, std::uint32_t h) {
    const std::uint32_t pitch = Math::rowPitch(w * 4);
    if (ctx->upload && ctx->upload_pitch >= pitch && ctx->upload_rows >= h) return S_OK;
    if (ctx->upload) ctx->upload->Unmap(0, nullptr);
    release(ctx->upload);
    ctx->upload_ptr = nullptr;
    ctx->upload_pitch = ctx->upload_rows = 0;
    HRESULT hr =
        createBuffer(ctx, D3D12_HEAP_TYPE_UPLOAD, static_cast<std::uint64_t>(pitch) * h,
                     D3D12_RESOURCE_STATE_GENERIC_READ, "CreateCommittedResource(upload)", &ctx->upload);
    if (FAILED(hr)) return hr;
    void* mapped = nullptr;
    const D3D12_RANGE none{0, 0};
    hr = ctx->upload->Map(0, &none, &mapped);
    if (FAILED(hr)) {
        release(ctx->upload);
        return failed(ctx, "ID3D12Resource::Map(upload)", hr);
    }
    ctx->upload_ptr = static_cast<std::uint8_t*>(mapped);
    ctx->upload_pitch = pitch;
    ctx->upload_rows = h;
    return S_OK;
}

void stageRows(om_d3d12* ctx, const std::uint32_t* pixels, std::uint32_t sourceWidth, std::uint32_t w,
               std::uint32_t h) {
    for (std::uint32_t y = 0; y < h; ++y)
        std::memcpy(ctx->upload_ptr + static_cast<std::size_t>(y) * ctx->upload_pitch,
                    pixels + static_cast<std::size_t>(y) * sourceWidth, static_cast<std::size_t>(w) * 4);
}

void copyStaged(om_d3d12* ctx, ID3D12Resource* texture, std::uint32_t w, std::uint32_t h) {
    D3D12_TEXTURE_COPY_LOCATION dst{};
    dst.pResource = texture;
    dst.Type = D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX;
    dst.SubresourceIndex = 0;
    D3D12_TEXTURE_COPY_LOCATION src{};
    src.pResource = ctx->upload;
    src.Type = D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT;
    src.PlacedFootprint.Offset = 0;
    src.PlacedFootprint.Footprint.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    src.PlacedFootprint.Footprint.Width = w;
    src.PlacedFootprint.Footprint.Height = h;
    src.PlacedFootprint.Footprint.Depth = 1;
    src.PlacedFootprint.Footprint.RowPitch = ctx->upload_pitch;
    ctx->list->CopyTextureRegion(&dst, 0, 0, 0, &src, nullptr);
}

HRESULT ensureReadback(om_d3d12* ctx) {
    const std::uint32_t pitch = Math::rowPitch(ctx->width * 4);
    if (ctx->readback && ctx->readback_pitch == pitch && ctx->readback_w == ctx->width &&
        ctx->readback_h == ctx->height)
        return S_OK;
    release(ctx->readback);
    const HRESULT hr =
        createBuffer(ctx, D3D12_HEAP_TYPE_READBACK, static_cast<std::uint64_t>(pitch) * ctx->height,
                     D3D12_RESOURCE_STATE_COPY_DEST, "CreateCommittedResource(readback)", &ctx->readback);
    if (FAILED(hr)) return hr;
    ctx->readback_pitch = pitch;
    ctx->readback_w = ctx->width;
    ctx->readback_h = ctx->height;
    return S_OK;
}

HRESULT createTargets(om_d3d12* ctx) {
    const Math::TargetSize size = Math::sceneTargetSize(ctx->width, ctx->height, ctx->render_scale);
    ctx->scene_w = size.width;
    ctx->scene_h = size.height;
    release(ctx->msaa);
    release(ctx->msaa_nd);
    release(ctx->post_color);
    release(ctx->post_nd);
    release(ctx->depth);
    const bool multi = ctx->samples >= 2;
    const DXGI_FORMAT hdr = DXGI_FORMAT_R16G16B16A16_FLOAT;

    D3D12_CLEAR_VALUE depthClear{};
    depthClear.Format = DXGI_FORMAT_D32_FLOAT;
    depthClear.DepthStencil.Depth = 1.0f;
    HRESULT hr = createTarget(ctx, DXGI_FORMAT_D32_FLOAT, ctx->samples,
                              D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL, D3D12_RESOURCE_STATE_DEPTH_WRITE,
                              &depthClear, "CreateCommittedResource(depth)", &ctx->depth);
    if (FAILED(hr)) return hr;
    D3D12_DEPTH_STENCIL_VIEW_DESC dsv{};
    dsv.Format = DXGI_FORMAT_D32_FLOAT;
    dsv.ViewDimension = multi ? D3D12_DSV_DIMENSION_TEXTURE2DMS : D3D12_DSV_DIMENSION_TEXTURE2D;
    ctx->device->CreateDepthStencilView(ctx->depth, &dsv, heapCpu(ctx->dsv_heap, ctx->dsv_stride, 0));

    D3D12_CLEAR_VALUE colourClear{};
    colourClear.Format = hdr;
    const float fixed[4] = {0.78f, 0.82f, 0.84f, 1.0f};
    std::memcpy(colourClear.Color, fixed, sizeof fixed);
    D3D12_CLEAR_VALUE ndClear{};
    ndClear.Format = hdr;
    const auto rt = D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET;
    if (FAILED(hr = createTarget(ctx, hdr, ctx->samples, rt, D3D12_RESOURCE_STATE_RENDER_TARGET, &colourClear,
                                 "CreateCommittedResource(main colour)", &ctx->msaa)))
        return hr;
    if (FAILED(hr = createTarget(ctx, hdr, ctx->samples, rt, D3D12_RESOURCE_STATE_RENDER_TARGET, &ndClear,
                                 "CreateCommittedResource(normal/depth)", &ctx->msaa_nd)))
        return hr;
    const auto shader = D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE;
    if (FAILED(hr = createTarget(ctx, hdr, 1, D3D12_RESOURCE_FLAG_NONE, shader, nullptr,
                                 "CreateCommittedResource(resolved colour)", &ctx->post_color)))
        return hr;
    if (FAILED(hr = createTarget(ctx, hdr, 1, D3D12_RESOURCE_FLAG_NONE, shader, nullptr,
                                 "CreateCommittedResource(resolved normal/depth)", &ctx->post_nd)))
        return hr;

    D3D12_RENDER_TARGET_VIEW_DESC rtv{};
    rtv.Format = hdr;
    rtv.ViewDimension = multi ? D3D12_RTV_DIMENSION_TEXTURE2DMS : D3D12_RTV_DIMENSION_TEXTURE2D;
    ctx->device->CreateRenderTargetView(ctx->msaa, &rtv, rtvHandle(ctx, 3));
    ctx->device->CreateRenderTargetView(ctx->msaa_nd, &rtv, rtvHandle(ctx, 4));
    D3D12_SHADER_RESOURCE_VIEW_DESC srv{};
    srv.Format = hdr;
    srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2D;
    srv.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
    srv.Texture2D.MipLevels = 1;
    ctx->device->CreateShaderResourceView(ctx->post_color, &srv, heapCpu(ctx->srv_heap, ctx->srv_stride, 2));
    ctx->device->CreateShaderResourceView(ctx->post_nd, &srv, heapCpu(ctx->srv_heap, ctx->srv_stride, 3));
    return S_OK;
}

HRESULT recreateShadowMap(om_d3d12* ctx) {
    release(ctx->shadow);
    const D3D12_HEAP_PROPERTIES heap = heapOf(D3D12_HEAP_TYPE_DEFAULT);
    const D3D12_RESOURCE_DESC desc = textureDesc(ctx->shadow_size, ctx->shadow_size, DXGI_FORMAT_R32_TYPELESS,
                                                 1, D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL);
    D3D12_CLEAR_VALUE clear{};
    clear.Format = DXGI_FORMAT_D32_FLOAT;
    clear.DepthStencil.Depth = 1.0f;
    const HRESULT hr = ctx->device->CreateCommittedResource(
        &heap, D3D12_HEAP_FLAG_NONE, &desc, D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE, &clear,
        __uuidof(ID3D12Resource), reinterpret_cast<void**>(&ctx->shadow));
    if (FAILED(hr)) return failed(ctx, "CreateCommittedResource(shadow map)", hr);
    D3D12_DEPTH_STENCIL_VIEW_DESC dsv{};
    dsv.Format = DXGI_FORMAT_D32_FLOAT;
    dsv.ViewDimension = D3D12_DSV_DIMENSION_TEXTURE2D;
    ctx->device->CreateDepthStencilView(ctx->shadow, &dsv, heapCpu(ctx->dsv_heap, ctx->dsv_stride, 1));
    D3D12_SHADER_RESOURCE_VIEW_DESC srv{};
    srv.Format = DXGI_FORMAT_R32_FLOAT;
    srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2D;
    srv.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
    srv.Texture2D.MipLevels = 1;
    ctx->device->CreateShaderResourceView(ctx->shadow, &srv, heapCpu(ctx->srv_heap, ctx->srv_stride, 0));
    return S_OK;
}

HRESULT ensureOverlay(om_d3d12* ctx, std::uint32_t w, std::uint32_t h) {
    if (ctx->overlay_tex && ctx->overlay_w == w && ctx->overlay_h == h) return S_OK;
    release(ctx->overlay_tex);
    ctx->overlay_w = ctx->overlay_h = 0;
    const D3D12_HEAP_PROPERTIES heap = heapOf(D3D12_HEAP_TYPE_DEFAULT);
    const D3D12_RESOURCE_DESC desc =
        textureDesc(w, h, DXGI_FORMAT_B8G8R8A8_UNORM, 1, D3D12_RESOURCE_FLAG_NONE);
    const HRESULT hr = ctx->device->CreateCommittedResource(
        &heap, D3D12_HEAP_FLAG_NONE, &desc, D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE, nullptr,
        __uuidof(ID3D12Resource), reinterpret_cast<void**>(&ctx->overlay_tex));
    if (FAILED(hr)) return failed(ctx, "CreateCommittedResource(HUD layer)", hr);
    D3D12_SHADER_RESOURCE_VIEW_DESC srv{};
    srv.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2D;
    srv.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
    srv.Texture2D.MipLevels = 1;
    ctx->device->CreateShaderResourceView(ctx->overlay_tex, &srv, heapCpu(ctx->srv_heap, ctx->srv_stride, 1));
    ctx->overlay_w = w;
    ctx->overlay_h = h;
    return S_OK;
}

HRESULT flushUploads(om_d3d12* ctx) {
    if (ctx->pending_n == 0) return S_OK;
    HRESULT hr = settle(ctx);
    if (SUCCEEDED(hr) && FAILED(hr = ctx->allocator->Reset()))
        failed(ctx, "ID3D12CommandAllocator::Reset", hr);
    if (SUCCEEDED(hr) && FAILED(hr = ctx->list->Reset(ctx->allocator, nullptr)))
        failed(ctx, "ID3D12GraphicsCommandList::Reset", hr);
    if (SUCCEEDED(hr)) {
        for (std::uint32_t i = 0; i < ctx->pending_n; ++i) {
            const om_pending_upload& p = ctx->pending[i];
            ctx->list->CopyResource(p.target, p.staging);
            barrier(ctx->list, p.target, D3D12_RESOURCE_STATE_COPY_DEST, p.final_state);
        }
        if (FAILED(hr = ctx->list->Close())) failed(ctx, "ID3D12GraphicsCommandList::Close", hr);
    }
    if (SUCCEEDED(hr)) {
        ID3D12CommandList* lists[] = {ctx->list};
        ctx->queue->ExecuteCommandLists(1, lists);
        hr = waitGpu(ctx);
    }
    for (std::uint32_t i = 0; i < ctx->pending_n; ++i)
        release(ctx->pending[i].staging);
    ctx->pending_n = 0;
    ctx->pending_bytes = 0;
    return hr;
}

void readTimestamps(om_d3d12* ctx) {
    if (!ctx->ts_pending) return;
    ctx->ts_pending = 0;
    void* mapped = nullptr;
    const D3D12_RANGE range{0, 40};
    if (FAILED(ctx->ts_readback->Map(0, &range, &mapped))) return;
    std::uint64_t t[5];
    std::memcpy(t, mapped, sizeof t);
    const D3D12_RANGE none{0, 0};
    ctx->ts_readback->Unmap(0, &none);
    const double k = 1000.0 / static_cast<double>(ctx->ts_freq);
    for (int i = 0; i < 4; ++i)
        ctx->ts_sum[i] += static_cast<double>(t[i + 1] - t[i]) * k;
    ctx->ts_frames += 1;
}

} // namespace om::FlatRenderer

using namespace om::FlatRenderer;
namespace Math = om::FlatRendererMath;

namespace {

// Step by step creation; the caller destroys the context on failure.
HRESULT createContext(om_d3d12* ctx, std::uint32_t flags) {
    HRESULT hr = S_OK;
    bool debug = false;
    if (flags & OM_D3D12_DEBUG) {
        ID3D12Debug* layer = nullptr;
        if (SUCCEEDED(D3D12GetDebugInterface(__uuidof(ID3D12Debug), reinterpret_cast<void**>(&layer)))) {
            layer->EnableDebugLayer();
            layer->Release();
            debug = true;
        }
    }
    hr = CreateDXGIFactory2(debug ? DXGI_CREATE_FACTORY_DEBUG : 0, __uuidof(IDXGIFactory4),
                            reinterpret_cast<void**>(&ctx->factory));
    if (FAILED(hr)) return failed(ctx, "CreateDXGIFactory2", hr);

    IDXGIAdapter1* adapter = nullptr;
    if (FAILED(hr = pickAdapter(ctx, (flags & OM_D3D12_WARP) != 0, &adapter))) return hr;
    DXGI_ADAPTER_DESC1 desc{};
    if (SUCCEEDED(adapter->GetDesc1(&desc)))
        WideCharToMultiByte(CP_UTF8, 0, desc.Description, -1, ctx->adapter, sizeof ctx->adapter, nullptr,
                            nullptr);
    ctx->adapter[sizeof ctx->adapter - 1] = '\0';
    hr = D3D12CreateDevice(adapter, D3D_FEATURE_LEVEL_11_0, __uuidof(ID3D12Device),
                           reinterpret_cast<void**>(&ctx->device));
    adapter->Release();
    if (FAILED(hr)) return failed(ctx, "D3D12CreateDevice", hr);

    D3D12_COMMAND_QUEUE_DESC queue{};
    queue.Type = D3D12_COMMAND_LIST_TYPE_DIRECT;
    hr = ctx->device->CreateCommandQueue(&queue, __uuidof(ID3D12CommandQueue),
                                         reinterpret_cast<void**>(&ctx->queue));
    if (FAILED(hr)) return failed(ctx, "CreateCommandQueue", hr);

    DXGI_SWAP_CHAIN_DESC1 chain{};
    chain.Width = ctx->width;
    chain.Height = ctx->height;
    chain.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    chain.SampleDesc.Count = 1;
    chain.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    chain.BufferCount = 3;
    chain.Scaling = DXGI_SCALING_STRETCH;
    chain.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    chain.AlphaMode = DXGI_ALPHA_MODE_IGNORE;
    IDXGISwapChain1* first = nullptr;
    hr = ctx->factory->CreateSwapChainForHwnd(ctx->queue, ctx->hwnd, &chain, nullptr, nullptr, &first);
    if (FAILED(hr)) return failed(ctx, "IDXGIFactory::CreateSwapChainForHwnd", hr);
    hr = first->QueryInterface(__uuidof(IDXGISwapChain3), reinterpret_cast<void**>(&ctx->swap));
    first->Release();
    if (FAILED(hr)) return failed(ctx, "QueryInterface(IDXGISwapChain3)", hr);
    // The host switches full screen itself.
    ctx->factory->MakeWindowAssociation(ctx->hwnd, DXGI_MWA_NO_ALT_ENTER);

    D3D12_DESCRIPTOR_HEAP_DESC rtv{};
    rtv.Type = D3D12_DESCRIPTOR_HEAP_TYPE_RTV;
    rtv.NumDescriptors = 5;
    hr = ctx->device->CreateDescriptorHeap(&rtv, __uuidof(ID3D12DescriptorHeap),
                                           reinterpret_cast<void**>(&ctx->rtv_heap));
    if (FAILED(hr)) return failed(ctx, "CreateDescriptorHeap(RTV)", hr);
    ctx->rtv_stride = ctx->device->GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE_RTV);
    if (FAILED(hr = acquireBuffers(ctx))) return hr;

    hr = ctx->device->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_DIRECT, __uuidof(ID3D12CommandAllocator),
                                             reinterpret_cast<void**>(&ctx->allocator));
    if (FAILED(hr)) return failed(ctx, "CreateCommandAllocator", hr);
    hr = ctx->device->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_DIRECT, ctx->allocator, nullptr,
                                        __uuidof(ID3D12GraphicsCommandList),
                                        reinterpret_cast<void**>(&ctx->list));
    if (FAILED(hr)) return failed(ctx, "CreateCommandList", hr);
    if (FAILED(hr = ctx->list->Close())) return failed(ctx, "ID3D12GraphicsCommandList::Close", hr);

    hr = ctx->device->CreateFence(0, D3D12_FENCE_FLAG_NONE, __uuidof(ID3D12Fence),
                                  reinterpret_cast<void**>(&ctx->fence));
    if (FAILED(hr)) return failed(ctx, "CreateFence", hr);
    ctx->fence_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!ctx->fence_event) {
        failed(ctx, "CreateEventW", HRESULT_FROM_WIN32(GetLastError()));
        return E_FAIL;
    }
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    ctx->qpc_freq = frequency.QuadPart;
    ctx->shadow_size = (flags & OM_D3D12_WARP) ? 2048 : 4096;
    if (!(flags & OM_D3D12_NO_SCENE)) return createScene(ctx);
    return S_OK;
}

} // namespace

extern "C" {

std::int32_t om_d3d12_create(void* hwnd, std::uint32_t width, std::uint32_t height, std::uint32_t flags,
                             om_d3d12** out, char* error, std::uint32_t error_len) {
    if (out) *out = nullptr;
    if (!out || !hwnd || width == 0 || height == 0) {
        Math::copyText("om_d3d12_create: needs a window and a non-empty size", error, error_len);
        return E_INVALIDARG;
    }
    auto* ctx = static_cast<om_d3d12*>(std::calloc(1, sizeof(om_d3d12)));
    if (!ctx) return E_OUTOFMEMORY;
    ctx->hwnd = static_cast<HWND>(hwnd);
    ctx->width = width;
    ctx->height = height;
    ctx->render_scale = 1.0f;
    const HRESULT hr = createContext(ctx, flags);
    if (FAILED(hr)) {
        Math::copyText(ctx->error, error, error_len);
        om_d3d12_destroy(ctx);
        return hr;
    }
    *out = ctx;
    return S_OK;
}

void om_d3d12_destroy(om_d3d12* ctx) {
    if (!ctx) return;
    if (ctx->queue && ctx->fence && ctx->fence_event) {
        flushUploads(ctx);
        waitGpu(ctx);
    }
    for (std::uint32_t i = 0; i < ctx->pending_n; ++i)
        release(ctx->pending[i].staging);
    std::free(ctx->pending);
    for (std::uint32_t i = 0; i < ctx->mesh_cap; ++i) {
        release(ctx->meshes[i].vb);
        release(ctx->meshes[i].ib);
    }
    std::free(ctx->meshes);
    std::free(ctx->draws);
    release(ctx->readback);
    destroyScene(ctx);
    if (ctx->upload) ctx->upload->Unmap(0, nullptr);
    release(ctx->upload);
    releaseBuffers(ctx);
    release(ctx->list);
    release(ctx->allocator);
    release(ctx->fence);
    release(ctx->rtv_heap);
    release(ctx->swap);
    release(ctx->queue);
    release(ctx->device);
    release(ctx->factory);
    if (ctx->fence_event) CloseHandle(ctx->fence_event);
    std::free(ctx);
}

const char* om_d3d12_adapter_name(const om_d3d12* ctx) { return ctx ? ctx->adapter : ""; }
const char* om_d3d12_last_error(const om_d3d12* ctx) { return ctx ? ctx->error : ""; }
std::uint64_t om_d3d12_present_count(const om_d3d12* ctx) { return ctx ? ctx->presents : 0; }

void om_d3d12_blocked_ms(const om_d3d12* ctx, double* present_ms, double* gpu_wait_ms) {
    const double k = ctx && ctx->qpc_freq > 0 ? 1000.0 / static_cast<double>(ctx->qpc_freq) : 0.0;
    if (present_ms) *present_ms = ctx ? static_cast<double>(ctx->present_ticks) * k : 0.0;
    if (gpu_wait_ms) *gpu_wait_ms = ctx ? static_cast<double>(ctx->wait_ticks) * k : 0.0;
}

std::uint64_t om_d3d12_gpu_pass_ms(const om_d3d12* ctx, double* shadow, double* main_pass, double* resolve,
                                   double* post) {
    const std::uint64_t frames = ctx ? ctx->ts_frames : 0;
    double* out[4] = {shadow, main_pass, resolve, post};
    for (int i = 0; i < 4; ++i)
        if (out[i]) *out[i] = frames ? ctx->ts_sum[i] / static_cast<double>(frames) : 0.0;
    return frames;
}

void om_d3d12_size(const om_d3d12* ctx, std::uint32_t* width, std::uint32_t* height) {
    if (width) *width = ctx ? ctx->width : 0;
    if (height) *height = ctx ? ctx->height : 0;
}

std::int32_t om_d3d12_resize(om_d3d12* ctx, std::uint32_t width, std::uint32_t height) {
    if (!ctx || width == 0 || height == 0) return E_INVALIDARG;
    if (width == ctx->width && height == ctx->height) return S_OK;
    HRESULT hr = waitGpu(ctx);
    if (FAILED(hr)) return hr;
    releaseBuffers(ctx);
    hr = ctx->swap->ResizeBuffers(3, width, height, DXGI_FORMAT_UNKNOWN, 0);
    if (FAILED(hr)) return failed(ctx, "IDXGISwapChain::ResizeBuffers", hr);
    ctx->width = width;
    ctx->height = height;
    if (FAILED(hr = acquireBuffers(ctx))) return hr;
    if (ctx->scene_ready) return createTargets(ctx);
    return S_OK;
}

std::int32_t om_d3d12_clear_present(om_d3d12* ctx, float r, float g, float b, float a, std::int32_t vsync) {
    if (!ctx) return E_INVALIDARG;
    ID3D12Resource* back = nullptr;
    HRESULT hr = begin(ctx, D3D12_RESOURCE_STATE_RENDER_TARGET, &back);
    if (FAILED(hr)) return hr;
    const float colour[4] = {r, g, b, a};
    ctx->list->ClearRenderTargetView(rtvHandle(ctx, ctx->swap->GetCurrentBackBufferIndex()), colour, 0,
                                     nullptr);
    return submitPresent(ctx, back, D3D12_RESOURCE_STATE_RENDER_TARGET, vsync);
}

std::int32_t om_d3d12_upload_present(om_d3d12* ctx, const std::uint32_t* bgra, std::uint32_t width,
                                     std::uint32_t height, std::int32_t vsync) {
    if (!ctx || !bgra || width == 0 || height == 0) return E_INVALIDARG;
    const std::uint32_t w = std::min(width, ctx->width);
    const std::uint32_t h = std::min(height, ctx->height);
    HRESULT hr = settle(ctx);
    if (FAILED(hr)) return hr;
    if (FAILED(hr = ensureUpload(ctx, w, h))) return hr;
    stageRows(ctx, bgra, width, w, h);
    ID3D12Resource* back = nullptr;
    if (w < ctx->width || h < ctx->height) {
        // A smaller frame sits at the top-left on a border of its first pixel's colour.
        if (FAILED(hr = begin(ctx, D3D12_RESOURCE_STATE_RENDER_TARGET, &back))) return hr;
        const float colour[4] = {static_cast<float>((bgra[0] >> 16) & 0xFF) / 255.0f,
                                 static_cast<float>((bgra[0] >> 8) & 0xFF) / 255.0f,
                                 static_cast<float>(bgra[0] & 0xFF) / 255.0f, 1.0f};
        ctx->list->ClearRenderTargetView(rtvHandle(ctx, ctx->swap->GetCurrentBackBufferIndex()), colour, 0,
                                         nullptr);
        barrier(ctx->list, back, D3D12_RESOURCE_STATE_RENDER_TARGET, D3D12_RESOURCE_STATE_COPY_DEST);
    } else if (FAILED(hr = begin(ctx, D3D12_RESOURCE_STATE_COPY_DEST, &back))) {
        return hr;
    }
    copyStaged(ctx, back, w, h);
    return submitPresent(ctx, back, D3D12_RESOURCE_STATE_COPY_DEST, vsync);
}

std::int32_t om_d3d12_scene_ready(const om_d3d12* ctx) { return ctx && ctx->scene_ready ? 1 : 0; }

std::int32_t om_d3d12_set_render_scale(om_d3d12* ctx, float scale) {
    if (!ctx) return E_INVALIDARG;
    const float s = Math::clampRenderScale(scale);
    if (s == ctx->render_scale) return S_OK;
    ctx->render_scale = s;
    if (!ctx->scene_ready) return S_OK;
    const HRESULT hr = waitGpu(ctx);
    if (FAILED(hr)) return hr;
    return createTargets(ctx);
}

std::uint32_t om_d3d12_msaa_samples(const om_d3d12* ctx) { return ctx ? ctx->samples : 0; }
std::uint32_t om_d3d12_shadow_size(const om_d3d12* ctx) { return ctx ? ctx->shadow_size : 0; }

std::int32_t om_d3d12_set_shadow_size(om_d3d12* ctx, std::uint32_t size) {
    if (!ctx || !ctx->scene_ready) return E_INVALIDARG;
    const std::uint32_t edge = Math::shadowEdge(size, Math::isSoftwareAdapter(ctx->adapter));
    if (edge == ctx->shadow_size && ctx->shadow) return S_OK;
    const HRESULT hr = settle(ctx);
    if (FAILED(hr)) return hr;
    release(ctx->shadow);
    ctx->shadow_size = edge;
    return recreateShadowMap(ctx);
}

std::uint32_t om_d3d12_dropped_draws(const om_d3d12* ctx) { return ctx ? ctx->dropped : 0; }

std::int32_t om_d3d12_mesh_create(om_d3d12* ctx, const void* vertices, std::uint32_t vertex_count,
                                  const std::uint32_t* indices, std::uint32_t index_count,
                                  std::uint32_t* out_id) {
    if (!ctx || !vertices || !indices || !out_id || vertex_count == 0 || index_count == 0 ||
        !ctx->scene_ready)
        return E_INVALIDARG;
    std::uint32_t slot = 0;
    while (slot < ctx->mesh_cap && ctx->meshes[slot].vb)
        ++slot;
    if (slot == ctx->mesh_cap) {
        const std::uint32_t cap = ctx->mesh_cap ? ctx->mesh_cap * 2 : 64;
        auto* grown = static_cast<om_mesh*>(std::realloc(ctx->meshes, cap * sizeof(om_mesh)));
        if (!grown) return E_OUTOFMEMORY;
        std::memset(grown + ctx->mesh_cap, 0, (cap - ctx->mesh_cap) * sizeof(om_mesh));
        ctx->meshes = grown;
        ctx->mesh_cap = cap;
    }
    if (slot == 0) progress("first mesh: %u vertices, %u indices", vertex_count, index_count);
    om_mesh& mesh = ctx->meshes[slot];
    const std::uint64_t vertexBytes = 64ull * vertex_count;
    const std::uint64_t indexBytes = 4ull * index_count;
    HRESULT hr = gpuBufferWith(ctx, vertices, vertexBytes, D3D12_RESOURCE_STATE_VERTEX_AND_CONSTANT_BUFFER,
                               "mesh vertex buffer", &mesh.vb);
    if (SUCCEEDED(hr))
        hr = gpuBufferWith(ctx, indices, indexBytes, D3D12_RESOURCE_STATE_INDEX_BUFFER, "mesh index buffer",
                           &mesh.ib);
    if (SUCCEEDED(hr) && ctx->pending_bytes >= uploadBatchBytes) hr = flushUploads(ctx);
    if (FAILED(hr)) {
        // A buffer still in the batch is dropped from it before it is released.
        std::uint32_t kept = 0;
        for (std::uint32_t i = 0; i < ctx->pending_n; ++i) {
            om_pending_upload& p = ctx->pending[i];
            if (p.target == mesh.vb || p.target == mesh.ib)
                release(p.staging);
            else
                ctx->pending[kept++] = p;
        }
        ctx->pending_n = kept;
        release(mesh.vb);
        release(mesh.ib);
        return hr;
    }
    mesh.vbv = {mesh.vb->GetGPUVirtualAddress(), static_cast<UINT>(vertexBytes), 64};
    mesh.ibv = {mesh.ib->GetGPUVirtualAddress(), static_cast<UINT>(indexBytes), DXGI_FORMAT_R32_UINT};
    mesh.index_count = index_count;
    *out_id = slot + 1;
    return S_OK;
}

void om_d3d12_mesh_release(om_d3d12* ctx, std::uint32_t id) {
    if (!ctx || id == 0 || id > ctx->mesh_cap) return;
    if (FAILED(flushUploads(ctx)) || FAILED(settle(ctx))) return;
    om_mesh& mesh = ctx->meshes[id - 1];
    release(mesh.vb);
    release(mesh.ib);
    mesh = om_mesh{};
}

std::int32_t om_d3d12_read_capture(om_d3d12* ctx, std::uint32_t* dst_bgra, std::uint32_t width,
                                   std::uint32_t height) {
    if (!ctx || !dst_bgra || !ctx->captured || !ctx->readback || width != ctx->readback_w ||
        height != ctx->readback_h)
        return E_INVALIDARG;
    HRESULT hr = settle(ctx);
    if (FAILED(hr)) return hr;
    void* mapped = nullptr;
    const D3D12_RANGE range{0, static_cast<SIZE_T>(height) * ctx->readback_pitch};
    if (FAILED(hr = ctx->readback->Map(0, &range, &mapped)))
        return failed(ctx, "ID3D12Resource::Map(readback)", hr);
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint32_t* row = dst_bgra + static_cast<std::size_t>(y) * width;
        std::memcpy(
            row, static_cast<const std::uint8_t*>(mapped) + static_cast<std::size_t>(y) * ctx->readback_pitch,
            static_cast<std::size_t>(width) * 4);
        for (std::uint32_t x = 0; x < width; ++x)
            row[x] |= 0xFF000000u;
    }
    const D3D12_RANGE none{0, 0};
    ctx->readback->Unmap(0, &none);
    return S_OK;
}

} // extern "C"

const OmD3D12Api& om_d3d12_api() {
    static const OmD3D12Api table{
        om_d3d12_create,        om_d3d12_destroy,         om_d3d12_adapter_name,     om_d3d12_last_error,
        om_d3d12_present_count, om_d3d12_blocked_ms,      om_d3d12_gpu_pass_ms,      om_d3d12_resize,
        om_d3d12_clear_present, om_d3d12_upload_present,  om_d3d12_set_render_scale, om_d3d12_msaa_samples,
        om_d3d12_shadow_size,   om_d3d12_set_shadow_size, om_d3d12_dropped_draws,    om_d3d12_mesh_create,
        om_d3d12_mesh_release,  om_d3d12_scene_begin,     om_d3d12_scene_draw,       om_d3d12_scene_overlays,
        om_d3d12_scene_ui,      om_d3d12_scene_end,       om_d3d12_read_capture,     om_win32_refresh_hz};
    return table;
}
