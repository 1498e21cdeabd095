// Writing and reading the save-game file, with the checks and migrations a loaded world goes through.
#include "OstrelCore/SaveGame/SaveGame.hpp"

#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Core/Json/TextDecoder.hpp"
#include "OstrelCore/Core/Json/TextEncoder.hpp"
#include "OstrelCore/SaveGame/UserDataFolder.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"

#include <chrono>

namespace om {

SaveGame::SquareGridSave::SquareGridSave() : json::DecodeError(std::string(text)) {}

SaveGame::Corrupt::Corrupt() : json::DecodeError(std::string(text)) {}

double SaveGame::now() {
    // 2001-01-01 00:00:00 UTC in seconds since the Unix epoch.
    constexpr double referenceDate = 978307200.0;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count() - referenceDate;
}

namespace {

// Writes a save's text into `out`, a string or chunked text, field by field as the record's codec would;
// `writeState` writes the state's record.
template <class Out, class WriteState>
void saveGameWriteText(Out& out, double savedAt, const WriteState& writeState,
                       const std::optional<CameraView>& camera) {
    std::string& text = json::text::textOf(out);
    text += "{\"magic\":";
    json::appendEscaped(text, SaveGame::magicText);
    text += ",\"formatVersion\":1,\"savedAt\":";
    json::appendDouble(text, savedAt);
    text += ",\"state\":";
    writeState();
    if (camera) {
        text += ",\"camera\":";
        json::appendText(out, *camera);
    }
    text += '}';
}

// Writes the save of the running match into `out`: the world's state with the rivals' states nested in
// its `rivals`, read where they stand.
template <class Out>
void saveGameWrite(Out& out, const Simulation& sim, const std::optional<CameraView>& camera) {
    const bool coop = sim.state.sharedMatch.has_value();
    const auto writeState = [&] {
        json::text::fieldsWith(out, sim.state, [&](std::string_view key, bool& first) {
            if (key != "rivals" || sim.rivals.empty()) return false;
            std::string& text = json::text::textOf(out);
            json::text::key(text, key, first);
            text += '[';
            for (std::size_t i = 0; i < sim.rivals.size(); ++i) {
                if (i > 0) text += ',';
                json::appendText(out, sim.rivals[i]->state);
                json::text::boundary(out);
            }
            text += ']';
            return true;
        });
    };
    saveGameWriteText(out, SaveGame::now(), writeState, coop ? std::nullopt : camera);
}

// Real saves take about 150 bytes a tile per realm; reserving that spares the string's regrowth.
std::size_t saveGameBytesAbout(const WorldState& state, std::size_t realms) {
    return state.tileCount() * 160 * realms;
}

} // namespace

std::string SaveGame::encode(const Simulation& sim, const std::optional<CameraView>& camera) {
    std::string out;
    out.reserve(saveGameBytesAbout(sim.state, sim.rivals.size() + 1));
    saveGameWrite(out, sim, camera);
    return out;
}

SaveGame SaveGame::snapshot(const Simulation& sim, const std::optional<CameraView>& camera) {
    return SaveGame(now(), sim.saveState(), sim.state.sharedMatch ? std::nullopt : camera);
}

void SaveGame::snapshot(SaveGame& into, const Simulation& sim, const std::optional<CameraView>& camera) {
    into.magic = magicText;
    into.formatVersion = 1;
    into.savedAt = now();
    sim.saveState(into.state);
    into.camera = sim.state.sharedMatch ? std::nullopt : camera;
}

std::string SaveGame::encode(const SaveGame& save) {
    std::string out;
    out.reserve(saveGameBytesAbout(save.state, (save.state.rivals ? save.state.rivals->size() : 0) + 1));
    saveGameWriteText(
        out, save.savedAt, [&] { json::appendText(out, save.state); }, save.camera);
    return out;
}

void SaveGame::encodeTo(const Simulation& sim, const std::optional<CameraView>& camera,
                        const std::function<void(std::string_view)>& write) {
    json::ChunkedText out{write};
    out.text.reserve(out.flushAt + (out.flushAt >> 2));
    saveGameWrite(out, sim, camera);
    out.flush();
}

void SaveGame::migrate(WorldState& state) {
    WorldStateLoading::stampSurveyTicks(state);
    if (state.rivals)
        for (WorldState& rival : *state.rivals)
            WorldStateLoading::stampSurveyTicks(rival);
    DonkeySystem::migrateTethered(state);
    if (state.rivals)
        for (WorldState& rival : *state.rivals)
            DonkeySystem::migrateTethered(rival);
}

namespace {

// A save from before enlarged watchtowers claimed their wider land: its land is claimed again when it
// differs from what the buildings claim. Tested once, at the first enlarged tower.
void claimTowerLand(Simulation& sim) {
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        const Building* b = sim.state.buildings.find(id);
        if (!b || b->type != BuildingType::watchtower || b->construction || b->level < 1) continue;
        if (TerritorySystem::claimed(sim) != sim.state.owned) TerritorySystem::recompute(sim);
        return;
    }
}

} // namespace

std::pair<std::unique_ptr<Simulation>, std::optional<CameraView>>
SaveGame::decodeWithCamera(std::string_view bytes) {
    return open(read(bytes));
}

SaveGame SaveGame::read(std::string_view bytes) { return json::decodeText<SaveGame>(bytes, limits()); }

SaveGame SaveGame::read(const json::TextReader::Source& source) {
    json::TextReader in(source, limits());
    SaveGame save;
    json::readDocument(in, save);
    return save;
}

std::pair<std::unique_ptr<Simulation>, std::optional<CameraView>> SaveGame::open(SaveGame save) {
    if (save.magic != magicText) throw Corrupt();
    if (save.state.formatVersion < hexFormat) throw SquareGridSave();
    try {
        WorldStateLoading::check(save.state);
    } catch (const json::DecodeError& e) {
        throw e.inside("state");
    }
    migrate(save.state);
    const bool coop = save.state.sharedMatch.has_value();
    std::unique_ptr<Simulation> sim = Simulation::load(std::move(save.state));
    sim->moveStubFlagsToDoor();
    for (auto& rival : sim->rivals)
        rival->moveStubFlagsToDoor();
    claimTowerLand(*sim);
    return {std::move(sim), coop ? std::nullopt : save.camera};
}

std::unique_ptr<Simulation> SaveGame::decode(std::string_view bytes) { return decodeWithCamera(bytes).first; }

std::filesystem::path SaveGame::defaultURL() {
    // Without a home folder the save goes beside the program's working folder.
    const std::filesystem::path base = userDataFolder().value_or(std::filesystem::path("."));
    return base / "Ostrelmoor" / "Saves" / "quicksave.ostrel";
}

} // namespace om
