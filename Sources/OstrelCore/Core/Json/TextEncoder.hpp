// Writing records straight to compact JSON text, byte for byte what the value writer gives for the
// codec's value, without building the value tree first: the save game's fast path. The text goes into a
// string, or into a ChunkedText that hands it on a piece at a time, so that a save never sits whole in
// memory.
#pragma once

#include "OstrelCore/Core/Basics/StoreJson.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace om::json {

// Text handed to `write` a piece at a time: once it has grown past `flushAt`, at the end of a list
// element it is written and emptied, its storage kept for the next piece.
struct ChunkedText {
    std::function<void(std::string_view)> write;
    std::size_t flushAt;
    std::string text;

    explicit ChunkedText(std::function<void(std::string_view)> write,
                         std::size_t flushAt = std::size_t{1} << 20)
        : write(std::move(write)), flushAt(flushAt) {}

    // Writes what is left.
    void flush() {
        if (!text.empty()) write(text);
        text.clear();
    }
};

template <class Out, class T>
void appendText(Out& out, const T& value);

namespace text {

inline std::string& textOf(std::string& out) { return out; }
inline std::string& textOf(ChunkedText& out) { return out.text; }
// Between two elements of a list: where chunked text is written on.
inline void boundary(std::string&) {}
inline void boundary(ChunkedText& out) {
    if (out.text.size() >= out.flushAt) out.flush();
}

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

// Whether a record's field names are all written as they are, with nothing to escape, so that the writer
// puts them down and the reader matches them byte for byte.
template <class T>
constexpr bool fieldNamesPlain() {
    bool plain = true;
    T::jsonFields().forEach([&](const auto& f) {
        for (const char c : f.key)
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) plain = false;
    });
    return plain;
}

// A field's name, which needs no escapes, and its colon.
inline void fieldName(std::string& out, std::string_view name, bool& first) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out.append(name);
    out.append("\":", 2);
}

// The record by its field list; `writeInstead(key, first)` may write a field itself (its key too, through
// `key`) and answer true, for a field whose value lives outside the record.
template <class Out, class T, class WriteInstead>
void fieldsWith(Out& out, const T& value, const WriteInstead& writeInstead) {
    static_assert(fieldNamesPlain<T>(), "a field name that needs escapes");
    std::string& s = textOf(out);
    s += '{';
    bool first = true;
    constexpr auto list = T::jsonFields();
    list.forEach([&](const auto& f) {
        if (writeInstead(f.key, first)) return;
        const auto& member = value.*(f.member);
        using M = std::remove_cvref_t<decltype(member)>;
        if constexpr (IsOptional<M>::value) {
            if (!member) return;
            fieldName(s, f.key, first);
            appendText(out, *member);
        } else {
            fieldName(s, f.key, first);
            appendText(out, member);
        }
    });
    s += '}';
}

template <class Out, class T>
void fields(Out& out, const T& value) {
    fieldsWith(out, value, [](std::string_view, bool&) { return false; });
}

} // namespace text

template <class Out, class T>
void appendText(Out& out, const T& value) {
    std::string& s = text::textOf(out);
    if constexpr (std::is_same_v<T, bool>) {
        s += value ? std::string_view("true") : std::string_view("false");
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            appendInteger(s, static_cast<std::int64_t>(value));
        else
            appendInteger(s, static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        appendDouble(s, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        appendEscaped(s, value);
    } else if constexpr (NamedEnum<T>) {
        if constexpr (enumSavedAsInteger<T>())
            appendInteger(s, static_cast<std::int64_t>(enumRawInteger(value)));
        else
            appendEscaped(s, caseName(value));
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            appendText(out, *value);
        else
            s += "null";
    } else if constexpr (text::IsVector<T>::value) {
        s += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) s += ',';
            first = false;
            if constexpr (std::is_same_v<T, std::vector<bool>>)
                appendText(out, static_cast<bool>(element));
            else
                appendText(out, element);
            text::boundary(out);
        }
        s += ']';
    } else if constexpr (text::IsMap<T>::value) {
        s += '{';
        bool first = true;
        for (const auto& [k, v] : value) {
            text::key(s, Codec<T>::keyText(k), first);
            appendText(out, v);
        }
        s += '}';
    } else if constexpr (text::IsStore<T>::value) {
        s += "{\"slots\":[";
        for (std::int64_t id = 1; id < value.nextID(); ++id) {
            if (id > 1) s += ',';
            if (const auto* element = value.find(id))
                appendText(out, *element);
            else
                s += "null";
            text::boundary(out);
        }
        s += "],\"count\":";
        appendInteger(s, value.count());
        s += '}';
    } else if constexpr (text::IsPayloadVariant<T>::value) {
        std::visit(
            [&](const auto& c) {
                using C = std::decay_t<decltype(c)>;
                s += '{';
                appendEscaped(s, C::caseName);
                s += ':';
                appendText(out, c);
                s += '}';
            },
            value);
    } else if constexpr (text::writtenByFields<T>()) {
        text::fields(out, value);
    } else {
        appendCompact(s, Codec<T>::write(value));
    }
}

} // namespace om::json
