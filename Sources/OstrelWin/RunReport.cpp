// The frame summary lines and the frame dump.
#include "OstrelWin/RunReport.hpp"

#include "OstrelCore/Core/Text/Printed.hpp"
#include "OstrelGame/Shell/ShellFiles.hpp"
#include "OstrelWin/Console.hpp"
#include "OstrelWin/D3D12Device.hpp"
#include "OstrelWin/FrameDump.hpp"
#include "OstrelWin/PlatformWords.hpp"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace om {

namespace {

long long ll(std::int64_t n) { return static_cast<long long>(n); }

// Writes the whole file; the reason when it could not be.
std::optional<std::string> writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    errno = 0;
    std::ofstream out(ShellFiles::utf8Path(path), std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (out) return std::nullopt;
    const int error = errno;
    return error ? std::generic_category().message(error) : std::string("the file could not be written");
}

// The Direct3D 12 renderer's own lines: its GPU pass, presents and GPU timings.
void reportDirect3D12(const D3D12DeviceBackend& d3d12) {
    if (d3d12.sceneMode())
        Console::printLine(
            "  gpu mesh pass: " + std::to_string(d3d12.gpuFrames()) + " frames drawn by Direct3D 12 (" +
            std::to_string(d3d12.msaa()) + "x MSAA, " + std::to_string(d3d12.shadowSize()) +
            " sun shadows, ink + grade post pass, HLSL), " + std::to_string(d3d12.meshCount()) + " meshes, " +
            std::to_string(d3d12.droppedDraws()) + " draws dropped on the last frame");
    Console::printLine("  om_d3d12_present_count: " + std::to_string(d3d12.presentCount()));
    if (const auto ms = d3d12.gpuPassMs())
        Console::printLine(printed(
            "  gpu passes (avg ms): shadow %.2f, main %.2f, resolve %.2f, post+ui %.2f = %.2f", ms->shadow,
            ms->main, ms->resolve, ms->post, ms->shadow + ms->main + ms->resolve + ms->post));
}

} // namespace

void reportFrames(const FrameReport& r, RenderBackend& backend, const Options& options) {
    const double fps = r.seconds > 0 ? static_cast<double>(r.frames) / r.seconds : 0.0;
    Console::printLine(printed("done: %lld frames in %.2fs (%.0f fps), %lld draw calls, %lld instances, %lld "
                               "triangles; last frame %lld/%lld/%lld",
                               ll(r.frames), r.seconds, fps, ll(r.totals.drawCalls), ll(r.totals.instances),
                               ll(r.totals.triangles), ll(r.last.drawCalls), ll(r.last.instances),
                               ll(r.last.triangles)));
    if (r.lastClear)
        Console::printLine(printed("  last clear colour (%.3f, %.3f, %.3f, %.3f)", r.lastClear->x,
                                   r.lastClear->y, r.lastClear->z, r.lastClear->w));

    const RenderBackendInfo& info = backend.info();
    const auto* inspectable = dynamic_cast<const HostClearInspectable*>(&backend);
    const auto* d3d12 = dynamic_cast<const D3D12DeviceBackend*>(&backend);
    std::optional<HostSurface> surface;
    if (inspectable) {
        surface = inspectable->hostSurface();
        const bool gpuFrame = d3d12 && d3d12->sceneMode();
        const std::string label = gpuFrame                                 ? "gpu frame"
                                  : info.mode == RenderBackendMode::device ? "cpu frame"
                                                                           : "host-clear";
        const std::string how = gpuFrame                    ? "drawn by Direct3D 12"
                                : inspectable->rasterizes() ? "soft-raster"
                                                            : "clear only";
        Console::printLine("  " + label + ": " + std::to_string(inspectable->framesRendered()) +
                           " frames, surface " + std::to_string(surface ? surface->width() : 0) + "x" +
                           std::to_string(surface ? surface->height() : 0) + ", " + how + ", meshes left " +
                           std::to_string(inspectable->meshCount()));
        if (surface) {
            std::optional<std::uint32_t> clear;
            if (const auto colour = inspectable->lastClearColor()) clear = HostSurface::pack(*colour);
            const FrameDump::Summary s = FrameDump::summary(*surface, clear);
            Console::printLine("  last frame: " + std::to_string(s.colors) + " distinct colours, " +
                               std::to_string(s.differing) + " of " +
                               std::to_string(surface->pixels().size()) +
                               " pixels differ from the clear colour, " +
                               std::to_string(inspectable->lastCoveredPixels()) + " rasterized");
        }
    }

    if (options.dumpFrame) {
        const std::string& path = *options.dumpFrame;
        if (surface && surface->width() > 0) {
            const bool png = FrameDump::wantsPng(path);
            const std::vector<std::uint8_t> bytes = png ? FrameDump::png(*surface) : FrameDump::ppm(*surface);
            if (const auto error = writeFile(path, bytes))
                Console::fail("OstrelWin: --dump-frame " + path + ": " + *error, 1);
            Console::printLine("  frame dumped to " + path + " (" + std::to_string(surface->width()) + "x" +
                               std::to_string(surface->height()) + (png ? " PNG)" : " PPM)"));
        } else {
            Console::printLine("  --dump-frame: no CPU frame to dump with the " +
                               std::string(rawValue(info.kind)) + "/" + std::string(rawValue(info.mode)) +
                               " backend");
        }
    }

    std::string shown = "  shown on screen: " + std::to_string(r.shown) + " frames";
    if (info.presents)
        shown += " (DXGI swap-chain Present)";
    else if (r.shown > 0)
        shown += PlatformWords::cpuBlit;
    Console::printLine(shown);
    if (d3d12) reportDirect3D12(*d3d12);
    if (r.closedByUser) Console::printLine("  window closed by user");
}

} // namespace om
