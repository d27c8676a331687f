// Where the screenshot key saves: the user's pictures folder as xdg-user-dir finds it, a name no
// picture has yet, the data folder where the pictures folder cannot be made.
#include "app/ScreenshotFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

// The returned lookup owns the map and reads nothing else, so the machine's real environment does
// not enter into it. A name not in the map gives an empty string, which makes unset and empty
// variables look alike.
app::EnvironmentLookup environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) {
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    };
}

// Makes the missing parent folders first, since ofstream does not create them. A file already
// there is replaced, which the first test uses to swap its list.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(ScreenshotFile, ThePicturesFolderAsXdgUserDirFindsIt) {
    testsupport::TempDir dir;
    const std::string home = (dir.path() / "home").string();
    const std::string config = (dir.path() / "config").string();
    write(fs::path(config) / "user-dirs.dirs",
          "# written by "
          "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // The two lists name different folders, so the result tells which of them was read.
    write(fs::path(home) / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/pictures\"\n");
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        fs::path folder;
    };
    const Case cases[] = {
        {"the variable first", {{"HOME", home}, {"XDG_PICTURES_DIR", "/data/pics"}}, "/data/pics"},
        {"user-dirs.dirs of XDG_CONFIG_HOME",
         {{"HOME", home}, {"XDG_CONFIG_HOME", config}},
         home + "/Bilder"},
        {"user-dirs.dirs of ~/.config", {{"HOME", home}}, "/srv/pictures"},
        {"a relative variable is no folder", {{"HOME", home}, {"XDG_PICTURES_DIR", "pics"}}, "/srv/pictures"},
        {"no list: ~/Pictures", {{"HOME", home}, {"XDG_CONFIG_HOME", home + "/none"}}, home + "/Pictures"},
        {"no home", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::picturesFolder(environment(c.env)), c.folder);
    }
    // A list that names a relative folder, or only $HOME's without a home, names none.
    write(fs::path(config) / "user-dirs.dirs", "XDG_PICTURES_DIR=\"Bilder\"\n");
    // The answer is ~/Pictures and not /srv/pictures: a list in XDG_CONFIG_HOME that names no
    // usable folder does not lead on to the one in ~/.config.
    EXPECT_EQ(app::picturesFolder(environment({{"HOME", home}, {"XDG_CONFIG_HOME", config}})),
              home + "/Pictures");
}

TEST(ScreenshotFile, ThePicturesFolderIsMadeOrTheDataFolderTakesItsPlace) {
    testsupport::TempDir dir;
    const fs::path pictures = dir.path() / "home/Pictures";
    EXPECT_EQ(app::screenshotFolder(pictures, dir.path() / "data"), pictures);
    EXPECT_TRUE(fs::is_directory(pictures));
    // A file where the folder would be: it cannot be made.
    write(dir.path() / "blocked", "");
    EXPECT_EQ(app::screenshotFolder(dir.path() / "blocked/Pictures", dir.path() / "data"),
              dir.path() / "data");
    // The empty path is what picturesFolder gives when there is no home.
    EXPECT_EQ(app::screenshotFolder({}, dir.path() / "data"), dir.path() / "data");
}

TEST(ScreenshotFile, NamesNeverOverwriteAPicture) {
    testsupport::TempDir dir;
    // A fixed time makes the names repeatable. Only the length of the name is compared with the
    // sample below, so its digits may differ with the time zone.
    const std::time_t when = 1800000000;
    const fs::path first = app::freeScreenshotPath(dir.path(), when);
    EXPECT_EQ(first.parent_path(), dir.path());
    const std::string name = first.filename().string();
    ASSERT_EQ(name.size(), std::string("supermarket-20270115-080000-1.png").size()) << name;
    EXPECT_EQ(name.substr(0, 12), "supermarket-");
    EXPECT_EQ(name.substr(name.size() - 6), "-1.png");
    // Asking reserves nothing: the number goes up only once a file of that name exists, from -1 to
    // -2 to -3 as the test writes each picture.
    EXPECT_EQ(app::freeScreenshotPath(dir.path(), when), first) << "nothing is there yet";
    write(first, "png");
    const fs::path second = app::freeScreenshotPath(dir.path(), when);
    // The last 6 characters, "-1.png", are cut off and replaced, so the rest of the name must stay
    // the same.
    EXPECT_EQ(second.filename().string(), name.substr(0, name.size() - 6) + "-2.png");
    write(second, "png");
    EXPECT_EQ(app::freeScreenshotPath(dir.path(), when).filename().string(),
              name.substr(0, name.size() - 6) + "-3.png");
}

} // namespace
