// The man page says what --help says: every option the executable prints has its entry, and the
// page names no option the executable does not have.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string help_text() {
    FILE* pipe = ::popen((std::string("'") + QUILTORA_BINARY + "' --help").c_str(), "r");
    if (!pipe) return {};
    std::string out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    ::pclose(pipe);
    return out;
}

// The options a text names at the start of a line: "  --fps N ..." in the help, ".BI \-\-fps " N""
// (groff writes a minus as "\-") in the page.
std::set<std::string> options_in(const std::string& text, const std::regex& line) {
    std::set<std::string> options;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (!std::regex_search(l, m, line)) continue;
        options.insert(std::regex_replace(m[1].str(), std::regex(R"(\\-)"), "-"));
    }
    return options;
}

TEST(ManPage, ListsEveryOptionOfHelpAndNoOther) {
    const std::set<std::string> help = options_in(help_text(), std::regex(R"(^  (--[a-z][a-z-]*))"));
    ASSERT_GE(help.size(), 10u) << "the help lists the options";
    std::ostringstream page;
    page << std::ifstream(std::filesystem::path(QUILTORA_TESTS_DIR) / ".." / "packaging" / "linux" / "quiltora.6.in")
                .rdbuf();
    const std::set<std::string> documented =
        options_in(page.str(), std::regex(R"(^\.B[I]? (\\-\\-[a-z](?:[a-z]|\\-)*))"));
    EXPECT_EQ(documented, help);
}

}  // namespace
