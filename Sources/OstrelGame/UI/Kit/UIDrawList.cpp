#include "OstrelGame/UI/Kit/UIDrawList.hpp"

namespace om {

void UIDrawList::quad(int x, int y, int w, int h, std::uint32_t rgb, float alpha, float e0, float e1,
                      float kind, float e3) {
    const float record[recordFloats] = {static_cast<float>(x),
                                        static_cast<float>(y),
                                        static_cast<float>(w),
                                        static_cast<float>(h),
                                        static_cast<float>(rgb >> 16 & 0xFF) / 255.0f,
                                        static_cast<float>(rgb >> 8 & 0xFF) / 255.0f,
                                        static_cast<float>(rgb & 0xFF) / 255.0f,
                                        alpha,
                                        e0,
                                        e1,
                                        kind,
                                        e3};
    floats.insert(floats.end(), record, record + recordFloats);
}

void UIDrawList::rect(int x, int y, int w, int h, std::uint32_t rgb, float alpha, int radius, int stroke) {
    quad(x, y, w, h, rgb, alpha, static_cast<float>(radius), static_cast<float>(stroke), 0, 0);
}

void UIDrawList::glyph(int x, int y, int w, int h, int atlasX, int atlasY, std::uint32_t rgb, float alpha) {
    quad(x, y, w, h, rgb, alpha, static_cast<float>(atlasX), static_cast<float>(atlasY), 1, 0);
}

void UIDrawList::gradient(int x, int y, int w, int h, std::uint32_t rgb, float from, float to) {
    quad(x, y, w, h, rgb, from, 0, 0, 2, to);
}

void UIDrawList::image(int x, int y, int w, int h, int atlasX, int atlasY, float alpha) {
    quad(x, y, w, h, 0xFFFFFF, alpha, static_cast<float>(atlasX), static_cast<float>(atlasY), 3, 0);
}

} // namespace om
