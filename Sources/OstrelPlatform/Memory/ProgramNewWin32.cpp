// The global operator new and delete of a Windows program, served by the program's heap. The other forms
// (arrays, nothrow) come from the C++ library, which builds them on these; the over-aligned forms stay
// the library's own, with their own matching delete.
#include "OstrelPlatform/Memory/ProgramHeapWin32.hpp"

#include <cstddef>
#include <new>

void* operator new(std::size_t size) {
    for (;;) {
        if (void* block = om::ProgramHeap::allocate(size)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* block) noexcept { om::ProgramHeap::release(block); }

void operator delete(void* block, std::size_t) noexcept { om::ProgramHeap::release(block); }
