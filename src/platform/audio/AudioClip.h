#pragma once

#include <memory>
#include <string>

namespace audio {

// A sound known by name. The backend finds the sound's data by the name; the length lets
// headless runs tell when a sound has finished. Clips are immutable and shared.
struct AudioClip {
    std::string name;
    float lengthSeconds = 0.0f; // 0 or less: ends as soon as it starts

    static std::shared_ptr<const AudioClip> make(std::string name, float lengthSeconds) {
        return std::make_shared<const AudioClip>(AudioClip{std::move(name), lengthSeconds});
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace audio
