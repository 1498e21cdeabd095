// The scalar codecs and the shared rules of objects, arrays and one-key enumerations.
#include "OstrelCore/Core/Json/Codec.hpp"

#include "OstrelCore/Core/Json/Base64.hpp"

#include <charconv>

namespace om::json {

namespace {

const char* kindName(const Value& v) {
    switch (v.kind()) {
    case boost::json::kind::null:
        return "null";
    case boost::json::kind::bool_:
        return "a boolean";
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
        return "an integer";
    case boost::json::kind::double_:
        return "a number";
    case boost::json::kind::string:
        return "a string";
    case boost::json::kind::array:
        return "an array";
    case boost::json::kind::object:
        return "an object";
    }
    return "a value";
}

[[noreturn]] void mismatch(const char* expected, const Value& found) {
    throw DecodeError(std::string("Expected ") + expected + " but found " + kindName(found) + " instead.");
}

} // namespace

const Object& expectObject(const Value& value) {
    if (!value.is_object()) mismatch("an object", value);
    return value.get_object();
}

const Array& expectArray(const Value& value) {
    if (!value.is_array()) mismatch("an array", value);
    return value.get_array();
}

std::pair<std::size_t, const Value*> readOneKeyCase(const Value& value,
                                                    std::span<const std::string_view> caseNames) {
    const Object& object = expectObject(value);
    std::size_t found = caseNames.size();
    const Value* payload = nullptr;
    std::size_t matches = 0;
    for (const auto& kv : object) {
        const std::string_view key(kv.key().data(), kv.key().size());
        for (std::size_t i = 0; i < caseNames.size(); ++i) {
            if (caseNames[i] == key) {
                found = i;
                payload = &kv.value();
                ++matches;
                break;
            }
        }
    }
    if (matches != 1) throw DecodeError(std::string(oneKeyMessage));
    return {found, payload};
}

std::int64_t parseIntegerText(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size())
        throw DecodeError("The key \"" + std::string(text) + "\" is not an integer.");
    return value;
}

bool Codec<bool>::read(const Value& v) {
    if (!v.is_bool()) mismatch("a boolean", v);
    return v.get_bool();
}

std::int64_t Codec<std::int64_t>::read(const Value& v) {
    switch (v.kind()) {
    case boost::json::kind::int64:
        return v.get_int64();
    case boost::json::kind::uint64:
        if (v.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(v.get_uint64());
        throw DecodeError("The number " + std::to_string(v.get_uint64()) +
                          " does not fit a signed 64-bit integer.");
    case boost::json::kind::double_: {
        // A whole number written with a fraction ("3.0") is still that integer.
        const double d = v.get_double();
        if (d == std::floor(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return static_cast<std::int64_t>(d);
        throw DecodeError("The number is not a whole number in the signed 64-bit range.");
    }
    default:
        mismatch("an integer", v);
    }
}

std::uint64_t Codec<std::uint64_t>::read(const Value& v) {
    switch (v.kind()) {
    case boost::json::kind::uint64:
        return v.get_uint64();
    case boost::json::kind::int64:
        return fromInteger(v.get_int64());
    case boost::json::kind::double_: {
        const double d = v.get_double();
        if (d == std::floor(d) && d >= 0 && d < 18446744073709551616.0) return static_cast<std::uint64_t>(d);
        throw DecodeError("The number is not a whole number in the unsigned 64-bit range.");
    }
    default:
        mismatch("an integer", v);
    }
}

std::uint64_t Codec<std::uint64_t>::fromInteger(std::int64_t i) {
    if (i >= 0) return static_cast<std::uint64_t>(i);
    throw DecodeError("The number " + std::to_string(i) + " is negative.");
}

double Codec<double>::read(const Value& v) {
    switch (v.kind()) {
    case boost::json::kind::double_:
        return fromDouble(v.get_double());
    case boost::json::kind::int64:
        return fromInteger(v.get_int64());
    case boost::json::kind::uint64:
        return static_cast<double>(v.get_uint64());
    default:
        mismatch("a number", v);
    }
}

double Codec<double>::fromDouble(double d) {
    if (!std::isfinite(d)) throw DecodeError("The number is not finite.");
    return d;
}

float Codec<float>::narrow(double d) {
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        throw DecodeError("The number is out of range for a 32-bit float.");
    return static_cast<float>(d);
}

std::string Codec<std::string>::read(const Value& v) {
    if (!v.is_string()) mismatch("a string", v);
    return std::string(v.get_string().data(), v.get_string().size());
}

Value Codec<Bytes>::write(const Bytes& bytes) { return Value(base64::encode(bytes.data)); }

Bytes Codec<Bytes>::read(const Value& v) {
    const std::string text = Codec<std::string>::read(v);
    auto data = base64::decode(text);
    if (!data) throw DecodeError("The data is not valid base64.");
    return Bytes{std::move(*data)};
}

} // namespace om::json
