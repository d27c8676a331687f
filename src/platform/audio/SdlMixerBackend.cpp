#include "platform/audio/SdlMixerBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace audio {

SdlMixerBackend::~SdlMixerBackend() {
    close();
}

bool SdlMixerBackend::open(std::string& error) {
    if (open_) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no audio: ") + SDL_GetError();
            return false;
        }
        ownsAudio_ = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudio_ = false;
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    frequency_ = frequency > 0 ? frequency : 44100;
    outputChannels_ = channels > 0 ? channels : 2;
    Mix_AllocateChannels(kChannels);
    owner_.fill(nullptr);
    open_ = true;
    return true;
}

void SdlMixerBackend::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, sound] : sounds_) {
        if (sound->chunk != nullptr) Mix_FreeChunk(sound->chunk);
    }
    sounds_.clear();
    Mix_CloseAudio();
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudio_ = false;
    open_ = false;
}

Mix_Chunk* SdlMixerBackend::chunkFor(const AudioClip& clip) {
    auto it = sounds_.find(clip.name);
    if (it != sounds_.end()) return it->second->chunk;
    auto sound = std::make_unique<Sound>();
    const std::vector<int16_t> mono = synthesize(soundKindFor(clip.name), clip.lengthSeconds, frequency_);
    sound->samples.resize(mono.size() * static_cast<size_t>(outputChannels_));
    for (size_t i = 0; i < mono.size(); ++i) {
        for (int c = 0; c < outputChannels_; ++c)
            sound->samples[i * static_cast<size_t>(outputChannels_) + c] = mono[i];
    }
    sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                                     static_cast<Uint32>(sound->samples.size() * sizeof(int16_t)));
    Mix_Chunk* chunk = sound->chunk;
    sounds_.emplace(clip.name, std::move(sound));
    return chunk;
}

void SdlMixerBackend::prepare(const std::string& clipName, float lengthSeconds) {
    if (open_) chunkFor(AudioClip{clipName, lengthSeconds});
}

int SdlMixerBackend::start(const AudioSource& source, const AudioClip& clip, int loops, float volume) {
    if (!open_) return -1;
    Mix_Chunk* chunk = chunkFor(clip);
    if (chunk == nullptr) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0 || channel >= kChannels) return -1;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    owner_[static_cast<size_t>(channel)] = &source;
    return channel;
}

void SdlMixerBackend::play(const AudioSource& source, const AudioClip& clip) {
    if (!open_) return;
    // The source's previous clip stops; its one-shots play on.
    for (int c = 0; c < kChannels; ++c) {
        if (owner_[static_cast<size_t>(c)] == &source && mainClip_[static_cast<size_t>(c)]) {
            Mix_HaltChannel(c);
            owner_[static_cast<size_t>(c)] = nullptr;
        }
    }
    const int channel = start(source, clip, source.loop ? -1 : 0, source.volume);
    if (channel >= 0) mainClip_[static_cast<size_t>(channel)] = true;
}

void SdlMixerBackend::playOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
    const int channel = start(source, clip, 0, source.volume * volumeScale);
    if (channel >= 0) mainClip_[static_cast<size_t>(channel)] = false;
}

void SdlMixerBackend::stop(const AudioSource& source) {
    if (!open_) return;
    for (int c = 0; c < kChannels; ++c) {
        if (owner_[static_cast<size_t>(c)] == &source) {
            Mix_HaltChannel(c);
            owner_[static_cast<size_t>(c)] = nullptr;
        }
    }
}

void SdlMixerBackend::sourceDestroyed(const AudioSource& source) {
    stop(source);
}

int SdlMixerBackend::channelsPlaying(const AudioSource& source) const {
    if (!open_) return 0;
    int count = 0;
    for (int c = 0; c < kChannels; ++c) {
        if (owner_[static_cast<size_t>(c)] == &source && Mix_Playing(c) != 0) ++count;
    }
    return count;
}

} // namespace audio
