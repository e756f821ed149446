#include <gtest/gtest.h>

#include <cstring>

#include "support/GameFixture.h"
#include "ui/OverlayPlace.h"

namespace fw {
namespace {

// A text's box on the canvas, from its node's place, its alignment and a generous guess of its
// width (digits and short words), so a float that merely grazes a button still fails.
Rect TextBox(Vec2 at, const Label& l, float scale) {
    const float h = l.size() * scale, w = static_cast<float>(l.text().size()) * 0.62f * h;
    const float left = l.align == Align::Left ? at.x : l.align == Align::Right ? at.x - w : at.x - w / 2;
    return {left, at.y - h / 2, w, h};
}

std::string Where(const Rect& r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

// Felling trees at three taps a second: every blow's number and word, every reward a fall pays
// and every energy an arrival costs, checked in each frame of its flight, against the bar, every
// button and each other: a felled tree's "+N" never crosses a blow's number or word, the last
// blow's on that tree or the first ones on the next.
TEST(ClearOfEachOther, FloatsRiseFromTheCrownAndStayOffTheBarAndEveryButton) {
    test::GameRig rig{test::TreesOnlyScene()};
    Game& game = *rig.game;
    game.Start();
    const RunEffects& effects = *game.run->effects;
    const Node& plus = *game.scene.Find("Canvas/HUD/CurrencyBar/Energy/Open");
    std::vector<Rect> kept;
    std::vector<const Node*> words;
    for (int i = 0; i < 6; ++i) words.push_back(game.scene.Find("World/Hero/HitWord" + std::to_string(i)));
    int blowsSeen = 0, rewardsSeen = 0, costsSeen = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        if (frame % 20 == 0) game.Click("Canvas/HUD/AttackButton");
        game.Advance(Game::kFrame);
        game.windows.ClearBoxes(kept);
        auto clear = [&](const Node& n, const char* what) {
            const Label& l = *n.labelIf();
            const Vec3 p = n.position();
            const Rect box = TextBox(game.camera.WorldToScreen(p), l, n.scale);
            for (const Rect& k : kept) EXPECT_FALSE(Overlaps(box, k)) << what << " '" << l.text() << "' at " << Where(box) << " covers " << Where(k);
        };
        std::vector<std::pair<Rect, std::string>> blows;  // the numbers' and words' boxes this frame
        auto screenBox = [&](const Node& n) {
            return TextBox(game.camera.WorldToScreen(n.position()), *n.labelIf(), n.scale);
        };
        const Tree* tree = game.run->player->enemyTree;
        for (const auto& f : effects.numbers()) {
            if (!f.live || !f.node->activeSelf()) continue;
            clear(*f.node, "a blow's number");
            blows.emplace_back(screenBox(*f.node), f.node->labelIf()->text());
            if (tree && f.kind != RunEffects::Number::Poison && f.age < Game::kFrame * 1.5f) {
                ++blowsSeen;
                // Born on the crown: over the tree's picture, not above it or beside the hero.
                const Vec3 foot = tree->node.position();
                const float height = tree->node.imageIf()->size.y;
                EXPECT_NEAR(f.from.x, foot.x, 0.2f);
                EXPECT_LT(f.from.y, foot.y + height - 0.6f);
                EXPECT_GT(f.from.y, foot.y + height * 0.4f);
            }
        }
        for (const Node* w : words)
            if (w->activeInHierarchy() && w->alpha > 0) {
                clear(*w, "a blow's word");
                blows.emplace_back(screenBox(*w), w->labelIf()->text());
            }
        for (const auto& f : effects.rewards())
            if (f.live && f.node->activeSelf()) {
                ++rewardsSeen;
                clear(*f.node, "a reward");
                const Rect box = screenBox(*f.node);
                for (const auto& [blow, text] : blows)
                    EXPECT_FALSE(Overlaps(box, blow)) << "frame " << frame << ": the reward '" << f.node->labelIf()->text()
                                                      << "' at " << Where(box) << " crosses '" << text << "' at " << Where(blow);
            }
        for (int i = 0; i < 2; ++i) {
            const Node& cost = *game.scene.Find("Canvas/Effects/EnergyCost" + std::to_string(i));
            if (!cost.activeInHierarchy()) continue;
            ++costsSeen;
            const Vec3 p = cost.position(), q = plus.position();
            const Rect box = TextBox({p.x, p.y}, *cost.labelIf(), cost.scale);
            const Vec2 size = plus.imageIf()->size;
            EXPECT_FALSE(Overlaps(box, {q.x - size.x / 2, q.y - size.y / 2, size.x, size.y}))
                << "the energy cost at " << Where(box) << " hides the plus";
        }
    }
    // The walk met every kind of float.
    EXPECT_GT(blowsSeen, 20);
    EXPECT_GT(rewardsSeen, 0);
    EXPECT_GT(costsSeen, 0);
}

}  // namespace
}  // namespace fw
