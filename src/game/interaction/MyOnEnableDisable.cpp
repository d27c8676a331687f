/*
 * Plays a set clip through an audio source whenever the behaviour is enabled; addAppearanceSound
 * wires the two and reuses components already there, so a second call replaces the clip instead of
 * adding a second sound.
 */
#include "game/interaction/MyOnEnableDisable.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"

const eng::ClassInfo& MyOnEnableDisable::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<MyOnEnableDisable>("MyOnEnableDisable")
                                           .field<&MyOnEnableDisable::Interaction>("Interaction");
    return info;
}

void MyOnEnableDisable::onEnable() {
    audio::AudioSource* source = Interaction.get();
    // addAppearanceSound adds the behaviour before it sets Interaction, so an onEnable that comes
    // in between ends here in silence.
    if (source == nullptr) return;
    source->clip = Interaction_raycast;
    source->play();
}

MyOnEnableDisable& addAppearanceSound(eng::SceneObject& object, audio::AudioClipPtr clip) {
    audio::AudioSource* source = object.getComponent<audio::AudioSource>();
    if (source == nullptr) source = &object.addComponent<audio::AudioSource>();
    MyOnEnableDisable* sound = object.getComponent<MyOnEnableDisable>();
    if (sound == nullptr) sound = &object.addComponent<MyOnEnableDisable>();
    sound->Interaction = source;
    sound->Interaction_raycast = std::move(clip);
    return *sound;
}
