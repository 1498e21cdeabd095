// What a saved record's header needs of JSON, without the JSON library: the codec template it
// specialises and the field list it keeps beside its members. Codec.hpp holds the codecs themselves.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

namespace boost::json {
class value;
class object;
class array;
} // namespace boost::json

namespace om::json {

using Value = boost::json::value;
using Object = boost::json::object;
using Array = boost::json::array;

// Specialised (or matched by the partial specialisations in Codec.hpp) for every saved type:
//   static Value write(const T&);
//   static T read(const Value&);   // throws DecodeError
// A record's header declares its own specialisation; the code that reads or writes JSON includes
// Codec.hpp.
template <class T, class Enable = void>
struct Codec;

template <class T, class M>
struct Field {
    std::string_view key;
    M T::*member;
};

// A field of a saved record, listed beside its members as
//   static constexpr auto jsonFields() { return json::Fields{field("x", &T::x), …}; }
template <class T, class M>
constexpr Field<T, M> field(std::string_view key, M T::*member) {
    return {key, member};
}

template <std::size_t I, class F>
struct FieldAt {
    F field;
};

template <class Indices, class... F>
struct FieldsBase;

template <std::size_t... I, class... F>
struct FieldsBase<std::index_sequence<I...>, F...> : FieldAt<I, F>... {
    constexpr explicit FieldsBase(F... fields) : FieldAt<I, F>{fields}... {}

    // Calls `visit(field)` for every field in order.
    template <class Visit>
    constexpr void forEach(Visit&& visit) const {
        (visit(static_cast<const FieldAt<I, F>&>(*this).field), ...);
    }
};

// The fields of a record in declaration order. A flat list rather than a std::tuple: every file that
// includes a record's header builds this type, and a std::tuple of sixty fields costs seconds.
template <class... F>
struct Fields : FieldsBase<std::index_sequence_for<F...>, F...> {
    static constexpr std::size_t size = sizeof...(F);
    constexpr explicit Fields(F... fields) : FieldsBase<std::index_sequence_for<F...>, F...>(fields...) {}
};

template <class... F>
Fields(F...) -> Fields<F...>;

} // namespace om::json
