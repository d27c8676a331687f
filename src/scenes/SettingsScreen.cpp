// The settings panel, one layout for a tall screen and one for a short one (a phone held
// sideways: every control a fingertip tall, the whole window inside the safe area under a banner).
#include "scenes/SettingsScreen.h"

#include "frontend/SettingsPanel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/touch/ActionBinding.h"
#include "platform/touch/PointerPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "scenes/kit/Widgets.h"

namespace scenes {

namespace {

// Builds the settings window out of world objects and hands its sliders and caption labels to a
// SettingsPanel component, whose operations the buttons call by name. Each control gets two
// rectangles, one from the kTall metrics and one from kShort, so a change of layout has to be made
// in both tables. The rows go through one placing helper, while the title and the bottom buttons
// are positioned on their own. The panel is made first, since the buttons need it as their target,
// and a separate button elsewhere opens it.
const ui::Color kDim{0.0f, 0.0f, 0.0f, 0.65f};
const ui::Color kWindow = ui::Color::fromBytes(16, 30, 50, 245);
const ui::Color kButtonBlue = ui::Color::fromBytes(58, 110, 180);
const ui::Color kTrack = ui::Color::fromBytes(90, 100, 120);
const ui::Color kFill = ui::Color::fromBytes(110, 170, 240);

constexpr float kFontSize = 22.0f;

// Where a row's pieces go: on a tall screen and on a short one.
struct Metrics {
    // Every y here is measured from the window's top edge and is negative going down, so a row's
    // top is `top - pitch * row`. Keep `pitch` larger than `height`, or neighbouring rows overlap.
    float top, pitch, height;                               // the first row's top, rows apart, row height
    float leftLabel, leftControl, rightLabel, rightControl; // x of each column
    float leftWidth, rightWidth, leftLabelWidth, rightLabelWidth;
    float buttonsTop, resetX, backX, buttonWidth;
};
// Fits the 1000 by 450 window: the third row spans -258 to -322, the buttons -362 to -426, and the
// right controls end at x 976.
constexpr Metrics kTall{-90.0f, 84.0f,  64.0f,  24.0f,   250.0f, 540.0f, 760.0f, 260.0f,
                        216.0f, 220.0f, 210.0f, -362.0f, 250.0f, 510.0f, 240.0f};
// Fits the 880 by 330 window: the third row spans -184 to -240, the buttons -256 to -312, and the
// right controls end at x 860.
constexpr Metrics kShort{-56.0f, 64.0f,  56.0f,  20.0f,   225.0f, 470.0f, 665.0f, 220.0f,
                         195.0f, 200.0f, 190.0f, -256.0f, 200.0f, 460.0f, 220.0f};

// Anchor and pivot are both the parent's top left corner, so `position` is where the widget's own
// top left corner lands, with y negative to go down.
ui::RectLayout fromTopLeft(eng::Vec2 position, eng::Vec2 size) {
    return ui::RectLayout::anchored({0.0f, 1.0f}, size, position, {0.0f, 1.0f});
}

enum class Column { Left, Right };

// Places `widget` in row `row` of `column`, as its label (`label`) or its control.
void place(ui::Widget& widget, int row, Column column, bool label) {
    // Run once per metrics table. Row 1, right column, control on a tall screen: x 760, y -90 - 84
    // = -174, size 216 by 64.
    const auto at = [&](const Metrics& m) {
        const bool left = column == Column::Left;
        const float x = label ? (left ? m.leftLabel : m.rightLabel) : (left ? m.leftControl : m.rightControl);
        const float width =
            label ? (left ? m.leftLabelWidth : m.rightLabelWidth) : (left ? m.leftWidth : m.rightWidth);
        return fromTopLeft({x, m.top - m.pitch * static_cast<float>(row)}, {width, m.height});
    };
    widget.rect = at(kTall);
    widget.compactRect = at(kShort);
}

ButtonStyle settingsButtonStyle(float fontSize) {
    return {.color = kButtonBlue, .caption = {.fontSize = fontSize}};
}

// The empty rectangle passed to `label` is only a placeholder; `place` then sets both layouts.
ui::TextLabel& rowLabel(eng::World& world, eng::SceneObject& window, const std::string& name,
                        const std::string& text, int row, Column column) {
    ui::TextLabel& made = label(world, name, window, text, {},
                                {.fontSize = kFontSize, .alignment = ui::TextAlignment::MiddleLeft});
    place(made, row, column, true);
    return made;
}

// Sliders go only in the left column, whose controls are the wider ones.
ui::Slider& rowSlider(eng::World& world, eng::SceneObject& window, const std::string& name, int row) {
    auto& slider = world.createObject(name, &window).addComponent<ui::Slider>();
    slider.backgroundColor = kTrack;
    slider.fillColor = kFill;
    slider.handleColor = ui::Color::kWhite;
    place(slider, row, Column::Left, false);
    return slider;
}

// A button whose caption shows the value it switches; returns the caption.
ui::TextLabel& rowToggle(eng::World& world, eng::SceneObject& window, eng::SceneObject& panel,
                         const std::string& name, int row, Column column, eng::OperationName operation) {
    // "Off" is a starting caption; the returned label is what lets SettingsPanel write the real
    // value.
    ui::Button& made = button(world, name, window, "Off", {}, settingsButtonStyle(kFontSize));
    place(made, row, column, false);
    made.onClick.addPersistent(panel, operation);
    // Relies on `button` giving its object a child named kCaptionName that carries a TextLabel;
    // neither lookup is checked for null.
    return *made.object().findChild(kCaptionName)->getComponent<ui::TextLabel>();
}

} // namespace

// The returned object starts hidden and carries the SettingsPanel, so it is the target for every
// operation bound below and for the button that opens the panel.
eng::SceneObject& buildSettingsPanel(eng::World& world, eng::SceneObject& parent, eng::ObjectRef openedFrom,
                                     int sortOrder) {
    // No widget of its own: the dim reaches under the banners and insets, the window keeps
    // inside the safe area.
    eng::SceneObject& panelObject = makeHidden(world, "SettingsPnl", &parent);
    auto& dim = world.createObject("Dim", &panelObject).addComponent<ui::Panel>();
    dim.color = kDim;
    dim.coversWholeScreen = true;
    dim.sortOrder = sortOrder;
    dim.object().addComponent<touch::PointerPanel>(); // read where a widget shows
    auto& settings = panelObject.addComponent<SettingsPanel>();
    settings.openedFrom = openedFrom;

    auto& windowImage = world.createObject("Window", &panelObject).addComponent<ui::Image>();
    windowImage.rect = ui::RectLayout::anchored({0.5f, 0.5f}, {1000.0f, 450.0f});
    windowImage.compactRect = ui::RectLayout::anchored({0.5f, 0.5f}, {880.0f, 330.0f});
    windowImage.color = kWindow;
    windowImage.sortOrder = sortOrder;
    eng::SceneObject& window = windowImage.object();
    // Stretched across the window's top with 20 at each side. It ends at -74 on a tall screen and
    // -50 on a short one, just above the first rows at -90 and -56.
    label(world, "Title", window, "Settings",
          ui::RectLayout{{0.0f, 1.0f}, {1.0f, 1.0f}, {20.0f, -74.0f}, {-20.0f, -14.0f}}, {.fontSize = 34.0f})
        .compactRect = ui::RectLayout{{0.0f, 1.0f}, {1.0f, 1.0f}, {20.0f, -50.0f}, {-20.0f, -8.0f}};

    rowLabel(world, window, "VolumeCaption", "Volume", 0, Column::Left);
    settings.volume = &rowSlider(world, window, "VolumeSlider", 0);
    rowLabel(world, window, "MuteCaption", "Mute", 0, Column::Right);
    settings.muteState = &rowToggle(world, window, panelObject, "MuteBtn", 0, Column::Right,
                                    eng::operationName<&SettingsPanel::ToggleMute>());

    rowLabel(world, window, "LookCaption", "Look sensitivity", 1, Column::Left);
    settings.sensitivity = &rowSlider(world, window, "LookSlider", 1);
    rowLabel(world, window, "InvertCaption", "Invert look", 1, Column::Right);
    settings.invertState = &rowToggle(world, window, panelObject, "InvertBtn", 1, Column::Right,
                                      eng::operationName<&SettingsPanel::ToggleInvert>());

    rowLabel(world, window, "RenderScaleCaption", "Render scale", 2, Column::Left);
    // A button rather than a slider, yet it takes the left column's control width, 260 against 216
    // for the toggles on the right.
    settings.renderScaleState = &rowToggle(world, window, panelObject, "RenderScaleBtn", 2, Column::Left,
                                           eng::operationName<&SettingsPanel::NextRenderScale>());
    rowLabel(world, window, "ShadowsCaption", "Shadows", 2, Column::Right);
    settings.shadowsState = &rowToggle(world, window, panelObject, "ShadowsBtn", 2, Column::Right,
                                       eng::operationName<&SettingsPanel::ToggleShadows>());

    // Not a fourth row: `place` would give y -342 on a tall screen, while the buttons sit at -362,
    // with x positions and a width of their own.
    const auto bottomButton = [&](const std::string& name, const std::string& caption, float tallX,
                                  float shortX, eng::OperationName operation) {
        ui::Button& made = button(world, name, window, caption, {}, settingsButtonStyle(24.0f));
        made.rect = fromTopLeft({tallX, kTall.buttonsTop}, {kTall.buttonWidth, kTall.height});
        made.compactRect = fromTopLeft({shortX, kShort.buttonsTop}, {kShort.buttonWidth, kShort.height});
        made.onClick.addPersistent(panelObject, operation);
        return &made;
    };
    // Reset and Back are centred as a pair: on a tall screen they cover 250 to 490 and 510 to 750,
    // leaving 250 free on either side.
    bottomButton("ResetBtn", "Reset", kTall.resetX, kShort.resetX,
                 eng::operationName<&SettingsPanel::Reset>());
    // Back, which a pad's B presses.
    bottomButton("CloseBtn", "Back", kTall.backX, kShort.backX, eng::operationName<&SettingsPanel::Back>())
        ->object()
        .addComponent<touch::ActionBinding>(touch::Action::Close);
    return panelObject;
}

// `panel` must be the object that carries the SettingsPanel, as returned by buildSettingsPanel,
// because the click is bound to that component's Open. Only the one `rect` is set here, with no
// compact rectangle.
ui::Button& settingsButton(eng::World& world, eng::SceneObject& parent, eng::SceneObject& panel,
                           const ui::RectLayout& rect, float fontSize) {
    ui::Button& made = button(world, "SettingsBtn", parent, "Settings", rect, settingsButtonStyle(fontSize));
    made.onClick.addPersistent<&SettingsPanel::Open>(panel);
    return made;
}

} // namespace scenes
