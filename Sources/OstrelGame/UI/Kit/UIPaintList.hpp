// UIPaintList: the interface of one frame as data, built before the renderer runs. Every canvas call of
// the frame in painting order (shapes, glyph runs, icons, cards), each with the clip band it was made
// under, the text of its glyph runs in one kept buffer and the fonts they use. Painted onto a canvas (the
// CPU frame, or the recording canvas that makes the GPU pass's quads), it gives exactly the pixels the
// calls would have given there at once, and it reads and writes nothing else. Its storage is kept from
// frame to frame. Main thread only.
#pragma once

#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace om {

class UIPaintList final : public SurfaceOverlay {
  public:
    // A place in the list: its calls and its text so far.
    struct Mark {
        std::size_t calls = 0, text = 0;
    };

    int width = 0, height = 0;
    std::int64_t inked = 0; // glyph pixels the counted runs drew in the last composite

    // Empties the list for a frame of that size, keeping its storage.
    void reset(int width, int height);
    std::size_t size() const { return calls_.size(); }
    Mark mark() const { return {calls_.size(), text_.size()}; }
    // Drops every call made after the mark.
    void truncate(Mark at);
    // Moves the calls made after `from` to the place `to` (an earlier mark), before the calls between.
    void moveBack(Mark from, Mark to);

    // Paints the calls in order onto the canvas, each under its own clip band; the canvas keeps its band.
    void paint(Canvas& target) const;
    // Paints the calls into the surface's pixels and counts the glyph pixels drawn in `inked`.
    void composite(HostSurface& surface) override;

  private:
    friend class Canvas;

    struct Call {
        enum class Kind : std::uint8_t { fill, roundRect, glyphs, icon, gradient, shadow, panel };
        Kind kind = Kind::fill;
        bool clipped = false;
        bool counted = false; // a glyph run counted toward the inked pixels
        std::uint16_t font = 0;
        int x = 0, y = 0, w = 0, h = 0;
        int radius = 0, extra = 0; // a stroke or a shadow's spread
        std::uint32_t rgb = 0;
        float alpha = 0, alpha2 = 0;
        double u = 0;
        Canvas::ClipBand clip{};
        const UIIcon* icon = nullptr;
        std::uint32_t textAt = 0, textLength = 0;
    };

    void add(Call call, const std::optional<Canvas::ClipBand>& clip);
    void addGlyphs(std::string_view s, int x, int y, const UIFont& font, std::uint32_t rgb, float alpha,
                   bool counted, const std::optional<Canvas::ClipBand>& clip);

    std::vector<Call> calls_;
    std::vector<UIFont> fonts_;
    std::string text_;
};

} // namespace om
