#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>

#include "localization/InterfaceTexts.h"
#include "localization/Translations.h"
#include "platform/TextResources.h"
#include "platform/sdl/SdlTextCache.h"

namespace fw {
namespace {

// The faces the text cache draws a label in: the Latin and Cyrillic one, or the CJK one for a text
// that holds Chinese, kana or Hangul.
const char* FaceOf(const std::string& text) {
    return sdl::NeedsCjkFont(text) ? "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
                                   : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

// Code points of well-formed UTF-8; a broken sequence shows as U+FFFD, which no key file may hold.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 9;
        if (extra == 9 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// Every key file of every language: the lines its receiver reads, none of them empty or padded, no
// carriage return, and a glyph for each character in the face the label will be drawn in.
TEST(KeyFiles, EveryLanguageHasEveryLineInAFontThatShowsIt) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    std::map<std::string, TTF_Font*> fonts;
    auto font = [&](const char* file) {
        auto& f = fonts[file];
        if (!f) f = TTF_OpenFont(file, 24);
        return f;
    };
    // Lines each receiver reads: two a resource, one a characteristic, one an item, every label line.
    const std::size_t lines[] = {2 * 8, 13, 7 * 6, InterfaceTexts::kLines};

    FileTextResources files(FELLWOOD_DATA_DIR);
    ResourceTextFiles resources(files);
    for (std::size_t id = 0; id < Translations::translationLanguages.size(); ++id) {
        for (std::size_t f = 0; f < Translations::kSuffixes.size(); ++f) {
            const std::string path = Translations::ResourcePath(static_cast<int>(id), f);
            const auto text = resources.Load(path);
            ASSERT_TRUE(text) << path << " is missing";
            EXPECT_EQ(text->back(), '\n') << path << " should end with a line feed";
            std::vector<std::string> keys = Translations::SplitKeys(*text);
            if (keys.back().empty()) keys.pop_back();
            EXPECT_EQ(keys.size(), lines[f]) << path;
            for (std::size_t n = 0; n < keys.size(); ++n) {
                const std::string& line = keys[n];
                const std::string where = path + " line " + std::to_string(n) + " '" + line + "'";
                EXPECT_FALSE(line.empty()) << where;
                if (line.empty()) continue;
                EXPECT_EQ(line.find('\r'), std::string::npos) << where;
                EXPECT_NE(line.front(), ' ') << where;
                EXPECT_NE(line.back(), ' ') << where;
                const char* face = FaceOf(line);
                TTF_Font* ttf = font(face);
                ASSERT_NE(ttf, nullptr) << face << ": " << TTF_GetError();
                for (char32_t c : CodePoints(line))
                    EXPECT_TRUE(c != 0xFFFD && TTF_GlyphIsProvided32(ttf, c))
                        << where << ": no glyph for U+" << std::hex << static_cast<std::uint32_t>(c) << " in " << face;
            }
        }
    }
    for (auto& [file, f] : fonts)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

}  // namespace
}  // namespace fw
