#include "backends/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/asset_files.h"

namespace engine::sdl {
namespace {

int mixer_volume(float v) {
    if (!std::isfinite(v)) v = 0;
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path content_root, bool open_device) : root_(std::move(content_root)) {
    if (!open_device) return;
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_) {
        SDL_Log("audio: no audio system (%s); the game stays silent", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_Log("audio: no audio device (%s); the game stays silent", Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    generation_.assign(kChannels, 0);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        clips_.clear();
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        it->second.generation = scene_generation_;
        return it->second.chunk.get();
    }
    ChunkPtr chunk;
    if (const auto path = find_asset(root_, "sounds", name, {".wav", ".ogg"})) {
        chunk.reset(Mix_LoadWAV(path->c_str()));
        if (!chunk) SDL_Log("sound %s: cannot decode: %s", path->c_str(), Mix_GetError());
    } else {
        SDL_Log("sound %s: no file %s/sounds/%s.wav or .ogg", name.c_str(), root_.c_str(), name.c_str());
    }
    // A missing clip is remembered as null so it is reported once.
    return clips_.emplace(name, Clip{std::move(chunk), scene_generation_}).first->second.chunk.get();
}

void SdlAudio::release_unused() {
    ++scene_generation_;
    std::erase_if(clips_, [this](const auto& kv) {
        if (kv.second.generation + 1 >= scene_generation_) return false;
        for (int ch = 0; kv.second.chunk && ch < kChannels; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == kv.second.chunk.get()) return false;
        return true;
    });
}

VoiceId SdlAudio::play(const std::string& name, bool loop, float volume) {
    if (!open_) return 0;
    Mix_Chunk* chunk = clip(name);
    if (chunk == nullptr) return 0;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (Mix_Playing(ch)) continue;
        Mix_Volume(ch, mixer_volume(volume));
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) != ch) {
            SDL_Log("sound %s: cannot play: %s", name.c_str(), Mix_GetError());
            return 0;
        }
        if (paused_) Mix_Pause(ch);
        const std::uint32_t gen = ++generation_[static_cast<std::size_t>(ch)] & 0x3ffffff;
        return (gen << 6) | static_cast<std::uint32_t>(ch + 1);
    }
    return 0;  // every channel busy
}

int SdlAudio::channel_of(VoiceId voice) const {
    if (!open_ || voice == 0) return -1;
    const int ch = static_cast<int>(voice & 63) - 1;
    if (ch < 0 || ch >= kChannels) return -1;
    const std::uint32_t gen = generation_[static_cast<std::size_t>(ch)] & 0x3ffffff;
    return gen == (voice >> 6) ? ch : -1;
}

void SdlAudio::stop(VoiceId voice) {
    if (const int ch = channel_of(voice); ch >= 0) Mix_HaltChannel(ch);
}

bool SdlAudio::is_playing(VoiceId voice) const {
    const int ch = channel_of(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudio::set_volume(VoiceId voice, float volume) {
    if (const int ch = channel_of(voice); ch >= 0) Mix_Volume(ch, mixer_volume(volume));
}

void SdlAudio::pause_all(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace engine::sdl
