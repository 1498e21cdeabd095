#include "OstrelGame/UI/Kit/UIScale.hpp"

#include <cmath>

namespace om {

namespace {
double storedContentScale = 1.0;
double storedInterfaceScale = 1.0;
} // namespace

double UITheme::contentScale() { return storedContentScale; }
double UITheme::interfaceScale() { return storedInterfaceScale; }
void UITheme::setInterfaceScale(double value) { storedInterfaceScale = value; }

double UITheme::unit(int height) {
    const double s = std::isnan(storedContentScale) ? 0.5 : std::fmax(storedContentScale, 0.5);
    const double logical = static_cast<double>(height) / s;
    return (logical < 720 ? logical / 720 : 1.0) * storedInterfaceScale * s;
}

void UITheme::setContentScale(double value) {
    storedContentScale = std::isnan(value) ? 0.5 : std::fmax(value, 0.5);
}

} // namespace om
