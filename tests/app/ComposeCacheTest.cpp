/*
 * Checks when app::useComposeCache points XCOMPOSECACHE at a folder of its own and when it leaves
 * the variable alone. Each test starts with the variable unset and HOME inside a temporary folder,
 * calls the function, then reads back the environment and the disk. The real values of both
 * variables are saved before SetUp changes them and restored when the fixture is destroyed.
 */
#include "app/ComposeCache.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Keeps an environment variable as it was before the test.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        // The text is copied, since a later setenv may invalidate the pointer from getenv; a
        // variable that was not set leaves value_ empty.
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~SavedVariable() {
        // A variable set to an empty string is restored as such, while one that was not set is
        // removed again.
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

class ComposeCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
#if !defined(__linux__) || defined(__ANDROID__) || defined(__EMSCRIPTEN__)
        GTEST_SKIP() << "Xlib's Compose table is the X11 desktop's";
#endif
        fs::remove_all(root_);
        fs::create_directories(home_);
        setenv("HOME", home_.c_str(), 1);
        unsetenv("XCOMPOSECACHE");
    }
    void TearDown() override {
        fs::remove_all(root_);
    }

    // An unset variable and an empty one both read as "" here.
    static std::string cacheVariable() {
        const char* value = std::getenv("XCOMPOSECACHE");
        return value ? value : "";
    }

    SavedVariable home{"HOME"};
    SavedVariable cache{"XCOMPOSECACHE"};
    // Must stay declared before home_ and data_, whose initialisers use it; the process id keeps
    // parallel test processes apart.
    fs::path root_ = fs::temp_directory_path() / ("compose-cache-test-" + std::to_string(getpid()));
    fs::path home_ = root_ / "home";
    fs::path data_ = root_ / "data";
};

TEST_F(ComposeCacheTest, TheCacheIsKeptInTheDataFolder) {
    app::useComposeCache(data_);
    EXPECT_EQ(cacheVariable(), (data_ / "compose-cache").string());
    EXPECT_TRUE(fs::is_directory(data_ / "compose-cache"));
}

TEST_F(ComposeCacheTest, AFolderTheUserChoseStays) {
    setenv("XCOMPOSECACHE", "/somewhere/else", 1);
    app::useComposeCache(data_);
    EXPECT_EQ(cacheVariable(), "/somewhere/else");

    unsetenv("XCOMPOSECACHE");
    fs::create_directories(home_ / ".compose-cache"); // Xlib's own place, used when it exists
    app::useComposeCache(data_);
    EXPECT_EQ(cacheVariable(), "");
    EXPECT_FALSE(fs::exists(data_ / "compose-cache"));
}

TEST_F(ComposeCacheTest, AFolderThatCannotBeMadeLeavesXlibAsItWas) {
    fs::create_directories(root_);
    {
        std::FILE* file = std::fopen(data_.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    app::useComposeCache(data_); // the data folder is a file: no cache folder under it
    EXPECT_EQ(cacheVariable(), "");
}

} // namespace
