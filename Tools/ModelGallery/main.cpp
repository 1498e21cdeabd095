// model-gallery: draws models of the library onto a contact sheet and writes it as a PNG with a text
// index of its cells beside it, for a person to look at.
//
//   model-gallery OUT.png [--cell N] [--columns N] [KEY-PREFIX ...]
//
// Without prefixes every key is drawn; with prefixes, the keys starting with one of them. Writes OUT.png
// and OUT.png.txt.
#include "ContactSheet.hpp"

#include "OstrelModels/Library/ModelLibrary.hpp"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace om;

struct Options {
    std::string out;
    int cell = 192;
    int columns = 8;
    std::vector<std::string> prefixes;
};

std::optional<int> number(const char* text, int lo, int hi) {
    try {
        std::size_t used = 0;
        const int n = std::stoi(text, &used);
        if (text[used] == 0 && n >= lo && n <= hi) return n;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--cell" || a == "--columns") && i + 1 < argc) {
            const auto n = a == "--cell" ? number(argv[++i], 8, 1024) : number(argv[++i], 1, 64);
            if (!n) return std::nullopt;
            (a == "--cell" ? o.cell : o.columns) = *n;
        } else if (a.starts_with("--")) {
            return std::nullopt;
        } else if (o.out.empty()) {
            o.out = a;
        } else {
            o.prefixes.push_back(a);
        }
    }
    if (o.out.empty()) return std::nullopt;
    return o;
}

// Encodes the image as 8-bit RGB rows; false when libpng gives up (it jumps back here).
bool encode(png_structp png, png_infop info, FILE* file, const HostSurface& image,
            std::vector<png_byte>& row) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::span<const std::uint32_t> pixels = image.pixels();
    for (std::int64_t y = 0; y < image.height(); ++y) {
        for (std::int64_t x = 0; x < image.width(); ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * image.width() + x)];
            for (int c = 0; c < 3; ++c)
                row[static_cast<std::size_t>(x * 3 + c)] = static_cast<png_byte>((p >> (16 - 8 * c)) & 0xFF);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

// Writes the image to a file beside the target and moves it into place.
bool writePng(const HostSurface& image, const std::filesystem::path& target) {
    const std::filesystem::path temp = target.string() + ".part";
    FILE* file = std::fopen(temp.string().c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * 3);
    bool ok = png && info && encode(png, info, file, image, row);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    ok = std::fclose(file) == 0 && ok;
    std::error_code error;
    if (ok) std::filesystem::rename(temp, target, error);
    if (!ok || error) std::filesystem::remove(temp, error);
    return ok && !error;
}

bool writeText(const std::string& text, const std::filesystem::path& target) {
    const std::filesystem::path temp = target.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, target, error);
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: model-gallery OUT.png [--cell 8-1024] [--columns 1-64] [KEY-PREFIX ...]\n";
        return 2;
    }
    std::vector<gallery::GalleryModel> models;
    ModelLibrary::forEach([&](const std::string& key, ModelDef def) {
        const bool chosen = options->prefixes.empty() ||
                            std::any_of(options->prefixes.begin(), options->prefixes.end(),
                                        [&](const std::string& p) { return key.starts_with(p); });
        if (chosen) models.push_back({key, std::move(def)});
    });
    const gallery::ContactSheet sheet = gallery::renderContactSheet(models, options->cell, options->columns);
    if (!writePng(sheet.image, options->out) || !writeText(sheet.index, options->out + ".txt")) {
        std::cerr << "model-gallery: cannot write " << options->out << "\n";
        return 1;
    }
    std::cout << models.size() << " models on " << options->out << "\n";
    return 0;
}
