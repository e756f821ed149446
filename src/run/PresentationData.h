#pragma once

#include <string>
#include <vector>

#include "platform/JsonField.h"
#include "platform/Vec.h"

namespace fw {

// How the run answers the player: the numbers a designer tunes for the feel of a blow, a fall and
// its rewards, the waiting hero and the layered sky. Durations in seconds of game time, distances
// in world units unless said otherwise.
struct PresentationData {
    float holdTapShare = 0.4f;  // the last part of the cooldown in which a tap is held

    struct Numbers {
        float duration = 0.8f, rise = 1.0f;
        float size = 44, critSize = 60;  // logical pixels
    } numbers;

    struct Fall {
        float fallTime = 0.5f;  // from upright to lying
        float lying = 0.15f;    // the height left of the picture once it lies, as a share
        float lieTime = 0.3f;   // lying still before it fades
        float fadeTime = 0.45f;
        float stumpTime = 1.6f;  // from the fall until the stump starts to fade
        float stumpFade = 0.4f;
    } fall;

    struct Rewards {
        float duration = 1.4f, rise = 1.6f;
    } rewards;

    struct Logs {
        int count = 3;
        float flightTime = 0.65f, stagger = 0.12f;
        float bumpTime = 0.25f, bumpScale = 1.35f;
    } logs;

    struct EnergyFloat {
        float duration = 1.0f, drop = 44;  // logical pixels
    } energy;

    struct Scenery {
        float hillsParallax = 0.3f;  // share of the road's speed at which the hills pass
        float cloudDrift = 0.15f;    // units a second the clouds drift left on their own
        float cloudParallax = 0.06f;
    } scenery;

    struct Location {
        std::string sky;                 // fixed: the far sky with its sun or moon
        std::vector<std::string> hills;  // two tiles, laid A B A B
        // Where the hills' pictures start in the scenery tile (pixels from its top, the walking line
        // at 924); the sky's picture ends there. Set by how tools/artsplit cut the art.
        float hillsTop = 540;
        std::vector<std::string> roadTops;  // the road tiles' upper strips, drawn over the hills
        std::string cloud;
        Vec2 cloudSize;
        int clouds = 3;
        std::string stump;
    };
    std::vector<Location> locations;  // by location number

    // Under the energy counter while the hero waits; "{time}" becomes the time to the next point.
    std::string hintNoEnergy;
};

PresentationData ReadPresentationData(const JsonField& f, std::size_t locationCount);

}  // namespace fw
