// Writing and reading the co-op wire messages.
#include "OstrelCore/Coop/HostJoin/Messages.hpp"

#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"

namespace om::HostJoin {

std::string writeMessage(const Message& message) { return json::encode(message); }

Message readMessage(std::string_view text) {
    json::ParseLimits limits;
    limits.maxBytes = maxFrame;
    limits.maxDepth = maxFrameDepth;
    limits.maxValues = maxFrameValues;
    return json::decode<Message>(text, limits);
}

std::string_view messageName(const Message& message) {
    return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::caseName; }, message);
}

} // namespace om::HostJoin
