#include "platform/Animator.h"

#include <stdexcept>

namespace fw {

Animator::Animator(const AnimatorData& data) : data_(data), current_(FindClip(data.initial)) {
    if (!current_) throw std::logic_error("animator has no clip named '" + data.initial + "'");
}

const Clip* Animator::FindClip(std::string_view name) const {
    for (const auto& c : data_.clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::Start(const Clip* clip) {
    if (current_ && current_->loop) interruptedLoop_ = current_;
    current_ = clip;
    time_ = 0;
    ++starts_;
    ++plays_[clip->name];
}

void Animator::SetTrigger(std::string_view name) {
    for (const auto& ignored : current_->ignores)
        if (ignored == name) return;
    if (const Clip* c = FindClip(name)) Start(c);
}

void Animator::SetFloat(std::string_view name, float value) {
    for (auto& [n, v] : floats_)
        if (n == name) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
    for (const auto& [n, v] : floats_)
        if (n == name) return v;
    return 1;  // an unset speed parameter plays the clip at its own pace
}

void Animator::On(std::string_view event, std::function<void()> handler) {
    handlers_.emplace_back(std::string(event), std::move(handler));
}

int Animator::plays(std::string_view clip) const {
    auto it = plays_.find(std::string(clip));
    return it == plays_.end() ? 0 : it->second;
}

void Animator::Update(float dt) {
    float speed = current_->speedParameter.empty() ? 1 : GetFloat(current_->speedParameter);
    float remaining = dt * speed;
    // Bounded so a zero-length looping clip cannot spin forever.
    for (int guard = 0; guard < 64 && remaining > 0; ++guard) {
        const Clip* clip = current_;
        std::uint64_t started = starts_;
        float from = time_;
        float to = from + remaining;
        float end = clip->length;
        float until = to < end ? to : end;
        // An event at the very end of a clip (the end of a notification) fires once, as the clip
        // reaches it; a clip holding its last pose does not fire it again.
        const bool reachesEnd = to >= end && from < end;
        for (const auto& e : clip->events) {
            if (e.time >= from && (e.time < until || (reachesEnd && e.time == end))) {
                for (auto& [n, h] : handlers_)
                    if (n == e.name) h();
                // A handler that starts another clip ends this one here.
                if (starts_ != started) return;
            }
        }
        if (to < end) {
            time_ = to;
            return;
        }
        remaining = to - end;
        if (clip->loop) {
            time_ = 0;
        } else if (clip->resumes && interruptedLoop_) {
            Start(interruptedLoop_);
        } else if (const Clip* next = clip->next.empty() ? nullptr : FindClip(clip->next)) {
            Start(next);
        } else {
            time_ = end;
            return;
        }
    }
}

}  // namespace fw
