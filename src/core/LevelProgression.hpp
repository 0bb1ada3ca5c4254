#pragma once
// Progress events: the game's one analytics event, "QuiltoraLevelProgression". Its parameter
// says what happened, its value in which stage: "Level" + StaticVariables::LevelSelect at the
// moment of sending ("Level1" Preparation … "Level4" Dress-up).
//
//   parameter          sent by, when                                         debug line after it
//   Pause              pause popup, once it has opened and frozen the game   "L_NO: " + stage
//   Resume             pause popup, 0.5 s after Resume, as it is hidden      "Resume_L_NO: " + stage
//   BackToMainMenu     pause popup Home                                      "Home_L_NO: " + stage
//                      coin screen Home                                      "MM_L_NO: " + stage
//   NextLevel          coin screen Next                                      "Next_L_NO: " + stage
//   Complete           the end of the coin-counting routine                  "comp_L_NO: " + stage
//   Failed             each sewing failure                                   none
//
// Fire and forget: nothing the service answers changes the game.

#include <string_view>

namespace engine {
class World;
}

namespace LevelProgression {

inline constexpr std::string_view k_EventName = "QuiltoraLevelProgression";

inline constexpr std::string_view k_Pause = "Pause";
inline constexpr std::string_view k_Resume = "Resume";
inline constexpr std::string_view k_BackToMainMenu = "BackToMainMenu";
inline constexpr std::string_view k_NextLevel = "NextLevel";
inline constexpr std::string_view k_Complete = "Complete";
inline constexpr std::string_view k_Failed = "Failed";

// Sends the event with `parameter` and the stage's value, then, unless `debug_prefix` is empty,
// logs `debug_prefix` followed by LevelSelect (read again, as the game does).
void send(engine::World& world, std::string_view parameter, std::string_view debug_prefix = {});

}  // namespace LevelProgression
