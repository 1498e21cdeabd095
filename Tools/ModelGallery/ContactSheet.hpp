// The model gallery's contact sheet: models drawn one per square cell through the CPU rasterizer, each
// seen from the same three-quarter orthographic camera (from the front, the east and above) under the
// same sun, fitted to its cell, with its anchor points marked; and the text index of its keys.
#pragma once

#include "OstrelModels/Library/ModelDef.hpp"
#include "OstrelPlatform/Render/HostSurface.hpp"

#include <string>
#include <vector>

namespace om::gallery {

struct GalleryModel {
    std::string key;
    ModelDef model;
};

struct ContactSheet {
    HostSurface image;
    std::string index; // one line per cell: "row column key", from 0, row by row
};

// Cells of `cell` pixels (8 to 1024), `columns` to a row (1 to 64); throws std::invalid_argument for
// other sizes. A model without a mesh leaves its cell empty; anchor points are small cubes, red for
// "smoke", yellow for "light", blue for "hub", green for "pen" and magenta for any other.
ContactSheet renderContactSheet(const std::vector<GalleryModel>& models, int cell, int columns);

} // namespace om::gallery
