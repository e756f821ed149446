/*
 * Turns save records into a single line of text and reads such a line back. The line is a prefix,
 * a version, the CRC-32 of the plain records text as eight hex digits, and that text compressed
 * with zlib and written in base64, with dots between them. Parse undoes the steps of Write and
 * Pack in reverse and stops at the first that fails, returning a problem and a detail. A store is
 * handed out only after every record has been read.
 */
#include "persistence/SaveLine.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

namespace fw {

namespace {

constexpr char kDigits64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes make 24 bits, written as four digits of six bits each; a shorter tail is filled up
// with '='. "Hi" is 0x48 0x69, so n is 0x486900, the digits are 18, 6 and 36, and the result is
// "SGk=".
std::string Base64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for texts shorter than two bytes.
    // The casts to unsigned char keep a byte of 0x80 or more from being sign-extended over its
    // neighbours.
    for (; i + 2 < bytes.size(); i += 3) {
        const auto n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kDigits64[(n >> s) & 63];
    }
    if (const std::size_t left = bytes.size() - i; left > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left == 2) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kDigits64[(n >> 18) & 63];
        out += kDigits64[(n >> 12) & 63];
        out += left == 2 ? kDigits64[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

int Digit64(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict: whole groups of four, padding only at the end.
std::optional<std::string> FromBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the last group, as its fourth character or as both its third
            // and fourth. In "SG=k" the '=' fails this test, reaches Digit64, gets -1 and the text
            // is refused.
            if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                ++pad;
                // The shift leaves zeros where a digit would be, so the real digits stay aligned
                // and the bytes below are still found at bits 16, 8 and 0.
                n <<= 6;
                continue;
            }
            const int d = Digit64(c);
            if (d < 0 || pad > 0) return std::nullopt;
            n = n << 6 | static_cast<std::uint32_t>(d);
        }
        out += static_cast<char>((n >> 16) & 0xff);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xff);
        if (pad < 1) out += static_cast<char>(n & 0xff);
    }
    return out;
}

std::string Compress(const std::string& bytes) {
    // The size goes in as the room available, which compressBound makes enough for the worst case,
    // and comes back as the bytes really written; the resize below cuts off the rest.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("the save could not be compressed");
    out.resize(size);
    return out;
}

// The unpacked bytes, or nothing when the stream is not zlib's, is cut short, has bytes after its
// end, or unpacks to more than `limit`.
std::optional<std::string> Inflate(const std::string& packed, std::size_t limit, std::string& why) {
    // The zeroed struct matters: null allocator fields make zlib use its own defaults.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        why = "cannot start unpacking";
        return std::nullopt;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
        // Checked after each chunk, so a small input that unpacks to something huge is stopped
        // once out is at most one chunk past the limit. Exactly `limit` bytes are still accepted.
        if (out.size() > limit) {
            inflateEnd(&z);
            why = "it unpacks to more than " + std::to_string(limit) + " bytes";
            return std::nullopt;
        }
        if (result == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    // Both halves are needed: a truncated stream never reaches Z_STREAM_END, while one followed by
    // extra bytes reaches it with input left over. inflateEnd must run on every way out once
    // inflateInit has succeeded.
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) {
        why = result == Z_STREAM_END ? "there are bytes after its end" : "its compressed data is cut short or changed";
        return std::nullopt;
    }
    return out;
}

std::uint32_t Crc(const std::string& bytes) {
    return static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Zeros fill the front, so 0x2a becomes "0000002a"; Parse insists on exactly eight digits. The
// ninth byte of the buffer is for the terminator.
std::string Hex8(std::uint32_t n) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", n);
    return buf;
}

// The records of a pasted line: values that do not fit 32 bits stay, unreadable, as on disk.
class CarriedStore final : public KeyValueStore {
public:
    // A missing key reads as 0, so only HasKey can tell it from a stored 0. A value such as
    // 3000000000 is accepted by Add and throws only when it is read here.
    std::int32_t GetInt(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return 0;
        if (it->second < std::numeric_limits<std::int32_t>::min() || it->second > std::numeric_limits<std::int32_t>::max())
            throw StoreError("the record " + std::string(key) + " holds " + std::to_string(it->second) +
                             ", beyond 32 bits");
        return static_cast<std::int32_t>(it->second);
    }
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void SetInt(std::string_view key, std::int32_t value) override { values_.insert_or_assign(std::string(key), value); }
    // Copies the whole map beforehand and puts it back when `writes` throws anything, then passes
    // the exception on, so the caller sees either all of the writes or none.
    void Transaction(const std::function<void()>& writes) override {
        auto before = values_;
        try {
            writes();
        } catch (...) {
            values_ = std::move(before);
            throw;
        }
    }
    // Unlike SetInt, this leaves an existing value alone and returns false, which is how
    // ReadRecords notices a repeated key.
    bool Add(std::string_view key, std::int64_t value) { return values_.emplace(std::string(key), value).second; }

private:
    std::map<std::string, std::int64_t, std::less<>> values_;
};

// Plain ASCII ranges, independent of the locale. Neither '=' nor a line feed can be part of a key,
// so the first '=' in a record ends its key.
bool KeyChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// "Key=value" lines, each ended by a line end; false with `why` on the first that is not one.
bool ReadRecords(std::string_view text, CarriedStore& store, std::string& why) {
    std::size_t line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            why = "record " + std::to_string(line) + " has no line end";
            return false;
        }
        const std::string_view record = text.substr(0, end);
        text.remove_prefix(end + 1);
        const std::size_t eq = record.find('=');
        // With no '=' the whole record becomes the key, but `good` is then false, so eq + 1 is
        // never used.
        const std::string_view key = record.substr(0, eq);
        bool good = eq != std::string_view::npos && !key.empty() && key.size() <= SaveLine::kMaxKeyBytes;
        for (char c : key) good = good && KeyChar(c);
        std::int64_t value = 0;
        if (good) {
            const std::string_view digits = record.substr(eq + 1);
            const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // The number must fill the rest of the record and fit 64 bits: "12x" and "12\r" stop
            // early, and from_chars takes a leading '-' but no '+' or space.
            good = !digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size();
        }
        if (!good) {
            why = "record " + std::to_string(line) + " is not a key and a whole number";
            return false;
        }
        // Records before a bad one are already in the store by now; Parse drops that store when
        // this function returns false.
        if (!store.Add(key, value)) {
            why = "the key " + std::string(key) + " appears twice";
            return false;
        }
    }
    return true;
}

SaveLine::Read Refused(SaveLine::Problem problem, std::string detail) {
    SaveLine::Read r;
    r.problem = problem;
    r.detail = std::move(detail);
    return r;
}

}  // namespace

// Keys are not checked here, but they must be distinct, made of ASCII letters and digits and no
// longer than kMaxKeyBytes, or ReadRecords will refuse the line. The line feed after the last
// record is required too.
std::string SaveLine::Write(const Records& records) {
    std::string text;
    for (const auto& [key, value] : records) text += key + "=" + std::to_string(value) + "\n";
    return Pack(text);
}

// The checksum covers the text before compression, so Parse can compare it only after unpacking.
std::string SaveLine::Pack(const std::string& recordsText, int version) {
    return std::string(kPrefix) + "." + std::to_string(version) + "." + Hex8(Crc(recordsText)) + "." +
           Base64(Compress(recordsText));
}

SaveLine::Read SaveLine::Parse(std::string_view text) {
    // Measured before trimming, so surrounding white space counts towards the limit.
    if (text.size() > kMaxBytes)
        return Refused(Problem::TooLong, "it is longer than " + std::to_string(kMaxBytes) +
                                             " bytes (1 MiB), the most a save line holds");
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    if (text.empty()) return Refused(Problem::Empty, "there is no text");
    const std::string begin = std::string(kPrefix) + ".";
    if (text.substr(0, begin.size()) != begin)
        return Refused(Problem::NotASave, "it does not begin with '" + begin + "'");
    text.remove_prefix(begin.size());

    const std::size_t dot = text.find('.');
    const std::string_view version = text.substr(0, dot);
    int v = 0;
    const auto [vEnd, vError] = std::from_chars(version.data(), version.data() + version.size(), v);
    // Comparing vEnd with the end refuses "1x", where from_chars would settle for the 1. A number
    // too large for int also ends here, not as Newer.
    if (dot == std::string_view::npos || version.empty() || vError != std::errc() ||
        vEnd != version.data() + version.size() || v < 1)
        return Refused(Problem::NotASave, "it has no version number after '" + begin + "'");
    // Tested before the checksum and data are looked at, so a line from a later version is
    // reported as Newer even if the rest of it would not parse.
    if (v > kVersion)
        return Refused(Problem::Newer, "it was written by a later version of the game (save line version " +
                                           std::to_string(v) + "; this game reads up to " + std::to_string(kVersion) + ")");
    text.remove_prefix(dot + 1);

    const std::size_t dot2 = text.find('.');
    const std::string_view crc = text.substr(0, dot2);
    std::uint32_t expected = 0;
    const auto [cEnd, cError] = std::from_chars(crc.data(), crc.data() + crc.size(), expected, 16);
    // The length is tested separately because from_chars alone would accept "2a". Eight hex digits
    // always fit in 32 bits.
    if (dot2 == std::string_view::npos || crc.size() != 8 || cError != std::errc() || cEnd != crc.data() + crc.size())
        return Refused(Problem::Damaged, "its checksum is missing or not eight hex digits");
    const auto packed = FromBase64(text.substr(dot2 + 1));
    if (!packed) return Refused(Problem::Damaged, "its data is not base64 (cut short, or a character changed)");
    std::string why;
    const auto records = Inflate(*packed, kMaxUnpackedBytes, why);
    if (!records) return Refused(Problem::Damaged, "its data does not unpack: " + why);
    if (Crc(*records) != expected)
        return Refused(Problem::Damaged, "its checksum does not match (" + Hex8(Crc(*records)) + ", not " +
                                             std::string(crc) + ")");
    auto store = std::make_unique<CarriedStore>();
    if (!ReadRecords(*records, *store, why)) return Refused(Problem::Damaged, why);
    Read r;
    r.store = std::move(store);
    return r;
}

}  // namespace fw
