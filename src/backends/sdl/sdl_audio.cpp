/*
 * Plays named clips through SDL_mixer and hands out voice ids that stop matching once their slot
 * is reused. A request goes to the one music stream if the clip is large and the stream is free,
 * else to a channel, either at once from the clip cache or after a thread has decoded it. Decoded
 * clips pass from the threads into the cache in update(), which has to run regularly or waiting
 * voices stay silent. Scene generations decide how long clips are kept.
 */
#include "backends/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <cmath>

#include "backends/sdl/asset_files.h"

namespace engine::sdl {
namespace {

// NaN and both infinities become 0, so an infinite volume is silent rather than full. With the
// mixer's maximum of 128, 0.5 gives 64.
int mixer_volume(float v) {
    if (!std::isfinite(v)) v = 0;
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path content_root, bool open_device, bool open_when_heard)
    : root_(std::move(content_root)), open_when_heard_(!open_device && open_when_heard) {
    if (open_device) this->open_device();
}

// If only the mixer fails to open, subsystem_ stays true so that the destructor still shuts the
// audio subsystem down.
bool SdlAudio::open_device() {
    open_when_heard_ = false;  // tried once only
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_) {
        SDL_Log("audio: no audio system (%s); the game stays silent", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_Log("audio: no audio device (%s); the game stays silent", Mix_GetError());
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    // One entry more than the channels, for the stream's slot; waiting_ has none, so kStreamSlot
    // must not index it.
    generation_.assign(kChannels + 1, 0);
    waiting_.assign(kChannels, std::nullopt);
    // A pause requested before the device existed was only remembered in paused_.
    if (paused_) pause_all(true);
    return true;
}

// Playback halts before its data is freed, and music and chunks go before Mix_CloseAudio; left to
// the members' own destructors, they would be freed after it.
SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        music_.reset();
        // get() blocks until the decoding thread ends. The future holds a bare pointer, so a chunk
        // update() has not collected is freed here.
        for (auto& [name, decoded] : decoding_)
            if (Mix_Chunk* c = decoded.get()) Mix_FreeChunk(c);
        decoding_.clear();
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

// When the generation goes from 5 to 6, a clip stamped 5 stays and one stamped 4 goes unless it is
// sounding. Null entries age out too, after which a missing file is looked up and reported again.
void SdlAudio::release_unused() {
    ++scene_generation_;
    if (music_ && music_generation_ + 1 < scene_generation_ && !Mix_PlayingMusic()) {
        music_.reset();
        music_name_.clear();
    }
    std::erase_if(clips_, [this](const auto& kv) {
        if (kv.second.generation + 1 >= scene_generation_) return false;
        for (int ch = 0; kv.second.chunk && ch < kChannels; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == kv.second.chunk.get()) return false;
        return true;
    });
}

namespace {

// A 60 KB .ogg counts as 600 KB and is large, while a .wav of that size is not. On error file_size
// returns a huge value, hence the check of ec.
bool is_large(const std::optional<std::filesystem::path>& path) {
    std::error_code ec;
    if (!path) return false;
    // OGG Vorbis (the web build's sounds) decodes to ten times its size and more.
    const std::uintmax_t decoded = std::filesystem::file_size(*path, ec) * (path->extension() == ".ogg" ? 10 : 1);
    return decoded >= SdlAudio::kLargeClipBytes && !ec;
}

}  // namespace

// The first voice on slot 0 is (1 << 6) | 1 = 65. Storing slot + 1 keeps an id from ever being 0,
// the value for no voice.
VoiceId SdlAudio::new_voice(int slot) {
    const std::uint32_t gen = ++generation_[static_cast<std::size_t>(slot)] & 0x3ffffff;
    return (gen << 6) | static_cast<std::uint32_t>(slot + 1);
}

// nullopt lets play() go on to a channel, while a voice of 0 ends the attempt there.
std::optional<VoiceId> SdlAudio::stream(const std::string& name, bool loop, float volume) {
    if (Mix_PlayingMusic()) {
        // Taken by another voice; the same clip again is a second voice of its own.
        return std::nullopt;
    }
    if (name != music_name_ || !music_) {
        const auto path = find_asset(root_, "sounds", name, {".wav", ".ogg"});
        if (!is_large(path)) return std::nullopt;
        music_.reset(Mix_LoadMUS(path->c_str()));
        music_name_ = name;
        if (!music_) {
            // Decoded whole instead, which reports the file if it is bad.
            SDL_Log("sound %s: cannot stream: %s", path->c_str(), Mix_GetError());
            music_name_.clear();
            return std::nullopt;
        }
    }
    music_generation_ = scene_generation_;
    Mix_VolumeMusic(mixer_volume(volume));
    // Music counts plays, so 1 is once; Mix_PlayChannel counts repeats, so there 0 is once.
    if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) {
        SDL_Log("sound %s: cannot play: %s", name.c_str(), Mix_GetError());
        return VoiceId{0};
    }
    if (paused_) Mix_PauseMusic();
    return new_voice(kStreamSlot);
}

bool SdlAudio::start_decoding(const std::string& name) {
    const auto path = find_asset(root_, "sounds", name, {".wav", ".ogg"});
    if (!is_large(path)) return false;
    // The thread works on its own copy of the path and touches no member; its result is picked up
    // through the future.
    decoding_.emplace(name, std::async(std::launch::async, [file = path->string()] {
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (c == nullptr) SDL_Log("sound %s: cannot decode: %s", file.c_str(), Mix_GetError());
        return c;
    }));
    return true;
}

// A channel reserved for a clip still decoding looks idle to the mixer, so waiting_ is checked as
// well.
bool SdlAudio::channel_free(int ch) const {
    return !Mix_Playing(ch) && !waiting_[static_cast<std::size_t>(ch)];
}

VoiceId SdlAudio::play(const std::string& name, bool loop, float volume) {
    if (!open_ && open_when_heard_ && volume > 0) open_device();
    if (!open_) return 0;
    if (!clips_.contains(name) && !decoding_.contains(name) && is_safe_asset_name(name)) {
        if (auto voice = stream(name, loop, volume)) return *voice;
    }
    Mix_Chunk* chunk = nullptr;
    // start_decoding runs only if the clip is neither cached nor already decoding, so two voices
    // can wait on one decode.
    const bool later = !clips_.contains(name) && (decoding_.contains(name) || start_decoding(name));
    if (!later) {
        chunk = clip(name);
        if (chunk == nullptr) return 0;
    }
    for (int ch = 0; ch < kChannels; ++ch) {
        if (!channel_free(ch)) continue;
        // The volume belongs to the channel, so a waiting voice has it already when update()
        // starts it.
        Mix_Volume(ch, mixer_volume(volume));
        if (later) {
            waiting_[static_cast<std::size_t>(ch)] = Waiting{name, loop};
        } else {
            if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) != ch) {
                SDL_Log("sound %s: cannot play: %s", name.c_str(), Mix_GetError());
                return 0;
            }
            if (paused_) Mix_Pause(ch);
        }
        return new_voice(ch);
    }
    return 0;  // every channel busy
}

// Finished clips are collected before waiting voices are started, in the same call: once decoding_
// is empty the early return would leave a voice waiting for good.
void SdlAudio::update() {
    if (!open_ || decoding_.empty()) return;
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        // A clip that failed is kept as null, so it is reported once.
        clips_.insert_or_assign(it->first, Clip{ChunkPtr(it->second.get()), scene_generation_});
        it = decoding_.erase(it);
    }
    for (int ch = 0; ch < kChannels; ++ch) {
        auto& w = waiting_[static_cast<std::size_t>(ch)];
        if (!w) continue;
        auto c = clips_.find(w->clip);
        if (c == clips_.end()) continue;  // still decoding
        // A null chunk starts nothing, and the reset below ends the voice. No new generation is
        // taken, so the id play() returned stays valid.
        if (c->second.chunk && Mix_PlayChannel(ch, c->second.chunk.get(), w->loop ? -1 : 0) == ch && paused_) {
            Mix_Pause(ch);
        }
        w.reset();
    }
}

// Voice 65 gives channel 0 and generation 1; after another sound starts there the generation is 2
// and 65 yields -1. A voice that merely ended still maps to its channel until then.
int SdlAudio::channel_of(VoiceId voice) const {
    if (!open_ || voice == 0) return -1;
    const int ch = static_cast<int>(voice & 63) - 1;
    if (ch < 0 || ch > kStreamSlot) return -1;
    const std::uint32_t gen = generation_[static_cast<std::size_t>(ch)] & 0x3ffffff;
    return gen == (voice >> 6) ? ch : -1;
}

void SdlAudio::stop(VoiceId voice) {
    const int ch = channel_of(voice);
    if (ch == kStreamSlot) {
        Mix_HaltMusic();
    } else if (ch >= 0) {
        // Only the reservation is dropped; the decode runs on and its clip still reaches the
        // cache.
        waiting_[static_cast<std::size_t>(ch)].reset();
        Mix_HaltChannel(ch);
    }
}

bool SdlAudio::is_playing(VoiceId voice) const {
    const int ch = channel_of(voice);
    if (ch == kStreamSlot) return Mix_PlayingMusic() != 0;
    return ch >= 0 && (Mix_Playing(ch) != 0 || waiting_[static_cast<std::size_t>(ch)]);
}

void SdlAudio::set_volume(VoiceId voice, float volume) {
    const int ch = channel_of(voice);
    if (ch == kStreamSlot) Mix_VolumeMusic(mixer_volume(volume));
    else if (ch >= 0) Mix_Volume(ch, mixer_volume(volume));
}

void SdlAudio::pause_all(bool paused) {
    // Recorded even without a device, and read by play(), stream() and update() so that sounds
    // started during a pause are held too.
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace engine::sdl
