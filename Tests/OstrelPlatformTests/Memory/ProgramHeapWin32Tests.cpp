// The program's heap: blocks of every size range aligned and as large as asked without touching their
// neighbours, freed blocks served again to their class, blocks freed on another thread than made them,
// requests no memory can meet refused, and the program's operator new served by it.
#include "OstrelPlatform/Memory/ProgramHeapWin32.hpp"

#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace om {
namespace {

bool holdsOnly(const void* block, std::size_t size, unsigned char value) {
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != value) return false;
    return true;
}

TEST(ProgramHeap, BlocksAreAlignedAndHoldWhatTheyPromiseApartFromTheirNeighbours) {
    // Both sides of every class boundary, the pooled limit, and blocks the heap serves directly (one above
    // the size from which Wine maps a block apart).
    const std::size_t sizes[] = {0,   1,   15,  16,   17,   100,  255,  256,  257,   320,    321,
                                 511, 512, 513, 1000, 2049, 4095, 4096, 4097, 65536, 200000, 3 << 20};
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        std::array<void*, 3> blocks{};
        std::array<std::size_t, 3> usable{};
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            blocks[i] = ProgramHeap::allocate(size);
            ASSERT_NE(blocks[i], nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % ProgramHeap::alignment, 0u);
            usable[i] = ProgramHeap::usableSize(blocks[i]);
            EXPECT_GE(usable[i], size);
            // Small blocks round up to 16 bytes, larger ones by at most a quarter.
            EXPECT_LE(usable[i], size <= 256 ? size + 16 : size + size / 4);
            std::memset(blocks[i], static_cast<int>(0xA0 + i), usable[i]);
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_TRUE(holdsOnly(blocks[i], usable[i], static_cast<unsigned char>(0xA0 + i)))
                << "block " << i;
            ProgramHeap::release(blocks[i]);
        }
    }
}

TEST(ProgramHeap, AFreedBlockServesTheNextRequestOfItsSizeClass) {
    void* freed = ProgramHeap::allocate(300);
    ProgramHeap::release(freed);
    void* again = ProgramHeap::allocate(320); // the same class: 257 to 320 bytes
    EXPECT_EQ(again, freed);
    void* other = ProgramHeap::allocate(100);
    EXPECT_NE(other, freed);
    ProgramHeap::release(other);
    ProgramHeap::release(again);
    ProgramHeap::release(nullptr);
}

TEST(ProgramHeap, BlocksMadeOnOneThreadAndFreedOnAnotherStayWhole) {
    // Each maker hands its blocks, each filled with a value of its own, to the freers through one queue;
    // a freer checks a block before it frees it.
    struct Handed {
        void* block;
        std::size_t size;
        unsigned char value;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Handed> queue;
    int makersLeft = 2;
    bool whole = true;
    const auto make = [&](std::uint32_t seed) {
        for (int i = 0; i < 20000; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const std::size_t size = (seed >> 8) % 5000;
            const auto value = static_cast<unsigned char>(seed >> 24);
            void* block = ProgramHeap::allocate(size);
            if (!block) continue;
            std::memset(block, value, size);
            const std::lock_guard lock(mutex);
            queue.push_back({block, size, value});
            changed.notify_one();
        }
        const std::lock_guard lock(mutex);
        --makersLeft;
        changed.notify_all();
    };
    const auto check = [&] {
        for (;;) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return !queue.empty() || makersLeft == 0; });
            if (queue.empty()) return;
            const Handed handed = queue.front();
            queue.pop_front();
            lock.unlock();
            const bool ok = holdsOnly(handed.block, handed.size, handed.value);
            ProgramHeap::release(handed.block);
            if (!ok) {
                const std::lock_guard relock(mutex);
                whole = false;
            }
        }
    };
    std::vector<std::thread> threads;
    threads.emplace_back(make, 1u);
    threads.emplace_back(make, 2u);
    threads.emplace_back(check);
    threads.emplace_back(check);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(whole);
}

TEST(ProgramHeap, RequestsNoMemoryCanMeetAreRefused) {
    constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
    // Near the top of the range the block and its header together would wrap round to a small size.
    for (const std::size_t size : {most, most - 8, most / 2}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(ProgramHeap::allocate(size), nullptr);
        EXPECT_EQ(::operator new(size, std::nothrow), nullptr);
        EXPECT_THROW(::operator delete(::operator new(size)), std::bad_alloc);
    }
    void* block = ProgramHeap::allocate(64);
    EXPECT_NE(block, nullptr);
    ProgramHeap::release(block);
}

TEST(ProgramHeap, ServesTheProgramsOperatorNew) {
    void* block = ::operator new(300);
    EXPECT_EQ(ProgramHeap::usableSize(block), 320u);
    ::operator delete(block);
    const std::string text(1000, 'x');
    EXPECT_EQ(ProgramHeap::usableSize(text.data()), 1024u);
}

} // namespace
} // namespace om
