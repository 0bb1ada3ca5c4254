#include "menus/ParentsCornerStatement.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace ParentsCornerStatement {

namespace {

constexpr std::string_view k_bullet = "\xE2\x80\xA2 ";  // "• "
constexpr std::string_view k_indent = "  ";              // under the bullet's first word

// Tags after which a new paragraph starts.
bool breaks_paragraph(std::string_view tag) {
    static constexpr std::array<std::string_view, 11> k_blocks{"p", "h1", "h2", "h3", "li", "div", "ul", "ol", "main", "br", "body"};
    return std::find(k_blocks.begin(), k_blocks.end(), tag) != k_blocks.end();
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void decode_entity(std::string_view html, std::size_t& i, std::string& out) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> k_entities{{
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}}};
    for (const auto& [name, text] : k_entities) {
        if (html.compare(i, name.size(), name) == 0) {
            out += text;
            i += name.size();
            return;
        }
    }
    out += '&';
    ++i;
}

// Appends `text`, making each run of white space one space.
void add_text(std::string& paragraph, char c) {
    const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (space) {
        if (!paragraph.empty() && paragraph.back() != ' ') paragraph += ' ';
        return;
    }
    paragraph += c;
}

void finish(std::vector<std::string>& out, std::string& paragraph) {
    while (!paragraph.empty() && paragraph.back() == ' ') paragraph.pop_back();
    const std::size_t start = paragraph.find_first_not_of(' ');
    if (start != std::string::npos) out.push_back(paragraph.substr(start));
    paragraph.clear();
}

std::size_t code_points(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The byte offset after `n` code points of `s` (or its end).
std::size_t bytes_of(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == n) return i;
            ++seen;
        }
    }
    return i;
}

}  // namespace

std::vector<std::string> paragraphs(std::string_view html) {
    std::vector<std::string> out;
    std::string paragraph;
    const std::size_t body = lower(html).find("<body");
    std::size_t i = body == std::string::npos ? 0 : body;
    bool in_body = body == std::string::npos;
    bool list_item = false;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t end = html.find('>', i);
            if (end == std::string::npos) break;
            std::string_view inside = html.substr(i + 1, end - i - 1);
            const bool closing = !inside.empty() && inside.front() == '/';
            if (closing) inside.remove_prefix(1);
            const std::string name = lower(inside.substr(0, inside.find_first_of(" \t\n/")));
            i = end + 1;
            if (name == "body") in_body = !closing;
            if (name == "script" || name == "style") {  // their contents are never text
                const std::size_t close = lower(html.substr(i)).find("</" + name);
                i = close == std::string::npos ? html.size() : i + close;
                continue;
            }
            if (breaks_paragraph(name)) {
                if (list_item && !paragraph.empty()) paragraph.insert(0, k_bullet);
                finish(out, paragraph);
                list_item = name == "li" && !closing;
            }
            continue;
        }
        if (!in_body) {
            ++i;
            continue;
        }
        if (c == '&') {
            decode_entity(html, i, paragraph);
            continue;
        }
        add_text(paragraph, c);
        ++i;
    }
    if (list_item && !paragraph.empty()) paragraph.insert(0, k_bullet);
    finish(out, paragraph);
    return out;
}

std::vector<std::string> wrap(const std::vector<std::string>& paragraphs, int width) {
    std::vector<std::string> lines;
    // At least room for a bullet or an indent and two characters, so that every line takes some.
    const std::size_t max = static_cast<std::size_t>(std::max(width, 4));
    for (const std::string& paragraph : paragraphs) {
        if (!lines.empty()) lines.emplace_back();
        const bool item = paragraph.rfind(k_bullet, 0) == 0;
        std::string line;
        std::size_t from = 0;
        while (from < paragraph.size()) {
            std::size_t to = paragraph.find(' ', from);
            if (to == std::string::npos) to = paragraph.size();
            std::string_view word(paragraph.data() + from, to - from);
            from = to + 1;
            if (item && word == "\xE2\x80\xA2") {  // the bullet travels with the first word
                line = std::string(k_bullet);
                continue;
            }
            for (;;) {
                const std::size_t room = max - std::min(max, code_points(line));
                const bool fresh = line.empty() || line == k_indent || line == k_bullet;
                const std::size_t gap = fresh ? 0 : 1;
                if (code_points(word) + gap <= room) {
                    if (gap) line += ' ';
                    line += word;
                    break;
                }
                if (!fresh) {  // the word goes on the next line
                    lines.push_back(std::move(line));
                    line = item ? std::string(k_indent) : std::string();
                    continue;
                }
                const std::size_t cut = bytes_of(word, room);  // longer than a whole line
                line += word.substr(0, cut);
                word.remove_prefix(cut);
                lines.push_back(std::move(line));
                line = item ? std::string(k_indent) : std::string();
            }
        }
        if (!line.empty() && line != k_indent) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> pages(const std::vector<std::string>& lines, int height) {
    std::vector<std::string> out;
    const std::size_t per_page = static_cast<std::size_t>(std::max(height, 1));
    std::string page;
    std::size_t on_page = 0;
    for (const std::string& line : lines) {
        if (on_page == 0 && line.empty()) continue;
        if (on_page == per_page) {
            out.push_back(std::move(page));
            page.clear();
            on_page = 0;
            if (line.empty()) continue;
        }
        if (on_page > 0) page += '\n';
        page += line;
        ++on_page;
    }
    while (!page.empty() && page.back() == '\n') page.pop_back();
    if (!page.empty()) out.push_back(std::move(page));
    return out;
}

}  // namespace ParentsCornerStatement
