#include "menus/ParentsCornerStatement.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

namespace ParentsCornerStatement {

namespace {

constexpr std::string_view k_bullet = "\xE2\x80\xA2 ";  // "• "
constexpr std::string_view k_indent = "  ";             // under the bullet's first word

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

std::vector<std::string> read_paragraphs(std::string_view json, std::string& error) {
    try {
        const auto document = nlohmann::json::parse(json);
        return document.at("paragraphs").get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
}

std::vector<std::string> wrap(const std::vector<std::string>& paragraphs, float width, const Measure& measure) {
    std::vector<std::string> lines;
    const auto fits = [&](const std::string& line) { return measure(line) <= width; };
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
                const bool fresh = line.empty() || line == k_indent || line == k_bullet;
                std::string longer = line;
                if (!fresh) longer += ' ';
                longer += word;
                if (fits(longer)) {
                    line = std::move(longer);
                    break;
                }
                if (!fresh) {  // the word goes on the next line
                    lines.push_back(std::move(line));
                    line = item ? std::string(k_indent) : std::string();
                    continue;
                }
                // A word longer than a whole line: as much of it as fits, at least one character,
                // so that every line takes some.
                std::size_t cut = bytes_of(word, 1);
                for (std::size_t n = 2; cut < word.size(); ++n) {
                    const std::size_t next = bytes_of(word, n);
                    if (!fits(line + std::string(word.substr(0, next)))) break;
                    cut = next;
                }
                line += word.substr(0, cut);
                word.remove_prefix(cut);
                lines.push_back(std::move(line));
                line = item ? std::string(k_indent) : std::string();
                if (word.empty()) break;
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
