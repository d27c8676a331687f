#include "game/flow/MyUiTypeWritter.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Instance.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Utf8.h"

#include <string_view>

MyUiTypeWritter* MyUiTypeWritter::ins = nullptr;

namespace {

constexpr double kLetterSeconds = 0.06;

// Letters are paced as text units of 16 bits: a character beyond the basic plane takes two
// units, so it is shown whole at its first unit and then waits two letter times.
int unitsOf(char32_t codePoint) {
    return codePoint > 0xFFFF ? 2 : 1;
}

} // namespace

const eng::ClassInfo& MyUiTypeWritter::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<MyUiTypeWritter>("MyUiTypeWritter")
                                           .operation<&MyUiTypeWritter::Start>("Start")
                                           .operation<&MyUiTypeWritter::StartText>("StartText")
                                           .field<&MyUiTypeWritter::myButton>("myButton")
                                           .field<&MyUiTypeWritter::txt>("txt")
                                           .field<&MyUiTypeWritter::audioSource>("audioSource");
    return info;
}

void MyUiTypeWritter::awake() {
    eng::claimInstance(ins, this);
}

void MyUiTypeWritter::onDestroy() {
    eng::releaseInstance(ins, this);
}

void MyUiTypeWritter::start() {
    Start();
}

void MyUiTypeWritter::Start() {
    txt = object().getComponent<ui::TextLabel>();
    audioSource = object().getComponent<audio::AudioSource>();
    ui::TextLabel* label = txt.get();
    story = label != nullptr ? label->text : std::string();
    if (label != nullptr) label->text.clear();
    if (ui::Button* button = myButton.get()) button->object().setActive(false);
    // A typing still going from an earlier start would append the rest of the old text to the
    // new one and garble the mission: the new text takes over the label.
    stopAllSequences();
    StartText();
}

void MyUiTypeWritter::StartText() {
    startSequence(typing());
}

eng::Sequence MyUiTypeWritter::typing() {
    const std::string text = story;
    if (audio::AudioSource* source = audioSource.get()) source->play();
    for (size_t offset = 0; offset < text.size();) {
        ui::TextLabel* label = txt.get();
        // A mission step that shows its text whole writes the label while this one types: the
        // label holds that text from then on, and the typing ends as if it had finished.
        if (label != nullptr && std::string_view(label->text) != std::string_view(text).substr(0, offset))
            break;
        char32_t codePoint = 0;
        const size_t length = ui::utf8::decode(text, offset, codePoint);
        if (label != nullptr) label->text.append(text, offset, length);
        offset += length;
        co_await eng::wait(kLetterSeconds * unitsOf(codePoint));
    }
    if (audio::AudioSource* source = audioSource.get()) source->stop();
    if (ui::Button* button = myButton.get()) button->object().setActive(true);
}
