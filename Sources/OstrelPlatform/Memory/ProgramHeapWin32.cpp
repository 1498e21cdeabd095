// The pools and the program's own heap. Each block starts with a header as wide as the alignment that
// names its size class; a free block of a pool keeps the link to the next free block of its class there.
// Classes step by 16 bytes up to 256 and by a quarter of each doubling above, up to 4 KB (a block holds
// at most a quarter more than asked). A pool takes a new slab when its last one is used up and never
// gives memory back: a class holds as many blocks as the program once held of it at a time.
#include "OstrelPlatform/Memory/ProgramHeapWin32.hpp"

#include <atomic>
#include <bit>
#include <cstdint>
#include <limits>

#include <windows.h>

namespace om::ProgramHeap {
namespace {

struct alignas(alignment) Header {
    std::uint32_t sizeClass; // 0: served by the heap directly
};
static_assert(sizeof(Header) == alignment);

struct FreeBlock {
    FreeBlock* next;
};
static_assert(sizeof(FreeBlock) <= sizeof(Header));

constexpr std::size_t stepLimit = 256;
constexpr std::size_t pooledLimit = 4096;
constexpr std::uint32_t stepClasses = stepLimit / alignment;
// Four classes per doubling from 256 to the pooled limit.
constexpr std::uint32_t classCount =
    1 + stepClasses + 4 * static_cast<std::uint32_t>(std::bit_width(pooledLimit / stepLimit) - 1);
// A slab stays below the size from which Wine's heap maps each block apart (about a megabyte).
constexpr std::size_t slabBytes = 64 * 1024;
// The heap's first region, committed when it is made: the heap never decommits pages below it.
constexpr std::size_t firstRegionBytes = std::size_t{256} << 20;

// The class of a block of `size` bytes: 1 to classCount - 1, or 0 above the pooled limit.
constexpr std::uint32_t classOf(std::size_t size) {
    if (size <= stepLimit)
        return size == 0 ? 1 : static_cast<std::uint32_t>((size + alignment - 1) / alignment);
    if (size > pooledLimit) return 0;
    const int doubling = std::bit_width(size - 1) - 1; // 8 for 257 to 512
    const auto quarter = static_cast<std::uint32_t>(((size - 1) >> (doubling - 2)) & 3);
    return stepClasses + 1 + 4 * static_cast<std::uint32_t>(doubling - 8) + quarter;
}

// The bytes a block of a class holds.
constexpr std::size_t classBytes(std::uint32_t sizeClass) {
    if (sizeClass <= stepClasses) return sizeClass * alignment;
    const std::uint32_t above = sizeClass - stepClasses - 1;
    const int doubling = 8 + static_cast<int>(above / 4);
    return (std::size_t{5} + above % 4) << (doubling - 2);
}

static_assert(classOf(0) == 1 && classOf(16) == 1 && classOf(17) == 2 && classOf(256) == stepClasses);
static_assert(classBytes(classOf(257)) == 320 && classBytes(classOf(320)) == 320);
static_assert(classBytes(classOf(321)) == 384 && classBytes(classOf(513)) == 640);
static_assert(classOf(pooledLimit) == classCount - 1 && classBytes(classCount - 1) == pooledLimit);
static_assert(classOf(pooledLimit + 1) == 0);

// A pool's lock, held for a few instructions (a new slab aside). The system's locks cost more here than
// the pool itself: under Wine each release of a slim reader/writer lock wakes waiters by address.
class SpinLock {
  public:
    void lock() noexcept {
        int spins = 0;
        while (held_.test_and_set(std::memory_order_acquire)) {
            while (held_.test(std::memory_order_relaxed)) {
                if (++spins < 64)
                    YieldProcessor();
                else
                    SwitchToThread();
            }
        }
    }
    void unlock() noexcept { held_.clear(std::memory_order_release); }

  private:
    std::atomic_flag held_;
};

struct Pool {
    SpinLock lock;
    FreeBlock* free = nullptr;
    // The part of the last slab not handed out yet.
    char* next = nullptr;
    char* end = nullptr;
};

constinit Pool pools[classCount];

HANDLE programHeap() noexcept {
    static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
    static HANDLE heap = nullptr;
    InitOnceExecuteOnce(
        &once,
        [](PINIT_ONCE, PVOID, PVOID*) -> BOOL {
            heap = HeapCreate(0, firstRegionBytes, 0);
            // Where the system will not commit that much at once, a heap that grows as it goes.
            if (!heap) heap = HeapCreate(0, 0, 0);
            if (!heap) heap = GetProcessHeap();
            return TRUE;
        },
        nullptr, nullptr);
    return heap;
}

// A block of the pool's class (with its header), or null when memory runs out; the pool's lock is held.
Header* take(Pool& pool, std::size_t blockBytes) noexcept {
    if (FreeBlock* block = pool.free) {
        pool.free = block->next;
        return reinterpret_cast<Header*>(block);
    }
    if (static_cast<std::size_t>(pool.end - pool.next) < blockBytes) {
        auto* slab = static_cast<char*>(HeapAlloc(programHeap(), 0, slabBytes));
        if (!slab) return nullptr;
        pool.next = slab;
        pool.end = slab + slabBytes;
    }
    auto* block = reinterpret_cast<Header*>(pool.next);
    pool.next += blockBytes;
    return block;
}

} // namespace

void* allocate(std::size_t size) noexcept {
    const std::uint32_t sizeClass = classOf(size);
    Header* header = nullptr;
    if (sizeClass == 0) {
        if (size > std::numeric_limits<std::size_t>::max() - sizeof(Header)) return nullptr;
        header = static_cast<Header*>(HeapAlloc(programHeap(), 0, sizeof(Header) + size));
    } else {
        Pool& pool = pools[sizeClass];
        pool.lock.lock();
        header = take(pool, sizeof(Header) + classBytes(sizeClass));
        pool.lock.unlock();
    }
    if (!header) return nullptr;
    header->sizeClass = sizeClass;
    return header + 1;
}

void release(void* block) noexcept {
    if (!block) return;
    Header* header = static_cast<Header*>(block) - 1;
    const std::uint32_t sizeClass = header->sizeClass;
    if (sizeClass == 0) {
        HeapFree(programHeap(), 0, header);
        return;
    }
    auto* freed = reinterpret_cast<FreeBlock*>(header);
    Pool& pool = pools[sizeClass];
    pool.lock.lock();
    freed->next = pool.free;
    pool.free = freed;
    pool.lock.unlock();
}

std::size_t usableSize(const void* block) noexcept {
    const Header* header = static_cast<const Header*>(block) - 1;
    if (header->sizeClass != 0) return classBytes(header->sizeClass);
    return HeapSize(programHeap(), 0, header) - sizeof(Header);
}

} // namespace om::ProgramHeap
