#include "platform/Scheduler.h"

#include <algorithm>

namespace fw {

void Scheduler::Add(Entry e) {
    e.order = nextOrder_++;
    entries_.push_back(std::move(e));
}

void Scheduler::Invoke(Owner owner, float delay, std::function<void()> call) {
    Add({owner, gameNow_ + delay, 0, 0, false, std::move(call), {}});
}

void Scheduler::InvokeRepeating(Owner owner, float delay, float interval, std::function<void()> call) {
    Add({owner, gameNow_ + delay, interval, 0, false, std::move(call), {}});
}

void Scheduler::StartRoutine(Owner owner, float firstWait, std::function<float()> step) {
    Add({owner, realNow_ + firstWait, 0, 0, true, {}, std::move(step)});
}

void Scheduler::CancelAll(Owner owner) {
    // Marked, not erased: a call may cancel its owner while the scheduler is iterating.
    for (auto& e : entries_)
        if (e.owner == owner) e.cancelled = true;
}

bool Scheduler::HasPending(Owner owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner == owner && !e.cancelled; });
}

// Runs the earliest due entry of one clock, if any. Entries added by a call run in the same
// advance when they fall due within it.
bool Scheduler::RunNextDue(bool realTime, double now) {
    Entry* next = nullptr;
    for (auto& e : entries_) {
        if (e.cancelled || e.realTime != realTime || e.due > now) continue;
        if (!next || e.due < next->due || (e.due == next->due && e.order < next->order)) next = &e;
    }
    if (!next) return false;
    if (!realTime && next->interval <= 0) {
        auto call = std::move(next->call);
        next->cancelled = true;
        call();
        return true;
    }
    // Repeating calls and routines stay in the list while they run, so a CancelAll from inside
    // the call ends them; they are found again by their order number because the list may grow.
    std::uint64_t id = next->order;
    float wait = next->interval;
    if (realTime) {
        wait = next->routine();
    } else {
        auto call = next->call;
        call();
    }
    for (auto& e : entries_) {
        if (e.order != id || e.cancelled) continue;
        if (wait < 0) {
            e.cancelled = true;
        } else {
            e.due += wait;
            e.order = nextOrder_++;
        }
    }
    return true;
}

void Scheduler::Advance(float realSeconds) {
    realNow_ += realSeconds;
    gameNow_ += static_cast<double>(realSeconds) * timeScale_;
    while (RunNextDue(false, gameNow_) || RunNextDue(true, realNow_)) {
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace fw
