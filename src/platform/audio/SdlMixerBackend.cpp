/*
 * Synthesises one sound per clip name, plays it through SDL_mixer and keeps a table of which
 * source owns which channel. Clips and one-shots both go through start(), which takes a free
 * channel and notes its owner and volume; the caller then marks whether it carries the source's
 * clip. Stopping, volume changes and queries walk that table. Sounds need a successful open()
 * first, while a master volume set earlier is kept for them. An owner entry outlives a sound that
 * ends by itself, so it does not prove that the channel is sounding.
 */
#include "platform/audio/SdlMixerBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

namespace audio {

namespace {

// On the desktop, SDL_mixer and the codec libraries it brings (some thirty) are loaded for a
// window only (while it opens, or when it opens the sound), not at every start: a headless run
// never needs them, and loading them took about as long as the rest of a headless start-up. The
// browser build links it in.
struct Mixer {
    // Taking the types from SDL_mixer's own declarations lets the compiler check calls through
    // these pointers like direct ones.
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    std::string error; // why it could not be loaded; empty once it is

#if defined(__EMSCRIPTEN__)
    Mixer()
        : openAudio(&Mix_OpenAudio), querySpec(&Mix_QuerySpec), allocateChannels(&Mix_AllocateChannels),
          haltChannel(&Mix_HaltChannel), freeChunk(&Mix_FreeChunk), closeAudio(&Mix_CloseAudio),
          quickLoadRaw(&Mix_QuickLoad_RAW), playChannel(&Mix_PlayChannel), volume(&Mix_Volume),
          playing(&Mix_Playing) {}
#else
    Mixer() {
        // RTLD_NOW resolves the library's functions here, so an unusable library is noticed now
        // and not at the first sound.
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            // dlerror() may return null, which must not be assigned to a std::string.
            const char* why = dlerror();
            error = why != nullptr ? why : "libSDL2_mixer-2.0.so.0 not found";
            return;
        }
        // Kept loaded for the life of the process, as a linked library would be.
        bool found = true;
        // Looks up one function and casts it to the type of the member it fills. One miss leaves
        // `found` false for good, so a single check after the last lookup covers them all.
        const auto find = [&](const char* name, auto& function) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            found = found && function != nullptr;
        };
        find("Mix_OpenAudio", openAudio);
        find("Mix_QuerySpec", querySpec);
        find("Mix_AllocateChannels", allocateChannels);
        find("Mix_HaltChannel", haltChannel);
        find("Mix_FreeChunk", freeChunk);
        find("Mix_CloseAudio", closeAudio);
        find("Mix_QuickLoad_RAW", quickLoadRaw);
        find("Mix_PlayChannel", playChannel);
        find("Mix_Volume", volume);
        find("Mix_Playing", playing);
        if (!found) error = "libSDL2_mixer-2.0.so.0 lacks a function it should have";
    }
#endif
};

// Loaded once, by the first thread that asks; any other waits for it.
Mixer& mixer() {
    static Mixer loaded;
    return loaded;
}

} // namespace

std::future<void> SdlMixerBackend::preloadLibrary() {
#if defined(__EMSCRIPTEN__)
    return {};
#else
    // A failed load is not reported through the future: the reason stays in the Mixer's `error`,
    // where open() finds it.
    return std::async(std::launch::async, [] { mixer(); });
#endif
}

SdlMixerBackend::~SdlMixerBackend() {
    close();
}

bool SdlMixerBackend::open(std::string& error) {
    if (open_) return true;
    Mixer& mix = mixer();
    if (!mix.error.empty()) {
        error = "no audio: " + mix.error;
        return false;
    }
    // The audio subsystem is started only if it is not running yet, and ownsAudio_ records that,
    // so close() does not shut down audio that other code started.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no audio: ") + SDL_GetError();
            return false;
        }
        ownsAudio_ = true;
    }
    if (mix.openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The message is copied before the subsystem is quit, as that call could replace SDL's
        // last error.
        error = std::string("no audio device: ") + Mix_GetError();
        if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudio_ = false;
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at another rate or channel count than asked for. The samples are handed
    // over raw, without conversion, so they must be made for what was really opened or they would
    // play at the wrong speed.
    mix.querySpec(&frequency, &format, &channels);
    frequency_ = frequency > 0 ? frequency : 44100;
    outputChannels_ = channels > 0 ? channels : 2;
    mix.allocateChannels(kChannels);
    // close() leaves the old entries in place; they are not read while open_ is false and must be
    // gone before it turns true.
    owner_.fill(nullptr);
    open_ = true;
    return true;
}

void SdlMixerBackend::close() {
    if (!open_) return;
    // The order matters: channels are halted before their chunks are freed, chunks before the
    // samples they point into, and the device closes last.
    mixer().haltChannel(-1);
    for (auto& [name, sound] : sounds_) {
        if (sound->chunk != nullptr) mixer().freeChunk(sound->chunk);
    }
    sounds_.clear();
    mixer().closeAudio();
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudio_ = false;
    open_ = false;
}

// The name alone is the key, so the length given at the first request holds for that name until
// close() empties the map.
Mix_Chunk* SdlMixerBackend::chunkFor(const AudioClip& clip) {
    auto it = sounds_.find(clip.name);
    if (it != sounds_.end()) return it->second->chunk;
    auto sound = std::make_unique<Sound>();
    const std::vector<int16_t> mono = synthesize(soundKindFor(clip.name), clip.lengthSeconds, frequency_);
    sound->samples.resize(mono.size() * static_cast<size_t>(outputChannels_));
    for (size_t i = 0; i < mono.size(); ++i) {
        // Each mono sample is repeated for every output channel: in stereo, samples a, b become a,
        // a, b, b, with b at indexes 2 and 3.
        for (int c = 0; c < outputChannels_; ++c)
            sound->samples[i * static_cast<size_t>(outputChannels_) + c] = mono[i];
    }
    // SDL_mixer keeps this pointer and does not copy the samples, so the vector must not change or
    // go away while the chunk exists. The length is in bytes: 1000 mono samples in stereo are 2000
    // values, or 4000 bytes.
    sound->chunk = mixer().quickLoadRaw(reinterpret_cast<Uint8*>(sound->samples.data()),
                                        static_cast<Uint32>(sound->samples.size() * sizeof(int16_t)));
    Mix_Chunk* chunk = sound->chunk;
    sounds_.emplace(clip.name, std::move(sound));
    return chunk;
}

void SdlMixerBackend::prepare(const std::string& clipName, float lengthSeconds) {
    // Before open() the device's rate and channel count are not known, so nothing is made then.
    if (open_) chunkFor(AudioClip{clipName, lengthSeconds});
}

int SdlMixerBackend::start(const AudioSource& source, const AudioClip& clip, int loops, float volume) {
    if (!open_) return -1;
    Mix_Chunk* chunk = chunkFor(clip);
    if (chunk == nullptr) return -1;
    // Channel -1 asks for the first free one. With all of them busy the call fails and the new
    // sound is dropped; none that is playing gets cut off.
    const int channel = mixer().playChannel(-1, chunk, loops);
    if (channel < 0 || channel >= kChannels) return -1;
    channelVolume_[static_cast<size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
    // Set at every start, because a channel keeps the volume of its previous sound. A volume of
    // 0.5 under a master of 0.5 gives 32 of 128.
    mixer().volume(channel, static_cast<int>(channelVolume_[static_cast<size_t>(channel)] * masterVolume_ *
                                             MIX_MAX_VOLUME));
    owner_[static_cast<size_t>(channel)] = &source;
    return channel;
}

void SdlMixerBackend::play(const AudioSource& source, const AudioClip& clip) {
    if (!open_) return;
    // The source's previous clip stops; its one-shots play on.
    for (int c = 0; c < kChannels; ++c) {
        if (owner_[static_cast<size_t>(c)] == &source && mainClip_[static_cast<size_t>(c)]) {
            mixer().haltChannel(c);
            owner_[static_cast<size_t>(c)] = nullptr;
        }
    }
    // A loop count of -1 repeats without end; 0 plays the clip once.
    const int channel = start(source, clip, source.loop ? -1 : 0, source.volume);
    if (channel >= 0) mainClip_[static_cast<size_t>(channel)] = true;
}

void SdlMixerBackend::playOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
    const int channel = start(source, clip, 0, source.volume * volumeScale);
    // The flag must be cleared, as the channel may have carried a clip before; left true, the
    // source's next play() would halt this one-shot.
    if (channel >= 0) mainClip_[static_cast<size_t>(channel)] = false;
}

void SdlMixerBackend::stop(const AudioSource& source) {
    if (!open_) return;
    for (int c = 0; c < kChannels; ++c) {
        if (owner_[static_cast<size_t>(c)] == &source) {
            mixer().haltChannel(c);
            owner_[static_cast<size_t>(c)] = nullptr;
        }
    }
}

void SdlMixerBackend::sourceDestroyed(const AudioSource& source) {
    // Besides silencing the source, this removes its address from the table, so a later source
    // created at the same address does not inherit its channels.
    stop(source);
}

void SdlMixerBackend::setMasterVolume(float volume) {
    const float next = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    if (next == masterVolume_) return;
    // Stored before the open_ check, so a volume chosen while closed applies to sounds started
    // later.
    masterVolume_ = next;
    if (!open_) return;
    for (int c = 0; c < kChannels; ++c) {
        // Worked out from the volume each channel was asked for, not its current one, so nothing
        // is lost on the way through silence: at 0.8, a master of 0.5 gives 51, 0 gives 0 and 1
        // gives 102.
        if (owner_[static_cast<size_t>(c)] != nullptr)
            mixer().volume(
                c, static_cast<int>(channelVolume_[static_cast<size_t>(c)] * masterVolume_ * MIX_MAX_VOLUME));
    }
}

int SdlMixerBackend::channelsPlaying(const AudioSource& source) const {
    if (!open_) return 0;
    int count = 0;
    for (int c = 0; c < kChannels; ++c) {
        // The mixer is asked as well, since a finished sound leaves its owner in the table.
        if (owner_[static_cast<size_t>(c)] == &source && mixer().playing(c) != 0) ++count;
    }
    return count;
}

} // namespace audio

namespace audio {

int SdlMixerBackend::clipChannelVolume(const AudioSource& source) const {
    if (!open_) return -1;
    for (int c = 0; c < kChannels; ++c) {
        // One-shots of the same source are passed over. A volume of -1 makes the mixer report the
        // current value without changing it.
        if (owner_[static_cast<size_t>(c)] == &source && mainClip_[static_cast<size_t>(c)])
            return mixer().volume(c, -1);
    }
    return -1;
}

} // namespace audio
