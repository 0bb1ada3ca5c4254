#include "menus/ParentsCornerStatement.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace ParentsCornerStatement {

namespace {

constexpr std::string_view k_bullet = "\xE2\x80\xA2 ";  // "• "
constexpr std::string_view k_indent = "  ";             // under the bullet's first word

// Tags after which a new paragraph starts.
bool breaks_paragraph(std::string_view tag) {
    static constexpr std::array<std::string_view, 11> k_blocks{"p",  "h1", "h2",   "h3", "li",  "div",
                                                               "ul", "ol", "main", "br", "body"};
    return std::find(k_blocks.begin(), k_blocks.end(), tag) != k_blocks.end();
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void decode_entity(std::string_view html, std::size_t& i, std::string& out) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> k_entities{
        {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}}};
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
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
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
    bool last_was_item = false;
    for (const std::string& paragraph : paragraphs) {
        const bool item = paragraph.rfind(k_bullet, 0) == 0;
        // The items of a list stand together; anything else is set off by an empty line.
        if (!lines.empty() && !(item && last_was_item)) lines.emplace_back();
        last_was_item = item;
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
    const std::size_t per_page = static_cast<std::size_t>(std::max(height, 3));
    // Blocks: a paragraph or heading (between empty lines), or one item of a list.
    struct Block {
        std::vector<std::string> lines;
        bool apart = false;  // an empty line before it
    };
    std::vector<Block> blocks;
    bool blank = false;
    for (const std::string& line : lines) {
        if (line.empty()) {
            blank = true;
            continue;
        }
        if (blocks.empty() || blank || line.rfind(k_bullet, 0) == 0) blocks.push_back({{}, blank && !blocks.empty()});
        blocks.back().lines.push_back(line);
        blank = false;
    }

    std::vector<std::string> out;
    std::vector<std::string> page;
    const auto flush = [&] {
        while (!page.empty() && page.back().empty()) page.pop_back();
        if (page.empty()) return;
        std::string text;
        for (std::size_t i = 0; i < page.size(); ++i) text += (i ? "\n" : "") + page[i];
        out.push_back(std::move(text));
        page.clear();
    };
    bool follows_lead = false;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Block& block = blocks[b];
        const std::size_t gap = page.empty() || !block.apart ? 0 : 1;
        std::size_t needed = gap + block.lines.size();
        // A heading (one line, not an item) or a line that ends in ':' leads into what follows:
        // it goes on with all of it when the two fit on a page, else with its first two lines.
        const std::string& last = block.lines.back();
        const bool heading = block.lines.size() == 1 && last.rfind(k_bullet, 0) != 0;
        const bool lead = b + 1 < blocks.size() && (heading || (!last.empty() && last.back() == ':'));
        if (lead) {
            const Block& next_block = blocks[b + 1];
            const std::size_t next = next_block.lines.size() + (next_block.apart ? 1 : 0);
            needed += next + block.lines.size() <= per_page ? next : std::min<std::size_t>(2, next);
        }
        // A block that does not fit moves to the next page, unless it would not fit there either:
        // then it fills this page (if a few lines are left) and runs on. What follows a lead
        // starts under it in any case.
        if (!follows_lead && page.size() + needed > per_page &&
            (needed - gap <= per_page || per_page - page.size() < gap + 3))
            flush();
        follows_lead = lead;
        if (page.size() >= per_page) flush();  // a full page: the empty line is not needed
        if (!page.empty() && block.apart) page.emplace_back();
        for (const std::string& line : block.lines) {
            if (page.size() >= per_page) flush();
            page.push_back(line);
        }
    }
    flush();
    return out;
}

}  // namespace ParentsCornerStatement
