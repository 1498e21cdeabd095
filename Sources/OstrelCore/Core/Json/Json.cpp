// Parsing with exact numbers and bounded input, and the three writers.
#include "OstrelCore/Core/Json/Json.hpp"
#include "OstrelCore/Core/Json/RepeatedKeys.hpp"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

namespace om::json {

DecodeError::DecodeError(std::string message, std::string path)
    : std::runtime_error(path.empty() ? message : path + ": " + message), message_(std::move(message)),
      path_(std::move(path)) {}

DecodeError DecodeError::inside(std::string_view segment) const {
    std::string path(segment);
    if (!path_.empty()) {
        if (path_.front() != '[') path += '.';
        path += path_;
    }
    return DecodeError(message_, std::move(path));
}

namespace {

// Whether a number that does not fit a double is too small rather than too large: its first
// significant digit lies after the decimal point once the exponent is applied.
bool underflows(std::string_view text) {
    std::int64_t magnitude = 0; // the power of ten of the first significant digit
    bool seenDigit = false;
    bool afterPoint = false;
    std::int64_t exponent = 0;
    std::size_t i = text.empty() || text.front() != '-' ? 0 : 1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c == 'e' || c == 'E') {
            const char* first = text.data() + i + 1;
            if (first < text.data() + text.size() && *first == '+') ++first;
            const auto [end, err] = std::from_chars(first, text.data() + text.size(), exponent);
            if (err != std::errc()) exponent = *first == '-' ? INT32_MIN : INT32_MAX;
            break;
        } else if (!seenDigit) {
            if (c != '0') {
                seenDigit = true;
            } else if (afterPoint) {
                --magnitude;
            }
            if (afterPoint && seenDigit) --magnitude;
        } else if (!afterPoint) {
            ++magnitude;
        }
    }
    return !seenDigit || magnitude + exponent < 0;
}

} // namespace

bool readExactDouble(std::string_view text, double& out) {
    double d = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, err] = std::from_chars(first, last, d);
    const bool tooSmall = err == std::errc::result_out_of_range && end == last && underflows(text);
    if (tooSmall) d = text.front() == '-' ? -0.0 : 0.0;
    if ((err != std::errc() && !tooSmall) || end != last || !std::isfinite(d)) return false;
    out = d;
    return true;
}

namespace {

// Builds the document like Boost's own parser, but reads every non-integer number again with
// std::from_chars, which rounds correctly, so a written double always reads back bit-identical.
class ExactHandler {
  public:
    std::size_t valuesLeft = 0;
    bool tooManyValues = false;
    bool keep = true; // builds the tree; false only checks the text
    bool repeatedKey = false;

    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    boost::json::value_stack stack;

    bool on_document_begin(boost::json::error_code&) { return true; }
    bool on_document_end(boost::json::error_code&) { return true; }
    bool on_object_begin(boost::json::error_code& ec) {
        keys_.open();
        return count(ec);
    }
    bool on_object_end(std::size_t n, boost::json::error_code& ec) {
        if (keys_.close()) {
            repeatedKey = true;
            ec = boost::json::error::exception;
            return false;
        }
        if (keep) stack.push_object(n);
        return true;
    }
    bool on_array_begin(boost::json::error_code& ec) { return count(ec); }
    bool on_array_end(std::size_t n, boost::json::error_code&) {
        if (keep) stack.push_array(n);
        return true;
    }
    bool on_key_part(boost::json::string_view s, std::size_t, boost::json::error_code&) {
        keyText_.append(s.data(), s.size());
        if (keep) stack.push_chars(s);
        return true;
    }
    bool on_key(boost::json::string_view s, std::size_t, boost::json::error_code&) {
        keyText_.append(s.data(), s.size());
        keys_.add(keyText_);
        keyText_.clear();
        if (keep) stack.push_key(s);
        return true;
    }
    bool on_string_part(boost::json::string_view s, std::size_t, boost::json::error_code&) {
        if (keep) stack.push_chars(s);
        return true;
    }
    bool on_string(boost::json::string_view s, std::size_t, boost::json::error_code& ec) {
        if (!count(ec)) return false;
        if (keep) stack.push_string(s);
        return true;
    }
    bool on_number_part(boost::json::string_view s, boost::json::error_code&) {
        numberText_.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, boost::json::string_view, boost::json::error_code& ec) {
        numberText_.clear();
        if (!count(ec)) return false;
        if (keep) stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, boost::json::string_view, boost::json::error_code& ec) {
        numberText_.clear();
        if (!count(ec)) return false;
        if (keep) stack.push_uint64(u);
        return true;
    }
    bool on_double(double, boost::json::string_view s, boost::json::error_code& ec) {
        numberText_.append(s.data(), s.size());
        double d = 0;
        const bool read = readExactDouble(numberText_, d);
        numberText_.clear();
        if (!read) {
            ec = boost::json::error::exponent_overflow;
            return false;
        }
        if (!count(ec)) return false;
        if (keep) stack.push_double(d);
        return true;
    }
    bool on_bool(bool b, boost::json::error_code& ec) {
        if (!count(ec)) return false;
        if (keep) stack.push_bool(b);
        return true;
    }
    bool on_null(boost::json::error_code& ec) {
        if (!count(ec)) return false;
        if (keep) stack.push_null();
        return true;
    }
    bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }

  private:
    // One more value; false (stopping the parser) past the document's allowance.
    bool count(boost::json::error_code& ec) {
        if (valuesLeft == 0) {
            tooManyValues = true;
            ec = boost::json::error::exception;
            return false;
        }
        --valuesLeft;
        return true;
    }

    std::string numberText_;
    std::string keyText_;
    RepeatedKeys keys_;
};

} // namespace

void appendEscaped(std::string& out, std::string_view s) {
    out += '"';
    std::size_t plain = 0; // the start of the run of characters written as they are
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
        out.append(s.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default: {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xf];
            out += hex[c & 0xf];
        }
        }
    }
    out.append(s.data() + plain, s.size() - plain);
    out += '"';
}

// Doubles are written as the shortest text that reads back to the same bits, and always with
// a fraction or an exponent, so that a reader can tell them from integers (-0.0 included).
void appendDouble(std::string& out, double d) {
    if (!std::isfinite(d)) throw std::domain_error("a number that is not finite cannot be written as JSON");
    char buffer[40];
    const auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, d);
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

namespace {

template <class Integer>
void appendDigits(std::string& out, Integer i) {
    char buffer[24];
    const auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, i);
    out.append(buffer, static_cast<std::size_t>(end - buffer)); // by length: the iterator form is slower
}

class Writer {
  public:
    Writer(bool sortKeys, bool pretty) : sortKeys_(sortKeys), pretty_(pretty) {}

    std::string take() { return std::move(out_); }

    void value(const Value& v, int depth) {
        switch (v.kind()) {
        case boost::json::kind::null:
            out_ += "null";
            break;
        case boost::json::kind::bool_:
            out_ += v.get_bool() ? "true" : "false";
            break;
        case boost::json::kind::int64:
            appendDigits(out_, v.get_int64());
            break;
        case boost::json::kind::uint64:
            appendDigits(out_, v.get_uint64());
            break;
        case boost::json::kind::double_:
            appendDouble(out_, v.get_double());
            break;
        case boost::json::kind::string:
            appendEscaped(out_, v.get_string());
            break;
        case boost::json::kind::array:
            array(v.get_array(), depth);
            break;
        case boost::json::kind::object:
            object(v.get_object(), depth);
            break;
        }
    }

  private:
    void newline(int depth) {
        if (!pretty_) return;
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth) * 2, ' ');
    }

    void array(const Array& a, int depth) {
        out_ += '[';
        bool first = true;
        for (const Value& element : a) {
            if (!first) out_ += ',';
            first = false;
            newline(depth + 1);
            value(element, depth + 1);
        }
        if (!a.empty()) newline(depth);
        out_ += ']';
    }

    void member(const boost::json::key_value_pair& kv, bool first, int depth) {
        if (!first) out_ += ',';
        newline(depth + 1);
        appendEscaped(out_, kv.key());
        out_ += pretty_ ? " : " : ":";
        value(kv.value(), depth + 1);
    }

    void object(const Object& o, int depth) {
        out_ += '{';
        if (sortKeys_ && o.size() > 1) {
            std::vector<const boost::json::key_value_pair*> members;
            members.reserve(o.size());
            for (const auto& kv : o)
                members.push_back(&kv);
            std::sort(members.begin(), members.end(),
                      [](const auto* a, const auto* b) { return a->key() < b->key(); });
            bool first = true;
            for (const auto* kv : members) {
                member(*kv, first, depth);
                first = false;
            }
        } else {
            bool first = true;
            for (const auto& kv : o) {
                member(kv, first, depth);
                first = false;
            }
        }
        if (!o.empty()) newline(depth);
        out_ += '}';
    }

    std::string out_;
    bool sortKeys_;
    bool pretty_;
};

std::string writeWith(const Value& value, bool sortKeys, bool pretty) {
    Writer writer(sortKeys, pretty);
    writer.value(value, 0);
    return writer.take();
}

} // namespace

namespace {

// Runs Boost's parser over the whole text, throwing DecodeError for the first fault.
void run(boost::json::basic_parser<ExactHandler>& parser, std::string_view text, const ParseLimits& limits) {
    if (text.size() > limits.maxBytes)
        throw DecodeError("The document is too large (" + std::to_string(text.size()) + " bytes, at most " +
                          std::to_string(limits.maxBytes) + ").");
    parser.handler().valuesLeft = limits.maxValues;
    boost::json::error_code ec;
    const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
    if (!ec && used != text.size()) ec = boost::json::error::extra_data;
    if (ec && parser.handler().tooManyValues)
        throw DecodeError("The document holds too many values (at most " + std::to_string(limits.maxValues) +
                          ").");
    if (ec && parser.handler().repeatedKey)
        throw DecodeError("The data is not valid JSON (an object names a key twice, at byte " +
                          std::to_string(used) + ").");
    if (ec) {
        throw DecodeError("The data is not valid JSON (" + ec.message() + " at byte " + std::to_string(used) +
                          ").");
    }
}

boost::json::parse_options optionsFor(const ParseLimits& limits) {
    boost::json::parse_options options;
    options.max_depth = limits.maxDepth;
    return options;
}

} // namespace

Value parse(std::string_view text, const ParseLimits& limits) {
    boost::json::basic_parser<ExactHandler> parser(optionsFor(limits));
    parser.handler().stack.reset();
    run(parser, text, limits);
    return parser.handler().stack.release();
}

void validate(std::string_view text, const ParseLimits& limits) {
    boost::json::basic_parser<ExactHandler> parser(optionsFor(limits));
    parser.handler().keep = false;
    run(parser, text, limits);
}

std::string write(const Value& value) { return writeWith(value, false, false); }
void appendInteger(std::string& out, std::int64_t i) { appendDigits(out, i); }
void appendInteger(std::string& out, std::uint64_t u) { appendDigits(out, u); }

void appendCompact(std::string& out, const Value& value) {
    Writer writer(false, false);
    writer.value(value, 0);
    out += writer.take();
}
std::string writeSorted(const Value& value) { return writeWith(value, true, false); }
std::string writePretty(const Value& value) { return writeWith(value, true, true); }

} // namespace om::json
