#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

class Scheduler;

/// A timed routine: a coroutine started on a component with StartCoroutine. It runs at once up
/// to its first co_await, then resumes on the frames its waits end. Its frame comes from a pool,
/// so starting routines in steady play allocates nothing once the pool is warm.
class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        // Kept in the frame rather than the scheduler's slot table, so that a resume touches
        // only memory that the routine's own code is about to touch anyway.
        std::uint32_t pendingNode = 0xffffffffu;  // its timer while it waits for a time
        bool running = false;
        bool waiting = false;
        bool stopRequested = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // no exception may cross a frame

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    /// Hands the coroutine frame to the scheduler, which owns it from then on.
    Handle Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

/// `co_await WaitForSeconds(s)`: resumes on the first frame whose scaled time has reached
/// the moment of the wait plus `s`, never on the frame of the wait itself.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// `co_await NextFrame{}`: resumes on the next frame, also while the time scale is 0.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Identifies a started routine; stale once the routine has ended (the generation moves on).
struct RoutineId {
    std::uint32_t slot = 0xffffffffu;
    std::uint32_t generation = 0;
    bool valid() const { return slot != 0xffffffffu; }
};

}  // namespace engine
