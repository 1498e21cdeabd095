// Not built yet: input handling, picking, box selection, the key table, squads and soldier orders, the
// minimap and quick save and load of the game session. Until they stand these leave the session as it
// is and answer nothing.
#include "OstrelGame/Session/GameSession.hpp"

namespace om {

void GameSession::handle(const InputEvent&) {}
std::optional<EntityRef> GameSession::pick(Float2) const { return std::nullopt; }
void GameSession::boxSelect(Float2, Float2, bool) {}
void GameSession::key(const GameKey&, InputModifiers) {}
void GameSession::orderSquad(Tile) {}
void GameSession::quickSave() {}
void GameSession::quickLoad() {}
const std::vector<std::uint32_t>& GameSession::minimapImage() {
    static const std::vector<std::uint32_t> none;
    return none;
}
void GameSession::minimapJump(Float2) {}

} // namespace om
