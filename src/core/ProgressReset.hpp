#pragma once
// Resetting all progress (the parents' corner): the saved values become those of a fresh install,
// except the settings in PrefsKeys::k_KeptByProgressReset, and the file on disk is replaced in
// one rename (Prefs::save), so a crash at any moment leaves either the whole old save or the whole
// reset one. It is saved twice, so that prefs.json.bak holds the reset state as well: the backup
// of the old progress must not come back if prefs.json is ever found damaged later.

namespace engine {
class Prefs;
}

namespace ProgressReset {

// True when the reset state is on disk; false when saving failed (the reset stands in memory
// and the store stays dirty, so the usual retries write it).
bool reset_all(engine::Prefs& prefs);

}  // namespace ProgressReset
