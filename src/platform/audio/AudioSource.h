#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/RunState.h"

namespace audio {

// Plays clips at its object. Sound runs on real time: a time scale of 0 (pause) does not hold
// it. Whether the source is playing is worked out from the clip lengths and the world's real
// clock when asked, so nothing runs per frame.
//
// A source that is disabled or whose object is inactive plays nothing: play() is ignored, and
// disabling or hiding a playing source stops it.
class AudioSource : public eng::Cloneable<AudioSource> {
public:
    ENG_CLASS_INFO

    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f; // 0..1
    // Plays `clip` whenever the source becomes active and enabled.
    bool playOnAwake = false;

    // Plays `clip` from the start (restarting it if it is playing). Nothing without a clip.
    void play();
    // Plays `oneShot` once, over what the source plays; `clip` is left as it is.
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void stop();
    // The clip (while looping, or until its length has passed) or a one-shot is sounding.
    bool isPlaying() const;
    // Seconds since the clip was last started, while it plays; 0 otherwise.
    double playbackTime() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool canPlay() const;
    double now() const;
    bool clipPlaying() const;

    // A copy has the settings, not the playing state.
    struct Playback {
        bool playing = false;
        double startedAt = 0.0;
        double clipLength = 0.0;
        double oneShotsEndAt = 0.0;
    };
    eng::RunState<Playback> playback_;
};

} // namespace audio
