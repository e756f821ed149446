// soundgen: synthesises every sound effect of Fellwood from scratch.
//
//   soundgen OUTPUT_DIR
//
// Each clip is a short function built from the small blocks below (noise,
// filters, envelopes, oscillators, a mixer). All randomness comes from fixed
// seeds and our own generator, so two runs write byte-identical WAV files and
// regenerating never shows up as a spurious diff.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Buf = std::vector<double>;

std::size_t frames(double sec) {
    return static_cast<std::size_t>(std::lround(std::max(sec, 0.0) * kRate));
}
double seconds(std::size_t i) {
    return static_cast<double>(i) / kRate;
}
double position(std::size_t i, std::size_t n) {
    return n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
}

// ---------------------------------------------------------------- noise ---

// The <random> distributions are allowed to differ between standard
// libraries; a tiny generator of our own keeps the bytes identical everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double bipolar() { return range(-1.0, 1.0); }

private:
    std::uint64_t state_;
};

Buf noise(double sec, Rng& rng) {
    Buf b(frames(sec));
    for (double& s : b) s = rng.bipolar();
    return b;
}

// -------------------------------------------------------------- filters ---

enum class Pass { Low, High, Band };

// Two-pole filter; re-tunable while running so swooshes can sweep.
class Biquad {
public:
    void tune(Pass pass, double freq, double q) {
        freq = std::clamp(freq, 10.0, 0.45 * kRate);
        const double w = kTwoPi * freq / kRate;
        const double c = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        switch (pass) {
            case Pass::Low:
                b0_ = b2_ = (1.0 - c) / 2.0;
                b1_ = 1.0 - c;
                break;
            case Pass::High:
                b0_ = b2_ = (1.0 + c) / 2.0;
                b1_ = -(1.0 + c);
                break;
            case Pass::Band:
                b0_ = alpha;
                b1_ = 0.0;
                b2_ = -alpha;
                break;  // unity gain at the centre
        }
        b0_ /= a0;
        b1_ /= a0;
        b2_ /= a0;
        a1_ = -2.0 * c / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A frequency as a function of the position u in [0, 1] through a clip.
using Curve = std::function<double(double)>;

Curve fixed(double f) {
    return [f](double) { return f; };
}
// Exponential glide sounds even to the ear; a linear one rushes at the top.
Curve glide(double f0, double f1) {
    return [f0, f1](double u) { return f0 * std::pow(f1 / f0, u); };
}
// Up to a peak frequency at position `at`, then down again.
Curve arc(double f0, double peak, double f1, double at) {
    return
        [=](double u) { return u < at ? glide(f0, peak)(u / at) : glide(peak, f1)((u - at) / (1.0 - at)); };
}

Buf filter(Buf b, Pass pass, const Curve& freq, double q = std::numbers::sqrt2 / 2.0) {
    Biquad bq;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i % 32 == 0) bq.tune(pass, freq(position(i, b.size())), q);
        b[i] = bq(b[i]);
    }
    return b;
}
Buf lowpass(Buf b, double f) {
    return filter(std::move(b), Pass::Low, fixed(f));
}
Buf highpass(Buf b, double f) {
    return filter(std::move(b), Pass::High, fixed(f));
}
Buf bandpass(Buf b, double f, double q) {
    return filter(std::move(b), Pass::Band, fixed(f), q);
}

// ------------------------------------------------------------ envelopes ---

// Unity with short cosine ramps at both ends: whatever is cut out of a longer sound must not click.
Buf edges(std::size_t n, double in_sec, double out_sec) {
    Buf e(n, 1.0);
    const std::size_t in = std::min(frames(in_sec), n);
    const std::size_t out = std::min(frames(out_sec), n);
    for (std::size_t i = 0; i < in; ++i) e[i] = 0.5 - 0.5 * std::cos(std::numbers::pi * position(i, in));
    for (std::size_t i = 0; i < out; ++i)
        e[n - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * position(i, out));
    return e;
}

// Percussive: a linear rise over `attack`, then exponential decay with time constant `tau`,
// closing to zero at the very end in case the clip is shorter than the decay.
Buf strike(double sec, double attack, double tau) {
    Buf e = edges(frames(sec), 0.0, 0.004);
    for (std::size_t i = 0; i < e.size(); ++i) {
        const double t = seconds(i);
        e[i] *= t < attack ? t / attack : std::exp(-(t - attack) / tau);
    }
    return e;
}

// Held notes: rise over `attack`, hold, fall over `release` at the end.
Buf gate(double sec, double attack, double release) {
    Buf e(frames(sec));
    for (std::size_t i = 0; i < e.size(); ++i) {
        const double t = seconds(i);
        e[i] = std::min({1.0, t / attack, std::max(0.0, (sec - t) / release)});
    }
    return e;
}

// Half-cosine rise to a peak at fraction `peak` of the clip and back: swooshes and swells.
Buf swell(double sec, double peak) {
    Buf e(frames(sec));
    for (std::size_t i = 0; i < e.size(); ++i) {
        const double u = position(i, e.size());
        const double v = u < peak ? u / peak : 1.0 - (u - peak) / (1.0 - peak);
        e[i] = 0.5 - 0.5 * std::cos(std::numbers::pi * v);
    }
    return e;
}

// Multiplies by an envelope; beyond the envelope's end the sound is silent.
Buf shaped(Buf b, const Buf& env) {
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= i < env.size() ? env[i] : 0.0;
    return b;
}

// ---------------------------------------------------------- oscillators ---

enum class Wave { Sine, Square, Triangle };

double wave_at(Wave w, double phase) {  // phase in [0, 1); every shape starts at zero
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(std::fmod(phase + 0.75, 1.0) - 0.5);
    }
    return 0.0;
}

// An oscillator whose pitch follows `freq` across the clip.
Buf tone(Wave w, double sec, const Curve& freq) {
    Buf b(frames(sec));
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        b[i] = wave_at(w, phase);
        phase = std::fmod(phase + freq(position(i, b.size())) / kRate, 1.0);
    }
    return b;
}
Buf tone(Wave w, double sec, double f0, double f1) {
    return tone(w, sec, glide(f0, f1));
}
Buf tone(Wave w, double sec, double f) {
    return tone(w, sec, fixed(f));
}

// One struck partial of a body: a sine dying away.
struct Mode {
    double freq, amp, tau;
};

// Wood, metal and bells all ring as a sum of damped partials. A strike is never
// instantaneous, so the partials swell in over half a millisecond instead of popping.
Buf ring(double sec, const std::vector<Mode>& modes) {
    Buf b(frames(sec), 0.0);
    for (const Mode& m : modes)
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = seconds(i);
            b[i] += m.amp * std::sin(kTwoPi * m.freq * t) * std::exp(-t / m.tau);
        }
    const Buf contact = edges(b.size(), 0.0005, 0.004);
    return shaped(std::move(b), contact);
}

// A soft-edged note: the shape of keys and chimes in the interface.
Buf note(Wave w, double sec, double freq, double attack, double tau) {
    return shaped(tone(w, sec, freq), strike(sec, attack, tau));
}

// A small bell-like chime: fundamental, octave and a faint inharmonic shimmer.
Buf chime(double sec, double freq, double tau) {
    return ring(sec, {{freq, 1.0, tau}, {freq * 2.0, 0.35, tau * 0.5}, {freq * 3.01, 0.12, tau * 0.3}});
}

// ------------------------------------------------------------ the mixer ---

Buf scaled(Buf b, double gain) {
    for (double& s : b) s *= gain;
    return b;
}

// Scales to the given peak, so layers can be balanced by their gains alone.
Buf norm(Buf b, double peak = 1.0) {
    double m = 0.0;
    for (double s : b) m = std::max(m, std::abs(s));
    return m > 0.0 ? scaled(std::move(b), peak / m) : b;
}

// Adds `src` into `into` starting at `at` seconds, growing `into` as needed.
void mix(Buf& into, const Buf& src, double gain = 1.0, double at = 0.0) {
    const std::size_t start = frames(at);
    if (into.size() < start + src.size()) into.resize(start + src.size(), 0.0);
    for (std::size_t i = 0; i < src.size(); ++i) into[start + i] += gain * src[i];
}

// Soft clipping: rounds off the loudest peaks so a blow hits denser and harder.
Buf saturate(Buf b, double drive) {
    b = norm(std::move(b));
    for (double& s : b) s = std::tanh(drive * s) / std::tanh(drive);
    return b;
}

// A designed release for sounds that still ring when their clip ends.
Buf fade_out(Buf b, double sec) {
    const Buf tail = edges(b.size(), 0.0, sec);
    return shaped(std::move(b), tail);
}

Buf reversed(Buf b) {
    std::reverse(b.begin(), b.end());
    return b;
}

// ----------------------------------------------------- textures we reuse ---

// Scattered tiny noise grains: snow crunch, splintering fibres, rustling.
Buf crackle(double sec, int count, double grain_sec, Rng& rng) {
    Buf out(frames(sec), 0.0);
    for (int k = 0; k < count; ++k) {
        const double len = grain_sec * rng.range(0.5, 1.5);
        const Buf grain = shaped(noise(len, rng), strike(len, 0.0003, len / 4.0));
        // One draw per statement: argument evaluation order differs between compilers.
        const double gain = rng.range(0.3, 1.0);
        const double at = rng.range(0.0, std::max(0.0, sec - len));
        mix(out, grain, gain, at);
    }
    out.resize(frames(sec));
    return out;
}

// Random high pings fading in and out: the glitter of coins and magic.
Buf sparkle(double sec, int count, double lo, double hi, Rng& rng) {
    Buf out(frames(sec), 0.0);
    for (int k = 0; k < count; ++k) {
        const double at = rng.range(0.0, sec * 0.8);
        const double f = rng.range(lo, hi);
        const double gain = std::sin(std::numbers::pi * (at / sec + 0.1)) * rng.range(0.4, 1.0);
        mix(out, note(Wave::Sine, 0.12, f, 0.002, 0.03), std::abs(gain), at);
    }
    out.resize(frames(sec));
    return out;
}

// Stick-slip: a rough train of pulses at `rate` per second ringing a few resonances.
// Hinges and bending trunks both creak this way; only the pitches differ.
struct Resonance {
    double freq, q, gain;
};

Buf creak(double sec, const Curve& rate, const std::vector<Resonance>& body, Rng& rng) {
    Buf pulses(frames(sec), 0.0);
    for (double t = 0.0; t < sec; t += rng.range(0.9, 1.1) / rate(t / sec))
        pulses[std::min(frames(t), pulses.size() - 1)] = rng.range(0.6, 1.0);
    Buf out(pulses.size(), 0.0);
    for (const Resonance& r : body) mix(out, bandpass(pulses, r.freq, r.q), r.gain);
    return out;
}

// A bouncing bubble: a sine that rises quickly as it pops.
Buf bubble(double freq) {
    const double len = 0.04;
    return shaped(tone(Wave::Sine, len, freq, freq * 2.2), strike(len, 0.003, 0.012));
}

// A short brass-like voice: two slightly detuned squares, softened.
Buf horn(double sec, double freq, double release = 0.05) {
    Buf b = tone(Wave::Square, sec, freq);
    mix(b, tone(Wave::Square, sec, freq * 1.004), 0.7);
    mix(b, tone(Wave::Triangle, sec, freq * 2.0), 0.4);
    return shaped(lowpass(lowpass(b, 2600.0), 3200.0), gate(sec, 0.012, release));
}

// The same family of sounds differs a little per variant, never randomly per run.
double detune(int variant) {
    constexpr std::array<double, 3> kPitch = {1.0, 0.92, 1.07};
    return kPitch[static_cast<std::size_t>(variant) % kPitch.size()];
}
std::uint64_t seed_for(int family, int variant) {
    return static_cast<std::uint64_t>(family * 100 + variant);
}

// ------------------------------------------------------------ footsteps ---
// Footsteps repeat at every stride, so they stay soft, low and short.

// A foot landing: the heel, then the toe a moment later and softer. Where the
// toe lands and how hard is what keeps consecutive strides from sounding cloned.
Buf footfall(int variant, double len, double freq, double tau, double noise_cut, Rng& rng) {
    constexpr std::array<double, 3> kToeAt = {0.022, 0.038, 0.03};
    const double toe_at = kToeAt[static_cast<std::size_t>(variant) % kToeAt.size()] * rng.range(0.9, 1.1);
    const double toe_gain = rng.range(0.25, 0.5);
    Buf out;
    for (const auto& [gain, at, pitch] :
         {std::tuple{1.0, 0.0, 1.0}, std::tuple{toe_gain, toe_at, rng.range(1.1, 1.3)}}) {
        const double f = freq * pitch;
        const double l = len - at;
        mix(out, norm(shaped(tone(Wave::Sine, l, f, f * 0.55), strike(l, 0.004, tau))), 0.8 * gain, at);
        mix(out, norm(shaped(lowpass(noise(l, rng), noise_cut), strike(l, 0.002, tau * 0.8))), 0.35 * gain,
            at);
    }
    out.resize(frames(len));
    return out;
}

Buf step_summer(int v) {
    Rng rng(seed_for(1, v));
    const double p = detune(v) * rng.range(0.97, 1.03);
    const double len = 0.14;
    // Soft earth under the grass.
    const double tau = rng.range(0.01, 0.014);
    Buf out = footfall(v, len, 115.0 * p, tau, 380.0 * p, rng);
    // Grass brushing the boot: a soft high rustle just after the heel.
    mix(out, norm(shaped(bandpass(crackle(len, 25, 0.006, rng), 1900.0 * p, 0.9), swell(len, 0.25))), 0.16);
    return lowpass(out, 4500.0);
}

Buf step_winter(int v) {
    Rng rng(seed_for(2, v));
    const double p = detune(v) * rng.range(0.97, 1.03);
    const double len = 0.15;
    Buf out = scaled(footfall(v, len, 100.0 * p, 0.012, 500.0 * p, rng), 0.6);
    // Packed snow collapsing: separate tiny grains, loudest just after contact.
    Buf crunch = bandpass(crackle(len, 38 + 6 * v, 0.0025, rng), 2300.0 * p, 0.8);
    mix(out, norm(shaped(std::move(crunch), swell(len, 0.2))), 0.55);
    mix(out, norm(shaped(bandpass(noise(len, rng), 900.0 * p, 1.0), strike(len, 0.01, 0.025))), 0.15);
    return lowpass(out, 6000.0);
}

Buf step_dark(int v) {
    Rng rng(seed_for(3, v));
    const double p = detune(v) * rng.range(0.97, 1.03);
    const double len = 0.18;
    // A deeper, softer thud into wet moss.
    const double tau = rng.range(0.009, 0.012);
    Buf out = footfall(v, len, 80.0 * p, tau, 280.0 * p, rng);
    // The squelch as the boot lifts out of the damp.
    Buf squelch = filter(noise(len, rng), Pass::Band, glide(260.0 * p, 650.0 * p), 4.0);
    mix(out, norm(shaped(std::move(squelch), swell(len, 0.55))), 0.1);
    return lowpass(out, 2500.0);
}

// ------------------------------------------------------------ axe blows ---

// What differs between the forests' wood: its ring, how bright the bite is.
struct Wood {
    std::vector<Mode> modes;
    double bite_freq;  // high-pass of the blade's click: higher is sharper
    double fibre_freq;
    double lowpass;
    double len;
};

Buf axe_blow(const Wood& w, Rng& rng) {
    Buf out;
    // The edge biting in: a very short bright click.
    mix(out, norm(shaped(highpass(noise(0.015, rng), w.bite_freq), strike(0.015, 0.0005, 0.003))), 0.7);
    // The trunk ringing.
    std::vector<Mode> modes = w.modes;
    for (Mode& m : modes) m.freq *= rng.range(0.97, 1.03);
    mix(out, norm(ring(w.len, modes)), 1.0);
    // Fibres tearing under the blade.
    mix(out, norm(shaped(bandpass(noise(w.len, rng), w.fibre_freq, 1.2), strike(w.len, 0.001, 0.025))), 0.6);
    return lowpass(out, w.lowpass);
}

// Blows are rounded off hard so they hit denser than the soft footsteps.
Buf punchy(Buf b, double drive = 4.0) {
    return saturate(std::move(b), drive);
}

Buf cut_summer(int v) {
    Rng rng(seed_for(4, v));
    const double p = detune(v);
    return punchy(axe_blow({{{190 * p, 1.0, 0.045},
                             {430 * p, 0.7, 0.032},
                             {780 * p, 0.5, 0.022},
                             {1320 * p, 0.35, 0.014},
                             {2100 * p, 0.2, 0.009}},
                            3000.0,
                            1400.0 * p,
                            9000.0,
                            0.22},
                           rng));
}

Buf cut_winter(int v) {
    Rng rng(seed_for(5, v));
    const double p = detune(v);
    // Frozen wood rings higher and glassier.
    Buf out = axe_blow({{{260 * p, 1.0, 0.05},
                         {610 * p, 0.7, 0.035},
                         {1100 * p, 0.55, 0.025},
                         {1900 * p, 0.4, 0.016},
                         {3100 * p, 0.3, 0.01}},
                        4500.0,
                        2400.0 * p,
                        14000.0,
                        0.24},
                       rng);
    // Ice on the bark cracking and tinkling off.
    mix(out, norm(shaped(highpass(crackle(0.12, 30, 0.002, rng), 3500.0), strike(0.12, 0.001, 0.035))), 0.4,
        0.01);
    mix(out, norm(ring(0.22, {{3300 * p, 1.0, 0.06}, {4870 * p, 0.6, 0.04}, {6900 * p, 0.3, 0.025}})), 0.22,
        0.015);
    return punchy(std::move(out), 5.5);  // its bite is the sharpest, so it needs the most rounding
}

Buf cut_dark(int v) {
    Rng rng(seed_for(6, v));
    const double p = detune(v);
    const double len = 0.26;
    // Rotten, hollow trunks: low partials that ring longer, a muffled bite.
    Buf out =
        axe_blow({{{140 * p, 1.0, 0.05}, {235 * p, 0.8, 0.07}, {560 * p, 0.4, 0.03}, {980 * p, 0.2, 0.015}},
                  1800.0,
                  700.0 * p,
                  2800.0,
                  len},
                 rng);
    // The cavity inside the trunk booming.
    mix(out, norm(shaped(bandpass(noise(len, rng), 235.0 * p, 6.0), strike(len, 0.004, 0.045))), 0.35);
    return punchy(std::move(out));
}

// The last blow, the trunk giving way, the crown swishing down, the thud.
Buf cut_last() {
    Rng rng(700);
    Buf out = norm(cut_summer(0));
    // Splintering fibres, faster and faster as the trunk gives.
    Buf crack = crackle(0.45, 90, 0.004, rng);
    for (std::size_t i = 0; i < crack.size(); ++i) crack[i] *= std::pow(position(i, crack.size()), 1.5);
    crack = shaped(std::move(crack), gate(0.45, 0.01, 0.08));
    mix(out, norm(bandpass(std::move(crack), 1300.0, 0.8)), 0.5, 0.12);
    // The trunk groaning as it bends: a slow, deep creak.
    Buf groan = creak(0.5, glide(14.0, 45.0), {{170.0, 6.0, 1.0}, {420.0, 5.0, 0.6}, {820.0, 4.0, 0.3}}, rng);
    mix(out, norm(shaped(std::move(groan), swell(0.5, 0.65))), 0.45, 0.12);
    // The last fibres snapping.
    for (const auto& [gain, at] : {std::pair{0.6, 0.3}, std::pair{0.8, 0.4}, std::pair{1.0, 0.47}})
        mix(out, norm(shaped(bandpass(noise(0.012, rng), 1800.0, 0.7), strike(0.012, 0.0003, 0.0025))), gain,
            at);
    // The crown falling through the air.
    Buf swish = filter(noise(0.4, rng), Pass::Band, glide(500.0, 2400.0), 1.0);
    mix(out, norm(shaped(std::move(swish), swell(0.4, 0.8))), 0.35, 0.33);
    // It hits the ground.
    mix(out, norm(shaped(tone(Wave::Sine, 0.15, 85.0, 40.0), strike(0.15, 0.003, 0.05))), 0.9, 0.72);
    mix(out, norm(shaped(lowpass(noise(0.15, rng), 500.0), strike(0.15, 0.002, 0.035))), 0.6, 0.72);
    mix(out, norm(shaped(bandpass(crackle(0.15, 40, 0.005, rng), 2500.0, 0.8), strike(0.15, 0.005, 0.04))),
        0.25, 0.725);
    out.resize(frames(1.0));
    return out;
}

// ------------------------------------------------------------ interface ---

Buf close_window() {
    Buf out = shaped(tone(Wave::Sine, 0.14, 900.0, 500.0), strike(0.14, 0.004, 0.045));
    mix(out, shaped(tone(Wave::Triangle, 0.14, 450.0, 250.0), strike(0.14, 0.004, 0.04)), 0.25);
    return fade_out(std::move(out), 0.04);
}

Buf tick() {
    Rng rng(800);
    Buf out = ring(0.05, {{2400.0, 1.0, 0.008}, {5100.0, 0.4, 0.004}});
    mix(out, norm(shaped(highpass(noise(0.003, rng), 4000.0), strike(0.003, 0.0003, 0.0008))), 0.4);
    return out;
}

Buf coin(double freq) {
    return ring(0.3, {{freq, 1.0, 0.09}, {freq * 2.76, 0.6, 0.05}, {freq * 5.4, 0.3, 0.03}});
}

Buf purchase() {
    Rng rng(801);
    Buf out;
    mix(out, coin(2100.0), 1.0, 0.0);
    mix(out, coin(2500.0), 0.8, 0.06);
    mix(out, coin(2300.0), 0.7, 0.11);
    // A rising glitter to say "done".
    for (int k = 0; k < 5; ++k)
        mix(out, note(Wave::Sine, 0.15, 3000.0 * std::pow(1.19, k), 0.002, 0.04), 0.35, 0.15 + 0.045 * k);
    mix(out, sparkle(0.45, 10, 4000.0, 7000.0, rng), 0.2, 0.05);
    out.resize(frames(0.5));
    return out;
}

Buf click() {
    Rng rng(802);
    Buf out = norm(lowpass(note(Wave::Square, 0.06, 1000.0, 0.001, 0.008), 3000.0));
    mix(out, norm(shaped(highpass(noise(0.004, rng), 2500.0), strike(0.004, 0.0003, 0.001))), 0.3);
    return out;
}

Buf error_buzz() {
    Buf out;
    for (const auto& [freq, at] : {std::pair{200.0, 0.0}, std::pair{150.0, 0.14}}) {
        Buf n = tone(Wave::Square, 0.11, freq);
        mix(n, tone(Wave::Square, 0.11, freq * 1.01), 0.8);  // slight beating makes it buzz
        n = shaped(lowpass(std::move(n), 900.0), strike(0.11, 0.005, 0.05));
        mix(out, shaped(std::move(n), gate(0.11, 0.001, 0.02)), 1.0, at);
    }
    return out;
}

Buf alchemy() {
    Rng rng(804);
    const double len = 0.5;
    Buf out(frames(len), 0.0);
    for (int k = 0; k < 14; ++k) {
        const double freq = rng.range(350.0, 900.0);
        const double gain = rng.range(0.5, 1.0);
        const double at = rng.range(0.0, 0.42);
        mix(out, bubble(freq), gain, at);
    }
    // A faint simmer beneath the bubbles.
    mix(out, norm(shaped(lowpass(noise(len, rng), 600.0), swell(len, 0.4))), 0.12);
    out.resize(frames(len));
    return out;
}

Buf swoosh(double len, double f0, double f1, double peak, std::uint64_t seed) {
    Rng rng(seed);
    Buf out = filter(noise(len, rng), Pass::Band, glide(f0, f1), 1.5);
    return lowpass(shaped(std::move(out), swell(len, peak)), 4000.0);
}

Buf inventory_close() {
    return swoosh(0.28, 2200.0, 450.0, 0.35, 805);
}

Buf inventory_open() {
    Rng rng(806);
    Buf out = norm(swoosh(0.3, 400.0, 1800.0, 0.6, 807));
    // The bag's leather flap: a soft low pat and a little rustle.
    mix(out, norm(shaped(lowpass(noise(0.08, rng), 600.0), strike(0.08, 0.003, 0.02))), 0.5);
    mix(out, norm(shaped(bandpass(crackle(0.3, 20, 0.006, rng), 1500.0, 1.0), swell(0.3, 0.5))), 0.2);
    return out;
}

Buf clink(double freq, double len) {
    return ring(
        len,
        {{freq, 1.0, 0.07}, {freq * 1.55, 0.3, 0.05}, {freq * 2.3, 0.6, 0.045}, {freq * 3.9, 0.35, 0.025}});
}

Buf equip() {
    Rng rng(807);
    Buf out = norm(clink(1850.0, 0.25));
    mix(out, norm(shaped(highpass(noise(0.004, rng), 3000.0), strike(0.004, 0.0003, 0.001))), 0.4);
    return out;
}

Buf confirm() {
    Buf out;
    for (const auto& [freq, at] : {std::pair{587.33, 0.0}, std::pair{880.0, 0.09}}) {
        Buf n = note(Wave::Triangle, 0.2, freq, 0.003, 0.07);
        mix(n, note(Wave::Sine, 0.2, freq * 2.0, 0.003, 0.04), 0.3);
        mix(out, n, 1.0, at);
    }
    return fade_out(std::move(out), 0.05);
}

// Unequipping plays the clink backwards, lower, so it reads as "taken off".
Buf unequip() {
    Buf out = shaped(reversed(clink(1250.0, 0.16)), edges(frames(0.16), 0.0, 0.003));
    mix(out, norm(clink(1250.0, 0.06)), 0.15, 0.155);
    return out;
}

// ------------------------------------------------------- world & rewards ---

Buf location_whoosh() {
    Rng rng(900);
    const double len = 0.45;
    Buf out = norm(
        shaped(filter(noise(len, rng), Pass::Band, arc(300.0, 2400.0, 700.0, 0.45), 1.2), swell(len, 0.45)));
    mix(out, norm(shaped(lowpass(noise(len, rng), 250.0), swell(len, 0.5))), 0.35);
    return out;
}

Buf pickup() {
    Buf out;
    mix(out, chime(0.3, 1318.5, 0.1), 0.8, 0.0);     // E6
    mix(out, chime(0.33, 1975.5, 0.12), 1.0, 0.07);  // B6
    return fade_out(std::move(out), 0.1);
}

Buf level_up() {
    Rng rng(902);
    Buf out;
    constexpr std::array<double, 4> kArp = {523.25, 659.25, 783.99, 1046.5};  // C E G C
    for (std::size_t k = 0; k < kArp.size(); ++k) {
        Buf n = lowpass(note(Wave::Square, 0.25, kArp[k], 0.004, 0.09), 3500.0);
        mix(n, note(Wave::Triangle, 0.25, kArp[k] * 2.0, 0.004, 0.07), 0.5);
        mix(out, n, 0.6, 0.085 * static_cast<double>(k));
    }
    // The held chord that crowns it.
    for (double f : kArp) {
        Buf n = lowpass(shaped(tone(Wave::Square, 0.75, f), strike(0.75, 0.01, 0.3)), 3000.0);
        mix(out, n, 0.25, 0.36);
        mix(out, note(Wave::Sine, 0.75, f * 2.0, 0.01, 0.25), 0.2, 0.36);
    }
    mix(out, sparkle(0.75, 14, 3000.0, 6500.0, rng), 0.3, 0.36);
    out.resize(frames(1.1));
    return fade_out(std::move(out), 0.3);
}

Buf chest_open() {
    Rng rng(903);
    const double creak_len = 0.5;
    // The lid's hinge creaking.
    Buf hinge = creak(creak_len, arc(35.0, 90.0, 55.0, 0.5),
                      {{650.0, 8.0, 1.0}, {1150.0, 6.0, 0.7}, {1900.0, 5.0, 0.4}}, rng);
    Buf out = norm(shaped(std::move(hinge), swell(creak_len, 0.4)));
    // The treasure glinting inside.
    mix(out, norm(sparkle(0.6, 18, 3000.0, 7500.0, rng)), 0.55, 0.35);
    mix(out, chime(0.5, 1567.98, 0.15), 0.35, 0.38);  // G6
    out.resize(frames(0.95));
    return out;
}

Buf knock() {
    return ring(0.15, {{210.0, 1.0, 0.04}, {520.0, 0.6, 0.03}, {980.0, 0.4, 0.018}, {1650.0, 0.2, 0.01}});
}

Buf chest_window() {
    Rng rng(904);
    Buf out;
    for (const auto& [gain, at] : {std::pair{1.0, 0.0}, std::pair{0.7, 0.09}}) {
        Buf k = norm(knock());
        mix(k, norm(shaped(lowpass(noise(0.01, rng), 2500.0), strike(0.01, 0.0005, 0.002))), 0.5);
        mix(out, k, gain, at);
    }
    return out;
}

Buf wheel_window() {
    Rng rng(905);
    Buf out;
    constexpr std::array<double, 6> kRun = {1046.5,  1174.66, 1318.51,
                                            1567.98, 1760.0,  2093.0};  // C D E G A C
    for (std::size_t k = 0; k < kRun.size(); ++k)
        mix(out, chime(0.4, kRun[k], 0.12), 0.6, 0.05 * static_cast<double>(k));
    mix(out, sparkle(0.6, 16, 3500.0, 8000.0, rng), 0.3, 0.05);
    out.resize(frames(0.7));
    return out;
}

Buf reward() {
    Buf out;
    // Ta-ta-taaa: two pickups and a held chord.
    mix(out, horn(0.1, 392.0), 0.6, 0.0);                                               // G4
    mix(out, horn(0.1, 392.0), 0.6, 0.12);                                              // G4
    for (double f : {523.25, 659.25, 783.99}) mix(out, horn(0.6, f, 0.25), 0.4, 0.24);  // C E G
    mix(out, chime(0.6, 2093.0, 0.15), 0.2, 0.24);
    return out;
}

Buf wheel_spin() {
    Rng rng(907);
    Buf out;
    // The pawl snapping over the teeth, faster and faster.
    double gap = 0.11;
    double gain = 0.6;
    for (double t = 0.0; t < 0.95; t += gap) {
        const double f = 2300.0 * rng.range(0.96, 1.04);
        Buf c = ring(0.04, {{f, 1.0, 0.006}, {f * 1.6, 0.5, 0.004}, {900.0, 0.4, 0.01}});
        mix(c, norm(shaped(highpass(noise(0.003, rng), 3000.0), strike(0.003, 0.0002, 0.0008))), 0.5);
        mix(out, c, gain, t);
        gap = std::max(0.03, gap * 0.86);
        gain = std::min(1.0, gain * 1.04);
    }
    out.resize(frames(1.0));
    return fade_out(std::move(out), 0.2);  // hands over to the spinning wheel
}

// A little shop door bell, swung so it rings twice.
Buf shop_bell() {
    auto bell = [] {
        const double f = 1320.0;
        return ring(0.9, {{f, 1.0, 0.35},
                          {f * 2.003, 0.5, 0.22},
                          {f * 2.76, 0.35, 0.14},
                          {f * 5.4, 0.15, 0.06},
                          {f * 0.5, 0.1, 0.4}});
    };
    Buf out;
    mix(out, bell(), 1.0, 0.0);
    mix(out, bell(), 0.6, 0.13);
    out.resize(frames(0.9));
    return fade_out(std::move(out), 0.3);
}

Buf golden_shimmer() {
    Rng rng(909);
    const double len = 0.9;
    Buf out(frames(len), 0.0);
    // A cluster of slightly detuned high partials, trembling like light on gold.
    for (double f : {1760.0, 1766.0, 2637.0, 2645.0, 3520.0}) mix(out, tone(Wave::Sine, len, f), 0.25);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= 0.65 + 0.35 * std::sin(kTwoPi * 9.0 * seconds(i));
    out = shaped(std::move(out), swell(len, 0.3));
    mix(out, shaped(tone(Wave::Sine, len, 880.0, 1760.0), swell(len, 0.4)), 0.2);
    mix(out, norm(sparkle(len, 24, 4000.0, 9000.0, rng)), 0.4);
    return out;
}

// A log landing on the wood counter: a hollow wooden tock with a small bright ring of reward.
Buf logs_arrive() {
    Rng rng(911);
    Buf out = ring(0.16, {{300.0, 1.0, 0.035}, {690.0, 0.55, 0.025}, {1480.0, 0.25, 0.012}});
    mix(out, norm(shaped(lowpass(noise(0.008, rng), 3000.0), strike(0.008, 0.0004, 0.002))), 0.35);
    mix(out, coin(2093.0), 0.18, 0.01);
    out.resize(frames(0.3));
    return fade_out(std::move(out), 0.08);
}

// ------------------------------------------------------------ finishing ---

// Every clip leaves the same way: no DC, no clicks at either end, -3 dBFS peak.
Buf finish(Buf b) {
    b = highpass(std::move(b), 25.0);
    const Buf fades = edges(b.size(), 0.002, 0.008);
    b = shaped(std::move(b), fades);
    // Take out any remaining offset in the shape of the fades, so the ends stay at zero.
    double sum = 0.0, weight = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) sum += b[i], weight += fades[i];
    for (std::size_t i = 0; i < b.size(); ++i) b[i] -= sum / std::max(weight, 1.0) * fades[i];
    return norm(std::move(b), std::pow(10.0, -3.0 / 20.0));
}

void put_le(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) f.put(static_cast<char>((v >> (8 * k)) & 0xFF));
}

bool write_wav(const std::filesystem::path& path, const Buf& b) {
    std::ofstream f(path, std::ios::binary);
    const auto data_bytes = static_cast<std::uint32_t>(b.size() * 2);
    f.write("RIFF", 4);
    put_le(f, 36 + data_bytes, 4);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    put_le(f, 16, 4);
    put_le(f, 1, 2);  // PCM
    put_le(f, 1, 2);  // mono
    put_le(f, kRate, 4);
    put_le(f, kRate * 2, 4);
    put_le(f, 2, 2);
    put_le(f, 16, 2);  // block align, bits per sample
    f.write("data", 4);
    put_le(f, data_bytes, 4);
    for (double s : b) {
        const auto q = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
        put_le(f, static_cast<std::uint16_t>(q), 2);
    }
    return static_cast<bool>(f);
}

struct Clip {
    std::string name;
    std::function<Buf()> make;
};

std::vector<Clip> all_clips() {
    std::vector<Clip> clips;
    for (int v = 0; v < 3; ++v) {
        const std::string n = std::to_string(v);
        clips.push_back({"step_summer_" + n, [v] { return step_summer(v); }});
        clips.push_back({"step_winter_" + n, [v] { return step_winter(v); }});
        clips.push_back({"step_dark_" + n, [v] { return step_dark(v); }});
        clips.push_back({"cut_summer_" + n, [v] { return cut_summer(v); }});
        clips.push_back({"cut_winter_" + n, [v] { return cut_winter(v); }});
        clips.push_back({"cut_dark_" + n, [v] { return cut_dark(v); }});
    }
    const std::vector<Clip> rest = {
        {"cut_last", cut_last},
        {"close", close_window},
        {"inventory_0", tick},
        {"inventory_1", purchase},
        {"inventory_2", click},
        {"inventory_3", error_buzz},
        {"inventory_4", alchemy},
        {"inventory_5", inventory_close},
        {"inventory_6", inventory_open},
        {"inventory_7", equip},
        {"inventory_8", confirm},
        {"inventory_9", unequip},
        {"main_0", location_whoosh},
        {"main_1", pickup},
        {"main_2", level_up},
        {"chest_0", chest_open},
        {"chest_1", chest_window},
        {"fortune_0", wheel_window},
        {"fortune_1", reward},
        {"fortune_2", wheel_spin},
        {"shop_open", shop_bell},
        {"midas_open", golden_shimmer},
        {"logs_arrive", logs_arrive},
    };
    clips.insert(clips.end(), rest.begin(), rest.end());
    return clips;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "cannot create " << dir << ": " << ec.message() << '\n';
        return 1;
    }
    for (const Clip& clip : all_clips()) {
        const std::filesystem::path path = dir / (clip.name + ".wav");
        if (!write_wav(path, finish(clip.make()))) {
            std::cerr << "cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
