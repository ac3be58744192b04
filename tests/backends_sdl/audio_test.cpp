// SDL2_mixer voices on SDL's dummy audio driver (real mixing, no sound card), and the
// silent path when no device opens.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "backends/sdl/sdl_audio.h"

namespace engine::sdl {
namespace {

// A mono 16-bit 22050 Hz sine WAV of `seconds`.
void write_wav(const std::filesystem::path& p, double seconds) {
    const std::uint32_t rate = 22050, n = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::int16_t> samples(n);
    for (std::uint32_t i = 0; i < n; ++i) samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    u32(36 + n * 2);
    f << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f << "data";
    u32(n * 2);
    f.write(reinterpret_cast<const char*>(samples.data()), n * 2);
}

class SdlAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = std::filesystem::temp_directory_path() / ("nailspa_audio_" + std::to_string(::getpid()));
        write_wav(root_ / "sounds/sfx/long.wav", 5.0);
        write_wav(root_ / "sounds/sfx/blip.wav", 0.02);
        write_wav(root_ / "sounds/music/tune.wav", 40.0);  // large enough to stream
        std::filesystem::create_directories(root_ / "sounds/sfx");
        std::ofstream(root_ / "sounds/sfx/broken.wav") << "RIFF but not really";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root_); }
    void SetUp() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }
    void TearDown() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr); }

    static inline std::filesystem::path root_;
};

TEST_F(SdlAudioTest, VoicesPlayStopAndKeepTheirIdentityWhenChannelsAreReused) {
    SdlAudio audio(root_);
    if (!audio.has_device()) GTEST_SKIP() << "SDL's dummy audio driver is not available";

    const VoiceId first = audio.play("sfx/long", false, 0.5f);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(audio.is_playing(first));
    audio.stop(first);
    EXPECT_FALSE(audio.is_playing(first));

    // The freed channel is taken by the next clip; the old voice must not reach it.
    const VoiceId second = audio.play("sfx/long", true, 1.0f);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    audio.stop(first);
    audio.set_volume(first, 0);
    EXPECT_TRUE(audio.is_playing(second));
    EXPECT_FALSE(audio.is_playing(first));

    // Paused voices still count as playing and come back on resume.
    audio.pause_all(true);
    EXPECT_TRUE(audio.is_playing(second));
    audio.pause_all(false);
    EXPECT_TRUE(audio.is_playing(second));
    audio.stop(second);
    EXPECT_FALSE(audio.is_playing(second));
}

TEST_F(SdlAudioTest, ClipsOfAReleasedSceneAreFreedButNotWhileTheySound) {
    SdlAudio audio(root_);
    if (!audio.has_device()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    const VoiceId blip = audio.play("sfx/blip", false, 1);
    const VoiceId music = audio.play("sfx/long", true, 1);
    ASSERT_NE(music, 0u);
    for (int i = 0; i < 100 && audio.is_playing(blip); ++i) SDL_Delay(10);
    EXPECT_EQ(audio.clip_count(), 2u);
    audio.release_unused();  // the next scene is prepared: both still belong to this one
    EXPECT_EQ(audio.clip_count(), 2u);
    audio.release_unused();  // two scene changes on, neither played since
    EXPECT_EQ(audio.clip_count(), 1u);  // the looping one still sounds
    EXPECT_TRUE(audio.is_playing(music));
    audio.stop(music);
    audio.release_unused();
    EXPECT_EQ(audio.clip_count(), 0u);
    EXPECT_NE(audio.play("sfx/blip", false, 1), 0u);  // and loads again when wanted
}

TEST_F(SdlAudioTest, ALargeClipIsStreamedNotDecodedAndItsVoiceBehavesLikeAnyOther) {
    SdlAudio audio(root_);
    if (!audio.has_device()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    const VoiceId music = audio.play("music/tune", true, 0.6f);
    ASSERT_NE(music, 0u);
    EXPECT_TRUE(audio.is_streamed(music));
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 77);  // 0.6 of the mixer's 128
    for (int ch = 0; ch < SdlAudio::kChannels; ++ch) EXPECT_FALSE(Mix_Playing(ch)) << ch;
    EXPECT_TRUE(audio.is_playing(music));
    EXPECT_EQ(audio.clip_count(), 1u);

    audio.set_volume(music, 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    audio.pause_all(true);
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_TRUE(audio.is_playing(music));
    audio.pause_all(false);
    EXPECT_FALSE(Mix_PausedMusic());

    audio.stop(music);
    EXPECT_FALSE(audio.is_playing(music));
    EXPECT_FALSE(Mix_PlayingMusic());
    // Played again: a new voice the old one cannot stop.
    const VoiceId again = audio.play("music/tune", false, 1);
    ASSERT_NE(again, 0u);
    EXPECT_NE(again, music);
    audio.stop(music);
    audio.set_volume(music, 0);
    EXPECT_TRUE(audio.is_playing(again));
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_FALSE(audio.is_playing(music));

    // Kept across one scene change even when stopped; closed after two.
    audio.stop(again);
    audio.release_unused();
    EXPECT_EQ(audio.clip_count(), 1u);
    audio.release_unused();
    EXPECT_EQ(audio.clip_count(), 0u);
    EXPECT_TRUE(audio.is_streamed(audio.play("music/tune", true, 1)));  // and opens again when wanted
}

TEST_F(SdlAudioTest, ALargeClipWhileTheStreamIsTakenDecodesOnAThreadAndItsVoiceStartsWhenReady) {
    SdlAudio audio(root_);
    if (!audio.has_device()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    const VoiceId streamed = audio.play("music/tune", true, 0.6f);
    ASSERT_TRUE(audio.is_streamed(streamed));
    const VoiceId music = audio.play("music/tune", true, 0.6f);
    const VoiceId cancelled = audio.play("music/tune", false, 1);
    ASSERT_NE(music, 0u);
    ASSERT_NE(cancelled, 0u);
    EXPECT_FALSE(audio.is_streamed(music));
    EXPECT_NE(music & 63, cancelled & 63);  // each holds its own channel while it waits
    EXPECT_TRUE(audio.is_playing(music));
    audio.stop(cancelled);
    EXPECT_FALSE(audio.is_playing(cancelled));
    // Frames go by until the clip is decoded; then the voice sounds on its channel.
    const int channel = static_cast<int>(music & 63) - 1;
    for (int i = 0; i < 500 && !Mix_Playing(channel); ++i) {
        audio.update();
        SDL_Delay(10);
    }
    EXPECT_TRUE(Mix_Playing(channel));
    EXPECT_TRUE(audio.is_playing(music));
    EXPECT_TRUE(audio.is_playing(streamed));
    EXPECT_FALSE(audio.is_playing(cancelled));
    EXPECT_FALSE(Mix_Playing(static_cast<int>(cancelled & 63) - 1));  // the stopped one never started
    EXPECT_EQ(audio.clip_count(), 2u);  // the stream and the decoded clip
    // Decoded once: playing it again starts at once.
    const VoiceId again = audio.play("music/tune", false, 1);
    EXPECT_TRUE(Mix_Playing(static_cast<int>(again & 63) - 1));
}

TEST_F(SdlAudioTest, ShortClipsFinishAndEveryChannelCanBeBusy) {
    SdlAudio audio(root_);
    if (!audio.has_device()) GTEST_SKIP() << "SDL's dummy audio driver is not available";

    const VoiceId blip = audio.play("sfx/blip", false, 1);
    ASSERT_NE(blip, 0u);
    for (int i = 0; i < 100 && audio.is_playing(blip); ++i) SDL_Delay(10);
    EXPECT_FALSE(audio.is_playing(blip));

    std::vector<VoiceId> voices;
    for (int i = 0; i < SdlAudio::kChannels; ++i) voices.push_back(audio.play("sfx/long", false, 1));
    for (VoiceId v : voices) EXPECT_NE(v, 0u);
    EXPECT_EQ(audio.play("sfx/long", false, 1), 0u);  // all busy
    audio.stop(voices[3]);
    EXPECT_NE(audio.play("sfx/long", false, 1), 0u);
}

TEST_F(SdlAudioTest, UnknownOrBrokenClipsGiveNoVoice) {
    SdlAudio audio(root_);
    if (!audio.has_device()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    for (const char* name : {"sfx/missing", "sfx/broken", "../sounds/sfx/long", ""}) {
        EXPECT_EQ(audio.play(name, false, 1), 0u) << name;
        EXPECT_EQ(audio.play(name, false, 1), 0u) << name;  // and again, from the cache
    }
}

// The web build's sounds are OGG Vorbis, a tenth or less of their decoded size: a long tune
// there is as large to decode as its WAV, and must stream just the same; a short one is
// decoded whole, as its WAV would be.
TEST_F(SdlAudioTest, CompressedClipsStreamByTheirLength) {
    auto encode = [](const std::filesystem::path& ogg, int seconds) {
        const std::string cmd = "sox -n -r 22050 -c 1 -C 0 '" + ogg.string() + "' synth " + std::to_string(seconds) +
                                " pinknoise vol 0.3 2>/dev/null";
        return std::system(cmd.c_str()) == 0 && std::filesystem::exists(ogg);
    };
    std::filesystem::create_directories(root_ / "sounds/ogg");
    if (!encode(root_ / "sounds/ogg/long.ogg", 40) || !encode(root_ / "sounds/ogg/short.ogg", 2))
        GTEST_SKIP() << "sox cannot write OGG Vorbis here";
    ASSERT_LT(std::filesystem::file_size(root_ / "sounds/ogg/long.ogg"), SdlAudio::kLargeClipBytes);
    SdlAudio audio(root_);
    if (!audio.has_device()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    const VoiceId tune = audio.play("ogg/long", true, 1);
    ASSERT_NE(tune, 0u);
    EXPECT_TRUE(audio.is_streamed(tune));
    EXPECT_TRUE(Mix_PlayingMusic());
    const VoiceId blip = audio.play("ogg/short", false, 1);
    ASSERT_NE(blip, 0u);
    EXPECT_FALSE(audio.is_streamed(blip));
    audio.stop(tune);
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilentAndHarmless) {
    // Override priority: the SDL_AUDIODRIVER variable the test command sets would win otherwise.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no_such_driver", SDL_HINT_OVERRIDE);
    for (bool open : {true, false}) {
        SdlAudio audio(root_, open);
        EXPECT_FALSE(audio.has_device());
        const VoiceId v = audio.play("sfx/long", true, 1);
        EXPECT_EQ(v, 0u);
        EXPECT_FALSE(audio.is_playing(v));
        EXPECT_FALSE(audio.is_playing(12345));
        audio.stop(12345);
        audio.set_volume(12345, 0.5f);
        audio.pause_all(true);
        audio.pause_all(false);
    }
}

}  // namespace
}  // namespace engine::sdl
