// NullAudioSink: storing the callback and pulling blocks through it on the caller's thread.
#include "OstrelPlatform/Audio/NullAudioSink.hpp"

#include <algorithm>

namespace om {

void NullAudioSink::start(AudioRenderCallback render) {
    render_ = std::move(render);
    isRunning_ = true;
}

void NullAudioSink::stop() {
    render_ = nullptr;
    isRunning_ = false;
}

NullAudioSink::Block NullAudioSink::pull(std::int64_t frames) {
    const auto count = static_cast<std::size_t>(std::max<std::int64_t>(0, frames));
    Block block{std::vector<float>(count, 0.0f), std::vector<float>(count, 0.0f)};
    if (render_) render_(block.left.data(), block.right.data(), static_cast<std::int64_t>(count));
    return block;
}

} // namespace om
