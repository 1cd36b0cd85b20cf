// Sounds: a referee's whistle and a crowd's cheer, a booted ball's thump and a body's thud, made from
// tones and seeded noise at the rate they are heard, then written out labelled with half that rate.
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

static constexpr int kPlaySpeed = 2;
// 44100 samples a second. Every filter, phase and duration below is reckoned at this rate, so
// frequencies and seconds are given as they are heard, not as the file's header would have them.
static constexpr double kHeardRate = static_cast<double>(kRecordRate) * kPlaySpeed;
static constexpr double kTwoPi = 6.283185307179586;
static constexpr double kPeak = 0.85;
static constexpr double kFadeSeconds = 0.01;

// A fixed-seed generator, so that every run writes the same noise.
class Noise {
public:
    // The seed must not be zero: shifts and exclusive-ors of zero give zero, and the generator
    // would stay there.
    explicit Noise(uint32_t seed) : state(seed) {}

    // Uniform in [-1, 1).
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 2147483648.0 - 1.0;
    }

    // Uniform in [low, high).
    double between(double low, double high) { return low + (high - low) * (next() + 1.0) / 2.0; }

private:
    uint32_t state;
};

// A two-pole band-pass filter that rings at one frequency.
class Resonator {
public:
    // Coefficients of the usual second-order band-pass, divided through by a0. The term for the
    // previous input is zero in this filter, which is why there is no b1. A larger q gives a
    // narrower band and longer ringing; it must be above zero.
    Resonator(double hz, double q) {
        const double w = kTwoPi * hz / kHeardRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
    }

    double step(double x) {
        // Uses the two previous inputs and outputs, so the history is shifted only afterwards,
        // older value first. Call it once for each sample in order, as the tuning assumes steps of
        // one sample.
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double b0;
    double b2;
    double a1;
    double a2;
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};

class LowPass {
public:
    // The share of the last output that survives a sample. At 300 Hz it is exp(-0.0427), about
    // 0.96, so a new input counts for 4 percent; a higher cutoff keeps less and follows faster.
    explicit LowPass(double hz) : keep(std::exp(-kTwoPi * hz / kHeardRate)) {}

    double step(double x) {
        y = (1.0 - keep) * x + keep * y;
        return y;
    }

private:
    double keep;
    double y = 0.0;
};

static int samplesFor(double heardSeconds) {
    return static_cast<int>(heardSeconds * kHeardRate);
}

static double secondsAt(int sample) {
    return sample / kHeardRate;
}

// Scales the sound to a common loudness, fades its last moment out and rounds it to 16 bits.
static std::vector<int16_t> finished(const std::vector<double>& wave) {
    // Starts just above zero so that a silent wave is not divided by zero.
    double peak = 1e-9;
    for (const double v : wave) {
        peak = std::max(peak, std::fabs(v));
    }
    const int fade = samplesFor(kFadeSeconds);
    const int count = static_cast<int>(wave.size());
    std::vector<int16_t> samples(wave.size());
    for (int i = 0; i < count; ++i) {
        // Full until 441 samples before the end, then straight down to 0 on the last sample, so
        // that the sound does not stop with a click.
        const double tail = std::min(1.0, static_cast<double>(count - 1 - i) / fade);
        // After division by the peak no value exceeds 1, so the largest sample is 0.85 * 32767,
        // about 27852, and fits 16 bits.
        samples[i] = static_cast<int16_t>(std::lround(wave[i] / peak * kPeak * tail * 32767.0));
    }
    return samples;
}

// A falling tone that dies away: the body of a thump or a thud.
static double droppingTone(double t, double lowHz, double highHz, double fall, double decay, double* phase) {
    *phase += kTwoPi * (lowHz + (highHz - lowHz) * std::exp(-t / fall)) / kHeardRate;
    // The phase is summed sample by sample because the frequency moves; each tone needs its own
    // phase and one call a sample. The frequency starts at highHz and closes in on lowHz: for the
    // kick, 205 Hz has become about 110 Hz after 0.018 seconds.
    return std::sin(*phase) * std::exp(-t / decay);
}

std::vector<int16_t> kickSound() {
    static constexpr double kSeconds = 0.14;
    Noise noise(0x4b1c4u);
    Resonator leather(1800.0, 1.2);
    LowPass click(3000.0);
    std::vector<double> wave(samplesFor(kSeconds));
    double phase = 0.0;
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = secondsAt(static_cast<int>(i));
        // One noise value feeds both filters, so each must be stepped exactly once in the sum
        // below. The click dies first, then the leather, and the dropping tone carries on.
        const double n = noise.next();
        wave[i] = 0.9 * droppingTone(t, 55.0, 205.0, 0.018, 0.045, &phase) +
                  1.6 * leather.step(n) * std::exp(-t / 0.006) + 0.4 * click.step(n) * std::exp(-t / 0.002);
    }
    return finished(wave);
}

std::vector<int16_t> knockdownSound() {
    static constexpr double kSeconds = 0.36;
    static constexpr double kSecondBump = 0.09;
    static constexpr double kGruntSeconds = 0.2;
    Noise noise(0x7d0du);
    LowPass rumble(300.0);
    Resonator mouth(500.0, 3.0);
    Resonator throat(900.0, 4.0);
    std::vector<double> wave(samplesFor(kSeconds));
    double body = 0.0;
    double limbs = 0.0;
    double voice = 0.0;
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = secondsAt(static_cast<int>(i));
        double v = droppingTone(t, 40.0, 120.0, 0.03, 0.09, &body) + 0.9 * rumble.step(noise.next()) * std::exp(-t / 0.08);
        if (t >= kSecondBump) {
            // The second bump has its own phase and counts time from its own start, so it begins
            // at its full 110 Hz rather than partway down.
            v += 0.5 * droppingTone(t - kSecondBump, 45.0, 110.0, 0.02, 0.06, &limbs);
        }
        // An "oof": a falling buzz shaped by two mouth resonances.
        voice += (150.0 - 40.0 * t / kGruntSeconds) / kHeardRate;
        // The fraction of the cycle becomes a sawtooth from -1 up to 1: a voice of 3.25 gives
        // -0.5. Its many overtones give the resonators something to shape.
        const double buzz = 2.0 * (voice - std::floor(voice)) - 1.0;
        // Rises within 0.01 seconds and falls in a straight line to zero, passing 0.5 at 0.1
        // seconds.
        const double gruntLevel = (t < kGruntSeconds) ? std::min(1.0, t / 0.01) * (1.0 - t / kGruntSeconds) : 0.0;
        const double spoken = mouth.step(buzz) + 0.6 * throat.step(buzz);
        wave[i] = v + 0.8 * spoken * gruntLevel;
    }
    return finished(wave);
}

// When the referee blows, in heard seconds from the sound's start.
struct Blast {
    double start;
    double end;
};
static constexpr double kWhistlePitch = 2900.0;

// The referee's pea whistle: a high tone that the pea rattles in pitch and loudness, with breath.
static double whistleAt(double t, const Blast& blast, Noise& noise, Resonator& breath, double* phase) {
    static constexpr double kRattle = 38.0;
    if (t < blast.start || t > blast.end) {
        // Keeps the filter's clock running so that its ringing dies away between calls. No noise
        // is drawn and the phase stands still.
        breath.step(0.0);
        return 0.0;
    }
    const double rattle = std::sin(kTwoPi * kRattle * t);
    *phase += kTwoPi * (kWhistlePitch + 70.0 * rattle) / kHeardRate;
    // The product is zero at both ends of the blast, with 0.015 seconds to rise and 0.04 to fall,
    // so it neither starts nor stops with a click.
    const double level = std::min(1.0, (t - blast.start) / 0.015) * std::min(1.0, (blast.end - t) / 0.04);
    // The same rattle moves loudness between 0.5 and 1 and pitch between 2830 and 2970 Hz, so the
    // whistle is loudest where it is highest.
    return level * (0.75 + 0.25 * rattle) * (std::sin(*phase) + 0.6 * breath.step(noise.next()));
}

struct Voice {
    // Pitch and vibratoRate are in hertz, vibratoDepth is a fraction of the pitch, start is in
    // heard seconds and phase in cycles.
    double pitch;
    double vibratoRate;
    double vibratoDepth;
    double loudness;
    double start;
    double phase;
};

std::vector<int16_t> goalSound() {
    static constexpr double kSeconds = 3.2;
    static constexpr int kVoices = 48;
    static constexpr double kCheerStart = 0.25;
    static constexpr double kCheerSwell = 0.6;
    static constexpr double kFadeStart = 1.8;
    Noise noise(0x60a1u);
    static constexpr Blast kGoalBlast{0.05, 0.8};
    Resonator breath(kWhistlePitch, 8.0);
    std::vector<Voice> crowd;
    for (int v = 0; v < kVoices; ++v) {
        // A braced list is evaluated from left to right, so the draws reach the fields in a fixed
        // order. Reordering them changes the crowd and all the noise after it.
        crowd.push_back({noise.between(160.0, 330.0), noise.between(4.0, 7.0), noise.between(0.02, 0.04),
                         noise.between(0.5, 1.0), kCheerStart + noise.between(0.0, 0.4), noise.between(0.0, 1.0)});
    }
    Resonator open(750.0, 4.0);
    Resonator middle(1150.0, 5.0);
    Resonator bright(2500.0, 6.0);
    LowPass roar(1200.0);
    std::vector<double> wave(samplesFor(kSeconds));
    double whistlePhase = 0.0;
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = secondsAt(static_cast<int>(i));
        double voices = 0.0;
        for (Voice& v : crowd) {
            if (t < v.start) {
                continue;
            }
            // The pitch climbs by a tenth over the voice's first second, so 200 Hz ends at 220 Hz.
            const double rise = 1.0 + 0.1 * std::min(1.0, (t - v.start) / 1.0);
            const double hz = v.pitch * rise * (1.0 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t));
            v.phase += hz / kHeardRate;
            const double saw = 2.0 * (v.phase - std::floor(v.phase)) - 1.0;
            voices += v.loudness * saw * std::min(1.0, (t - v.start) / 0.15);
        }
        // The filters are linear, so filtering the sum gives the same result as filtering each
        // voice, with three steps a sample instead of three for each of 48 voices.
        const double shaped = open.step(voices) + 0.7 * middle.step(voices) + 0.3 * bright.step(voices);
        double swell = 0.0;
        if (t > kCheerStart) {
            // Full at 0.85 seconds. From 1.8 seconds the decay takes over, leaving about 0.37 at
            // 2.3 seconds and 0.06 at the end, which finished fades to nothing.
            swell = std::min(1.0, (t - kCheerStart) / kCheerSwell);
        }
        if (t > kFadeStart) {
            swell *= std::exp(-(t - kFadeStart) / 0.5);
        }
        const double cheer = swell * (0.12 * shaped + 0.5 * roar.step(noise.next()));
        // Must stay after the cheer: both draw from one generator, so swapping them would change
        // the noise each one gets.
        wave[i] = cheer + 1.1 * whistleAt(t, kGoalBlast, noise, breath, &whistlePhase);
    }
    return finished(wave);
}

std::vector<int16_t> whistleSound() {
    static constexpr double kSeconds = 0.5;
    // Ends 0.05 seconds before the sound does, so the closing fade falls on silence and leaves the
    // whistle's own release alone.
    static constexpr Blast kShortBlast{0.0, 0.45};
    Noise noise(0x3157u);
    Resonator breath(kWhistlePitch, 8.0);
    std::vector<double> wave(samplesFor(kSeconds));
    double phase = 0.0;
    for (size_t i = 0; i < wave.size(); ++i) {
        wave[i] = whistleAt(secondsAt(static_cast<int>(i)), kShortBlast, noise, breath, &phase);
    }
    return finished(wave);
}

static void putLittleEndian(std::FILE* file, uint32_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) {
        // Shifting takes the low byte first whatever the machine's byte order: 0x1234 in two bytes
        // is written as 34 12.
        std::fputc(static_cast<int>((value >> (8 * b)) & 0xFFu), file);
    }
}

bool writeWav(const std::string& path, const std::vector<int16_t>& samples) {
    static constexpr uint32_t kFormatChunkSize = 16;
    static constexpr uint32_t kPcm = 1;
    static constexpr uint32_t kChannels = 1;
    static constexpr uint32_t kBytesPerSample = 2;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const uint32_t dataSize = static_cast<uint32_t>(samples.size()) * kBytesPerSample;
    std::fputs("RIFF", file);
    // Counts all that follows this field: 4 for WAVE, 24 for the format chunk and 8 plus the data.
    // The whistle's 22050 samples make 44100 bytes of data and 44136 here.
    putLittleEndian(file, 4 + (8 + kFormatChunkSize) + (8 + dataSize), 4);
    std::fputs("WAVEfmt ", file);
    putLittleEndian(file, kFormatChunkSize, 4);
    putLittleEndian(file, kPcm, 2);
    putLittleEndian(file, kChannels, 2);
    // The label is half the rate used for synthesis, so a player that obeys it sounds an octave
    // low and lasts twice as long.
    putLittleEndian(file, kRecordRate, 4);
    putLittleEndian(file, kRecordRate * kChannels * kBytesPerSample, 4);
    putLittleEndian(file, kChannels * kBytesPerSample, 2);
    putLittleEndian(file, 8 * kBytesPerSample, 2);
    std::fputs("data", file);
    putLittleEndian(file, dataSize, 4);
    for (const int16_t s : samples) {
        // The cast keeps the two's complement bits, so -2 is written as FE FF.
        putLittleEndian(file, static_cast<uint16_t>(s), 2);
    }
    return std::fclose(file) == 0;
}
