// HostJoin::Failure: the error thrown by all co-op code (sockets, framing, protocol, diverging worlds,
// seats), with its text form for notices.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace om::HostJoin {

class Failure : public std::exception {
  public:
    enum class Kind : std::uint8_t {
        socket,
        frameTooLarge,
        unexpected,
        desync,
        notOnThisPlatform,
        closed,
        timedOut,
        badSeats,
        notResumable,
        connectionLost,
        hostBusy
    };

    // A socket call failed: its operation name ("recv", "bind/listen", "address 1.2.3", …) and code.
    static Failure socket(std::string operation, std::int32_t code);
    static Failure frameTooLarge(std::int64_t bytes);
    static Failure unexpected(std::string text);
    static Failure desync(std::int64_t tick);
    static Failure notOnThisPlatform() { return Failure(Kind::notOnThisPlatform); }
    static Failure closed() { return Failure(Kind::closed); }
    static Failure timedOut() { return Failure(Kind::timedOut); }
    static Failure badSeats() { return Failure(Kind::badSeats); }
    static Failure notResumable() { return Failure(Kind::notResumable); }
    // Streamed turns: the connection ended without the other player saying they leave (a cut link, a
    // machine gone); `closed` then means they left.
    static Failure connectionLost() { return Failure(Kind::connectionLost); }
    // The host answered that it is already playing a match.
    static Failure hostBusy() { return Failure(Kind::hostBusy); }

    Kind kind() const { return kind_; }
    const std::string& operation() const { return text_; } // socket: the operation; unexpected: the text
    std::int64_t number() const { return number_; }        // the code, byte count or tick

    // The case name with its payload in parentheses: socket("recv", errno: 10053), desync(tick: 12).
    std::string text() const;
    const char* what() const noexcept override { return what_.c_str(); }

    friend bool operator==(const Failure& a, const Failure& b) {
        return a.kind_ == b.kind_ && a.text_ == b.text_ && a.number_ == b.number_;
    }

  private:
    explicit Failure(Kind kind, std::string text = {}, std::int64_t number = 0);

    Kind kind_;
    std::string text_;
    std::int64_t number_;
    std::string what_;
};

} // namespace om::HostJoin
