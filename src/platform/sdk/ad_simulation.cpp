/*
 * Turns the JSON text of the ad settings into one plan per network and format, and plays those
 * plans back as load and show outcomes. A file goes through size and read checks, then
 * parse_ad_simulation picks the plan each key names and read_plan fills it in place. The first
 * problem ends the parse with a one-line error and no simulation, so a half-read one never gets
 * out. Afterwards next_fill and next_result walk the sequences with counters kept in the plan
 * itself.
 */
#include "platform/sdk/ad_simulation.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/storage/json_reader.hpp"

namespace engine {

namespace {

// The parser finds a format by comparing its key with to_string of these entries, so a format left
// out here could not be named in the settings.
constexpr std::array<AdFormat, k_ad_format_count> k_formats{
    AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial, AdFormat::Banner, AdFormat::AppOpen};
constexpr double k_max_latency = 3600.0;     // an hour: anything longer is a typing mistake
constexpr std::size_t k_max_entries = 1000;  // of one sequence
constexpr std::uintmax_t k_max_file_bytes = 64 * 1024;

// Network B serves these; the others are network A's alone.
bool served_by(AdNetwork network, AdFormat format) {
    return network == AdNetwork::A || format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
           format == AdFormat::Banner;
}

// "fail,fail,ok" into its words, spaces around them allowed; false on an empty word.
bool split_words(std::string_view text, std::vector<std::string>& out) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        std::string_view word = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        if (word.empty()) return false;
        out.emplace_back(word);
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

// Writes into `plan` key by key, so after a false return it may be partly changed; the caller then
// drops the whole simulation.
bool read_plan(const nlohmann::json& j, const std::string& where, AdFormatPlan& plan, std::string& error) {
    if (!j.is_object()) {
        error = where + ": expects an object with \"fill\", \"latency\" or \"result\"";
        return false;
    }
    std::vector<std::string> words;
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + printable_key(key);
        if (key == "fill" || key == "result") {
            // The type is checked first because get<std::string>() throws on any other JSON type.
            if (!value.is_string() || !split_words(value.get<std::string>(), words) || words.size() > k_max_entries) {
                error = at + ": expects words separated by commas, such as " +
                        (key == "fill" ? "\"fail,fail,ok\"" : "\"skipped,finished\"");
                return false;
            }
            if (key == "fill") {
                // Drops the default entry, which would otherwise stay in front as an extra first
                // outcome. split_words gave at least one word, so the list does not end up empty.
                plan.fill.clear();
                for (const std::string& w : words) {
                    if (w != "ok" && w != "fail") {
                        error = at + ": '" + printable_key(w) + "' is neither ok nor fail";
                        return false;
                    }
                    plan.fill.push_back(w == "ok");
                }
            } else {
                plan.results.clear();
                for (const std::string& w : words) {
                    if (w == "finished")
                        plan.results.push_back(ShowOutcome::Finished);
                    else if (w == "skipped")
                        plan.results.push_back(ShowOutcome::Skipped);
                    else if (w == "failed")
                        plan.results.push_back(ShowOutcome::Failed);
                    else {
                        error = at + ": '" + printable_key(w) + "' is not finished, skipped or failed";
                        return false;
                    }
                }
            }
        } else if (key == "latency") {
            // is_number() has to come first here too, since get<double>() throws on a string or an
            // object. Both ends, 0 and 3600, are accepted.
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0 ||
                value.get<double>() > k_max_latency) {
                error = at + ": expects seconds from 0 to 3600";
                return false;
            }
            plan.latency = value.get<double>();
        } else {
            error = at + ": unknown key (fill, latency, result)";
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view to_string(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded interstitial";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::AppOpen:
            return "app-open";
    }
    // Reached only by a value outside the enumerators.
    return "interstitial";
}

std::string_view to_string(AdNetwork network) { return network == AdNetwork::A ? "A" : "B"; }

std::string_view to_string(ShowOutcome outcome) {
    switch (outcome) {
        case ShowOutcome::Finished:
            return "finished";
        case ShowOutcome::Skipped:
            return "skipped";
        case ShowOutcome::Failed:
            return "failed";
    }
    return "finished";
}

// With fill {fail, fail, ok}, loads 0, 1 and 2 take their own entries and load 3 is held at index
// 2, so it and later ones are ok. An empty list counts as ok, and the counter advances either way.
bool AdFormatPlan::next_fill() {
    const std::size_t i = static_cast<std::size_t>(loads++);
    return fill.empty() || fill[i < fill.size() ? i : fill.size() - 1];
}

// Same stepping as next_fill, on its own counter: shows do not move the loads along. An empty list
// means Finished.
ShowOutcome AdFormatPlan::next_result() {
    const std::size_t i = static_cast<std::size_t>(shows++);
    return results.empty() ? ShowOutcome::Finished : results[i < results.size() ? i : results.size() - 1];
}

std::optional<AdSimulation> parse_ad_simulation(std::string_view text, std::string& error) {
    nlohmann::json j;
    JsonProblem problem;
    if (!parse_json_limited(text, j, problem)) {
        error = problem.describe();
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "expects an object with \"A\" and \"B\"";
        return std::nullopt;
    }
    // Starts with the defaults, so "{}" is valid and leaves them all in place.
    AdSimulation simulation;
    for (const auto& [network_key, formats] : j.items()) {
        if (network_key != "A" && network_key != "B") {
            error = printable_key(network_key) + ": unknown network (A, B)";
            return std::nullopt;
        }
        const AdNetwork network = network_key == "A" ? AdNetwork::A : AdNetwork::B;
        if (!formats.is_object()) {
            error = network_key + ": expects an object of formats";
            return std::nullopt;
        }
        for (const auto& [format_key, plan] : formats.items()) {
            const AdFormat* found = nullptr;
            // `found` points into k_formats, not at a loop copy, so it stays valid after the loop.
            // A format the network does not serve is treated like an unknown word: "app-open"
            // under "B" ends in the error below.
            for (const AdFormat& f : k_formats)
                if (to_string(f) == format_key && served_by(network, f)) found = &f;
            const std::string where = network_key + "." + printable_key(format_key);
            if (!found) {
                error = where + ": network " + network_key + " has no such format (" +
                        (network == AdNetwork::A ? "interstitial, rewarded, rewarded interstitial, banner, app-open"
                                                 : "interstitial, rewarded, banner") +
                        ")";
                return std::nullopt;
            }
            if (!read_plan(plan, where, simulation.plan(network, *found), error)) return std::nullopt;
        }
    }
    return simulation;
}

std::optional<AdSimulation> load_ad_simulation(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(file, ec);
    // The size is asked only of a regular file; if that call fails, `ec` is set and the next check
    // refuses the file before `size` is used.
    const auto size = regular ? std::filesystem::file_size(file, ec) : 0;
    if (!regular || ec) {
        error = file.string() + ": cannot read the ad settings";
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is not pulled into memory. Exactly 65536 bytes
    // still passes.
    if (size > k_max_file_bytes) {
        error = file.string() + ": more than 64 KB of ad settings";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that passed the checks above but could not be opened.
    if (!in && !in.eof()) {
        error = file.string() + ": cannot read the ad settings";
        return std::nullopt;
    }
    std::optional<AdSimulation> simulation = parse_ad_simulation(text.str(), error);
    // Puts the file in front of the parser's message, as in "ads.json: A.banner.latency: expects
    // seconds from 0 to 3600".
    if (!simulation) error = file.string() + ": " + error;
    return simulation;
}

}  // namespace engine
