/*
 * Feeds key=value settings to applySettings and reads the result back from the web addresses that
 * the whole process shares. An empty return means success; a refusal returns text naming the
 * problem.
 */
#include "app/Configuration.h"
#include "frontend/WebAddresses.h"

#include <gtest/gtest.h>

namespace {

class ConfigurationTest : public ::testing::Test {
protected:
    // The addresses outlive a test. Without this reset, the privacy address set in the first test
    // would break the second one's closing check for the default.
    void TearDown() override { frontend::webAddresses().reset(); }
};

TEST_F(ConfigurationTest, WebAddressesComeFromTheCommandLine) {
    EXPECT_EQ(
        app::applySettings({"privacy_url=https://shop.example/privacy", "rating_url=http://rate.example/x"}),
        "");
    EXPECT_EQ(frontend::webAddresses().privacyPolicy(), "https://shop.example/privacy");
    EXPECT_EQ(frontend::webAddresses().ratingPage(), "http://rate.example/x");
    EXPECT_EQ(app::applySettings({"rating_url="}), "") << "empty: the rate button opens nothing";
    EXPECT_EQ(frontend::webAddresses().ratingPage(), "");
}

TEST_F(ConfigurationTest, RefusesUnknownKeysAndUnsafeAddresses) {
    struct Case {
        const char* setting;
        const char* says;
    };
    const Case cases[] = {
        {"colour=blue", "unknown setting 'colour'"},
        {"privacy_url=file:///etc/passwd", "is not acceptable"},
        {"privacy_url=javascript:alert(1)", "is not acceptable"},
        {"rating_url=https://x.example/a b", "is not acceptable"},
    };
    for (const Case& c : cases) {
        const std::string error = app::applySettings({c.setting});
        EXPECT_NE(error.find(c.says), std::string::npos) << c.setting << ": " << error;
    }
    // Two refused cases name privacy_url, so this holds only if a refusal leaves the stored
    // address alone.
    EXPECT_EQ(frontend::webAddresses().privacyPolicy(), frontend::WebAddresses::kDefaultPrivacyPolicy);
}

} // namespace
