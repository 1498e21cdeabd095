// What every sub-pass of the full-detail props pass reads: the frame's groups, the local realm and its
// map, the camera, the visible rectangle, the markers, the clocks and the lighting, and the model
// library, the other realms drawn, the particles they emit into and the ground detail setting; with the
// placement helpers they share.
#pragma once

#include "OstrelGame/Scene/DetailModels.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Scene/SceneGrid.hpp"

#include <cstdint>
#include <map>
#include <set>
#include <span>

namespace om {

class Particles3D;
class Simulation;
struct GameCamera;
struct SceneMarkers;

struct ScenePass {
    InstanceGroups& groups;
    const Simulation& sim;
    const WorldState& local;
    const GameCamera& camera;
    SceneGrid::Bounds bounds;
    const SceneMarkers& markers;
    float alpha = 0;
    float time = 0;
    float night = 0;
    Float3 fog;
    float intensity = 1;
    double dt = 0;
    const DetailModels* models = nullptr; // the library, absent without one
    const std::set<std::int64_t>* occupied = nullptr;
    const std::map<std::int64_t, std::int64_t>* occupancy = nullptr;
    std::span<const Simulation* const> realms; // the other realms drawn, in their colour order
    Particles3D* particles = nullptr;
    bool groundDetail = true;

    const Terrain& terrain() const { return local.terrain; }
    // Within the visible rectangle and its margin of two tiles.
    bool visible(const Tile& t) const { return bounds.near(t, 2); }
    bool explored(const Tile& t) const { return SceneGrid::explored(local, t); }
    // Both, for a map point; a point that is not a finite number shows nowhere.
    bool shows(const Vec2& p) const {
        const std::optional<Tile> t = SceneGrid::tileAt(p);
        return t && visible(*t) && explored(*t);
    }
    Float3 ground(const Vec2& p, float lift = 0) const { return RealmSpace::point(local.terrain, p, lift); }
    // The instance every plain prop gets: white, no clip, no highlight, windows lit.
    void put(std::string_view key, const Mat4& m, float phase = 0) const {
        groups.add(key, m, SceneGrid::white, phase, SceneGrid::noClip, 0, false);
    }
};

// Translation × rotation about y × uniform scale.
inline Mat4 placed(Float3 p, float yaw, float scale) {
    return Mat4::translation(p) * Mat4::rotationY(yaw) * Mat4::diagonal({scale, scale, scale, 1});
}

} // namespace om
