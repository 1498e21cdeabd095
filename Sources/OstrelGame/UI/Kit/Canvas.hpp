// Canvas: the two-dimensional surface every interface element is drawn on. It has two back ends sharing
// one coverage and blending arithmetic: over a caller's buffer of 32-bit pixels 0xAARRGGBB it blends
// (Porter-Duff source-over, premultiplied), and without one it records one 12-float quad per shape into
// `list` for the GPU interface pass. Two more forms paint nothing: a deferring canvas keeps each call in
// a UIPaintList to be painted later onto one of the two, and a measuring canvas only answers sizes. A
// canvas lives for one frame, on the main thread.
#pragma once

#include "OstrelGame/Session/HUDRecords.hpp"
#include "OstrelGame/UI/Kit/Text/UIFont.hpp"
#include "OstrelGame/UI/Kit/UIDrawList.hpp"
#include "OstrelGame/UI/Kit/UIIcon.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace om {

class UIPaintList;

class Canvas {
  public:
    struct ClipBand {
        int top = 0, bottom = 0;
        friend bool operator==(ClipBand, ClipBand) = default;
    };

    // A CPU canvas over a caller's buffer of width × height words (it must stay valid while the canvas is
    // used). Throws std::invalid_argument when a size is negative or the buffer is shorter than that.
    Canvas(std::span<std::uint32_t> pixels, int width, int height);
    // A recording canvas of that size, without pixels.
    static Canvas recording(int width, int height);
    // A canvas of the list's size that appends every call to the list (kept alive while it is used).
    static Canvas deferring(UIPaintList& list);
    // A canvas of that size that draws and records nothing: for dry runs that only measure.
    static Canvas measuring(int width, int height);

    std::optional<std::span<std::uint32_t>> pixels; // the CPU target; absent on a recording canvas
    int width = 0;
    int height = 0;
    UIDrawList list;               // the recording target
    std::int64_t inked = 0;        // glyph pixels drawn by counted glyph runs
    std::optional<ClipBand> clipY; // vertical clip band, set by its owner around scrolling content
    UICutText* cutText = nullptr;  // where texts cut short under the pointer leave their whole text

    // True when the clip band cuts the rows y to y + h (not all of them inside it).
    bool cuts(int y, int h) const { return clipY && (y < clipY->top || y + h > clipY->bottom); }

    void fill(int x, int y, int w, int h, std::uint32_t rgb, float alpha);
    void roundRect(int x, int y, int w, int h, int radius, std::uint32_t rgb, float alpha, int stroke);
    // One line of text whose line box has its top at y; returns the x where the pen ends. The text is
    // folded; with maxWidth a text wider than that is cut and ends in "...", and when the pointer of
    // `cutText` lies in its box (maxWidth wide, a line high) its whole text is noted there.
    int text(std::string_view s, int x, int y, const UIFont& font, std::uint32_t rgb, float alpha,
             bool shadow = false, std::optional<int> maxWidth = std::nullopt);
    void icon(const UIIcon& icon, int x, int y, float alpha);
    void gradient(int x, int y, int w, int h, std::uint32_t rgb, float from, float to);
    // A soft black shadow around and below a rounded box, as three rings.
    void shadow(int x, int y, int w, int h, int radius, int spread, float alpha);
    // The interface's card: shadow, fill and a thin ink border, sized by the layout unit u. It hides a cut
    // text noted under the pointer before it.
    void panel(int x, int y, int w, int h, int radius, double u, std::uint32_t fill, float alpha);

    // The list a deferring canvas appends to; null on every other canvas.
    UIPaintList* deferredList() const { return deferred_; }

    // alpha to 0...256: clamp(alpha, 0, 1) × 256 truncated; NaN gives 256.
    static std::uint32_t a256(float alpha);
    // The CPU blend of a colour at effective alpha e (0...256) into a pixel word.
    static std::uint32_t blend(std::uint32_t d, std::uint32_t rgb, std::uint32_t e);
    // The coverage of pixel (i, j) by the rounded rectangle (x, y, w, h) of radius r.
    static float coverage(int i, int j, int x, int y, int w, int h, int r);

  private:
    friend class UIPaintList;

    // A rounded rectangle about to be painted over opaquely: the pixels it covers fully need no paint.
    struct Hidden {
        int x, y, w, h, r;
    };

    Canvas() = default;
    void roundRect(int x, int y, int w, int h, int radius, std::uint32_t rgb, float alpha, int stroke,
                   const Hidden* hidden);
    void shadow(int x, int y, int w, int h, int radius, int spread, float alpha, const Hidden* hidden);
    // One glyph run on the baseline y; returns the x where the pen ends.
    int draw(std::string_view s, int x, int y, const UIFont& font, std::uint32_t rgb, float alpha,
             bool count);
    void blendSpan(int row, int x0, int x1, std::uint32_t rgb, std::uint32_t e);
    // Whether a call only goes to the deferred list or nowhere (deferring or measuring).
    bool holdsBack() const { return deferred_ != nullptr || measuring_; }

    UIPaintList* deferred_ = nullptr;
    bool measuring_ = false;
};

} // namespace om
