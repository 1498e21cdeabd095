// The processors of the process's affinity mask on Windows (those of its processor group).
#include "OstrelPlatform/Services/UsableProcessors.hpp"

#include <algorithm>
#include <bit>
#include <thread>

#include <windows.h>

namespace om {

int usableProcessors() {
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return std::popcount(static_cast<unsigned long long>(process));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace om
