#pragma once
// What the parents' corner says about what the game saves and sends: the privacy page's own words
// (assets/privacy/index.html), so that the corner and the page can never say different things.
// scripts/make-parents-statement takes them from the page with an HTML parser into
// assets/privacy/statement.json (scripts/test fails when the two differ); the corner reads that
// and lays it out here. Text is drawn with line breaks only where the text has them, so the lines
// are made here, measured in the font they are drawn in, then put on pages.
//
//   read_paragraphs   the page's headings, paragraphs and list items, from statement.json
//   wrap              paragraphs into lines, with an empty line between paragraphs
//   pages             lines into pages of a fixed height

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ParentsCornerStatement {

// The "paragraphs" of statement.json, in order: one entry per heading, paragraph and list item
// ("• " before an item). On a document that cannot be read, nothing, and `error` says why.
std::vector<std::string> read_paragraphs(std::string_view json, std::string& error);

// How wide a line is, in the units of `width` (engine::TextMeasure: canvas units).
using Measure = std::function<float(std::string_view)>;

// Lines no wider than `width`; a word longer than a line is cut (each line takes at least one
// character). An empty line sets paragraphs apart, except the items of a list, whose later lines
// are indented under their first word.
std::vector<std::string> wrap(const std::vector<std::string>& paragraphs, float width, const Measure& measure);

// Pages of at most `height` lines (at least 3), each page's lines joined by '\n'. A paragraph or
// a list item that fits on a page is not split across two; a heading, or a line ending in ':',
// goes on with what follows it; no page begins with the empty line between two paragraphs.
std::vector<std::string> pages(const std::vector<std::string>& lines, int height);

}  // namespace ParentsCornerStatement
