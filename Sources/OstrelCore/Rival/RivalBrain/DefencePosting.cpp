// Defence posting: idle soldiers beyond a reserve go to the keep, the staffed roadwatch lodges and the
// lookout towers that stand near the fighting, the lowest ids first.
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Workers/Profession.hpp"

#include <algorithm>
#include <array>

namespace om::RivalBrain {
namespace {

// Idle soldiers the AI keeps unposted at most, whatever its raid party.
constexpr std::int64_t largestReserve = 6;
// Defences farther than this many rings from the fighting spot are left alone.
constexpr std::int64_t postingRange = 14;

struct Post {
    BuildingType type;
    std::int64_t keeps; // soldiers the AI keeps there
};
constexpr std::array<Post, 3> posts{{
    {BuildingType::ostrelwardKeep, 4},
    {BuildingType::roadwatchLodge, 2},
    {BuildingType::watchtower, 1},
}};

bool idle(const RivalHand::SoldierInfo& s) {
    return s.home && !s.moving && !s.thirsty && !s.recalled && !s.lodge && !s.keep && !s.tower && !s.held &&
           std::min(s.resolve, s.health) > 0.6;
}

} // namespace

void postDefenders(RivalHand& hand, const RivalBrainState& memory) {
    if (hand.atPeace() || !memory.party.empty() || memory.scout) return;
    std::vector<RivalHand::SoldierInfo> idlers;
    for (const RivalHand::SoldierInfo& s : hand.soldiers())
        if (idle(s)) idlers.push_back(s);
    std::ranges::stable_sort(idlers, {}, &RivalHand::SoldierInfo::id);
    std::int64_t excess =
        static_cast<std::int64_t>(idlers.size()) - std::min(raidParty(memory.difficulty), largestReserve);
    if (excess <= 0) return;
    // The spot reads the whole border: asked only once there is someone to post and somewhere to post him.
    const auto sites = hand.sites();
    const bool anyPost = std::ranges::any_of(sites, [](const RivalHand::Site& s) {
        return s.constructed && std::ranges::any_of(posts, [&](const Post& p) { return p.type == s.type; });
    });
    if (!anyPost) return;
    const std::optional<Tile> spot = fightingSpot(hand, memory);
    if (!spot) return;
    for (const Post& post : posts) {
        for (const RivalHand::Site& site : sites) {
            if (site.type != post.type || !site.constructed || site.tile.hexDistance(*spot) > postingRange)
                continue;
            if (post.type == BuildingType::roadwatchLodge && !hand.isStaffed(site.id)) continue;
            const auto there = static_cast<std::int64_t>(hand.posted(site.id).size());
            const std::int64_t need =
                std::clamp<std::int64_t>(post.keeps - there, 0, std::max<std::int64_t>(0, excess));
            std::vector<std::int64_t> taken;
            for (const RivalHand::SoldierInfo& s : idlers) {
                if (static_cast<std::int64_t>(taken.size()) >= need) break;
                if (post.type != BuildingType::watchtower || isRanged(s.kind)) taken.push_back(s.id);
            }
            if (taken.empty()) continue;
            hand.post(taken, site.id);
            const std::vector<std::int64_t> now = hand.posted(site.id);
            std::erase_if(idlers, [&](const RivalHand::SoldierInfo& s) {
                const bool confirmed = std::ranges::find(taken, s.id) != taken.end() &&
                                       std::ranges::find(now, s.id) != now.end();
                excess -= confirmed ? 1 : 0;
                return confirmed;
            });
        }
    }
}

} // namespace om::RivalBrain
