#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "localization/NumberFormat.h"
#include "platform/Node.h"

namespace fw {

// A number for a label of `on`'s scene, written as the interface language writes it ("12,345";
// "12.345" in German).
inline std::string NumberText(const Node& on, std::int64_t value) {
    return NumberFormat::Grouped(value, on.scene().language);
}

// The same, in the language's short form ("1.2M", "120万") when it would take more than `chars`
// characters: for boxes that cannot grow with the number.
inline std::string ShortNumberText(const Node& on, std::int64_t value, int chars) {
    return NumberFormat::Short(value, on.scene().language, chars);
}

// A number on a round badge whose box holds `chars` characters: the short form there, or, where
// the language's unit makes it longer ("1 Mio."), the number with its tenth over its unit ("1,2"
// over "Mio."), on two lines.
struct BadgeNumber {
    std::string text;
    bool twoLines = false;
};
inline BadgeNumber BadgeNumberOf(std::int64_t value, std::string_view language, int chars) {
    const auto length = [](std::string_view utf8) {
        int n = 0;
        for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    };
    constexpr std::string_view kNbsp = "\u00A0";
    std::string text = NumberFormat::Short(value, language, chars);
    // The space between the number and a unit that is a word; a space between groups stays.
    std::string compact = NumberFormat::Compact(value, language);
    const auto unit = compact.find(kNbsp, compact.find_last_of("0123456789"));
    if (length(text) > chars && unit != std::string::npos) return {compact.replace(unit, kNbsp.size(), "\n"), true};
    return {std::move(text), false};
}

// The badge's number on `label` at `size` in `box`; on two lines, a fifth smaller in a box a
// little taller, so neither runs over the rim.
inline void SetBadgeNumber(Label& label, std::int64_t value, std::string_view language, int chars, float size,
                           Vec2 box) {
    const BadgeNumber number = BadgeNumberOf(value, language, chars);
    if (number.twoLines) {
        label.SetSize(size * Label::kMinShare);
        label.SetBox({box.x, box.y * 1.4f});
    } else {
        label.SetSize(size);
        label.SetBox(box);
    }
    label.SetText(number.text);
}

}  // namespace fw
