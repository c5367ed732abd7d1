/*
 * Simulates rewarded adverts as a queue of timed callbacks on the service's own clock. `Show`
 * queues a start and an end, `Advance` moves the clock and takes out what is due, and `Deliver`
 * hands each item to the listeners, then queues a ready message for the placement after an end.
 * `showing_` is raised by `Show` and lowered when an end is delivered, so a second request in
 * between only earns an error. `Initialize` has to come before `Show` for an advert to run.
 */
#include "engine/AdvertService.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {

std::string_view AdvertResultName(AdvertResult result) {
    switch (result) {
        case AdvertResult::Failed:
            return "failed";
        case AdvertResult::Skipped:
            return "skipped";
        case AdvertResult::Finished:
            return "finished";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "failed";
}

AdvertService::Registration AdvertService::AddListener(AdvertListener& listener) {
    // Duplicates are not filtered: a listener added twice hears each callback twice, and a single
    // `Remove` drops both entries.
    listeners_.push_back(&listener);
    return Registration(*this, listener);
}

void AdvertService::Remove(AdvertListener& listener) {
    // Setting entries to null keeps the others at their indexes, so the walk in `Deliver` skips
    // and repeats nobody when a callback removes a listener.
    for (AdvertListener*& l : listeners_)
        if (l == &listener) l = nullptr;
    // While a callback runs the list is being walked; it is compacted once the walk is over.
    if (!delivering_)
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
}

void AdvertService::SetAdvertSeconds(double seconds) {
    // The negated comparison also catches NaN, for which `seconds >= 0.0` is false.
    if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
        log_.Write("adverts: an advert length must be 0 seconds or more; keeping " +
                   std::to_string(advertSeconds()));
        return;
    }
    // Only later adverts get the new length; one already showing has its end queued with a fixed
    // due time.
    advertTicks_ = SecondsToTicks(seconds);
}

void AdvertService::Initialize(std::string_view gameId, bool testMode) {
    if (initialized_) {
        log_.Write("adverts: already initialised; the second start is ignored");
        return;
    }
    initialized_ = true;
    gameId_.assign(gameId);
    testMode_ = testMode;
    if (settings_.Has("adverts.seconds")) {
        const std::string text = settings_.GetString("adverts.seconds");
        // `strtod` sets `errno` on a range error but never clears it, so an older error would be
        // mistaken for a bad setting.
        errno = 0;
        char* end = nullptr;
        const double seconds = std::strtod(text.c_str(), &end);
        // The whole text must be a number: "7s" stops at the "s" and is refused here. "-3" parses
        // and is refused by `SetAdvertSeconds` instead.
        if (errno != 0 || end == text.c_str() || *end != '\0')
            log_.Write("adverts: the setting adverts.seconds wants a number of seconds, not \"" + text +
                       "\"");
        else
            SetAdvertSeconds(seconds);
    }
    if (settings_.Has("adverts.result")) {
        const std::string text = settings_.GetString("adverts.result");
        if (text == "finished")
            result_ = AdvertResult::Finished;
        else if (text == "skipped")
            result_ = AdvertResult::Skipped;
        else if (text == "failed")
            result_ = AdvertResult::Failed;
        else
            log_.Write(
                "adverts: the setting adverts.result is \"finished\", \"skipped\" or \"failed\", not \"" +
                text + "\"");
    }
    log_.Write("adverts: initialised for game " + gameId_ + (testMode ? " in test mode" : ""));
}

void AdvertService::Queue(Ticks due, Kind kind, std::string_view text, AdvertResult result) {
    // Appended in call order, not sorted by due time; `Advance` searches for the earliest item.
    pending_.push_back({due, kind, std::string(text), result});
}

void AdvertService::Show(std::string_view placement) {
    // Whatever is asked now is heard at the next frame, never inside the caller's own call.
    const Ticks next = now_ + 1;
    if (!initialized_) {
        log_.Write("adverts: \"" + std::string(placement) +
                   "\" asked for before the service was initialised");
        // Both items share one due time, so the error is heard before the failed end.
        Queue(next, Kind::Error, "the advert service is not initialised");
        Queue(next, Kind::Finished, placement, AdvertResult::Failed);
        return;
    }
    if (showing_) {
        // No end is queued here, because a listener would take it for the end of the advert still
        // running.
        Queue(next, Kind::Error,
              "an advert is already showing; \"" + std::string(placement) + "\" was not shown");
        return;
    }
    showing_ = true;
    showingPlacement_.assign(placement);
    shown_.emplace_back(placement);
    log_.Write("adverts: showing \"" + std::string(placement) + "\"");
    Queue(next, Kind::Started, placement);
    // With `now_` at 100 and a length of 50 ticks, the start is due at 101 and the end at 151. The
    // result is fixed now, so a later `SetResult` affects only the next advert.
    Queue(next + advertTicks_, Kind::Finished, placement, result_);
}

double AdvertService::secondsLeft() const {
    if (!showing_) return 0.0;
    for (const Pending& p : pending_)
        if (p.kind == Kind::Finished && p.text == showingPlacement_) return TicksToSeconds(std::max<Ticks>(p.due - now_, 0));
    return 0.0;
}

void AdvertService::Close() {
    if (!showing_) return;
    // Only the queued end is altered. `showing_` stays up until `Advance` delivers it, so a `Show`
    // before then still gets the error.
    for (Pending& p : pending_)
        if (p.kind == Kind::Finished && p.text == showingPlacement_) {
            // Its start may still be due this frame; the end keeps its place after it.
            p.due = std::min(p.due, now_ + 1);
            p.result = AdvertResult::Skipped;
            log_.Write("adverts: \"" + p.text + "\" closed before its end");
            return;
        }
}

void AdvertService::Advance(Ticks unscaled) {
    // A zero or negative step leaves the clock alone, but items already due are still delivered.
    if (unscaled > 0) now_ += unscaled;
    // Due items in the order they fall due, ties in the order they were queued. A callback may
    // queue more (a new Show); those are due later and wait for their frame.
    while (!pending_.empty()) {
        // `min_element` returns the first of equal items, which is what keeps ties in queue order.
        auto next = std::min_element(pending_.begin(), pending_.end(),
                                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
        if (next->due > now_) break;
        // Taken out before delivery, since a callback may queue more and so invalidate the
        // iterator.
        Pending p = std::move(*next);
        pending_.erase(next);
        Deliver(p);
    }
}

void AdvertService::Deliver(const Pending& p) {
    if (p.kind == Kind::Finished) {
        // Lowered before the listeners are called, so one can ask for the next advert from inside
        // `OnAdvertFinished`.
        showing_ = false;
        showingPlacement_.clear();
        log_.Write("adverts: \"" + p.text + "\" ended: " + std::string(AdvertResultName(p.result)));
    }
    // A callback that calls `Advance` can nest deliveries; only the outermost may compact the
    // list, as the outer walks still rely on their indexes.
    const bool outer = !delivering_;
    delivering_ = true;
    // Listeners registered by a callback hear from the next delivery on.
    const std::size_t count = listeners_.size();
    // Walks by index because a callback may add a listener, and the growing vector would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        AdvertListener* l = listeners_[i];
        if (!l) continue;
        switch (p.kind) {
            case Kind::Ready:
                l->OnAdvertReady(p.text);
                break;
            case Kind::Error:
                l->OnAdvertError(p.text);
                break;
            case Kind::Started:
                l->OnAdvertStarted(p.text);
                break;
            case Kind::Finished:
                l->OnAdvertFinished(p.text, p.result);
                break;
        }
    }
    if (outer) {
        delivering_ = false;
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
    }
    // The next advert of the placement loads as soon as one has been shown.
    if (p.kind == Kind::Finished && initialized_) Queue(now_ + 1, Kind::Ready, p.text);
}

}  // namespace engine
