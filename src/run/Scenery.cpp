#include "run/Scenery.h"

#include <cmath>

namespace fw {

namespace {
enum Layer { kSky = -3, kClouds = -2, kHills = -1 };

// Where the layers sit, in world units above the walking line (y 0). They are cut from the
// 2360x1320 scenery tiles (walking line at tile y 924, 80 px a unit) by tools/artsplit: the sky
// from tile y 0 and 720 px wide, the hills from tile y 420 to 900.
constexpr float kSkyTop = 924.f / 80.f;
constexpr Vec2 kSkySize{9.f, 940.f / 80.f};
constexpr float kHillsCentre = (924.f - 660.f) / 80.f;
constexpr Vec2 kHillsSize{29.5f, 480.f / 80.f};
constexpr float kScreenHalfWidth = 4.5f;

// Cloud rows (height above the walking line) and their start across the screen, as shares of the
// span they wrap over; fixed, so the sky looks the same on every start.
constexpr std::array<float, 6> kCloudY{8.4f, 9.7f, 7.3f, 10.4f, 8.9f, 7.9f};
constexpr std::array<float, 6> kCloudStart{0.1f, 0.45f, 0.78f, 0.3f, 0.62f, 0.92f};
constexpr float kCloudSpan = 16.f;  // wider than the screen and a cloud, so one leaves before it returns
}  // namespace

Scenery::Scenery(Node& background, SpriteCatalog& sprites, const PresentationData::Location& art,
                 const PresentationData::Scenery& motion)
    : sky(background.scene().Create("Sky", &background)), background_(background), motion_(motion) {
    Scene& scene = background.scene();
    Image& s = sky.image();
    s.sprite = sprites.Id(art.sky);
    s.size = kSkySize;
    s.pivot = {0.5f, 1.f};
    sky.layer = kSky;
    for (std::size_t i = 0; i < 2; ++i) {
        hillSprites_[i] = sprites.Id(art.hills[i]);
        hills[i] = &scene.Create(i == 0 ? "Hills0" : "Hills1", &background);
        hills[i]->layer = kHills;
        hills[i]->image().size = kHillsSize;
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

    sky.localPosition = {cx - origin.x, kSkyTop - origin.y, 0};

    // The hills as a strip of tiles A B A B in their own coordinate, which moves with the camera
    // less the parallax share; the two nodes show the two tiles the screen overlaps.
    const float p = motion_.hillsParallax;
    const float w = kHillsSize.x;
    const float u = cx * p;
    const float first = std::floor((u - kScreenHalfWidth + w / 2) / w);
    for (std::size_t j = 0; j < 2; ++j) {
        const float k = first + static_cast<float>(j);
        hills[j]->localPosition = {k * w + cx * (1 - p) - origin.x, kHillsCentre - origin.y, 0};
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
