#include "run/Scenery.h"

#include <cmath>

namespace fw {

namespace {
enum Layer { kSky = -3, kClouds = -2, kHills = -1 };

// Where the layers sit, in world units above the walking line (y 0). They are cut from the
// 2360x1320 scenery tiles (walking line at tile y 924, 80 px a unit) by tools/artsplit: the sky
// 720 px wide from the tile's top down to where the hills start, the hills from there to y 880,
// and the road's upper strip from y 800 to 880, just above the solid ground.
constexpr float kPixelsPerUnit = 80;
constexpr float kWalkingLine = 924;
constexpr float kSkyWidth = 9;
constexpr float kHillsWidth = 29.5f;
constexpr float kHillsBottom = 880;
constexpr float kRoadTop = 800;
float TileY(float pixels) {
    return (kWalkingLine - pixels) / kPixelsPerUnit;
}
constexpr float kScreenHalfWidth = 4.5f;

// Cloud rows (height above the walking line) and their start across the screen, as shares of the
// span they wrap over; fixed, so the sky looks the same on every start.
constexpr std::array<float, 6> kCloudY{8.4f, 9.7f, 7.3f, 10.4f, 8.9f, 7.9f};
constexpr std::array<float, 6> kCloudStart{0.1f, 0.45f, 0.78f, 0.3f, 0.62f, 0.92f};
constexpr float kCloudSpan = 16.f;  // wider than the screen and a cloud, so one leaves before it returns
}  // namespace

float Scenery::RoadTopAbove(float roadCentreY) {
    return TileY((kRoadTop + kHillsBottom) / 2) - roadCentreY;
}

Vec2 Scenery::RoadTopSize() {
    return {kHillsWidth, (kHillsBottom - kRoadTop) / kPixelsPerUnit};
}

Scenery::Scenery(Node& background, SpriteCatalog& sprites, const PresentationData::Location& art,
                 const PresentationData::Scenery& motion)
    : sky(background.scene().Create("Sky", &background)), background_(background), motion_(motion) {
    Scene& scene = background.scene();
    Image& s = sky.image();
    s.sprite = sprites.Id(art.sky);
    s.pivot = {0.5f, 1.f};
    sky.layer = kSky;
    skyTop_ = TileY(0);
    hillsCentre_ = TileY((art.hillsTop + kHillsBottom) / 2);
    s.size = {kSkyWidth, art.hillsTop / kPixelsPerUnit};
    for (std::size_t i = 0; i < 2; ++i) {
        hillSprites_[i] = sprites.Id(art.hills[i]);
        hills[i] = &scene.Create(i == 0 ? "Hills0" : "Hills1", &background);
        hills[i]->layer = kHills;
        hills[i]->image().size = {kHillsWidth, (kHillsBottom - art.hillsTop) / kPixelsPerUnit};
        hills[i]->image().sprite = hillSprites_[i];
    }
    const SpriteId cloud = sprites.Id(art.cloud);
    for (int i = 0; i < art.clouds; ++i) {
        Node& c = scene.Create("Cloud" + std::to_string(i), &background);
        c.layer = kClouds;
        c.image().sprite = cloud;
        c.image().size = art.cloudSize;
        clouds.push_back(&c);
    }
    cloudX_.resize(clouds.size());
    Reset();
}

void Scenery::Reset() {
    for (std::size_t i = 0; i < cloudX_.size(); ++i)
        cloudX_[i] = -kCloudSpan / 2 + kCloudSpan * kCloudStart[i % kCloudStart.size()];
    placed_ = false;
}

void Scenery::Update(const Camera& camera, float dt) {
    if (!background_.activeSelf()) {
        placed_ = false;
        return;
    }
    const Vec3 origin = background_.position();
    const float cx = camera.position.x;
    // A jump of the camera (a location loads) is not travel: the clouds do not rush past.
    const float travelled = placed_ ? cx - lastCameraX_ : 0;
    lastCameraX_ = cx;
    placed_ = true;

    sky.localPosition = {cx - origin.x, skyTop_ - origin.y, 0};

    // The hills as a strip of tiles A B A B in their own coordinate, which moves with the camera
    // less the parallax share; the two nodes show the two tiles the screen overlaps.
    const float p = motion_.hillsParallax;
    const float w = kHillsWidth;
    const float u = cx * p;
    const float first = std::floor((u - kScreenHalfWidth + w / 2) / w);
    for (std::size_t j = 0; j < 2; ++j) {
        const float k = first + static_cast<float>(j);
        hills[j]->localPosition = {k * w + cx * (1 - p) - origin.x, hillsCentre_ - origin.y, 0};
        const bool even = std::fmod(std::fabs(k), 2.f) < 0.5f;
        hills[j]->image().sprite = hillSprites_[even ? 0 : 1];
    }

    for (std::size_t i = 0; i < clouds.size(); ++i) {
        float& x = cloudX_[i];
        x -= motion_.cloudDrift * dt + travelled * motion_.cloudParallax;
        if (x < -kCloudSpan / 2) x += kCloudSpan;
        clouds[i]->localPosition = {cx + x - origin.x, kCloudY[i % kCloudY.size()] - origin.y, 0};
    }
}

}  // namespace fw
