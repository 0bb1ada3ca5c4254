#pragma once
// The game-state record: one process-wide copy of the values every screen controller shares.
// It survives scene loads and is never saved (saved progress lives in the prefs store, see
// PrefsKeys.hpp). Main thread only; nothing here is locked.
//
//   fields               in the game's declaration order, with their starting values
//   resetAllVariables    the game's own reset at the end of a stage (clears the step flags)
//   resetForNewRun       back to the starting values (test fixtures, never the game)
//   all / set_by_name /  the fields by name, for the script driver (`set var`, `expect var`)
//   get_by_name          and the command line (`--var NAME=VALUE`)
//
// Fields that resetAllVariables leaves alone keep their value for the rest of the run once set:
// RandomTeeth, isDoneLevel1..3, ScissorMoveToHand, MiniGameCallFrom, CharacterSelected,
// LevelSelect and the fields no behaviour uses.

#include <optional>
#include <span>
#include <string>
#include <string_view>

// One row of the name table: where a field lives and how to read its text form.
struct StaticVariableInfo {
    enum class Kind { Bool, Int, Float };

    std::string_view name; // the field's name exactly as declared in StaticVariables
    Kind kind;
    void* address;         // points at a bool, int or float according to kind
};

struct StaticVariables {
    // Cutting stage: which cloth pieces have been cut (LowerPieceCut is the last one).
    static inline bool LeftPieceCut = false;
    static inline bool RightPieceCut = false;
    static inline bool UpperPieceCut = false;
    static inline bool LowerPieceCut = false;
    // 1 to 4, drawn by the workshop controller on its first frame when the scene has "UpperTeeth".
    static inline int RandomTeeth = 0;
    static inline bool levelButtonAnimationBool = false; // unused by any behaviour
    // Workshop stages finished in this run: Preparation, Cutting, Sewing.
    static inline bool isDoneLevel1 = false;
    static inline bool isDoneLevel2 = false;
    static inline bool isDoneLevel3 = false;
    static inline bool isDoneTemp1 = false; // unused by any behaviour
    static inline bool isDoneTemp2 = false; // unused by any behaviour
    static inline bool isDoneTemp3 = false; // unused by any behaviour
    static inline bool isApronDoneBool = false;         // Preparation: apron table released
    static inline bool isApronDoneBoolComplete = false; // unused; only ever reset
    static inline float trackCounter = 0.0f;            // unused by any behaviour
    // Preparation: scissors in the girl's hand. Not reset, so it stays true for the whole run.
    static inline bool ScissorMoveToHand = false;
    static inline bool ApronMove = false;   // Preparation: apron step finished
    static inline bool SewingFail = false;  // Sewing: the needle touched the guide line
    static inline bool SewingDone = false;  // Sewing: the seam is finished
    static inline bool SizeMeasure = false; // Preparation: the fourth measurement is taken
    // Cutting stage: spray and ironing targets 1 to 3 done.
    static inline bool SprayAnim1 = false;
    static inline bool SprayAnim2 = false;
    static inline bool SprayAnim3 = false;
    static inline bool PressAnim1 = false;
    static inline bool PressAnim2 = false;
    static inline bool PressAnim3 = false;
    static inline bool ChalkDotsDone = false;       // Cutting: the last chalk line is traced
    static inline bool PinsAttachToClothes = false; // Cutting: all pins attached
    static inline bool Level1Complete = false;      // Preparation stage complete
    // Dress-up stage: accessories chosen.
    static inline bool SandlesPick = false;
    static inline bool ButtonsPick = false;
    static inline bool HandBagPick = false;
    static inline bool ClipsPick = false;
    // Selection screens: which lock button last paid off (at most one of each group is set).
    static inline bool Lock1CharacterPressed = false; // character 2
    static inline bool Lock2CharacterPressed = false; // character 3
    static inline bool Lock1LevelPressed = false;     // stage 2
    static inline bool Lock2LevelPressed = false;     // stage 3
    static inline bool Lock3LevelPressed = false;     // stage 4
    static inline bool ClothSelected = false;  // Preparation: the liked cloth is in the basket
    static inline bool SprayDone = false;      // Cutting: spraying finished
    static inline bool IronDone = false;       // Cutting: ironing finished
    static inline bool ScissorCutDone = false; // Cutting: the last piece is cut
    static inline bool ClothMove = false;      // Sewing: cloth tray on the machine
    static inline bool ReelMove = false;       // Sewing: thread reel on the machine
    static inline bool BagsAttach = false;     // unused; only ever reset
    // Who opened the mini games: 0 none, 1 character selection, 2 level selection.
    static inline int MiniGameCallFrom = 0;
    static inline int CharacterSelected = 1; // 1 to 3
    static inline int LevelSelect = 1;       // 1 Preparation, 2 Cutting, 3 Sewing, 4 Dress-up

    // Clears the 35 step and lock flags to false; every other field keeps its value. Called by
    // the stage-end screen's Home and Next buttons and at the end of the Dress-up coin routine.
    static void resetAllVariables();

    // Puts every field back to its starting value, as in a fresh process. Not game behaviour:
    // the game never does this; test fixtures call it so that each test starts from a new run.
    static void resetForNewRun();

    // Every field, in declaration order.
    static std::span<const StaticVariableInfo> all();

    // Sets a field from text: bools take true/false/1/0, ints a decimal integer, floats a finite
    // decimal number. On an unknown name or a bad value returns false, leaves every field as it
    // was, and (when error is not null) stores a message naming the field and the value.
    static bool set_by_name(std::string_view name, std::string_view value, std::string* error);

    // A field as text: bools "true"/"false", ints in decimal, floats with at most 6 significant
    // digits ("0", "2.5", "1e-07"). Empty for an unknown name.
    static std::optional<std::string> get_by_name(std::string_view name);
};
