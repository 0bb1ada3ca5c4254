#pragma once
// ScriptDriver: plays a parsed script on a running World, the same way for the executable (--script,
// headless or in the real window) and for unit tests.
//
// Frames: every action pushes its input into world.input() and then runs whole frames
// (backend.begin_frame, world.step_frame, backend.end_frame); the headless backend adds no input
// of its own, so what the driver pushed is exactly what a frame sees.
//
//   wait S            round(S * fps) frames          frames N        N frames
//   tap T             down (1 frame), up (1 frame)   press T         down, 1 frame
//   tap-gui TEXT      a tap (2 frames) on the middle of the last frame's GUI element of that text
//   release           up at the last pointer position, 1 frame
//   drag A B [N]      down at A (1 frame), N frames of one move each along the line, the last
//                     exactly at B, one frame resting at B, then up at B (1 frame): N + 3 frames
//   key K             pressed for 1 frame, released before the next
//   tilt X, axis X    set and kept; no frame runs
//   background, foreground   the app leaves / comes back, 1 frame
//   ad-close          a tap on the shown full-screen ad's "TestAdCloseButton", 2 frames
//
// Points are canvas points ((0, 0) at the centre, y up, whatever the scene's camera shows). An
// object stands for the centre of its trigger area when it has one (its BoxTrigger2D with the
// area's own offset and size, else its 3D collider's centre), else for the centre of its rect,
// seen through the view it is drawn in (World::view_of: the scene's camera, or the canvas for
// screen-space objects); so "drag ChalkTable LeftPiece" lands where a child would drop it. An
// object an action names must exist and be active in the hierarchy.
//
// `expect event`, `expect sound`, `expect ads`, `expect gate` and `expect url` look at what the
// game recorded (the addresses it opened, for url) since the previous check of the same kind.
// Checks written one after another, with no frame between them, share what they
// look at, so one action's two sounds can both be checked:  tap Buy / expect sound 2 /
// expect sound 3.
//
// Results: status 0 when every command ran and every check held; 1 at the first failed check
// ("FILE:LINE: expected X, got Y"); 2 at the first script error (an object that is missing or
// not active for an action, ad-close with no full-screen ad shown, a screenshot that cannot be written, a scene that
// failed to load during a frame). The driver stops at the first non-zero status.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/script.hpp"

namespace engine {
class GameObject;
class Backend;
class LogMemory;
class World;
}  // namespace engine

namespace app {

struct ScriptResult {
    int status = 0;       // 0 passed, 1 a check failed, 2 a script error
    std::string message;  // empty when status is 0
};

class ScriptDriver {
public:
    // `log` answers `expect log`; null makes that check a script error. All three must outlive
    // the driver.
    // `fps` turns `wait S` into frames: the headless clock's rate, or the window's nominal 60.
    ScriptDriver(engine::World& world, engine::Backend& backend, int fps, const engine::LogMemory* log);

    // Runs the commands in order and stops at the first failure or error.
    ScriptResult run(const Script& script);
    // Parses one line as a script named "<line>" and runs it (tests, tools). A parse error is
    // status 2.
    ScriptResult run_line(std::string_view line);

    // Where `dump` writes its JSON (standard output unless set).
    void set_output(std::ostream& out) { m_out = &out; }
    // Frames this driver has run so far.
    std::int64_t frames_run() const { return m_frames; }

private:
    ScriptResult execute(const Command& c);
    ScriptResult execute_check(const Command& c);
    // Runs one frame; false when the world reports an error afterwards.
    bool frame();
    bool frames(std::int64_t n);
    // Screen point of a target, or an error result for a missing or inactive object.
    bool screen_point(const Command& c, const Target& t, engine::Vec2& out, ScriptResult& error) const;
    engine::GameObject* object(const std::string& name) const;

    ScriptResult passed() const { return {}; }
    ScriptResult failed(const Command& c, const std::string& message) const;
    ScriptResult script_error(const Command& c, const std::string& message) const;
    ScriptResult world_error(const Command& c) const;

    // What an event or sound check looks at: taken out of the recorder's channel, and kept for
    // further checks until a frame has run.
    const std::vector<std::string>& check_window(const std::string& channel);
    void dump() const;

    struct CheckWindow {
        std::int64_t frame = -1;  // world frame at which the window was taken
        std::vector<std::string> entries;
    };

    engine::World& m_world;
    engine::Backend& m_backend;
    int m_fps;
    const engine::LogMemory* m_log;
    std::ostream* m_out;
    std::string m_file;  // of the script being run, for messages
    std::int64_t m_frames = 0;
    std::map<std::string, CheckWindow, std::less<>> m_windows;  // by recorder channel, and "url"
    std::size_t m_urls_taken = 0;  // addresses of the headless backend already in a url window
};

}  // namespace app
