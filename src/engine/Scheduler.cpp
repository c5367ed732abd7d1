#include "engine/Scheduler.h"

#include <cassert>

#include "engine/Component.h"
#include "engine/RoutineFramePool.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) {
    return RoutineFramePool::Allocate(size);
}
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    RoutineFramePool::Free(p, size);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    Ticks d = SecondsToTicks(seconds);
    if (d < 1) d = 1;  // a wait never ends on the frame it was made
    p.scheduler->WaitUntil(h, p.scheduler->now() + d);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitNextFrame(h);
}

Scheduler::Scheduler() : wheel_(kWheelSize) {
    // Room for the routines and delayed calls of a busy level (a big raft's crew each walk): the
    // tables then never grow in play.
    nodes_.reserve(4096);
    slots_.reserve(4096);
    nextFrame_.reserve(64);
    nextFrameRunning_.reserve(64);
    immediate_.reserve(64);
}

Scheduler::~Scheduler() {
    for (Slot& s : slots_)
        if (s.live && s.handle) s.handle.destroy();
}

std::uint32_t Scheduler::AllocNode() {
    std::uint32_t n;
    if (freeNodes_ != kNone) {
        n = freeNodes_;
        freeNodes_ = nodes_[n].next;
    } else {
        n = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    nodes_[n] = Node{};
    return n;
}

void Scheduler::FreeNode(std::uint32_t n) {
    nodes_[n].kind = Kind::Free;
    nodes_[n].owner = nullptr;
    nodes_[n].next = freeNodes_;
    freeNodes_ = n;
}

void Scheduler::Place(std::uint32_t n) {
    Node& node = nodes_[n];
    node.next = kNone;
    std::int64_t slot = node.due >> kSlotBits;
    if (slot - cursor_ >= kWheelSize) {
        node.next = far_;
        far_ = n;
        return;
    }
    if (slot < cursor_) slot = cursor_;
    Bucket& b = wheel_[static_cast<std::size_t>(slot & (kWheelSize - 1))];
    if (b.tail == kNone) {
        b.head = b.tail = n;
    } else {
        nodes_[b.tail].next = n;
        b.tail = n;
    }
}

void Scheduler::MigrateFar(std::int64_t targetSlot) {
    std::uint32_t n = far_;
    far_ = kNone;
    std::uint32_t keep = kNone;
    while (n != kNone) {
        std::uint32_t next = nodes_[n].next;
        if ((nodes_[n].due >> kSlotBits) - targetSlot < kWheelSize) {
            Place(n);
        } else {
            nodes_[n].next = keep;
            keep = n;
        }
        n = next;
    }
    // Re-append the rest (order among far entries does not matter: they land in buckets later).
    while (keep != kNone) {
        std::uint32_t next = nodes_[keep].next;
        nodes_[keep].next = far_;
        far_ = keep;
        keep = next;
    }
}

RoutineId Scheduler::Start(Component& owner, Routine routine, std::string_view name) {
    if (!routine.valid()) return {};
    std::uint32_t s;
    if (freeSlots_ != kNone) {
        s = freeSlots_;
        freeSlots_ = slots_[s].nextFree;
    } else {
        s = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[s];
    slot.handle = routine.Release();
    slot.owner = &owner;
    slot.name = name;
    slot.live = true;
    slot.nextFree = kNone;
    slot.handle.promise().scheduler = this;
    slot.handle.promise().slot = s;
    // Link at the head of the owner's routine list.
    slot.ownerPrev = kNone;
    slot.ownerNext = owner.firstRoutine_;
    if (owner.firstRoutine_ != kNone) slots_[owner.firstRoutine_].ownerPrev = s;
    owner.firstRoutine_ = s;
    ++liveRoutines_;
    RoutineId id{s, slot.generation};
    Resume(slot.handle);
    return id;
}

void Scheduler::Resume(Routine::Handle h) {
    auto& p = h.promise();
    p.running = true;
    p.waiting = false;
    p.pendingNode = kNone;
    h.resume();
    p.running = false;
    if (h.done() || p.stopRequested) Finish(p.slot);
}

void Scheduler::Finish(std::uint32_t s) {
    Slot& slot = slots_[s];
    if (!slot.live) return;
    Routine::Handle h = slot.handle;
    Component* owner = slot.owner;
    if (slot.ownerPrev != kNone)
        slots_[slot.ownerPrev].ownerNext = slot.ownerNext;
    else
        owner->firstRoutine_ = slot.ownerNext;
    if (slot.ownerNext != kNone) slots_[slot.ownerNext].ownerPrev = slot.ownerPrev;
    slot.live = false;
    slot.handle = {};
    slot.owner = nullptr;
    ++slot.generation;  // pending waits and ids of this routine go stale
    slot.nextFree = freeSlots_;
    freeSlots_ = s;
    --liveRoutines_;
    h.destroy();
}

void Scheduler::Stop(RoutineId id) {
    if (!IsRunning(id)) return;
    auto& p = slots_[id.slot].handle.promise();
    if (p.running) {
        p.stopRequested = true;
        return;
    }
    // Its pending timer stays in the wheel, marked, until its bucket is walked.
    if (p.pendingNode != kNone) nodes_[p.pendingNode].cancelled = true;
    Finish(id.slot);
}

bool Scheduler::IsRunning(RoutineId id) const {
    return id.valid() && id.slot < slots_.size() && slots_[id.slot].live &&
           slots_[id.slot].generation == id.generation;
}

void Scheduler::StopNamed(Component& owner, std::string_view name) {
    std::uint32_t s = owner.firstRoutine_;
    while (s != kNone) {
        std::uint32_t next = slots_[s].ownerNext;
        if (slots_[s].name == name) Stop(RoutineId{s, slots_[s].generation});
        s = next;
    }
}

void Scheduler::StopAll(Component& owner) {
    std::uint32_t s = owner.firstRoutine_;
    while (s != kNone) {
        std::uint32_t next = slots_[s].ownerNext;
        Stop(RoutineId{s, slots_[s].generation});
        s = next;
    }
}

void Scheduler::WaitUntil(Routine::Handle h, Ticks due) {
    auto& p = h.promise();
    if (p.stopRequested) return;
    p.waiting = true;
    std::uint32_t n = AllocNode();
    Node& node = nodes_[n];
    node.kind = Kind::Resume;
    node.due = due;
    node.frame = h.address();
    p.pendingNode = n;
    Place(n);
}

void Scheduler::WaitNextFrame(Routine::Handle h) {
    auto& p = h.promise();
    if (p.stopRequested) return;
    p.waiting = true;
    nextFrame_.push_back(Waiter{p.slot, slots_[p.slot].generation});
}

void Scheduler::LinkInvoke(std::uint32_t n) {
    Node& node = nodes_[n];
    Component& owner = *node.owner;
    node.ownerPrev = kNone;
    node.ownerNext = owner.firstInvoke_;
    if (owner.firstInvoke_ != kNone) nodes_[owner.firstInvoke_].ownerPrev = n;
    owner.firstInvoke_ = n;
}

void Scheduler::UnlinkInvoke(std::uint32_t n) {
    Node& node = nodes_[n];
    if (node.ownerPrev != kNone)
        nodes_[node.ownerPrev].ownerNext = node.ownerNext;
    else
        node.owner->firstInvoke_ = node.ownerNext;
    if (node.ownerNext != kNone) nodes_[node.ownerNext].ownerPrev = node.ownerPrev;
    node.ownerPrev = node.ownerNext = kNone;
}

void Scheduler::Invoke(Component& owner, const Operation& op, Ticks delay, Ticks repeat) {
    // No delay: this frame's pass, also when asked while its timers are walked (by a routine or
    // a timed call): those run at the end of the pass. A call without delay asked by one of
    // those waits for the next frame, so a self-renewing call cannot spin.
    if (delay < 0) delay = 0;
    std::uint32_t n = AllocNode();
    Node& node = nodes_[n];
    node.kind = Kind::Invoke;
    node.due = now_ + delay;
    node.repeat = repeat;
    node.owner = &owner;
    node.op = &op;
    LinkInvoke(n);
    if (delay == 0 && walking_)
        immediate_.push_back(n);
    else
        Place(n);
}

void Scheduler::CancelInvoke(Component& owner, std::string_view name) {
    std::uint32_t n = owner.firstInvoke_;
    while (n != kNone) {
        std::uint32_t next = nodes_[n].ownerNext;
        if (name.empty() || nodes_[n].op->name == name) {
            UnlinkInvoke(n);
            nodes_[n].cancelled = true;  // freed when its bucket is walked
        }
        n = next;
    }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    for (std::uint32_t n = owner.firstInvoke_; n != kNone; n = nodes_[n].ownerNext)
        if (name.empty() || nodes_[n].op->name == name) return true;
    return false;
}

void Scheduler::ForgetComponent(Component& owner) {
    CancelInvoke(owner);
    StopAll(owner);
}

void Scheduler::Fire(std::uint32_t n) {
    Node& node = nodes_[n];
    if (node.kind == Kind::Resume) {
        // A stopped routine marks its timer; an unmarked timer's frame is alive.
        void* frame = node.cancelled ? nullptr : node.frame;
        FreeNode(n);
        if (frame) Resume(Routine::Handle::from_address(frame));
        return;
    }
    if (node.cancelled) {
        FreeNode(n);
        return;
    }
    Component* owner = node.owner;
    const Operation* op = node.op;
    if (node.repeat > 0) {
        // Re-arm before the call, so that the call may cancel its own repetition.
        node.due += node.repeat;
        if (node.due <= now_) node.due = now_ + 1;
        Place(n);
    } else {
        UnlinkInvoke(n);
        FreeNode(n);
    }
    if (op->call) {
        op->call(*owner);
    } else if (op->routine) {
        owner->StartRoutineOperation(*op, "Invoke");
    }
}

void Scheduler::RunFrame(Ticks now, std::uint64_t /*frame*/) {
    now_ = now;
    // Next-frame waits requested before this frame.
    nextFrameRunning_.swap(nextFrame_);
    for (const Waiter& w : nextFrameRunning_) {
        if (w.slot < slots_.size() && slots_[w.slot].live && slots_[w.slot].generation == w.generation &&
            slots_[w.slot].handle.promise().waiting)
            Resume(slots_[w.slot].handle);
    }
    nextFrameRunning_.clear();

    std::int64_t target = now >> kSlotBits;
    std::int64_t from = cursor_;
    cursor_ = target;  // entries placed while walking count from here
    if (far_ != kNone && target >= farCheckSlot_) {
        MigrateFar(target);
        farCheckSlot_ = target + kWheelSize / 2;
    }
    std::int64_t last = target;
    if (last - from >= kWheelSize) last = from + kWheelSize - 1;
    walking_ = true;
    for (std::int64_t s = from; s <= last; ++s) {
        Bucket& bucket = wheel_[static_cast<std::size_t>(s & (kWheelSize - 1))];
        // Detach the bucket's list; entries not yet due go back in order.
        std::uint32_t n = bucket.head;
        bucket.head = bucket.tail = kNone;
        while (n != kNone) {
            std::uint32_t next = nodes_[n].next;
            // Waking routines are scattered in memory: fetch the next one's frame early.
            if (next != kNone) __builtin_prefetch(nodes_[next].frame);
            if (nodes_[n].due <= now_ || nodes_[n].cancelled) {
                Fire(n);
            } else {
                Place(n);
            }
            n = next;
        }
        // Work placed into this bucket while walking it stays for a later frame.
    }
    walking_ = false;
    for (std::size_t i = 0; i < immediate_.size(); ++i) {
        const std::uint32_t n = immediate_[i];
        if (nodes_[n].cancelled) {
            FreeNode(n);
        } else {
            Fire(n);
        }
    }
    immediate_.clear();
}

}  // namespace engine
