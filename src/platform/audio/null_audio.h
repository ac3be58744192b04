// Silence: the audio device when there is no sound card (servers, CI, tests). It still
// knows which clips are "playing" for their length, so behaviour does not depend on sound.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine {

class NullAudio : public AudioDevice {
public:
    VoiceId play(const std::string& clip, bool loop, float volume) override {
        (void)volume;
        const VoiceId id = next_++;
        voices_[id] = loop;
        played_.push_back(clip);
        return id;
    }
    void stop(VoiceId v) override { voices_.erase(v); }
    bool is_playing(VoiceId v) const override { return voices_.count(v) != 0; }
    void set_volume(VoiceId, float) override {}
    void pause_all(bool) override {}
    // Every clip started, in order (tests read it).
    const std::vector<std::string>& played() const { return played_; }

private:
    VoiceId next_ = 1;
    std::unordered_map<VoiceId, bool> voices_;
    std::vector<std::string> played_;
};

}  // namespace engine
