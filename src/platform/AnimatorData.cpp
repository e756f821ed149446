#include "platform/AnimatorData.h"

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
            for (const auto& e : c["events"].Array())
                clip.events.push_back({e["time"].Float(0, clip.length), e["name"].String()});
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
    auto clips = field["clips"].Array();
    for (std::size_t i = 0; i < data.clips.size(); ++i)
        if (!data.clips[i].next.empty() && !known(data.clips[i].next))
            clips[i]["next"].Fail("names no clip: '" + data.clips[i].next + "'");
    return data;
}

}  // namespace fw
