#include "app/GameHost.h"

#include "ads/AdmobManager.h"
#include "app/DataFolder.h"
#include "app/FolderLock.h"
#include "platform/ads/Network.h"
#include "platform/ads/NetworkConfig.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/HeadlessDevice.h"
#ifdef __EMSCRIPTEN__
#include "platform/device/web/BrowserDevice.h"
#endif
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/StoreRecovery.h"
#include "platform/ui/SafeArea.h"
#include "scenes/Scenes.h"

namespace app {

// The platform services of one game. They go before the world does: each unregisters itself,
// and the world's final destruction steps then find no service to call back into.
struct GameHost::Services {
    Services(eng::World& world, const Options& options)
        : input(world), physics(world), device(makeDevice(options.headless)), ads(adsConfig(options)),
          playerSettings(settings::PlayerSettings::load(settings::store())) {
        // The ads layer keeps, class-wide, whether it has initialised the SDK; this host's
        // network is new and has not been, whatever an earlier host of the process did.
        AdmobManager::resetInitializationState();
        world.setService<device::DeviceServices>(device.get());
        world.setService<audio::AudioBackend>(&audio);
        world.setService<settings::PlayerSettings>(&playerSettings);
        ads.attach(world);
    }
    static adsdk::NetworkConfig adsConfig(const Options& options) {
        adsdk::NetworkConfig config;
        config.applyArguments(options.extra); // checked by applySettings before the game starts
        return config;
    }
    static std::unique_ptr<device::DeviceServices> makeDevice(bool headless) {
        if (headless) return std::make_unique<device::HeadlessDevice>();
#ifdef __EMSCRIPTEN__
        return std::make_unique<device::BrowserDevice>();
#else
        return std::make_unique<device::DesktopDevice>();
#endif
    }
    void detach(eng::World& world) {
        ads.detach();
        world.setService<device::DeviceServices>(nullptr);
        world.setService<audio::AudioBackend>(nullptr);
        world.setService<settings::PlayerSettings>(nullptr);
    }

    // The sound plays at the player's volume, whichever backend the runner put in.
    void applySettings(eng::World& world) {
        if (audio::AudioBackend* sound = world.service<audio::AudioBackend>())
            sound->setMasterVolume(playerSettings.effectiveVolume());
    }

    // The overlay keeps clear of the device's insets and of every banner on the screen.
    void updateSafeArea(eng::World& world) {
        const eng::Vec2 screen = world.screenSize();
        const device::ScreenInsets insets = device->screenInsets();
        ads.bannerRects(banners);
        covers.clear();
        for (const adsdk::ScreenRect& r : banners)
            covers.push_back(ui::Rect::fromTopLeft(static_cast<float>(r.x), static_cast<float>(r.y),
                                                   static_cast<float>(r.width), static_cast<float>(r.height),
                                                   screen.y));
        const ui::Rect inside{{insets.left, insets.bottom}, {screen.x - insets.right, screen.y - insets.top}};
        const ui::Rect safe = ui::uncoveredArea(inside, covers);
        const eng::World::ScreenMargins margins{safe.min.x, safe.min.y, screen.x - safe.max.x,
                                                screen.y - safe.max.y};
        // Looking for a shown panel that holds the margins walks the whole scene: only worth it
        // when they would move.
        if (margins == world.safeMargins() || ui::safeAreaHeld(world)) return;
        world.setSafeMargins(margins);
    }

    input::InputSystem input;
    physics::PhysicsWorld physics;
    std::unique_ptr<device::DeviceServices> device;
    audio::RecordingAudioBackend audio;
    adsdk::Network ads;
    settings::PlayerSettings playerSettings;
    std::vector<adsdk::ScreenRect> banners;
    std::vector<ui::Rect> covers;
};

bool GameHost::endsWhenFolderIsTaken(const Options& options) {
    return options.headless || options.autoplay || !options.script.empty() || !options.replay.empty();
}

bool GameHost::folderTaken() const {
    return folderLock_->heldByAnother();
}

GameHost::GameHost(const Options& options) {
    eng::Log::setEcho(options.verbose);
    const std::filesystem::path folder = dataFolder(options.dataDir);
    folderLock_ = std::make_unique<FolderLock>(folder);
    if (folderLock_->heldByAnother()) {
        // The other copy's saved game is played but never written: each copy would overwrite the
        // other's progress.
        settings::installStore(settings::openReadOnlyCopy(
            settingsFile(folder),
            "settings: the game is already running on the data folder " + folder.string() +
                (endsWhenFolderIsTaken(options) ? "; this copy ends without playing"
                                                : "; this copy plays from memory and saves nothing")));
    } else {
        settings::installStore(settings::SettingsStore::open(settingsFile(folder)));
    }
    world_ = std::make_unique<eng::World>();
    world_->random().seed(options.seed);
    services_ = std::make_unique<Services>(*world_, options);
    scenes::registerAll(*world_);
}

GameHost::~GameHost() {
    shutdown();
    services_->detach(*world_);
    services_.reset();
    world_.reset();
    settings::uninstallStore();
}

void GameHost::step(float seconds) {
    services_->updateSafeArea(*world_);
    services_->applySettings(*world_);
    world_->step(seconds);
}

void GameHost::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    world_->quit();
    settings::store().flush();
    changesLost_ = !settings::store().saveBeforeQuit().empty();
}

} // namespace app
