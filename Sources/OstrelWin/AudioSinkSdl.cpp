// The SDL2 audio device, its callback and the sample conversion.
#include "OstrelWin/AudioSinkSdl.hpp"

#include <SDL.h>

#include <algorithm>

namespace om {

SdlAudioSink::SdlAudioSink() : left_(bufferFrames), right_(bufferFrames) {}

SdlAudioSink::~SdlAudioSink() { stop(); }

void SdlAudioSink::convert(const float* left, const float* right, std::int64_t frames, std::int16_t* out) {
    interleaveDeviceSamples(left, right, frames, out);
}

void SdlAudioSink::start(AudioRenderCallback render) {
    if (running_) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw AudioSinkError(std::string("SDL_InitSubSystem failed: ") + SDL_GetError());
    render_ = std::move(render);
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioSink::feed;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No change allowed: SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        const std::string reason = SDL_GetError();
        render_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioSinkError("SDL_OpenAudioDevice failed: " + reason);
    }
    running_ = true;
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioSink::stop() {
    if (!running_) return;
    running_ = false;
    // Closing waits for the audio thread, so no callback runs after this.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    render_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioSink::feed(void* userdata, std::uint8_t* stream, int bytes) {
    auto& sink = *static_cast<SdlAudioSink*>(userdata);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    std::int64_t frames = bytes / 4;
    // The device may ask for more than one buffer; the render callback is called a buffer at a time and the
    // buffers were made once, so nothing is allocated here.
    while (frames > 0) {
        const std::int64_t n = std::min(frames, bufferFrames);
        std::fill_n(sink.left_.data(), n, 0.0f);
        std::fill_n(sink.right_.data(), n, 0.0f);
        sink.render_(sink.left_.data(), sink.right_.data(), n);
        convert(sink.left_.data(), sink.right_.data(), n, out);
        out += 2 * n;
        frames -= n;
        sink.frames_.fetch_add(n);
    }
}

} // namespace om
