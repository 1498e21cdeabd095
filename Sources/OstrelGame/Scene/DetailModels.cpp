#include "OstrelGame/Scene/DetailModels.hpp"

#include "OstrelModels/Library/BuildingModels.hpp"
#include "OstrelModels/Library/ModelLibrary.hpp"

#include <cmath>
#include <exception>

namespace om {

std::string_view rawValue(RealmDetail d) { return d == RealmDetail::full ? "full" : "simple"; }

std::optional<RealmDetail> realmDetailFromRaw(std::string_view raw) {
    for (const RealmDetail d : allRealmDetails)
        if (raw == rawValue(d)) return d;
    return std::nullopt;
}

DetailModels DetailModels::upload(RenderBackend& backend) {
    return upload(backend, [](const auto& body) { ModelLibrary::forEach(body); });
}

DetailModels DetailModels::upload(RenderBackend& backend, const Library& library) {
    DetailModels out;
    std::exception_ptr error;
    std::function<void(const std::string&, const ModelDef&)> registerModel = [&](const std::string& key,
                                                                                 const ModelDef& def) {
        if (error || out.ids_.contains(key) || !def.builder) return;
        MeshData data = def.builder->meshData();
        if (data.isEmpty()) return;
        const std::optional<MeshBounds> bounds = data.bounds();
        MeshHandle handle;
        try {
            handle = backend.makeMesh(std::move(data), key);
        } catch (...) {
            error = std::current_exception();
            return;
        }
        out.ids_.emplace(key, static_cast<ModelId>(out.models_.size()));
        out.keys_.push_back(key);
        std::vector<std::string> leaves;
        for (const DoorSpot& spot : def.builder->doors)
            leaves.push_back(spot.leaf.meshName());
        out.models_.push_back(
            {handle, bounds ? bounds->max.y : 1.0f, def.points, def.builder->doors, leaves});
        for (std::size_t i = 0; i < leaves.size(); ++i)
            registerModel(leaves[i], BuildingModels::doorLeaf(def.builder->doors[i].leaf));
    };
    library(registerModel);
    if (error) {
        out.release(backend);
        std::rethrow_exception(error);
    }
    return out;
}

void DetailModels::release(RenderBackend& backend) const {
    for (const DetailModel& m : models_)
        backend.releaseMesh(m.mesh);
}

std::optional<DetailModels::ModelId> DetailModels::id(std::string_view key) const {
    const auto it = ids_.find(key);
    if (it == ids_.end()) return std::nullopt;
    return it->second;
}

const DetailModel* DetailModels::find(std::string_view key) const {
    const auto i = id(key);
    return i ? &models_[static_cast<std::size_t>(*i)] : nullptr;
}

std::vector<DrawInstance>& InstanceGroups::Table::at(std::string_view key) {
    auto it = slots.find(key);
    if (it == slots.end()) {
        it = slots.emplace(std::string(key), groups.size()).first;
        groups.push_back({std::string(key), {}});
    }
    return groups[it->second].instances;
}

const std::vector<DrawInstance>* InstanceGroups::Table::find(std::string_view key) const {
    const auto it = slots.find(key);
    if (it == slots.end() || groups[it->second].instances.empty()) return nullptr;
    return &groups[it->second].instances;
}

void InstanceGroups::add(std::string_view key, const Mat4& model, Float4 tint, float phase, float clip,
                         float highlight, bool dark) {
    batches_.at(key).push_back({model, tint, {phase, clip, highlight, dark ? 1.0f : 0.0f}});
}

void InstanceGroups::addGhost(std::string_view key, const Mat4& model, Float4 tint) {
    ghosts_.at(key).push_back({model, tint, {0, 1000000, 0, 0}});
}

void InstanceGroups::ribbon(const std::vector<Float3>& points, float width, Float4 color, float lift) {
    if (points.size() < 2) return;
    const float h = width * 0.5f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Float3 a = points[i];
        const Float3 b = points[i + 1];
        const float dx = b.x - a.x;
        const float dz = b.z - a.z;
        const float len = std::sqrt(dx * dx + dz * dz);
        if (!(len > 1e-5f)) continue;
        const Float3 o{dz * h / len, 0, -dx * h / len};
        const float ya = a.y + lift;
        const float yb = b.y + lift;
        const Float3 p1{a.x + o.x, ya, a.z + o.z};
        const Float3 p2{a.x - o.x, ya, a.z - o.z};
        const Float3 p3{b.x - o.x, yb, b.z - o.z};
        const Float3 p4{b.x + o.x, yb, b.z + o.z};
        for (const Float3& p : {p1, p2, p3, p1, p3, p4})
            lines.push_back({p, color});
    }
}

void InstanceGroups::sprite(Float3 position, float size, Float4 color, bool glow) {
    sprites.push_back({{position.x, position.y, position.z, size}, color, {glow ? 1.0f : 0.0f, 0, 0, 0}});
}

void InstanceGroups::clear() {
    for (Group& g : batches_.groups)
        g.instances.clear();
    for (Group& g : ghosts_.groups)
        g.instances.clear();
    lines.clear();
    sprites.clear();
}

void FigureGait::advance(const Vec2& to, double simSpeed, double dt) {
    constexpr float pi = 3.1415925f;
    constexpr float twoPi = 6.283185f;
    const float d = static_cast<float>(last.distance(to));
    last = to;
    const float fdt = static_cast<float>(dt);
    if (d > 1e-5f && d < 0.5f) {
        const float t = (static_cast<float>(simSpeed / 0.88) * 0.2f + 0.8f) * 0.72f;
        const float wanted = t < 0.55f ? 0.55f : std::fmin(t, 0.95f);
        reach += (wanted - reach) * std::fmin(6 * fdt, 1.0f);
        phase = std::fmod(phase + std::fmin(d * pi / (sinf32(reach * swing) * 2 * leg), 1.0f), twoPi);
        stroke = std::fmod(stroke + std::fmin(2 * d * pi / strokeLength, 1.0f), twoPi);
        amp += (1 - amp) * std::fmin(12 * fdt, 1.0f);
    } else {
        amp += (0 - amp) * std::fmin(7 * fdt, 1.0f);
    }
}

} // namespace om
