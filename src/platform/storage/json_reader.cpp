/*
 * Turns JSON text into a document through the library's SAX interface, with an explicit stack of
 * open containers in place of recursion. Each value goes into the container on top of that stack;
 * a refused event or a parse error stops the run and leaves the stack as it stood, which gives the
 * key path. After a failure the text is scanned from its start to turn a byte offset into line and
 * column. Separate helpers render keys for messages and test whether a number fits its target
 * type.
 */
#include "platform/storage/json_reader.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {

constexpr std::size_t k_max_message = 120;
constexpr std::size_t k_max_path = 60;

// Builds the document like the library's own parser does, but stops at the depth limit and
// remembers where it is, so that a problem can name its key.
class LimitedBuilder {
public:
    LimitedBuilder(json& root, int max_depth) : m_root(root), m_max_depth(max_depth) {}

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(json::number_integer_t value) { return add(value); }
    bool number_unsigned(json::number_unsigned_t value) { return add(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return add(value); }
    bool string(json::string_t& value) { return add(std::move(value)); }
    bool binary(json::binary_t& value) { return add(std::move(value)); }

    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool key(json::string_t& key) {
        Frame& frame = m_frames.back();
        frame.key = key;
        // operator[] adds a null member for a new key and finds the old one for a repeated key, so
        // in {"a":1,"a":2} the 2 overwrites the 1.
        frame.slot = &(*frame.value)[key];
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t position, const std::string&, const json::exception& error) {
        m_error_position = position;
        m_error_text = error.what();
        return false;
    }

    bool depth_exceeded() const { return m_depth_exceeded; }
    std::size_t error_position() const { return m_error_position; }
    const std::string& error_text() const { return m_error_text; }

    // objects[2].rect.size: the element that was being read when parsing stopped.
    std::string path() const {
        std::string text;
        for (std::size_t i = 0; i < m_frames.size(); ++i) {
            const Frame& frame = m_frames[i];
            if (frame.value->is_array()) {
                // In [1, 2, x the innermost array holds two elements when x fails, so the index is
                // 2; an outer array with three elements is still inside its last one, so its index
                // is 2 as well.
                const std::size_t done = frame.value->size();
                // An outer array already holds the element being read; the innermost does not.
                const std::size_t index = i + 1 < m_frames.size() && done > 0 ? done - 1 : done;
                text += "[" + std::to_string(index) + "]";
            } else if (frame.slot) {
                if (!text.empty()) text += '.';
                text += printable_key(frame.key);
            }
            if (text.size() > k_max_path) {  // deep inside: where it starts is enough
                text.resize(k_max_path);
                return text + "...";
            }
        }
        return text;
    }

private:
    // value and slot point into the document under construction. They stay valid because only the
    // container on top of the stack grows; those below wait until it closes.
    struct Frame {
        json* value;
        json* slot = nullptr;  // objects: where the value of the last key goes
        std::string key;
    };

    template <class V>
    json* place(V&& value) {
        if (m_frames.empty()) {
            // Parentheses matter: json{x} would make a one-element array around the value.
            m_root = json(std::forward<V>(value));
            return &m_root;
        }
        Frame& frame = m_frames.back();
        if (frame.value->is_array()) {
            frame.value->get_ref<json::array_t&>().emplace_back(std::forward<V>(value));
            return &frame.value->get_ref<json::array_t&>().back();
        }
        *frame.slot = json(std::forward<V>(value));
        return frame.slot;
    }
    template <class V>
    bool add(V&& value) {
        place(std::forward<V>(value));
        return true;
    }
    bool open(json::value_t type) {
        // Checked before anything is placed: with a limit of 64 the 65th nested bracket is refused
        // and adds nothing to the document.
        if (static_cast<int>(m_frames.size()) >= m_max_depth) {
            m_depth_exceeded = true;
            return false;
        }
        json* value = place(type);
        m_frames.push_back(Frame{value, nullptr, {}});
        return true;
    }
    bool close() {
        m_frames.pop_back();
        return true;
    }

    json& m_root;
    int m_max_depth;
    std::vector<Frame> m_frames;
    bool m_depth_exceeded = false;
    std::size_t m_error_position = 0;
    std::string m_error_text;
};

// Where the first bracket beyond `max_depth` levels opens (strings skipped).
std::size_t too_deep_at(std::string_view text, int max_depth) {
    // The SAX events carry no position for an opening bracket, so it is found by counting. With a
    // limit of 2, [[[ gives offset 2.
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            if (++depth > max_depth) return i;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return text.size();
}

// The library's message without its "[json.exception....] " tag and position preamble.
std::string short_message(std::string text) {
    // A syntax error keeps the text from those words on. Other messages lose only the tag:
    // "[json.exception.out_of_range.406] number overflow parsing '1e999'" becomes "number overflow
    // parsing '1e999'".
    if (const auto p = text.find("syntax error"); p != std::string::npos) {
        text = text.substr(p);
    } else if (text.rfind("[json.exception.", 0) == 0) {
        if (const auto end = text.find("] "); end != std::string::npos) text = text.substr(end + 2);
    }
    // Compared as unsigned, so that UTF-8 bytes from 0x80 up do not count as negative and get
    // blanked with the control characters.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (text.size() > k_max_message) {
        text.resize(k_max_message);
        text += "...";
    }
    return text;
}

}  // namespace

std::string JsonProblem::describe() const {
    std::string text = std::to_string(line) + ":" + std::to_string(column) + ": " + message;
    if (!path.empty()) text += " (at " + path + ")";
    return text;
}

bool parse_json_limited(std::string_view text, json& out, JsonProblem& problem, int max_depth) {
    out = nullptr;
    // The library's reader takes a NUL byte for the end of the text, so a document followed by a
    // NUL and anything at all would read as good. No JSON text holds one: it is refused first.
    const std::size_t nul = text.find('\0');
    LimitedBuilder builder(out, max_depth);
    // A NUL skips the parse altogether, which leaves the builder's stack empty.
    if (nul == std::string_view::npos && json::sax_parse(text.begin(), text.end(), &builder)) return true;

    problem = JsonProblem{};
    // Must come before out is cleared: the builder's stack points into it.
    problem.path = builder.path();
    std::size_t at = 0;
    if (nul != std::string_view::npos) {
        out = nullptr;
        problem.path.clear();
        at = nul;
        problem.byte = nul;
        problem.message = "a NUL byte, which no JSON text holds";
    } else if (builder.depth_exceeded()) {
        at = too_deep_at(text, max_depth);
        problem.byte = at;
        problem.message = "nested deeper than " + std::to_string(max_depth) + " levels";
        problem.limit = true;
    } else {
        problem.byte = builder.error_position();
        problem.message = short_message(builder.error_text());
        // Looks in the full text, since the tag that names the error class is cut from the short
        // message.
        problem.limit = builder.error_text().find("out_of_range") != std::string::npos;
        // The library counts the byte it stopped on; people count from the one that is wrong.
        at = problem.byte == 0 ? 0 : problem.byte - 1;
    }
    at = std::min(at, text.size());
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++problem.line;
            problem.column = 1;
        } else {
            ++problem.column;
        }
    }
    out = nullptr;
    return false;
}

// The cut counts bytes of the key before escaping, so the result can be longer than 40: a quote
// takes two characters, a control byte four, as 0x1f becomes \x1f.
std::string printable_key(std::string_view key) {
    constexpr std::size_t k_max = 40;
    std::string text;
    for (std::size_t i = 0; i < key.size() && i < k_max; ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            text += "\\x";
            text += hex[c >> 4];
            text += hex[c & 15];
        } else {
            text += static_cast<char>(c);
        }
    }
    if (key.size() > k_max) text += "...";
    return text;
}

bool json_fits_float(const json& value) {
    if (value.is_number_integer()) return true;  // every 64-bit integer is within float range
    if (!value.is_number_float()) return false;
    const double number = value.get<double>();
    // 1e39 is finite as a double but above FLT_MAX, so it is refused; tiny values pass, though as
    // a float they may round to zero.
    return std::isfinite(number) && std::fabs(number) <= FLT_MAX;
}

bool json_fits_int(const json& value) {
    // Unsigned goes first because is_number_integer is true for it too: read as int64,
    // 18446744073709551615 would turn into -1 and pass.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (!value.is_number_integer()) return false;
    const std::int64_t number = value.get<std::int64_t>();
    return number >= INT_MIN && number <= INT_MAX;
}

}  // namespace engine
