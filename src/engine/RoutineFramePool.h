#pragma once
#include <cstddef>

namespace engine {

/// Free lists of coroutine frames by 64-byte size class. Frames are recycled rather than
/// returned to the heap, so a routine started in steady play does not allocate; a class that
/// runs out takes a block of frames at once (64, then as many as it holds), so many routines
/// starting together ask the heap a few times.
/// Main thread only.
class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size) noexcept;
};

}  // namespace engine
