// Reading and writing game records as JSON by the game's conventions: keys in declaration
// order, absent optionals left out, enumerations by raw value, enumerations with payload as
// one-key objects, exact 64-bit integers and doubles that read back bit-identical.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/Json.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace om::json {

template <class T>
Value toJson(const T& value) {
    return Codec<T>::write(value);
}

template <class T>
T fromJson(const Value& value) {
    return Codec<T>::read(value);
}

// Parses text and decodes it as T, bounded by `limits`.
template <class T>
T decode(std::string_view text, const ParseLimits& limits = {}) {
    return fromJson<T>(parse(text, limits));
}

template <class T>
std::string encode(const T& value) {
    return write(toJson(value));
}

// The exact message of an enumeration with payload whose object names more or fewer than one case.
inline constexpr std::string_view oneKeyMessage = "Invalid number of keys found, expected one.";

const Object& expectObject(const Value& value);
const Array& expectArray(const Value& value);

// Reads an enumeration with payload: among the keys of `value`, those that name a case must be
// exactly one. Returns that case's index in `caseNames` and its payload value.
std::pair<std::size_t, const Value*> readOneKeyCase(const Value& value,
                                                    std::span<const std::string_view> caseNames);

// The integer written in a key of a dictionary keyed by integers.
std::int64_t parseIntegerText(std::string_view text);

// ---- record fields ----

template <class T>
concept JsonRecord = requires {
    T::jsonFields();
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Builds an object key by key in the order written.
class ObjectWriter {
  public:
    explicit ObjectWriter(std::size_t capacity = 0) { object_.reserve(capacity); }

    template <class T>
    ObjectWriter& field(std::string_view key, const T& value) {
        if constexpr (IsOptional<T>::value) {
            if (value) object_.emplace(key, Codec<typename T::value_type>::write(*value));
        } else {
            object_.emplace(key, Codec<T>::write(value));
        }
        return *this;
    }

    Object take() { return std::move(object_); }

  private:
    Object object_;
};

// Reads the keys of an object; errors name the key they happened under.
class ObjectReader {
  public:
    explicit ObjectReader(const Value& value) : object_(expectObject(value)) {}

    bool has(std::string_view key) const {
        const Value* v = object_.if_contains(key);
        return v && !v->is_null();
    }

    template <class T>
    T required(std::string_view key) const {
        return requiredAt<T>(key, object_.if_contains(key));
    }

    // The value of a required key, found at `v` (null when the object lacks the key).
    template <class T>
    static T requiredAt(std::string_view key, const Value* v) {
        if (!v) throw DecodeError("No value associated with key \"" + std::string(key) + "\".");
        return readAt<T>(key, *v);
    }

    // A missing key and a null both read as absent.
    template <class T>
    std::optional<T> optional(std::string_view key) const {
        const Value* v = object_.if_contains(key);
        if (!v || v->is_null()) return std::nullopt;
        return readAt<T>(key, *v);
    }

    // Reads into a member of a record, required or optional by its type.
    template <class T>
    void into(std::string_view key, T& target) const {
        if constexpr (IsOptional<T>::value)
            target = optional<typename T::value_type>(key);
        else
            target = required<T>(key);
    }

    const Object& object() const { return object_; }

  private:
    template <class T>
    static T readAt(std::string_view key, const Value& v) {
        try {
            return Codec<T>::read(v);
        } catch (const DecodeError& e) {
            throw e.inside(key);
        }
    }

    const Object& object_;
};

// The codec of a record by its field list; a record whose codec is defined once in a source file
// (rather than wherever it is written) declares `Codec<T>` and defines it with this one.
template <JsonRecord T>
struct RecordCodec {
    static Value write(const T& value) {
        constexpr auto fields = T::jsonFields();
        ObjectWriter writer(fields.size);
        fields.forEach([&](const auto& f) { writer.field(f.key, value.*(f.member)); });
        return writer.take();
    }
    static T read(const Value& json) {
        const ObjectReader reader(json);
        T value{};
        constexpr auto fields = T::jsonFields();
        fields.forEach([&](const auto& f) { reader.into(f.key, value.*(f.member)); });
        return value;
    }
};

template <JsonRecord T>
struct Codec<T> : RecordCodec<T> {};

// ---- scalars ----

template <>
struct Codec<bool> {
    static Value write(bool b) { return Value(b); }
    static bool read(const Value& v);
};

// The number codecs also read an integer the reader has already taken apart (`fromInteger`), with the
// checks `read` makes of it.
template <>
struct Codec<std::int64_t> {
    static Value write(std::int64_t i) { return Value(i); }
    static std::int64_t read(const Value& v);
    static std::int64_t fromInteger(std::int64_t i) { return i; }
};

template <>
struct Codec<std::uint64_t> {
    static Value write(std::uint64_t u) { return Value(u); }
    static std::uint64_t read(const Value& v);
    static std::uint64_t fromInteger(std::int64_t i);
};

// Narrower integers are saved like 64-bit ones and checked against their range when read.
template <std::integral I>
requires(!std::same_as<I, bool> && !std::same_as<I, std::int64_t> &&
         !std::same_as<I, std::uint64_t>) struct Codec<I> {
    static Value write(I i) {
        if constexpr (std::is_signed_v<I>)
            return Value(static_cast<std::int64_t>(i));
        else
            return Value(static_cast<std::uint64_t>(i));
    }
    static I read(const Value& v) { return fromInteger(Codec<std::int64_t>::read(v)); }
    static I fromInteger(std::int64_t i) {
        if (i < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            i > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
            throw DecodeError("The number " + std::to_string(i) + " is out of range.");
        return static_cast<I>(i);
    }
};

// Doubles must be finite; they read back bit-identical.
template <>
struct Codec<double> {
    static Value write(double d) { return Value(d); }
    static double read(const Value& v);
    static double fromInteger(std::int64_t i) { return static_cast<double>(i); }
    static double fromDouble(double d);
};

// A 32-bit float is saved as its exact double value, so it reads back bit-identical.
template <>
struct Codec<float> {
    static Value write(float f) { return Value(static_cast<double>(f)); }
    static float read(const Value& v) { return narrow(Codec<double>::read(v)); }
    static float fromInteger(std::int64_t i) { return narrow(Codec<double>::fromInteger(i)); }
    static float fromDouble(double d) { return narrow(Codec<double>::fromDouble(d)); }

  private:
    static float narrow(double d);
};

template <>
struct Codec<std::string> {
    static Value write(const std::string& s) { return Value(boost::json::string_view(s.data(), s.size())); }
    static std::string read(const Value& v);
};

// An enumeration without payload is its raw value: its case name, or its integer.
template <NamedEnum E>
struct Codec<E> {
    static Value write(E e) {
        if constexpr (enumSavedAsInteger<E>())
            return Value(enumRawInteger(e));
        else {
            const std::string_view name = caseName(e);
            return Value(boost::json::string_view(name.data(), name.size()));
        }
    }
    static E read(const Value& v) {
        if constexpr (enumSavedAsInteger<E>()) {
            return fromInteger(Codec<std::int64_t>::read(v));
        } else {
            const std::string name = Codec<std::string>::read(v);
            if (auto e = enumFromName<E>(name)) return *e;
            throw DecodeError("Cannot initialize from invalid raw value \"" + name + "\".");
        }
    }
    static E fromInteger(std::int64_t raw) requires(enumSavedAsInteger<E>()) {
        if (auto e = enumFromRawInteger<E>(raw)) return *e;
        throw DecodeError("Cannot initialize from invalid raw value " + std::to_string(raw) + ".");
    }
};

// ---- containers ----

template <class T>
struct Codec<std::vector<T>> {
    static Value write(const std::vector<T>& list) {
        Array array;
        array.reserve(list.size());
        for (const T& element : list)
            array.push_back(Codec<T>::write(element));
        return array;
    }
    static std::vector<T> read(const Value& v) {
        const Array& array = expectArray(v);
        std::vector<T> list;
        list.reserve(array.size());
        for (std::size_t i = 0; i < array.size(); ++i) {
            try {
                list.push_back(Codec<T>::read(array[i]));
            } catch (const DecodeError& e) {
                throw e.inside("[" + std::to_string(i) + "]");
            }
        }
        return list;
    }
};

// An optional element of a list: null when absent.
template <class T>
struct Codec<std::optional<T>> {
    static Value write(const std::optional<T>& value) {
        return value ? Codec<T>::write(*value) : Value(nullptr);
    }
    static std::optional<T> read(const Value& v) {
        if (v.is_null()) return std::nullopt;
        return Codec<T>::read(v);
    }
};

// A dictionary keyed by text (or by an enumeration's saved name) is an object.
template <class K, class T>
requires(std::same_as<K, std::string> || NamedEnum<K> ||
         std::same_as<K, std::int64_t>) struct Codec<std::map<K, T>> {
    static std::string keyText(const K& key) {
        if constexpr (std::same_as<K, std::string>)
            return key;
        else if constexpr (std::same_as<K, std::int64_t>)
            return std::to_string(key);
        else
            return std::string(caseName(key));
    }
    static K keyFrom(std::string_view text) {
        if constexpr (std::same_as<K, std::string>) {
            return std::string(text);
        } else if constexpr (std::same_as<K, std::int64_t>) {
            return parseIntegerText(text);
        } else {
            if (auto e = enumFromName<K>(text)) return *e;
            throw DecodeError("Cannot initialize from invalid raw value \"" + std::string(text) + "\".");
        }
    }
    static Value write(const std::map<K, T>& map) {
        Object object;
        object.reserve(map.size());
        for (const auto& [key, value] : map)
            object.emplace(keyText(key), Codec<T>::write(value));
        return object;
    }
    static std::map<K, T> read(const Value& v) {
        std::map<K, T> map;
        for (const auto& kv : expectObject(v)) {
            const std::string_view key(kv.key().data(), kv.key().size());
            try {
                map.insert_or_assign(keyFrom(key), Codec<T>::read(kv.value()));
            } catch (const DecodeError& e) {
                throw e.inside(key);
            }
        }
        return map;
    }
};

// ---- enumerations with payload ----

// A case of an enumeration with payload: a record with `static constexpr std::string_view caseName`
// whose fields are the payload ("_0", "_1" where the payload has no labels).
template <class T>
concept PayloadCase = JsonRecord<T> && requires {
    T::caseName;
};

template <PayloadCase... Cases>
struct Codec<std::variant<Cases...>> {
    using Variant = std::variant<Cases...>;
    static constexpr std::array<std::string_view, sizeof...(Cases)> caseNames{Cases::caseName...};

    static Value write(const Variant& value) {
        return std::visit(
            [](const auto& c) {
                using C = std::decay_t<decltype(c)>;
                Object object;
                object.emplace(C::caseName, Codec<C>::write(c));
                return Value(std::move(object));
            },
            value);
    }
    static Variant read(const Value& v) {
        const auto [index, payload] = readOneKeyCase(v, caseNames);
        return readCase(index, *payload, std::index_sequence_for<Cases...>{});
    }

  private:
    template <std::size_t... I>
    static Variant readCase(std::size_t index, const Value& payload, std::index_sequence<I...>) {
        Variant result;
        const bool found = ((index == I ? (result = readOne<I>(payload), true) : false) || ...);
        (void)found;
        return result;
    }
    template <std::size_t I>
    static Variant readOne(const Value& payload) {
        using C = std::variant_alternative_t<I, Variant>;
        try {
            return Variant(std::in_place_index<I>, Codec<C>::read(payload));
        } catch (const DecodeError& e) {
            throw e.inside(C::caseName);
        }
    }
};

// ---- byte strings ----

// Binary data, saved as a base64 string.
struct Bytes {
    std::vector<std::uint8_t> data;
    bool operator==(const Bytes&) const = default;
};

template <>
struct Codec<Bytes> {
    static Value write(const Bytes& bytes);
    static Bytes read(const Value& v);
};

} // namespace om::json
