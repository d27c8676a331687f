/*
 * Keeps the state of each ordered box as one letter in a settings string. Reads and changes alike
 * start from read, which brings the string to full length and replaces unknown letters, so a Kind
 * can index it directly.
 */
#include "game/stock/OrderedBoxes.h"

#include "game/flow/PrefsKeys.h"
#include "platform/settings/SettingsStore.h"

#include <string>

namespace ordered_boxes {

namespace {

std::string read() {
    std::string letters = settings::store().getString(prefs::kOrderedBoxes);
    // Pads or cuts to three letters: "w" becomes "w--" and "wsww" becomes "wsw".
    letters.resize(kKinds, static_cast<char>(State::None));
    for (char& letter : letters) {
        if (letter != static_cast<char>(State::Outside) && letter != static_cast<char>(State::OnShelves))
            letter = static_cast<char>(State::None);
    }
    return letters;
}

} // namespace

State stateOf(Kind kind) {
    return static_cast<State>(read()[static_cast<size_t>(kind)]);
}

void setState(Kind kind, State state) {
    std::string letters = read();
    letters[static_cast<size_t>(kind)] = static_cast<char>(state);
    settings::store().setString(prefs::kOrderedBoxes, letters);
}

void forgetStocked() {
    std::string letters = read();
    const std::string before = letters;
    for (char& letter : letters) {
        if (letter == static_cast<char>(State::OnShelves)) letter = static_cast<char>(State::None);
    }
    // The setting is written only if a letter has changed; boxes waiting outside keep theirs.
    if (letters != before) settings::store().setString(prefs::kOrderedBoxes, letters);
}

} // namespace ordered_boxes
