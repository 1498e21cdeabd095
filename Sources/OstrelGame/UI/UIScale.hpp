// The interface scale: the window's content scale (its DPI relative to 96) and the player's interface
// scale combine with the canvas height into the layout unit, the canvas pixels per design pixel.
// Process-wide state, main thread only.
#pragma once

namespace om {

namespace UITheme {
// The window's content scale; written only through PortableHUD::setContentScale. Starts at 1.
double contentScale();
// The player's interface scale; the shell copies its setting in whenever settings are applied.
double interfaceScale();
void setInterfaceScale(double value);
// The layout unit for a canvas of that height: with s = max(contentScale, 0.5) and h' = height / s,
// (h' < 720 ? h' / 720 : 1) × interfaceScale × s.
double unit(int height);
} // namespace UITheme

namespace PortableHUD {
// contentScale = max(value, 0.5); a NaN value gives 0.5.
void setContentScale(double value);
double contentScale();
double unit(int height);
} // namespace PortableHUD

} // namespace om
