/*
 * Plays one tracked voice per source and forwards one-shots to the world's audio device. Starting
 * goes through stop(), and disabling stops the voice too.
 */
#include "platform/audio/audio_source.h"

#include "platform/core/world.h"

namespace engine {

ENGINE_TYPE_NAME(AudioSource)

void AudioSource::describe(Describe<AudioSource>& d) {
    d.ENGINE_FIELD(clip)
        .ENGINE_FIELD(loop)
        .ENGINE_FIELD(volume)
        .ENGINE_FIELD(play_on_awake)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

void AudioSource::play() {
    // Comes before the clip check, so playing with an empty clip still silences the previous one.
    stop();
    if (clip.empty()) return;
    voice_ = world().audio().play(clip.name, loop, volume);
}

void AudioSource::stop() {
    if (voice_) world().audio().stop(voice_);
    voice_ = 0;
}

bool AudioSource::is_playing() const { return voice_ && world().audio().is_playing(voice_); }

void AudioSource::play_one_shot(const AudioClip& c, float vol) {
    // The voice id is not kept, so stop() and is_playing() do not cover one-shots.
    if (!c.empty()) world().audio().play(c.name, false, vol);
}

void AudioSource::on_enable() {
    if (play_on_awake) play();
}

void AudioSource::on_disable() { stop(); }

}  // namespace engine
