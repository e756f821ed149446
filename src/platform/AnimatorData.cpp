/*
 * Builds the clip table an Animator plays from a JSON field. Each clip is read and range-checked
 * in turn; the names linking clips are checked afterwards, because a clip may name one listed
 * later. A broken rule throws a DataError, so the caller never gets a partly read table.
 */
#include "platform/AnimatorData.h"

#include <algorithm>
#include <cmath>

namespace fw {

AnimatorData ReadAnimatorData(const JsonField& field) {
    AnimatorData data;
    for (const auto& c : field["clips"].Array(1)) {
        Clip clip;
        clip.name = c["name"].String();
        clip.length = c["length"].Float(0, 60);
        clip.loop = c.Has("loop") && c["loop"].Bool();
        if (c.Has("next")) clip.next = c["next"].String();
        clip.resumes = c.Has("resumes") && c["resumes"].Bool();
        if (c.Has("ignores"))
            for (const auto& t : c["ignores"].Array()) clip.ignores.push_back(t.String());
        if (c.Has("speedParameter")) clip.speedParameter = c["speedParameter"].String();
        if (c.Has("events"))
            for (const auto& e : c["events"].Array()) {
                // The length is held as a float, so "1.8" read again as a double lies just past it;
                // one step of float precision lets an event sit exactly at the end.
                const float time = e["time"].Float(0, std::nextafter(clip.length, 2 * clip.length + 1));
                // Pulls a time one step past the end back onto it: Animator::Update fires an end
                // event only if its time equals the length exactly.
                clip.events.push_back({std::min(time, clip.length), e["name"].String()});
            }
        // Repeating such a clip would use up no time in Animator::Update. The float is tested, so
        // a length too tiny for one counts as 0.
        if (clip.loop && clip.length <= 0) c["length"].Fail("a looping clip needs a length above 0");
        data.clips.push_back(std::move(clip));
    }
    auto known = [&](const std::string& name) {
        for (const auto& c : data.clips)
            if (c.name == name) return true;
        return false;
    };
    data.initial = field["initial"].String();
    if (!known(data.initial)) field["initial"].Fail("names no clip: '" + data.initial + "'");
    // Read again for the JSON paths; both lists keep the file's order, so index i means the same
    // clip.
    auto clips = field["clips"].Array();
    for (std::size_t i = 0; i < data.clips.size(); ++i)
        if (!data.clips[i].next.empty() && !known(data.clips[i].next))
            clips[i]["next"].Fail("names no clip: '" + data.clips[i].next + "'");
    return data;
}

}  // namespace fw
