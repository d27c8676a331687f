// A copy of the game started on a data folder that another copy holds, as a person's game in a
// window is: it plays the saved values from memory and never writes them.

#include "app/FolderLock.h"
#include "app/GameHost.h"
#include "platform/settings/SettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The copy a person plays (a host as the window has, on a folder whose lock another holds):
// the saved values are there, the changes stay in memory.
TEST(FolderTaken, TheSecondCopyOfAPersonPlaysTheSavedGameFromMemory) {
    testsupport::TempDir dir;
    {
        auto made = settings::SettingsStore::open(dir.path() / "settings.sqlite");
        made->setFloat("Total_Currency", 42.5f);
    }
    const int held =
        ::open((dir.path() / app::FolderLock::kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const std::string before = bytesOf(dir.path() / "settings.sqlite");
    {
        app::Options options;
        options.headless = false; // a window's game; the host opens no window itself
        options.dataDir = dir.path().string();
        app::GameHost host(options);
        EXPECT_TRUE(host.folderTaken());
        EXPECT_EQ(settings::store().getFloat("Total_Currency"), 42.5f);
        settings::store().setFloat("Total_Currency", 7.0f);
        settings::store().flush();
        EXPECT_EQ(settings::store().getFloat("Total_Currency"), 7.0f);
        EXPECT_EQ(settings::store().recoveryMessage(),
                  "settings: the game is already running on the data folder " + dir.path().string() +
                      "; this copy plays from memory and saves nothing");
        host.shutdown();
        EXPECT_FALSE(host.changesLost()) << "nothing was to be saved";
    }
    EXPECT_EQ(bytesOf(dir.path() / "settings.sqlite"), before) << "the saved game is not written";
    ::close(held);
    EXPECT_EQ(settings::SettingsStore::open(dir.path() / "settings.sqlite")->getFloat("Total_Currency"),
              42.5f);
}

// The lock file is made through the folder's descriptor, so the longest folder the system opens is
// locked too, although "<folder>/supermarket.lock" is longer than any file call takes.
TEST(FolderTaken, TheLongestFolderIsLockedToo) {
    testsupport::TempDir dir;
    fs::path folder = dir.path();
    while (folder.string().size() < 4095) {
        folder /= std::string(std::min<size_t>(4095 - folder.string().size() - 1, 200), 'l');
        if (folder.string().size() == 4094) folder = folder.string() + "m"; // no empty last name
    }
    ASSERT_EQ(folder.string().size(), 4095u);
    const app::FolderLock first(folder);
    EXPECT_EQ(first.state(), app::FolderLock::State::Held);
    const app::FolderLock second(folder); // another open file: flock() refuses it as another process
    EXPECT_EQ(second.state(), app::FolderLock::State::HeldByAnother);
}

} // namespace
