#include "localization/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

namespace fw {

namespace {

// The no-break spaces keep a number and its unit, or its groups, on one line.
constexpr std::string_view kNbsp = "\u00A0";
constexpr std::string_view kNarrowNbsp = "\u202F";

struct Unit {
    std::uint64_t size;
    std::string_view suffix;
};

struct Style {
    std::string_view language;
    std::string_view group;    // between groups of three digits
    std::string_view decimal;  // the decimal mark of a short form
    std::span<const Unit> units;
    // A short form shows one decimal while its whole part is below this.
    std::uint64_t decimalBelow = 1000;
    // "2.0B" rather than "2B": English idle counters keep the decimal so the width holds still.
    bool keepZeroDecimal = false;
};

// A language lists only the units whose short form is never longer than the digits it stands
// for, so a number never grows by being shortened and keeps one form over a whole range of values.
// That leaves thousands written out in German, Russian and Spanish: "12.345" is shorter than
// "12,3 Tsd.", "12 345" than "12,3 тыс.", and "12.345" than "12,3 mil".
constexpr Unit kEnglish[] = {{1'000, "K"},
                             {1'000'000, "M"},
                             {1'000'000'000, "B"},
                             {1'000'000'000'000, "T"},
                             {1'000'000'000'000'000, "Qa"},
                             {1'000'000'000'000'000'000, "Qi"}};
constexpr Unit kGerman[] = {{1'000'000, "\u00A0Mio."},
                            {1'000'000'000, "\u00A0Mrd."},
                            {1'000'000'000'000, "\u00A0Bio."},
                            {1'000'000'000'000'000, "\u00A0Brd."},
                            {1'000'000'000'000'000'000, "\u00A0Trio."}};
constexpr Unit kRussian[] = {{1'000'000, "\u00A0млн"},
                             {1'000'000'000, "\u00A0млрд"},
                             {1'000'000'000'000, "\u00A0трлн"},
                             {1'000'000'000'000'000, "\u00A0квадрлн"},
                             {1'000'000'000'000'000'000, "\u00A0квинтлн"}};
// Spanish counts in the long scale: a billón is a million millions, so a thousand millions is
// "mil M" (said "mil millones"), never "B".
constexpr Unit kSpanish[] = {{1'000'000, "\u00A0M"},
                             {1'000'000'000, "\u00A0mil\u00A0M"},
                             {1'000'000'000'000, "\u00A0B"},
                             {1'000'000'000'000'000, "\u00A0mil\u00A0B"},
                             {1'000'000'000'000'000'000, "\u00A0T"}};
// French is long scale too: milliard (Md), billion (Bn), billiard (Bd), trillion (Tn).
constexpr Unit kFrench[] = {{1'000, "\u00A0k"},
                            {1'000'000, "\u00A0M"},
                            {1'000'000'000, "\u00A0Md"},
                            {1'000'000'000'000, "\u00A0Bn"},
                            {1'000'000'000'000'000, "\u00A0Bd"},
                            {1'000'000'000'000'000'000, "\u00A0Tn"}};
// Norwegian: "12k" is how thousands are shortened; the larger units are abbreviated words.
constexpr Unit kNorwegian[] = {{1'000, "k"},
                               {1'000'000, "\u00A0mill."},
                               {1'000'000'000, "\u00A0mrd."},
                               {1'000'000'000'000, "\u00A0bill."},
                               {1'000'000'000'000'000, "\u00A0billiard"},
                               {1'000'000'000'000'000'000, "\u00A0trill."}};
// East Asian numbers count in myriads (10 000), not thousands.
constexpr Unit kJapanese[] = {
    {10'000, "万"}, {100'000'000, "億"}, {1'000'000'000'000, "兆"}, {10'000'000'000'000'000, "京"}};
// Mainland Chinese says 万亿 for 10^12: 兆 there also means a million.
constexpr Unit kChinese[] = {
    {10'000, "万"}, {100'000'000, "亿"}, {1'000'000'000'000, "万亿"}, {10'000'000'000'000'000, "亿亿"}};
constexpr Unit kKorean[] = {
    {10'000, "만"}, {100'000'000, "억"}, {1'000'000'000'000, "조"}, {10'000'000'000'000'000, "경"}};

// Group separators, as each language's players see them in their phone's own number formats:
// - German and Spanish group with a dot. The Spanish Academy now recommends a space, but the dot
//   is what players in Spain still read everywhere, on their phones and in stores. Four-digit
//   numbers stay whole, as the Academy asks; we do that in every language so a price stays short.
// - French groups with a narrow no-break space, Russian and Norwegian with a full no-break
//   space (the Norwegian language council asks for a plain space; the phones use U+00A0).
constexpr std::array kStyles{
    Style{"en", ",", ".", kEnglish, 1000, true}, Style{"de", ".", ",", kGerman},
    Style{"ru", kNbsp, ",", kRussian},           Style{"es", ".", ",", kSpanish},
    Style{"fr", kNarrowNbsp, ",", kFrench},      Style{"no", kNbsp, ",", kNorwegian},
    Style{"ja", ",", ".", kJapanese, 10},        Style{"zh", ",", ".", kChinese, 10},
    Style{"ko", ",", ".", kKorean, 10},
};

const Style& StyleOf(std::string_view language) {
    for (const Style& s : kStyles)
        if (s.language == language) return s;
    return kStyles[0];
}

// The true minus sign, as the key files write "−20"; the fonts carry it already.
constexpr std::string_view kMinus = "\u2212";

// The size of a value without its sign; unsigned, so the most negative value has one too.
std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// Writes the digits of `magnitude` into out, grouped from 10 000 on; returns how many bytes.
std::size_t WriteGrouped(std::uint64_t magnitude, const Style& style, std::span<char> out) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
    const auto count = static_cast<std::size_t>(end - digits);
    std::size_t n = 0;
    auto put = [&](std::string_view piece) {
        if (n + piece.size() > out.size()) return false;
        std::copy(piece.begin(), piece.end(), out.begin() + static_cast<std::ptrdiff_t>(n));
        n += piece.size();
        return true;
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (magnitude >= 10'000 && i > 0 && (count - i) % 3 == 0 && !put(style.group)) break;
        if (!put({digits + i, 1})) break;
    }
    return n;
}

std::string GroupedMagnitude(std::uint64_t magnitude, const Style& style) {
    char out[NumberFormat::kGroupedBytes];
    return {out, WriteGrouped(magnitude, style, out)};
}

std::size_t CharCount(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::string NumberFormat::Grouped(std::int64_t value, std::string_view language) {
    const std::string sign(value < 0 ? kMinus : "");
    return sign + GroupedMagnitude(Magnitude(value), StyleOf(language));
}

std::string_view NumberFormat::Grouped(std::int64_t value, std::string_view language, std::span<char> out) {
    std::size_t n = 0;
    if (value < 0 && out.size() >= kMinus.size()) {
        std::copy(kMinus.begin(), kMinus.end(), out.begin());
        n = kMinus.size();
    }
    n += WriteGrouped(Magnitude(value), StyleOf(language), out.subspan(n));
    return {out.data(), n};
}

namespace {
// The short form of `value` in its largest unit, with its tenth or without; empty when the value is
// below the language's first unit.
std::string ShortForm(std::int64_t value, const Style& style, bool withTenth) {
    const std::uint64_t magnitude = Magnitude(value);
    const Unit* unit = nullptr;
    for (const Unit& u : style.units)
        if (magnitude >= u.size) unit = &u;
    if (!unit) return {};
    // Cut down, never rounded up: a player with 1 999 999 wood must not read that they have 2M.
    const std::uint64_t whole = magnitude / unit->size;
    const std::uint64_t tenth = magnitude % unit->size * 10 / unit->size;
    std::string out(value < 0 ? kMinus : "");
    out += GroupedMagnitude(whole, style);
    if (withTenth && whole < style.decimalBelow && (tenth != 0 || style.keepZeroDecimal))
        out += std::string(style.decimal) + static_cast<char>('0' + tenth);
    out += unit->suffix;
    return out;
}
}  // namespace

std::string NumberFormat::Short(std::int64_t value, std::string_view language, int maxChars) {
    const Style& style = StyleOf(language);
    const std::string grouped = Grouped(value, language);
    const auto most = static_cast<std::size_t>(maxChars < 0 ? 0 : maxChars);
    if (CharCount(grouped) <= most) return grouped;
    std::string withTenth = ShortForm(value, style, true);
    if (withTenth.empty()) return grouped;
    // Where even that is too long (a badge, a Russian "млрд"), the tenth goes before the unit does.
    if (CharCount(withTenth) <= most) return withTenth;
    return ShortForm(value, style, false);
}

std::string NumberFormat::Compact(std::int64_t value, std::string_view language) {
    std::string compact = ShortForm(value, StyleOf(language), true);
    return compact.empty() ? Grouped(value, language) : compact;
}

}  // namespace fw
