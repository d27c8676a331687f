#pragma once

#include "platform/audio/AudioBackend.h"

#include <array>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace audio {

// Plays the game's clips through SDL_mixer. Each clip name is synthesised once (SoundSynth)
// the first time it is asked for, or up front with prepare(); a source's clip and its
// one-shots get channels of their own, so stop() silences exactly that source.
class SdlMixerBackend : public AudioBackend {
public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Starts loading SDL_mixer and the codec libraries it brings on a thread of its own, so that
    // a window can open meanwhile; open() waits for it to finish. Keep the future until then (its
    // end waits too). Nothing to wait for where SDL_mixer is linked in (the browser).
    static std::future<void> preloadLibrary();
    // Opens the audio device; false with the reason when there is none.
    bool open(std::string& error);
    void close();
    bool isOpen() const { return open_; }

    // Synthesises the sounds of these clip names now, so that the first play costs nothing.
    void prepare(const std::string& clipName, float lengthSeconds);

    void play(const AudioSource& source, const AudioClip& clip) override;
    void playOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void stop(const AudioSource& source) override;
    void sourceDestroyed(const AudioSource& source) override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return masterVolume_; }

    // Channels now sounding for `source` (tests and diagnostics).
    int channelsPlaying(const AudioSource& source) const;
    // The mixer's volume (0..128) on the channel of the source's clip, -1 when it has none.
    int clipChannelVolume(const AudioSource& source) const;
    int sampleRate() const { return frequency_; }

    static constexpr int kChannels = 32;

private:
    struct Sound {
        std::vector<int16_t> samples; // interleaved for the device's channel count
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const AudioClip& clip);
    int start(const AudioSource& source, const AudioClip& clip, int loops, float volume);

    bool open_ = false;
    bool ownsAudio_ = false;
    int frequency_ = 44100;
    int outputChannels_ = 2;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    std::array<const AudioSource*, kChannels> owner_{};
    std::array<bool, kChannels> mainClip_{}; // the channel plays its owner's clip, not a one-shot
    // What each channel was asked to play at, before the master volume (older SDL_mixers, as the
    // browser's, have no master volume of their own).
    std::array<float, kChannels> channelVolume_{};
    float masterVolume_ = 1.0f;
};

} // namespace audio
