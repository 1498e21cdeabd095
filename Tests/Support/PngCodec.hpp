// Reads and writes compressed PNG files of 8-bit RGB pictures, for reference pictures kept in the
// repository: deflate with fixed Huffman codes and a one-candidate match finder on the write side (each
// row filtered by its left neighbour), and a whole inflater (stored, fixed and dynamic blocks) on the
// read side, so that a reference recompressed by any tool still reads. No compression library needed.
#pragma once

#include "Support/PngFile.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace om::test {

// A picture as 0xAARRGGBB pixels, row after row.
struct Picture {
    std::int64_t width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

namespace deflate {

class BitWriter {
  public:
    // Appends `count` bits of `bits`, lowest first.
    void put(std::uint32_t bits, int count) {
        for (int i = 0; i < count; ++i) {
            if (used_ == 0) out.push_back(0);
            out.back() = static_cast<std::uint8_t>(out.back() | (((bits >> i) & 1u) << used_));
            used_ = (used_ + 1) % 8;
        }
    }
    // Appends a Huffman code of `length` bits, highest bit first.
    void code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i)
            put((code >> i) & 1u, 1);
    }
    std::vector<std::uint8_t> out;

  private:
    int used_ = 0;
};

inline constexpr std::array<std::uint16_t, 29> lengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr std::array<std::uint8_t, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr std::array<std::uint16_t, 30> distanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
inline constexpr std::array<std::uint8_t, 30> distanceExtra{
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The fixed literal/length code of a symbol 0 … 287.
inline void putSymbol(BitWriter& w, std::uint32_t s) {
    if (s < 144)
        w.code(0x30 + s, 8);
    else if (s < 256)
        w.code(0x190 + (s - 144), 9);
    else if (s < 280)
        w.code(s - 256, 7);
    else
        w.code(0xC0 + (s - 280), 8);
}

// One fixed-Huffman block of the whole input: matches of 3 to 258 bytes found through a hash of the next
// three bytes (the last position with that hash), at most 32768 bytes back.
inline std::vector<std::uint8_t> compress(std::span<const std::uint8_t> in) {
    BitWriter w;
    w.put(1, 1); // the last block
    w.put(1, 2); // fixed codes
    constexpr std::size_t window = 32768, tableSize = 1 << 15;
    std::vector<std::int64_t> last(tableSize, -1);
    const auto hashAt = [&](std::size_t i) {
        return ((static_cast<std::uint32_t>(in[i]) << 16 | static_cast<std::uint32_t>(in[i + 1]) << 8 |
                 in[i + 2]) *
                2654435761u) >>
               17;
    };
    std::size_t i = 0;
    while (i < in.size()) {
        std::size_t length = 0, distance = 0;
        if (i + 3 <= in.size()) {
            const std::uint32_t h = hashAt(i);
            const std::int64_t candidate = last[h];
            last[h] = static_cast<std::int64_t>(i);
            if (candidate >= 0 && i - static_cast<std::size_t>(candidate) <= window) {
                const auto from = static_cast<std::size_t>(candidate);
                const std::size_t most = std::min<std::size_t>(258, in.size() - i);
                while (length < most && in[from + length] == in[i + length])
                    ++length;
                distance = i - from;
            }
        }
        if (length < 3) {
            putSymbol(w, in[i]);
            ++i;
            continue;
        }
        std::size_t code = 0;
        while (code + 1 < lengthBase.size() && lengthBase[code + 1] <= length)
            ++code;
        putSymbol(w, static_cast<std::uint32_t>(257 + code));
        w.put(static_cast<std::uint32_t>(length - lengthBase[code]), lengthExtra[code]);
        std::size_t dcode = 0;
        while (dcode + 1 < distanceBase.size() && distanceBase[dcode + 1] <= distance)
            ++dcode;
        w.code(static_cast<std::uint32_t>(dcode), 5);
        w.put(static_cast<std::uint32_t>(distance - distanceBase[dcode]), distanceExtra[dcode]);
        for (std::size_t k = 1; k < length && i + k + 3 <= in.size(); ++k)
            last[hashAt(i + k)] = static_cast<std::int64_t>(i + k);
        i += length;
    }
    putSymbol(w, 256);
    return std::move(w.out);
}

// A canonical Huffman decoding table from code lengths.
struct Huffman {
    std::array<std::uint16_t, 16> counts{};
    std::vector<std::uint16_t> symbols;
    explicit Huffman(std::span<const std::uint8_t> lengths) : symbols(lengths.size()) {
        for (const std::uint8_t l : lengths)
            ++counts[l];
        counts[0] = 0;
        std::array<std::uint16_t, 16> offsets{};
        for (std::size_t l = 1; l < 16; ++l)
            offsets[l] = static_cast<std::uint16_t>(offsets[l - 1] + counts[l - 1]);
        for (std::size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s] != 0) symbols[offsets[lengths[s]]++] = static_cast<std::uint16_t>(s);
    }
};

class Inflater {
  public:
    explicit Inflater(std::span<const std::uint8_t> in) : in_(in) {}

    std::vector<std::uint8_t> run() {
        bool final = false;
        while (!final) {
            final = bits(1) != 0;
            const std::uint32_t type = bits(2);
            if (type == 0)
                stored();
            else if (type == 1)
                fixedBlock();
            else if (type == 2)
                dynamicBlock();
            else
                throw std::runtime_error("png: bad deflate block");
        }
        return std::move(out_);
    }

  private:
    std::uint32_t bits(int count) {
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i) {
            if (at_ / 8 >= in_.size()) throw std::runtime_error("png: deflate data ends early");
            v |= static_cast<std::uint32_t>((in_[at_ / 8] >> (at_ % 8)) & 1u) << i;
            ++at_;
        }
        return v;
    }
    std::uint16_t decode(const Huffman& h) {
        int code = 0, first = 0, index = 0;
        for (std::size_t length = 1; length < 16; ++length) {
            code |= static_cast<int>(bits(1));
            const int count = h.counts[length];
            if (code - count < first) return h.symbols[static_cast<std::size_t>(index + (code - first))];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        throw std::runtime_error("png: bad Huffman code");
    }
    void stored() {
        at_ = (at_ + 7) / 8 * 8;
        const std::uint32_t length = bits(16);
        bits(16);
        for (std::uint32_t k = 0; k < length; ++k)
            out_.push_back(static_cast<std::uint8_t>(bits(8)));
    }
    void codes(const Huffman& lit, const Huffman& dist) {
        for (;;) {
            const std::uint16_t s = decode(lit);
            if (s < 256) {
                out_.push_back(static_cast<std::uint8_t>(s));
                continue;
            }
            if (s == 256) return;
            const std::size_t c = s - 257u;
            if (c >= lengthBase.size()) throw std::runtime_error("png: bad length code");
            const std::size_t length = lengthBase[c] + bits(lengthExtra[c]);
            const std::size_t d = decode(dist);
            if (d >= distanceBase.size()) throw std::runtime_error("png: bad distance code");
            const std::size_t distance = distanceBase[d] + bits(distanceExtra[d]);
            if (distance > out_.size()) throw std::runtime_error("png: distance too far back");
            for (std::size_t k = 0; k < length; ++k)
                out_.push_back(out_[out_.size() - distance]);
        }
    }
    void fixedBlock() {
        std::array<std::uint8_t, 288> lit{};
        std::fill(lit.begin(), lit.begin() + 144, 8);
        std::fill(lit.begin() + 144, lit.begin() + 256, 9);
        std::fill(lit.begin() + 256, lit.begin() + 280, 7);
        std::fill(lit.begin() + 280, lit.end(), 8);
        std::array<std::uint8_t, 30> dist{};
        dist.fill(5);
        codes(Huffman(lit), Huffman(dist));
    }
    void dynamicBlock() {
        const std::uint32_t nlen = bits(5) + 257, ndist = bits(5) + 1, ncode = bits(4) + 4;
        constexpr std::array<std::uint8_t, 19> order{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                     11, 4,  12, 3, 13, 2, 14, 1, 15};
        std::array<std::uint8_t, 19> codeLengths{};
        for (std::uint32_t k = 0; k < ncode; ++k)
            codeLengths[order[k]] = static_cast<std::uint8_t>(bits(3));
        const Huffman lengthCode(codeLengths);
        std::vector<std::uint8_t> lengths;
        while (lengths.size() < nlen + ndist) {
            const std::uint16_t s = decode(lengthCode);
            if (s < 16) {
                lengths.push_back(static_cast<std::uint8_t>(s));
                continue;
            }
            std::uint8_t value = 0;
            std::uint32_t repeat = 0;
            if (s == 16) {
                if (lengths.empty()) throw std::runtime_error("png: repeat with nothing before");
                value = lengths.back();
                repeat = 3 + bits(2);
            } else if (s == 17) {
                repeat = 3 + bits(3);
            } else {
                repeat = 11 + bits(7);
            }
            lengths.insert(lengths.end(), repeat, value);
        }
        codes(Huffman(std::span(lengths).first(nlen)), Huffman(std::span(lengths).subspan(nlen, ndist)));
    }

    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
    std::vector<std::uint8_t> out_;
};

} // namespace deflate

// Writes a picture as a compressed 8-bit RGB PNG (alpha dropped), whole or not at all.
inline void writeCompressedPng(const std::filesystem::path& path, const Picture& picture) {
    const auto w = static_cast<std::size_t>(picture.width), h = static_cast<std::size_t>(picture.height);
    std::vector<std::uint8_t> raw;
    raw.reserve(h * (1 + 3 * w));
    for (std::size_t y = 0; y < h; ++y) {
        raw.push_back(1); // each byte less the byte of the pixel to its left
        std::array<std::uint8_t, 3> left{};
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = picture.pixels[y * w + x];
            const std::array<std::uint8_t, 3> rgb{static_cast<std::uint8_t>(p >> 16),
                                                  static_cast<std::uint8_t>(p >> 8),
                                                  static_cast<std::uint8_t>(p)};
            for (std::size_t c = 0; c < 3; ++c)
                raw.push_back(static_cast<std::uint8_t>(rgb[c] - left[c]));
            left = rgb;
        }
    }
    png::replaceFile(path, png::rgbFile(picture.width, picture.height, raw, deflate::compress(raw)));
}

// Reads an 8-bit RGB or RGBA PNG (not interlaced) into opaque pixels; none when the file is missing.
// Throws std::runtime_error on a file it cannot read.
inline std::optional<Picture> readPng(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    const auto be32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(file[at]) << 24 | static_cast<std::uint32_t>(file[at + 1]) << 16 |
               static_cast<std::uint32_t>(file[at + 2]) << 8 | file[at + 3];
    };
    if (file.size() < 8 || file[1] != 'P' || file[2] != 'N' || file[3] != 'G')
        throw std::runtime_error("png: not a PNG file: " + path.string());
    Picture picture;
    std::size_t channels = 0;
    std::vector<std::uint8_t> z;
    for (std::size_t at = 8; at + 8 <= file.size();) {
        const std::uint32_t length = be32(at);
        const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               file.begin() + static_cast<std::ptrdiff_t>(at + 8));
        if (at + 12 + length > file.size()) throw std::runtime_error("png: chunk runs past the file");
        const std::size_t data = at + 8;
        if (type == "IHDR") {
            picture.width = be32(data);
            picture.height = be32(data + 4);
            const std::uint8_t depth = file[data + 8], colour = file[data + 9], interlace = file[data + 12];
            if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0)
                throw std::runtime_error("png: only 8-bit RGB or RGBA, not interlaced");
            channels = colour == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            z.insert(z.end(), file.begin() + static_cast<std::ptrdiff_t>(data),
                     file.begin() + static_cast<std::ptrdiff_t>(data + length));
        }
        at = data + length + 4;
    }
    if (channels == 0 || z.size() < 2) throw std::runtime_error("png: no header or no image data");
    const std::vector<std::uint8_t> raw = deflate::Inflater(std::span(z).subspan(2)).run();
    const auto w = static_cast<std::size_t>(picture.width), h = static_cast<std::size_t>(picture.height);
    const std::size_t stride = w * channels;
    if (raw.size() < h * (stride + 1)) throw std::runtime_error("png: image data too short");
    std::vector<std::uint8_t> row(stride), above(stride);
    picture.pixels.resize(w * h);
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= channels ? row[i - channels] : 0, b = above[i],
                      c = i >= channels ? above[i - channels] : 0;
            int predicted = 0;
            switch (filter) {
            case 0:
                break;
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) / 2;
                break;
            case 4: {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default:
                throw std::runtime_error("png: bad row filter");
            }
            row[i] = static_cast<std::uint8_t>(in[i] + predicted);
        }
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t* p = &row[x * channels];
            picture.pixels[y * w + x] = 0xFF000000u | static_cast<std::uint32_t>(p[0]) << 16 |
                                        static_cast<std::uint32_t>(p[1]) << 8 | p[2];
        }
        std::swap(row, above);
    }
    return picture;
}

} // namespace om::test
