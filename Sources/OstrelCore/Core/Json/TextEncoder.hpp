// Writing records straight to compact JSON text, byte for byte what the value writer gives for the
// codec's value, without building the value tree first: the save game's fast path.
#pragma once

#include "OstrelCore/Core/Basics/StoreJson.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/World/Terrain/Terrain.hpp"

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace om::json {

template <class T>
void appendText(std::string& out, const T& value);

namespace text {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class T>
struct IsMap<std::map<K, T>> : std::true_type {};
template <class T>
struct IsStore : std::false_type {};
template <class T>
struct IsStore<Store<T>> : std::true_type {};
template <class T>
struct IsPayloadVariant : std::false_type {};
template <PayloadCase... C>
struct IsPayloadVariant<std::variant<C...>> : std::true_type {};

// A record written by its field list: those whose codec is the field-list codec itself, or says it
// writes by it (`using WrittenByFieldList = void;`).
template <class T>
constexpr bool writtenByFields() {
    if constexpr (JsonRecord<T>) return std::is_base_of_v<RecordCodec<T>, Codec<T>> || requires {
            typename Codec<T>::WrittenByFieldList;
        };
    else
        return false;
}

inline void key(std::string& out, std::string_view k, bool& first) {
    if (!first) out += ',';
    first = false;
    appendEscaped(out, k);
    out += ':';
}

template <class T>
void fields(std::string& out, const T& value) {
    out += '{';
    bool first = true;
    constexpr auto list = T::jsonFields();
    list.forEach([&](const auto& f) {
        const auto& member = value.*(f.member);
        using M = std::remove_cvref_t<decltype(member)>;
        if constexpr (IsOptional<M>::value) {
            if (!member) return;
            key(out, f.key, first);
            appendText(out, *member);
        } else {
            key(out, f.key, first);
            appendText(out, member);
        }
    });
    out += '}';
}

} // namespace text

template <class T>
void appendText(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            appendInteger(out, static_cast<std::int64_t>(value));
        else
            appendInteger(out, static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        appendDouble(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        appendEscaped(out, value);
    } else if constexpr (NamedEnum<T>) {
        if constexpr (enumSavedAsInteger<T>())
            appendInteger(out, static_cast<std::int64_t>(enumRawInteger(value)));
        else
            appendEscaped(out, caseName(value));
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            appendText(out, *value);
        else
            out += "null";
    } else if constexpr (text::IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            if constexpr (std::is_same_v<T, std::vector<bool>>)
                appendText(out, static_cast<bool>(element));
            else
                appendText(out, element);
        }
        out += ']';
    } else if constexpr (text::IsMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [k, v] : value) {
            text::key(out, Codec<T>::keyText(k), first);
            appendText(out, v);
        }
        out += '}';
    } else if constexpr (text::IsStore<T>::value) {
        out += "{\"slots\":[";
        for (std::int64_t id = 1; id < value.nextID(); ++id) {
            if (id > 1) out += ',';
            if (const auto* element = value.find(id))
                appendText(out, *element);
            else
                out += "null";
        }
        out += "],\"count\":";
        appendInteger(out, value.count());
        out += '}';
    } else if constexpr (text::IsPayloadVariant<T>::value) {
        std::visit(
            [&](const auto& c) {
                using C = std::decay_t<decltype(c)>;
                out += '{';
                appendEscaped(out, C::caseName);
                out += ':';
                appendText(out, c);
                out += '}';
            },
            value);
    } else if constexpr (std::is_same_v<T, Terrain>) {
        out += "{\"width\":";
        appendInteger(out, value.width);
        out += ",\"height\":";
        appendInteger(out, value.height);
        out += ",\"seed\":";
        appendInteger(out, value.seed);
        out += ",\"biome\":";
        appendText(out, value.biome);
        out += ",\"cornerElevation\":";
        appendText(out, value.cornerElevation);
        out += ",\"fertility\":";
        appendText(out, value.fertility);
        out += '}';
    } else if constexpr (text::writtenByFields<T>()) {
        text::fields(out, value);
    } else {
        appendCompact(out, Codec<T>::write(value));
    }
}

} // namespace om::json
