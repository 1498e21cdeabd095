// SessionView: what the player sees of the realm and where they point: the orbit camera fitted to the
// map, the realm scene and the markers it draws, the frame asked of the scene, the points of the world on
// the screen and what lies under the pointer, and where the camera goes to look at something.
// Main thread only.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"
#include "OstrelPlatform/Render/RenderFrame.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace om {

class GameSession;
class RealmScene;
class RenderBackend;
struct SceneMarkers;

class SessionView {
  public:
    // How high above the ground a figure is picked and selected.
    static constexpr float figureLift = 0.2f;

    explicit SessionView(GameSession& session);
    SessionView(const SessionView&) = delete;
    SessionView& operator=(const SessionView&) = delete;
    ~SessionView();

    GameCamera& camera() { return camera_; }
    const GameCamera& camera() const { return camera_; }
    RealmScene& scene() { return *scene_; }
    const RealmScene& scene() const { return *scene_; }

    void attach(const std::shared_ptr<RenderBackend>& renderer);
    void detach();
    // Fits the camera's bounds and ground to the session's realm.
    void fitCamera();

    // Fits the camera to the view, gathers the markers and asks the scene for the frame.
    RenderFrame frame(std::int64_t width, std::int64_t height, float alpha);
    // The same into a frame the caller keeps, whose lists keep their capacity from frame to frame.
    void frame(RenderFrame& out, std::int64_t width, std::int64_t height, float alpha);

    // A tile's centre raised by the lift, on screen; none behind the camera or outside the view.
    std::optional<Float2> screenPoint(Tile tile, float lift) const;
    // A point of the ground raised by the lift, on screen; none behind the camera.
    std::optional<Float2> projectGround(Vec2 at, float lift) const;
    // The tile under a screen point; (-1, -1) when the ray meets no ground.
    Tile tile(Float2 atScreen) const;
    // What lies under a screen point: a figure, a carried good, a good at a flag, a flag, a building or a
    // road.
    std::optional<EntityRef> pick(Float2 atScreen) const;

    void focus(EntityRef on);
    void centerOnHall();
    void lookAtCoopSeat();

  private:
    GameSession& session_;
    GameCamera camera_;
    // The camera's view-projection as screenPoint last worked it out, with the view it belongs to: worked
    // out again only when the camera has moved.
    struct Projection {
        bool known = false;
        Float3 target;
        float yaw = 0, pitch = 0, zoom = 0, fovY = 0;
        Float2 viewSize;
        Mat4 viewProj;
    };
    mutable Projection projection_;
    std::unique_ptr<RealmScene> scene_; // held apart so that the session's readers need not know the scene
    std::unique_ptr<SceneMarkers> markers_;
};

} // namespace om
