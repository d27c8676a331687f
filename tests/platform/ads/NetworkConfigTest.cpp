/*
 * Checks how options written as text end up in a NetworkConfig. A single option goes through
 * apply, a command line through applyArguments and a file through loadFile, which apply also
 * reaches by way of the config option. Bad input gives false and, where the caller passes a
 * string, a message in it.
 */
#include "platform/ads/NetworkConfig.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using adsdk::NetworkConfig;

TEST(NetworkConfig, AppliesOptionsWithOrWithoutTheCommandLinePrefix) {
    NetworkConfig config;
    EXPECT_TRUE(config.apply("--ads.fill=50%"));
    EXPECT_DOUBLE_EQ(config.fillRate, 0.5);
    EXPECT_TRUE(config.apply("ads.latency=0.5-10"));
    EXPECT_DOUBLE_EQ(config.minLatency, 0.5);
    EXPECT_DOUBLE_EQ(config.maxLatency, 10.0);
    // A single number sets both ends of the range, so 2 replaces the 0.5 and the 10 left by the
    // option before. Spaces around the equals sign are accepted.
    EXPECT_TRUE(config.apply("latency = 2"));
    EXPECT_DOUBLE_EQ(config.minLatency, 2.0);
    EXPECT_DOUBLE_EQ(config.maxLatency, 2.0);
    EXPECT_TRUE(config.apply("seed=42"));
    EXPECT_EQ(config.seed, 42u);
    EXPECT_TRUE(config.apply("failures=network,internal"));
    ASSERT_EQ(config.failureKinds.size(), 2u);
    EXPECT_EQ(config.failureKinds[0], adsdk::LoadErrorKind::Network);
    EXPECT_TRUE(config.apply("init=nostatus"));
    EXPECT_FALSE(config.initWithStatus);
    EXPECT_TRUE(config.apply("consent_geography=eea"));
    EXPECT_EQ(config.geography, adsdk::ConsentGeography::Eea);
    EXPECT_TRUE(config.apply("consent_update=fail"));
    EXPECT_TRUE(config.consentUpdateFails);
    EXPECT_TRUE(config.apply("consent_form=decline"));
    EXPECT_EQ(config.formOutcome, adsdk::ConsentFormOutcome::Decline);
    EXPECT_TRUE(config.apply("pause_on_fullscreen=off"));
    EXPECT_FALSE(config.fullScreenPausesApp);
}

TEST(NetworkConfig, RejectsBadOptionsAndKeepsTheConfiguration) {
    // The cases cover numbers out of range, a range written backwards, text that is no number, an
    // empty list, a list with one unknown name, unknown words and keys, and a key without a value.
    const char* bad[] = {"fill=1.5",
                         "fill=-0.1",
                         "latency=3-1",
                         "latency=abc",
                         "seed=-4",
                         "failures=",
                         "failures=nofill,bogus",
                         "init=maybe",
                         "consent_form=later",
                         "currency=dollars",
                         "colour=red",
                         "fill"};
    for (const char* option : bad) {
        // A fresh configuration for each option keeps one case from affecting the next.
        NetworkConfig config;
        std::string error;
        EXPECT_FALSE(config.apply(option, &error)) << option;
        EXPECT_FALSE(error.empty()) << option;
        EXPECT_DOUBLE_EQ(config.fillRate, 1.0) << option;
        EXPECT_DOUBLE_EQ(config.minLatency, NetworkConfig{}.minLatency) << option;
        EXPECT_EQ(config.failureKinds.size(), 1u) << option;
    }
}

TEST(NetworkConfig, ArgumentsOtherThanAdsOnesAreLeftAlone) {
    NetworkConfig config;
    // The prefix decides what is looked at: --verbose and web.privacy=x are skipped without
    // failing the call, whereas an unknown key given straight to apply is an error.
    EXPECT_TRUE(config.applyArguments({"--script=run.txt", "--ads.fill=0", "--verbose", "web.privacy=x"}));
    EXPECT_DOUBLE_EQ(config.fillRate, 0.0);
    EXPECT_TRUE(config.applyArguments({"ads.seed=9"}));
    EXPECT_EQ(config.seed, 9u);
    EXPECT_FALSE(config.applyArguments({"--ads.fill=2"}));
}

TEST(NetworkConfig, ReadsAFileAndNamesTheBadLine) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "ads.cfg";
    {
        // The inner block closes the stream, which writes the text out before loadFile reads it.
        std::ofstream out(path);
        out << "# a slow network\n\nlatency = 1-4\nfill = 0.25\n";
    }
    NetworkConfig config;
    ASSERT_TRUE(config.loadFile(path));
    EXPECT_DOUBLE_EQ(config.maxLatency, 4.0);
    EXPECT_DOUBLE_EQ(config.fillRate, 0.25);

    {
        std::ofstream out(path);
        out << "fill = 0.5\nnonsense\n";
    }
    NetworkConfig other;
    std::string error;
    EXPECT_FALSE(other.loadFile(path, &error));
    EXPECT_NE(error.find(":2:"), std::string::npos) << error;
    EXPECT_DOUBLE_EQ(other.fillRate, 1.0); // nothing of a bad file is applied
    EXPECT_FALSE(other.loadFile(dir.path() / "missing.cfg", &error));

    // Named from the command line; a file naming a file is refused.
    {
        std::ofstream out(path);
        out << "fill = 0.75\n";
    }
    NetworkConfig named;
    ASSERT_TRUE(named.apply("ads.config=" + path.string()));
    EXPECT_DOUBLE_EQ(named.fillRate, 0.75);
    {
        // The file names itself, so following it would never end. The refusal has to come back
        // through the outer apply.
        std::ofstream out(path);
        out << "config = " << path.string() << "\n";
    }
    EXPECT_FALSE(named.apply("ads.config=" + path.string(), &error));
}

} // namespace
