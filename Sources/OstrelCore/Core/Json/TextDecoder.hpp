// Reading records straight from JSON text, without building the value tree first: the save game's fast
// path. What it reads, and every error text, is what the codec gives for the parsed tree.
#pragma once

#include "OstrelCore/Core/Basics/StoreJson.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Core/Json/TextEncoder.hpp"
#include "OstrelCore/Core/Json/TextReader.hpp"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace om::json {

template <class T>
void readText(TextReader& in, T& value);

namespace text {

// A codec that reads its value through a record of its saved form and a conversion holding its checks:
//   using SavedForm = R;  static T fromSaved(R&&);
template <class T>
concept ReadThroughSavedForm = requires(typename Codec<T>::SavedForm&& saved) {
    { Codec<T>::fromSaved(std::move(saved)) } -> std::same_as<T>;
};

// A codec that reads text with a function of its own, compiled once: `static void readFromText(TextReader&,
// T&)`.
template <class T>
concept ReadsTextItself = requires(TextReader& in, T& value) {
    Codec<T>::readFromText(in, value);
};

template <class T>
constexpr bool enumByName() {
    if constexpr (NamedEnum<T>)
        return !enumSavedAsInteger<T>();
    else
        return false;
}

// Throws the codec's type error for a value of the wrong kind.
template <class T>
[[noreturn]] void wrongKind(TextReader& in) {
    (void)Codec<T>::read(in.sample());
    throw DecodeError("The value is of the wrong kind."); // the codec has thrown already
}

template <class T>
void scalar(TextReader& in, T& value) {
    if constexpr (requires { Codec<T>::fromDouble(0.0); }) {
        double d = 0;
        if (in.number(d)) {
            value = Codec<T>::fromDouble(d);
            return;
        }
    } else if constexpr (requires { Codec<T>::fromInteger(std::int64_t{}); }) {
        std::int64_t i = 0;
        if (in.integer(i)) {
            value = Codec<T>::fromInteger(i);
            return;
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (in.boolean(value)) return;
    }
    const TextReader::Kind kind = in.peek();
    if (kind == TextReader::Kind::string || kind == TextReader::Kind::array ||
        kind == TextReader::Kind::object)
        wrongKind<T>(in);
    value = Codec<T>::read(in.scalar());
}

template <class T>
void element(TextReader& in, T& value, std::size_t index) {
    try {
        readText(in, value);
    } catch (const DecodeError& e) {
        throw e.inside("[" + std::to_string(index) + "]");
    }
}

template <class T>
constexpr auto keysOf() {
    constexpr auto list = T::jsonFields();
    std::array<std::string_view, decltype(list)::size> keys{};
    std::size_t i = 0;
    list.forEach([&](const auto& f) { keys[i++] = f.key; });
    return keys;
}

template <class T>
void fields(TextReader& in, T& value) {
    constexpr auto list = T::jsonFields();
    static constexpr auto keys = keysOf<T>();
    constexpr std::size_t n = keys.size();
    static_assert(fieldNamesPlain<T>(), "a field name that needs escapes");
    if (in.peek() != TextReader::Kind::object) wrongKind<T>(in);
    std::array<bool, n> seen{};
    if (in.beginObject()) {
        std::size_t expected = 0; // keys mostly come in the order written
        do {
            const std::size_t index = in.fieldKey(keys, expected);
            if (index == n) {
                in.skip();
                continue;
            }
            if (seen[index]) in.repeatedKey();
            expected = index + 1;
            seen[index] = true;
            std::size_t i = 0;
            list.forEach([&](const auto& f) {
                if (i++ != index) return;
                auto& member = value.*(f.member);
                using M = std::remove_cvref_t<decltype(member)>;
                try {
                    if constexpr (IsOptional<M>::value) {
                        if (in.peek() == TextReader::Kind::null) {
                            in.scalar();
                            member.reset();
                        } else {
                            member.emplace();
                            readText(in, *member);
                        }
                    } else {
                        readText(in, member);
                    }
                } catch (const DecodeError& e) {
                    throw e.inside(f.key);
                }
            });
        } while (in.nextMember());
    }
    std::size_t i = 0;
    list.forEach([&](const auto& f) {
        if (seen[i++]) return;
        auto& member = value.*(f.member);
        if constexpr (IsOptional<std::remove_cvref_t<decltype(member)>>::value)
            member.reset();
        else
            throw DecodeError("No value associated with key \"" + std::string(f.key) + "\".");
    });
}

template <class V, std::size_t I>
void variantCase(TextReader& in, V& value) {
    using C = std::variant_alternative_t<I, V>;
    try {
        readText(in, value.template emplace<I>());
    } catch (const DecodeError& e) {
        throw e.inside(C::caseName);
    }
}

template <class V, std::size_t... I>
void variantCaseAt(TextReader& in, V& value, std::size_t index, std::index_sequence<I...>) {
    ((index == I ? (variantCase<V, I>(in, value), true) : false) || ...);
}

template <class V>
void variant(TextReader& in, V& value) {
    constexpr auto& names = Codec<V>::caseNames;
    if (in.peek() != TextReader::Kind::object) wrongKind<V>(in);
    std::size_t found = names.size();
    if (in.beginObject()) {
        do {
            const std::string_view key = in.key();
            std::size_t index = names.size();
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == key) index = i;
            if (index == names.size()) {
                in.skip();
                continue;
            }
            if (found != names.size() && found != index) throw DecodeError(std::string(oneKeyMessage));
            found = index;
            variantCaseAt(in, value, index, std::make_index_sequence<std::variant_size_v<V>>{});
        } while (in.nextMember());
    }
    if (found == names.size()) throw DecodeError(std::string(oneKeyMessage));
}

} // namespace text

template <class T>
void readText(TextReader& in, T& value) {
    using Kind = TextReader::Kind;
    if constexpr (std::is_same_v<T, Value>) {
        value = in.value();
    } else if constexpr (text::ReadsTextItself<T>) {
        Codec<T>::readFromText(in, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.peek() != Kind::string) text::wrongKind<T>(in);
        value.assign(in.string());
    } else if constexpr (text::enumByName<T>()) {
        if (in.peek() != Kind::string) text::wrongKind<T>(in);
        const std::string_view name = in.string();
        if (const auto e = enumFromName<T>(name))
            value = *e;
        else
            value = Codec<T>::read(Value(boost::json::string_view(name.data(), name.size())));
    } else if constexpr (std::is_arithmetic_v<T> || NamedEnum<T>) {
        text::scalar(in, value);
    } else if constexpr (IsOptional<T>::value) {
        if (in.peek() == Kind::null) {
            in.scalar();
            value.reset();
        } else {
            readText(in, value.emplace());
        }
    } else if constexpr (text::IsVector<T>::value) {
        if (in.peek() != Kind::array) text::wrongKind<T>(in);
        value.clear();
        if (!in.beginArray()) return;
        std::size_t index = 0;
        do {
            if constexpr (std::is_same_v<T, std::vector<bool>>) {
                bool b = false;
                text::element(in, b, index);
                value.push_back(b);
            } else {
                text::element(in, value.emplace_back(), index);
            }
            ++index;
        } while (in.nextElement());
    } else if constexpr (text::IsMap<T>::value) {
        if (in.peek() != Kind::object) text::wrongKind<T>(in);
        value.clear();
        if (!in.beginObject()) return;
        do {
            const std::string key(in.key());
            try {
                typename T::mapped_type element{};
                auto k = Codec<T>::keyFrom(key);
                readText(in, element);
                value.insert_or_assign(std::move(k), std::move(element));
            } catch (const DecodeError& e) {
                throw e.inside(key);
            }
        } while (in.nextMember());
    } else if constexpr (text::IsPayloadVariant<T>::value) {
        text::variant(in, value);
    } else if constexpr (text::ReadThroughSavedForm<T>) {
        typename Codec<T>::SavedForm saved{};
        readText(in, saved);
        value = Codec<T>::fromSaved(std::move(saved));
    } else if constexpr (text::writtenByFields<T>()) {
        // Read by the field list it is written by, then checked as its codec asks
        // (`static void checkRead(const T&)`).
        text::fields(in, value);
        if constexpr (requires { Codec<T>::checkRead(value); }) Codec<T>::checkRead(value);
    } else {
        value = Codec<T>::read(in.value());
    }
}

// Reads one whole document into `value`: a record's error is a DecodeError, text that is not JSON or passes
// a limit a TextReader::Fault (which the caller may have the tree parser describe, as decodeText does).
template <class T>
void readDocument(TextReader& in, T& value) {
    readText(in, value);
    in.finish();
}

// Reads a whole document into a T within `limits`. Its faults are those of `parse` followed by
// `Codec<T>::read`: text that is not JSON or passes a limit is reported in the parser's words, even when
// a record's error came first.
template <class T>
T decodeText(std::string_view text, const ParseLimits& limits = {}) {
    if (text.size() > limits.maxBytes) validate(text, limits);
    T value{};
    try {
        TextReader in(text, limits);
        readDocument(in, value);
    } catch (const TextReader::Fault& fault) {
        validate(text, limits);
        throw DecodeError("The data is not valid JSON (at byte " + std::to_string(fault.offset) + ").");
    } catch (const DecodeError&) {
        validate(text, limits);
        throw;
    }
    return value;
}

} // namespace om::json
