// The WinMM wave-out sink.
#include "OstrelWin/AudioSinkWin32.hpp"

#include <array>
#include <vector>

#include <windows.h>

#include <mmsystem.h>

namespace om {

WinMMAudioSink::~WinMMAudioSink() { stop(); }

void WinMMAudioSink::start(AudioRenderCallback render) {
    if (running_) return;
    // A feeder of an earlier run has ended (stop waits for it), so the thread object is free.
    if (thread_.joinable()) thread_.join();
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.nAvgBytesPerSec = 176400;
    format.nBlockAlign = 4;
    format.wBitsPerSample = 16;
    HWAVEOUT device = nullptr;
    const MMRESULT result = waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
    if (result != MMSYSERR_NOERROR || !device)
        throw AudioSinkError("waveOutOpen failed (MMRESULT " +
                             std::to_string(result != MMSYSERR_NOERROR ? result : 0) + ")");
    running_ = true;
    thread_ = std::thread(&WinMMAudioSink::feed, this, static_cast<void*>(device), std::move(render));
}

void WinMMAudioSink::stop() {
    running_ = false;
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void WinMMAudioSink::feed(WinMMAudioSink* sink, void* handle, AudioRenderCallback render) {
    // Thread names exist from Windows 10 1607 on: looked up, not linked.
    using Describe = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    if (const auto describe = reinterpret_cast<Describe>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription"))))
        describe(GetCurrentThread(), L"Ostrelmoor audio");
    const auto device = static_cast<HWAVEOUT>(handle);
    constexpr std::size_t sliceSamples = 2 * static_cast<std::size_t>(bufferFrames);
    std::vector<float> left(bufferFrames), right(bufferFrames);
    std::vector<std::int16_t> pcm(bufferCount * sliceSamples);
    std::array<WAVEHDR, bufferCount> headers{};
    for (int i = 0; i < bufferCount; ++i) {
        WAVEHDR& header = headers[static_cast<std::size_t>(i)];
        header.lpData = reinterpret_cast<LPSTR>(pcm.data() + static_cast<std::size_t>(i) * sliceSamples);
        header.dwBufferLength = static_cast<DWORD>(sliceSamples * sizeof(std::int16_t));
        waveOutPrepareHeader(device, &header, sizeof header);
        header.dwFlags |= WHDR_DONE; // every buffer is free at the start
    }
    while (sink->running_) {
        bool filled = false;
        for (int i = 0; i < bufferCount; ++i) {
            WAVEHDR& header = headers[static_cast<std::size_t>(i)];
            if ((header.dwFlags & WHDR_DONE) == 0) continue;
            render(left.data(), right.data(), bufferFrames);
            interleaveDeviceSamples(left.data(), right.data(), bufferFrames,
                                    pcm.data() + static_cast<std::size_t>(i) * sliceSamples);
            header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            waveOutWrite(device, &header, sizeof header);
            filled = true;
        }
        if (!filled) Sleep(2);
    }
    waveOutReset(device);
    for (WAVEHDR& header : headers)
        waveOutUnprepareHeader(device, &header, sizeof header);
    waveOutClose(device);
}

} // namespace om
