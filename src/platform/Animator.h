#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fw {

struct ClipEvent {
    float time = 0;  // seconds into the clip
    std::string name;
};

// One animation: its length, whether it loops, which clip follows when it ends (empty: hold the
// last pose), the float parameter that scales its speed (empty: none) and its timed events.
// A clip that `resumes` goes back, when it ends, to the looping clip it interrupted (a swing
// while running runs on), and to `next` when it interrupted none. Triggers named in `ignores` do
// not interrupt it (a felled tree keeps falling under the blow that felled it).
struct Clip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::string next;
    std::string speedParameter;
    std::vector<ClipEvent> events;
    bool resumes = false;
    std::vector<std::string> ignores;
};

struct AnimatorData {
    std::string initial;
    std::vector<Clip> clips;
};

// A small animation controller: a trigger starts the clip of the same name from the beginning,
// events call the handlers registered under their names as the clip time passes them. The
// renderer reads the current clip and its progress to pose the node.
class Animator {
public:
    explicit Animator(const AnimatorData& data);

    void SetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void On(std::string_view event, std::function<void()> handler);

    // Game time; a clip may fire several events and chain into its next clip in one step.
    void Update(float dt);

    const Clip& current() const { return *current_; }
    float time() const { return time_; }
    float progress() const { return current_->length > 0 ? time_ / current_->length : 1; }
    // How often each clip was started, for tests that check a motion was played.
    int plays(std::string_view clip) const;

private:
    const Clip* FindClip(std::string_view name) const;
    void Start(const Clip* clip);

    const AnimatorData& data_;
    const Clip* current_;
    const Clip* interruptedLoop_ = nullptr;
    float time_ = 0;
    std::uint64_t starts_ = 0;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, std::function<void()>>> handlers_;
    std::unordered_map<std::string, int> plays_;
};

}  // namespace fw
