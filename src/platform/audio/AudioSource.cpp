/*
 * Keeps the playing state as times on the world's real clock and passes starts and stops on to the
 * backend service, if one is registered. Whether something sounds is answered from those times,
 * not by asking the backend, so the answer is the same without one.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioBackend.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace audio {

const eng::ClassInfo& AudioSource::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<AudioSource>("AudioSource")
                                           .operation<&AudioSource::play>("play")
                                           .operation<&AudioSource::stop>("stop");
    return info;
}

bool AudioSource::canPlay() const {
    // The object's flags, not the live state: a behaviour on the same object may play this
    // source from its own onEnable before the engine has reached this component.
    return isAttached() && enabled() && object().activeInHierarchy();
}

double AudioSource::now() const {
    return isAttached() ? world().time().realtime : 0.0;
}

bool AudioSource::clipPlaying() const {
    if (!playback_.playing) return false;
    // A 2 s clip started at 5 plays until just before 7. The length is the one copied by play(),
    // so assigning another `clip` meanwhile does not move the end.
    return loop || now() - playback_.startedAt < playback_.clipLength;
}

void AudioSource::play() {
    if (!clip || !canPlay()) return;
    playback_.playing = true;
    playback_.startedAt = now();
    playback_.clipLength = clip->lengthSeconds;
    if (AudioBackend* backend = world().service<AudioBackend>()) backend->play(*this, *clip);
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !canPlay()) return;
    // Only the latest end is kept: a 3 s one-shot at 10 and a 1 s one at 11 leave 13.
    playback_.oneShotsEndAt =
        std::max(playback_.oneShotsEndAt, now() + static_cast<double>(oneShot->lengthSeconds));
    if (AudioBackend* backend = world().service<AudioBackend>())
        backend->playOneShot(*this, *oneShot, volumeScale);
}

void AudioSource::stop() {
    playback_.playing = false;
    playback_.oneShotsEndAt = 0.0;
    if (!isAttached()) return;
    if (AudioBackend* backend = world().service<AudioBackend>()) backend->stop(*this);
}

bool AudioSource::isPlaying() const {
    return canPlay() && (clipPlaying() || now() < playback_.oneShotsEndAt);
}

double AudioSource::playbackTime() const {
    return canPlay() && clipPlaying() ? now() - playback_.startedAt : 0.0;
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    // The times are checked directly because isPlaying() answers false as soon as the source is
    // disabled or its object inactive, and the backend would then not be told to stop.
    if (clipPlaying() || now() < playback_.oneShotsEndAt) stop();
    playback_.playing = false;
    playback_.oneShotsEndAt = 0.0;
}

void AudioSource::onDestroy() {
    if (AudioBackend* backend = world().service<AudioBackend>()) backend->sourceDestroyed(*this);
}

} // namespace audio
