// The flat renderer's context record and the routines its device part and its scene pass share. Windows
// only. Methods returning structures are declared with explicit aggregate returns, as real drivers
// expect them (the default declarations return them the wrong way).
#pragma once

#define WIDL_EXPLICIT_AGGREGATE_RETURNS
#include "COstrelD3D12/FlatRenderer.hpp"

#include <cstdint>
#include <string_view>

#include <windows.h>

#include <d3d12.h>
#include <d3d12sdklayers.h>
#include <dxgi1_4.h>

struct om_mesh {
    ID3D12Resource* vb;
    ID3D12Resource* ib;
    D3D12_VERTEX_BUFFER_VIEW vbv;
    D3D12_INDEX_BUFFER_VIEW ibv;
    std::uint32_t index_count;
};

// A mesh buffer whose copy from its staging buffer waits for the next batch.
struct om_pending_upload {
    ID3D12Resource* staging;
    ID3D12Resource* target;
    D3D12_RESOURCE_STATES final_state;
};

struct om_draw {
    std::uint32_t mesh; // the slot index
    int pass;           // 0 opaque, 1 water, 2 ghost
    std::uint64_t offset;
    std::uint32_t count;
};

// Allocated zeroed; every field starts empty.
struct om_d3d12 {
    HWND hwnd;
    IDXGIFactory4* factory;
    ID3D12Device* device;
    ID3D12CommandQueue* queue;
    IDXGISwapChain3* swap;
    ID3D12DescriptorHeap* rtv_heap; // 0-2 back buffers, 3 MSAA colour, 4 MSAA normal/depth
    std::uint32_t rtv_stride;
    ID3D12Resource* back[3];
    ID3D12CommandAllocator* allocator;
    ID3D12GraphicsCommandList* list;
    ID3D12Fence* fence;
    std::uint64_t fence_value;
    HANDLE fence_event;
    std::uint32_t width, height;
    ID3D12Resource* upload;
    std::uint8_t* upload_ptr;
    std::uint32_t upload_pitch, upload_rows;
    std::uint64_t presents;
    std::int64_t present_ticks, wait_ticks;
    std::int64_t qpc_freq;
    int scene_ready;
    std::uint32_t samples;
    ID3D12RootSignature* root;
    ID3D12PipelineState *pso_shadow, *pso_opaque, *pso_ghost, *pso_line, *pso_billboard, *pso_post,
        *pso_overlay, *pso_ui;
    std::uint64_t line_off, bb_off;
    std::uint32_t line_n, bb_n;
    std::uint64_t ui_off;
    std::uint32_t ui_n, ui_atlas_w, ui_atlas_h;
    int ui_atlas_dirty;
    ID3D12DescriptorHeap* dsv_heap; // 0 scene depth, 1 shadow map
    ID3D12DescriptorHeap* srv_heap; // 0 shadow map, 1 HUD layer, 2 resolved colour, 3 resolved normal/depth
    std::uint32_t dsv_stride, srv_stride;
    ID3D12Resource *msaa, *msaa_nd, *depth, *shadow, *post_color, *post_nd;
    float render_scale;
    std::uint32_t scene_w, scene_h;
    std::uint32_t shadow_size;
    ID3D12Resource* overlay_tex;
    std::uint32_t overlay_w, overlay_h;
    ID3D12Resource* scene_upload;
    std::uint8_t* scene_ptr;
    std::uint64_t scene_off;
    om_mesh* meshes;
    std::uint32_t mesh_cap;
    om_draw* draws;
    std::uint32_t draw_n, draw_cap;
    float clear[4];
    int shadows;
    std::uint32_t dropped;
    ID3D12Resource* readback;
    std::uint32_t readback_pitch, readback_w, readback_h;
    int captured;
    ID3D12QueryHeap* ts_heap;
    ID3D12Resource* ts_readback;
    std::uint64_t ts_freq;
    std::uint64_t ts_frames;
    double ts_sum[4];
    int ts_pending;
    char adapter[256];
    char error[512];
    // Mesh uploads are batched: one GPU round trip per batch, not one per mesh.
    om_pending_upload* pending;
    std::uint32_t pending_n, pending_cap;
    std::uint64_t pending_bytes;
};

namespace om::FlatRenderer {

template <class T>
void release(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

// Writes "<label> failed (HRESULT 0x…)" into the context's error text and returns the result.
HRESULT failed(om_d3d12* ctx, std::string_view label, HRESULT result);
void setError(om_d3d12* ctx, std::string_view text);

std::int64_t qpc();
D3D12_CPU_DESCRIPTOR_HANDLE heapCpu(ID3D12DescriptorHeap* heap, std::uint32_t stride, std::uint32_t slot);
D3D12_GPU_DESCRIPTOR_HANDLE heapGpu(ID3D12DescriptorHeap* heap, std::uint32_t stride, std::uint32_t slot);
D3D12_RESOURCE_DESC bufferDesc(std::uint64_t bytes);
D3D12_RESOURCE_DESC textureDesc(std::uint32_t width, std::uint32_t height, DXGI_FORMAT format,
                                std::uint32_t samples, D3D12_RESOURCE_FLAGS flags);
// A committed buffer of a heap type in a state; the failure text carries the label.
HRESULT createBuffer(om_d3d12* ctx, D3D12_HEAP_TYPE heap, std::uint64_t bytes, D3D12_RESOURCE_STATES state,
                     std::string_view label, ID3D12Resource** out);
void barrier(ID3D12GraphicsCommandList* list, ID3D12Resource* resource, D3D12_RESOURCE_STATES from,
             D3D12_RESOURCE_STATES to);

// Waits until the GPU has finished the last submitted frame; the time is counted as blocked.
HRESULT settle(om_d3d12* ctx);
// Signals a new fence value and waits for it (not counted).
HRESULT waitGpu(om_d3d12* ctx);
// Closes, executes, presents and signals; the back buffer goes from `state` to PRESENT first.
HRESULT submitPresent(om_d3d12* ctx, ID3D12Resource* back, D3D12_RESOURCE_STATES state, std::int32_t vsync);
// The upload buffer with at least w × 4 bytes (pitch rounded to 256) per row and h rows.
HRESULT ensureUpload(om_d3d12* ctx, std::uint32_t w, std::uint32_t h);
// Copies h rows of w pixels, `sourceWidth` pixels apart, into the upload buffer at its pitch.
void stageRows(om_d3d12* ctx, const std::uint32_t* pixels, std::uint32_t sourceWidth, std::uint32_t w,
               std::uint32_t h);
// Records a copy of the staged w × h image from the upload buffer to a texture's top-left corner.
void copyStaged(om_d3d12* ctx, ID3D12Resource* texture, std::uint32_t w, std::uint32_t h);
HRESULT ensureOverlay(om_d3d12* ctx, std::uint32_t w, std::uint32_t h);
HRESULT ensureReadback(om_d3d12* ctx);
HRESULT createTargets(om_d3d12* ctx);
HRESULT recreateShadowMap(om_d3d12* ctx);
// Copies every pending mesh buffer in one submission and waits for it; frees the staging buffers.
HRESULT flushUploads(om_d3d12* ctx);
// Reads a pending timestamp sample into the sums.
void readTimestamps(om_d3d12* ctx);

// The scene pass: built once at creation, released with the context.
HRESULT createScene(om_d3d12* ctx);
void destroyScene(om_d3d12* ctx);

// Writes a progress line "  d3d12: …" to standard error and flushes it.
void progress(const char* format, ...);

} // namespace om::FlatRenderer
