// Drawing the contact sheet: one frame per cell, copied into the sheet.
#include "ContactSheet.hpp"

#include "OstrelPlatform/Render/SoftRasterizer.hpp"

#include <algorithm>
#include <stdexcept>

namespace om::gallery {

namespace {

// The camera looks along −(viewFrom) at the model's centre, the sun shines from sunFrom.
const Float3 viewFrom{0.62f, 0.7f, 1.0f};
const Float4 sunFrom{-0.35f, 1.0f, 0.55f, 0.75f};
const Float4 background{0.86f, 0.89f, 0.9f, 1};
const Float4 border{0.62f, 0.66f, 0.68f, 1};

Float3 pointColor(const std::string& name) {
    if (name == PointName::smoke) return {0.9f, 0.1f, 0.1f};
    if (name == PointName::light) return {1.0f, 0.9f, 0.1f};
    if (name == PointName::hub) return {0.1f, 0.3f, 1.0f};
    if (name == PointName::pen) return {0.1f, 0.8f, 0.2f};
    return {0.9f, 0.1f, 0.9f};
}

// A cube of half side h at p in one flat colour, lit evenly.
void addMarker(MeshData& mesh, Float3 p, float h, Float3 color) {
    const Float3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Float3 normal : n) {
        const Float3 u = normal.x != 0 ? Float3(0, 1, 0) : Float3(1, 0, 0);
        const Float3 v = OMath::cross(normal, u);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const auto& [a, b] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            mesh.vertices.push_back(
                {p + (normal + u * a + v * b) * h, normal, Float4(color, 1), {1, 0, 1, 0}});
        for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh.indices.push_back(base + k);
    }
}

void drawCell(SoftRasterizer& raster, HostSurface& cellImage, const ModelDef& def, int cell) {
    cellImage.clear(background, cell, cell);
    const MeshData mesh = def.builder->meshData();
    const std::optional<MeshBounds> bounds = mesh.bounds();
    if (!bounds || mesh.indices.empty()) return;
    const Float3 center = (bounds->min + bounds->max) * 0.5f;
    const float radius = std::max(OMath::length(bounds->max - bounds->min) * 0.5f, 0.01f);
    MeshData markers;
    for (const auto& [name, p] : def.points)
        addMarker(markers, p, radius * 0.025f, pointColor(name));

    RenderFrame frame;
    frame.viewportWidth = frame.viewportHeight = cell;
    const Float3 eye = center + OMath::normalize(viewFrom) * (radius * 4);
    frame.params.view = Mat4::lookAt(eye, center, {0, 1, 0});
    const float r = radius * 1.05f;
    frame.params.viewProj = Mat4::orthographic(-r, r, -r, r, radius * 2, radius * 6) * frame.params.view;
    frame.params.cameraPos = Float4(eye, 1);
    frame.params.sunDir = sunFrom;
    frame.params.sunColor = {1, 0.96f, 0.9f, 1};
    frame.params.fogColor = {background.x, background.y, background.z, 0};
    const DrawInstance placed{Mat4::identity(), {1, 1, 1, 0}, {}};
    frame.batches.push_back({MeshHandle{1}, RenderPass::opaque, {placed}});
    if (!markers.indices.empty()) frame.batches.push_back({MeshHandle{2}, RenderPass::opaque, {placed}});
    raster.draw(frame, cellImage, [&](MeshHandle h) -> const MeshData* {
        return h.id == 1 ? &mesh : h.id == 2 ? &markers : nullptr;
    });
}

} // namespace

ContactSheet renderContactSheet(const std::vector<GalleryModel>& models, int cell, int columns) {
    if (cell < 8 || cell > 1024) throw std::invalid_argument("a gallery cell is 8 to 1024 pixels");
    if (columns < 1 || columns > 64) throw std::invalid_argument("a gallery row has 1 to 64 cells");
    const auto count = static_cast<std::int64_t>(models.size());
    const std::int64_t rows = std::max<std::int64_t>(1, (count + columns - 1) / columns);
    const std::int64_t pitch = cell + 1; // one pixel of border between cells
    ContactSheet sheet;
    sheet.image.clear(border, columns * pitch + 1, rows * pitch + 1);
    SoftRasterizer raster(1);
    HostSurface cellImage;
    const std::span<std::uint32_t> out = sheet.image.mutablePixels();
    for (std::int64_t i = 0; i < count; ++i) {
        const GalleryModel& m = models[static_cast<std::size_t>(i)];
        const std::int64_t row = i / columns, column = i % columns;
        drawCell(raster, cellImage, m.model, cell);
        const std::span<const std::uint32_t> in = cellImage.pixels();
        for (std::int64_t y = 0; y < cell; ++y)
            std::copy_n(in.begin() + y * cell, cell,
                        out.begin() + ((row * pitch + 1 + y) * sheet.image.width() + column * pitch + 1));
        sheet.index += std::to_string(row) + " " + std::to_string(column) + " " + m.key + "\n";
    }
    return sheet;
}

} // namespace om::gallery
