// The program's heap on Windows, behind every C++ allocation of a Windows program (ProgramNewWin32.cpp
// puts it behind the global operator new and delete). Blocks up to a few kilobytes come from pools, one
// per size class, carved from slabs and kept for their class once freed; larger blocks come from a heap
// of the program's own whose first region is committed when it is made. Each answers for a cost of the
// system's heap measured under Wine: finding a free block walks every smaller free block of its size
// range (thousands of cycles a block in a fragmented heap), and freeing the last block of a region hands
// its pages back to the system, whose next allocation faults them in again.
#pragma once

#include <cstddef>

namespace om::ProgramHeap {

// Every block is aligned for any type of the default alignment.
inline constexpr std::size_t alignment = 16;

// A block of at least `size` bytes, or null when memory runs out.
void* allocate(std::size_t size) noexcept;
// Gives back a block that `allocate` made; null does nothing.
void release(void* block) noexcept;
// The bytes a block that `allocate` made can hold: its size class, or what was asked for a block the
// heap serves directly.
std::size_t usableSize(const void* block) noexcept;

} // namespace om::ProgramHeap
