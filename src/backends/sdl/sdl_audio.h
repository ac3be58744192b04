// Sound through SDL2_mixer: clips from <root>/sounds/<name>.wav or .ogg, cached by name,
// one mixer channel per voice. Without an audio device it stays silent: every call
// returns 0 / false and nothing is logged beyond the one line at start.
#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine::sdl {

class SdlAudio final : public AudioDevice {
public:
    static constexpr int kChannels = 32;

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
    std::size_t clip_count() const { return clips_.size(); }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    Mix_Chunk* clip(const std::string& name);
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
    std::unordered_map<std::string, Clip> clips_;
};

}  // namespace engine::sdl
