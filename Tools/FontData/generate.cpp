// Generates the interface's three built-in bitmap faces (Sources/OstrelGame/UI/Kit/Text/UIFontData.cpp) from
// the DejaVu fonts with FreeType. The normal build never runs this tool; its output is committed.
//
// Needs Debian's libfreetype-dev and fonts-dejavu-core. Build and run from the repository root:
//   g++ -std=c++20 -O2 Tools/FontData/generate.cpp $(pkg-config --cflags --libs freetype2) -o /tmp/fontdata
//   /tmp/fontdata [--fonts /usr/share/fonts/truetype/dejavu] > Sources/OstrelGame/UI/Kit/Text/UIFontData.cpp
//
// Each face is one blob, written as base64: a 6-byte header (design size, ascent, descent as little-endian
// u16) and one record per glyph in increasing code order (u16 code, u16 advance in sixteenths of a
// pixel, i8 x0, i8 y0, u8 w, u8 h, then w × h coverage nibbles, high nibble first). The glyph set is
// ASCII U+0020–U+007E, the middle dot U+00B7, the Latin-1 letters U+00C0–U+00FF (without × and ÷),
// Latin Extended-A U+0100–U+017F, the em dash U+2014 and the ellipsis U+2026: 288 glyphs. The header
// metrics and the space are forced to the values the interface is laid out for; the ten digits share one
// advance (the widest of them).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct FaceSpec {
    const char* name;
    const char* file;
    int px;
    int ascent;
    int descent;
    int spaceWidth;
    int spaceAdvance16;
};

const FaceSpec faces[] = {
    {"body", "DejaVuSans.ttf", 40, 41, 15, 11, 176},
    {"bold", "DejaVuSans-Bold.ttf", 40, 41, 15, 11, 176},
    {"title", "DejaVuSerif-Bold.ttf", 64, 67, 22, 13, 208},
};

std::vector<std::uint32_t> glyphCodes() {
    std::vector<std::uint32_t> codes;
    for (std::uint32_t c = 0x20; c <= 0x7E; ++c)
        codes.push_back(c);
    codes.push_back(0xB7);
    for (std::uint32_t c = 0xC0; c <= 0xFF; ++c)
        if (c != 0xD7 && c != 0xF7) codes.push_back(c);
    for (std::uint32_t c = 0x100; c <= 0x17F; ++c)
        codes.push_back(c);
    codes.push_back(0x2014);
    codes.push_back(0x2026);
    return codes;
}

struct Glyph {
    std::uint32_t code = 0;
    int adv16 = 0, x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<std::uint8_t> nibbles; // w × h
};

void fail(const std::string& message) {
    std::fprintf(stderr, "fontdata: %s\n", message.c_str());
    std::exit(1);
}

Glyph render(FT_Face face, std::uint32_t code) {
    if (FT_Get_Char_Index(face, code) == 0) fail("the font lacks U+" + std::to_string(code));
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        fail("cannot render U+" + std::to_string(code));
    const FT_GlyphSlot slot = face->glyph;
    Glyph g;
    g.code = code;
    // The unhinted advance, in sixteenths of a pixel, rounded to nearest.
    g.adv16 = static_cast<int>(std::lround(static_cast<double>(slot->linearHoriAdvance) / 65536.0 * 16.0));
    const FT_Bitmap& bm = slot->bitmap;
    const int bw = static_cast<int>(bm.width), bh = static_cast<int>(bm.rows);
    std::vector<std::uint8_t> n(static_cast<std::size_t>(bw) * bh);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const int v = bm.buffer[y * bm.pitch + x];
            n[static_cast<std::size_t>(y) * bw + x] = static_cast<std::uint8_t>((v * 15 + 127) / 255);
        }
    // Trim rows and columns left empty by the 4-bit quantisation.
    int left = bw, right = -1, top = bh, bottom = -1;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
            if (n[static_cast<std::size_t>(y) * bw + x] != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return g; // no ink: an empty box
    g.x0 = slot->bitmap_left + left;
    g.y0 = -slot->bitmap_top + top;
    g.w = right - left + 1;
    g.h = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            g.nibbles.push_back(n[static_cast<std::size_t>(y) * bw + x]);
    if (g.x0 < -128 || g.x0 > 127 || g.y0 < -128 || g.y0 > 127 || g.w > 255 || g.h > 255)
        fail("glyph box out of range for U+" + std::to_string(code));
    return g;
}

void putU16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

std::vector<std::uint8_t> blob(FT_Library library, const std::string& folder, const FaceSpec& spec) {
    FT_Face face;
    const std::string path = folder + "/" + spec.file;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) fail("cannot open " + path);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(spec.px)) != 0) fail("cannot size " + path);
    std::vector<Glyph> glyphs;
    for (std::uint32_t code : glyphCodes())
        glyphs.push_back(render(face, code));
    int digitAdvance = 0;
    for (const Glyph& g : glyphs)
        if (g.code >= '0' && g.code <= '9') digitAdvance = std::max(digitAdvance, g.adv16);
    std::vector<std::uint8_t> out;
    putU16(out, spec.px);
    putU16(out, spec.ascent);
    putU16(out, spec.descent);
    for (Glyph& g : glyphs) {
        if (g.code == ' ') {
            g = Glyph{};
            g.code = ' ';
            g.w = spec.spaceWidth;
            g.adv16 = spec.spaceAdvance16;
        }
        if (g.code >= '0' && g.code <= '9') {
            // Shift the digit so that it stays centred in its widened cell.
            const int extra = digitAdvance - g.adv16;
            g.x0 += (extra + 16) / 32;
            g.adv16 = digitAdvance;
        }
        putU16(out, static_cast<int>(g.code));
        putU16(out, g.adv16);
        out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(g.x0)));
        out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(g.y0)));
        out.push_back(static_cast<std::uint8_t>(g.w));
        out.push_back(static_cast<std::uint8_t>(g.h));
        for (std::size_t i = 0; i < g.nibbles.size(); i += 2) {
            const int hi = g.nibbles[i], lo = i + 1 < g.nibbles.size() ? g.nibbles[i + 1] : 0;
            out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
        }
    }
    FT_Done_Face(face);
    return out;
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t a = bytes[i], b = i + 1 < bytes.size() ? bytes[i + 1] : 0,
                            c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t v = a << 16 | b << 8 | c;
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += i + 1 < bytes.size() ? alphabet[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::string folder = "/usr/share/fonts/truetype/dejavu";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--fonts") folder = argv[i + 1];
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) fail("cannot start FreeType");
    std::printf(
        "// Generated by Tools/FontData/generate.cpp from the DejaVu fonts (see Tools/FontData/LICENSE);\n"
        "// do not edit. Three bitmap faces, each the base64 text of one font blob.\n"
        "#include \"OstrelGame/UI/Kit/Text/UIFontData.hpp\"\n\nnamespace om::UIFontData {\n");
    for (const FaceSpec& spec : faces) {
        const std::string text = base64(blob(library, folder, spec));
        std::printf("\n// %zu base64 characters.\nconst std::string_view %s =\n", text.size(), spec.name);
        for (std::size_t i = 0; i < text.size(); i += 96)
            std::printf("    \"%s\"%s\n", text.substr(i, 96).c_str(), i + 96 < text.size() ? "" : ";");
    }
    std::printf("\n} // namespace om::UIFontData\n");
    FT_Done_FreeType(library);
    return 0;
}
