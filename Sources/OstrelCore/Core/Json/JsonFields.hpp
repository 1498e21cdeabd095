// What a saved record's header needs of JSON, without the JSON library: the codec template it
// specialises and the field list it keeps beside its members. Codec.hpp holds the codecs themselves.
#pragma once

#include <string_view>
#include <tuple>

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

// A field of a saved record: `static constexpr auto jsonFields() { return std::tuple{field("x", &T::x), …}; }`.
template <class T, class M>
constexpr Field<T, M> field(std::string_view key, M T::*member) {
    return {key, member};
}

} // namespace om::json
