#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/OperationTable.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class Component;

/// Runs timed routines and delayed calls in scaled game time on a timer wheel.
///
/// Due work of one frame runs in the order of its due slot (about a millisecond wide), then
/// in the order it was requested. Scheduling and resuming allocate nothing once the node
/// and slot tables have grown to the peak number of waits.
///
/// Rules:
/// - a routine keeps running while its component is disabled, and is stopped when its
///   object is deactivated (or destroyed), so a pooled object comes back without the
///   routines of its last life;
/// - a delayed call fires whether its component is enabled or its object active, so a
///   hidden object can still act later (a sunk barrel returns itself to its pool); only
///   CancelInvoke, or the destruction of the object, withdraws it. A call that names a routine
///   starts it only on an active object, as StartCoroutine does: on an inactive one it would
///   run unseen, and no deactivation would ever stop it.
class Scheduler {
public:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    bool IsRunning(RoutineId id) const;
    /// Number of live routines (started and not yet ended).
    std::size_t routineCount() const { return liveRoutines_; }
    Ticks now() const { return now_; }

private:
    // Reached through Component (which checks its object first), the runtime and the awaiters.
    friend class Component;
    friend class Runtime;
    friend struct WaitForSeconds;
    friend struct NextFrame;

    /// Starts the routine on `owner` and runs it at once up to its first wait.
    RoutineId Start(Component& owner, Routine routine, std::string_view name = {});
    /// Stops one routine; a routine that stops itself ends at its next suspension.
    void Stop(RoutineId id);
    /// Stops the routines of `owner` that were started under `name`.
    void StopNamed(Component& owner, std::string_view name);
    void StopAll(Component& owner);

    /// Calls `op` on `owner` after `delay` ticks of scaled time, then every `repeat` ticks if positive.
    void Invoke(Component& owner, const Operation& op, Ticks delay, Ticks repeat = 0);
    /// Withdraws the pending calls of `owner` named `name` (all of them when the name is empty).
    void CancelInvoke(Component& owner, std::string_view name = {});
    bool IsInvoking(const Component& owner, std::string_view name = {}) const;

    /// Forgets everything of a component that is going away.
    void ForgetComponent(Component& owner);

    /// Runs the work due at scaled time `now`: first the next-frame waits, then the timers.
    void RunFrame(Ticks now, std::uint64_t frame);
    /// Moves the clock that new waits and delayed calls count from; the runtime calls it as soon
    /// as a frame's time is known, so work requested early in the frame counts from this frame.
    void SetNow(Ticks now) { now_ = now; }

    void WaitUntil(Routine::Handle h, Ticks due);
    void WaitNextFrame(Routine::Handle h);

    enum class Kind : std::uint8_t { Free, Resume, Invoke };
    struct Node {
        Ticks due = 0;
        Ticks repeat = 0;
        std::uint32_t next = kNone;  // in its bucket or the far list
        std::uint32_t ownerPrev = kNone, ownerNext = kNone;
        Component* owner = nullptr;
        void* frame = nullptr;  // Resume: the waiting coroutine's frame
        const Operation* op = nullptr;
        Kind kind = Kind::Free;
        bool cancelled = false;
    };
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::string_view name;
        std::uint32_t generation = 0;
        std::uint32_t ownerPrev = kNone, ownerNext = kNone;
        std::uint32_t nextFree = kNone;
        bool live = false;
    };
    struct Bucket {
        std::uint32_t head = kNone, tail = kNone;
    };
    struct Waiter {
        std::uint32_t slot, generation;
    };

    static constexpr int kSlotBits = 20;  // about 1.05 ms per wheel slot
    static constexpr std::int64_t kWheelSize = 4096;

    std::uint32_t AllocNode();
    void FreeNode(std::uint32_t n);
    void Place(std::uint32_t n);
    void Resume(Routine::Handle h);
    void Finish(std::uint32_t slot);
    void Fire(std::uint32_t n);
    void LinkInvoke(std::uint32_t n);
    void UnlinkInvoke(std::uint32_t n);
    void MigrateFar(std::int64_t targetSlot);

    std::vector<Node> nodes_;
    std::uint32_t freeNodes_ = kNone;
    std::vector<Slot> slots_;
    std::uint32_t freeSlots_ = kNone;
    std::size_t liveRoutines_ = 0;
    std::vector<Bucket> wheel_;
    std::uint32_t far_ = kNone;
    std::int64_t cursor_ = 0;        // wheel slot processed last
    std::int64_t farCheckSlot_ = 0;  // far entries move into the wheel every half turn
    Ticks now_ = 0;
    std::vector<Waiter> nextFrame_, nextFrameRunning_;
    // Calls without delay asked while the timers are walked: they run at the end of the same pass.
    bool walking_ = false;
    std::vector<std::uint32_t> immediate_;
};

}  // namespace engine
