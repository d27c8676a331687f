#include "app/GameHost.h"

#include "app/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/settings/SettingsStore.h"
#include "scenes/Scenes.h"

namespace app {

struct GameHost::Services {};

GameHost::GameHost(const Options& options) : services_(std::make_unique<Services>()) {
    eng::Log::setEcho(options.verbose);
    settings::installStore(settings::SettingsStore::open(settingsFile(dataFolder(options.dataDir))));
    world_ = std::make_unique<eng::World>();
    world_->random().seed(options.seed);
    scenes::registerAll(*world_);
}

GameHost::~GameHost() {
    shutdown();
    world_.reset();
    settings::uninstallStore();
}

void GameHost::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    world_->quit();
    settings::store().flush();
}

} // namespace app
