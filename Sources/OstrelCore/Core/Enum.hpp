// Names and raw values of enumerations: one table per enumeration serves saving, labels and parsing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace om {

// Specialised for each enumeration with
//   static constexpr std::array<std::string_view, N> names;  // case names, in declaration order
// and, for enumerations saved as integers,
//   static constexpr bool integerRaw = true;
// Cases are numbered 0 … N−1 in declaration order unless `values` lists their raw integers.
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::names;
};

template <NamedEnum E>
inline constexpr std::size_t enumCount = EnumTraits<E>::names.size();

template <NamedEnum E>
constexpr bool enumSavedAsInteger() {
    if constexpr (requires { EnumTraits<E>::integerRaw; }) return EnumTraits<E>::integerRaw;
    return false;
}

// The position of a case in declaration order, or enumCount when the value is no case.
template <NamedEnum E>
constexpr std::size_t enumIndex(E e) {
    if constexpr (requires { EnumTraits<E>::values; }) {
        const auto& values = EnumTraits<E>::values;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] == static_cast<std::int64_t>(e)) return i;
        return enumCount<E>;
    } else {
        const auto i = static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(e));
        return i < enumCount<E> ? i : enumCount<E>;
    }
}

template <NamedEnum E>
constexpr E enumAt(std::size_t index) {
    if constexpr (requires { EnumTraits<E>::values; })
        return static_cast<E>(EnumTraits<E>::values[index]);
    else
        return static_cast<E>(index);
}

// Every case in declaration order.
template <NamedEnum E>
constexpr std::array<E, enumCount<E>> allCases() {
    std::array<E, enumCount<E>> cases{};
    for (std::size_t i = 0; i < cases.size(); ++i)
        cases[i] = enumAt<E>(i);
    return cases;
}

// The case name as written in the code and, for enumerations saved by name, in saves.
template <NamedEnum E>
constexpr std::string_view caseName(E e) {
    const std::size_t i = enumIndex(e);
    return i < enumCount<E> ? EnumTraits<E>::names[i] : std::string_view{};
}

template <NamedEnum E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    for (std::size_t i = 0; i < enumCount<E>; ++i)
        if (EnumTraits<E>::names[i] == name) return enumAt<E>(i);
    return std::nullopt;
}

// The raw integer of an enumeration saved as an integer.
template <NamedEnum E>
constexpr std::int64_t enumRawInteger(E e) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(e));
}

template <NamedEnum E>
constexpr std::optional<E> enumFromRawInteger(std::int64_t raw) {
    for (const E e : allCases<E>())
        if (enumRawInteger(e) == raw) return e;
    return std::nullopt;
}

} // namespace om
