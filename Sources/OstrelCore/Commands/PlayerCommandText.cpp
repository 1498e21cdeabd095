// The text form of orders: compact JSON with the order's name as the one key, read back with the
// bounds an order text from a peer or a saved ledger must keep.
#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"

#include <array>
#include <type_traits>
#include <utility>

namespace om {

namespace {

using Order = PlayerCommand::Order;

template <std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> orderNames(std::index_sequence<I...>) {
    return {std::variant_alternative_t<I, Order>::name...};
}
constexpr auto names = orderNames(std::make_index_sequence<PlayerCommand::orderCount>{});

// Tiles so far out that arithmetic on them could overflow are no tiles of any map.
void checkTiles(const auto& order) {
    constexpr auto fields = std::remove_cvref_t<decltype(order)>::jsonFields();
    fields.forEach([&](const auto& f) {
        using Member = std::remove_cvref_t<decltype(order.*(f.member))>;
        if constexpr (std::is_same_v<Member, Tile>) {
            const Tile& t = order.*(f.member);
            const auto far = [](std::int64_t v) {
                return v > PlayerCommand::maxCoordinate || v < -PlayerCommand::maxCoordinate;
            };
            if (far(t.x) || far(t.y))
                throw json::DecodeError("The tile " + t.description() + " is off any map.");
        }
    });
}

template <std::size_t I>
Order readOrder(const json::Value& payload) {
    using O = std::variant_alternative_t<I, Order>;
    O order = json::RecordCodec<O>::read(payload);
    checkTiles(order);
    return order;
}

template <std::size_t... I>
constexpr auto readers(std::index_sequence<I...>) {
    return std::array<Order (*)(const json::Value&), sizeof...(I)>{&readOrder<I>...};
}
constexpr auto orderReaders = readers(std::make_index_sequence<PlayerCommand::orderCount>{});

} // namespace

std::string_view PlayerCommand::name() const { return names[order.index()]; }

std::string PlayerCommand::text() const {
    json::Object object;
    std::visit(
        [&](const auto& o) {
            using O = std::remove_cvref_t<decltype(o)>;
            object.emplace(boost::json::string_view(O::name.data(), O::name.size()),
                           json::RecordCodec<O>::write(o));
        },
        order);
    return json::write(object);
}

PlayerCommand PlayerCommand::decode(std::string_view text) {
    if (text.size() > maxTextLength)
        throw json::DecodeError("An order text is limited to " + std::to_string(maxTextLength) +
                                " characters.");
    const json::Value document = json::parse(text, {.maxBytes = maxTextLength, .maxDepth = maxTextDepth});
    const auto [index, payload] = json::readOneKeyCase(document, names);
    try {
        PlayerCommand command;
        command.order = orderReaders[index](*payload);
        return command;
    } catch (const json::DecodeError& e) {
        throw e.inside(names[index]);
    }
}

std::optional<PlayerCommand> PlayerCommand::fromText(std::string_view text) {
    try {
        return decode(text);
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

PlayerCommand::Outcome PlayerCommand::done(std::optional<std::string> failure, std::string success) {
    if (failure) return Outcome(std::move(failure), false);
    return Outcome(std::move(success), true);
}

} // namespace om
