#include "engine/RoutineFramePool.h"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled

struct FreeNode {
    FreeNode* next;
};

std::array<FreeNode*, kClasses>& FreeLists() {
    static std::array<FreeNode*, kClasses> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FreeNode*& head = FreeLists()[c];
    if (head) {
        FreeNode* n = head;
        head = n->next;
        return n;
    }
    return ::operator new(c * kGranule);
}

void RoutineFramePool::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = FreeLists()[c];
    FreeLists()[c] = n;
}

}  // namespace engine
