#pragma once

namespace audio {

class AudioSource;
struct AudioClip;

// What actually makes sound. Registered as a world service
// (world.setService<audio::AudioBackend>(&backend)); without one, sources play silently and
// still keep their playing state.
//
// The source passed in is valid until sourceDestroyed() for it returns; a backend that maps
// sources to channels drops the mapping there. The backend must stay registered until the
// world is gone (or be unregistered first): tearing a world down stops its playing sources.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` on `source` from the beginning, replacing what the source played before
    // (but not its one-shots). Loop and volume are read from the source.
    virtual void play(const AudioSource& source, const AudioClip& clip) = 0;
    // Plays `clip` once over whatever the source plays, at source volume × `volumeScale`.
    virtual void playOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
    // Silences the source, its one-shots included.
    virtual void stop(const AudioSource& source) = 0;
    virtual void sourceDestroyed(const AudioSource& source) { (void)source; }
    // Scales everything it plays, what sounds now included (the player's volume; 0 is silence).
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
};

} // namespace audio
