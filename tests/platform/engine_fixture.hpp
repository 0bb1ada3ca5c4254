/*
 * Runs a World without a window and lets tests steer it by hand: time passes only when frames or
 * pointer steps the world. A test builds objects with make, attaches a Probe with probe_on, sends
 * input or steps frames, and then reads the Probe's list of calls. The Probe comes from the
 * registry by name, which also gives access to its bound methods and fields by name. Each fixture
 * has its own data folder, deleted at the end, so stored preferences do not pass from one test to
 * the next.
 */
#pragma once
// A World over the tiny test scenes in tests/platform/assets, at 50 frames per second (one fixed
// step per frame), with a Probe controller that records what the engine calls on it.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_backend.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

// Records calls by name: "awake", "start", "Ping", "Grab:Table", "enter:Target", ...
class Probe : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    engine::Ref<engine::GameObject> other;
    int count = 0;
    float seconds = 0.5f;

    void awake() override { calls.push_back("awake"); }
    void start() override { calls.push_back("start"); }
    void on_trigger_enter_2d(engine::BoxTrigger2D& area) override {
        calls.push_back("enter:" + area.game_object().name());
    }
    void Ping() { calls.push_back("Ping"); }
    // A null object is recorded as "Grab:null", so tests can tell a call without an object from no
    // call at all. Release and Move do the same.
    void Grab(engine::GameObject* o) { calls.push_back("Grab:" + (o ? o->name() : std::string("null"))); }
    void Release(engine::GameObject* o) { calls.push_back("Release:" + (o ? o->name() : std::string("null"))); }
    void Move(engine::GameObject* o) { calls.push_back("Move:" + (o ? o->name() : std::string("null"))); }
    engine::Routine Waiter(engine::GameObject*);

    int count_of(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    // Ties the names to the members, so that a lookup such as find_method("Ping") works. Waiter is
    // bound through routine because it returns an engine::Routine and runs on over several frames.
    static void bind(engine::ClassBinder<Probe>& b) {
        b.method("Ping", &Probe::Ping);
        b.method("Grab", &Probe::Grab);
        b.method("Release", &Probe::Release);
        b.method("Move", &Probe::Move);
        b.routine("Waiter", &Probe::Waiter);
        b.field("other", &Probe::other);
        b.field("count", &Probe::count);
        b.field("seconds", &Probe::seconds);
    }
};

inline engine::Routine Probe::Waiter(engine::GameObject*) {
    co_await engine::wait(seconds);
    calls.push_back("waited");
}

class EngineTest : public ::testing::Test {
protected:
    static constexpr int k_fps = 50;

    // The process id separates test processes and the counter separates fixtures within one
    // process. Members are built in the order of their declaration, so world has to stay declared
    // after the registry, backend and prefs it is given.
    EngineTest()
        : m_data(std::filesystem::temp_directory_path() /
                 ("quiltora-engine-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++))),
          m_prefs(m_data),
          m_backend(k_fps),
          m_registry(make_registry()),
          world(m_registry, m_backend, m_prefs,
                engine::WorldSettings{std::filesystem::path(QUILTORA_TESTS_DIR) / "platform" / "assets", m_data, 1}) {}
    ~EngineTest() override { std::filesystem::remove_all(m_data); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step_frame(1.0 / k_fps);
    }
    engine::GameObject& make(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                             engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world.create_object(name, parent);
        o.rect().size = size;
        o.rect().set_anchored_position(pos);
        return o;
    }
    Probe& probe_on(engine::GameObject& o) {
        // The unchecked cast is valid because make_registry ties the name "Probe" to this very
        // type. Ownership moves into the object, so the returned reference is good only as long as
        // the object keeps the component.
        auto owned = m_registry.create("Probe");
        auto& p = static_cast<Probe&>(o.add_component(std::move(owned)));
        world.awaken(o);
        return p;
    }
    // Pointer input in canvas coordinates (centre origin), one frame per event.
    void pointer(engine::PointerInput::Kind kind, engine::Vec2 canvas) {
        // Input takes screen coordinates, hence the conversion. The frame that follows makes the
        // world handle this event before the next one is pushed.
        world.input().push_pointer({kind, world.world_to_screen(canvas)});
        frames(1);
    }

    // Static because it runs in the constructor's initialiser list, where later members such as
    // world do not exist yet.
    static engine::Registry make_registry() {
        engine::Registry r;
        r.add<Probe>("Probe");
        return r;
    }

    std::filesystem::path m_data;
    engine::Prefs m_prefs;
    engine::HeadlessBackend m_backend;
    engine::Registry m_registry;
    engine::World world;

private:
    static inline int s_counter = 0;
};
