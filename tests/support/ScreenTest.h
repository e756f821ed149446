#pragma once

// For the tests that draw the game through SDL without a display; include only where SDL is linked.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/SdlFonts.h"
#include "support/KeyFileLabels.h"

namespace fw::test {

// A suite that draws offscreen: SDL's dummy video driver, started once for the suite.
class ScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    // A file in test-output/ (made when missing), for a person to look at.
    static std::filesystem::path Out(const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(FELLWOOD_OUTPUT_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        return dir / name;
    }
};

// One failure for each label whose text spills out of its box, after `context` when one is given.
inline void ExpectEveryLabelInsideItsBox(const Scene& scene, DebugLog& log, const std::string& context = "") {
    for (const auto& o : sdl::LabelsOutsideTheirBox(scene, log)) {
        if (!o.covers.empty()) {
            ADD_FAILURE() << (context.empty() ? "" : context + ": ") << o.path << " '" << o.text << "' runs under "
                          << o.covers;
            continue;
        }
        ADD_FAILURE() << (context.empty() ? "" : context + ": ") << o.path << " '" << o.text << "' is "
                      << o.textWidth << "x" << o.textHeight << " in a box of " << o.boxWidth << "x"
                      << o.boxHeight;
    }
}

// One failure for each shown label whose text is neither from the key files nor a number.
inline void ExpectEveryLabelFromTheKeyFiles(const Game& game, const std::string& context = "",
                                            const std::vector<std::string>& alsoAllowed = {}) {
    for (const std::string& l : LabelsNotFromTheKeyFiles(game, alsoAllowed))
        ADD_FAILURE() << (context.empty() ? "" : context + ": ") << l << " is not from the "
                      << game.managerTranslation.currentLanguage().name << " key files";
}

}  // namespace fw::test
