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

std::size_t Frames(double sec) {
    return static_cast<std::size_t>(std::lround(std::max(sec, 0.0) * kRate));
}
double Seconds(std::size_t i) {
    return static_cast<double>(i) / kRate;
}
double Position(std::size_t i, std::size_t n) {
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

Buf Noise(double sec, Rng& rng) {
    Buf b(Frames(sec));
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

Curve Fixed(double f) {
    return [f](double) { return f; };
}
// Exponential glide sounds even to the ear; a linear one rushes at the top.
Curve Glide(double f0, double f1) {
    return [f0, f1](double u) { return f0 * std::pow(f1 / f0, u); };
}
// Up to a peak frequency at position `at`, then down again.
Curve Arc(double f0, double peak, double f1, double at) {
    return
        [=](double u) { return u < at ? Glide(f0, peak)(u / at) : Glide(peak, f1)((u - at) / (1.0 - at)); };
}

Buf Filter(Buf b, Pass pass, const Curve& freq, double q = std::numbers::sqrt2 / 2.0) {
    Biquad bq;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i % 32 == 0) bq.tune(pass, freq(Position(i, b.size())), q);
        b[i] = bq(b[i]);
    }
    return b;
}
Buf Lowpass(Buf b, double f) {
    return Filter(std::move(b), Pass::Low, Fixed(f));
}
Buf Highpass(Buf b, double f) {
    return Filter(std::move(b), Pass::High, Fixed(f));
}
Buf Bandpass(Buf b, double f, double q) {
    return Filter(std::move(b), Pass::Band, Fixed(f), q);
}

// ------------------------------------------------------------ envelopes ---

// Unity with short cosine ramps at both ends: whatever is cut out of a longer sound must not click.
Buf Edges(std::size_t n, double in_sec, double out_sec) {
    Buf e(n, 1.0);
    const std::size_t in = std::min(Frames(in_sec), n);
    const std::size_t out = std::min(Frames(out_sec), n);
    for (std::size_t i = 0; i < in; ++i) e[i] = 0.5 - 0.5 * std::cos(std::numbers::pi * Position(i, in));
    for (std::size_t i = 0; i < out; ++i)
        e[n - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * Position(i, out));
    return e;
}

// Percussive: a linear rise over `attack`, then exponential decay with time constant `tau`,
// closing to zero at the very end in case the clip is shorter than the decay.
Buf Strike(double sec, double attack, double tau) {
    Buf e = Edges(Frames(sec), 0.0, 0.004);
    for (std::size_t i = 0; i < e.size(); ++i) {
        const double t = Seconds(i);
        e[i] *= t < attack ? t / attack : std::exp(-(t - attack) / tau);
    }
    return e;
}

// Held notes: rise over `attack`, hold, fall over `release` at the end.
Buf Gate(double sec, double attack, double release) {
    Buf e(Frames(sec));
    for (std::size_t i = 0; i < e.size(); ++i) {
        const double t = Seconds(i);
        e[i] = std::min({1.0, t / attack, std::max(0.0, (sec - t) / release)});
    }
    return e;
}

// Half-cosine rise to a peak at fraction `peak` of the clip and back: swooshes and swells.
Buf Swell(double sec, double peak) {
    Buf e(Frames(sec));
    for (std::size_t i = 0; i < e.size(); ++i) {
        const double u = Position(i, e.size());
        const double v = u < peak ? u / peak : 1.0 - (u - peak) / (1.0 - peak);
        e[i] = 0.5 - 0.5 * std::cos(std::numbers::pi * v);
    }
    return e;
}

// Multiplies by an envelope; beyond the envelope's end the sound is silent.
Buf Shaped(Buf b, const Buf& env) {
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= i < env.size() ? env[i] : 0.0;
    return b;
}

// ---------------------------------------------------------- oscillators ---

enum class Wave { Sine, Square, Triangle };

double WaveAt(Wave w, double phase) {  // phase in [0, 1); every shape starts at zero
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
Buf Tone(Wave w, double sec, const Curve& freq) {
    Buf b(Frames(sec));
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        b[i] = WaveAt(w, phase);
        phase = std::fmod(phase + freq(Position(i, b.size())) / kRate, 1.0);
    }
    return b;
}
Buf Tone(Wave w, double sec, double f0, double f1) {
    return Tone(w, sec, Glide(f0, f1));
}
Buf Tone(Wave w, double sec, double f) {
    return Tone(w, sec, Fixed(f));
}

// One struck partial of a body: a sine dying away.
struct Mode {
    double freq, amp, tau;
};

// Wood, metal and bells all ring as a sum of damped partials. A strike is never
// instantaneous, so the partials swell in over half a millisecond instead of popping.
Buf Ring(double sec, const std::vector<Mode>& modes) {
    Buf b(Frames(sec), 0.0);
    for (const Mode& m : modes)
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = Seconds(i);
            b[i] += m.amp * std::sin(kTwoPi * m.freq * t) * std::exp(-t / m.tau);
        }
    const Buf contact = Edges(b.size(), 0.0005, 0.004);
    return Shaped(std::move(b), contact);
}

// A soft-edged note: the shape of keys and chimes in the interface.
Buf Note(Wave w, double sec, double freq, double attack, double tau) {
    return Shaped(Tone(w, sec, freq), Strike(sec, attack, tau));
}

// A small bell-like chime: fundamental, octave and a faint inharmonic shimmer.
Buf Chime(double sec, double freq, double tau) {
    return Ring(sec, {{freq, 1.0, tau}, {freq * 2.0, 0.35, tau * 0.5}, {freq * 3.01, 0.12, tau * 0.3}});
}

// ------------------------------------------------------------ the mixer ---

Buf Scaled(Buf b, double gain) {
    for (double& s : b) s *= gain;
    return b;
}

// Scales to the given peak, so layers can be balanced by their gains alone.
Buf Norm(Buf b, double peak = 1.0) {
    double m = 0.0;
    for (double s : b) m = std::max(m, std::abs(s));
    return m > 0.0 ? Scaled(std::move(b), peak / m) : b;
}

// Adds `src` into `into` starting at `at` seconds, growing `into` as needed.
void Mix(Buf& into, const Buf& src, double gain = 1.0, double at = 0.0) {
    const std::size_t start = Frames(at);
    if (into.size() < start + src.size()) into.resize(start + src.size(), 0.0);
    for (std::size_t i = 0; i < src.size(); ++i) into[start + i] += gain * src[i];
}

// Soft clipping: rounds off the loudest peaks so a blow hits denser and harder.
Buf Saturate(Buf b, double drive) {
    b = Norm(std::move(b));
    for (double& s : b) s = std::tanh(drive * s) / std::tanh(drive);
    return b;
}

// A designed release for sounds that still ring when their clip ends.
Buf FadeOut(Buf b, double sec) {
    const Buf tail = Edges(b.size(), 0.0, sec);
    return Shaped(std::move(b), tail);
}

Buf Reversed(Buf b) {
    std::reverse(b.begin(), b.end());
    return b;
}

// ----------------------------------------------------- textures we reuse ---

// Scattered tiny noise grains: snow crunch, splintering fibres, rustling.
Buf Crackle(double sec, int count, double grain_sec, Rng& rng) {
    Buf out(Frames(sec), 0.0);
    for (int k = 0; k < count; ++k) {
        const double len = grain_sec * rng.range(0.5, 1.5);
        const Buf grain = Shaped(Noise(len, rng), Strike(len, 0.0003, len / 4.0));
        // One draw per statement: argument evaluation order differs between compilers.
        const double gain = rng.range(0.3, 1.0);
        const double at = rng.range(0.0, std::max(0.0, sec - len));
        Mix(out, grain, gain, at);
    }
    out.resize(Frames(sec));
    return out;
}

// Random high pings fading in and out: the glitter of coins and magic.
Buf Sparkle(double sec, int count, double lo, double hi, Rng& rng) {
    Buf out(Frames(sec), 0.0);
    for (int k = 0; k < count; ++k) {
        const double at = rng.range(0.0, sec * 0.8);
        const double f = rng.range(lo, hi);
        const double gain = std::sin(std::numbers::pi * (at / sec + 0.1)) * rng.range(0.4, 1.0);
        Mix(out, Note(Wave::Sine, 0.12, f, 0.002, 0.03), std::abs(gain), at);
    }
    out.resize(Frames(sec));
    return out;
}

// Stick-slip: a rough train of pulses at `rate` per second ringing a few resonances.
// Hinges and bending trunks both creak this way; only the pitches differ.
struct Resonance {
    double freq, q, gain;
};

Buf Creak(double sec, const Curve& rate, const std::vector<Resonance>& body, Rng& rng) {
    Buf pulses(Frames(sec), 0.0);
    for (double t = 0.0; t < sec; t += rng.range(0.9, 1.1) / rate(t / sec))
        pulses[std::min(Frames(t), pulses.size() - 1)] = rng.range(0.6, 1.0);
    Buf out(pulses.size(), 0.0);
    for (const Resonance& r : body) Mix(out, Bandpass(pulses, r.freq, r.q), r.gain);
    return out;
}

// A bouncing bubble: a sine that rises quickly as it pops.
Buf Bubble(double freq) {
    const double len = 0.04;
    return Shaped(Tone(Wave::Sine, len, freq, freq * 2.2), Strike(len, 0.003, 0.012));
}

// A short brass-like voice: two slightly detuned squares, softened.
Buf Horn(double sec, double freq, double release = 0.05) {
    Buf b = Tone(Wave::Square, sec, freq);
    Mix(b, Tone(Wave::Square, sec, freq * 1.004), 0.7);
    Mix(b, Tone(Wave::Triangle, sec, freq * 2.0), 0.4);
    return Shaped(Lowpass(Lowpass(b, 2600.0), 3200.0), Gate(sec, 0.012, release));
}

// The same family of sounds differs a little per variant, never randomly per run.
double Detune(int variant) {
    constexpr std::array<double, 3> kPitch = {1.0, 0.92, 1.07};
    return kPitch[static_cast<std::size_t>(variant) % kPitch.size()];
}
std::uint64_t SeedFor(int family, int variant) {
    return static_cast<std::uint64_t>(family * 100 + variant);
}

// ------------------------------------------------------------ footsteps ---
// Footsteps repeat at every stride, so they stay soft, low and short.

// A foot landing: the heel, then the toe a moment later and softer. Where the
// toe lands and how hard is what keeps consecutive strides from sounding cloned.
Buf Footfall(int variant, double len, double freq, double tau, double noise_cut, Rng& rng) {
    constexpr std::array<double, 3> kToeAt = {0.022, 0.038, 0.03};
    const double toe_at = kToeAt[static_cast<std::size_t>(variant) % kToeAt.size()] * rng.range(0.9, 1.1);
    const double toe_gain = rng.range(0.25, 0.5);
    Buf out;
    for (const auto& [gain, at, pitch] :
         {std::tuple{1.0, 0.0, 1.0}, std::tuple{toe_gain, toe_at, rng.range(1.1, 1.3)}}) {
        const double f = freq * pitch;
        const double l = len - at;
        Mix(out, Norm(Shaped(Tone(Wave::Sine, l, f, f * 0.55), Strike(l, 0.004, tau))), 0.8 * gain, at);
        Mix(out, Norm(Shaped(Lowpass(Noise(l, rng), noise_cut), Strike(l, 0.002, tau * 0.8))), 0.35 * gain,
            at);
    }
    out.resize(Frames(len));
    return out;
}

Buf StepSummer(int v) {
    Rng rng(SeedFor(1, v));
    const double p = Detune(v) * rng.range(0.97, 1.03);
    const double len = 0.14;
    // Soft earth under the grass.
    const double tau = rng.range(0.01, 0.014);
    Buf out = Footfall(v, len, 115.0 * p, tau, 380.0 * p, rng);
    // Grass brushing the boot: a soft high rustle just after the heel.
    Mix(out, Norm(Shaped(Bandpass(Crackle(len, 25, 0.006, rng), 1900.0 * p, 0.9), Swell(len, 0.25))), 0.16);
    return Lowpass(out, 4500.0);
}

Buf StepWinter(int v) {
    Rng rng(SeedFor(2, v));
    const double p = Detune(v) * rng.range(0.97, 1.03);
    const double len = 0.15;
    Buf out = Scaled(Footfall(v, len, 100.0 * p, 0.012, 500.0 * p, rng), 0.6);
    // Packed snow collapsing: separate tiny grains, loudest just after contact.
    Buf crunch = Bandpass(Crackle(len, 38 + 6 * v, 0.0025, rng), 2300.0 * p, 0.8);
    Mix(out, Norm(Shaped(std::move(crunch), Swell(len, 0.2))), 0.55);
    Mix(out, Norm(Shaped(Bandpass(Noise(len, rng), 900.0 * p, 1.0), Strike(len, 0.01, 0.025))), 0.15);
    return Lowpass(out, 6000.0);
}

Buf StepDark(int v) {
    Rng rng(SeedFor(3, v));
    const double p = Detune(v) * rng.range(0.97, 1.03);
    const double len = 0.18;
    // A deeper, softer thud into wet moss.
    const double tau = rng.range(0.009, 0.012);
    Buf out = Footfall(v, len, 80.0 * p, tau, 280.0 * p, rng);
    // The squelch as the boot lifts out of the damp.
    Buf squelch = Filter(Noise(len, rng), Pass::Band, Glide(260.0 * p, 650.0 * p), 4.0);
    Mix(out, Norm(Shaped(std::move(squelch), Swell(len, 0.55))), 0.1);
    return Lowpass(out, 2500.0);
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

Buf AxeBlow(const Wood& w, Rng& rng) {
    Buf out;
    // The edge biting in: a very short bright click.
    Mix(out, Norm(Shaped(Highpass(Noise(0.015, rng), w.bite_freq), Strike(0.015, 0.0005, 0.003))), 0.7);
    // The trunk ringing.
    std::vector<Mode> modes = w.modes;
    for (Mode& m : modes) m.freq *= rng.range(0.97, 1.03);
    Mix(out, Norm(Ring(w.len, modes)), 1.0);
    // Fibres tearing under the blade.
    Mix(out, Norm(Shaped(Bandpass(Noise(w.len, rng), w.fibre_freq, 1.2), Strike(w.len, 0.001, 0.025))), 0.6);
    return Lowpass(out, w.lowpass);
}

// Blows are rounded off hard so they hit denser than the soft footsteps.
Buf Punchy(Buf b, double drive = 4.0) {
    return Saturate(std::move(b), drive);
}

Buf CutSummer(int v) {
    Rng rng(SeedFor(4, v));
    const double p = Detune(v);
    return Punchy(AxeBlow({{{190 * p, 1.0, 0.045},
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

Buf CutWinter(int v) {
    Rng rng(SeedFor(5, v));
    const double p = Detune(v);
    // Frozen wood rings higher and glassier.
    Buf out = AxeBlow({{{260 * p, 1.0, 0.05},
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
    Mix(out, Norm(Shaped(Highpass(Crackle(0.12, 30, 0.002, rng), 3500.0), Strike(0.12, 0.001, 0.035))), 0.4,
        0.01);
    Mix(out, Norm(Ring(0.22, {{3300 * p, 1.0, 0.06}, {4870 * p, 0.6, 0.04}, {6900 * p, 0.3, 0.025}})), 0.22,
        0.015);
    return Punchy(std::move(out), 5.5);  // its bite is the sharpest, so it needs the most rounding
}

Buf CutDark(int v) {
    Rng rng(SeedFor(6, v));
    const double p = Detune(v);
    const double len = 0.26;
    // Rotten, hollow trunks: low partials that ring longer, a muffled bite.
    Buf out =
        AxeBlow({{{140 * p, 1.0, 0.05}, {235 * p, 0.8, 0.07}, {560 * p, 0.4, 0.03}, {980 * p, 0.2, 0.015}},
                  1800.0,
                  700.0 * p,
                  2800.0,
                  len},
                 rng);
    // The cavity inside the trunk booming.
    Mix(out, Norm(Shaped(Bandpass(Noise(len, rng), 235.0 * p, 6.0), Strike(len, 0.004, 0.045))), 0.35);
    return Punchy(std::move(out));
}

// The last blow, the trunk giving way, the crown swishing down, the thud.
Buf CutLast() {
    Rng rng(700);
    Buf out = Norm(CutSummer(0));
    // Splintering fibres, faster and faster as the trunk gives.
    Buf crack = Crackle(0.45, 90, 0.004, rng);
    for (std::size_t i = 0; i < crack.size(); ++i) crack[i] *= std::pow(Position(i, crack.size()), 1.5);
    crack = Shaped(std::move(crack), Gate(0.45, 0.01, 0.08));
    Mix(out, Norm(Bandpass(std::move(crack), 1300.0, 0.8)), 0.5, 0.12);
    // The trunk groaning as it bends: a slow, deep creak.
    Buf groan = Creak(0.5, Glide(14.0, 45.0), {{170.0, 6.0, 1.0}, {420.0, 5.0, 0.6}, {820.0, 4.0, 0.3}}, rng);
    Mix(out, Norm(Shaped(std::move(groan), Swell(0.5, 0.65))), 0.45, 0.12);
    // The last fibres snapping.
    for (const auto& [gain, at] : {std::pair{0.6, 0.3}, std::pair{0.8, 0.4}, std::pair{1.0, 0.47}})
        Mix(out, Norm(Shaped(Bandpass(Noise(0.012, rng), 1800.0, 0.7), Strike(0.012, 0.0003, 0.0025))), gain,
            at);
    // The crown falling through the air.
    Buf swish = Filter(Noise(0.4, rng), Pass::Band, Glide(500.0, 2400.0), 1.0);
    Mix(out, Norm(Shaped(std::move(swish), Swell(0.4, 0.8))), 0.35, 0.33);
    // It hits the ground.
    Mix(out, Norm(Shaped(Tone(Wave::Sine, 0.15, 85.0, 40.0), Strike(0.15, 0.003, 0.05))), 0.9, 0.72);
    Mix(out, Norm(Shaped(Lowpass(Noise(0.15, rng), 500.0), Strike(0.15, 0.002, 0.035))), 0.6, 0.72);
    Mix(out, Norm(Shaped(Bandpass(Crackle(0.15, 40, 0.005, rng), 2500.0, 0.8), Strike(0.15, 0.005, 0.04))),
        0.25, 0.725);
    out.resize(Frames(1.0));
    return out;
}

// ------------------------------------------------------------ interface ---

Buf CloseWindow() {
    Buf out = Shaped(Tone(Wave::Sine, 0.14, 900.0, 500.0), Strike(0.14, 0.004, 0.045));
    Mix(out, Shaped(Tone(Wave::Triangle, 0.14, 450.0, 250.0), Strike(0.14, 0.004, 0.04)), 0.25);
    return FadeOut(std::move(out), 0.04);
}

Buf Tick() {
    Rng rng(800);
    Buf out = Ring(0.05, {{2400.0, 1.0, 0.008}, {5100.0, 0.4, 0.004}});
    Mix(out, Norm(Shaped(Highpass(Noise(0.003, rng), 4000.0), Strike(0.003, 0.0003, 0.0008))), 0.4);
    return out;
}

Buf Coin(double freq) {
    return Ring(0.3, {{freq, 1.0, 0.09}, {freq * 2.76, 0.6, 0.05}, {freq * 5.4, 0.3, 0.03}});
}

Buf Purchase() {
    Rng rng(801);
    Buf out;
    Mix(out, Coin(2100.0), 1.0, 0.0);
    Mix(out, Coin(2500.0), 0.8, 0.06);
    Mix(out, Coin(2300.0), 0.7, 0.11);
    // A rising glitter to say "done".
    for (int k = 0; k < 5; ++k)
        Mix(out, Note(Wave::Sine, 0.15, 3000.0 * std::pow(1.19, k), 0.002, 0.04), 0.35, 0.15 + 0.045 * k);
    Mix(out, Sparkle(0.45, 10, 4000.0, 7000.0, rng), 0.2, 0.05);
    out.resize(Frames(0.5));
    return out;
}

Buf Click() {
    Rng rng(802);
    Buf out = Norm(Lowpass(Note(Wave::Square, 0.06, 1000.0, 0.001, 0.008), 3000.0));
    Mix(out, Norm(Shaped(Highpass(Noise(0.004, rng), 2500.0), Strike(0.004, 0.0003, 0.001))), 0.3);
    return out;
}

Buf ErrorBuzz() {
    Buf out;
    for (const auto& [freq, at] : {std::pair{200.0, 0.0}, std::pair{150.0, 0.14}}) {
        Buf n = Tone(Wave::Square, 0.11, freq);
        Mix(n, Tone(Wave::Square, 0.11, freq * 1.01), 0.8);  // slight beating makes it buzz
        n = Shaped(Lowpass(std::move(n), 900.0), Strike(0.11, 0.005, 0.05));
        Mix(out, Shaped(std::move(n), Gate(0.11, 0.001, 0.02)), 1.0, at);
    }
    return out;
}

Buf Alchemy() {
    Rng rng(804);
    const double len = 0.5;
    Buf out(Frames(len), 0.0);
    for (int k = 0; k < 14; ++k) {
        const double freq = rng.range(350.0, 900.0);
        const double gain = rng.range(0.5, 1.0);
        const double at = rng.range(0.0, 0.42);
        Mix(out, Bubble(freq), gain, at);
    }
    // A faint simmer beneath the bubbles.
    Mix(out, Norm(Shaped(Lowpass(Noise(len, rng), 600.0), Swell(len, 0.4))), 0.12);
    out.resize(Frames(len));
    return out;
}

Buf Swoosh(double len, double f0, double f1, double peak, std::uint64_t seed) {
    Rng rng(seed);
    Buf out = Filter(Noise(len, rng), Pass::Band, Glide(f0, f1), 1.5);
    return Lowpass(Shaped(std::move(out), Swell(len, peak)), 4000.0);
}

Buf InventoryClose() {
    return Swoosh(0.28, 2200.0, 450.0, 0.35, 805);
}

Buf InventoryOpen() {
    Rng rng(806);
    Buf out = Norm(Swoosh(0.3, 400.0, 1800.0, 0.6, 807));
    // The bag's leather flap: a soft low pat and a little rustle.
    Mix(out, Norm(Shaped(Lowpass(Noise(0.08, rng), 600.0), Strike(0.08, 0.003, 0.02))), 0.5);
    Mix(out, Norm(Shaped(Bandpass(Crackle(0.3, 20, 0.006, rng), 1500.0, 1.0), Swell(0.3, 0.5))), 0.2);
    return out;
}

Buf Clink(double freq, double len) {
    return Ring(
        len,
        {{freq, 1.0, 0.07}, {freq * 1.55, 0.3, 0.05}, {freq * 2.3, 0.6, 0.045}, {freq * 3.9, 0.35, 0.025}});
}

Buf Equip() {
    Rng rng(807);
    Buf out = Norm(Clink(1850.0, 0.25));
    Mix(out, Norm(Shaped(Highpass(Noise(0.004, rng), 3000.0), Strike(0.004, 0.0003, 0.001))), 0.4);
    return out;
}

Buf Confirm() {
    Buf out;
    for (const auto& [freq, at] : {std::pair{587.33, 0.0}, std::pair{880.0, 0.09}}) {
        Buf n = Note(Wave::Triangle, 0.2, freq, 0.003, 0.07);
        Mix(n, Note(Wave::Sine, 0.2, freq * 2.0, 0.003, 0.04), 0.3);
        Mix(out, n, 1.0, at);
    }
    return FadeOut(std::move(out), 0.05);
}

// Unequipping plays the clink backwards, lower, so it reads as "taken off".
Buf Unequip() {
    Buf out = Shaped(Reversed(Clink(1250.0, 0.16)), Edges(Frames(0.16), 0.0, 0.003));
    Mix(out, Norm(Clink(1250.0, 0.06)), 0.15, 0.155);
    return out;
}

// ------------------------------------------------------- world & rewards ---

Buf LocationWhoosh() {
    Rng rng(900);
    const double len = 0.45;
    Buf out = Norm(
        Shaped(Filter(Noise(len, rng), Pass::Band, Arc(300.0, 2400.0, 700.0, 0.45), 1.2), Swell(len, 0.45)));
    Mix(out, Norm(Shaped(Lowpass(Noise(len, rng), 250.0), Swell(len, 0.5))), 0.35);
    return out;
}

Buf Pickup() {
    Buf out;
    Mix(out, Chime(0.3, 1318.5, 0.1), 0.8, 0.0);     // E6
    Mix(out, Chime(0.33, 1975.5, 0.12), 1.0, 0.07);  // B6
    return FadeOut(std::move(out), 0.1);
}

Buf LevelUp() {
    Rng rng(902);
    Buf out;
    constexpr std::array<double, 4> kArp = {523.25, 659.25, 783.99, 1046.5};  // C E G C
    for (std::size_t k = 0; k < kArp.size(); ++k) {
        Buf n = Lowpass(Note(Wave::Square, 0.25, kArp[k], 0.004, 0.09), 3500.0);
        Mix(n, Note(Wave::Triangle, 0.25, kArp[k] * 2.0, 0.004, 0.07), 0.5);
        Mix(out, n, 0.6, 0.085 * static_cast<double>(k));
    }
    // The held chord that crowns it.
    for (double f : kArp) {
        Buf n = Lowpass(Shaped(Tone(Wave::Square, 0.75, f), Strike(0.75, 0.01, 0.3)), 3000.0);
        Mix(out, n, 0.25, 0.36);
        Mix(out, Note(Wave::Sine, 0.75, f * 2.0, 0.01, 0.25), 0.2, 0.36);
    }
    Mix(out, Sparkle(0.75, 14, 3000.0, 6500.0, rng), 0.3, 0.36);
    out.resize(Frames(1.1));
    return FadeOut(std::move(out), 0.3);
}

Buf ChestOpen() {
    Rng rng(903);
    const double creak_len = 0.5;
    // The lid's hinge creaking.
    Buf hinge = Creak(creak_len, Arc(35.0, 90.0, 55.0, 0.5),
                      {{650.0, 8.0, 1.0}, {1150.0, 6.0, 0.7}, {1900.0, 5.0, 0.4}}, rng);
    Buf out = Norm(Shaped(std::move(hinge), Swell(creak_len, 0.4)));
    // The treasure glinting inside.
    Mix(out, Norm(Sparkle(0.6, 18, 3000.0, 7500.0, rng)), 0.55, 0.35);
    Mix(out, Chime(0.5, 1567.98, 0.15), 0.35, 0.38);  // G6
    out.resize(Frames(0.95));
    return out;
}

Buf Knock() {
    return Ring(0.15, {{210.0, 1.0, 0.04}, {520.0, 0.6, 0.03}, {980.0, 0.4, 0.018}, {1650.0, 0.2, 0.01}});
}

Buf ChestWindow() {
    Rng rng(904);
    Buf out;
    for (const auto& [gain, at] : {std::pair{1.0, 0.0}, std::pair{0.7, 0.09}}) {
        Buf k = Norm(Knock());
        Mix(k, Norm(Shaped(Lowpass(Noise(0.01, rng), 2500.0), Strike(0.01, 0.0005, 0.002))), 0.5);
        Mix(out, k, gain, at);
    }
    return out;
}

Buf WheelWindow() {
    Rng rng(905);
    Buf out;
    constexpr std::array<double, 6> kRun = {1046.5,  1174.66, 1318.51,
                                            1567.98, 1760.0,  2093.0};  // C D E G A C
    for (std::size_t k = 0; k < kRun.size(); ++k)
        Mix(out, Chime(0.4, kRun[k], 0.12), 0.6, 0.05 * static_cast<double>(k));
    Mix(out, Sparkle(0.6, 16, 3500.0, 8000.0, rng), 0.3, 0.05);
    out.resize(Frames(0.7));
    return out;
}

Buf Reward() {
    Buf out;
    // Ta-ta-taaa: two pickups and a held chord.
    Mix(out, Horn(0.1, 392.0), 0.6, 0.0);                                               // G4
    Mix(out, Horn(0.1, 392.0), 0.6, 0.12);                                              // G4
    for (double f : {523.25, 659.25, 783.99}) Mix(out, Horn(0.6, f, 0.25), 0.4, 0.24);  // C E G
    Mix(out, Chime(0.6, 2093.0, 0.15), 0.2, 0.24);
    return out;
}

Buf WheelSpin() {
    Rng rng(907);
    Buf out;
    // The pawl snapping over the teeth, faster and faster.
    double gap = 0.11;
    double gain = 0.6;
    for (double t = 0.0; t < 0.95; t += gap) {
        const double f = 2300.0 * rng.range(0.96, 1.04);
        Buf c = Ring(0.04, {{f, 1.0, 0.006}, {f * 1.6, 0.5, 0.004}, {900.0, 0.4, 0.01}});
        Mix(c, Norm(Shaped(Highpass(Noise(0.003, rng), 3000.0), Strike(0.003, 0.0002, 0.0008))), 0.5);
        Mix(out, c, gain, t);
        gap = std::max(0.03, gap * 0.86);
        gain = std::min(1.0, gain * 1.04);
    }
    out.resize(Frames(1.0));
    return FadeOut(std::move(out), 0.2);  // hands over to the spinning wheel
}

// A little shop door bell, swung so it rings twice.
Buf ShopBell() {
    auto bell = [] {
        const double f = 1320.0;
        return Ring(0.9, {{f, 1.0, 0.35},
                          {f * 2.003, 0.5, 0.22},
                          {f * 2.76, 0.35, 0.14},
                          {f * 5.4, 0.15, 0.06},
                          {f * 0.5, 0.1, 0.4}});
    };
    Buf out;
    Mix(out, bell(), 1.0, 0.0);
    Mix(out, bell(), 0.6, 0.13);
    out.resize(Frames(0.9));
    return FadeOut(std::move(out), 0.3);
}

Buf GoldenShimmer() {
    Rng rng(909);
    const double len = 0.9;
    Buf out(Frames(len), 0.0);
    // A cluster of slightly detuned high partials, trembling like light on gold.
    for (double f : {1760.0, 1766.0, 2637.0, 2645.0, 3520.0}) Mix(out, Tone(Wave::Sine, len, f), 0.25);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= 0.65 + 0.35 * std::sin(kTwoPi * 9.0 * Seconds(i));
    out = Shaped(std::move(out), Swell(len, 0.3));
    Mix(out, Shaped(Tone(Wave::Sine, len, 880.0, 1760.0), Swell(len, 0.4)), 0.2);
    Mix(out, Norm(Sparkle(len, 24, 4000.0, 9000.0, rng)), 0.4);
    return out;
}

// A log landing on the wood counter: a hollow wooden tock with a small bright ring of reward.
Buf LogsArrive() {
    Rng rng(911);
    Buf out = Ring(0.16, {{300.0, 1.0, 0.035}, {690.0, 0.55, 0.025}, {1480.0, 0.25, 0.012}});
    Mix(out, Norm(Shaped(Lowpass(Noise(0.008, rng), 3000.0), Strike(0.008, 0.0004, 0.002))), 0.35);
    Mix(out, Coin(2093.0), 0.18, 0.01);
    out.resize(Frames(0.3));
    return FadeOut(std::move(out), 0.08);
}

// ------------------------------------------------------------ finishing ---

// Every clip leaves the same way: no DC, no clicks at either end, -3 dBFS peak.
Buf Finish(Buf b) {
    b = Highpass(std::move(b), 25.0);
    const Buf fades = Edges(b.size(), 0.002, 0.008);
    b = Shaped(std::move(b), fades);
    // Take out any remaining offset in the shape of the fades, so the ends stay at zero.
    double sum = 0.0, weight = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) sum += b[i], weight += fades[i];
    for (std::size_t i = 0; i < b.size(); ++i) b[i] -= sum / std::max(weight, 1.0) * fades[i];
    return Norm(std::move(b), std::pow(10.0, -3.0 / 20.0));
}

void PutLe(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) f.put(static_cast<char>((v >> (8 * k)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& path, const Buf& b) {
    std::ofstream f(path, std::ios::binary);
    const auto data_bytes = static_cast<std::uint32_t>(b.size() * 2);
    f.write("RIFF", 4);
    PutLe(f, 36 + data_bytes, 4);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    PutLe(f, 16, 4);
    PutLe(f, 1, 2);  // PCM
    PutLe(f, 1, 2);  // mono
    PutLe(f, kRate, 4);
    PutLe(f, kRate * 2, 4);
    PutLe(f, 2, 2);
    PutLe(f, 16, 2);  // block align, bits per sample
    f.write("data", 4);
    PutLe(f, data_bytes, 4);
    for (double s : b) {
        const auto q = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
        PutLe(f, static_cast<std::uint16_t>(q), 2);
    }
    return static_cast<bool>(f);
}

struct Clip {
    std::string name;
    std::function<Buf()> make;
};

std::vector<Clip> AllClips() {
    std::vector<Clip> clips;
    for (int v = 0; v < 3; ++v) {
        const std::string n = std::to_string(v);
        clips.push_back({"step_summer_" + n, [v] { return StepSummer(v); }});
        clips.push_back({"step_winter_" + n, [v] { return StepWinter(v); }});
        clips.push_back({"step_dark_" + n, [v] { return StepDark(v); }});
        clips.push_back({"cut_summer_" + n, [v] { return CutSummer(v); }});
        clips.push_back({"cut_winter_" + n, [v] { return CutWinter(v); }});
        clips.push_back({"cut_dark_" + n, [v] { return CutDark(v); }});
    }
    const std::vector<Clip> rest = {
        {"cut_last", CutLast},
        {"close", CloseWindow},
        {"inventory_0", Tick},
        {"inventory_1", Purchase},
        {"inventory_2", Click},
        {"inventory_3", ErrorBuzz},
        {"inventory_4", Alchemy},
        {"inventory_5", InventoryClose},
        {"inventory_6", InventoryOpen},
        {"inventory_7", Equip},
        {"inventory_8", Confirm},
        {"inventory_9", Unequip},
        {"main_0", LocationWhoosh},
        {"main_1", Pickup},
        {"main_2", LevelUp},
        {"chest_0", ChestOpen},
        {"chest_1", ChestWindow},
        {"fortune_0", WheelWindow},
        {"fortune_1", Reward},
        {"fortune_2", WheelSpin},
        {"shop_open", ShopBell},
        {"midas_open", GoldenShimmer},
        {"logs_arrive", LogsArrive},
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
    for (const Clip& clip : AllClips()) {
        const std::filesystem::path path = dir / (clip.name + ".wav");
        if (!WriteWav(path, Finish(clip.make()))) {
            std::cerr << "cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
