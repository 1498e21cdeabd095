// The flat Direct3D 12 renderer's interface: an opaque context per window and free functions of plain
// types (pointers, 32-bit integers, floats, doubles) that return HRESULT codes and keep a one-line error
// text in the context; and the five Win32 helpers of the host. Defined only in the Windows build;
// `OmD3D12Api` holds the same functions as a table, so that the device backend can be run over a fake.
#pragma once

#include <cstdint>

extern "C" {

typedef struct om_d3d12 om_d3d12;

// Flags of om_d3d12_create.
enum : std::uint32_t {
    OM_D3D12_DEBUG = 1,    // the debug layer
    OM_D3D12_WARP = 2,     // the WARP software adapter
    OM_D3D12_NO_SCENE = 4, // no GPU scene pass: only the clear and upload paths work
};

std::int32_t om_d3d12_create(void* hwnd, std::uint32_t width, std::uint32_t height, std::uint32_t flags,
                             om_d3d12** out, char* error, std::uint32_t error_len);
void om_d3d12_destroy(om_d3d12* ctx);
const char* om_d3d12_adapter_name(const om_d3d12* ctx);
const char* om_d3d12_last_error(const om_d3d12* ctx);
std::uint64_t om_d3d12_present_count(const om_d3d12* ctx);
void om_d3d12_blocked_ms(const om_d3d12* ctx, double* present_ms, double* gpu_wait_ms);
std::uint64_t om_d3d12_gpu_pass_ms(const om_d3d12* ctx, double* shadow, double* main_pass, double* resolve,
                                   double* post);
void om_d3d12_size(const om_d3d12* ctx, std::uint32_t* width, std::uint32_t* height);
std::int32_t om_d3d12_resize(om_d3d12* ctx, std::uint32_t width, std::uint32_t height);
std::int32_t om_d3d12_clear_present(om_d3d12* ctx, float r, float g, float b, float a, std::int32_t vsync);
std::int32_t om_d3d12_upload_present(om_d3d12* ctx, const std::uint32_t* bgra, std::uint32_t width,
                                     std::uint32_t height, std::int32_t vsync);
std::int32_t om_d3d12_scene_ready(const om_d3d12* ctx);
std::int32_t om_d3d12_set_render_scale(om_d3d12* ctx, float scale);
std::uint32_t om_d3d12_msaa_samples(const om_d3d12* ctx);
std::uint32_t om_d3d12_shadow_size(const om_d3d12* ctx);
std::int32_t om_d3d12_set_shadow_size(om_d3d12* ctx, std::uint32_t size);
std::uint32_t om_d3d12_dropped_draws(const om_d3d12* ctx);
std::int32_t om_d3d12_mesh_create(om_d3d12* ctx, const void* vertices, std::uint32_t vertex_count,
                                  const std::uint32_t* indices, std::uint32_t index_count,
                                  std::uint32_t* out_id);
void om_d3d12_mesh_release(om_d3d12* ctx, std::uint32_t id);
std::int32_t om_d3d12_scene_begin(om_d3d12* ctx, const float* constants, const float* clear_rgba,
                                  std::int32_t shadows);
std::int32_t om_d3d12_scene_draw(om_d3d12* ctx, std::uint32_t mesh_id, std::int32_t pass,
                                 const float* instances, std::uint32_t count);
std::int32_t om_d3d12_scene_overlays(om_d3d12* ctx, const float* lines, std::uint32_t line_vertices,
                                     const float* billboards, std::uint32_t billboard_count);
std::int32_t om_d3d12_scene_ui(om_d3d12* ctx, const float* quads, std::uint32_t count,
                               const std::uint32_t* atlas_bgra, std::uint32_t atlas_w, std::uint32_t atlas_h);
std::int32_t om_d3d12_scene_end(om_d3d12* ctx, const std::uint32_t* overlay_bgra, std::uint32_t overlay_w,
                                std::uint32_t overlay_h, std::int32_t vsync, std::int32_t capture);
std::int32_t om_d3d12_read_capture(om_d3d12* ctx, std::uint32_t* dst_bgra, std::uint32_t width,
                                   std::uint32_t height);

// Per-monitor DPI awareness: 2 (version 2), 1 (the older way) or 0.
std::int32_t om_win32_enable_dpi_awareness(void);
// The refresh rate of the window's monitor in hertz; 0 when it cannot be read or is below 2.
std::uint32_t om_win32_refresh_hz(void* hwnd);
// The window's DPI; 0 for a null window, 96 when the system tells none.
std::uint32_t om_win32_dpi(void* hwnd);
// Sleeps on a high-resolution waitable timer; returns at once for 0 or less.
void om_win32_sleep_seconds(double seconds);
// 1 when standard output and error now go to the parent process's console, else 0.
std::int32_t om_win32_attach_parent_console(void);

} // extern "C"

// The flat interface as a table of functions: the real one on Windows (`om_d3d12_api`), a fake in tests.
struct OmD3D12Api {
    decltype(&om_d3d12_create) create;
    decltype(&om_d3d12_destroy) destroy;
    decltype(&om_d3d12_adapter_name) adapterName;
    decltype(&om_d3d12_last_error) lastError;
    decltype(&om_d3d12_present_count) presentCount;
    decltype(&om_d3d12_blocked_ms) blockedMs;
    decltype(&om_d3d12_gpu_pass_ms) gpuPassMs;
    decltype(&om_d3d12_resize) resize;
    decltype(&om_d3d12_clear_present) clearPresent;
    decltype(&om_d3d12_upload_present) uploadPresent;
    decltype(&om_d3d12_set_render_scale) setRenderScale;
    decltype(&om_d3d12_msaa_samples) msaaSamples;
    decltype(&om_d3d12_shadow_size) shadowSize;
    decltype(&om_d3d12_set_shadow_size) setShadowSize;
    decltype(&om_d3d12_dropped_draws) droppedDraws;
    decltype(&om_d3d12_mesh_create) meshCreate;
    decltype(&om_d3d12_mesh_release) meshRelease;
    decltype(&om_d3d12_scene_begin) sceneBegin;
    decltype(&om_d3d12_scene_draw) sceneDraw;
    decltype(&om_d3d12_scene_overlays) sceneOverlays;
    decltype(&om_d3d12_scene_ui) sceneUi;
    decltype(&om_d3d12_scene_end) sceneEnd;
    decltype(&om_d3d12_read_capture) readCapture;
    decltype(&om_win32_refresh_hz) refreshHz;
};

// The real renderer's table; defined in the Windows build only.
const OmD3D12Api& om_d3d12_api();
