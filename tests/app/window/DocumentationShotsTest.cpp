// A walk through the game as a player sees it, played with the scripted controls and saved
// frame by frame: the menu, the registration, the shop floor, the laptop's ordering screen,
// a box being put on a shelf, the price panel and the checkout. Each frame must show what
// the moment is about. With SUPERMARKET_SHOTS=DIR the pictures are kept there.
#include "WindowFixture.h"

#include "app/script/ScriptRunner.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/render/PixelChecks.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Widget.h"
#include "scenes/Scenes.h"

namespace rendertest {
namespace {

class Tour : public WindowFixture {
protected:
    void run(script::ScriptRunner& runner, const std::string& line) {
        const script::CommandResult result = runner.runLine(line);
        EXPECT_TRUE(result.ok()) << line << ": " << result.error;
    }
    void expectFrame(const render::Pixels& pixels) { EXPECT_GT(distinctColours(pixels), 100u); }
    // Bright pixels (text, light buttons) inside the widget of `object`.
    size_t brightIn(eng::SceneObject* object) {
        if (object == nullptr) return 0;
        const auto* widget = object->getComponent<ui::Widget>();
        if (widget == nullptr) return 0;
        const render::Pixels pixels = shot("probe");
        return brightPixelsIn(pixels, widget->screenRect(), render::kLayoutHeight, 200);
    }
};

TEST_P(Tour, MenuAndRegistration) {
    openGame(GetParam(), scenes::kMenu);
    if (!session_) return;
    play(20);
    expectFrame(shot("menu"));
    eng::SceneObject* registration = host_->world().find("Canvas/RegisPnl");
    ASSERT_NE(registration, nullptr);
    registration->setActive(true);
    play(20);
    expectFrame(shot("registration"));
    EXPECT_GT(brightIn(registration->findChild("Window")), 500u);
}

TEST_P(Tour, ShopFromOrderingToCheckout) {
    openGame(GetParam(), scenes::kShop);
    if (!session_) return;
    eng::World& world = host_->world();
    auto* manager = world.findComponent<MySuperMarketGameManager>();
    ASSERT_NE(manager, nullptr);
    script::ScriptRunner runner(*host_);
    eng::SceneObject* player = world.findWithTag("Player");
    eng::SceneObject* eye = world.findWithTag("MainCamera");
    ASSERT_TRUE(player && eye);

    fpkit::placePlayer(*player, {1.0f, 0.0f, 0.6f}, -25.0f);
    fpkit::tiltCamera(*eye, 8.0f);
    play(120);
    expectFrame(shot("shop-floor"));

    // The first job: walk to the laptop, which opens its ordering screen.
    run(runner, "press StartMission");
    run(runner, "wait 1");
    run(runner, "goto @Screen_destination");
    run(runner, "wait 1");
    ASSERT_TRUE(manager->Screen_panel && manager->Screen_panel->activeInHierarchy());
    expectFrame(shot("laptop-view"));
    EXPECT_GT(brightIn(manager->Market_panel.get()), 2000u);

    // Order soda, carry the box to the soda shelf and put cans on the tray.
    run(runner, "press Order_sodacan");
    run(runner, "wait 1");
    if (manager->Screen_panel && manager->Screen_panel->activeSelf()) manager->Screen_panel->setActive(false);
    if (eng::SceneObject* cam = manager->Screen_cam.get()) cam->setActive(false);
    fpkit::placePlayer(*player, {-1.6f, 0.0f, -2.2f}, 180.0f);
    run(runner, "pick Sodabox");
    fpkit::placePlayer(*player, {-3.3f, 0.0f, 1.5f}, -90.0f);
    fpkit::tiltCamera(*eye, 40.0f);
    run(runner, "wait 0.5");
    for (int i = 0; i < 3; ++i) {
        run(runner, "call MySuperMarketGameManager.Place_products_racks");
        run(runner, "wait 0.6");
    }
    expectFrame(shot("placement"));

    // The price panel of soda.
    run(runner, "call MySuperMarketGameManager.Setsoda_price");
    run(runner, "wait 0.5");
    ASSERT_TRUE(manager->Soda_setprice_panel);
    if (!manager->Soda_setprice_panel->activeInHierarchy()) manager->Soda_setprice_panel->setActive(true);
    expectFrame(shot("price-panel"));
    EXPECT_GT(brightIn(manager->Soda_setprice_panel.get()), 1500u);
    manager->Soda_setprice_panel->setActive(false);

    run(runner, "drop");
    // Customers at the counter: the first pays, the others wait in line.
    const eng::Vec3 spots[] = {
        {3.6f, 0.0f, 1.8f}, {3.6f, 0.0f, 3.3f}, {3.6f, 0.0f, 4.4f}, {2.6f, 0.0f, 5.4f}};
    const char* const poses[] = {"paycash", "idle", "idle", "walk"};
    for (size_t i = 0; i < manager->Customers.size() && i < 4; ++i) {
        eng::SceneObject* customer = manager->Customers[i].get();
        if (customer == nullptr) continue;
        customer->setActive(true);
        customer->setPosition(spots[i]);
        customer->setEulerAngles({0.0f, i == 3 ? 90.0f : 180.0f, 0.0f});
        if (auto* animator = customer->getComponent<anim::Animator>()) animator->play(poses[i]);
        if (i == 0) {
            if (eng::SceneObject* cash = customer->findChild("Cash")) cash->setActive(true);
        }
    }
    fpkit::placePlayer(*player, {0.9f, 0.0f, 2.4f}, 95.0f);
    fpkit::tiltCamera(*eye, 12.0f);
    for (int i = 0; i < 20; ++i)
        session_->present();
    expectFrame(shot("checkout"));
    ASSERT_TRUE(manager->Sodacan_billcurrency_panel);
    manager->Sodacan_billcurrency_panel->setActive(true);
    expectFrame(shot("bill-panel"));
}

INSTANTIATE_TEST_SUITE_P(Docs, Tour, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool>&) { return std::string("Desktop"); });

} // namespace
} // namespace rendertest
