// Fuzz target: any bytes as the save file (or as its backup) load as integers or are moved aside;
// nothing crashes, nothing blocks, nothing is lost silently (a bad file always ends up as
// prefs.json.corrupt or prefs.json.bak.corrupt), and what loaded writes out and loads back as the
// same values.
//
// Where the bytes go: a first byte \x01, \x02 or \x03 puts the rest in prefs.json.bak with no
// prefs.json (1), behind a damaged prefs.json (2), or in both files (3); any other input is
// prefs.json alone, so that plain save files are seeds as they are.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/storage/json_reader.hpp"
#include "platform/storage/prefs.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int, std::less<>>;

void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool present(const fs::path& path) { return fs::exists(fs::symlink_status(path)); }

// What a plain reading of a good save gives: an object of 32-bit integers, or nothing.
std::optional<Values> plain_reading(const std::string& text) {
    nlohmann::json doc;
    engine::JsonProblem problem;
    if (!engine::parse_json_limited(text, doc, problem) || !doc.is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, value] : doc.items()) {
        if (!engine::json_fits_int(value)) return std::nullopt;
        values.emplace(key, value.get<int>());
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempFolder scratch = [] {
        spdlog::set_level(spdlog::level::off);
        return TempFolder("quiltora-fuzz-prefs");
    }();
    const fs::path& dir = scratch.path();
    const int layout = size > 0 && data[0] >= 1 && data[0] <= 3 ? data[0] : 0;
    const std::size_t skip = layout ? 1 : 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + skip, size - skip);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (layout == 0 || layout == 3) write(dir / "prefs.json", bytes);
    if (layout == 2) write(dir / "prefs.json", "{\"TotalCoins\": ");
    if (layout != 0) write(dir / "prefs.json.bak", bytes);

    engine::Prefs prefs(dir);
    prefs.load();
    const Values loaded = prefs.values();

    // A good file loads exactly as it stands, and stays where it is.
    const std::optional<Values> plain = plain_reading(bytes);
    if (plain && layout != 2 && bytes.size() <= static_cast<std::size_t>(engine::Prefs::k_max_file_bytes)) {
        if (loaded != *plain) __builtin_trap();
        if (layout != 1 && !present(dir / "prefs.json")) __builtin_trap();
    }
    // A main file that was not taken as it stood is kept aside, never dropped.
    const bool main_given = layout != 1;
    if (main_given && !present(dir / "prefs.json") && !present(dir / "prefs.json.corrupt")) __builtin_trap();
    if (!present(dir / "prefs.json.bak") && layout != 0 && !present(dir / "prefs.json.bak.corrupt")) __builtin_trap();

    // What loaded writes out and loads back as the same values, through the file on disk.
    Values expected = loaded;
    expected
        ["\x01"
         "FuzzKey"] = 7;  // a key no seed has
    prefs.set_int(
        "\x01"
        "FuzzKey",
        7);
    if (!prefs.save()) __builtin_trap();
    engine::Prefs again(dir);
    again.load();
    if (again.values() != expected) __builtin_trap();
    std::ifstream in(dir / "prefs.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (plain_reading(text) != expected) __builtin_trap();
    return 0;
}
