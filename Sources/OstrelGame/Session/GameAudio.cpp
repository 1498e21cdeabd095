// The audio director's mix, work sounds, creaks and pacer pruning.
#include "OstrelGame/Session/GameAudio.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Shell/ShellSettings.hpp"
#include "OstrelModels/Effects/SceneLighting.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {

constexpr double listenerColumnWidth = 0.8660254;
constexpr double mixPeriod = 0.25;
constexpr double creakInterval = 2.6;

struct Heard {
    float distance = 0;
    float pan = 0;
};

// Where a ground point is heard: its horizontal distance to the camera target and its pan on screen;
// none beyond the hearing range or behind the camera.
std::optional<Heard> hear(const GameCamera& camera, const Mat4& viewProj, Float3 at, float range) {
    const float d = std::hypot(at.x - camera.target.x, at.z - camera.target.z);
    if (!(d < range)) return std::nullopt;
    const Float4 clip = viewProj * Float4{at.x, at.y, at.z, 1};
    if (!(clip.w > 0)) return std::nullopt;
    return Heard{d, clip.x / clip.w};
}

} // namespace

GameAudio::GameAudio(std::shared_ptr<AudioSink> sink) : engine(std::move(sink)) {}

float GameAudio::forest(const GameSession& session) {
    const GameCamera& camera = session.view().camera();
    const WorldState& s = session.realm().state;
    const std::int64_t w = s.terrain.width, h = s.terrain.height;
    // The camera's map column, not its world x: a column is √3/2 world units wide.
    const auto cx =
        static_cast<std::int64_t>(std::trunc(static_cast<double>(camera.target.x) / listenerColumnWidth));
    const auto cz = static_cast<std::int64_t>(std::trunc(static_cast<double>(camera.target.z)));
    const auto r = static_cast<std::int64_t>(0.6 * static_cast<double>(camera.distance())) + 4;
    std::int64_t samples = 0, trees = 0;
    for (std::int64_t z = cz - r; z <= cz + r; z += 2)
        for (std::int64_t x = cx - r; x <= cx + r; x += 2) {
            if (x < 0 || x >= w || z < 0 || z >= h) continue;
            ++samples;
            const auto i = static_cast<std::size_t>(z * w + x);
            if (i < s.flora.size() && s.flora[i].kind == FloraKind::tree) ++trees;
        }
    if (samples == 0) return 0;
    return std::min(static_cast<float>(trees) / static_cast<float>(samples) * 2.5f, 1.0f);
}

void GameAudio::update(const GameSession& session, const ShellSettings& settings, bool paused, double dt) {
    if (!engine.running()) return;
    const Simulation& sim = session.realm();
    const WorldState& s = sim.state;
    const GameCamera camera = session.view().camera();
    const double now = session.clock().time();

    accum += dt;
    if (accum > mixPeriod) {
        accum = 0;
        const float wood = forest(session);
        const float night =
            settings.dayNight ? SceneLighting::at(SceneLighting::dayFraction(s.tick, 0)).night : 0.0f;
        const float fade = std::clamp((1.6f - camera.zoom) / 1.2f, 0.0f, 1.0f);
        const float settlement = std::min(static_cast<float>(s.buildings.liveIds().size()) / 25.0f, 1.0f);
        const bool festive = sim.festivalActive();
        engine.update([&](AudioEngine::Params& p) {
            p.master = static_cast<float>(settings.masterVolume);
            p.music = static_cast<float>(settings.musicVolume);
            p.effects = static_cast<float>(settings.effectsVolume);
            p.ambience = static_cast<float>(settings.ambienceVolume);
            p.distance = fade;
            p.forest = wood;
            p.settlement = settlement;
            p.night = night;
            p.paused = paused;
            p.festive = festive;
        });
    }
    if (paused) return;

    const float range = 0.75f * camera.distance() + 3;
    const Mat4 viewProj = camera.viewProj();
    for (const std::int64_t id : s.workers.liveIds()) {
        const Worker& w = *s.workers.find(id);
        if (!w.visible) continue;
        const auto paced = WorkSoundPacer::rhythm(w.activity, w.profession);
        if (!paced) continue;
        if (w.activity == Activity::saw && (s.tick - w.phaseSince) % 90 > 44) continue;
        const auto heard = hear(camera, viewProj, RealmSpace::point(s.terrain, w.pos, 0), range);
        if (!heard) continue;
        if (!pacer.shouldPlay(paced->sound, paced->rhythm, id, now)) continue;
        engine.play(paced->sound, paced->rhythm.gain * (1 - heard->distance / range) * 0.55f, heard->pan,
                    0.9f + 0.05f * static_cast<float>(id % 5));
    }

    for (const std::int64_t id : s.buildings.liveIds()) {
        const Building& b = *s.buildings.find(id);
        if (b.type != BuildingType::windmill || b.status.kind != BuildingStatus::Kind::working) continue;
        const auto last = lastCreak.find(id);
        if (!(now - (last == lastCreak.end() ? 0.0 : last->second) > creakInterval)) continue;
        const auto heard = hear(camera, viewProj, RealmSpace::point(s.terrain, b.tile.center(), 0), range);
        if (!heard) continue;
        lastCreak[id] = now;
        engine.play(Sound::creak, (1 - heard->distance / range) * 0.4f, heard->pan, 1.0f);
    }

    if (pacer.trackedWorkers() > 2 * static_cast<std::int64_t>(s.workers.liveIds().size()) + 32)
        pacer.prune([&s](std::int64_t worker) { return s.workers.contains(worker); });
}

} // namespace om
