// PostingText: the message pieces shared by the orders that post soldiers.
#include "OstrelCore/Systems/Muster/PostingText.hpp"

#include "OstrelCore/Core/Text/Joined.hpp"

namespace om::PostingText {

std::string counted(std::size_t n, std::string_view rest) { return std::to_string(n) + std::string(rest); }

std::string joined(const std::vector<std::string>& parts) { return om::joined(parts, " · "); }

void leftBehind(const OrderReport& report, std::vector<std::string>& parts) {
    if (!report.thirsty.empty())
        parts.push_back(counted(report.thirsty.size(), " thirsty — no beer, they won't move"));
    if (!report.stuck.empty()) parts.push_back(counted(report.stuck.size(), " can't find a way there"));
}

std::string message(const std::vector<std::string>& parts, bool nobodySelected, const std::string& already) {
    if (!parts.empty()) return joined(parts);
    return nobodySelected ? "No soldiers selected" : already;
}

} // namespace om::PostingText
