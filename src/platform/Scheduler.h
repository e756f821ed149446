#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace fw {

// Delayed and repeating calls in scaled game time, plus routines that wait in real time.
// Every call carries its owner so "cancel everything this tree had pending" is one call.
// Calls that fall due at the same moment run in the order they were scheduled.
class Scheduler {
public:
    using Owner = const void*;

    void Invoke(Owner owner, float delay, std::function<void()> call);
    void InvokeRepeating(Owner owner, float delay, float interval, std::function<void()> call);
    // A routine in real time: `step` runs after `firstWait` seconds and returns the next wait,
    // or a negative number to end.
    void StartRoutine(Owner owner, float firstWait, std::function<float()> step);
    // Drops every pending game-time call and routine of `owner`.
    void CancelAll(Owner owner);
    bool HasPending(Owner owner) const;

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    double gameTime() const { return gameNow_; }
    double realTime() const { return realNow_; }

    // Advances real time by `realSeconds` and game time by that times the time scale, running
    // whatever falls due on the way.
    void Advance(float realSeconds);

private:
    struct Entry {
        Owner owner;
        double due;
        float interval;  // > 0 repeats (game-time calls)
        std::uint64_t order;
        bool realTime;
        std::function<void()> call;
        std::function<float()> routine;
        bool cancelled = false;
    };
    void Add(Entry e);
    bool RunNextDue(bool realTime, double now);

    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
    double gameNow_ = 0;
    double realNow_ = 0;
    float timeScale_ = 1;
};

}  // namespace fw
