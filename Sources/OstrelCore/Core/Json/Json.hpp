// JSON documents: bounded parsing of untrusted text, and the compact, canonical and
// pretty writers used by saves, co-op messages and the settings file.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace om::json {

// A document or record that cannot be read. `message()` is the text shown to the player
// (for some records an exact text); `path()` says where in the document it went wrong.
class DecodeError : public std::runtime_error {
  public:
    explicit DecodeError(std::string message, std::string path = {});
    const std::string& message() const noexcept { return message_; }
    const std::string& path() const noexcept { return path_; }
    // The same error seen from the enclosing value: `segment` is a key or "[index]".
    DecodeError inside(std::string_view segment) const;

  private:
    std::string message_;
    std::string path_;
};

// Bounds for reading text that came from outside the process.
struct ParseLimits {
    std::size_t maxBytes = std::size_t{512} << 20;
    std::size_t maxDepth = 64;
    // The most values (scalars, arrays and objects) the document may hold.
    std::size_t maxValues = std::size_t{1} << 40;
};

// Parses one JSON document. Numbers keep their exact kind: integers that fit are int64 or
// uint64, every other number is a double read with correct rounding (one too small for a double
// reads as zero). Throws DecodeError for malformed text, trailing garbage, a document over
// `maxBytes`, nesting over `maxDepth` or more than `maxValues` values.
Value parse(std::string_view text, const ParseLimits& limits = {});
// Checks text as `parse` would, without building the document; throws the same DecodeError.
void validate(std::string_view text, const ParseLimits& limits = {});

// Compact text with object keys in their stored order (records keep declaration order).
std::string write(const Value& value);
// Compact text with object keys sorted bytewise: the canonical form of a value.
std::string writeSorted(const Value& value);
// Indented text with sorted keys, for files people may read.
std::string writePretty(const Value& value);

// The pieces of the compact writer, for encoders that write records straight to text (TextEncoder.hpp).
void appendCompact(std::string& out, const Value& value);
void appendEscaped(std::string& out, std::string_view s);
void appendDouble(std::string& out, double d);
void appendInteger(std::string& out, std::int64_t i);
void appendInteger(std::string& out, std::uint64_t u);
// Reads the text of a JSON number as a double with correct rounding; one too small for a double reads
// as zero. False for a number too large for a double.
bool readExactDouble(std::string_view text, double& out);

} // namespace om::json
