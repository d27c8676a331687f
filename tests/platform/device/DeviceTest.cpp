/*
 * Checks which web addresses a device agrees to open, how an accepted one reaches the desktop's
 * opener, and how device settings, memory size and local time are read. The address rules are
 * tested directly first, then through a headless device that remembers what it opened and a
 * desktop device that passes it on. One test swaps in its own opener program by changing PATH for
 * the whole process, so it must put the old value back.
 */
#include "platform/device/DesktopDevice.h"
#include "platform/device/HeadlessDevice.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// An address and whether it should be accepted.
struct UrlCase {
    std::string url;
    bool openable;
};

// The scheme may be in either letter case but must be followed by two slashes and a host that is
// not empty. Spaces, control characters and bytes outside ASCII are refused, and so is the last
// address, 20 + 2048 = 2068 characters long. The case with an embedded zero byte passes its
// length, 25, because a plain literal would stop at the zero and become an acceptable address.
TEST(Device, OnlyPlainHttpAndHttpsAddressesCanBeOpened) {
    const UrlCase cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/Rate?id=1&x=%20", true},
        {"HtTp://example.com:8080/a#b", true},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://?q", false},
        {"https:example.com", false},
        {"httpss://example.com", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@example.com", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com\n", false},
        {"https://example.com\t", false},
        {"https://example.com\r\nX: y", false},
        {std::string("https://example.com\0.evil", 25), false},
        {"https://example.com\x7f", false},
        {"https://\xC3\xA9xample.com", false},
        {"https://example.com/" + std::string(2048, 'a'), false},
    };
    for (const UrlCase& c : cases) {
        // PrintToString escapes control characters, so a failing case with a line break or zero
        // byte can be read in the output.
        EXPECT_EQ(device::isOpenableUrl(c.url), c.openable) << testing::PrintToString(c.url);
    }
}

TEST(Device, HeadlessDeviceRemembersOnlyAcceptedAddresses) {
    device::HeadlessDevice headless;
    EXPECT_TRUE(headless.openUrl("https://example.com/privacy"));
    EXPECT_FALSE(headless.openUrl("")); // an unset rating address
    EXPECT_FALSE(headless.openUrl("file:///etc/passwd"));
    EXPECT_EQ(headless.openedUrls(), (std::vector<std::string>{"https://example.com/privacy"}));
}

TEST(Device, DesktopDeviceHandsOnlyCheckedAddressesToItsOpener) {
    std::vector<std::string> handed;
    device::DesktopDevice desktop([&](std::string_view url) {
        // Copies the characters, since the view is only borrowed for the call.
        handed.emplace_back(url);
        return true;
    });
    EXPECT_TRUE(desktop.openUrl("http://example.com"));
    // Refused because of its spaces, before the opener is called, so the list below holds just the
    // first address.
    EXPECT_FALSE(desktop.openUrl("http://example.com; rm -rf ~"));
    EXPECT_EQ(handed, (std::vector<std::string>{"http://example.com"}));

    // With no opener to call, even an acceptable address reports failure.
    device::DesktopDevice noOpener(device::DesktopDevice::UrlOpener{});
    EXPECT_FALSE(noOpener.openUrl("http://example.com"));
}

// The desktop's own opener, with a stand-in xdg-open on PATH that writes down its arguments.
// Addresses reach it as one argument, byte for byte (no shell reads them); refused ones never.
TEST(Device, DesktopDeviceOpensAddressesWithTheDesktopsOpener) {
    testsupport::TempDir folder;
    const std::filesystem::path record = folder.path() / "opened";
    const std::filesystem::path opener = folder.path() / "xdg-open";
    {
        // The inner scope closes the stream, so the script is fully written and no longer open for
        // writing when it is run.
        std::ofstream script(opener);
        // Each run appends its argument count, a bar and the first argument, so an address split
        // into several arguments would show a count other than 1.
        script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << record.string() << "'\n";
    }
    // A newly written file is not executable, and the search along PATH needs one that is.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string because the later setenv may invalidate the pointer from getenv.
    const std::string savedPath = oldPath != nullptr ? oldPath : "";
    setenv("PATH", (folder.path().string() + ":" + savedPath).c_str(), 1);

    auto recorded = [&] {
        // Until the first run creates the file, opening it fails, the loop reads nothing and the
        // result is empty.
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    };
    // The opener runs on its own; wait for its line (a generous bound, not a measurement).
    auto waitForLines = [&](size_t count) {
        // At most 1000 waits of 10 ms, about 10 seconds; after that the lines found so far are
        // returned and the checks below decide.
        for (int i = 0; i < 1000 && recorded().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return recorded();
    };

    device::DesktopDevice desktop;
    // Refused addresses go first, so a line written for one of them would upset the count or the
    // order compared at the end.
    EXPECT_FALSE(desktop.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(desktop.openUrl("https://example.com/a b"));
    EXPECT_FALSE(desktop.openUrl(""));
    const std::vector<std::string> addresses = {
        "https://example.com/privacy",
        "http://example.com/rate?id=1&x=$(touch${IFS}owned);ls|cat`id`'\"",
    };
    for (size_t i = 0; i < addresses.size(); ++i) {
        EXPECT_TRUE(desktop.openUrl(addresses[i]));
        // Waiting after each address keeps the lines in order; two openers running at once could
        // append theirs either way round.
        waitForLines(i + 1);
    }
    // Restored before the assertions, because a failing ASSERT_EQ leaves the test at once. It also
    // guards the indexing in the loop after it.
    setenv("PATH", savedPath.c_str(), 1);
    const std::vector<std::string> lines = recorded();
    ASSERT_EQ(lines.size(), addresses.size());
    for (size_t i = 0; i < addresses.size(); ++i)
        EXPECT_EQ(lines[i], "1|" + addresses[i]);
    // A shell reading the second address would have run its touch command and created this file in
    // the working directory.
    EXPECT_FALSE(std::filesystem::exists("owned"));
}

TEST(Device, ScreenSleepAndMemoryAreSettable) {
    device::HeadlessDevice headless(2047);
    EXPECT_EQ(headless.totalMemoryMB(), 2047);
    EXPECT_EQ(headless.screenSleepTimeout(), device::kSleepSystemSetting);
    headless.setScreenSleepTimeout(device::kSleepNever);
    EXPECT_EQ(headless.screenSleepTimeout(), device::kSleepNever);
}

// The render scale starts at the cap of two pixels per logical pixel; a setting may lower it
// within its range, and nothing raises it past the cap.
TEST(Device, RenderScaleStartsAtTheCapAndStaysInItsRange) {
    device::HeadlessDevice headless;
    EXPECT_EQ(headless.renderScale(), device::kMaxRenderScale);
    EXPECT_EQ(device::kMaxRenderScale, 2.0f);
    const struct {
        float asked, kept;
    } cases[] = {{1.5f, 1.5f}, {1.0f, 1.0f}, {3.0f, 2.0f}, {0.1f, 0.5f}, {-1.0f, 0.5f}, {NAN, 2.0f}};
    // Values outside the range move to the nearer bound, so 3.0 becomes 2.0 and both 0.1 and -1.0
    // become 0.5. NaN compares as neither too low nor too high, so it needs its own rule and gives
    // the cap.
    for (const auto& c : cases) {
        headless.setRenderScale(c.asked);
        EXPECT_EQ(headless.renderScale(), c.kept) << c.asked;
    }
}

TEST(Device, MemTotalIsReadInMegabytes) {
    // Kilobytes are divided by 1024 and the fraction is dropped: 8048576 / 1024 = 7859.9 gives
    // 7859. The entry need not come first or end in a line break, and a missing entry or number
    // gives 0.
    EXPECT_EQ(device::parseMemTotalMB("MemTotal:        8048576 kB\nMemFree: 1 kB\n"), 7859);
    EXPECT_EQ(device::parseMemTotalMB("MemFree: 1 kB\nMemTotal: 2097152 kB"), 2048);
    EXPECT_EQ(device::parseMemTotalMB("MemFree: 1 kB\n"), 0);
    EXPECT_EQ(device::parseMemTotalMB("MemTotal: kB\n"), 0);
    EXPECT_EQ(device::parseMemTotalMB(""), 0);
    EXPECT_GT(device::DesktopDevice().totalMemoryMB(), 0); // this machine's /proc/meminfo
}

// A date and its expected weekday, counted from 0 for Sunday to 6 for Saturday.
struct WeekdayCase {
    int year, month, day;
    int weekday;
};

// The dates cover both sides of the 1970 epoch, a leap day in 2000, and 1 March 2100, which
// directly follows 28 February because 2100 is not a leap year.
TEST(Device, LocalDateTimeKnowsItsWeekdayAndTheClockIsInjectable) {
    const WeekdayCase cases[] = {
        {1970, 1, 1, 4}, {2000, 2, 29, 2},  {2024, 6, 2, 0},
        {2024, 6, 8, 6}, {1969, 12, 31, 3}, {2100, 3, 1, 1},
    };
    for (const WeekdayCase& c : cases) {
        EXPECT_EQ(device::makeLocalDateTime(c.year, c.month, c.day).weekday, c.weekday)
            << c.year << "-" << c.month << "-" << c.day;
    }
    device::HeadlessDevice headless;
    const device::LocalDateTime sundayNight = device::makeLocalDateTime(2024, 6, 2, 23, 59, 30);
    headless.setLocalNow(sundayNight);
    EXPECT_EQ(headless.localNow(), sundayNight);
    EXPECT_EQ(headless.localNow().hour, 23);
}

} // namespace
