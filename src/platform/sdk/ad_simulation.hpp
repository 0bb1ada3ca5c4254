#pragma once
// AdSimulation: how our stand-ins for the two ad networks behave, from `--ads FILE`:
//
//   {"A": {"interstitial": {"fill": "fail,fail,ok", "latency": 0.5, "result": "finished"},
//          "rewarded": {...}, "rewarded interstitial": {...}, "banner": {...}, "app-open": {...}},
//    "B": {"interstitial": {...}, "rewarded": {...}, "banner": {...}}}
//
//   fill      the outcome of the format's load attempts in order, "ok" or "fail"; the last
//             entry repeats. Default "ok".
//   latency   real seconds from a load request to its outcome. Default 0.5.
//   result    the outcome of the format's shows in order, last entry repeating: "finished" (the
//             ad is shown and, closed, counts as watched to the end), "skipped" (shown, closed
//             early: no reward) or "failed" (it cannot be shown). Default "finished".
//
// Every key is optional; a format that is not named keeps the defaults. Banners of both sizes
// follow "banner". Unknown keys and wrong values are refused, in one line naming the key.
//
// The counters of a format (how many loads and shows it has had) live here too, so that a plan
// runs through its sequence once per process, whichever ad object asks.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdNetwork { A, B };
enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, Banner, AppOpen };
inline constexpr std::size_t k_ad_format_count = 5;
// "interstitial", "rewarded", "rewarded interstitial", "banner", "app-open": the file's keys and
// the words of the test ads' labels.
std::string_view to_string(AdFormat format);
std::string_view to_string(AdNetwork network);  // "A", "B"

enum class ShowOutcome { Finished, Skipped, Failed };
std::string_view to_string(ShowOutcome outcome);  // "finished", "skipped", "failed"

// How the SDK thread of network A hands its events over.
enum class SdkThreadTiming {
    // The main thread waits, at the end of each SDK step, until the thread has delivered what it
    // was handed in that step: a headless run repeats to the frame.
    Lockstep,
    // The thread delivers whenever it gets to it, concurrently with the frame (the real window,
    // and the thread tests).
    Free,
};

struct AdFormatPlan {
    std::vector<bool> fill{true};
    double latency = 0.5;  // real seconds
    std::vector<ShowOutcome> results{ShowOutcome::Finished};

    // The outcome of the next load attempt / show, advancing the counters.
    bool next_fill();
    ShowOutcome next_result();

    std::int64_t loads = 0;
    std::int64_t shows = 0;
};

struct AdSimulation {
    std::array<AdFormatPlan, k_ad_format_count> a{};
    std::array<AdFormatPlan, k_ad_format_count> b{};
    SdkThreadTiming timing = SdkThreadTiming::Lockstep;

    AdFormatPlan& plan(AdNetwork network, AdFormat format) {
        return (network == AdNetwork::A ? a : b)[static_cast<std::size_t>(format)];
    }
};

// The settings of a file's text; nothing with `error` (one line, "KEY: what is wrong") when the
// text is not as above.
std::optional<AdSimulation> parse_ad_simulation(std::string_view text, std::string& error);
// The same for a file; an unreadable file is an error too.
std::optional<AdSimulation> load_ad_simulation(const std::filesystem::path& file, std::string& error);

}  // namespace engine
