// A paid box survives the end of the run it was ordered in: the next start puts it back
// outside the shop, the order buttons as the orders left them, and the coins are not taken
// again. Each case plays a first run, quits, and checks the second run.

#include "app/GameHost.h"
#include "app/script/ScriptRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The steps that the first runs share, ending with the market open on the laptop. They need a
// fresh start, where StartMission is still there to press.
const std::vector<std::string> kToTheLaptop = {
    "frames 2",
    "press StartMission",
    "goto @Screen_destination",
    "wait 0.5",
    "press Canvas/Screen_panel/MarketApp",
};
const std::string kMarket = "Canvas/Screen_panel/Market_panel/";

// Continues a run in which both boxes were ordered. Three trays with eight presses each place 24
// cans, which empties the box. The first character of Ordered_boxes stands for the soda box: it is
// s here, and the next start is expected to turn it back to w.
std::vector<std::string> emptyTheSodaBox() {
    std::vector<std::string> lines = {"wait 1", "goto Outside/Boxes/Sodabox", "pick Outside/Boxes/Sodabox",
                                      "goto @Cans_destination"};
    for (int tray = 1; tray <= 3; ++tray) {
        lines.push_back("look Shop/Shelves/SodaShelf/SodaTray" + std::to_string(tray));
        lines.push_back("frames 3");
        lines.push_back("repeat 8 press Canvas/PlaceSoda");
    }
    lines.push_back("wait 2");
    lines.push_back("expect mission == \"Drop the empty box into trash box\"");
    lines.push_back("expect setting Ordered_boxes == sw-");
    return lines;
}

// The standard library has no + for vectors. The left side is taken by value, so shared lists such
// as kToTheLaptop are copied and never changed.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One call is one run of the game: the host lives only inside it, so nothing but the data
// directory carries over to the next call. The first failing line ends this run, though not the
// test that called it.
void play(const testsupport::TempDir& data, const std::vector<std::string>& lines) {
    app::Options options;
    options.headless = true;
    options.dataDir = data.path().string();
    app::GameHost host(options);
    host.world().loadSceneNow(2);
    script::ScriptRunner runner(host);
    for (const std::string& line : lines) {
        const script::CommandResult result = runner.runLine(line);
        ASSERT_TRUE(result.ok()) << line << ": " << result.error;
    }
}

TEST(OrderedBoxes, APaidBoxWaitsOutsideOnTheNextStart) {
    struct Case {
        const char* name;
        std::vector<std::string> firstRun;
        std::vector<std::string> nextRun;
    };
    const Case cases[] = {
        {"soda ordered",
         kToTheLaptop + std::vector<std::string>{"press " + kMarket + "Order_sodacan"},
         {"frames 3", "expect coins ~= 10.89", "expect active Outside/Boxes/Sodabox == true",
          "expect active Outside/Boxes/Sodabox2 == false",
          // The box that waits is the first job; the laptop still takes the milk order, the
          // one left, and asks for it.
          "wait 4", "expect mission == \"Good now Pick the order from outside the shop\"",
          "expect active @Screen_destination == true", "goto @Screen_destination", "wait 3",
          "expect mission == \"Good now Order one milk box\"", "press Canvas/Screen_panel/MarketApp",
          "press " + kMarket + "Order_milk", "expect coins ~= 7.78",
          "expect active Outside/Boxes/Sodabox2 == true"}},
        {"soda ordered twice over two runs",
         kToTheLaptop + std::vector<std::string>{"press " + kMarket + "Order_sodacan",
                                                 "call MyOrderProducts.Order_sodacan"},
         {"frames 3", "call MyOrderProducts.Order_sodacan", "expect coins ~= 10.89"}},
        {"soda and milk ordered",
         kToTheLaptop + std::vector<std::string>{"press " + kMarket + "Order_sodacan",
                                                 "press " + kMarket + "Order_milk"},
         {"frames 3", "expect coins ~= 7.78", "expect active Outside/Boxes/Sodabox == true",
          "expect active Outside/Boxes/Sodabox2 == true",
          // Nothing to order: the first job is the pick-up, not the laptop.
          "expect active StartMission == false", "expect active @Screen_destination == false", "wait 4",
          "expect mission == \"Good now Pick the order from outside the shop\"",
          "goto Outside/Boxes/Sodabox2", "pick Outside/Boxes/Sodabox2", "wait 3",
          "expect mission == \"Now you have to place the products\""}},
        {"soda box emptied, its batch not sold",
         kToTheLaptop +
             std::vector<std::string>{"press " + kMarket + "Order_sodacan",
                                      "press " + kMarket + "Order_milk"} +
             emptyTheSodaBox(),
         {"frames 3", "expect coins ~= 7.78", "expect active Outside/Boxes/Sodabox == true",
          "expect active Outside/Boxes/Sodabox2 == true", "expect setting Ordered_boxes == ww-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir data;
        play(data, c.firstRun);
        play(data, c.nextRun);
    }
}

} // namespace
