#include "engine/RoutineFramePool.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
// The first block of a size class holds this many frames; each later one as many as the class
// holds already, so a level whose crew all walk at once asks the heap a few times, not per
// member.
constexpr std::size_t kFirstBlock = 64;
// The classes most routines fall in (up to 512 bytes) get their first block together, at the
// program's first routine (a scene load), rather than each at its first routine in play.
constexpr std::size_t kSmallClasses = 8;

struct FreeNode {
    FreeNode* next;
};

// Blocks are kept for the program's life, chained through a header at their start.
struct Block {
    Block* next;
};

struct Pool {
    std::array<FreeNode*, kClasses> free{};
    std::array<std::size_t, kClasses> frames{};
    Block* blocks = nullptr;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

// Threads a new block of frames of class `c` onto its free list.
void Grow(Pool& pool, std::size_t c) {
    const std::size_t frameBytes = c * kGranule;
    const std::size_t count = std::max(kFirstBlock, pool.frames[c]);
    static_assert(sizeof(Block) <= kGranule);
    auto* bytes = static_cast<unsigned char*>(::operator new(kGranule + count * frameBytes));
    auto* block = reinterpret_cast<Block*>(bytes);
    block->next = pool.blocks;
    pool.blocks = block;
    for (std::size_t i = count; i-- > 0;) {
        auto* n = reinterpret_cast<FreeNode*>(bytes + kGranule + i * frameBytes);
        n->next = pool.free[c];
        pool.free[c] = n;
    }
    pool.frames[c] += count;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    Pool& pool = ThePool();
    if (!pool.blocks)
        for (std::size_t k = 1; k <= kSmallClasses; ++k) Grow(pool, k);
    if (!pool.free[c]) Grow(pool, c);
    FreeNode* n = pool.free[c];
    pool.free[c] = n->next;
    return n;
}

void RoutineFramePool::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    Pool& pool = ThePool();
    auto* n = static_cast<FreeNode*>(p);
    n->next = pool.free[c];
    pool.free[c] = n;
}

}  // namespace engine
