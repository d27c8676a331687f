/*
 * Turns every play, one-shot and stop into an event through one shared method, which adds the
 * time, the object's name and the master volume. The volume is fixed when the event is recorded,
 * so a later master volume changes only later events.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace audio {

void RecordingAudioBackend::record(const AudioSource& source, std::string_view clip, AudioEventKind kind,
                                   float volume) {
    // Dropping the oldest first keeps the size within the capacity, which is at least 1, so the
    // queue has something to pop here.
    if (events_.size() >= capacity_) events_.pop_front();
    const bool attached = source.isAttached();
    events_.push_back(AudioEvent{attached ? source.world().time().realtime : 0.0,
                                 attached ? source.object().name() : std::string(), std::string(clip), kind,
                                 volume * masterVolume_});
}

void RecordingAudioBackend::play(const AudioSource& source, const AudioClip& clip) {
    record(source, clip.name, AudioEventKind::Play, source.volume);
}

void RecordingAudioBackend::playOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
    record(source, clip.name, AudioEventKind::OneShot, source.volume * volumeScale);
}

void RecordingAudioBackend::stop(const AudioSource& source) {
    record(source, source.clip ? std::string_view(source.clip->name) : std::string_view(),
           AudioEventKind::Stop, 0.0f);
}

void RecordingAudioBackend::setMasterVolume(float volume) {
    // std::clamp would hand a NaN back unchanged and spoil the volume of the events that follow,
    // so it becomes full volume first.
    masterVolume_ = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
}

size_t RecordingAudioBackend::count(AudioEventKind kind, std::string_view clip) const {
    return static_cast<size_t>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& event) {
        return event.kind == kind && event.clip == clip;
    }));
}

} // namespace audio
