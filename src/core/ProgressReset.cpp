#include "core/ProgressReset.hpp"

#include <map>
#include <string>

#include <spdlog/spdlog.h>

#include "core/PrefsKeys.hpp"
#include "platform/storage/prefs.hpp"

namespace ProgressReset {

bool reset_all(engine::Prefs& prefs) {
    std::map<std::string, int, std::less<>> kept;
    for (const std::string_view key : PrefsKeys::k_KeptByProgressReset)
        if (prefs.has_key(key)) kept.emplace(std::string(key), prefs.get_int(key));
    const std::size_t dropped = prefs.values().size() - kept.size();
    prefs.replace_all(std::move(kept));
    // The first save puts the reset state in prefs.json (the old one becomes the backup), the
    // second moves the backup on to the reset state too.
    const bool saved = prefs.save() && prefs.save();
    spdlog::info("progress reset: {} values dropped, {} settings kept{}", dropped, prefs.values().size(),
                 saved ? "" : "; not saved yet, will retry");
    return saved;
}

}  // namespace ProgressReset
