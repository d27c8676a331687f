#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace audio {

enum class AudioEventKind { Play, OneShot, Stop };

struct AudioEvent {
    double time = 0.0; // the world's real time
    std::string object;
    std::string clip; // for Stop: the source's clip at the time, if any
    AudioEventKind kind = AudioEventKind::Play;
    float volume = 1.0f; // what it would sound at: the source's volume (x the one-shot's) x the master volume
};

// The headless backend: makes no sound and remembers what would have sounded, the latest
// `capacity` events (older ones are dropped so that long runs stay bounded).
class RecordingAudioBackend : public AudioBackend {
public:
    explicit RecordingAudioBackend(size_t capacity = 4096) : capacity_(capacity == 0 ? 1 : capacity) {}

    void play(const AudioSource& source, const AudioClip& clip) override;
    void playOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void stop(const AudioSource& source) override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return masterVolume_; }

    const std::deque<AudioEvent>& events() const { return events_; }
    size_t count(AudioEventKind kind, std::string_view clip) const;
    void clear() { events_.clear(); }

private:
    void record(const AudioSource& source, std::string_view clip, AudioEventKind kind, float volume);

    size_t capacity_;
    std::deque<AudioEvent> events_;
    float masterVolume_ = 1.0f;
};

} // namespace audio
