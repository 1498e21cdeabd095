// A pull reader over JSON text: the decoder that fills records straight from a save's bytes walks the
// document with it token by token, under the same limits as the tree parser and without building a tree.
// The text is either in memory or read from a source a window at a time, so that a file is never held whole.
#pragma once

#include "OstrelCore/Core/Json/Json.hpp"
#include "OstrelCore/Core/Json/RepeatedKeys.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace om::json {

class TextReader {
  public:
    // Text that is not JSON or passes a limit, found at byte `offset`. The caller asks the tree parser,
    // which knows the words for every fault, to describe it (see `validate`).
    struct Fault {
        std::size_t offset;
    };

    // The kinds of value as the first byte tells them.
    enum class Kind : std::uint8_t { null, boolean, number, string, array, object };

    // Reads up to `room` bytes into `into`; 0 at the end of the text.
    using Source = std::function<std::size_t(char* into, std::size_t room)>;

    TextReader(std::string_view text, const ParseLimits& limits);
    // Reads the text from `source` through a window of `window` bytes, widened only for a single token
    // longer than it.
    TextReader(Source source, const ParseLimits& limits, std::size_t window = std::size_t{1} << 20);

    // The kind of the next value, after any whitespace.
    Kind peek() {
        skipSpace();
        if (p_ == end_) fault();
        switch (*p_) {
        case '{':
            return Kind::object;
        case '[':
            return Kind::array;
        case '"':
            return Kind::string;
        case 't':
        case 'f':
            return Kind::boolean;
        case 'n':
            return Kind::null;
        default:
            if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return Kind::number;
            fault();
        }
    }

    // A null, boolean or number, as the tree parser would hold it (integers that fit are int64 or
    // uint64, other numbers doubles read with correct rounding).
    Value scalar();
    // A string; the view lasts until the next string or key is read.
    std::string_view string();

    // The fast ways for the values a save is mostly made of; each reads the next value and returns true
    // when it is of the common form, and otherwise reads nothing and returns false, leaving the value to
    // `scalar()`. `integer` takes an integer of at most 18 digits, without fraction or exponent; `number`
    // a number without exponent whose digits make at most 2^53, which is exact as a double and reads as
    // the parser would read it (an integer as the double of that integer).
    bool integer(std::int64_t& out);
    bool number(double& out);
    bool boolean(bool& out);

    // Opens an object; false when it is empty (and already closed).
    bool beginObject();
    // The key of the next member, with its colon; the view lasts until the next key is read.
    std::string_view key();
    // The key of the next member of a record whose field names are `names`, tried first at `expected`
    // (members mostly come in the order written): the index of its name, with its colon read, or
    // names.size() for a key the record does not know, which is kept like any key so that one named
    // twice is refused. The names must be written without escapes.
    std::size_t fieldKey(std::span<const std::string_view> names, std::size_t expected);
    // Refuses a record that names one of its fields twice, as the parser refuses the object.
    [[noreturn]] void repeatedKey() const { fault(); }
    // True when another member follows; false when the object closed.
    bool nextMember() { return comma() || next('}'); }

    // Opens an array; false when it is empty (and already closed).
    bool beginArray();
    // True when another element follows; false when the array closed.
    bool nextElement() { return comma() || next(']'); }

    // Passes over the next value, checking it as it goes.
    void skip();
    // The next value built as a tree, for the few records whose codecs read a tree.
    Value value();
    // Nothing but whitespace may follow the document.
    void finish();

    // A value of the next value's kind, for the codecs' type errors: the scalar itself, or an empty
    // string, array or object (the next value is not consumed unless it is a scalar).
    Value sample();

    // The bytes read so far.
    std::size_t offset() const { return consumed_ + static_cast<std::size_t>(p_ - begin_); }

  private:
    [[noreturn]] void fault() const;
    // Reads more of the source into the window, keeping the bytes from p_ on; false at the end.
    bool more();
    // Makes the whole token at p_ lie in the window: a number or a word, a string, or a key with the
    // whitespace after it (so that reading its colon cannot move the window under the key).
    void holdWord();
    void holdString(bool key);
    // Makes at least `n` bytes from p_ on lie in the window; false when the text ends before.
    bool hold(std::size_t n);
    // Whitespace is only ever a byte of ' ' or below: most values follow their separator at once.
    void skipSpace() {
        if (p_ == end_ || static_cast<unsigned char>(*p_) <= ' ') skipSpaceRun();
    }
    void skipSpaceRun();
    void count();
    void enter();
    // Opens an object or array (false when it closes at once); the separator or the close after a member.
    bool open(Kind kind, char close);
    // A separator right where the last value ended, as the writer puts it; `next` takes every other case.
    bool comma() {
        if (p_ == end_ || *p_ != ',') return false;
        ++p_;
        return true;
    }
    bool next(char close);
    std::string_view readString(std::string& buffer);
    // A member's key and its colon, not yet kept.
    std::string_view readKey();
    void readEscapedTail(std::string& buffer);
    void expect(char c);

    const char* begin_;
    const char* p_;
    const char* end_;
    Source source_;
    std::string window_;
    std::size_t consumed_ = 0; // bytes read and dropped before the window
    bool exhausted_ = false;
    std::size_t depth_ = 0;
    std::size_t maxDepth_;
    std::size_t valuesLeft_;
    std::string stringBuffer_;
    std::string keyBuffer_;
    RepeatedKeys keys_; // an object that names a key twice is refused, as the parser refuses it
};

} // namespace om::json
