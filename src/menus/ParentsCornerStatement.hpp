#pragma once
// What the parents' corner says about what the game saves and sends: the privacy page's own words
// (assets/privacy/index.html), read from the page that ships with the game, so that the corner and
// the page can never say different things. Text is drawn with line breaks only where the text has
// them, so the words are laid out here: in lines of a few dozen characters, on pages.
//
//   paragraphs   the readable text of a page: headings, paragraphs and list items, in order
//   wrap         paragraphs into lines, with an empty line between paragraphs
//   pages        lines into pages of a fixed height

#include <string>
#include <string_view>
#include <vector>

namespace ParentsCornerStatement {

// The text inside <body> (the head, the title and the style sheet are not read), one entry per
// heading, paragraph and list item ("• " before an item), with runs of white space made one
// space, tags dropped and the entities &amp; &lt; &gt; &quot; &#39; &nbsp; decoded.
std::vector<std::string> paragraphs(std::string_view html);

// Lines of at most `width` characters (UTF-8 code points; at least 4); a word longer than a line
// is cut. An empty line sets paragraphs apart, except the items of a list, whose later lines are
// indented under their first word.
std::vector<std::string> wrap(const std::vector<std::string>& paragraphs, int width);

// Pages of at most `height` lines (at least 3), each page's lines joined by '\n'. A paragraph or
// a list item that fits on a page is not split across two; a heading, or a line ending in ':',
// goes on with what follows it; no page begins with the empty line between two paragraphs.
std::vector<std::string> pages(const std::vector<std::string>& lines, int height);

}  // namespace ParentsCornerStatement
