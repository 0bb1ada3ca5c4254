// The script checks of what went out: `expect gate`, `expect ads`, `expect url` and the `none`
// form of sound, event, ads and url, parsed and then run on a small scene whose only output is
// what the test records.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/script.hpp"
#include "support/game_world.hpp"

namespace {

using app::Op;

// A lone "none" after the kind sets the flag and leaves name and text empty, but as an event's
// value it is ordinary text: "expect event Complete none" gives name "Complete", text "none" and
// no flag.
TEST(ScriptGoneOut, ParsesTheChecksAndTheirNoneForm) {
    struct Case {
        const char* line;
        Op op;
        bool none;
        const char* name;
        const char* text;
    };
    const std::vector<Case> cases{
        {"expect gate 472", Op::ExpectGate, false, "472", ""},
        {"expect gate none", Op::ExpectGate, true, "", ""},
        {"expect ads ON_SUCCESS Thread_ShowInterstitial", Op::ExpectAds, false, "",
         "ON_SUCCESS Thread_ShowInterstitial"},
        {"expect url privacy/index.html", Op::ExpectUrl, false, "", "privacy/index.html"},
        {"expect url none", Op::ExpectUrl, true, "", ""},
        {"expect ads none", Op::ExpectAds, true, "", ""},
        {"expect sound none", Op::ExpectSound, true, "", ""},
        {"expect event none", Op::ExpectEvent, true, "", ""},
        {"expect event Complete none", Op::ExpectEvent, false, "Complete", "none"},  // a value called "none"
    };
    for (const Case& c : cases) {
        const app::ScriptParse p = app::parse_script(c.line, "t.qs");
        ASSERT_TRUE(p.ok()) << c.line << ": " << p.error;
        // Fatal, because front() on an empty vector is undefined.
        ASSERT_EQ(p.script.commands.size(), 1u);
        const app::Command& got = p.script.commands.front();
        EXPECT_EQ(got.op, c.op) << c.line;
        EXPECT_EQ(got.none, c.none) << c.line;
        EXPECT_EQ(got.name, c.name) << c.line;
        EXPECT_EQ(got.text, c.text) << c.line;
    }
    // A gate takes exactly one word, ads and url need something to look for, and a sound is either
    // a number or "none".
    for (const char* bad : {"expect gate", "expect gate A B", "expect ads", "expect url", "expect sound nothing"})
        EXPECT_FALSE(app::parse_script(bad, "t.qs").ok()) << bad;
}

TEST(ScriptGoneOut, LooksAtWhatWentOutSinceTheLastCheckOfItsKind) {
    GameWorld game;
    ASSERT_TRUE(game.load("MainMenu"));
    game.frames(1);
    EXPECT_EQ(game.run("expect ads none\nexpect url none\nexpect gate none").message, "");
    EXPECT_EQ(game.run("expect gate 123").status, 1) << "no question asked";
    // The tap raises a question, so the same "expect gate none" that held two lines earlier now
    // fails and lists what was asked.
    ASSERT_EQ(game.run("tap PrivacyButton").message, "");
    const app::ScriptResult asked = game.run("expect gate none");
    EXPECT_EQ(asked.status, 1);
    EXPECT_NE(asked.message.find("expected no gate, got ["), std::string::npos) << asked.message;
    game.world().recorder().record("ads", "ON_PAUSE Thread_ShowInterstitial");
    game.backend().open_url("https://example.org/a-page");
    EXPECT_EQ(game.run("expect ads none").status, 1);
    // The failed "none" check just before did not use up the ad, since no frame has run in
    // between. The url check matches although the script leaves out the scheme.
    EXPECT_EQ(game.run("expect ads ON_PAUSE Thread_ShowInterstitial\nexpect url example.org/a-page").message, "");
    EXPECT_EQ(game.run("expect url other.org").status, 1);
    // The frame closes the windows of the ads and url checks, so what they have already seen no
    // longer counts.
    EXPECT_EQ(game.run("frames 1\nexpect ads none\nexpect url none\nexpect sound none\nexpect event none").message, "");
}

}  // namespace
