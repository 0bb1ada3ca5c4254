#pragma once
// The game-state record: one process-wide copy of the values every screen controller shares.
// It survives scene loads and is never saved (saved progress lives in the prefs store, see
// PrefsKeys.hpp). Main thread only; nothing here is locked.
//
//   QUILTORA_STATIC_VARIABLES   the one list of fields: type, name, starting value, and whether
//                               resetAllVariables clears it; everything below is made from it
//   resetAllVariables           the game's own reset at the end of a stage (clears the step flags)
//   resetForNewRun              back to the starting values (test fixtures, and the parents'
//                               reset of all progress, which starts the run over)
//   all / set_by_name /         the fields by name, for the script driver (`set var`, `expect var`)
//   get_by_name                 and the command line (`--var NAME=VALUE`)
//
// Fields that resetAllVariables leaves alone (Keeps) keep their value for the rest of the run
// once set: RandomTeeth, isDoneLevel1..3, ScissorMoveToHand, MiniGameCallFrom, CharacterSelected,
// LevelSelect and the fields no behaviour uses.

#include <optional>
#include <span>
#include <string>
#include <string_view>

// What resetAllVariables does to a field. Every field it clears is a bool that starts false
// (StaticVariables.cpp checks this at compile time), so "cleared" and "as at start" agree.
enum class StageEnd { Clears, Keeps };

// X(type, name, starting value, StageEnd), in the game's declaration order. Adding a field here
// is all it takes: the member, its reset, its starting value and its name for scripts follow.
// clang-format off
#define QUILTORA_STATIC_VARIABLES(X)                                                                  \
    /* Cutting stage: which cloth pieces have been cut (LowerPieceCut is the last one). */            \
    X(bool,  LeftPieceCut,             false, Clears)                                                 \
    X(bool,  RightPieceCut,            false, Clears)                                                 \
    X(bool,  UpperPieceCut,            false, Clears)                                                 \
    X(bool,  LowerPieceCut,            false, Clears)                                                 \
    /* 1 to 4, drawn by the workshop controller on its first frame if the scene has "UpperTeeth" */   \
    X(int,   RandomTeeth,              0,     Keeps)                                                  \
    X(bool,  levelButtonAnimationBool, false, Keeps)  /* unused by any behaviour */                   \
    /* Workshop stages finished in this run: Preparation, Cutting, Sewing. */                         \
    X(bool,  isDoneLevel1,             false, Keeps)                                                  \
    X(bool,  isDoneLevel2,             false, Keeps)                                                  \
    X(bool,  isDoneLevel3,             false, Keeps)                                                  \
    X(bool,  isDoneTemp1,              false, Keeps)  /* unused by any behaviour */                   \
    X(bool,  isDoneTemp2,              false, Keeps)  /* unused by any behaviour */                   \
    X(bool,  isDoneTemp3,              false, Keeps)  /* unused by any behaviour */                   \
    X(bool,  isApronDoneBool,          false, Clears) /* Preparation: apron table released */         \
    X(bool,  isApronDoneBoolComplete,  false, Clears) /* unused; only ever reset */                   \
    X(float, trackCounter,             0.0f,  Keeps)  /* unused by any behaviour */                   \
    /* Preparation: scissors in the girl's hand. Kept, so it stays true for the whole run. */         \
    X(bool,  ScissorMoveToHand,        false, Keeps)                                                  \
    X(bool,  ApronMove,                false, Clears) /* Preparation: apron step finished */          \
    X(bool,  SewingFail,               false, Clears) /* Sewing: needle touched the guide line */     \
    X(bool,  SewingDone,               false, Clears) /* Sewing: the seam is finished */              \
    X(bool,  SizeMeasure,              false, Clears) /* Preparation: 4th measurement taken */        \
    /* Cutting stage: spray and ironing targets 1 to 3 done. */                                       \
    X(bool,  SprayAnim1,               false, Clears)                                                 \
    X(bool,  SprayAnim2,               false, Clears)                                                 \
    X(bool,  SprayAnim3,               false, Clears)                                                 \
    X(bool,  PressAnim1,               false, Clears)                                                 \
    X(bool,  PressAnim2,               false, Clears)                                                 \
    X(bool,  PressAnim3,               false, Clears)                                                 \
    X(bool,  ChalkDotsDone,            false, Clears) /* Cutting: last chalk line traced */           \
    X(bool,  PinsAttachToClothes,      false, Clears) /* Cutting: all pins attached */                \
    X(bool,  Level1Complete,           false, Clears) /* Preparation stage complete */                \
    /* Dress-up stage: accessories chosen. */                                                         \
    X(bool,  SandlesPick,              false, Clears)                                                 \
    X(bool,  ButtonsPick,              false, Clears)                                                 \
    X(bool,  HandBagPick,              false, Clears)                                                 \
    X(bool,  ClipsPick,                false, Clears)                                                 \
    /* Selection screens: which lock button last paid off (at most one of each group is set). */      \
    X(bool,  Lock1CharacterPressed,    false, Clears) /* character 2 */                               \
    X(bool,  Lock2CharacterPressed,    false, Clears) /* character 3 */                               \
    X(bool,  Lock1LevelPressed,        false, Clears) /* stage 2 */                                   \
    X(bool,  Lock2LevelPressed,        false, Clears) /* stage 3 */                                   \
    X(bool,  Lock3LevelPressed,        false, Clears) /* stage 4 */                                   \
    X(bool,  ClothSelected,            false, Clears) /* Preparation: liked cloth in basket */        \
    X(bool,  SprayDone,                false, Clears) /* Cutting: spraying finished */                \
    X(bool,  IronDone,                 false, Clears) /* Cutting: ironing finished */                 \
    X(bool,  ScissorCutDone,           false, Clears) /* Cutting: the last piece is cut */            \
    X(bool,  ClothMove,                false, Clears) /* Sewing: cloth tray on the machine */         \
    X(bool,  ReelMove,                 false, Clears) /* Sewing: thread reel on the machine */        \
    X(bool,  BagsAttach,               false, Clears) /* unused; only ever reset */                   \
    /* Who opened the mini games: 0 none, 1 character selection, 2 level selection. */                \
    X(int,   MiniGameCallFrom,         0,     Keeps)                                                  \
    /* The chosen girl, 1 to 3, and stage: 1 Preparation, 2 Cutting, 3 Sewing, 4 Dress-up. */         \
    X(int,   CharacterSelected,        1,     Keeps)                                                  \
    X(int,   LevelSelect,              1,     Keeps)
// clang-format on

// One row of the name table: where a field lives and how to read its text form.
struct StaticVariableInfo {
    enum class Kind { Bool, Int, Float };

    std::string_view name;  // the field's name exactly as declared in StaticVariables
    Kind kind;
    void* address;  // points at a bool, int or float according to kind
};

struct StaticVariables {
#define QUILTORA_DECLARE_FIELD(type, name, start, at_stage_end) static inline type name = start;
    QUILTORA_STATIC_VARIABLES(QUILTORA_DECLARE_FIELD)
#undef QUILTORA_DECLARE_FIELD

    // Clears the 35 step and lock flags (StageEnd::Clears) to false; every other field keeps its
    // value. Called by the stage-end screen's Home and Next buttons and at the end of the
    // Dress-up coin routine.
    static void resetAllVariables();

    // Puts every field back to its starting value, as in a fresh process. Test fixtures call it
    // so that each test starts from a new run; beyond them only the parents' corner does, when it
    // resets all progress (a girl chosen before must not stay chosen once she is locked again).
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
