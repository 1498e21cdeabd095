// The interface scale: the window's content scale (its DPI relative to 96) and the player's interface
// scale combine with the canvas height into the layout unit, the canvas pixels per design pixel.
// Process-wide state, main thread only. One namespace holds it; the host knows it as PortableHUD.
#pragma once

namespace om {

namespace UITheme {
// The window's content scale. Starts at 1.
double contentScale();
// contentScale = max(value, 0.5); a NaN value gives 0.5. The host sets it every frame.
void setContentScale(double value);
// The player's interface scale; the shell copies its setting in whenever settings are applied.
double interfaceScale();
void setInterfaceScale(double value);
// The layout unit for a canvas of that height: with s = max(contentScale, 0.5) and h' = height / s,
// (h' < 720 ? h' / 720 : 1) × interfaceScale × s.
double unit(int height);
} // namespace UITheme

namespace PortableHUD = UITheme;

} // namespace om
