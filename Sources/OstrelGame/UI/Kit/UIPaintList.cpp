#include "OstrelGame/UI/Kit/UIPaintList.hpp"

#include <algorithm>

namespace om {

void UIPaintList::reset(int w, int h) {
    width = w;
    height = h;
    calls_.clear();
    fonts_.clear();
    text_.clear();
}

void UIPaintList::truncate(Mark at) {
    calls_.resize(std::min(at.calls, calls_.size()));
    text_.resize(std::min(at.text, text_.size()));
}

void UIPaintList::moveBack(Mark from, Mark to) {
    if (to.calls >= from.calls || from.calls > calls_.size()) return;
    const auto at = calls_.begin();
    std::rotate(at + static_cast<std::ptrdiff_t>(to.calls), at + static_cast<std::ptrdiff_t>(from.calls),
                calls_.end());
}

void UIPaintList::add(Call call, const std::optional<Canvas::ClipBand>& clip) {
    call.clipped = clip.has_value();
    if (clip) call.clip = *clip;
    calls_.push_back(call);
}

void UIPaintList::addGlyphs(std::string_view s, int x, int y, const UIFont& font, std::uint32_t rgb,
                            float alpha, bool counted, const std::optional<Canvas::ClipBand>& clip) {
    const auto same = [&](const UIFont& f) {
        return f.glyphs == font.glyphs && f.px == font.px && f.lineHeight == font.lineHeight &&
               f.ascent == font.ascent && f.descent == font.descent;
    };
    auto found = std::find_if(fonts_.begin(), fonts_.end(), same);
    if (found == fonts_.end()) found = fonts_.insert(fonts_.end(), font);
    Call call;
    call.kind = Call::Kind::glyphs;
    call.counted = counted;
    call.font = static_cast<std::uint16_t>(found - fonts_.begin());
    call.x = x;
    call.y = y;
    call.rgb = rgb;
    call.alpha = alpha;
    call.textAt = static_cast<std::uint32_t>(text_.size());
    call.textLength = static_cast<std::uint32_t>(s.size());
    text_.append(s);
    add(call, clip);
}

void UIPaintList::paint(Canvas& target) const {
    const std::optional<Canvas::ClipBand> saved = target.clipY;
    for (const Call& call : calls_) {
        if (call.clipped)
            target.clipY = call.clip;
        else
            target.clipY.reset();
        switch (call.kind) {
        case Call::Kind::fill:
            target.fill(call.x, call.y, call.w, call.h, call.rgb, call.alpha);
            break;
        case Call::Kind::roundRect:
            target.roundRect(call.x, call.y, call.w, call.h, call.radius, call.rgb, call.alpha, call.extra);
            break;
        case Call::Kind::glyphs:
            target.draw(std::string_view(text_).substr(call.textAt, call.textLength), call.x, call.y,
                        fonts_[call.font], call.rgb, call.alpha, call.counted);
            break;
        case Call::Kind::icon:
            target.icon(*call.icon, call.x, call.y, call.alpha);
            break;
        case Call::Kind::gradient:
            target.gradient(call.x, call.y, call.w, call.h, call.rgb, call.alpha, call.alpha2);
            break;
        case Call::Kind::shadow:
            target.shadow(call.x, call.y, call.w, call.h, call.radius, call.extra, call.alpha);
            break;
        case Call::Kind::panel:
            target.panel(call.x, call.y, call.w, call.h, call.radius, call.u, call.rgb, call.alpha);
            break;
        }
    }
    target.clipY = saved;
}

void UIPaintList::composite(HostSurface& surface) {
    const int w = static_cast<int>(surface.width()), h = static_cast<int>(surface.height());
    surface.withUnsafeMutablePixels([&](std::span<std::uint32_t> pixels) {
        Canvas canvas(pixels, w, h);
        paint(canvas);
        inked = canvas.inked;
    });
}

} // namespace om
