// The pull reader: JSON's grammar as Boost's parser takes it (strict UTF-8, no comments, no trailing
// commas), its depth and value-count limits, and its numbers.
#include "OstrelCore/Core/Json/TextReader.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <utility>

namespace om::json {

namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr unsigned char byteAt(const char* p) { return static_cast<unsigned char>(*p); }

// The end of the well-formed UTF-8 sequence starting at a byte of 0x80 or above, or null.
const char* utf8Sequence(const char* p, const char* end) {
    const unsigned char lead = byteAt(p);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing past U+10FFFF
    } else {
        return nullptr;
    }
    if (static_cast<std::size_t>(end - p) < length) return nullptr;
    const unsigned char second = byteAt(p + 1);
    if (second < low || second > high) return nullptr;
    for (std::size_t i = 2; i < length; ++i)
        if ((byteAt(p + i) & 0xC0) != 0x80) return nullptr;
    return p + length;
}

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Whether the `n` bytes at `a` and `b` are the same; for the short names of fields, a word or two at a
// time without a call.
bool sameFieldNameBytes(const char* a, const char* b, std::size_t n) {
    const auto word = [](const char* p) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    const auto half = [](const char* p) {
        std::uint32_t w = 0;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    for (; n > 16; a += 8, b += 8, n -= 8)
        if (word(a) != word(b)) return false;
    // The first and the last bytes, overlapping where they meet.
    if (n >= 8) return word(a) == word(b) && word(a + n - 8) == word(b + n - 8);
    if (n >= 4) return half(a) == half(b) && half(a + n - 4) == half(b + n - 4);
    for (; n > 0; ++a, ++b, --n)
        if (*a != *b) return false;
    return true;
}

} // namespace

TextReader::TextReader(std::string_view text, const ParseLimits& limits)
    : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), maxDepth_(limits.maxDepth),
      valuesLeft_(limits.maxValues) {}

TextReader::TextReader(Source source, const ParseLimits& limits, std::size_t window)
    : begin_(nullptr), p_(nullptr), end_(nullptr), source_(std::move(source)),
      window_(std::max<std::size_t>(window, 16), '\0'), maxDepth_(limits.maxDepth),
      valuesLeft_(limits.maxValues) {
    begin_ = p_ = end_ = window_.data();
}

void TextReader::fault() const { throw Fault{offset()}; }

bool TextReader::more() {
    if (!source_ || exhausted_) return false;
    const auto kept = static_cast<std::size_t>(end_ - p_);
    consumed_ += static_cast<std::size_t>(p_ - begin_);
    std::memmove(window_.data(), p_, kept);
    if (kept == window_.size()) window_.resize(window_.size() * 2); // one token fills the window
    const std::size_t read = source_(window_.data() + kept, window_.size() - kept);
    begin_ = p_ = window_.data();
    end_ = begin_ + kept + read;
    exhausted_ = read == 0;
    return read > 0;
}

namespace {

constexpr bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The bytes a number or a literal may be made of (a longer run than the grammar takes is refused later).
constexpr bool isWordByte(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' || c == '-';
}

} // namespace

void TextReader::skipSpaceRun() {
    for (;;) {
        while (p_ < end_ && isSpace(*p_))
            ++p_;
        if (p_ < end_ || !more()) return;
    }
}

void TextReader::holdWord() {
    if (!source_) return;
    std::size_t i = 0;
    for (;;) {
        const auto held = static_cast<std::size_t>(end_ - p_);
        while (i < held && isWordByte(p_[i]))
            ++i;
        if (i < held || !more()) return;
    }
}

void TextReader::holdString(bool key) {
    if (!source_) return;
    std::size_t i = 1; // past the opening quote
    bool closed = false;
    for (;;) {
        const auto held = static_cast<std::size_t>(end_ - p_);
        while (!closed && i < held) {
            if (p_[i] == '\\') {
                i += 2;
            } else {
                closed = p_[i] == '"';
                ++i;
            }
        }
        if (closed && key)
            while (i < held && isSpace(p_[i]))
                ++i;
        if ((closed && (!key || i < held)) || !more()) return;
    }
}

bool TextReader::hold(std::size_t n) {
    while (static_cast<std::size_t>(end_ - p_) < n)
        if (!more()) return false;
    return true;
}

void TextReader::count() {
    if (valuesLeft_ == 0) fault();
    --valuesLeft_;
}

void TextReader::enter() {
    if (depth_ == maxDepth_) fault();
    ++depth_;
    count();
}

void TextReader::expect(char c) {
    skipSpace();
    if (p_ == end_ || *p_ != c) fault();
    ++p_;
}

Value TextReader::scalar() {
    const Kind kind = peek();
    holdWord();
    const auto literal = [&](std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            fault();
        p_ += word.size();
        count();
    };
    if (kind == Kind::null) {
        literal("null");
        return Value(nullptr);
    }
    if (kind == Kind::boolean) {
        const bool b = *p_ == 't';
        literal(b ? "true" : "false");
        return Value(b);
    }
    if (kind != Kind::number) fault();

    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !isDigit(*p_)) fault();
    std::uint64_t magnitude = 0;
    bool tooLong = false;
    if (*p_ == '0') {
        ++p_;
    } else {
        constexpr std::uint64_t tenth = std::numeric_limits<std::uint64_t>::max() / 10;
        for (; p_ < end_ && isDigit(*p_); ++p_) {
            const auto digit = static_cast<std::uint64_t>(*p_ - '0');
            if (magnitude > tenth || (magnitude == tenth && digit > 5))
                tooLong = true;
            else
                magnitude = magnitude * 10 + digit;
        }
    }
    bool integer = true;
    const auto digits = [&] {
        if (p_ == end_ || !isDigit(*p_)) fault();
        while (p_ < end_ && isDigit(*p_))
            ++p_;
    };
    if (p_ < end_ && *p_ == '.') {
        integer = false;
        ++p_;
        digits();
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        integer = false;
        ++p_;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
        digits();
    }
    constexpr auto int64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (integer && !tooLong) {
        if (!negative && magnitude <= int64Max) {
            count();
            return Value(static_cast<std::int64_t>(magnitude));
        }
        if (!negative) {
            count();
            return Value(magnitude);
        }
        if (magnitude <= int64Max + 1) {
            count();
            return Value(magnitude == 0 ? std::int64_t{0} : -static_cast<std::int64_t>(magnitude - 1) - 1);
        }
    }
    double d = 0;
    if (!readExactDouble(std::string_view(start, static_cast<std::size_t>(p_ - start)), d)) fault();
    count();
    return Value(d);
}

bool TextReader::integer(std::int64_t& out) {
    skipSpace();
    const char* q = p_;
    const bool negative = q < end_ && *q == '-';
    if (negative) ++q;
    const char* first = q;
    // 18 digits cannot overflow; a longer number, one with a fraction or an exponent, or one that may go
    // on past the window takes the general way.
    const char* last = end_ - first > 18 ? first + 18 : end_;
    std::int64_t magnitude = 0;
    for (; q != last && isDigit(*q); ++q)
        magnitude = magnitude * 10 + (*q - '0');
    if (q == end_ || q == first) return false;
    if (isDigit(*q) || *q == '.' || *q == 'e' || *q == 'E') return false;
    if (*first == '0' && q - first > 1) return false;
    p_ = q;
    count();
    out = negative ? -magnitude : magnitude;
    return true;
}

bool TextReader::number(double& out) {
    // The powers of ten a double holds exactly.
    static constexpr std::array<double, 23> exactPowers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    skipSpace();
    const char* q = p_;
    const bool negative = q < end_ && *q == '-';
    if (negative) ++q;
    // Up to 19 digits cannot overflow; anything out of the common form takes the general way.
    std::uint64_t digits = 0;
    int count = 0;
    const auto take = [&] {
        const char* first = q;
        for (; q < end_ && isDigit(*q) && count < 19; ++q, ++count)
            digits = digits * 10 + static_cast<std::uint64_t>(*q - '0');
        return q - first;
    };
    const char* whole = q;
    const std::ptrdiff_t wholeDigits = take();
    if (wholeDigits == 0 || (*whole == '0' && wholeDigits > 1)) return false;
    std::ptrdiff_t fractionDigits = 0;
    const bool fraction = q < end_ && *q == '.';
    if (fraction) {
        ++q;
        fractionDigits = take();
        if (fractionDigits == 0) return false;
    }
    if (q == end_ || isDigit(*q) || *q == 'e' || *q == 'E' || digits > (std::uint64_t{1} << 53) ||
        fractionDigits >= static_cast<std::ptrdiff_t>(exactPowers.size()))
        return false;
    if (fraction) {
        // Both exact, so the quotient is rounded once, as correct rounding of the text asks.
        const double magnitude =
            static_cast<double>(digits) / exactPowers[static_cast<std::size_t>(fractionDigits)];
        out = negative ? -magnitude : magnitude;
    } else {
        const auto i = static_cast<std::int64_t>(digits);
        out = static_cast<double>(negative ? -i : i); // "-0" is the integer 0
    }
    p_ = q;
    this->count();
    return true;
}

bool TextReader::boolean(bool& out) {
    skipSpace();
    const auto available = static_cast<std::size_t>(end_ - p_);
    if (available >= 4 && std::memcmp(p_, "true", 4) == 0) {
        p_ += 4;
        out = true;
    } else if (available >= 5 && std::memcmp(p_, "false", 5) == 0) {
        p_ += 5;
        out = false;
    } else {
        return false;
    }
    count();
    return true;
}

std::string_view TextReader::readString(std::string& buffer) {
    if (p_ == end_ || *p_ != '"') fault();
    ++p_;
    const char* start = p_;
    while (p_ < end_) {
        const unsigned char c = byteAt(p_);
        if (c == '"') {
            const std::string_view text(start, static_cast<std::size_t>(p_ - start));
            ++p_;
            return text;
        }
        if (c == '\\') break;
        if (c < 0x20) fault();
        if (c < 0x80) {
            ++p_;
        } else {
            const char* next = utf8Sequence(p_, end_);
            if (!next) fault();
            p_ = next;
        }
    }
    if (p_ == end_) fault();
    buffer.assign(start, p_);
    readEscapedTail(buffer);
    return buffer;
}

// Past the first backslash of a string: the rest of it, unescaped into `buffer`, and its closing quote.
void TextReader::readEscapedTail(std::string& buffer) {
    const auto hex4 = [&]() -> std::uint32_t {
        if (end_ - p_ < 4) fault();
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i, ++p_) {
            const char c = *p_;
            std::uint32_t digit = 0;
            if (isDigit(c))
                digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                fault();
            code = code * 16 + digit;
        }
        return code;
    };
    while (p_ < end_) {
        const unsigned char c = byteAt(p_);
        if (c == '"') {
            ++p_;
            return;
        }
        if (c < 0x20) fault();
        if (c >= 0x80) {
            const char* next = utf8Sequence(p_, end_);
            if (!next) fault();
            buffer.append(p_, next);
            p_ = next;
            continue;
        }
        if (c != '\\') {
            buffer += static_cast<char>(c);
            ++p_;
            continue;
        }
        ++p_;
        if (p_ == end_) fault();
        const char escape = *p_++;
        switch (escape) {
        case '"':
        case '\\':
        case '/':
            buffer += escape;
            break;
        case 'b':
            buffer += '\b';
            break;
        case 'f':
            buffer += '\f';
            break;
        case 'n':
            buffer += '\n';
            break;
        case 'r':
            buffer += '\r';
            break;
        case 't':
            buffer += '\t';
            break;
        case 'u': {
            std::uint32_t code = hex4();
            if (code >= 0xDC00 && code <= 0xDFFF) fault(); // a trailing surrogate alone
            if (code >= 0xD800 && code <= 0xDBFF) {
                if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') fault();
                p_ += 2;
                const std::uint32_t trailing = hex4();
                if (trailing < 0xDC00 || trailing > 0xDFFF) fault();
                code = 0x10000 + ((code - 0xD800) << 10) + (trailing - 0xDC00);
            }
            appendUtf8(buffer, code);
            break;
        }
        default:
            --p_;
            fault();
        }
    }
    fault();
}

std::string_view TextReader::string() {
    if (peek() != Kind::string) fault();
    holdString(false);
    const std::string_view text = readString(stringBuffer_);
    count();
    return text;
}

bool TextReader::open(Kind kind, char close) {
    if (peek() != kind) fault();
    ++p_;
    enter();
    skipSpace();
    if (p_ < end_ && *p_ == close) {
        ++p_;
        --depth_;
        return false;
    }
    if (kind == Kind::object) keys_.open();
    return true;
}

bool TextReader::next(char close) {
    skipSpace();
    if (p_ < end_ && *p_ == ',') {
        ++p_;
        return true;
    }
    if (p_ < end_ && *p_ == close) {
        if (close == '}' && keys_.close()) fault();
        ++p_;
        --depth_;
        return false;
    }
    fault();
}

bool TextReader::beginObject() { return open(Kind::object, '}'); }

std::string_view TextReader::readKey() {
    skipSpace();
    if (p_ < end_ && *p_ == '"') holdString(true);
    const std::string_view text = readString(keyBuffer_);
    expect(':');
    return text;
}

std::string_view TextReader::key() {
    const std::string_view text = readKey();
    keys_.add(text);
    return text;
}

std::size_t TextReader::fieldKey(std::span<const std::string_view> names, std::size_t expected) {
    skipSpace();
    if (expected < names.size()) {
        // The name as the writer puts it: quoted, without escapes, the colon right after.
        const std::string_view name = names[expected];
        const std::size_t quoted = name.size() + 2;
        if (hold(quoted + 1) && p_[0] == '"' && p_[quoted - 1] == '"' && p_[quoted] == ':' &&
            sameFieldNameBytes(p_ + 1, name.data(), name.size())) {
            p_ += quoted + 1;
            return expected;
        }
    }
    const std::string_view text = readKey();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return i;
    keys_.add(text);
    return names.size();
}

bool TextReader::beginArray() { return open(Kind::array, ']'); }

void TextReader::skip() {
    switch (peek()) {
    case Kind::object:
        if (beginObject()) {
            do {
                key();
                skip();
            } while (nextMember());
        }
        return;
    case Kind::array:
        if (beginArray()) {
            do {
                skip();
            } while (nextElement());
        }
        return;
    case Kind::string:
        string();
        return;
    default:
        scalar();
    }
}

Value TextReader::value() {
    switch (peek()) {
    case Kind::object: {
        Object object;
        if (beginObject()) {
            do {
                const std::string name(key());
                Value member = value();
                object[name] = std::move(member);
            } while (nextMember());
        }
        return object;
    }
    case Kind::array: {
        Array array;
        if (beginArray()) {
            do {
                array.push_back(value());
            } while (nextElement());
        }
        return array;
    }
    case Kind::string: {
        const std::string_view text = string();
        return Value(boost::json::string_view(text.data(), text.size()));
    }
    default:
        return scalar();
    }
}

Value TextReader::sample() {
    switch (peek()) {
    case Kind::object:
        return Object();
    case Kind::array:
        return Array();
    case Kind::string:
        return boost::json::string();
    default:
        return scalar();
    }
}

void TextReader::finish() {
    skipSpace();
    if (p_ != end_) fault();
}

} // namespace om::json
