// The consent dialog in the start-up scene: shown with game time stopped until a grown-up
// answers, each answer stored, and what the next start of the app does with what was stored.
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "ads/ConsentScript.hpp"
#include "ads_world.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/storage/prefs.hpp"
#include "support/gate_taps.hpp"

namespace {

using ads_test::AdsWorld;

ads_test::Options unanswered() {
    ads_test::Options o;
    o.consent_answered = false;
    return o;
}

// The consent keys as the next start of the app reads them from the data folder.
struct Saved {
    int showConsent = 0;
    int setConsent = 0;
};

Saved saved(AdsWorld& ads) {
    ads.frames(1);  // the end of a frame writes what changed
    engine::Prefs next_run(ads.game().data_dir());
    next_run.load();
    return {next_run.get_int("showConsent"), next_run.get_int("setConsent")};
}

// A new start of the app over what the last one saved.
void start_again(AdsWorld& next, const Saved& s) {
    next.game().prefs().set_int("showConsent", s.showConsent);
    next.game().prefs().set_int("setConsent", s.setConsent);
    next.load_start_up();
    next.frames(1);
}

TEST(Consent, TheFirstStartAsksWithGameTimeStoppedAndTheGameWaits) {
    AdsWorld ads(unanswered());
    ads.load_start_up();
    ads.frames(1);
    EXPECT_NE(ads.world().find("ConsentDialog"), nullptr);
    EXPECT_EQ(ads.world().time_scale(), 0.0f);
    ads.seconds(10.0);
    EXPECT_EQ(ads.world().scene_name(), "SplashScene") << "the start-up wait is in game time";
    for (const char* button : {"ConsentYesButton", "ConsentNoButton", "ConsentDeclineButton", "ConsentPrivacyButton"})
        EXPECT_NE(ads.world().find(button), nullptr) << button;
    EXPECT_TRUE(ads.logged("Initailizing start called..."));
}

struct AnswerCase {
    const char* name;
    const char* button;
    Saved stored;
    bool dialog_stays;      // open after the tap, time still stopped
    bool asked_next_start;  // the dialog again at the next start, time stopped again
    const char* log;
    // The case's name in test listings, instead of its bytes.
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class ConsentAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ConsentAnswer, IsStoredAndDecidesTheNextStart) {
    const AnswerCase& c = GetParam();
    AdsWorld ads(unanswered());
    ads.load_start_up();
    ads.frames(1);
    ASSERT_EQ(ads.game().run(std::string("tap ") + c.button).status, 0);
    if (std::string_view(c.button) == "ConsentPrivacyButton")  // behind the parental gate
        ASSERT_EQ(ads.game().run(gate_taps::right(ads.world())).message, "");
    EXPECT_EQ(ads.world().find("ConsentDialog") != nullptr, c.dialog_stays);
    EXPECT_EQ(ads.world().time_scale(), c.dialog_stays ? 0.0f : 1.0f);
    if (*c.log) {
        EXPECT_TRUE(ads.logged(c.log)) << c.log;
    }
    const Saved s = saved(ads);
    EXPECT_EQ(s.showConsent, c.stored.showConsent);
    EXPECT_EQ(s.setConsent, c.stored.setConsent);

    AdsWorld next(unanswered());
    start_again(next, s);
    EXPECT_EQ(next.world().find("ConsentDialog") != nullptr, c.asked_next_start);
    EXPECT_EQ(next.world().time_scale(), c.asked_next_start ? 0.0f : 1.0f);
    if (!c.asked_next_start) {
        EXPECT_TRUE(next.logged(s.setConsent ? "Consent Given as True" : "Consent Given as False"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentAnswer,
    ::testing::Values(
        AnswerCase{"Yes", "ConsentYesButton", {1, 1}, false, false, "Consent: Yes pressed Consent Given 1"},
        AnswerCase{"No", "ConsentNoButton", {1, 0}, false, false, "Consent: No pressed Consent Given 0"},
        AnswerCase{"Decline", "ConsentDeclineButton", {0, 0}, false, true, "Consent: Decline pressed Consent Given 0"},
        AnswerCase{"PrivacyPage", "ConsentPrivacyButton", {1, 0}, true, false, ""}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The privacy link leaves the game: it asks the parental gate first, over the dialog. Cancelling
// or a wrong answer opens nothing and stores nothing; the right answer opens the page.
TEST(Consent, ThePrivacyPageOpensFromTheDialogThroughTheGateAndLeavesAnEarlierAnswerAlone) {
    AdsWorld ads(unanswered());
    ads.game().prefs().set_int("setConsent", 1);  // a Decline after an earlier Yes leaves 0; this is the page only
    ads.load_start_up();
    ads.frames(1);
    const auto& opened = ads.game().backend().opened_urls();
    ASSERT_EQ(ads.game().run("tap ConsentPrivacyButton\nexpect active ParentalGate true\ntap GateCancelButton").message,
              "");
    ASSERT_EQ(ads.game().run("tap ConsentPrivacyButton\n" + gate_taps::wrong(ads.world())).message, "");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(saved(ads).showConsent, 0);
    EXPECT_NE(ads.world().find("ConsentDialog"), nullptr);
    ASSERT_EQ(ads.game().run("tap ConsentPrivacyButton").status, 0);
    ASSERT_EQ(ads.game().run(gate_taps::right(ads.world())).message, "");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("file://"));
    EXPECT_TRUE(opened[0].ends_with("/assets/privacy/index.html"));
    EXPECT_EQ(saved(ads).setConsent, 1);
    // Still to be answered in this run.
    ASSERT_EQ(ads.game().run("tap ConsentNoButton").status, 0);
    EXPECT_EQ(ads.world().time_scale(), 1.0f);
}

TEST(Consent, OneDialogPerRunEvenWhenTheStartUpSceneComesBack) {
    AdsWorld ads(unanswered());
    ads.load_start_up();
    ads.frames(1);
    ASSERT_EQ(ads.game().run("tap ConsentDeclineButton").status, 0);
    ads.seconds(5.0);
    ASSERT_EQ(ads.world().scene_name(), "MainMenu");
    ASSERT_TRUE(ads.game().load("SplashScene"));
    ads.frames(2);
    EXPECT_EQ(ads.world().find("ConsentDialog"), nullptr) << "asked again at the next start of the app";
    EXPECT_EQ(ads.world().time_scale(), 1.0f);
}

// "Coming_From_OtherScene" 1 (nothing in the game writes it; an old or edited save may hold it)
// skips the dialog once and is set back. Time must not stay stopped then: with no dialog to
// answer, the start-up screen would wait for ever.
TEST(Consent, ComingFromOtherSceneSkipsTheDialogOnceWithoutStoppingTime) {
    AdsWorld ads(unanswered());
    ads.game().prefs().set_int("Coming_From_OtherScene", 1);
    ads.load_start_up();
    ads.frames(1);
    EXPECT_EQ(ads.world().find("ConsentDialog"), nullptr);
    EXPECT_EQ(ads.world().time_scale(), 1.0f);
    EXPECT_EQ(ads.game().prefs().get_int("Coming_From_OtherScene"), 0);
    ads.seconds(4.6);
    EXPECT_EQ(ads.world().scene_name(), "MainMenu");
}

}  // namespace
