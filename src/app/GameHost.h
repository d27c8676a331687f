#pragma once

#include "app/Options.h"
#include "platform/engine/World.h"

#include <memory>

namespace app {

class FolderLock;

// The game with every platform service it needs, independent of how frames are driven:
// the headless, scripted and windowed runners all own one.
class GameHost {
public:
    explicit GameHost(const Options& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    eng::World& world() { return *world_; }
    // One frame; the overlay's safe area is brought up to date with the banners first.
    void step(float seconds);
    // The application is quitting: quit steps, then a final flush of the store.
    void shutdown();
    // Whether changes of this session were still unsaved when the store gave up at shutdown.
    bool changesLost() const { return changesLost_; }
    // Whether another copy of the game holds the data folder: this one then writes nothing there.
    bool folderTaken() const;
    // A run by a program (headless, a script, a bot, a replay) ends at once on a folder another
    // copy holds; a person's game plays from memory.
    static bool endsWhenFolderIsTaken(const Options& options);

    static constexpr float kFixedFrame = 1.0f / 60.0f;

private:
    struct Services;
    // Declared first, so that it is let go only once the store is closed.
    std::unique_ptr<FolderLock> folderLock_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<eng::World> world_;
    bool shutDown_ = false;
    bool changesLost_ = false;
};

} // namespace app
