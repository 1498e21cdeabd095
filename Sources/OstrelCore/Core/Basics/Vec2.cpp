// The containing tile of a world point.
#include "OstrelCore/Core/Basics/Vec2.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"

namespace om {

Tile Vec2::tile() const {
    // Cube rounding; strict comparisons, so a tie goes to the later rule.
    const double q = x / HexGrid::colPitch + (-0.5);
    const double r = (-0.5) * q + (y + (-0.5));
    const double s = -q - r;
    double rq = std::round(q);
    double rr = std::round(r);
    const double rs = std::round(s);
    const double dq = std::fabs(rq - q);
    const double dr = std::fabs(rr - r);
    const double ds = std::fabs(rs - s);
    if (dq > dr && dq > ds)
        rq = -rr - rs;
    else if (dr > ds)
        rr = -rq - rs;
    return Tile::axial(static_cast<std::int64_t>(rq), static_cast<std::int64_t>(rr));
}

} // namespace om
