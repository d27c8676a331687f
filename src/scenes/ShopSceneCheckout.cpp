// The checkout: the register with its running total and payment screen, the soda bill panel on
// that screen with its value buttons, the payment object where the customer holds out the cash,
// the milk bill panel overlay, the change messages and the coin animation; and the scanning
// behaviour of the copies laid on the counter.
#include "game/customers/BillPanels.h"
#include "game/customers/MyCounterCustomerProductTouch.h"
#include "game/customers/MyCounterProductTouch.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/interaction/MyAutoHide.h"
#include "game/stock/PriceControllers.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CompactScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"
#include "platform/visual/MeshRenderer.h"
#include "platform/visual/Sprites.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/ShopSceneLayout.h"
#include "scenes/kit/Volumes.h"
#include "scenes/kit/Widgets.h"

#include <array>
#include <string>

namespace scenes {

namespace {

// --- where things stand ----------------------------------------------------------------------

// On the counter top at the near end, turned so that the cashier (behind the counter, looking
// along +x) reads its screens: its local +z runs along world +x.
constexpr float kCounterTop = layout::kCounterSize.y;
constexpr eng::Vec3 kRegister{layout::kCounter.x - 0.1f, kCounterTop,
                              layout::kCounter.z - layout::kCounterSize.z * 0.5f + 0.2f};
constexpr eng::Vec3 kRegisterFacing{0.0f, 90.0f, 0.0f};
constexpr eng::Vec3 kRegisterBody{0.35f, 0.2f, 0.3f};
constexpr eng::Vec3 kTotalReadout{0.0f, 0.16f, -0.16f}; // on the register's front, toward the cashier
// The payment screen on a pole just past the counter's far corner, beside the customer: the
// cashier who looks at the cash held out reads it in the middle of the view, clear of the
// mission panel and the buttons along the top and of the value pad at the bottom. Past every
// copy laid on the counter, and out of the customers' way to the door.
constexpr eng::Vec3 kDisplay{layout::kCounter.x + layout::kCounterSize.x * 0.5f + 0.15f, 1.25f,
                             layout::kStandingPlace.z - 0.6f};
constexpr eng::Vec3 kDisplaySize{0.62f, 0.44f, 0.02f};
constexpr float kPoleWidth = 0.05f;
constexpr float kTotalTextSize = 0.06f;
constexpr float kBillTextSize = 0.056f;
constexpr float kBillRowHeight = 0.092f;
constexpr float kBillColumn = 0.27f; // the captions start here left of the middle, the values end right of it
// On a short screen the screens are drawn this much larger, so that the sums read at 12 CSS
// pixels on a phone held sideways from where the cashier serves; the mission panel gives way to
// the bill there, which leaves the room.
constexpr float kCompactDisplayScale = 1.45f;

// Where the customer at the counter holds out its cash: over the counter's far edge, in front
// of the customer, so that the cashier's tap meets it before the customer.
constexpr eng::Vec3 kPayment{layout::kStandingPlace.x - 0.45f, 1.1f, layout::kStandingPlace.z};
constexpr eng::Vec3 kPaymentSize{0.4f, 0.3f, 0.4f};

constexpr float kMessageSeconds = 2.0f;
constexpr float kCoinSoundSeconds = 0.5f;

constexpr const char* kSodaPanelClass = "SodaBillPanel";
constexpr const char* kMilkPanelClass = "MilkBillPanel";

// The value buttons of both panels, left to right after the 5 and the 10.
struct CustomValue {
    float amount;
    const char* name;
    const char* caption;
};
constexpr std::array<CustomValue, 6> kCustomValues{{
    {1.0f, "1", "1"},
    {0.5f, "50c", "0.50"},
    {0.25f, "25c", "0.25"},
    {0.10f, "10c", "0.10"},
    {0.05f, "5c", "0.05"},
    {0.01f, "1c", "0.01"},
}};

constexpr float kButtonWidth = 80.0f;
constexpr float kButtonStep = 86.0f;
constexpr float kButtonHeight = 56.0f;
constexpr eng::Vec2 kPadSize{700.0f, 150.0f};
constexpr int kPadSortOrder = 5;

// --- small builders ----------------------------------------------------------------------------

// The value buttons' look: rounded, with black captions.
const ButtonStyle kValueButton{.sprite = std::string(visual::sprites::kRounded)};

visual::MeshRenderer& look(eng::SceneObject& object, visual::Shape shape, eng::Vec3 size, ui::Color color,
                           float emission = 0.0f) {
    auto& mesh = object.addComponent<visual::MeshRenderer>(shape, size, color);
    mesh.emission = emission;
    return mesh;
}

struct Messages {
    eng::SceneObject* tooMuch = nullptr;
    eng::SceneObject* tooLittle = nullptr;
    eng::SceneObject* right = nullptr;
};

void wireCommon(BillPanel& panel, const Messages& messages, eng::SceneObject& panelObject) {
    panel.Changeis_high = messages.tooMuch;
    panel.Enough_change = messages.tooLittle;
    panel.Congrats = messages.right;
    panel.Coins_flip = &panelObject.addComponent<audio::AudioSource>();
    panel.Coinsflip = audio::AudioClip::make("coins_flip", kCoinSoundSeconds);
}

// The sums a bill panel shows, a row each, with the names of their labels.
constexpr size_t kSums = 4;
constexpr std::array<const char*, kSums> kSumCaptions{"To pay", "Received", "Change", "Giving"};
constexpr std::array<const char*, kSums> kSumNames{"Icecream_sold_", "Received_cash", "Change_cash",
                                                   "Giving_cash"};

template <class Panel, class Label> void wireSums(Panel& panel, const std::array<Label*, kSums>& values) {
    panel.Icecream_sold_ = values[0];
    panel.Received_cash = values[1];
    panel.Change_cash = values[2];
    panel.Giving_cash = values[3];
}

struct ValueButtons {
    eng::SceneObject* pad = nullptr;
    ui::Button* confirm = nullptr;
};

// The value buttons, undo, clear and confirm of a panel, on a pad inside `parent`. The pad lays
// out inside the nearest widget above it: the screen for the soda panel, whose panel object
// stands in the world, and the overlay for the milk panel.
template <class Panel>
ValueButtons valueButtons(eng::World& world, eng::SceneObject& parent, Panel& panel, const char* className,
                          const std::string& prefix, const ui::RectLayout& padRect) {
    auto& pad = scenes::panel(world, prefix + "_buttons", parent, padRect, true);
    eng::SceneObject& padObject = pad.object();
    // Over the on-screen controls: the stick's area reaches under the pad's left buttons.
    pad.sortOrder = kPadSortOrder;

    const auto slot = [](int column, int row) {
        const float left = -kPadSize.x * 0.5f + kButtonStep * 0.5f + 2.0f;
        return ui::RectLayout::anchored(
            {0.5f, 1.0f}, {kButtonWidth, kButtonHeight},
            {left + kButtonStep * static_cast<float>(column), -40.0f - 68.0f * row});
    };
    const auto persistent = [&](const std::string& name, const std::string& caption, ui::RectLayout rect,
                                const char* operation) -> ui::Button& {
        ui::Button& made = button(world, prefix + "_" + name, padObject, caption, rect, kValueButton);
        made.onClick.addPersistent(panel.object(), className, operation);
        return made;
    };
    persistent("5", "5", slot(0, 0), "AddFive");
    persistent("10", "10", slot(1, 0), "AddTen");
    int column = 2;
    const eng::Ref<Panel> target(&panel);
    for (const CustomValue& value : kCustomValues) {
        ui::Button& control = button(world, prefix + "_" + value.name, padObject, value.caption,
                                     slot(column++, 0), kValueButton);
        const float amount = value.amount;
        control.onClick.addListener([target, amount] {
            if (Panel* live = target.get()) live->AddCustom(amount);
        });
    }
    const auto wideSlot = [](float x) {
        return ui::RectLayout::anchored({0.5f, 1.0f}, {150.0f, kButtonHeight}, {x, -108.0f});
    };
    persistent("undo", "Undo", wideSlot(-200.0f), "RemoveLastAddedValue");
    persistent("clear", "Clear", wideSlot(0.0f), "ResetCash");
    return {&padObject, &persistent("confirm", "Confirm", wideSlot(200.0f), "AddOne")};
}

// --- the parts ---------------------------------------------------------------------------------

struct Register {
    eng::SceneObject* paymentScreen = nullptr;
};

Register buildRegister(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;

    eng::SceneObject& till = makeObject(world, "Register", &context.shop, kRegister);
    till.setEulerAngles(kRegisterFacing);
    look(till, visual::Shape::RoundedBox, kRegisterBody, ui::Color::fromBytes(60, 60, 70)).offset = {
        0.0f, kRegisterBody.y * 0.5f, 0.0f};

    // The running total on the register's front: the placeholder until the first scan.
    manager.Dummy_single_total = &worldText(world, "Dummy_single_total", till, kTotalReadout, "0.00",
                                            {kTotalTextSize, ui::TextAlignment::MiddleCenter});
    ui::WorldText& liveTotal = worldText(world, "Original_single_total", till, kTotalReadout, "",
                                         {kTotalTextSize, ui::TextAlignment::MiddleCenter});
    liveTotal.color = ui::Color::kGreen;
    liveTotal.object().setActive(false);
    manager.Original_single_total = &liveTotal;

    eng::SceneObject& display = makeObject(world, "Register_display", &context.shop, kDisplay);
    display.setEulerAngles(kRegisterFacing);
    const float poleHeight = kDisplay.y - kDisplaySize.y * 0.5f;
    look(makeObject(world, "Pole", &display), visual::Shape::Box, {kPoleWidth, poleHeight, kPoleWidth},
         ui::Color::fromBytes(60, 60, 70))
        .offset = {0.0f, -kDisplaySize.y * 0.5f - poleHeight * 0.5f, kDisplaySize.z};
    eng::SceneObject& dummyScreen = makeObject(world, "Dummytotal_bill", &display);
    look(dummyScreen, visual::Shape::Box, kDisplaySize, ui::Color::fromBytes(25, 25, 30), 0.2f);
    dummyScreen.addComponent<ui::CompactScale>().compactScale = kCompactDisplayScale;
    manager.Dummytotal_bill = dummyScreen;
    eng::SceneObject& paymentScreen = makeHidden(world, "Original_sodacash_screen", &display);
    look(paymentScreen, visual::Shape::Box, kDisplaySize, ui::Color::fromBytes(10, 40, 90), 0.6f);
    paymentScreen.addComponent<ui::CompactScale>().compactScale = kCompactDisplayScale;
    manager.Original_sodacash_screen = paymentScreen;
    return Register{&paymentScreen};
}

void buildSodaPanel(ShopSceneContext& context, eng::SceneObject& paymentScreen, const Messages& messages) {
    eng::World& world = context.world;
    // Shown by the payment; its own life cycle opens and closes the sale.
    eng::SceneObject& panelObject = makeHidden(world, "Sodacan_billcurrency_panel", &paymentScreen);
    panelObject.setLocalPosition({0.0f, 0.0f, -kDisplaySize.z});
    auto& panel = panelObject.addComponent<SodaBillPanel>();
    panel.mySodaPriceController = context.sodaPrice;

    std::array<ui::WorldText*, kSums> values{};
    for (size_t row = 0; row < kSumCaptions.size(); ++row) {
        const float y = kBillRowHeight * (1.5f - static_cast<float>(row));
        worldText(world, std::string(kSumNames[row]) + "_caption", panelObject, {-kBillColumn, y, 0.0f},
                  kSumCaptions[row], {kBillTextSize, ui::TextAlignment::MiddleLeft});
        values[row] = &worldText(world, kSumNames[row], panelObject, {kBillColumn, y, 0.0f}, "$0.00",
                                 {kBillTextSize, ui::TextAlignment::MiddleRight});
    }
    wireSums(panel, values);
    wireCommon(panel, messages, panelObject);
    const ValueButtons pad =
        valueButtons(world, panelObject, panel, kSodaPanelClass, "Bill",
                     ui::RectLayout::anchored({0.5f, 0.0f}, kPadSize, {0.0f, 20.0f}, {0.5f, 0.0f}));
    context.sodaBillButtons = pad.pad;
    context.sodaBillConfirm = pad.confirm;
    context.manager.Sodacan_billcurrency_panel = panelObject;
    // On a short screen the mission panel and the counter's hint line would lie over the sums
    // on the payment screen; the pad and its Confirm tell the rest there.
    context.manager.Mission_panel->getComponent<ui::Widget>()->givesWayTo = panelObject;
    if (context.counterHintLine != nullptr)
        context.counterHintLine->getComponent<ui::Widget>()->givesWayTo = panelObject;
}

void buildMilkPanel(ShopSceneContext& context, const Messages& messages) {
    eng::World& world = context.world;
    auto& overlay = scenes::panel(world, "Milk_billcurrency_panel", context.canvas,
                                  ui::RectLayout::anchored({0.5f, 0.5f}, {740.0f, 440.0f}), false,
                                  ui::Color{0.05f, 0.05f, 0.1f, 0.9f});
    // On a short screen: low, under the mission panel, the sums two to a line.
    overlay.compactRect =
        ui::RectLayout::anchored({0.5f, 0.0f}, {740.0f, 270.0f}, {0.0f, 8.0f}, {0.5f, 0.0f});
    overlay.sortOrder = 5;
    eng::SceneObject& panelObject = overlay.object();
    auto& panel = panelObject.addComponent<MilkBillPanel>();
    panel.milkPriceController = context.milkPrice;

    label(world, "Milk_bill_title", panelObject, "Milk",
          ui::RectLayout::anchored({0.5f, 1.0f}, {400.0f, 48.0f}, {0.0f, -34.0f}),
          {30.0f, ui::TextAlignment::MiddleCenter})
        .compactRect = ui::RectLayout::anchored({0.5f, 1.0f}, {400.0f, 36.0f}, {0.0f, -22.0f});
    std::array<ui::TextLabel*, kSums> values{};
    for (size_t row = 0; row < kSumCaptions.size(); ++row) {
        const float y = -90.0f - 40.0f * static_cast<float>(row);
        const float compactX = row % 2 == 0 ? -370.0f : 0.0f; // the left edge of the sum's half
        const float compactY = row < 2 ? -60.0f : -96.0f;
        label(world, std::string("Milk_") + kSumNames[row] + "_caption", panelObject, kSumCaptions[row],
              ui::RectLayout::anchored({0.5f, 1.0f}, {220.0f, 36.0f}, {-120.0f, y}),
              {24.0f, ui::TextAlignment::MiddleLeft})
            .compactRect =
            ui::RectLayout::anchored({0.5f, 1.0f}, {150.0f, 32.0f}, {compactX + 95.0f, compactY});
        values[row] = &label(world, std::string("Milk_") + kSumNames[row], panelObject, "$0.00",
                             ui::RectLayout::anchored({0.5f, 1.0f}, {220.0f, 36.0f}, {120.0f, y}),
                             {24.0f, ui::TextAlignment::MiddleRight});
        values[row]->compactRect =
            ui::RectLayout::anchored({0.5f, 1.0f}, {180.0f, 32.0f}, {compactX + 260.0f, compactY});
    }
    wireSums(panel, values);
    wireCommon(panel, messages, panelObject);
    const ValueButtons pad =
        valueButtons(world, panelObject, panel, kMilkPanelClass, "Milk_bill",
                     ui::RectLayout::anchored({0.5f, 0.0f}, kPadSize, {0.0f, 16.0f}, {0.5f, 0.0f}));
    pad.pad->getComponent<ui::Panel>()->compactRect =
        ui::RectLayout::anchored({0.5f, 0.0f}, kPadSize, {0.0f, 4.0f}, {0.5f, 0.0f});
    context.manager.Milk_billcurrency_panel = panelObject;
}

// The customer's cash is taken here. Its collider is what the cashier's tap looks for; the
// behaviour itself ignores taps until a customer at the counter holds out its cash.
void buildPayment(ShopSceneContext& context) {
    eng::SceneObject& payment = makeObject(context.world, "Customer_payment", &context.shop, kPayment);
    addBox(payment, kPaymentSize);
    payment.addComponent<MyCounterCustomerProductTouch>();
}

// The copies laid on the counter are made from the templates of the customers' part: each
// takes its scanning behaviour, and its beep, from there.
void makeTemplatesScannable(MySuperMarketGameManager& manager) {
    for (const eng::ObjectRef& productTemplate :
         {manager.sodacanTemplate, manager.milkTemplate, manager.crackerzTemplate}) {
        eng::SceneObject* item = productTemplate.get();
        if (item == nullptr || item->getComponent<MyCounterProductTouch>() != nullptr) continue;
        auto& touch = item->addComponent<MyCounterProductTouch>();
        if (auto* scanner = item->getComponent<audio::AudioSource>()) {
            touch.Scanner = scanner;
            touch.Beep = scanner->clip;
        }
    }
}

void buildCoinsAnimation(ShopSceneContext& context) {
    eng::SceneObject& coins = makeHidden(context.world, "Coins_anim", &context.canvas);
    auto& image = coins.addComponent<ui::Image>();
    image.sprite = visual::sprites::kCoin;
    image.color = ui::Color::kYellow;
    image.rect = ui::RectLayout::anchored({0.0f, 1.0f}, {56.0f, 56.0f}, {300.0f, -40.0f});
    auto& animator = coins.addComponent<anim::Animator>();
    animator.states = {{"coins_flip", 0.5f, true}};
    animator.defaultState = "coins_flip";
    context.manager.Coins_anim = coins;
}

} // namespace

void buildShopCheckout(ShopSceneContext& context) {
    Messages messages;
    messages.tooMuch =
        &hudMessage(context, "Changeis_high", "The change is too high!", kWarningText, kMessageSeconds);
    messages.tooLittle =
        &hudMessage(context, "Enough_change", "Not enough change yet!", ui::Color::kYellow, kMessageSeconds);
    messages.right =
        &hudMessage(context, "Congrats", "Right change, well done!", ui::Color::kGreen, kMessageSeconds);

    const Register till = buildRegister(context);
    buildSodaPanel(context, *till.paymentScreen, messages);
    buildMilkPanel(context, messages);
    buildPayment(context);
    makeTemplatesScannable(context.manager);
    buildCoinsAnimation(context);
    // A vantage point over the counter; nothing looks through it.
    eng::SceneObject& vantage = makeHidden(context.world, "Counter_customer_cam", &context.shop);
    vantage.setPosition({layout::kCounter.x - 1.5f, 2.2f, layout::kCounter.z});
    vantage.setEulerAngles({30.0f, 90.0f, 0.0f});
    context.manager.Counter_customer_cam = vantage;
}

} // namespace scenes
