#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <string>

namespace ui {
class Button;
class TextLabel;
} // namespace ui
namespace audio {
class AudioSource;
}

// Types the mission label's text out again letter by letter, with the typing sound, hiding a
// button while it types.
class MyUiTypeWritter : public eng::Cloneable<MyUiTypeWritter, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static MyUiTypeWritter* ins;

    eng::Ref<ui::Button> myButton;

    void awake() override;
    void start() override; // the engine's start step runs the start operation
    void onDestroy() override;

    // The start operation: every mission step runs it after changing the mission text.
    void Start();
    void StartText();

private:
    eng::Sequence typing();

    eng::Ref<ui::TextLabel> txt;
    std::string story;
    eng::Ref<audio::AudioSource> audioSource;
};
