// Sound through SDL2_mixer: clips from <root>/sounds/<name>.wav or .ogg, cached by name,
// one mixer channel per voice. A large clip (a music loop) is decoded on a thread the first
// time it is played: its voice holds a channel at once and starts sounding a frame or two
// later, so a scene does not wait for its music. Without an audio device it stays silent: every call
// returns 0 / false and nothing is logged beyond the one line at start.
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
    static constexpr std::uintmax_t kDecodeOnAThreadBytes = 512 * 1024;

    // Opens the default audio device unless `open_device` is false; `content_root` holds
    // the sounds/ folder.
    explicit SdlAudio(std::filesystem::path content_root, bool open_device = true);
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
    std::size_t clip_count() const { return clips_.size(); }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    Mix_Chunk* clip(const std::string& name);
    // Starts decoding a large clip on a thread; false if it is small (or missing).
    bool start_decoding(const std::string& name);
    bool channel_free(int ch) const;
    // The channel of a voice that is still the latest one on it, or -1.
    int channel_of(VoiceId voice) const;

    std::filesystem::path root_;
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
};

}  // namespace engine::sdl
