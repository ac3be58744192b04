// Sound through SDL2_mixer: clips from <root>/sounds/<name>.wav or .ogg, cached by name,
// one mixer channel per voice. A large clip (a music loop) is streamed from its file through
// the mixer's one music stream, so it is never held decoded whole (tens of megabytes at the
// device's rate). A second large clip while the stream is taken is decoded on a thread
// instead: its voice holds a channel at once and starts sounding a frame or two later, so a
// scene does not wait for it. Without an audio device it stays silent: every call returns
// 0 / false and nothing is logged beyond the one line at start.
#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine::sdl {

class SdlAudio final : public AudioDevice {
public:
    static constexpr int kChannels = 32;
    // Clips from this size on are streamed (or, with the stream taken, decoded on a thread).
    static constexpr std::uintmax_t kLargeClipBytes = 512 * 1024;

    // Opens the default audio device unless `open_device` is false; then, with
    // `open_when_heard`, it opens with the first sound played at a volume above 0 (until
    // then every sound is silent anyway). `content_root` holds the sounds/ folder.
    explicit SdlAudio(std::filesystem::path content_root, bool open_device = true, bool open_when_heard = false);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    bool has_device() const { return open_; }

    VoiceId play(const std::string& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    bool is_playing(VoiceId voice) const override;
    void set_volume(VoiceId voice, float volume) override;
    void pause_all(bool paused) override;
    // Starts a generation (a scene change) and frees the clips not played in this or the
    // last one, unless they are sounding now.
    void release_unused();
    // Starts the voices whose clips have finished decoding; called once a frame.
    void update();
    // Clips held decoded, and the one open for streaming if any.
    std::size_t clip_count() const { return clips_.size() + (music_ ? 1 : 0); }
    // True while `voice` is the streamed one.
    bool is_streamed(VoiceId voice) const { return channel_of(voice) == kStreamSlot; }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    struct MusicDeleter {
        void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    };
    using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;
    // The voice slot after the mixer channels: the music stream.
    static constexpr int kStreamSlot = kChannels;

    // Streams a large clip if the stream is free: its voice, 0 if it cannot stream, nullopt
    // if the clip is not large (or missing).
    std::optional<VoiceId> stream(const std::string& name, bool loop, float volume);
    VoiceId new_voice(int slot);

    Mix_Chunk* clip(const std::string& name);
    // Starts decoding a large clip on a thread; false if it is small (or missing).
    bool start_decoding(const std::string& name);
    bool channel_free(int ch) const;
    // The channel of a voice that is still the latest one on it, or -1.
    int channel_of(VoiceId voice) const;

    // Starts the audio system and opens the device; false if there is none.
    bool open_device();

    std::filesystem::path root_;
    bool open_when_heard_ = false;
    bool subsystem_ = false;
    bool open_ = false;
    bool paused_ = false;
    // A voice is (generation << 6) | (channel + 1); a channel's generation grows with every
    // clip started on it, so an old voice never refers to a newer sound.
    std::vector<std::uint32_t> generation_;
    struct Clip {
        ChunkPtr chunk;
        std::uint64_t generation = 0;  // the last generation that played it
    };
    std::uint64_t scene_generation_ = 1;
    // A voice whose clip is still being decoded, by channel.
    struct Waiting {
        std::string clip;
        bool loop = false;
    };
    std::vector<std::optional<Waiting>> waiting_;
    std::unordered_map<std::string, std::future<Mix_Chunk*>> decoding_;
    std::unordered_map<std::string, Clip> clips_;
    // The clip open for streaming, kept while it sounds or was played in this or the last
    // generation, so a looping scene's music is not reopened each scene.
    std::string music_name_;
    MusicPtr music_;
    std::uint64_t music_generation_ = 0;
};

}  // namespace engine::sdl
