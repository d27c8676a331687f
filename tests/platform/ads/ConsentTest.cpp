/*
 * Takes the consent flow through its two steps, an information update and then a form if one is
 * required, and checks the status left behind. configure sets the geography and how the form ends;
 * gather runs both steps and reports which callbacks came. The status is kept in the settings
 * store, so tests can plant one there or reopen the store to see that it lasts.
 */
#include "NetworkFixture.h"

#include "platform/ads/Consent.h"
#include "support/TempDir.h"

namespace {

using adsdk::ConsentForm;
using adsdk::ConsentInformation;
using adsdk::ConsentStatus;

class Consent : public adstest::NetworkFixture {
protected:
    Consent() : NetworkFixture(fixedLatency(0.0)) {}

    // Starts from a fresh configuration on each call, so no setting carries over from an earlier
    // one.
    void configure(adsdk::ConsentGeography geography, adsdk::ConsentFormOutcome form,
                   bool updateFails = false) {
        auto config = fixedLatency(0.0);
        config.geography = geography;
        config.formOutcome = form;
        config.consentUpdateFails = updateFails;
        network.configure(config);
    }
    // Runs update, then (on success) the form, and returns what was reported.
    std::vector<std::string> gather() {
        // gather can run several times in one test, so each run starts with an empty log.
        log.clear();
        ConsentInformation::update({}, [this](const adsdk::FormError* e) {
            log.push_back(e ? "update error" : "updated");
            // A null error means success. After a failed update no form is requested, so "update
            // error" stays the only entry.
            if (e) return;
            ConsentForm::loadAndShowConsentFormIfRequired(
                [this](const adsdk::FormError* f) { log.push_back(f ? "form error" : "form done"); });
        });
        // The first frame delivers the update result. The form is requested only then, so a second
        // frame lets its callback arrive.
        frame();
        frame();
        // The caller gets a copy; a form answered later still adds to the member log.
        return log;
    }

    std::vector<std::string> log;
};

TEST_F(Consent, OutsideTheEeaConsentIsNotRequired) {
    configure(adsdk::ConsentGeography::Other, adsdk::ConsentFormOutcome::Ask);
    // Before the first update nothing is known, and ads may not be requested yet.
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::canRequestAds());
    EXPECT_EQ(gather(), (std::vector<std::string>{"updated", "form done"}));
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(ConsentInformation::canRequestAds());
    EXPECT_FALSE(network.consentFormShowing());
}

TEST_F(Consent, InTheEeaTheFormWaitsForTheUsersAnswer) {
    configure(adsdk::ConsentGeography::Eea, adsdk::ConsentFormOutcome::Ask);
    // With Ask the form stays open, so "form done" is missing until answerConsentForm is called.
    EXPECT_EQ(gather(), (std::vector<std::string>{"updated"}));
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(network.consentFormShowing());
    adsdk::ScreenModel screen;
    network.screen(screen);
    EXPECT_TRUE(screen.consentFormShown);

    EXPECT_TRUE(network.answerConsentForm(false));
    // The first answer closed the form, so a second one finds nothing to answer and returns false.
    EXPECT_FALSE(network.answerConsentForm(true));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"updated", "form done"}));
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    // The default of -1 tells a stored 0 from a key that was never written. Refusing personalised
    // ads still counts as consent obtained.
    EXPECT_EQ(settings::store().getInt(adsdk::kConsentPersonalisedKey, -1), 0);
}

TEST_F(Consent, FormOutcomesAndUpdateFailure) {
    struct Case {
        adsdk::ConsentFormOutcome form;
        bool updateFails;
        std::vector<std::string> reported;
        ConsentStatus status;
    };
    // Declining ends in Obtained just like accepting. A form error leaves consent Required, and a
    // failed update leaves it Unknown.
    const Case cases[] = {
        {adsdk::ConsentFormOutcome::Accept, false, {"updated", "form done"}, ConsentStatus::Obtained},
        {adsdk::ConsentFormOutcome::Decline, false, {"updated", "form done"}, ConsentStatus::Obtained},
        {adsdk::ConsentFormOutcome::Error, false, {"updated", "form error"}, ConsentStatus::Required},
        {adsdk::ConsentFormOutcome::Accept, true, {"update error"}, ConsentStatus::Unknown},
    };
    for (const Case& c : cases) {
        // Without the reset, Obtained from one case would carry into the next, and the form error
        // case would finish without showing its form.
        ConsentInformation::reset();
        configure(adsdk::ConsentGeography::Eea, c.form, c.updateFails);
        EXPECT_EQ(gather(), c.reported) << static_cast<int>(c.form);
        EXPECT_EQ(ConsentInformation::consentStatus(), c.status) << static_cast<int>(c.form);
    }
}

TEST_F(Consent, AnEarlierChoiceStillCountsInTheEea) {
    configure(adsdk::ConsentGeography::Eea, adsdk::ConsentFormOutcome::Ask);
    // Planted before the update, so the flow finds an earlier choice and finishes at once,
    // although Ask would otherwise hold the form open.
    settings::store().setInt(adsdk::kConsentStatusKey, 3);
    EXPECT_EQ(gather(), (std::vector<std::string>{"updated", "form done"}));
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    EXPECT_FALSE(network.consentFormShowing());
}

TEST_F(Consent, DebugGeographyOverridesTheConfiguredOne) {
    configure(adsdk::ConsentGeography::Other, adsdk::ConsentFormOutcome::Ask);
    adsdk::ConsentRequestParameters parameters;
    // The configured Other alone would end in NotRequired. Only update runs here, so the status
    // stops at Required.
    parameters.consentDebugSettings.debugGeography = adsdk::DebugGeography::Eea;
    ConsentInformation::update(parameters, [](const adsdk::FormError*) {});
    frame();
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
}

TEST_F(Consent, TheStatusSurvivesARestart) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "settings.db";
    settings::installStore(settings::SettingsStore::open(path));
    configure(adsdk::ConsentGeography::Eea, adsdk::ConsentFormOutcome::Accept);
    gather();
    ASSERT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    // Drops the first store before the same file is opened again, so the status checked next has
    // to come from the file.
    settings::uninstallStore();
    settings::installStore(settings::SettingsStore::open(path));
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    // dir is destroyed when the test ends, so no store on its path may stay installed.
    settings::uninstallStore();
}

} // namespace
