// The menu: the coin balance, the play button with its loading panel, the profile display,
// the privacy-policy and rating buttons, and the registration panel of a first run. Laid out
// for 1280x720; every rectangle is anchored so that other sizes keep the arrangement, and a
// short screen (a phone held sideways) takes the compact rectangles.
#include "scenes/MenuScene.h"

#include "scenes/AdsObject.h"
#include "scenes/MenuSceneArt.h"
#include "scenes/SettingsScreen.h"
#include "scenes/kit/Widgets.h"

#include "frontend/GamePlayLoading.h"
#include "frontend/GetInfos.h"
#include "frontend/MenuScripts.h"
#include "frontend/Registrations.h"
#include "frontend/StartGames.h"
#include "game/interaction/MyCurrentDay.h"
#include "game/interaction/MyOnEnableDisable.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextLabel.h"
#include "platform/visual/Sprites.h"

#include <array>
#include <string>

namespace scenes {

namespace {

// Sizes the tint table, the profile's pictures and the registration's buttons alike, so index i
// means the same face in all three. A higher count needs a tint for each new face and room in the
// window, where both avatar rows are spaced for four.
constexpr size_t kAvatarCount = 4;
constexpr float kPanelSoundSeconds = 0.3f;

const ui::Color kBackground = ui::Color::fromBytes(28, 52, 84);
const ui::Color kBox = ui::Color::fromBytes(16, 30, 50, 220);
const ui::Color kWindow = ui::Color::fromBytes(245, 240, 228);
const ui::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
const ui::Color kPlayGreen = ui::Color::fromBytes(62, 170, 78);
const ui::Color kButtonBlue = ui::Color::fromBytes(58, 110, 180);
const ui::Color kDarkText = ui::Color::fromBytes(30, 30, 30);
const ui::Color kAccepted = ui::Color::fromBytes(20, 110, 40);
const ui::Color kMark = ui::Color::fromBytes(80, 220, 90);
// One tint per avatar, under its sprite, so that each stays told apart without art.
const std::array<ui::Color, kAvatarCount> kAvatarTints = {
    ui::Color::fromBytes(232, 160, 90), ui::Color::fromBytes(120, 180, 230),
    ui::Color::fromBytes(200, 130, 200), ui::Color::fromBytes(150, 200, 120)};

// A box of `size` whose top-left corner sits `position` pixels from the parent's top-left.
ui::RectLayout fromTopLeft(eng::Vec2 position, eng::Vec2 size) {
    // The y axis points up, so a distance down from the parent's top is negative. The coins box at
    // {20, -20} with height 56 ends 76 pixels down, and the day label at -84 starts 8 pixels below
    // it.
    return ui::RectLayout::anchored({0.0f, 1.0f}, size, position, {0.0f, 1.0f});
}

TextStyle menuText(float fontSize, ui::TextAlignment alignment, ui::Color color) {
    return {fontSize, alignment, color, false};
}

ButtonStyle menuButton(ui::Color color, float fontSize) {
    return {.color = color,
            .caption = menuText(fontSize, ui::TextAlignment::MiddleCenter, ui::Color::kWhite),
            .captionInset = 4.0f,
            .captionName = kMenuCaptionName};
}

ui::Image& makeImage(eng::World& world, const std::string& name, eng::SceneObject& parent,
                     const ui::RectLayout& rect, ui::Color color, std::string sprite = {}) {
    auto& image = world.createObject(name, &parent).addComponent<ui::Image>();
    image.rect = rect;
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

ui::InputField& makeInput(eng::World& world, const std::string& name, eng::SceneObject& parent,
                          const ui::RectLayout& rect, std::string placeholder) {
    auto& input = world.createObject(name, &parent).addComponent<ui::InputField>();
    input.rect = rect;
    input.placeholder = std::move(placeholder);
    input.fontSize = 24.0f;
    input.textColor = kDarkText;
    return input;
}

// What the builders hand to one another; the pointers own nothing, the world holds the objects.
// buildMenuScene sets `scripts` and `canvas` before the first builder runs. `animator` comes from
// buildTopBar and `profile` from buildProfile, and buildRegistrationPanel reads both: called
// before buildProfile it would dereference a null `profile`.
struct MenuParts {
    eng::SceneObject* canvas = nullptr;
    eng::SceneObject* scripts = nullptr;
    anim::Animator* animator = nullptr;
    eng::SceneObject* profile = nullptr;
};

void buildTopBar(eng::World& world, MenuParts& parts, MenuScripts& menu) {
    eng::SceneObject& canvas = *parts.canvas;

    // In the compact layout the title's top is 150 pixels down, just under the profile box, which
    // ends at 20 + 128 = 148. Make the profile taller and this offset has to follow.
    eng::SceneObject& title = world.createObject("Title", &canvas);
    // Below the coins and the profile on a short screen, which has no room between them.
    addLabel(title, "SUPERMARKET",
             ui::RectLayout::anchored({0.5f, 1.0f}, {420.0f, 70.0f}, {0.0f, -30.0f}, {0.5f, 1.0f}),
             menuText(44.0f, ui::TextAlignment::MiddleCenter, ui::Color::kWhite))
        .compactRect = ui::RectLayout::anchored({0.5f, 1.0f}, {420.0f, 50.0f}, {0.0f, -150.0f}, {0.5f, 1.0f});
    auto& animator = title.addComponent<anim::Animator>();
    animator.states = {anim::AnimatorState{"TitleIdle", 2.0f, true}};
    // Must match the name of a state in the list above.
    animator.defaultState = "TitleIdle";
    parts.animator = &animator;

    eng::SceneObject& coinsBox =
        makeImage(world, "CoinsPanel", canvas, fromTopLeft({20.0f, -20.0f}, {260.0f, 56.0f}), kBox).object();
    // Starts blank: the label is only created and handed to the menu script here. The fill keeps
    // it 10 pixels inside the box on each side.
    menu.coins = &label(world, "Coins", coinsBox, "", ui::RectLayout::fill(10.0f),
                        menuText(28.0f, ui::TextAlignment::MiddleLeft, ui::Color::kWhite));

    ui::TextLabel& day = label(world, "Day", canvas, "", fromTopLeft({20.0f, -84.0f}, {260.0f, 36.0f}),
                               menuText(22.0f, ui::TextAlignment::MiddleLeft, ui::Color::kWhite));
    day.object().addComponent<MyCurrentDay>().dayText = &day;
}

void buildProfile(eng::World& world, MenuParts& parts) {
    ui::Image& box = makeImage(
        world, "Profile", *parts.canvas,
        ui::RectLayout::anchored({1.0f, 1.0f}, {400.0f, 128.0f}, {-20.0f, -20.0f}, {1.0f, 1.0f}), kBox);
    eng::SceneObject& profile = box.object();
    auto& infos = profile.addComponent<GetInfos>();
    // The pictures all lie on the same spot, so no more than one may be active at a time. Their
    // order in `infos.avatar` is the avatar index, the same one the registration buttons pass to
    // SelectAvtr.
    for (size_t i = 0; i < kAvatarCount; ++i) {
        ui::Image& avatar =
            makeImage(world, "ProfileAvatar" + std::to_string(i), profile,
                      ui::RectLayout::anchored({0.0f, 0.5f}, {104.0f, 104.0f}, {12.0f, 0.0f}, {0.0f, 0.5f}),
                      kAvatarTints[i], "avatar_" + std::to_string(i));
        avatar.object().setActive(false); // GetInfos shows the chosen one
        infos.avatar.emplace_back(avatar.object());
    }
    // The two labels share the box right of the picture: the name takes the upper half, the store
    // the lower. The picture ends at 12 + 104 = 116, so text from 128 leaves a gap of 12; with 12
    // kept free on the right, a box 400 wide gives 260 for each line.
    infos.names = &label(world, "PlayerName", profile, "",
                         ui::RectLayout{{0.0f, 0.5f}, {1.0f, 1.0f}, {128.0f, 0.0f}, {-12.0f, -12.0f}},
                         menuText(26.0f, ui::TextAlignment::MiddleLeft, ui::Color::kWhite));
    infos.storename = &label(world, "StoreName", profile, "",
                             ui::RectLayout{{0.0f, 0.0f}, {1.0f, 0.5f}, {128.0f, 12.0f}, {-12.0f, 0.0f}},
                             menuText(22.0f, ui::TextAlignment::MiddleLeft, ui::Color::kWhite));
    parts.profile = &profile;
}

void buildMainButtons(eng::World& world, MenuParts& parts) {
    eng::SceneObject& canvas = *parts.canvas;
    ui::Button& play = button(world, "PlayBtn", canvas, "PLAY",
                              ui::RectLayout::anchored({0.5f, 0.5f}, {320.0f, 110.0f}, {0.0f, -40.0f}),
                              menuButton(kPlayGreen, 44.0f));
    // Sits between the compact title and the bottom buttons. On a canvas 400 high the button spans
    // 213 to 303 from the top, while the title ends at 200 and the bottom row begins at 400 - 84 =
    // 316, which leaves 13 pixels on either side.
    play.compactRect = ui::RectLayout::anchored({0.5f, 0.5f}, {320.0f, 90.0f}, {0.0f, -58.0f});
    // The operations of these three buttons are methods of MenuScripts bound to the scripts
    // object, so that object must carry the component; buildMenuScene adds it before calling this.
    play.onClick.addPersistent<&MenuScripts::PlayBtns>(*parts.scripts);
    button(world, "PrivacyBtn", canvas, "Privacy Policy",
           ui::RectLayout::anchored({0.0f, 0.0f}, {260.0f, 64.0f}, {20.0f, 20.0f}, {0.0f, 0.0f}),
           menuButton(kButtonBlue, 24.0f))
        .onClick.addPersistent<&MenuScripts::Privacybtn>(*parts.scripts);
    button(world, "RateBtn", canvas, "Rate Us",
           ui::RectLayout::anchored({1.0f, 0.0f}, {260.0f, 64.0f}, {-20.0f, 20.0f}, {1.0f, 0.0f}),
           menuButton(kButtonBlue, 24.0f))
        .onClick.addPersistent<&MenuScripts::RateUs>(*parts.scripts);
}

eng::SceneObject& buildRegistrationPanel(eng::World& world, MenuParts& parts) {
    // No widget of its own: the dim reaches under the banners and insets, the window keeps
    // inside the safe area.
    eng::SceneObject& panelObject = world.createObject("RegisPnl", parts.canvas);
    // Created before the window so that the window is drawn over it.
    auto& backdrop = world.createObject("Dim", &panelObject).addComponent<ui::Panel>();
    backdrop.color = kDim;
    backdrop.coversWholeScreen = true;
    auto& registrations = panelObject.addComponent<Registrations>();
    registrations.anims = parts.animator;
    addAppearanceSound(panelObject, audio::AudioClip::make("interaction", kPanelSoundSeconds));

    // On a short screen the same window, its rows closer together.
    ui::Image& windowImage = makeImage(world, "Window", panelObject,
                                       ui::RectLayout::anchored({0.5f, 0.5f}, {780.0f, 620.0f}), kWindow);
    // The height is set by the lowest row: the compact avatars start 246 down and are 88 high, so
    // they end at 334 and leave 16 pixels. In the full layout the avatars end at 470 and the
    // confirm button, standing 30 above the bottom, starts at 620 - 100 = 520.
    windowImage.compactRect = ui::RectLayout::anchored({0.5f, 0.5f}, {780.0f, 350.0f});
    eng::SceneObject& window = windowImage.object();
    label(world, "Title", window, "Create your profile",
          ui::RectLayout{{0.0f, 1.0f}, {1.0f, 1.0f}, {20.0f, -70.0f}, {-20.0f, -16.0f}},
          menuText(34.0f, ui::TextAlignment::MiddleCenter, kDarkText))
        .compactRect = ui::RectLayout{{0.0f, 1.0f}, {1.0f, 1.0f}, {20.0f, -46.0f}, {-20.0f, -6.0f}};

    // Builds one line of caption, input and OK button. `top` is not a point: its x is the row's
    // top edge in the full layout and its y the top edge in the compact one. The first row's {-90,
    // -52} with height 56 ends at -146 or -108, and the second starts at -160 or -114.
    const auto row = [&](eng::Vec2 top, const std::string& caption, const std::string& inputName,
                         const std::string& placeholder, const std::string& okName,
                         eng::OperationName operation) {
        // Gives a widget both rectangles at once, which is why the makers below are passed empty
        // ones. Across the window of 780 the caption takes 30 to 220, the input 230 to 590 and the
        // button 610 to 750.
        const auto at = [&](ui::Widget& widget, float x, float width) {
            widget.rect = fromTopLeft({x, top.x}, {width, 56.0f});
            widget.compactRect = fromTopLeft({x, top.y}, {width, 56.0f});
        };
        at(label(world, inputName + "Caption", window, caption, {},
                 menuText(24.0f, ui::TextAlignment::MiddleLeft, kDarkText)),
           30.0f, 190.0f);
        ui::InputField& input = makeInput(world, inputName, window, {}, placeholder);
        at(input, 230.0f, 360.0f);
        ui::Button& ok = button(world, okName, window, "OK", {}, menuButton(kButtonBlue, 24.0f));
        at(ok, 610.0f, 140.0f);
        // The operation is passed as a value, not as a template argument, because this one lambda
        // serves both rows. It is a method of Registrations, the component that `panelObject` was
        // given above.
        ok.onClick.addPersistent(panelObject, operation);
        return &input;
    };
    registrations.NameInput = row({-90.0f, -52.0f}, "Your name", "NameInput", "Type your name", "NameOkBtn",
                                  eng::operationName<&Registrations::Getnames>());
    registrations.StoreInput = row({-160.0f, -114.0f}, "Store name", "StoreInput", "Type your store's name",
                                   "StoreOkBtn", eng::operationName<&Registrations::GetStoreName>());
    registrations.display =
        &label(world, "Display", window, "", fromTopLeft({30.0f, -230.0f}, {350.0f, 44.0f}),
               menuText(24.0f, ui::TextAlignment::MiddleLeft, kAccepted));
    // The compact rows are tight: the store row ends at 114 + 56 = 170, this line takes 174 to 206
    // and the avatar caption starts at 210.
    registrations.display->compactRect = fromTopLeft({30.0f, -174.0f}, {350.0f, 32.0f});
    registrations.storedisplay =
        &label(world, "StoreDisplay", window, "", fromTopLeft({400.0f, -230.0f}, {350.0f, 44.0f}),
               menuText(24.0f, ui::TextAlignment::MiddleLeft, kAccepted));
    registrations.storedisplay->compactRect = fromTopLeft({400.0f, -174.0f}, {350.0f, 32.0f});

    label(world, "AvatarCaption", window, "Choose your avatar",
          fromTopLeft({30.0f, -290.0f}, {720.0f, 36.0f}),
          menuText(24.0f, ui::TextAlignment::MiddleLeft, kDarkText))
        .compactRect = fromTopLeft({30.0f, -210.0f}, {720.0f, 30.0f});
    // The listeners below hold this reference instead of a plain pointer and test it on each
    // press, so a press after the component is gone does nothing.
    const eng::Ref<Registrations> target(&registrations);
    for (size_t i = 0; i < kAvatarCount; ++i) {
        // Centres at -240, -80, 80 and 240 from the window's middle: a symmetric row with 30
        // pixels between buttons 130 wide.
        const float x = -240.0f + 160.0f * static_cast<float>(i);
        ui::Button& avatar =
            button(world, "Avatar" + std::to_string(i), window, "",
                   ui::RectLayout::anchored({0.5f, 1.0f}, {130.0f, 130.0f}, {x, -340.0f}, {0.5f, 1.0f}),
                   menuButton(kAvatarTints[i], 24.0f));
        // In a row on the left, the confirmation beside them.
        const float compactX = -300.0f + 104.0f * static_cast<float>(i);
        // Centres at -300, -196, -92 and 12, so the last button ends at 56 and the confirm button,
        // whose left edge is at 390 - 30 - 280 = 80, fits beside it. Both are centred 290 down.
        avatar.compactRect =
            ui::RectLayout::anchored({0.5f, 1.0f}, {88.0f, 88.0f}, {compactX, -246.0f}, {0.5f, 1.0f});
        avatar.sprite = "avatar_" + std::to_string(i);
        const auto index = static_cast<int32_t>(i);
        // The index is captured by value, since the loop's variables are gone by the time a button
        // is pressed.
        avatar.onClick.addListener([target, index] {
            if (Registrations* panel = target.get()) panel->SelectAvtr(index);
        });
        // The negative inset makes the mark larger than its button by 8 pixels on every side: 146
        // over 130, or 104 over 88 in the compact layout. Marks join OnAvtr in index order,
        // matching the number given to SelectAvtr.
        ui::Image& mark = makeImage(world, "OnAvtr", avatar.object(), ui::RectLayout::fill(-8.0f), kMark,
                                    std::string(visual::sprites::kAvatarSelected));
        mark.object().setActive(false);
        registrations.OnAvtr.emplace_back(mark.object());
    }

    ui::Button& confirm =
        button(world, "ConfirmBtn", window, "Confirm",
               ui::RectLayout::anchored({0.5f, 0.0f}, {280.0f, 70.0f}, {0.0f, 30.0f}, {0.5f, 0.0f}),
               menuButton(kPlayGreen, 30.0f));
    confirm.compactRect =
        ui::RectLayout::anchored({1.0f, 1.0f}, {280.0f, 56.0f}, {-30.0f, -262.0f}, {1.0f, 1.0f});
    confirm.onClick.addPersistent<&Registrations::NoName>(panelObject);
    // The profile display reads the store when it is shown; show it again so that it has the
    // names just confirmed, with only the avatar just chosen (it leaves the others alone).
    confirm.onClick.addListener([infos = eng::Ref<GetInfos>(parts.profile->getComponent<GetInfos>())] {
        GetInfos* display = infos.get();
        // A hidden display is left hidden; without this test the lines below would turn it on. It
        // reads the store anyway when it is next shown.
        if (display == nullptr || !display->object().activeSelf()) return;
        for (const eng::ObjectRef& avatar : display->avatar) {
            if (avatar) avatar->setActive(false);
        }
        // Turned off first because the object is already active: only a real change from hidden to
        // shown makes the display read the store again.
        display->object().setActive(false);
        display->object().setActive(true);
    });

    panelObject.setActive(false); // StartGames opens it
    return panelObject;
}

// Unlike the registration panel, the backdrop sits on the panel's own object, so the text is
// centred on the whole screen and not on the safe area. The colour is the menu's background,
// opaque, so the menu disappears behind it.
eng::SceneObject& buildLoadingPanel(eng::World& world, MenuParts& parts) {
    eng::SceneObject& loading = world.createObject("LoadingPnl", parts.canvas);
    auto& backdrop = loading.addComponent<ui::Panel>();
    backdrop.color = kBackground;
    backdrop.coversWholeScreen = true;
    loading.addComponent<GamePlayLoading>();
    label(world, "LoadingText", loading, "Loading...",
          ui::RectLayout::anchored({0.5f, 0.5f}, {600.0f, 80.0f}),
          menuText(40.0f, ui::TextAlignment::MiddleCenter, ui::Color::kWhite));
    loading.setActive(false); // PlayBtns shows it
    return loading;
}

} // namespace

// Builds the menu in an order that matters: the script object and canvas first, because the
// builders bind to them, then the widgets, then the panels that cover them. StartGames comes after
// the registration panel and the title's animator, as it is given both.
void buildMenuScene(eng::World& world) {
    MenuParts parts;
    eng::SceneObject& scripts = world.createObject("MenuScripts");
    auto& menu = scripts.addComponent<MenuScripts>();
    parts.scripts = &scripts;

    auto& background = world.createObject("Background").addComponent<ui::Image>();
    background.color = kBackground;
    background.coversWholeScreen = true;
    // No widget of its own, so that what hangs under it lays out in the safe area.
    eng::SceneObject& canvas = world.createObject("Canvas");
    parts.canvas = &canvas;

    buildTopBar(world, parts, menu);
    buildProfile(world, parts);
    buildMainButtons(world, parts);
    // Lifted over the rest, its own button included.
    eng::SceneObject& settingsPanel = buildSettingsPanel(world, canvas, {}, 1);
    // Third in the bottom row, between the privacy and rating buttons. At a width of 1280 they
    // span 20 to 280, 510 to 770 and 1000 to 1260; below 820 they would overlap.
    settingsButton(world, canvas, settingsPanel,
                   ui::RectLayout::anchored({0.5f, 0.0f}, {260.0f, 64.0f}, {0.0f, 20.0f}, {0.5f, 0.0f}),
                   24.0f);
    // Drawn after everything else, so that they cover it and catch the presses meant for it.
    eng::SceneObject& registration = buildRegistrationPanel(world, parts);
    // Comes after the registration panel, so it covers that one too.
    menu.LoadingPnl = buildLoadingPanel(world, parts);

    auto& startGames = world.createObject("StartGames").addComponent<StartGames>();
    startGames.RegisPnl = registration;
    startGames.anim = parts.animator;
    // The returned reference is not kept: when an ads object is already alive from an earlier
    // scene, this new one removes itself.
    buildAds(world);
    dressMenuScene(world, background);
}

} // namespace scenes
