/*
 * Judges the running game against the "expect" lines of a script. A table row ties a check's word
 * and Op to the words it takes, to what must be found beforehand and to a judge function;
 * find_check fetches the row, and check_arity and check_usage work out word limits and usage text
 * from it. A judge takes a CheckScope and the parsed Command, and returns a Verdict that holds,
 * fails with expected and actual values, or says the check cannot be made. Judges dereference
 * scope.object or scope.went_out without a null test, so the caller must first fill in the pointer
 * that the row's Looks names. They keep nothing between calls: the caller cuts what went out to
 * the right window.
 */
#include "app/script_checks.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <system_error>

#include "core/StaticVariables.hpp"
#include "platform/backends/backend.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/compat/charconv.hpp"
#include "platform/components/button.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/gui/gui.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/prefs.hpp"

namespace app {

namespace {

constexpr double k_tolerance = 0.01;         // numbers compare within this, as the scripts promise
constexpr std::size_t k_recent_entries = 8;  // shown in a failed check of what went out

// The limit is absolute, not relative: 12.508 is near 12.5, 12.52 is not. A NaN on either side
// compares false, so such a check fails instead of holding.
bool near(double a, double b) { return std::fabs(a - b) <= k_tolerance; }
// Number i of a check: "*" in the script matches anything.
bool near_or_any(const Command& c, int i, double actual, double expected) {
    // `i` counts only the numbers of a check, not its words: in "expect pos Player * 12.5 *" the
    // bits set are 0 and 2. The bit is tested first, so "*" matches whatever the actual value is.
    return (c.any & (1u << i)) != 0 || near(actual, expected);
}

// Angles compare on the circle, so 359.999 is near 0.
bool near_angle(double a, double b) {
    // fmod drops whole turns, then a gap over half a turn is measured the other way round: 359.999
    // against 0 gives 359.999, then 0.001, which is within the tolerance.
    double d = std::fmod(std::fabs(a - b), 360.0);
    if (d > 180.0) d = 360.0 - d;
    return d <= k_tolerance;
}

bool as_number(std::string_view s, double& out) {
    // Conversion stops at the first character that does not fit, so the end pointer must also
    // reach the end of the text: "1.5x" is refused, and so is an empty text.
    const auto [ptr, ec] = engine::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    return ec == std::errc{} && ptr == s.data() + s.size();
}

// For messages only: six significant digits, so 0.123456789 reads 0.123457. The comparisons use
// the full values.
std::string num(double v) {
    char buffer[64];
    const auto [ptr, ec] = engine::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    return ec == std::errc{} ? std::string(buffer, ptr) : std::string("?");
}

std::string pair(engine::Vec2 v) { return "(" + num(v.x) + ", " + num(v.y) + ")"; }
std::string triple(engine::Vec3 v) { return "(" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + ")"; }
// The numbers a check expects, as the script wrote them ("*" for any).
std::string expected_numbers(const Command& c, std::initializer_list<double> values) {
    // `i` steps with the values, so they must be passed in the order of the bits in c.any. With
    // bits 0 and 2 set, the values 1, 12.5 and 3 give "(*, 12.5, *)"; a single value gets no
    // brackets.
    std::string out;
    int i = 0;
    for (double v : values) {
        out += (i ? ", " : "") + ((c.any & (1u << i)) ? std::string("*") : num(v));
        ++i;
    }
    return values.size() > 1 ? "(" + out + ")" : out;
}
std::string in_quotes(std::string_view s) { return "'" + std::string(s) + "'"; }
std::string yes_no(bool b) { return b ? "true" : "false"; }
std::string of(const Command& c) { return " of " + in_quotes(c.name); }

// Recent entries of what went out, for a failed check's message.
std::string recent(const std::vector<std::string>& entries) {
    if (entries.empty()) return "none";
    std::string out = "[";
    // Keeps the newest entries, at the end of the list: of 10, `first` is 2, so the text begins
    // "[..., " and shows entries 2 to 9. The test before the subtraction keeps the unsigned size
    // from wrapping when the list is short.
    const std::size_t first = entries.size() > k_recent_entries ? entries.size() - k_recent_entries : 0;
    if (first > 0) out += "..., ";
    for (std::size_t i = first; i < entries.size(); ++i) out += (i > first ? ", " : "") + entries[i];
    return out + "]";
}

Verdict held() { return {}; }
// Status 1 means the game was read and differs from the script; status 2, below, means there was
// nothing to compare with, which counts as an error in the script or its setup.
Verdict failed(std::string message) { return {1, std::move(message)}; }
Verdict cannot_check(std::string message) { return {2, std::move(message)}; }

// --- checks of the game ----------------------------------------------------------------------

Verdict expect_scene(const CheckScope& s, const Command& c) {
    if (s.world.scene_name() == c.name) return held();
    return failed("expected scene " + in_quotes(c.name) + ", got " + in_quotes(s.world.scene_name()));
}

Verdict expect_pref(const CheckScope& s, const Command& c) {
    const engine::Prefs& prefs = s.world.prefs();
    // A key that was never set reads as 0, so "expect pref KEY 0" holds for it too. The "(not
    // set)" in the message tells a missing key from a stored 0 when another value was expected.
    const int actual = prefs.get_int(c.name, 0);
    if (actual == c.count) return held();
    return failed("expected pref " + in_quotes(c.name) + " " + std::to_string(c.count) + ", got " +
                  std::to_string(actual) + (prefs.has_key(c.name) ? "" : " (not set)"));
}

Verdict expect_var(const CheckScope&, const Command& c) {
    const StaticVariableInfo* info = nullptr;
    // The value comes back as text, so the field's row is looked up as well, for the kind that
    // decides how the two texts are compared.
    for (const StaticVariableInfo& field : StaticVariables::all())
        if (field.name == c.name) info = &field;
    const std::optional<std::string> actual = StaticVariables::get_by_name(c.name);
    if (!info || !actual) return cannot_check("unknown game-state field " + in_quotes(c.name));
    bool ok = false;
    if (info->kind == StaticVariableInfo::Kind::Bool) {
        // A script may write a bool as true or 1, so the expected text is brought to "true" or
        // "false" before it is compared with the field's text.
        const bool expected = c.text == "true" || c.text == "1";
        ok = *actual == yes_no(expected);
    } else {
        // Ints and floats both compare as numbers, so different spellings of one value agree, and
        // a float of 0.305 satisfies an expected 0.3. Neighbouring ints stay apart, being much
        // further from each other than the tolerance.
        double a = 0.0, e = 0.0;
        ok = as_number(*actual, a) && as_number(c.text, e) && near(a, e);
    }
    if (ok) return held();
    return failed("expected var " + c.name + " " + c.text + ", got " + *actual);
}

Verdict expect_timescale(const CheckScope& s, const Command& c) {
    if (near_or_any(c, 0, s.world.time_scale(), c.number)) return held();
    return failed("expected timescale " + num(c.number) + ", got " + num(s.world.time_scale()));
}

Verdict expect_gui(const CheckScope& s, const Command& c) {
    if (s.backend.gui().find(c.text)) return held();
    return failed("expected gui " + in_quotes(c.text) + what_the_gui_drew(s.backend.gui()));
}

Verdict expect_log(const CheckScope& s, const Command& c) {
    // Without a log the search could not find the line even if it had been written, so this is
    // reported as status 2 and not as a failed check.
    if (!s.log) return cannot_check("'expect log' has no engine log to read");
    if (s.log->contains(c.text)) return held();
    return failed("expected a log line containing " + in_quotes(c.text) + ", got none");
}

// --- checks of one object --------------------------------------------------------------------

Verdict expect_active(const CheckScope& s, const Command& c) {
    const engine::GameObject& o = *s.object;
    const bool actual = o.active_in_hierarchy();
    if (actual == c.flag) return held();
    // The object's own flag is added only when it differs from the state in the hierarchy. An
    // object switched on under an inactive parent reads "got false (its own flag is true)", which
    // points to the parent.
    return failed("expected active" + of(c) + " " + yes_no(c.flag) + ", got " + yes_no(actual) +
                  (actual == o.active_self() ? "" : " (its own flag is " + yes_no(o.active_self()) + ")"));
}

// Shown: the image enabled and the object active.
Verdict expect_shown(const CheckScope& s, const Command& c) {
    const engine::GameObject& o = *s.object;
    const auto* image = o.get_component<engine::Image>();
    // An object with no image counts as not shown, so "expect shown NAME false" holds for it.
    const bool actual = image && image->enabled() && o.active_in_hierarchy();
    if (actual == c.flag) return held();
    // Gives the first reason that applies, in the order the conditions are tested above. It stays
    // empty when the object is shown but the script expected false.
    const std::string why = !image                     ? " (no image)"
                            : !image->enabled()        ? " (image disabled)"
                            : !o.active_in_hierarchy() ? " (not active)"
                                                       : "";
    return failed("expected shown" + of(c) + " " + yes_no(c.flag) + ", got " + yes_no(actual) + why);
}

Verdict expect_text(const CheckScope& s, const Command& c) {
    const auto* text = s.object->get_component<engine::Text>();
    // A missing component fails even when the expected text is empty: an empty text and no text at
    // all are different results.
    if (!text) return failed("expected text" + of(c) + " " + in_quotes(c.text) + ", got no text component");
    if (text->text == c.text) return held();
    return failed("expected text" + of(c) + " " + in_quotes(c.text) + ", got " + in_quotes(text->text));
}

Verdict expect_tag(const CheckScope& s, const Command& c) {
    if (s.object->tag() == c.text) return held();
    return failed("expected tag" + of(c) + " " + in_quotes(c.text) + ", got " + in_quotes(s.object->tag()));
}

Verdict expect_sprite(const CheckScope& s, const Command& c) {
    const auto* image = s.object->get_component<engine::Image>();
    if (!image) return failed("expected sprite" + of(c) + " " + in_quotes(c.text) + ", got no image");
    if (image->sprite == c.text) return held();
    return failed("expected sprite" + of(c) + " " + in_quotes(c.text) + ", got " + in_quotes(image->sprite));
}

// Two numbers: the anchored position (canvas units); three: where the object is in the world
// (world units of a 3D scene).
Verdict expect_pos(const CheckScope& s, const Command& c) {
    const engine::RectTransform& r = s.object->rect();
    // The count of numbers in the script picks the coordinate space, so adding a Z changes what X
    // and Y mean as well. "expect pos NAME * * 5" checks only the world z.
    if (c.world_pos) {
        const engine::Vec3 w = r.world_position();
        if (near_or_any(c, 0, w.x, c.xy.x) && near_or_any(c, 1, w.y, c.xy.y) && near_or_any(c, 2, w.z, c.z))
            return held();
        return failed("expected world pos" + of(c) + " " + expected_numbers(c, {c.xy.x, c.xy.y, c.z}) + ", got " +
                      triple(w));
    }
    const engine::Vec2 p = r.anchored_position();
    if (near_or_any(c, 0, p.x, c.xy.x) && near_or_any(c, 1, p.y, c.xy.y)) return held();
    return failed("expected pos" + of(c) + " " + expected_numbers(c, {c.xy.x, c.xy.y}) + ", got " + pair(p));
}

Verdict expect_scale(const CheckScope& s, const Command& c) {
    // Only x and y are compared; a different z scale does not fail the check.
    const engine::Vec3 v = s.object->rect().local_scale();
    if (near_or_any(c, 0, v.x, c.xy.x) && near_or_any(c, 1, v.y, c.xy.y)) return held();
    return failed("expected scale" + of(c) + " " + expected_numbers(c, {c.xy.x, c.xy.y}) + ", got " + pair({v.x, v.y}));
}

// The local rotation about z, in degrees from 0 to 360.
Verdict expect_angle(const CheckScope& s, const Command& c) {
    const double actual = engine::wrap_degrees(s.object->rect().local_rotation().z);
    // The expected angle needs no wrapping, because near_angle drops whole turns: -90 in the
    // script matches an actual 270. A "*" is always bit 0 here, the check's only number.
    if ((c.any & 1u) || near_angle(actual, c.number)) return held();
    return failed("expected angle" + of(c) + " " + num(c.number) + ", got " + num(actual));
}

Verdict expect_fill(const CheckScope& s, const Command& c) {
    const auto* image = s.object->get_component<engine::Image>();
    // The image is required even for "*", so the expected value may still be a "*" here and goes
    // through expected_numbers. In the last message below it cannot be, since "*" has already held
    // by then.
    if (!image) return failed("expected fill" + of(c) + " " + expected_numbers(c, {c.number}) + ", got no image");
    if (near_or_any(c, 0, image->fill_amount(), c.number)) return held();
    return failed("expected fill" + of(c) + " " + num(c.number) + ", got " + num(image->fill_amount()));
}

Verdict expect_interactable(const CheckScope& s, const Command& c) {
    const auto* button = s.object->get_component<engine::Button>();
    // An object without a button fails for true and false alike, unlike expect_shown, where a
    // missing component counts as false.
    if (!button) return failed("expected interactable" + of(c) + " " + yes_no(c.flag) + ", got no button");
    if (button->interactable == c.flag) return held();
    return failed("expected interactable" + of(c) + " " + yes_no(c.flag) + ", got " + yes_no(button->interactable));
}

// --- checks of what went out -----------------------------------------------------------------

// Whether `wanted` is among what went out (equal to an entry, or, `within`, part of one); with
// "none", whether nothing did.
Verdict went_out(const CheckScope& s, const Command& c, const std::string& wanted, bool within = false) {
    const std::vector<std::string>& entries = *s.went_out;
    // The word for the message comes from the table, through the command's Op. The result is used
    // without a null test, so an Op judged through here must have a row.
    const std::string_view kind = find_check(c.op)->word;
    // With "none" the `wanted` text is ignored, and a single entry of any content is enough to
    // fail.
    if (c.none) {
        if (entries.empty()) return held();
        return failed("expected no " + std::string(kind) + ", got " + recent(entries));
    }
    // One matching entry is enough, whatever its place in the list. Whole entries are compared
    // unless `within` is set, so sound 3 is not satisfied by an entry "13".
    for (const std::string& e : entries)
        if (within ? e.find(wanted) != std::string::npos : e == wanted) return held();
    return failed("expected " + std::string(kind) + " " + wanted + ", got " + recent(entries));
}

// Name and value are joined into one text, so "expect event level 3" looks for an entry that is
// exactly "level=3".
Verdict expect_event(const CheckScope& s, const Command& c) { return went_out(s, c, c.name + "=" + c.text); }
Verdict expect_sound(const CheckScope& s, const Command& c) { return went_out(s, c, std::to_string(c.count)); }
Verdict expect_ads(const CheckScope& s, const Command& c) { return went_out(s, c, c.text); }
// The gate's question, by its answer in figures ("472").
Verdict expect_gate(const CheckScope& s, const Command& c) { return went_out(s, c, c.name); }

Verdict expect_url(const CheckScope& s, const Command& c) {
    // Tested before "none" is considered: on another backend an empty list would not show that no
    // address was opened, so both forms of the check give status 2.
    if (!dynamic_cast<const engine::HeadlessBackend*>(&s.backend))
        return cannot_check("'expect url' needs the headless backend, which keeps the addresses it opened");
    return went_out(s, c, c.text, /*within=*/true);
}

// --- the table -------------------------------------------------------------------------------

const std::vector<Check>& checks() {
    using A = Arg;
    using L = Looks;
    // Built on the first call and never changed after, so pointers to its rows stay good. Looks
    // must suit the judge: an AtObject judge reads scope.object, an AtWentOut judge
    // scope.went_out. A Text or TextOrEmpty argument has to come last, since it takes the rest of
    // the line and check_arity looks for it only there. Optional arguments also stand at the end.
    static const std::vector<Check> table = {
        {"scene", Op::ExpectScene, {{A::Name, "NAME"}}, L::AtGame, expect_scene},
        {"pref", Op::ExpectPref, {{A::Name, "KEY"}, {A::PrefValue, "VALUE"}}, L::AtGame, expect_pref},
        {"var", Op::ExpectVar, {{A::VarName, "NAME"}, {A::VarValue, "VALUE"}}, L::AtGame, expect_var},
        {"timescale", Op::ExpectTimescale, {{A::Number, "VALUE"}}, L::AtGame, expect_timescale},
        {"gui", Op::ExpectGui, {{A::Text, "TEXT"}}, L::AtGame, expect_gui},
        {"log", Op::ExpectLog, {{A::Text, "TEXT"}}, L::AtGame, expect_log},
        {"active", Op::ExpectActive, {{A::Object, "NAME"}, {A::Flag, "true|false"}}, L::AtObject, expect_active},
        {"shown", Op::ExpectShown, {{A::Object, "NAME"}, {A::Flag, "true|false", true}}, L::AtObject, expect_shown},
        {"text", Op::ExpectText, {{A::Object, "NAME"}, {A::TextOrEmpty, "TEXT"}}, L::AtObject, expect_text},
        {"tag", Op::ExpectTag, {{A::Object, "NAME"}, {A::Word, "TAG"}}, L::AtObject, expect_tag},
        {"sprite", Op::ExpectSprite, {{A::Object, "NAME"}, {A::Word, "PATH"}}, L::AtObject, expect_sprite},
        {"pos",
         Op::ExpectPos,
         {{A::Object, "NAME"}, {A::X, "X"}, {A::Y, "Y"}, {A::Z, "Z", true}},
         L::AtObject,
         expect_pos},
        {"scale", Op::ExpectScale, {{A::Object, "NAME"}, {A::X, "X"}, {A::Y, "Y"}}, L::AtObject, expect_scale},
        {"angle", Op::ExpectAngle, {{A::Object, "NAME"}, {A::Number, "DEGREES"}}, L::AtObject, expect_angle},
        {"fill", Op::ExpectFill, {{A::Object, "NAME"}, {A::Number, "VALUE"}}, L::AtObject, expect_fill},
        {"interactable",
         Op::ExpectInteractable,
         {{A::Object, "NAME"}, {A::Flag, "true|false"}},
         L::AtObject,
         expect_interactable},
        // What went out since the last check of the same kind (ScriptDriver::check_window).
        {"event",
         Op::ExpectEvent,
         {{A::Name, "PARAM"}, {A::Text, "VALUE"}},
         L::AtWentOut,
         expect_event,
         "analytics",
         true},
        {"sound", Op::ExpectSound, {{A::SoundNumber, "N"}}, L::AtWentOut, expect_sound, "sound", true},
        {"ads", Op::ExpectAds, {{A::Text, "REQUEST"}}, L::AtWentOut, expect_ads, "ads", true},
        {"url", Op::ExpectUrl, {{A::Text, "TEXT"}}, L::AtWentOut, expect_url, "url", true},
        {"gate", Op::ExpectGate, {{A::Name, "ANSWER"}}, L::AtWentOut, expect_gate, "gate", true},
    };
    return table;
}

}  // namespace

const Check* find_check(std::string_view word) {
    // Takes the first row that matches, so a word used in two rows would hide the later one. The
    // same goes for an Op in the overload below.
    for (const Check& check : checks())
        if (check.word == word) return &check;
    return nullptr;
}

const Check* find_check(Op op) {
    for (const Check& check : checks())
        if (check.op == op) return &check;
    return nullptr;
}

CheckArity check_arity(const Check& check) {
    CheckArity words;
    // An optional argument and a text that may be empty do not raise the least: pos gives 3 to 4
    // words, text gives 1 with no upper limit. The "none" form is not counted: event has a least
    // of 2, though "expect event none" has one word.
    for (const ArgSpec& a : check.args)
        if (!a.optional && a.arg != Arg::TextOrEmpty) ++words.least;
    // Reads the last argument without testing for an empty list, so each row needs at least one.
    const Arg last = check.args.back().arg;
    words.most = last == Arg::Text || last == Arg::TextOrEmpty ? SIZE_MAX : check.args.size();
    return words;
}

std::string what_the_gui_drew(const engine::Gui& gui) {
    std::string out;
    // An element with an empty text still adds a pair of quotes, so an empty `out` means that no
    // element has been added yet, and the commas fall in the right places.
    for (const engine::GuiElement& e : gui) out += (out.empty() ? "" : ", ") + in_quotes(e.text);
    return out.empty() ? "; it drew nothing" : "; it drew " + out;
}

std::string check_usage(const Check& check) {
    std::string usage;
    for (const ArgSpec& a : check.args) {
        if (!usage.empty()) usage += ' ';
        // Brackets follow the `optional` flag alone: a TextOrEmpty argument may be left out but is
        // shown without them, so the text check reads "NAME TEXT".
        usage += a.optional ? "[" + std::string(a.label) + "]" : std::string(a.label);
    }
    return check.none ? usage + " or none" : usage;
}

}  // namespace app
