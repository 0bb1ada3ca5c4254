// The ad settings of --ads: what a file says, the defaults of what it leaves out, the sequences
// whose last entry repeats, and the one line for a file that is not as it should be.
#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "platform/sdk/ad_simulation.hpp"

namespace {

using engine::AdFormat;
using engine::AdNetwork;
using engine::ShowOutcome;

TEST(AdSimulation, AFileSetsWhatItNamesAndTheRestFillsAfterHalfASecond) {
    std::string error;
    // The space after the first comma is deliberate: words in a list may have blanks around them.
    auto s = engine::parse_ad_simulation(R"({"A": {"interstitial": {"fill": "fail, fail,ok", "latency": 0.25},
                                                   "rewarded": {"result": "skipped,finished"}},
                                             "B": {"rewarded": {"fill": "fail"}}})",
                                         error);
    // Has to stop the test on failure, since everything below reads through the result.
    ASSERT_TRUE(s) << error;
    // Taken by reference because next_fill moves the plan along its sequence; the calls below must
    // all advance the same plan.
    auto& interstitial = s->plan(AdNetwork::A, AdFormat::Interstitial);
    EXPECT_DOUBLE_EQ(interstitial.latency, 0.25);
    std::vector<bool> fills;
    // Five calls on three entries: fail, fail and ok are used up in turn, then the ok answers
    // calls four and five.
    for (int i = 0; i < 5; ++i) fills.push_back(interstitial.next_fill());
    EXPECT_EQ(fills, (std::vector<bool>{false, false, true, true, true})) << "the last entry repeats";

    auto& rewarded = s->plan(AdNetwork::A, AdFormat::Rewarded);
    EXPECT_EQ(rewarded.next_result(), ShowOutcome::Skipped);
    EXPECT_EQ(rewarded.next_result(), ShowOutcome::Finished);
    EXPECT_EQ(rewarded.next_result(), ShowOutcome::Finished);
    // This plan names only "result", so its fill keeps the default and succeeds. Fill and result
    // are separate sequences, and the three results taken above do not use up a fill.
    EXPECT_TRUE(rewarded.next_fill());

    // A list of one entry is its own last entry, so a lone "fail" makes each load fail, not just
    // the first.
    EXPECT_FALSE(s->plan(AdNetwork::B, AdFormat::Rewarded).next_fill());
    EXPECT_FALSE(s->plan(AdNetwork::B, AdFormat::Rewarded).next_fill());
    // The file never mentions this format, yet it has a plan made of defaults: half a second and a
    // single ok.
    const auto& untouched = s->plan(AdNetwork::A, AdFormat::AppOpen);
    EXPECT_DOUBLE_EQ(untouched.latency, 0.5);
    EXPECT_EQ(untouched.fill, std::vector<bool>{true});
}

TEST(AdSimulation, AFileThatIsNotAsItShouldBeIsOneLineNamingTheKey) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The expected text starts with the path of keys down to the fault, as in A.interstitial.fill,
    // or stops at the level where the reader gave up. The syntax error row expects an empty text,
    // which find meets in any string, so for that row the check that the error is not empty does
    // the work.
    const Case cases[] = {
        {R"({"C": {}})", "C: unknown network (A, B)"},
        {R"({"B": {"app-open": {}}})", "B.app-open: network B has no such format (interstitial, rewarded, banner)"},
        {R"({"A": {"interstitial": {"fill": "ok,maybe"}}})", "A.interstitial.fill: 'maybe' is neither ok nor fail"},
        {R"({"A": {"interstitial": {"fill": "ok,,fail"}}})", "A.interstitial.fill: expects words separated by commas"},
        {R"({"A": {"banner": {"latency": -1}}})", "A.banner.latency: expects seconds from 0 to 3600"},
        {R"({"A": {"banner": {"latency": "soon"}}})", "A.banner.latency: expects seconds from 0 to 3600"},
        {R"({"A": {"rewarded": {"result": "won"}}})", "A.rewarded.result: 'won' is not finished, skipped or failed"},
        {R"({"A": {"rewarded": {"fil": "ok"}}})", "A.rewarded.fil: unknown key (fill, latency, result)"},
        {R"({"A": {"rewarded": 3}})", "A.rewarded: expects an object"},
        {R"([1, 2])", "expects an object with \"A\" and \"B\""},
        {R"({"A": )", ""},                     // a syntax error: its line and column
        {"{\"A\": {}}\n{\"B\": {}}", "2:1:"},  // a second document after the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // The same parser reports both broken JSON and wrong settings through this one string, and
        // returns nothing in either case.
        EXPECT_FALSE(engine::parse_ad_simulation(c.text, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_FALSE(error.empty());
    }
}

// A NUL byte used to end the text for the reader: a good document, a NUL and anything after it
// read as good settings.
TEST(AdSimulation, ANulByteIsAnErrorWhateverComesBeforeIt) {
    // The lengths are given because a string built from a plain literal would end at the first
    // NUL. The first text is 9 characters of good JSON, the NUL and 8 more, 18 in all; the last
    // has its NUL after the final newline.
    for (const std::string& text : {std::string("{\"A\": {}}\0{\"C\": 1}", 18), std::string("\0", 1),
                                    std::string("{\"A\": {\"banner\": {}}}\n\0", 23)}) {
        // Traces the size and not the text, as the text holds a NUL.
        SCOPED_TRACE(text.size());
        std::string error;
        EXPECT_FALSE(engine::parse_ad_simulation(text, error));
        EXPECT_NE(error.find("a NUL byte, which no JSON text holds"), std::string::npos) << error;
    }
}

TEST(AdSimulation, AFileIsNamedInItsError) {
    const auto file = std::filesystem::temp_directory_path() / ("quiltora-ads-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"A": {"interstitial": {"fill": "often"}}})";
    std::string error;
    EXPECT_FALSE(engine::load_ad_simulation(file, error));
    // Compared whole, not searched: the loader puts the path and a colon in front of the parser's
    // own message, which knows nothing of files.
    EXPECT_EQ(error, file.string() + ": A.interstitial.fill: 'often' is neither ok nor fail");
    std::filesystem::remove(file);
    EXPECT_FALSE(engine::load_ad_simulation(file, error));
    // The string still held the previous error when this call began, so equality also shows that
    // it is replaced and not added to.
    EXPECT_EQ(error, file.string() + ": cannot read the ad settings");
}

}  // namespace
