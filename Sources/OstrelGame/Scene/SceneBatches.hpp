// SceneBatches: the low-detail models the scene uploaded, by key, and the frame's batch lists, which come
// back from the last frame so that a steady frame allocates nothing.
#pragma once

#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace om {

class SceneBatches final {
  public:
    using Models = std::map<std::string, MeshHandle, std::less<>>;

    // Uploads one mesh under a key, releasing a handle the key held before.
    void upload(RenderBackend& renderer, const std::string& key, MeshData data);
    // Releases every model, each once, and forgets them.
    void release(RenderBackend& renderer);
    const Models& models() const { return models_; }

    // Takes back the batch lists of the frame and empties its batches. The spares are taken from the back, so
    // they are stacked last batch first and a steady frame's batches each get their own list back.
    void recycle(RenderFrame& frame);
    // A new batch at the end of the frame, its instance list taken from the spare ones when there is one.
    std::vector<DrawInstance>& push(RenderFrame& frame, MeshHandle mesh, RenderPass pass);
    // Appends an opaque batch of the model under the key; nothing for an empty list or a key that was never
    // uploaded.
    void add(RenderFrame& frame, std::string_view key, const std::vector<DrawInstance>& instances);

    // Copies a list into one kept from frame to frame, growing it (when it must) to the source's capacity
    // and by at least half, so that a count that wavers from frame to frame soon settles on a capacity that
    // holds it.
    template <class T>
    static void keepAssign(std::vector<T>& to, const std::vector<T>& from) {
        if (to.capacity() < from.size())
            to.reserve(std::max(from.capacity(), to.capacity() + to.capacity() / 2));
        to.assign(from.begin(), from.end());
    }

  private:
    Models models_;
    std::vector<DrawBatch> spareBatches_;
};

} // namespace om
