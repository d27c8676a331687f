#include "app/GameHost.h"
#include "app/script/ScriptRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The shop played as a quick player does: the soda box is emptied within two seconds of its
// pick-up, while "Now you have to place the products" still types. The text the last item
// writes whole must stay as it is.
TEST(MissionText, AnEmptiedBoxWhileThePickUpTextTypesLeavesTheDropTextWhole) {
    testsupport::TempDir data;
    app::Options options;
    options.headless = true;
    options.dataDir = data.path().string();
    app::GameHost host(options);
    host.world().loadSceneNow(2);
    script::ScriptRunner runner(host);
    const char* lines[] = {
        "frames 2",
        "press StartMission",
        "goto @Screen_destination",
        "wait 0.5",
        "press Canvas/Screen_panel/MarketApp",
        "press Canvas/Screen_panel/Market_panel/Order_sodacan",
        "press Canvas/Screen_panel/Market_panel/Order_milk",
        "wait 1",
        "goto Outside/Boxes/Sodabox",
        "pick Outside/Boxes/Sodabox",
        "expect mission == N",
        "goto @Cans_destination",
        "look Shop/Shelves/SodaShelf/SodaTray1",
        "frames 3",
        "repeat 8 press Canvas/PlaceSoda",
        "look Shop/Shelves/SodaShelf/SodaTray2",
        "frames 3",
        "repeat 8 press Canvas/PlaceSoda",
        "look Shop/Shelves/SodaShelf/SodaTray3",
        "frames 3",
        "repeat 8 press Canvas/PlaceSoda",
        "frames 2",
        "expect mission == \"Drop the empty box into trash box\"",
        "wait 6",
        "expect mission == \"Drop the empty box into trash box\"",
    };
    for (const char* line : lines) {
        const script::CommandResult result = runner.runLine(line);
        ASSERT_TRUE(result.ok()) << line << ": " << result.error;
    }
}

} // namespace
