// The full-detail path's carriers: the detail level, the model library uploaded to a renderer (each
// library key interned once to an id with one record of mesh, height, anchor points and door spots), the
// per-frame instance groups by model, and one figure's stride state.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelGame/Scene/RealmDetail.hpp"
#include "OstrelModels/Library/ModelDef.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om {

inline constexpr RealmDetail allRealmDetails[] = {RealmDetail::simple, RealmDetail::full};
std::string_view rawValue(RealmDetail d);
// Exactly "simple" or "full"; none for any other text.
std::optional<RealmDetail> realmDetailFromRaw(std::string_view raw);

struct DetailModel {
    MeshHandle mesh;
    float height = 1; // the largest y of the mesh, 1 without vertices
    std::map<std::string, Float3, std::less<>> points;
    std::vector<DoorSpot> doorSpots;   // empty for a model without doors
    std::vector<std::string> leafKeys; // the model key of each door spot's leaf, in the same order
};

class DetailModels {
  public:
    using ModelId = std::int32_t;
    // Hands every (key, model) of a library to the body, in its fixed order.
    using Library = std::function<void(const std::function<void(const std::string&, const ModelDef&)>&)>;

    // Builds and uploads the whole model library (door leaves included, each leaf once). On a refused
    // mesh every handle issued so far is released and the backend's error is thrown.
    static DetailModels upload(RenderBackend& backend);
    static DetailModels upload(RenderBackend& backend, const Library& library);

    // Releases every handle once, in id order; the record itself is unchanged.
    void release(RenderBackend& backend) const;

    std::optional<ModelId> id(std::string_view key) const;
    const DetailModel& model(ModelId id) const { return models_[static_cast<std::size_t>(id)]; }
    const DetailModel* find(std::string_view key) const;
    const std::string& key(ModelId id) const { return keys_[static_cast<std::size_t>(id)]; }
    std::int64_t count() const { return static_cast<std::int64_t>(models_.size()); }

  private:
    std::map<std::string, ModelId, std::less<>> ids_;
    std::vector<std::string> keys_;
    std::vector<DetailModel> models_;
};

// One frame's full-detail instances by model key, ground ribbons and sprites. Cleared each frame without
// giving back its capacity: a key keeps its slot, so a steady frame allocates nothing.
class InstanceGroups {
  public:
    struct Group {
        std::string key;
        std::vector<DrawInstance> instances;
    };

    void add(std::string_view key, const Mat4& model, Float4 tint, float phase, float clip, float highlight,
             bool dark);
    void addGhost(std::string_view key, const Mat4& model, Float4 tint);
    void ribbon(const std::vector<Float3>& points, float width, Float4 color, float lift);
    void sprite(Float3 position, float size, Float4 color, bool glow);
    // Empties every list, keeping the key slots and their capacity.
    void clear();

    // The groups in the order their keys were first seen (ever); a group may be empty this frame.
    const std::vector<Group>& batches() const { return batches_.groups; }
    const std::vector<Group>& ghosts() const { return ghosts_.groups; }
    // The instances under a key this frame, none when it has none.
    const std::vector<DrawInstance>* batch(std::string_view key) const { return batches_.find(key); }
    const std::vector<DrawInstance>* ghost(std::string_view key) const { return ghosts_.find(key); }
    std::vector<LineVertexData> lines;
    std::vector<BillboardData> sprites;

  private:
    struct Table {
        std::vector<Group> groups;
        std::map<std::string, std::size_t, std::less<>> slots;
        std::vector<DrawInstance>& at(std::string_view key);
        const std::vector<DrawInstance>* find(std::string_view key) const;
    };
    Table batches_;
    Table ghosts_;
};

struct FigureGait {
    static constexpr float legLength = 0.18f;
    static constexpr float strokeLength = 0.55f;

    float phase = 0;
    float amp = 0;
    float reach = 0.72f;
    Vec2 last;
    float leg = legLength;
    float swing = 0.8f;
    float stroke = 0;

    // Advances the stride to this frame's position; a jump of half a unit or more counts as standing.
    void advance(const Vec2& to, double simSpeed, double dt);
};

} // namespace om
