/*
 * Fills a PresentationData from JSON, one section at a time. Each number is read with the bounds
 * allowed for it, while rules that a single range cannot express are checked after the values are
 * read and reported on the field concerned.
 */
#include "run/PresentationData.h"

namespace fw {

namespace {
// For durations that may not be zero; lieTime and stagger are read directly because zero is
// allowed there.
float Seconds(const JsonField& f) {
    return f.Float(0.01f, 10);
}
}  // namespace

PresentationData ReadPresentationData(const JsonField& f, std::size_t locationCount) {
    PresentationData d;
    d.holdTapShare = f["holdTapShare"].Float(0, 1);

    auto n = f["numbers"];
    d.numbers.duration = Seconds(n["duration"]);
    d.numbers.rise = n["rise"].Float(0, 10);
    d.numbers.size = n["size"].Float(8, 200);
    d.numbers.critSize = n["critSize"].Float(8, 200);

    auto fall = f["fall"];
    d.fall.fallTime = Seconds(fall["fallTime"]);
    d.fall.lying = fall["lying"].Float(0.01f, 1);
    d.fall.lieTime = fall["lieTime"].Float(0, 10);
    d.fall.fadeTime = Seconds(fall["fadeTime"]);
    d.fall.stumpTime = Seconds(fall["stumpTime"]);
    d.fall.stumpFade = Seconds(fall["stumpFade"]);
    // Equal times pass: with a fallTime of 0.5, a stumpTime of 0.5 is accepted and 0.4 is
    // reported.
    if (d.fall.stumpTime < d.fall.fallTime)
        fall["stumpTime"].Fail("must be at least fallTime: the stump shows once the tree is down");

    auto rewards = f["rewards"];
    d.rewards.duration = Seconds(rewards["duration"]);
    d.rewards.rise = rewards["rise"].Float(0, 10);

    auto logs = f["logs"];
    d.logs.count = logs["count"].Int(0, 8);
    d.logs.flightTime = Seconds(logs["flightTime"]);
    d.logs.stagger = logs["stagger"].Float(0, 1);
    d.logs.bumpTime = Seconds(logs["bumpTime"]);
    // The lower bound of 1 means a bump can enlarge or do nothing, but not shrink.
    d.logs.bumpScale = logs["bumpScale"].Float(1, 3);

    auto energy = f["energy"];
    d.energy.duration = Seconds(energy["duration"]);
    d.energy.drop = energy["drop"].Float(0, 400);

    auto scenery = f["scenery"];
    d.scenery.hillsParallax = scenery["hillsParallax"].Float(0, 1);
    d.scenery.cloudDrift = scenery["cloudDrift"].Float(0, 10);
    d.scenery.cloudParallax = scenery["cloudParallax"].Float(0, 1);

    // Equal minimum and maximum ask for exactly one entry per location; array order becomes the
    // location number.
    auto locations = f["locations"].Array(locationCount, locationCount);
    for (const auto& l : locations) {
        PresentationData::Location loc;
        loc.sky = l["sky"].AssetName();
        for (const auto& h : l["hills"].Array(2, 2)) loc.hills.push_back(h.AssetName());
        loc.hillsTop = l["hillsTop"].Float(0, 880);
        for (const auto& h : l["roadTops"].Array(2, 2)) loc.roadTops.push_back(h.AssetName());
        loc.cloud = l["cloud"].AssetName();
        loc.cloudSize = l["cloudSize"].Vector2();
        // Vector2 is given no bounds, so the sides are checked here; 4 by 0 is reported.
        if (loc.cloudSize.x <= 0 || loc.cloudSize.y <= 0) l["cloudSize"].Fail("both sides must be above 0");
        loc.clouds = l["clouds"].Int(0, 6);
        loc.stump = l["stump"].AssetName();
        d.locations.push_back(std::move(loc));
    }
    d.hintNoEnergy = f["hintNoEnergy"].String();
    return d;
}

}  // namespace fw
