// The sound device seen by the engine core. A backend plays clips on it; without a device
// (a server, CI) the null device keeps silence and records nothing but what tests ask.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

using VoiceId = std::uint32_t;  // 0 means "no voice"

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a clip (asset name, e.g. "sfx/click_1") from its beginning. Returns 0 if it
    // cannot be played (unknown clip, no device).
    virtual VoiceId play(const std::string& clip, bool loop, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool is_playing(VoiceId voice) const = 0;
    virtual void set_volume(VoiceId voice, float volume) = 0;
    // Pauses and resumes every voice (app in the background).
    virtual void pause_all(bool paused) = 0;
};

}  // namespace engine
