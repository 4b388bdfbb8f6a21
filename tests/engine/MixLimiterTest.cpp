/*
 * Checks `MixLimiter` on sums built the way the mixer builds them. `mixVoices` passes each voice
 * through `attenuateVoice`, adds them in `int`, clamps to 16 bits and counts the samples that
 * reach the rails. A fresh limiter then processes the interleaved stereo sum, and the peak must
 * not exceed `kLimit`. The third test decodes the game's own tracks and effects through
 * `SoundSystem` on SDL's dummy audio driver, then lines each effect's loudest frame up with each
 * track's loudest frames.
 */
#include "engine/platform/MixLimiter.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr int kRate = 44100;
// The limiter's ceiling as a 16-bit amplitude, rounded to the nearest step.
const int kLimit = int(std::lround(MixLimiter::kCeiling * 32767.0f));

using Pcm = std::vector<int16_t>; // interleaved stereo

int peakOf(const Pcm& pcm)
{
    // Peaks are measured in `int`, so -32768 counts as 32768 and does not overflow.
    int peak = 0;
    for (int16_t s : pcm)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// The mixer's sum of voices at full volume: each through the voice headroom, then added
// with 16-bit saturation. `saturated` counts the samples that hit the rails, which the
// limiter after it could no longer undo.
Pcm mixVoices(const std::vector<const Pcm*>& voices, size_t frames, int* saturated)
{
    // The running sum is kept in `int`, so loud voices add up past 16 bits before the clamp,
    // instead of wrapping.
    std::vector<int> sum(frames * 2, 0);
    for (const Pcm* voice : voices) {
        // A voice longer than the mix is cut to `frames`, and a shorter one adds only its own
        // samples. Attenuation runs on this copy, so the caller's PCM is left unchanged.
        Pcm quieter(voice->begin(), voice->begin() + long(std::min(voice->size(), frames * 2)));
        MixLimiter::attenuateVoice(quieter.data(), quieter.size());
        for (size_t i = 0; i < quieter.size(); ++i)
            sum[i] += quieter[i];
    }
    Pcm out(frames * 2);
    for (size_t i = 0; i < out.size(); ++i) {
        // A sum at exactly 32767, or at -32767 and below, counts as a hit on the rails.
        if (std::abs(sum[i]) >= 32767)
            ++*saturated;
        out[i] = int16_t(std::clamp(sum[i], -32768, 32767));
    }
    return out;
}

Pcm sine(double frequency, double amplitude, size_t frames)
{
    Pcm pcm(frames * 2);
    for (size_t f = 0; f < frames; ++f)
        pcm[2 * f] = pcm[2 * f + 1]
            = int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * frequency * f / kRate)));
    return pcm;
}

TEST(MixLimiterTest, QuietMixesPassUnchangedAndOverloadsStayUnderTheCeiling)
{
    const Pcm quiet = sine(440, 0.1, kRate / 2);
    const Pcm loud = sine(110, 0.95, kRate / 2);
    // `i / 200` counts samples, so each half period is 100 stereo frames. That is a 200-frame
    // period, 220.5 Hz at 44100.
    const Pcm square = [] {
        Pcm p(size_t(kRate) * 2);
        for (size_t i = 0; i < p.size(); ++i)
            p[i] = (i / 200) % 2 ? 32767 : -32768;
        return p;
    }();
    struct Case {
        const char* what;
        std::vector<const Pcm*> voices;
        size_t frames;
    };
    const Case cases[] = {
        { "one quiet voice", { &quiet }, quiet.size() / 2 },
        { "two loud sines in phase", { &loud, &loud }, loud.size() / 2 },
        { "three full-scale squares", { &square, &square, &square }, square.size() / 2 },
    };
    for (const Case& c : cases) {
        int saturated = 0;
        Pcm out = mixVoices(c.voices, c.frames, &saturated);
        // A new limiter for each case, so gain lowered by one case never carries into the next.
        MixLimiter limiter(kRate);
        limiter.process(out.data(), c.frames, 2);
        EXPECT_LE(peakOf(out), kLimit) << c.what;
        // Only the single quiet voice is compared sample by sample. Headroom plus limiter must
        // return it within one step of its raw input.
        if (c.voices.size() == 1) {
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_NEAR(out[i], quiet[i], 1) << c.what << " at " << i;
        }
    }
}

TEST(MixLimiterTest, GivesTheLevelBackAfterALoudMoment)
{
    const Pcm loud = sine(110, 0.95, kRate / 4);
    const Pcm quiet = sine(440, 0.1, kRate);
    int saturated = 0;
    // Two in-phase loud sines for a quarter second, then one second of a quiet sine. Both
    // `saturated` counts go to the same variable, which is never checked.
    Pcm out = mixVoices({ &loud, &loud }, loud.size() / 2, &saturated);
    Pcm tail = mixVoices({ &quiet }, quiet.size() / 2, &saturated);
    // One limiter processes both blocks, so the gain it lowers during the burst carries into the
    // tail.
    MixLimiter limiter(kRate);
    limiter.process(out.data(), out.size() / 2, 2);
    EXPECT_LT(limiter.currentGain(), 0.6f);
    limiter.process(tail.data(), tail.size() / 2, 2);
    // A second after the burst the quiet sine is back at its own level.
    EXPECT_GT(limiter.currentGain(), 0.99f);
    // The last 4410 samples are the final 50 ms. Their peak must match the quiet sine's own peak
    // within 50 steps.
    EXPECT_NEAR(peakOf(Pcm(tail.end() - 4410, tail.end())), peakOf(quiet), 50);
}

// Every effect the game plays once, over every piece of music, as the mixer adds them: the
// effect's loudest moment is laid on each of the track's loudest moments, and the moment
// the last Bebo earns an extra life plays three effects at once. Nothing may reach the
// mixer's rails, and nothing may leave the limiter above its ceiling.
TEST(MixLimiterTest, NoEffectOverAnyTrackPassesFullScale)
{
    // An overwrite flag of 0 keeps any driver already chosen. Otherwise SDL's dummy driver lets
    // the sound system start without an audio device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    harness() = HarnessOptions {};
    SoundSystem* system = nullptr;
    ASSERT_EQ(SoundSystem::create(&system), SOUND_OK);
    // `release` is the deleter, so the system is freed even when a later ASSERT returns early.
    std::unique_ptr<SoundSystem, int (*)(SoundSystem*)> owner(system, [](SoundSystem* s) { return s->release(); });
    ASSERT_EQ(system->init(4), SOUND_OK);
    auto decode = [&](const std::string& name) {
        Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(std::string(TOBRIN_SOURCE_DIR) + "/assets/audio/" + name, SOUND_LOOP_OFF, &sound),
            SOUND_OK)
            << name;
        // A failed load gives empty PCM, and that track then fails the length check below.
        Pcm pcm = sound ? sound->samples() : Pcm {};
        if (sound)
            sound->release();
        return pcm;
    };

    const char* trackNames[] = { "Intro.mp3", "Title.mp3", "wave.mp3", "grassy.mp3", "desert.mp3", "snowy.mp3",
        "overworld.mp3", "match.mp3" };
    const std::vector<std::vector<const char*>> effectSets
        = { { "Explode.wav" }, { "jump.mp3" }, { "bebo_freed.wav" }, { "click.wav" }, { "crayon_draw.wav" },
              { "block_fade.wav" }, { "powerup.wav" }, { "exit_open.wav" }, { "level_complete.wav" },
              { "extra_life.wav" }, { "invincible.wav" }, { "bebo_freed.wav", "exit_open.wav", "extra_life.wav" } };
    // Each effect is decoded once, even though names such as `bebo_freed.wav` appear in two sets.
    std::vector<std::pair<std::string, Pcm>> effects;
    for (const auto& set : effectSets)
        for (const char* name : set)
            if (std::none_of(effects.begin(), effects.end(), [&](const auto& e) { return e.first == name; }))
                effects.emplace_back(name, decode(name));
    // Every name used later is in `effectSets`, so the search always finds an entry.
    auto effect = [&](const char* name) -> const Pcm& {
        return std::find_if(effects.begin(), effects.end(), [&](const auto& e) { return e.first == name; })->second;
    };

    const size_t lead = kRate / 2; // music the limiter hears before the effect starts
    for (const char* trackName : trackNames) {
        const Pcm track = decode(trackName);
        // A track must be longer than four seconds of stereo samples.
        ASSERT_GT(track.size(), 2 * 4 * size_t(kRate)) << trackName;
        const size_t frames = track.size() / 2;
        // The track's eight loudest frames, at least a second apart.
        std::vector<size_t> order(frames);
        for (size_t f = 0; f < frames; ++f)
            order[f] = f;
        auto loudness
            = [&](size_t f) { return std::max(std::abs(int(track[2 * f])), std::abs(int(track[2 * f + 1]))); };
        // Only the 4096 loudest frames are sorted. Loudness is the louder of the two channels.
        std::partial_sort(order.begin(), order.begin() + 4096, order.end(),
            [&](size_t a, size_t b) { return loudness(a) > loudness(b); });
        std::vector<size_t> loudest;
        // Takes frames greedily from the loudest down, keeping one only if it is more than a
        // second from each frame already kept. Stops at eight, or earlier if the 4096 run out.
        for (size_t i = 0; i < 4096 && loudest.size() < 8; ++i)
            if (std::all_of(loudest.begin(), loudest.end(),
                    [&](size_t l) { return std::max(l, order[i]) - std::min(l, order[i]) > size_t(kRate); }))
                loudest.push_back(order[i]);

        for (const auto& set : effectSets) {
            std::string what = std::string(trackName) + " +";
            // `length` is the longest effect in the set. `peakFrame` is the loudest left-channel
            // frame of the first effect only.
            size_t length = 0, peakFrame = 0;
            for (const char* name : set) {
                what += std::string(" ") + name;
                const Pcm& fx = effect(name);
                length = std::max(length, fx.size() / 2);
            }
            const Pcm& first = effect(set.front());
            for (size_t f = 0; f < first.size() / 2; ++f)
                if (std::abs(int(first[2 * f])) > std::abs(int(first[2 * peakFrame])))
                    peakFrame = f;
            for (size_t at : loudest) {
                // The music from `lead` frames before the effect starts, looped as the game loops it.
                const size_t start = (at + frames - peakFrame % frames + frames - lead) % frames;
                const size_t span = lead + length;
                Pcm music(span * 2);
                for (size_t f = 0; f < span; ++f) {
                    // The modulo wraps past the track's end, like the game's loop.
                    music[2 * f] = track[2 * ((start + f) % frames)];
                    music[2 * f + 1] = track[2 * ((start + f) % frames) + 1];
                }
                std::vector<Pcm> delayed;
                for (const char* name : set) {
                    // Each effect starts after `lead` frames of silence and is zero-padded to
                    // `span`, so all voices in the set line up with the music.
                    Pcm d(lead * 2, 0);
                    const Pcm& fx = effect(name);
                    d.insert(d.end(), fx.begin(), fx.end());
                    d.resize(span * 2, 0);
                    delayed.push_back(std::move(d));
                }
                std::vector<const Pcm*> voices { &music };
                for (const Pcm& d : delayed)
                    voices.push_back(&d);
                int saturated = 0;
                Pcm out = mixVoices(voices, span, &saturated);
                // A hit on the rails here can't be undone by the limiter, so it is checked before
                // the limiter runs.
                EXPECT_EQ(saturated, 0) << what << " at frame " << at << ": the mixer's sum reached its rails";
                MixLimiter limiter(kRate);
                limiter.process(out.data(), span, 2);
                EXPECT_LE(peakOf(out), kLimit) << what << " at frame " << at;
            }
        }
    }
}

} // namespace
