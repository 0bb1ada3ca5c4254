// The parents' corner on the real scenes: the music and sound switches (saved, obeyed at once by
// every audio source, obeyed from the first scene of a later run, and overruled by --mute), the
// ads switch, the reset of all progress behind its confirmation, and the statement of what the
// game saves and sends, which must be the privacy page's own words.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app.hpp"
#include "app/command_line.hpp"
#include "core/SoundSettings.hpp"
#include "core/StaticVariables.hpp"
#include "menus/ParentsCorner.hpp"
#include "menus/ParentsCornerStatement.hpp"
#include "platform/backends/sdl/render/text_measure.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/scene/world.hpp"
#include "support/game_world.hpp"
#include "support/gate_taps.hpp"

namespace {

using Values = std::map<std::string, int, std::less<>>;

// The clips the backend was asked to play since the last clear.
std::vector<std::string> played(GameWorld& game) {
    // Requests are kept in order with duplicates, so comparing the whole list with a single clip
    // also proves that it was asked for once.
    std::vector<std::string> out;
    for (const auto& r : game.backend().recording().requests()) out.push_back(r.clip);
    return out;
}
bool has(const std::vector<std::string>& list, const std::string& clip) {
    return std::find(list.begin(), list.end(), clip) != list.end();
}

// Reads a saved key file without going through the game's own prefs object, so a test sees what
// really reached the disk.
Values read_file(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions off, a missing or malformed file parses to a discarded value, which is not
    // an object, and the result is an empty map. A test comparing it with expected settings then
    // fails on the difference instead of throwing. A string value in the file would still throw at
    // get<int>.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    Values values;
    if (doc.is_object())
        for (const auto& [key, value] : doc.items()) values.emplace(key, value.get<int>());
    return values;
}

// A run started as the executable starts it: the saved switches and --mute apply before the
// start-up scene, whose music must then sound or not from its first frame. The menu's Play (its
// button sound and the scissor loop) is heard only with sounds on and no --mute.
TEST(ParentsSoundSwitches, ASavedSwitchHoldsFromTheFirstSceneAndMuteSilencesEverything) {
    struct Case {
        bool music_off, sound_off, mute;
    };
    // Both switches are tried alone and together, while --mute is tried with both switches on, so
    // any silence in that last case comes from --mute alone.
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                         Case{true, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << "MusicOff " << c.music_off << ", SoundOff " << c.sound_off << ", mute " << c.mute);
        GameWorld game;
        // Both keys store "off": 1 silences, 0 lets sound. They have to be in place before
        // start_world, which applies them ahead of the first scene.
        game.prefs().set_int("MusicOff", c.music_off ? 1 : 0);
        game.prefs().set_int("SoundOff", c.sound_off ? 1 : 0);
        app::Options options;
        options.scene = "SplashScene";
        options.mute = c.mute;
        std::string error;
        ASSERT_TRUE(app::start_world(game.world(), options, error)) << error;
        game.frames(2);
        EXPECT_EQ(has(played(game), "music.ogg"), !c.music_off && !c.mute);
        const auto* music = game.world().find("BackgroundSound")->get_component<engine::AudioSource>();
        // This asks the component, not the backend: its state stays "playing" in all five cases,
        // even where no request for music.ogg was made.
        EXPECT_TRUE(music->is_playing()) << "held or sounding, the loop counts as playing";

        ASSERT_TRUE(game.load("MainMenu"));
        game.frames(1);
        // Drops the requests made by start-up and by loading the menu, so what is found below was
        // asked for by Play.
        game.backend().recording().clear();
        const app::ScriptResult play = game.run("tap PlayButton\nexpect sound 0");
        // The script is meant to fail in the silent cases: "expect sound 0" finds nothing and the
        // status is 1. With SoundOff 1 and no mute, for example, the condition is false and 1 is
        // expected; with only MusicOff 1 it is 0.
        EXPECT_EQ(play.status, !c.sound_off && !c.mute ? 0 : 1) << play.message;
        EXPECT_EQ(has(played(game), "scissor-cut.ogg"), !c.sound_off && !c.mute);
        // --mute changes nothing that is saved.
        EXPECT_EQ(game.prefs().get_int("MusicOff"), c.music_off ? 1 : 0);
        EXPECT_EQ(game.prefs().get_int("SoundOff"), c.sound_off ? 1 : 0);
    }
}

class Corner : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros, so a missing corner is reported with ADD_FAILURE
    // and the pointer stays null. Each test on this fixture therefore checks corner before using
    // it.
    Corner() {
        // The music comes from the start-up scene and stays; the menu is loaded over it.
        EXPECT_TRUE(game.load("SplashScene"));
        game.frames(1);
        EXPECT_TRUE(game.load("MainMenu"));
        game.frames(1);
        corner = game.world().find_object_of_type<ParentsCorner>();
        if (!corner) {
            ADD_FAILURE() << "no ParentsCorner in the menu";
            return;
        }
        // The corner is opened before the recording is cleared, so clips requested while loading
        // or opening do not count in the tests.
        corner->Open();
        game.backend().recording().clear();
    }
    engine::AudioSource& music() { return *game.world().find("BackgroundSound")->get_component<engine::AudioSource>(); }
    // The backend knows a voice by the address of its AudioSource component. Asking it tells
    // whether the music is really sounding, which the component's own is_playing does not: that
    // stays true while the music is held.
    bool music_sounds() { return game.backend().audio().is_playing(reinterpret_cast<std::uintptr_t>(&music())); }

    GameWorld game;
    ParentsCorner* corner = nullptr;
};

// The steps build on each other: each script starts from the switches as the one before left them,
// so moving or removing a tap changes what later expectations must say. An empty message means
// that every step of a script passed.
TEST_F(Corner, EachSwitchIsSavedShownAndObeyedAtOnce) {
    ASSERT_NE(corner, nullptr);
    ASSERT_TRUE(music_sounds());
    ASSERT_EQ(game.run("expect text MusicLabel Music: on\nexpect sprite MusicToggle Parents/switch-on\n"
                       "tap MusicToggle\nexpect pref MusicOff 1\nexpect text MusicLabel Music: off\n"
                       "expect sprite MusicToggle Parents/switch-off")
                  .message,
              "");
    EXPECT_FALSE(music_sounds());
    game.backend().recording().clear();
    ASSERT_EQ(game.run("tap MusicToggle\nexpect pref MusicOff 0\nexpect text MusicLabel Music: on").message, "");
    EXPECT_TRUE(music_sounds()) << "the music comes back";
    EXPECT_TRUE(has(played(game), "music.ogg"));

    ASSERT_EQ(game.run("tap SoundToggle\nexpect pref SoundOff 1\nexpect text SoundLabel Sounds: off\n"
                       "expect sprite SoundToggle Parents/switch-off")
                  .message,
              "");
    EXPECT_TRUE(music_sounds()) << "the music has its own switch";
    game.backend().recording().clear();
    // The sound channel still holds the clicks of the earlier taps, which would make "expect sound
    // none" fail.
    game.world().recorder().clear("sound");
    // Two taps turn the music off and on again, so its switch ends where it began while the sounds
    // are still off. The one request expected afterwards is the music restarting at the second
    // tap.
    ASSERT_EQ(game.run("tap MusicToggle\ntap MusicToggle\nexpect sound none").message, "") << "the corner's own clicks";
    EXPECT_EQ(played(game), std::vector<std::string>{"music.ogg"}) << "only the music, which came back";
    // The last tap is heard because the sounds are back on. It also leaves MusicOff at 1, which
    // the reopened corner has to show at the end of the test.
    ASSERT_EQ(game.run("tap SoundToggle\nexpect pref SoundOff 0\nexpect text SoundLabel Sounds: on\nframes 1\n"
                       "tap MusicToggle\nexpect sound 0")
                  .message,
              "");

    // ShowAds runs against its name: 1 is ads off and 0 is ads on. The second tap puts it back to
    // 0.
    ASSERT_EQ(
        game.run("expect text AdsLabel Ads: on\ntap AdsToggle\nexpect pref ShowAds 1\nexpect text AdsLabel Ads: off\n"
                 "expect sprite AdsToggle Parents/switch-off\ntap AdsToggle\nexpect pref ShowAds 0")
            .message,
        "");
    // What the corner shows next time is what was saved.
    ASSERT_EQ(game.run("expect pref MusicOff 1\ntap ParentsCloseButton\nexpect active ParentsCorner false").message,
              "");
    corner->Open();
    EXPECT_EQ(game.run("expect text MusicLabel Music: off\nexpect text SoundLabel Sounds: on").message, "");
}

// The same spray drop of the Cutting stage, with sounds on and off: off, nothing at all is played
// (the sound player's spray, nor any other source's sound), and the drop itself still happens.
TEST(ParentsSoundSwitches, SoundsOffThenADropPlaysNoSound) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "sounds on" : "sounds off");
        GameWorld game;
        // The selections are static, so both runs set them before loading rather than rely on what
        // an earlier test left.
        StaticVariables::CharacterSelected = 1;
        StaticVariables::LevelSelect = 2;
        ASSERT_TRUE(game.load("CuttingScene"));
        // Set after the load, on the scene already in place, and before the recording is cleared,
        // so only what follows the switch is judged.
        SoundSettings::set_sound_on(game.world(), on);
        game.frames(2);
        game.backend().recording().clear();
        // The sound check comes last on purpose. With sounds off the script stops there with
        // status 1, after the drop has been made.
        const app::ScriptResult drop = game.run("drag SprayTable Press2\nexpect var SprayAnim2 true\nexpect sound 1");
        EXPECT_EQ(drop.status, on ? 0 : 1) << drop.message;
        // A status of 1 does not say which step failed, so the drop's effect is checked again on
        // its own; otherwise a drop that never landed would pass the silent run.
        EXPECT_EQ(game.run("expect var SprayAnim2 true").message, "");
        // Half a second more at 60 frames a second, so a sound that starts late is caught too.
        game.frames(30);
        if (on) {
            EXPECT_TRUE(has(played(game), "spray.ogg"));
        } else {
            EXPECT_EQ(played(game), std::vector<std::string>{});
        }
    }
}

TEST_F(Corner, ResetAsksFirstThenKeepsOnlyTheSettingsOnDiskAndStartsOver) {
    ASSERT_NE(corner, nullptr);
    const Values settings{{"ShowAds", 1}, {"MusicOff", 1}, {"Screenshot", 4}, {"setConsent", 1}, {"showConsent", 1}};
    Values progress{{"TotalCoins", 1500},
                    {"Character2Unlock", 1},
                    {"Character3Unlock", 1},
                    {"Level2UnlockForCharacter1", 1},
                    {"Level4UnlockForCharacter3", 1},
                    {"isComplet_1", 1},
                    {"isComplet_21", 1},
                    {"isComplet_33", 1},
                    {"BestScorePlatforms", 12},
                    {"BestScoreBreakGame", 40},
                    {"LevelSelectionButtonsAnim", 1}};
    for (const auto& [key, value] : settings) game.prefs().set_int(key, value);
    for (const auto& [key, value] : progress) game.prefs().set_int(key, value);
    StaticVariables::CharacterSelected = 3;
    StaticVariables::LevelSelect = 4;
    game.frames(1);  // saved
    const Values before = game.prefs().values();

    corner->ResetConfirm();  // not from the confirmation card: nothing
    ASSERT_EQ(game.run("tap ResetProgressButton\nexpect active ResetConfirm true\ntap ResetCancelButton\n"
                       "expect active ResetConfirm false")
                  .message,
              "");
    EXPECT_EQ(game.prefs().values(), before);
    EXPECT_EQ(game.world().scene_name(), "MainMenu");

    // The confirmation asks the gate a second, fresh question; cancelling it, or a wrong answer,
    // resets nothing and leaves the confirmation card up.
    const auto asked = [this] {
        const auto* list = game.world().recorder().channel("gate");
        return list ? list->size() : 0u;
    };
    const std::size_t questions_before = asked();
    ASSERT_EQ(game.run("tap ResetProgressButton\ntap ResetConfirmButton").message, "");
    EXPECT_EQ(asked(), questions_before + 1);
    EXPECT_NE(game.world().find("ParentalGate"), nullptr);
    ASSERT_EQ(game.run("tap GateCancelButton").message, "");
    ASSERT_EQ(game.run("tap ResetConfirmButton\n" + gate_taps::wrong(game.world())).message, "");
    EXPECT_EQ(asked(), questions_before + 2);
    EXPECT_EQ(game.prefs().values(), before);
    EXPECT_EQ(game.world().scene_name(), "MainMenu");
    EXPECT_NE(game.world().find("ResetConfirm"), nullptr);

    // The right answer resets, and the start-up scene takes over at the end of that frame.
    ASSERT_EQ(game.run("tap ResetConfirmButton").message, "");
    ASSERT_EQ(game.run(gate_taps::right(game.world())).message, "");
    EXPECT_EQ(game.prefs().values(), settings);
    EXPECT_EQ(read_file(game.data_dir() / "prefs.json"), settings);
    EXPECT_EQ(read_file(game.data_dir() / "prefs.json.bak"), settings) << "the old progress must not come back";
    EXPECT_EQ(StaticVariables::CharacterSelected, 1);
    EXPECT_EQ(StaticVariables::LevelSelect, 1);
    EXPECT_EQ(game.world().scene_name(), "SplashScene");
}

// --- what the game saves and sends -----------------------------------------------------------

std::vector<std::string> words_of(const std::string& text) {
    // Splits at any white space and drops the list marks, so two texts compare equal whatever
    // their line breaks, hanging indents and page ends. Only the words and their order count.
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        if (w != "\xE2\x80\xA2") words.push_back(w);
    return words;
}

// The page's words themselves are taken by scripts/make-parents-statement
// (tests/menus/parents_statement_test.py); the corner reads them from statement.json.
TEST(ParentsCornerStatement, ReadsTheParagraphsOfTheStatement) {
    std::string error;
    EXPECT_EQ(ParentsCornerStatement::read_paragraphs(R"({"paragraphs": ["The title", "\u2022 an item"]})", error),
              (std::vector<std::string>{"The title", "\xE2\x80\xA2 an item"}));
    for (const char* bad : {"", "{", R"({"paragraphs": "one"})", R"({"words": []})", R"({"paragraphs": [1]})"}) {
        error.clear();
        EXPECT_TRUE(ParentsCornerStatement::read_paragraphs(bad, error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// Widths in characters (code points) stand for a font's widths here.
float code_points(std::string_view s) {
    return static_cast<float>(
        std::count_if(s.begin(), s.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

TEST(ParentsCornerStatement, WrapsIntoLinesAndPages) {
    using ParentsCornerStatement::pages;
    using ParentsCornerStatement::wrap;
    struct Case {
        std::vector<std::string> paragraphs;
        int width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {{"aaa bbb ccc"}, 7, {"aaa bbb", "ccc"}},
        {{"aaa bbb", "ccc"}, 20, {"aaa bbb", "", "ccc"}},
        {{"abcdefghijkl mn"}, 8, {"abcdefgh", "ijkl mn"}},                         // a word longer than a line
        {{"\xE2\x80\xA2 one two three"}, 9, {"\xE2\x80\xA2 one two", "  three"}},  // items hang under their first word
        {{"\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9"}, 9, {"\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9"}},  // characters, not bytes
        {{"\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9"}, 6, {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrap(c.paragraphs, static_cast<float>(c.width), code_points), c.lines) << c.paragraphs.front();
    EXPECT_EQ(wrap({"\xE2\x80\xA2 a", "\xE2\x80\xA2 b", "c"}, 20, code_points),
              (std::vector<std::string>{"\xE2\x80\xA2 a", "\xE2\x80\xA2 b", "", "c"}))
        << "a list's items stand together";
    struct PageCase {
        std::vector<std::string> lines;
        int height;
        std::vector<std::string> pages;
        const char* why;
    };
    const std::vector<PageCase> page_cases{
        {{"a", "b", "", "c", "d", "", "e"}, 3, {"a\nb", "c\nd", "e"}, "a paragraph that does not fit moves on whole"},
        {{"a", "", "b"}, 3, {"a\n\nb"}, "paragraphs share a page that holds them"},
        {{"x", "y", "", "H", "", "p1", "p2"}, 5, {"x\ny", "H\n\np1\np2"}, "a heading goes with what follows"},
        {{"H", "", "p1", "p2", "p3"},
         4,
         {"H\n\np1\np2", "p3"},
         "or with its start, when the two need more than a page"},
        {{"a", "b", "", "Items:", "\xE2\x80\xA2 one", "  two", "\xE2\x80\xA2 three"},
         5,
         {"a\nb", "Items:\n\xE2\x80\xA2 one\n  two\n\xE2\x80\xA2 three"},
         "a list is split between its items only; its lead stays"},
        {{"\xE2\x80\xA2 1", "\xE2\x80\xA2 2", "\xE2\x80\xA2 3", "\xE2\x80\xA2 4"},
         3,
         {"\xE2\x80\xA2 1\n\xE2\x80\xA2 2\n\xE2\x80\xA2 3", "\xE2\x80\xA2 4"},
         "items run on"},
        {{"a", "b", "c", "d", "e", "f", "g"}, 3, {"a\nb\nc", "d\ne\nf", "g"}, "a paragraph longer than a page runs on"},
    };
    for (const PageCase& c : page_cases) EXPECT_EQ(pages(c.lines, c.height), c.pages) << c.why;
}

// Every word of the privacy page, in order, is on the corner's pages, and the pages fit the card:
// no more lines than it holds, none wider than the text's rect in the font it is drawn in.
TEST_F(Corner, SaysWhatThePrivacyPageSaysWordForWord) {
    ASSERT_NE(corner, nullptr);
    std::ifstream in(std::filesystem::path(QUILTORA_ASSETS_DIR) / "privacy" / "statement.json");
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::string page_text;
    for (const std::string& p : ParentsCornerStatement::read_paragraphs(json, error)) page_text += p + "\n";
    ASSERT_EQ(error, "");
    std::string corner_text;
    for (const std::string& p : corner->statement_pages()) corner_text += p + "\n";
    EXPECT_EQ(words_of(corner_text), words_of(page_text));
    for (const char* must : {"What the game saves on the device", "What the advertising networks receive",
                             "Nothing else leaves the device", "parents' corner"})
        EXPECT_NE(corner_text.find(must), std::string::npos) << must;
    const engine::GameObject& text_object = *game.world().find_any("StatementText");
    const engine::Text& text = *text_object.get_component<engine::Text>();
    engine::TextMeasure measure(game.world().settings().assets_dir);
    float widest = 0.0f;
    for (const std::string& page : corner->statement_pages()) {
        EXPECT_LE(std::count(page.begin(), page.end(), '\n') + 1, corner->statement_height);
        std::istringstream lines(page);
        for (std::string line; std::getline(lines, line);) {
            const float width = measure.width(line, text.font_size, text.bold);
            EXPECT_LE(width, text_object.rect().size.x) << line;
            widest = std::max(widest, width);
        }
    }
    EXPECT_GT(widest, 0.9f * text_object.rect().size.x) << "the lines fill the card";
    // The arrows page through it: no "back" on the first page, no "on" on the last.
    const int last = static_cast<int>(corner->statement_pages().size()) - 1;
    ASSERT_GT(last, 0);
    EXPECT_EQ(game.run("expect active StatementPrev false\nexpect text StatementPage 1 / " + std::to_string(last + 1))
                  .message,
              "");
    for (int i = 0; i < last; ++i) ASSERT_EQ(game.run("tap StatementNext").message, "");
    EXPECT_EQ(game.run("expect active StatementNext false\nexpect active StatementPrev true").message, "");
    const std::string shown = game.world().find("StatementText")->get_component<engine::Text>()->text;
    EXPECT_EQ(shown.substr(0, corner->statement_pages().back().size()), corner->statement_pages().back());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n') + 1, corner->statement_height) << "filled up to the top";
}

}  // namespace
