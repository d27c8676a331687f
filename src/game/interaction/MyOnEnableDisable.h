#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

namespace audio {
class AudioSource;
}
namespace eng {
class SceneObject;
}

// Sounds every time its object is shown: the interaction sound, from its start.
class MyOnEnableDisable : public eng::Cloneable<MyOnEnableDisable, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::Ref<audio::AudioSource> Interaction;
    audio::AudioClipPtr Interaction_raycast;

    void onEnable() override;
};

// Makes `object` sound `clip` each time it is shown: adds an audio source (unless it has one)
// and MyOnEnableDisable playing through it.
MyOnEnableDisable& addAppearanceSound(eng::SceneObject& object, audio::AudioClipPtr clip);
