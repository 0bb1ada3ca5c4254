/*
 * Plays script commands one at a time: a name or point is turned into a screen position, input is
 * pushed into the world, and whole frames run so that the game can react. Action commands are
 * handled in execute; the rest fall through to execute_check, which gathers what a check needs and
 * lets its judge decide. World, backend and recorder state carry over from one command to the
 * next, and so do the check windows, which are keyed by the world's frame number. A result with a
 * non-zero status ends the run, and its message carries the script's file and line.
 */
#include "app/script_driver.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/script_checks.hpp"
#include "core/StaticVariables.hpp"
#include "platform/backends/backend.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/gui/gui.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"
#include "platform/systems/trigger_system.hpp"

namespace app {

namespace {

std::string in_quotes(std::string_view s) { return "'" + std::string(s) + "'"; }

// Centre of the object's rect in world space: the pivot sits at (pivot * size) inside the rect.
engine::Vec2 rect_centre(const engine::GameObject& o) {
    const engine::RectTransform& r = o.rect();
    // The local point is measured from the pivot, so the pivot is taken off the middle first:
    // pivot (0, 0) and size (100, 50) give (50, 25), while a pivot of (0.5, 0.5) gives no offset
    // at all.
    return r.local_point_to_world((engine::Vec2{0.5f, 0.5f} - r.pivot) * r.size);
}

// Where a finger aims at an object, as a child would, as a screen point through the view the
// object is drawn in (World::view_of): the middle of its trigger area when it has one (a 2D area
// with its own offset and size, else a 3D collider's centre), else the middle of its rect.
engine::Vec2 aim_point(const engine::World& world, const engine::GameObject& o) {
    const engine::CameraView view = world.view_of(o);
    if (const auto* area = o.get_component<engine::BoxTrigger2D>()) {
        // Averaging the world corners gives the middle of the area however the object is turned.
        // The factor 0.25 stands for four corners.
        const auto box = engine::TriggerSystem::world_box(*area);
        engine::Vec2 sum{};
        for (const engine::Vec2& corner : box.corners) sum = sum + corner;
        return view.plane_to_screen(sum * 0.25f);
    }
    // A collider's centre is a full 3D point and goes through to_screen; the other cases hand a
    // point on the view's plane to plane_to_screen.
    if (const auto* collider = o.get_component<engine::Collider>()) return view.to_screen(collider->world_center());
    if (view.facing == engine::CameraFacing::Front) return view.plane_to_screen(rect_centre(o));
    // Looking down, a rect lies upright on the (x, z) plane.
    const engine::RectTransform& r = o.rect();
    // The rect's height runs along world z here, so the vertical offset is added to w.z. With
    // pivot (0.5, 0), size (2, 4) and scale 1 the offset is (0, 2), which aims 2 units further
    // along z than the pivot.
    const engine::Vec3 w = r.world_position();
    const engine::Vec2 offset = (engine::Vec2{0.5f, 0.5f} - r.pivot) * r.size * r.world_scale();
    return view.plane_to_screen({w.x + offset.x, w.z + offset.y});
}

// Ordered, so that each object reads name first, children last.
using Json = nlohmann::ordered_json;

// Builds the object's JSON and calls itself for its children, so the nesting follows the
// hierarchy. Keys for an image, a text or children appear only when the object has them, and
// children waiting to be destroyed are left out.
Json object_json(const engine::GameObject& o) {
    Json j;
    const engine::RectTransform& r = o.rect();
    j["name"] = o.name();
    j["tag"] = o.tag();
    // This is the object's own switch, not its state in the hierarchy: a child under an inactive
    // parent can still read true.
    j["active"] = o.active_self();
    j["pos"] = {r.anchored_position().x, r.anchored_position().y};
    j["angle"] = engine::wrap_degrees(r.local_rotation().z);
    j["scale"] = {r.local_scale().x, r.local_scale().y};
    if (const auto* image = o.get_component<engine::Image>()) {
        j["image"] = {{"sprite", image->sprite},
                      {"enabled", image->enabled()},
                      {"fill", image->fill_amount()},
                      {"alpha", image->drawn_alpha()}};
    }
    if (const auto* text = o.get_component<engine::Text>()) j["text"] = text->text;
    Json children = Json::array();
    for (const engine::GameObject* c : o.children())
        if (!c->destroy_pending()) children.push_back(object_json(*c));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

}  // namespace

// A rate of zero or less falls back to 60, so that `wait` still turns seconds into frames: `wait
// 0.5` is then 30 frames.
ScriptDriver::ScriptDriver(engine::World& world, engine::Backend& backend, int fps, const engine::LogMemory* log)
    : m_world(world), m_backend(backend), m_fps(fps > 0 ? fps : 60), m_log(log), m_out(&std::cout) {}

// The file name is stored first because the message helpers read it. The try block surrounds a
// single command, so an exception is reported with the line of the command that threw it.
ScriptResult ScriptDriver::run(const Script& script) {
    m_file = script.file;
    for (const Command& c : script.commands) {
        ScriptResult result;
        try {
            result = execute(c);
        } catch (const std::exception& e) {
            // Game code is guarded by the world; this is the driver's own failure (memory).
            result = script_error(c, std::string("internal error: ") + e.what());
        }
        if (result.status != 0) return result;
    }
    return passed();
}

// A parse error returns before anything runs. Check windows belong to the driver, not to a run, so
// checks sent in separate calls with no frame between them still share what they look at.
ScriptResult ScriptDriver::run_line(std::string_view line) {
    const ScriptParse parse = parse_script(line, "<line>");
    if (!parse.ok()) return {2, parse.error};
    return run(parse.script);
}

ScriptResult ScriptDriver::failed(const Command& c, const std::string& message) const {
    return {1, m_file + ":" + std::to_string(c.line) + ": " + message};
}

ScriptResult ScriptDriver::script_error(const Command& c, const std::string& message) const {
    return {2, m_file + ":" + std::to_string(c.line) + ": " + message};
}

// The fallback text covers a stop for which the world holds no error message.
ScriptResult ScriptDriver::world_error(const Command& c) const {
    return script_error(c, m_world.error() ? *m_world.error() : std::string("the world stopped"));
}

// The world's error is read only after end_frame, so each begin_frame gets its end_frame and the
// frame is counted even when the step went wrong.
bool ScriptDriver::frame() {
    const double dt = m_backend.begin_frame();
    m_world.step_frame(dt);
    m_backend.end_frame();
    ++m_frames;
    return !m_world.error().has_value();
}

// Stops at the first frame that leaves an error. A count of zero or less runs nothing and returns
// true.
bool ScriptDriver::frames(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i)
        if (!frame()) return false;
    return true;
}

engine::GameObject* ScriptDriver::object(const std::string& name) const { return m_world.find_any(name); }

// On true only `out` is filled, on false only `error`. The position is the one the object has now;
// callers keep it for the frames that follow, so a finger does not chase an object that moves away
// under it.
bool ScriptDriver::screen_point(const Command& c, const Target& t, engine::Vec2& out, ScriptResult& error) const {
    if (t.is_point()) {
        out = engine::CameraView::canvas().plane_to_screen(t.point);  // a script's points are canvas points
        return true;
    }
    const engine::GameObject* o = object(t.name);
    if (!o) {
        error = script_error(c, "no object " + in_quotes(t.name));
        return false;
    }
    // An object can exist and be switched on itself and still be refused here, because a parent is
    // off.
    if (!o->active_in_hierarchy()) {
        error = script_error(c, in_quotes(t.name) + " is not active");
        return false;
    }
    out = aim_point(m_world, *o);
    return true;
}

// Each case pushes its input before it runs the frame that is to see it. Cases that only set a
// value return without a frame, so the game first meets the change when a later command runs one.
ScriptResult ScriptDriver::execute(const Command& c) {
    engine::Input& input = m_world.input();
    using Kind = engine::PointerInput::Kind;
    ScriptResult error;
    switch (c.op) {
        case Op::Wait: {
            // Rounds to the nearest whole frame: at 60 fps `wait 0.01` is 0.6 and runs one frame,
            // `wait 0.005` is 0.3 and runs none.
            const auto n = static_cast<std::int64_t>(std::llround(c.number * m_fps));
            return frames(n) ? passed() : world_error(c);
        }
        case Op::Frames:
            return frames(c.count) ? passed() : world_error(c);
        case Op::Tap:
        case Op::Press: {
            engine::Vec2 at;
            if (!screen_point(c, c.target, at, error)) return error;
            input.push_pointer({Kind::Down, at});
            if (!frame()) return world_error(c);
            if (c.op == Op::Tap) {
                // The up goes in only after a frame has seen the down, so the two never reach the
                // game in the same frame. A press ends before this and leaves the finger down for
                // a later release or drag.
                input.push_pointer({Kind::Up, at});
                if (!frame()) return world_error(c);
            }
            return passed();
        }
        case Op::TapGui: {
            const engine::GuiElement* e = m_backend.gui().find(c.text);
            if (!e)
                return script_error(c, "the last frame's GUI drew nothing reading " + in_quotes(c.text) +
                                           what_the_gui_drew(m_backend.gui()));
            // The GUI element's centre is a canvas point, so it goes through the canvas view and
            // not the scene's camera. It is worked out before the first frame runs, and the up
            // uses the same point.
            const engine::Vec2 at = engine::CameraView::canvas().plane_to_screen(e->centre);
            input.push_pointer({Kind::Down, at});
            if (!frame()) return world_error(c);
            input.push_pointer({Kind::Up, at});
            return frame() ? passed() : world_error(c);
        }
        case Op::Release:
            input.push_pointer({Kind::Up, input.pointer_position()});
            return frame() ? passed() : world_error(c);
        case Op::Drag: {
            engine::Vec2 from, to;
            // Both ends are resolved before the finger goes down, so a missing second object fails
            // the command without any input having been pushed, and the path stays fixed even if
            // the objects move during the drag.
            if (!screen_point(c, c.target, from, error) || !screen_point(c, c.to, to, error)) return error;
            input.push_pointer({Kind::Down, from});
            if (!frame()) return world_error(c);
            for (std::int64_t i = 1; i <= c.count; ++i) {
                const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(c.count));
                // With N = 4 from (0, 0) to (100, 0) the moves land on x = 25, 50 and 75, and the
                // last takes `to` itself, so rounding cannot leave it beside the target. With N =
                // 0 the loop, and with it the division, is skipped.
                const engine::Vec2 at = i == c.count ? to : from + (to - from) * t;
                input.push_pointer({Kind::Move, at});
                if (!frame()) return world_error(c);
            }
            // The finger rests one frame at the end before it lifts, as a real one does: trigger
            // areas are tested in fixed steps before pointer events, and at 60 fps not every
            // frame has a fixed step, so a drop reached on the last move would otherwise depend
            // on the frame rate.
            if (!frame()) return world_error(c);
            input.push_pointer({Kind::Up, to});
            return frame() ? passed() : world_error(c);
        }
        case Op::Key: {
            input.press_key(c.key);
            // The result is held back so that the key is released even when the frame fails;
            // otherwise it would stay down.
            const bool ok = frame();
            input.release_key(c.key);
            return ok ? passed() : world_error(c);
        }
        case Op::Load:
            m_world.load_scene(c.text);
            return frame() ? passed() : world_error(c);
        case Op::Tilt: {
            // Only x is replaced; y and z keep what was set before.
            const engine::Vec3 g = input.acceleration();
            input.set_acceleration({static_cast<float>(c.number), g.y, g.z});
            return passed();
        }
        case Op::Axis:
            input.set_horizontal_axis(static_cast<float>(c.number));
            return passed();
        case Op::Background:
        case Op::Foreground:
            input.push_pause(c.op == Op::Background);
            return frame() ? passed() : world_error(c);
        case Op::AdClose: {
            // The full-screen test ad's close button (platform/sdk/test_ad_screen.hpp), tapped as a
            // child would tap it.
            if (!m_world.find("TestAdCloseButton")) return script_error(c, "ad-close: no full-screen ad is shown");
            engine::Vec2 at;
            if (!screen_point(c, Target{"TestAdCloseButton", {}}, at, error)) return error;
            input.push_pointer({Kind::Down, at});
            if (!frame()) return world_error(c);
            input.push_pointer({Kind::Up, at});
            return frame() ? passed() : world_error(c);
        }
        case Op::SetVar: {
            std::string problem;
            if (!StaticVariables::set_by_name(c.name, c.text, &problem)) return script_error(c, problem);
            return passed();
        }
        case Op::SetPref:
            m_world.prefs().set_int(c.name, static_cast<int>(c.count));
            return passed();
        case Op::Screenshot: {
            std::filesystem::path file = c.name;
            // A relative name lands in the data folder, an absolute one is used as it stands.
            if (file.is_relative()) file = m_world.settings().data_dir / file;
            // The error code only keeps create_directories from throwing. If the folder could not
            // be made, the failed write below reports it.
            std::error_code ec;
            if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
            if (!m_backend.screenshot(m_world, file, 1))
                return script_error(c, "could not write screenshot " + in_quotes(file.string()));
            return passed();
        }
        case Op::Dump:
            dump();
            return passed();
        // An op without a case above is taken for a check, so a new one needs either a case here
        // or an entry that find_check returns; with neither it ends as a script error.
        default:
            return execute_check(c);
    }
}

// Fills in only the part of the scope that the check's `looks` asks for, then passes the verdict's
// status through, so a judge can report a failed check or a script error in the same message form.
ScriptResult ScriptDriver::execute_check(const Command& c) {
    const Check* check = find_check(c.op);
    if (!check) return script_error(c, "command not handled by the driver");
    CheckScope scope{m_world, m_backend, m_log};
    switch (check->looks) {
        case Looks::AtGame:
            break;
        case Looks::AtObject:
            // Unlike an action, a check does not need the object to be active, so a script can
            // also check one that is switched off.
            scope.object = object(c.name);
            if (!scope.object) return script_error(c, "no object " + in_quotes(c.name));
            break;
        case Looks::AtWentOut:
            // The pointer leads into the window kept in m_windows, so the entries outlive this
            // check and serve the next.
            scope.went_out = &check_window(std::string(check->channel));
            break;
    }
    const Verdict verdict = check->judge(scope, c);
    if (verdict.status == 0) return passed();
    return {verdict.status, m_file + ":" + std::to_string(c.line) + ": " + verdict.message};
}

// A window is emptied by the first check after the frame number has changed, not by the frame
// itself. If a check at frame 10 takes two sounds, another at frame 10 sees those two plus
// anything recorded since; one at frame 40 sees only what came after the last check.
const std::vector<std::string>& ScriptDriver::check_window(const std::string& channel) {
    CheckWindow& window = m_windows[channel];
    const std::int64_t now = m_world.time().frame;
    if (window.frame != now) {
        window.entries.clear();
        window.frame = now;
    }
    if (channel == "url") {
        // Opened addresses are the backend's, not the recorder's: the game asks the backend directly.
        if (const auto* headless = dynamic_cast<const engine::HeadlessBackend*>(&m_backend)) {
            // This list is never cleared here, so a count marks how far it was read: with 2 taken
            // and 5 opened, entries 2 to 4 are added and the count becomes 5. The min keeps the
            // start within a list shorter than the count.
            const auto& urls = headless->opened_urls();
            for (std::size_t i = std::min(m_urls_taken, urls.size()); i < urls.size(); ++i)
                window.entries.push_back(urls[i]);
            m_urls_taken = urls.size();
        }
        return window.entries;
    }
    if (const auto* recorded = m_world.recorder().channel(channel))
        window.entries.insert(window.entries.end(), recorded->begin(), recorded->end());
    // Cleared only after the copy above, so that the next check gets new entries alone.
    m_world.recorder().clear(channel);
    return window.entries;
}

// Only reads state and runs no frame, so a dump shows the world as the last command left it and
// does not disturb the check windows.
void ScriptDriver::dump() const {
    Json j;
    const engine::Time& time = m_world.time();
    j["scene"] = m_world.scene_name();
    j["build_index"] = m_world.scene_index();
    j["frame"] = time.frame;
    j["time_scale"] = time.time_scale;
    j["game_time"] = time.game_time;
    j["real_time"] = time.real_time;
    Json objects = Json::array();
    for (const engine::GameObject* root : m_world.roots())
        if (!root->destroy_pending()) objects.push_back(object_json(*root));
    j["objects"] = std::move(objects);
    Json vars = Json::object();
    for (const StaticVariableInfo& info : StaticVariables::all()) {
        const std::string key(info.name);
        // The kind decides how the untyped address is read, so it must match the variable's real
        // type. A kind without a case here would leave its variable out of the dump.
        switch (info.kind) {
            case StaticVariableInfo::Kind::Bool:
                vars[key] = *static_cast<const bool*>(info.address);
                break;
            case StaticVariableInfo::Kind::Int:
                vars[key] = *static_cast<const int*>(info.address);
                break;
            case StaticVariableInfo::Kind::Float:
                vars[key] = *static_cast<const float*>(info.address);
                break;
        }
    }
    j["vars"] = std::move(vars);
    Json prefs = Json::object();
    for (const auto& [key, value] : m_world.prefs().values()) prefs[key] = value;
    j["prefs"] = std::move(prefs);
    Json gui = Json::array();
    for (const engine::GuiElement& e : m_backend.gui())
        gui.push_back({{"kind", e.kind == engine::GuiElement::Kind::Button ? "button" : "label"},
                       {"text", e.text},
                       {"centre", {e.centre.x, e.centre.y}},
                       {"size", {e.size.x, e.size.y}}});
    if (!gui.empty()) j["gui"] = std::move(gui);  // a frame without a GUI dumps as before
    // Scene texts may hold any bytes; the dump must not fail on them.
    *m_out << j.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    m_out->flush();
}

}  // namespace app
