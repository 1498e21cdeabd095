#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelGame/UI/Kit/UIAtlas.hpp"
#include "OstrelPlatform/Render/HostClearRenderer.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>
#include <set>
#include <thread>

namespace om::UIIcons {

namespace {

using Cache = std::map<std::string, Icon, std::less<>>;

// The icons a worker renders ahead: each is put in `done` as a map node made on the worker, so that
// taking them into the cache allocates nothing on the main thread.
struct Ahead {
    std::mutex mutex;
    Cache done;
    std::atomic<bool> ready{false}; // `done` holds icons
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false}; // the worker has ended
};

struct State {
    ModelSource source;
    bool library = false; // the source is the model library, whose models any thread may build
    Cache cache;
    std::set<std::string, std::less<>> missing;
    std::set<std::string, std::less<>> failed; // the names whose drawing failed, each logged once
    std::function<void(const std::string&)> log;
    std::int64_t renders = 0;
    bool resetThisFrame = false;
    std::shared_ptr<Ahead> ahead;
    std::thread worker;
    std::set<int> sizesAhead; // the sizes rendered ahead (or being rendered)

    void stopWorker() {
        if (ahead) ahead->stop.store(true);
        if (worker.joinable()) worker.join();
        ahead.reset();
    }
    ~State() { stopWorker(); }
};

State& state() {
    static State s;
    return s;
}

std::uint32_t darken(std::uint32_t word) {
    const auto r = static_cast<std::uint32_t>(std::floor((word >> 16 & 0xFF) * 0.791));
    const auto g = static_cast<std::uint32_t>(std::floor((word >> 8 & 0xFF) * 0.758));
    const auto b = static_cast<std::uint32_t>(std::floor((word & 0xFF) * 0.7250000000000001));
    return (word & 0xFF000000u) | r << 16 | g << 8 | b;
}

// A place in the atlas; when it is full, the atlas is emptied at most once per frame to make room.
std::optional<UIAtlas::Place> pack(const Icon& icon) {
    State& st = state();
    auto place = UIAtlas::add(icon.alpha, icon.rgb, icon.size, icon.size);
    if (!place && !st.resetThisFrame) {
        st.resetThisFrame = true;
        UIAtlas::reset();
        place = UIAtlas::add(icon.alpha, icon.rgb, icon.size, icon.size);
    }
    return place;
}

// A model that could not be drawn: said once per name, the icon then missing like one without a model.
void noteFailure(std::string_view name, const std::string& error) {
    State& st = state();
    if (!st.failed.emplace(name).second || !st.log) return;
    st.log("icons: " + std::string(name) + " could not be drawn - " + error);
}

// The cache key of a name at a size ("b.sawmill@72"), in storage that serves every call on the thread.
const std::string& cacheKey(std::string_view name, int size) {
    thread_local std::string key;
    key.assign(name);
    key += '@';
    char digits[8];
    const auto written = std::to_chars(digits, digits + sizeof digits, size);
    key.append(digits, written.ptr);
    return key;
}

// Takes the icons the worker has finished into the cache; one already there is kept.
void takeAhead() {
    State& st = state();
    if (!st.ahead || !st.ahead->ready.load()) return;
    const std::lock_guard lock(st.ahead->mutex);
    st.cache.merge(st.ahead->done);
    st.ahead->done.clear();
    st.ahead->ready.store(false);
}

// The raster threads of an icon rendered on a frame (the machine's: the frame waits for it) and of one
// rendered ahead: the worker takes one core, beside the frames, and no fresh pool of threads per icon.
// Which thread fills a band changes no pixel.
constexpr int frameThreads = 0, aheadThreads = 1;

std::optional<Icon> draw(const Model& model, std::string_view name, bool isGood, int px, int threads,
                         std::optional<std::string>& failure);

} // namespace

void setLog(std::function<void(const std::string&)> log) { state().log = std::move(log); }

void beginFrame() {
    state().resetThisFrame = false;
    takeAhead();
}

void setModelSource(ModelSource source) {
    state().source = std::move(source);
    state().library = false;
}

void useModelLibrary() {
    setModelSource(&libraryModel);
    state().library = true;
}

namespace {

bool prepareAhead(std::span<const std::string> names, std::span<const int> sizes) {
    State& st = state();
    if (!st.library) return true;
    // One worker at a time.
    if (st.ahead && !st.ahead->finished.load()) return false;
    takeAhead();
    if (st.worker.joinable()) st.worker.join();
    std::vector<int> fresh;
    for (const int requested : sizes)
        if (const int size = std::clamp(requested, 8, 160); st.sizesAhead.insert(size).second)
            fresh.push_back(size);
    if (fresh.empty()) return true;
    st.ahead = std::make_shared<Ahead>();
    st.worker =
        std::thread([ahead = st.ahead, names = std::vector<std::string>(names.begin(), names.end()), fresh] {
            for (const int size : fresh)
                for (const std::string& name : names) {
                    if (ahead->stop.load()) break;
                    // A model that cannot be built or drawn is left to `get`, which finds it missing and
                    // says why on the main thread.
                    std::optional<Icon> icon;
                    try {
                        std::optional<std::string> failure;
                        if (const std::optional<Model> model = libraryModel(name))
                            icon = draw(*model, name, name.starts_with("g."), size, aheadThreads, failure);
                    } catch (const std::exception&) {
                    }
                    if (!icon) continue;
                    Cache one;
                    one.emplace(cacheKey(name, size), std::move(*icon));
                    const std::lock_guard lock(ahead->mutex);
                    ahead->done.merge(one);
                    ahead->ready.store(true);
                }
            ahead->finished.store(true);
        });
    return true;
}

} // namespace

bool prepare(const std::vector<std::string>& names, const std::vector<int>& sizes) {
    return prepareAhead(names, sizes);
}

std::optional<Icon> render(const Model& model, std::string_view name, bool isGood, int px) {
    std::optional<std::string> failure;
    std::optional<Icon> icon = draw(model, name, isGood, px, frameThreads, failure);
    if (failure) noteFailure(name, *failure);
    return icon;
}

namespace {

std::optional<Icon> draw(const Model& model, std::string_view name, bool isGood, int px, int threads,
                         std::optional<std::string>& failure) {
    const int N = 3 * px;
    if (model.mesh.isEmpty()) return std::nullopt;
    const auto bounds = model.mesh.bounds();
    if (!bounds) return std::nullopt;
    HostClearRenderer renderer(true, threads);
    RenderFrame frame;
    const Float4 params{0, 1000000, 0, 0};
    try {
        const MeshHandle mesh = renderer.makeMesh(model.mesh, name);
        frame.batches.push_back({mesh, RenderPass::opaque, {{Mat4::identity(), {1, 1, 1, 1}, params}}});
        for (const Model::Leaf& leaf : model.doors) {
            if (leaf.mesh.isEmpty()) continue;
            const MeshHandle handle = renderer.makeMesh(leaf.mesh, leaf.meshName);
            frame.batches.push_back({handle, RenderPass::opaque, {{leaf.frame, {1, 1, 1, 1}, params}}});
        }
    } catch (const std::exception& error) {
        failure = error.what();
        return std::nullopt;
    }
    // Framing: the bounds' centre from the diagonal between +x and +z, from above at the pitch.
    const float rMin = isGood ? 0.055f : 0.15f, k = isGood ? 0.73f : 1.05f, pitch = isGood ? 0.75f : 0.55f;
    const Float3 lo = bounds->min, hi = bounds->max;
    const Float3 target{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    const float radius = std::max(OMath::length(hi - lo) / 2, rMin);
    const float D = radius / 0.25534192f * k;
    const float yaw = std::numbers::pi_v<float> / 4;
    const Float3 eye = target + Float3(D * std::sin(yaw) * std::cos(pitch), D * std::sin(pitch),
                                       D * std::cos(yaw) * std::cos(pitch));
    const Mat4 view = Mat4::lookAt(eye, target, {0, 1, 0});
    frame.viewportWidth = frame.viewportHeight = N;
    frame.clearColor = Float4{0, 0, 0, 0};
    frame.params.viewProj = Mat4::perspective(0.5f, 1.0f, std::max(0.05f * D, 0.1f), 6 * D + 60) * view;
    frame.params.view = view;
    frame.params.cameraPos = Float4(eye, 1);
    frame.params.sunDir = Float4(OMath::normalize(Float3(0.35f, 0.8f, 0.55f)), 1);
    frame.params.sunColor = {1, 0.95f, 0.85f, 1};
    frame.params.fogColor = {0.8f, 0.85f, 0.9f, 0};
    try {
        renderer.render(frame);
    } catch (const std::exception& error) {
        failure = error.what();
        return std::nullopt;
    }
    const HostSurface& surface = renderer.surface();
    if (surface.width() != N || surface.height() != N) return std::nullopt;
    const auto image = surface.pixels();
    auto covered = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < N && y < N && (image[static_cast<std::size_t>(y * N + x)] >> 24) != 0;
    };
    // Rim: a covered pixel without covered pixels two steps away on all four sides is darkened.
    std::vector<std::uint32_t> rimmed(image.begin(), image.end());
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (covered(x, y) &&
                !(covered(x - 2, y) && covered(x + 2, y) && covered(x, y - 2) && covered(x, y + 2)))
                rimmed[static_cast<std::size_t>(y * N + x)] =
                    darken(rimmed[static_cast<std::size_t>(y * N + x)]);
    // Downsample: coverage is the covered share of each 3 × 3 block, colour the mean of its covered pixels.
    Icon icon;
    icon.size = px;
    icon.alpha.assign(static_cast<std::size_t>(px * px), 0);
    icon.rgb.assign(static_cast<std::size_t>(px * px), 0);
    for (int oy = 0; oy < px; ++oy)
        for (int ox = 0; ox < px; ++ox) {
            std::uint32_t count = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx) {
                    const int x = 3 * ox + dx, y = 3 * oy + dy;
                    if (!covered(x, y)) continue;
                    const std::uint32_t word = rimmed[static_cast<std::size_t>(y * N + x)];
                    ++count, r += word >> 16 & 0xFF, g += word >> 8 & 0xFF, b += word & 0xFF;
                }
            if (count == 0) continue;
            const auto at = static_cast<std::size_t>(oy * px + ox);
            icon.alpha[at] = static_cast<std::uint8_t>(count * 255 / 9);
            icon.rgb[at] = (r / count) << 16 | (g / count) << 8 | (b / count);
        }
    // Drop shadow: the coverage moved d pixels right and down, box-blurred, at 30 %, in the ink colour.
    const int d = px < 24 ? 1 : px / 24, rr = px < 24 ? 1 : px / 20;
    const float divisor = static_cast<float>((2 * rr + 1) * (2 * rr + 1));
    std::vector<std::uint8_t> alpha = icon.alpha;
    std::vector<std::uint32_t> rgb = icon.rgb;
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            float sum = 0;
            for (int j = -rr; j <= rr; ++j)
                for (int i = -rr; i <= rr; ++i) {
                    const int sx = x - d + i, sy = y - d + j;
                    if (sx >= 0 && sy >= 0 && sx < px && sy < px)
                        sum +=
                            static_cast<float>(icon.alpha[static_cast<std::size_t>(sy * px + sx)]) / 255.0f;
                }
            const float shadow = 0.3f * sum / divisor;
            const auto at = static_cast<std::size_t>(y * px + x);
            const float a = static_cast<float>(icon.alpha[at]) / 255.0f;
            const float s = (1 - a) * shadow;
            const float A = a + s;
            if (A <= 0) continue;
            const std::uint32_t c = icon.rgb[at];
            auto channel = [&](std::uint32_t value, float ink) {
                return static_cast<std::uint32_t>(
                    std::min(std::round((s * ink + static_cast<float>(value) * a) / A), 255.0f));
            };
            rgb[at] =
                channel(c >> 16 & 0xFF, 59) << 16 | channel(c >> 8 & 0xFF, 43) << 8 | channel(c & 0xFF, 33);
            alpha[at] = static_cast<std::uint8_t>(std::min(std::round(255 * A), 255.0f));
        }
    icon.alpha = std::move(alpha);
    icon.rgb = std::move(rgb);
    icon.ax = icon.ay = 0;
    icon.epoch = -1;
    return icon;
}

} // namespace

const Icon* get(std::string_view name, int requested) {
    State& st = state();
    const int size = std::clamp(requested, 8, 160);
    if (st.missing.contains(name)) return nullptr;
    // The key's storage serves every call; a known icon is found without allocating.
    const std::string& key = cacheKey(name, size);
    auto hit = st.cache.find(key);
    if (hit == st.cache.end()) {
        takeAhead();
        hit = st.cache.find(key);
    }
    if (hit != st.cache.end()) {
        Icon& icon = hit->second;
        if (icon.epoch == UIAtlas::epoch()) return &icon;
        // The atlas was emptied since (or the icon found no room): its kept pixels go back in, without a
        // new render.
        const auto place = pack(icon);
        if (!place) return nullptr;
        icon.ax = place->x, icon.ay = place->y, icon.epoch = UIAtlas::epoch();
        return &icon;
    }
    std::optional<Model> model = st.source ? st.source(name) : std::nullopt;
    std::optional<Icon> rendered;
    if (model) {
        ++st.renders;
        rendered = render(*model, name, name.starts_with("g."), size);
    }
    if (!rendered) {
        st.missing.emplace(name);
        return nullptr;
    }
    // An icon that finds no room keeps its rendered pixels, to be packed on a later call, instead of
    // being rendered anew every frame while the atlas stays full.
    const auto place = pack(*rendered);
    if (!place) {
        rendered->epoch = -1;
        st.cache.emplace(key, std::move(*rendered));
        return nullptr;
    }
    rendered->ax = place->x, rendered->ay = place->y, rendered->epoch = UIAtlas::epoch();
    return &st.cache.emplace(key, std::move(*rendered)).first->second;
}

namespace {

// "g." or "b." and a raw name, in storage that serves every call.
std::string_view iconName(std::string_view prefix, std::string_view raw) {
    thread_local std::string name;
    name.assign(prefix);
    name.append(raw);
    return name;
}

} // namespace

const Icon* good(Good g, int size) { return get(iconName("g.", rawValue(g)), size); }
const Icon* building(BuildingType type, int size) { return get(iconName("b.", caseName(type)), size); }

bool prepareBuildings(std::span<const int> sizes) {
    static const std::vector<std::string> names = [] { // made once, as `building` names them
        std::vector<std::string> all;
        for (const BuildingType type : allCases<BuildingType>())
            all.emplace_back(iconName("b.", caseName(type)));
        return all;
    }();
    return prepareAhead(names, sizes);
}

std::int64_t renders() { return state().renders; }

void stopAhead() { state().stopWorker(); }

void clear() {
    stopAhead();
    state().sizesAhead.clear();
    state().cache.clear();
    state().missing.clear();
    state().failed.clear();
}

} // namespace om::UIIcons
