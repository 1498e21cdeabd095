#include "OstrelGame/UI/HUD/HUDMetrics.hpp"

#include "OstrelGame/UI/Kit/UIScale.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {

UIFont fontAt(UIFont::Face face, double u, double size) {
    return UIFont::get(face, std::max(static_cast<int>(std::round(u * size)), 9));
}

} // namespace

HUDMetrics HUDMetrics::of(int width, int height) {
    const double u = PortableHUD::unit(height);
    return {width,
            height,
            u,
            fontAt(UIFont::Face::body, u, 12.5),
            fontAt(UIFont::Face::bold, u, 12.5),
            fontAt(UIFont::Face::body, u, 11.5),
            fontAt(UIFont::Face::bold, u, 11.5),
            fontAt(UIFont::Face::body, u, 10.5),
            fontAt(UIFont::Face::bold, u, 10.5),
            fontAt(UIFont::Face::title, u, 15),
            fontAt(UIFont::Face::title, u, 13),
            fontAt(UIFont::Face::bold, u, 14),
            fontAt(UIFont::Face::title, u, 22),
            static_cast<int>(std::round(12 * u)),
            static_cast<int>(std::round(10 * u))};
}

} // namespace om
