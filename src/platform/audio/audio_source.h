// An audio source on a scene object: plays its clip from the start, stops, loops.
// Restarting a playing source restarts its clip (no overlap).
#pragma once
#include "platform/audio/audio_device.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT_BODY()
public:
    AudioClip clip;
    bool loop = false;
    float volume = 1;
    bool play_on_awake = false;
    static void describe(Describe<AudioSource>& d);
    void play();
    void stop();
    bool is_playing() const;
    // Plays a clip once beside the source's own clip (not stopped by a restart).
    void play_one_shot(const AudioClip& c, float vol = 1);

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override { stop(); }

private:
    VoiceId voice_ = 0;
};

}  // namespace engine
