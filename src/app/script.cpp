/*
 * Turns script text into a list of Commands, one for each line that holds words. parse_script cuts
 * the text into lines, keeps the start arguments of a first '#!' line, and gives the others to a
 * LineParser, which fills one Command or sets an error. Lines beginning with expect are read by
 * table: the check's row says what kind of argument each word is. The first error ends parsing and
 * empties the command list. check_game_var tries a value on the live game-state field and then
 * restores it.
 */
#include "app/script.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "app/script_checks.hpp"
#include "core/StaticVariables.hpp"
#include "platform/compat/charconv.hpp"

namespace app {

namespace {

// Far beyond any real script; they keep frame counts and coordinates inside what the driver's
// arithmetic holds exactly, whatever a fuzzer writes.
constexpr double k_max_wait_seconds = 86400.0;
constexpr std::int64_t k_max_frames = 100'000'000;
constexpr std::int64_t k_max_drag_steps = 1'000'000;
constexpr double k_max_coordinate = 1.0e6;

// A view into the line, not a copy, so the line's text must outlive it.
struct Word {
    std::string_view text;
    std::size_t begin;  // offset in the line, for "rest of the line" arguments
};

// '\r' counts as a space, so lines ending in CRLF parse like those ending in LF. '\n' is not
// needed here, since parse_script has already cut the text at it.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A '#' that starts a word starts a comment; one inside a word ("Basket/#0") does not.
std::string_view strip_comment(std::string_view line) {
    // "tap Basket/#0 # note" becomes "tap Basket/#0 ": the first '#' follows a slash, the second a
    // space. The cut comes before any command is known, so free text cannot hold a word that
    // starts with '#' either.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || is_space(line[i - 1]))) return line.substr(0, i);
    return line;
}

std::vector<Word> split_words(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_space(line[i])) ++i;
        const std::size_t begin = i;
        while (i < line.size() && !is_space(line[i])) ++i;
        // Trailing spaces leave i equal to begin at the end of the line; the test keeps that from
        // adding an empty word.
        if (i > begin) words.push_back({line.substr(begin, i - begin), begin});
    }
    return words;
}

std::string_view trim_end(std::string_view s) {
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

// The whole text must be a number: ptr == end refuses "1.5x", and isfinite refuses infinities and
// NaN, so the range checks that callers make afterwards work on ordinary values.
bool parse_number(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = engine::from_chars(s.data(), end, out, std::chars_format::general);
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

// std::from_chars takes no leading space or '+', and reports a value too large for 64 bits through
// ec, so "+5", "5.0" and an overflowing number all fail.
bool parse_integer(std::string_view s, std::int64_t& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

bool parse_bool(std::string_view s, bool& out) {
    if (s == "true") {
        out = true;
        return true;
    }
    if (s == "false") {
        out = false;
        return true;
    }
    return false;
}

// Names match exactly, case included: "K" is a key, "k" is not. A name added here must also go
// into the two messages in LineParser::parse that list the keys.
bool parse_key(std::string_view s, engine::Key& out) {
    struct Named {
        std::string_view name;
        engine::Key key;
    };
    static constexpr Named k_keys[] = {
        {"back", engine::Key::Back},   {"escape", engine::Key::Escape}, {"K", engine::Key::K},
        {"S", engine::Key::S},         {"space", engine::Key::Space},   {"left", engine::Key::Left},
        {"right", engine::Key::Right},
    };
    for (const Named& k : k_keys)
        if (k.name == s) {
            out = k.key;
            return true;
        }
    return false;
}

// Splits at the first comma, so "1,2,3" fails because "2,3" is not one number. The limits are
// checked on the doubles, before they are narrowed to float.
bool parse_point(std::string_view s, engine::Vec2& out) {
    const auto comma = s.find(',');
    if (comma == std::string_view::npos) return false;
    double x = 0.0, y = 0.0;
    if (!parse_number(s.substr(0, comma), x) || !parse_number(s.substr(comma + 1), y)) return false;
    if (std::fabs(x) > k_max_coordinate || std::fabs(y) > k_max_coordinate) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// "Name" or "Name/Child/#k": no empty parts.
bool valid_object_name(std::string_view s) {
    if (s.empty() || s.front() == '/' || s.back() == '/') return false;
    return s.find("//") == std::string_view::npos;
}

std::string in_quotes(std::string_view s) { return "'" + std::string(s) + "'"; }

// Parses one line, in two steps: the constructor splits it, parse() interprets it. It holds views
// into the caller's text, which must stay alive meanwhile; words that go into the Command are
// copied to strings.
class LineParser {
public:
    LineParser(std::string_view line, int number) : m_line(line), m_words(split_words(line)) {
        m_command.line = number;
    }

    // To be asked before parse(), which reads word 0 without checking that there is one.
    bool empty() const { return m_words.empty(); }
    // Fills command() or sets error() (the message without "FILE:LINE: ").
    bool parse();
    const Command& command() const { return m_command; }
    const std::string& error() const { return m_error; }

private:
    // The result is false in every case, so a caller can record the message and give up in one
    // return statement.
    bool fail(std::string message) {
        m_error = std::move(message);
        return false;
    }
    // Checks the number of words after the command word(s); `usage` names the arguments.
    bool arity(std::size_t first, std::size_t min, std::size_t max, std::string_view usage) {
        // The subtraction is unsigned and would wrap if the line had fewer words than `first`;
        // callers make sure of those command words beforehand.
        const std::size_t n = m_words.size() - first;
        if (n >= min && n <= max) return true;
        std::string command;
        // Rebuilds the command from its words for the message, as in "'set var' expects NAME
        // VALUE".
        for (std::size_t i = 0; i < first; ++i) command += (i ? " " : "") + std::string(m_words[i].text);
        return fail("'" + command + "' expects " + std::string(usage));
    }
    // No bounds check: arity() or a size test has to come first, which is why the conditions in
    // parse() put arity() on the left of && and ||.
    std::string_view word(std::size_t i) const { return m_words[i].text; }
    // The line from word i to its end, trailing spaces removed; empty when there is no word i.
    std::string_view rest(std::size_t i) const {
        // Cuts from the line itself rather than joining words, so the spacing between words
        // survives as typed.
        return i < m_words.size() ? trim_end(m_line.substr(m_words[i].begin)) : std::string_view{};
    }

    bool number(std::size_t i, double& out) {
        if (!parse_number(word(i), out)) return fail("bad number " + in_quotes(word(i)));
        return true;
    }
    // A number of a check, or "*" for any: then bit `bit` of the command's `any` is set.
    bool number_or_any(std::size_t i, double& out, int bit) {
        if (word(i) == "*") {
            // Bits 0, 1 and 2 stand for X, Y and Z; a lone number uses bit 0 as well. With "*" for
            // X and Z the mask is 1 | 4 = 5, and both values are stored as 0.
            m_command.any = static_cast<std::uint8_t>(m_command.any | (1u << bit));
            out = 0.0;
            return true;
        }
        return number(i, out);
    }
    bool whole(std::size_t i, std::int64_t min, std::int64_t max, std::int64_t& out, std::string_view what) {
        if (!parse_integer(word(i), out) || out < min || out > max)
            return fail("bad " + std::string(what) + " " + in_quotes(word(i)) + ": expected a whole number from " +
                        std::to_string(min) + " to " + std::to_string(max));
        return true;
    }
    bool boolean(std::size_t i, bool& out) {
        if (!parse_bool(word(i), out)) return fail("expected true or false, got " + in_quotes(word(i)));
        return true;
    }
    bool object(std::size_t i, std::string& out) {
        if (!valid_object_name(word(i))) return fail("bad object name " + in_quotes(word(i)));
        out = std::string(word(i));
        return true;
    }
    // A comma decides the form: a word with one is always read as a point, so an object whose name
    // has a comma cannot be a target. The name is left empty for a point, and object() refuses
    // empty names, so the two cases stay distinct.
    bool target(std::size_t i, Target& out) {
        if (word(i).find(',') != std::string_view::npos) {
            if (!parse_point(word(i), out.point)) return fail("bad point " + in_quotes(word(i)) + ": expected X,Y");
            out.name.clear();
            return true;
        }
        return object(i, out.name);
    }
    // Checks the pair now, so a bad name or value is reported with its line, but stores only the
    // texts; the field keeps its present value.
    bool game_var(std::size_t name, std::size_t value) {
        std::string problem;
        if (!check_game_var(word(name), word(value), &problem)) return fail(std::move(problem));
        m_command.name = std::string(word(name));
        m_command.text = std::string(word(value));
        return true;
    }

    bool parse_set();
    bool parse_expect();
    // Reads word i of a check into the command, as its row's argument says.
    bool check_word(Arg arg, std::size_t i);

    std::string_view m_line;
    std::vector<Word> m_words;
    Command m_command;
    std::string m_error;
};

// Each branch sets the operation first and checks the arguments after, so a false result can leave
// the command partly filled. Only after true is command() fit for use.
bool LineParser::parse() {
    Command& c = m_command;
    const std::string_view verb = word(0);
    if (verb == "wait") {
        c.op = Op::Wait;
        if (!arity(1, 1, 1, "SECONDS") || !number(1, c.number)) return false;
        if (c.number < 0.0 || c.number > k_max_wait_seconds)
            return fail("bad seconds " + in_quotes(word(1)) + ": expected 0 to " +
                        std::to_string(static_cast<int>(k_max_wait_seconds)));
        return true;
    }
    if (verb == "frames") {
        c.op = Op::Frames;
        return arity(1, 1, 1, "N") && whole(1, 0, k_max_frames, c.count, "frame count");
    }
    if (verb == "tap" || verb == "press") {
        c.op = verb == "tap" ? Op::Tap : Op::Press;
        return arity(1, 1, 1, "NAME or X,Y") && target(1, c.target);
    }
    if (verb == "tap-gui") {
        c.op = Op::TapGui;
        // No arity() here: the rest of the line is one argument, so any number of words after the
        // first is accepted.
        if (m_words.size() < 2) return fail("'tap-gui' expects TEXT");
        c.text = std::string(rest(1));
        return true;
    }
    if (verb == "release") {
        c.op = Op::Release;
        return arity(1, 0, 0, "nothing");
    }
    if (verb == "drag") {
        c.op = Op::Drag;
        if (!arity(1, 2, 3, "FROM TO [STEPS]") || !target(1, c.target) || !target(2, c.to)) return false;
        // The default goes in first, and whole() overwrites it only when a fourth word exists:
        // "drag A B" is three words and keeps it, "drag A B 20" sets 20.
        c.count = k_default_drag_steps;
        return m_words.size() < 4 || whole(3, 1, k_max_drag_steps, c.count, "steps");
    }
    if (verb == "key") {
        c.op = Op::Key;
        if (!arity(1, 1, 1, "back, escape, K, S, space, left or right")) return false;
        if (!parse_key(word(1), c.key))
            return fail("unknown key " + in_quotes(word(1)) + ": expected back, escape, K, S, space, left or right");
        return true;
    }
    if (verb == "load") {
        c.op = Op::Load;
        if (!arity(1, 1, 1, "SCENE")) return false;
        c.text = word(1);
        return true;
    }
    if (verb == "tilt") {
        c.op = Op::Tilt;
        return arity(1, 1, 1, "X (in g)") && number(1, c.number);
    }
    if (verb == "axis") {
        c.op = Op::Axis;
        if (!arity(1, 1, 1, "X from -1 to 1") || !number(1, c.number)) return false;
        if (c.number < -1.0 || c.number > 1.0) return fail("bad axis " + in_quotes(word(1)) + ": expected -1 to 1");
        return true;
    }
    if (verb == "background" || verb == "foreground" || verb == "ad-close" || verb == "dump") {
        c.op = verb == "background"   ? Op::Background
               : verb == "foreground" ? Op::Foreground
               : verb == "ad-close"   ? Op::AdClose
                                      : Op::Dump;
        return arity(1, 0, 0, "nothing");
    }
    if (verb == "screenshot") {
        c.op = Op::Screenshot;
        if (!arity(1, 1, 1, "FILE")) return false;
        c.name = std::string(word(1));
        return true;
    }
    if (verb == "set") return parse_set();
    if (verb == "expect") return parse_expect();
    return fail("unknown command " + in_quotes(verb));
}

// The command is two words long here, so arguments start at word 2 and arity() is told to skip
// two.
bool LineParser::parse_set() {
    Command& c = m_command;
    if (m_words.size() < 2) return fail("'set' expects var NAME VALUE or pref KEY VALUE");
    const std::string_view what = word(1);
    if (what == "var") {
        c.op = Op::SetVar;
        return arity(2, 2, 2, "NAME VALUE") && game_var(2, 3);
    }
    if (what == "pref") {
        c.op = Op::SetPref;
        if (!arity(2, 2, 2, "KEY VALUE")) return false;
        c.name = std::string(word(2));
        // The count field is 64 bits wide; these limits hold the value to what an int can store.
        return whole(3, INT_MIN, INT_MAX, c.count, "pref value");
    }
    return fail("unknown setting " + in_quotes(what) + ": expected var or pref");
}

// Finds the row for the word after expect and reads the remaining words by it, argument by
// argument. A check built from the existing argument kinds needs no code here, only its row.
bool LineParser::parse_expect() {
    if (m_words.size() < 2) return fail("'expect' expects what to check, such as 'expect scene NAME'");
    const Check* check = find_check(word(1));
    if (!check) return fail("unknown check " + in_quotes(word(1)));
    Command& c = m_command;
    c.op = check->op;
    constexpr std::size_t first = 2;  // the words after "expect WORD"
    // Tested before arity(), since a lone "none" replaces all the arguments and could otherwise
    // fail the word count or be read as the first argument. With more words after it, "none" is an
    // ordinary word.
    if (check->none && m_words.size() == first + 1 && word(first) == "none") {
        c.none = true;
        return true;
    }
    const CheckArity words = check_arity(*check);
    if (!arity(first, words.least, words.most, check_usage(*check))) return false;
    // Must be set before the loop, because check_word leaves the command untouched for a word that
    // is not there.
    c.flag = true;  // an optional true|false left out
    for (std::size_t i = 0; i < check->args.size(); ++i)
        if (!check_word(check->args[i].arg, first + i)) return false;
    return true;
}

// Argument number n of a row reads word 2 + n, so the order of a row's arguments is the order in
// which they are typed.
bool LineParser::check_word(Arg arg, std::size_t i) {
    Command& c = m_command;
    // An optional word left out, or a text that may be empty, keeps the command's default.
    if (i >= m_words.size()) return true;
    switch (arg) {
        case Arg::Name:
        case Arg::VarName:  // checked with its value
            c.name = std::string(word(i));
            return true;
        case Arg::Object:
            return object(i, c.name);
        case Arg::VarValue:
            // Takes the word just before as the field's name, so in a row the value must directly
            // follow its name.
            return game_var(i - 1, i);
        case Arg::Flag:
            return boolean(i, c.flag);
        case Arg::X:
        case Arg::Y: {
            double v = 0.0;
            const int bit = arg == Arg::X ? 0 : 1;
            if (!number_or_any(i, v, bit)) return false;
            (arg == Arg::X ? c.xy.x : c.xy.y) = static_cast<float>(v);
            return true;
        }
        case Arg::Z:
            // Only reached when a third coordinate was typed, so its presence alone, even as "*",
            // is what turns the check into one of a world position.
            c.world_pos = true;
            return number_or_any(i, c.z, 2);
        case Arg::Number:
            return number_or_any(i, c.number, 0);
        case Arg::PrefValue:
            return whole(i, INT_MIN, INT_MAX, c.count, "pref value");
        case Arg::SoundNumber:
            return whole(i, 0, INT_MAX, c.count, "sound number");
        case Arg::Word:
            c.text = std::string(word(i));
            return true;
        // Takes everything from word i to the end of the line, so a text has to be the last
        // argument of its row.
        case Arg::Text:
        case Arg::TextOrEmpty:
            c.text = std::string(rest(i));
            return true;
    }
    return fail("unknown kind of argument");
}

}  // namespace

// True when the named field exists and can take the value. The live field holds the tried value
// for a moment, so nothing may read it on another thread during the call. For an int field holding
// 2, trying "5" sets 5, puts 2 back and returns true.
bool check_game_var(std::string_view name, std::string_view value, std::string* error) {
    const StaticVariableInfo* field = nullptr;
    for (const StaticVariableInfo& info : StaticVariables::all())
        if (info.name == name) field = &info;
    if (!field) {
        if (error) *error = "unknown game-state field " + in_quotes(name);
        return false;
    }
    // set_by_name is the one reader of these texts; try it on the field and put the value back.
    bool old_bool = false;
    int old_int = 0;
    float old_float = 0.0f;
    // The field's address is untyped, so its kind picks the cast; the same kind must pick the slot
    // in both switches.
    switch (field->kind) {
        case StaticVariableInfo::Kind::Bool:
            old_bool = *static_cast<const bool*>(field->address);
            break;
        case StaticVariableInfo::Kind::Int:
            old_int = *static_cast<const int*>(field->address);
            break;
        case StaticVariableInfo::Kind::Float:
            old_float = *static_cast<const float*>(field->address);
            break;
    }
    const bool ok = StaticVariables::set_by_name(name, value, error);
    // Runs whether or not the value was accepted, so the field ends as it began either way.
    switch (field->kind) {
        case StaticVariableInfo::Kind::Bool:
            *static_cast<bool*>(field->address) = old_bool;
            break;
        case StaticVariableInfo::Kind::Int:
            *static_cast<int*>(field->address) = old_int;
            break;
        case StaticVariableInfo::Kind::Float:
            *static_cast<float*>(field->address) = old_float;
            break;
    }
    return ok;
}

// Reports trouble through result.error as "FILE:LINE: message", or "FILE: message" when no single
// line is to blame.
ScriptParse parse_script(std::string_view text, std::string_view file_name) {
    ScriptParse result;
    result.script.file = std::string(file_name);
    try {
        result.start.file = result.script.file;
        // Must go before the loop: with the mark in place the first line would not begin with
        // "#!", and its start arguments would be missed.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 mark some editors write
        std::size_t start = 0;
        // With <=, a final newline gives one more, empty line, which is skipped. For "a\n" start
        // goes 0, 2, 3, and 3 is past the size of 2. The counter is wider than int so that it can
        // pass INT_MAX and be caught below before the cast.
        for (long long number = 1; start <= text.size(); ++number) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view whole_line = text.substr(start, end - start);
            const std::string_view line = strip_comment(whole_line);
            // Moves on before any of the continue statements below; otherwise a skipped line would
            // be read again forever.
            start = end + 1;
            if (number > INT_MAX) {
                result.error = result.script.file + ": more lines than a script may have";
                break;
            }
            // Looks at the uncut line, because strip_comment has already emptied a line starting
            // with '#'. An indented "#!" does not match and is a plain comment.
            if (whole_line.substr(0, 2) == "#!") {
                // Start arguments further down would be taken for a comment and silently ignored.
                if (number != 1) {
                    result.error = result.script.file + ":" + std::to_string(number) +
                                   ": a '#!' line of start arguments must be the first line";
                    break;
                }
                // A comment may follow the arguments: "#! --fps 30 # slow" gives "--fps" and "30".
                // Words are split at spaces with no quoting, so an argument cannot contain one.
                for (const Word& w : split_words(strip_comment(whole_line.substr(2))))
                    result.start.args.emplace_back(w.text);
                continue;
            }
            LineParser parser(line, static_cast<int>(number));
            if (parser.empty()) continue;
            if (!parser.parse()) {
                result.error = result.script.file + ":" + std::to_string(number) + ": " + parser.error();
                break;
            }
            result.script.commands.push_back(parser.command());
        }
    } catch (const std::exception& e) {
        // Only allocation can throw here.
        result.error = result.script.file + ": " + e.what();
    }
    // A failed parse hands out no commands, so the part before the mistake cannot be run by
    // accident. Start arguments already read are kept.
    if (!result.ok()) result.script.commands.clear();
    return result;
}

// A file that cannot be opened or read comes back as an error in the result, the same way as a
// mistake in the text, so callers have one thing to check.
ScriptParse load_script(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ScriptParse result;
        result.script.file = file.string();
        result.error = file.string() + ": cannot read the script";
        return result;
    }
    try {
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The text ends with this block, which is fine because the result holds strings of its
        // own, not views.
        return parse_script(text, file.string());
    } catch (const std::exception& e) {
        ScriptParse result;
        result.script.file = file.string();
        result.error = file.string() + ": cannot read the script (" + e.what() + ")";
        return result;
    }
}

}  // namespace app
