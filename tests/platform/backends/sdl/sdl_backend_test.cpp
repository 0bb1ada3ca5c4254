// The window backend where a display exists: its pointer, keys, trips to the background,
// frames and screenshots.

#include "platform/backends/sdl/render/render_fixture.hpp"

namespace {

using namespace render_test;

// --- the window backend ------------------------------------------------------------------------------

// Sets or clears environment variables for one scope.
class EnvOverride {
public:
    // Remembers the present value, then sets the new one; a null value clears the variable. The
    // old value is copied into a string because the pointer from getenv may become invalid once
    // the environment changes.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvOverride() {
        // Undone in reverse, so a name that was set twice ends at its first value. With X=a,
        // setting b and then c saves a and b; going backwards restores b and then a.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    // One entry per set call, in call order. An empty optional means the variable did not exist
    // and has to be unset again, which differs from an empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Clears both display variables and any forced video driver, so the result does not depend on the
// machine running the test. EnvOverride puts them back when the test ends, also after a failed
// check.
TEST(RenderWindow, WithoutADisplayCreateSaysSoInOneLine) {
    EnvOverride env;
    env.set("DISPLAY", nullptr);
    env.set("WAYLAND_DISPLAY", nullptr);
    env.set("SDL_VIDEODRIVER", nullptr);
    std::string error;
    engine::SdlSettings settings;
    settings.assets_dir = QUILTORA_ASSETS_DIR;
    auto backend = engine::SdlBackend::create(settings, error);
    EXPECT_TRUE(backend == nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    // The message has to fit one line, without a line break even at its end.
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Opens a real window for each test and feeds it made-up SDL events. Without a display the skip in
// SetUp also keeps the test body from running, so the bodies may use sdl without a null check.
class RenderWindowTest : public RenderTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        engine::SdlSettings settings;
        settings.assets_dir = m_assets;
        // The canvas is 720 by 1280, so a height of 640 gives a scale of one half and a canvas 360
        // wide. The remaining 140 pixels split into bars of 70 on each side, the offset that the
        // pointer test relies on.
        settings.width = 500;  // wider than the canvas at half scale: bars left and right
        settings.height = 640;
        settings.mute = true;
        std::string error;
        sdl = engine::SdlBackend::create(settings, error);
        ASSERT_NE(sdl, nullptr) << error;
    }
    // Events go through SDL's queue, so the renderer maps them as it maps real ones.
    void push(SDL_Event e) {
        // SDL_Event is a union, so the window id is written only through the member that matches
        // the event's type. The finger test is a range check: down, up and motion have consecutive
        // values in SDL.
        e.common.timestamp = SDL_GetTicks();
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
            e.button.windowID = SDL_GetWindowID(sdl->window());
        if (e.type == SDL_MOUSEMOTION) e.motion.windowID = SDL_GetWindowID(sdl->window());
        if (e.type >= SDL_FINGERDOWN && e.type <= SDL_FINGERMOTION) e.tfinger.windowID = SDL_GetWindowID(sdl->window());
        SDL_PushEvent(&e);
    }
    std::unique_ptr<engine::SdlBackend> sdl;
};

TEST_F(RenderWindowTest, MouseAndFingerBecomeOnePointerInCanvasPixels) {
    // Opening the window can leave events in the queue. They are collected and dropped first,
    // since a stray pointer event would upset the exact count below.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::Input input;

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.which = 0;
    down.button.x = 70 + 90;  // window pixels: the canvas is 360 wide from x = 70, at half scale
    down.button.y = 160;
    push(down);
    SDL_Event touch_mouse = down;  // SDL's mouse copy of a touch: must not count
    touch_mouse.button.which = SDL_TOUCH_MOUSEID;
    push(touch_mouse);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    push(up);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, unlike the mouse's pixels: (70 + 180)
    // / 500 is 0.5.
    finger.tfinger.x = (70.0f + 180.0f) / 500.0f;  // the middle of the canvas
    finger.tfinger.y = 0.25f;
    push(finger);
    SDL_Event second = finger;  // a second finger is ignored
    second.tfinger.fingerId = 8;
    push(second);
    SDL_Event lift = finger;
    lift.type = SDL_FINGERUP;
    push(lift);

    sdl->poll_events(world, input);
    const auto& events = input.pointer_events();
    // Six events went in and four come out: the mouse copy of the touch and the second finger are
    // dropped, which leaves a down and an up from the mouse and the same from the first finger.
    ASSERT_EQ(events.size(), 4u);
    using Kind = engine::PointerInput::Kind;
    EXPECT_EQ(events[0].kind, Kind::Down);
    // Window x 160 less the bar of 70 is 90, and at half scale that is 180 canvas pixels.
    EXPECT_NEAR(events[0].screen.x, 180.0, 3.0);
    // Window y counts down from the top, the pointer's y up from the bottom: 160 window pixels are
    // 320 canvas pixels, and 1280 - 320 is 960.
    EXPECT_NEAR(events[0].screen.y, 1280.0 - 320.0, 3.0);
    EXPECT_EQ(events[1].kind, Kind::Up);
    EXPECT_EQ(events[2].kind, Kind::Down);
    // Half of 500 is 250; less the bar of 70 that is 180 window pixels, or 360 on the canvas. The
    // y of 0.25 is 160 of 640 window pixels, which again gives 960.
    EXPECT_NEAR(events[2].screen.x, 360.0, 3.0);
    EXPECT_NEAR(events[2].screen.y, 960.0, 3.0);
    EXPECT_EQ(events[3].kind, Kind::Up);
}

TEST_F(RenderWindowTest, EscapeIsAlsoBackAndKeysRepeatOnlyOnce) {
    engine::Input input;
    // Queues a key event directly, with the repeat flag SDL sets while a key is held down.
    auto key = [&](Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.windowID = SDL_GetWindowID(sdl->window());
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_RIGHT);
    sdl->poll_events(world, input);
    EXPECT_TRUE(input.key_down(engine::Key::Escape));
    EXPECT_TRUE(input.key_down(engine::Key::Back));
    EXPECT_TRUE(input.key_held(engine::Key::Right));
    EXPECT_FLOAT_EQ(input.horizontal_axis(), 1.0f);
    // Closes the frame of the first press, so the key_down check further on is about the repeat
    // alone.
    input.end_frame();
    key(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    key(SDL_KEYUP, SDLK_RIGHT);
    sdl->poll_events(world, input);
    EXPECT_FALSE(input.key_down(engine::Key::Escape)) << "a key repeat is not a new press";
    EXPECT_FALSE(input.key_held(engine::Key::Right));
    EXPECT_FLOAT_EQ(input.horizontal_axis(), 0.0f);
}

TEST_F(RenderWindowTest, ArrowsAndADAreTheHorizontalAxis) {
    engine::Input input;
    // One key event and the axis it must leave behind. The input lives outside the loop, so held
    // keys add up from row to row: A gives -1, D with it 0, A released 1, Left against D 0, D
    // released -1, and A beside Left still -1. Releasing Left changes nothing because A is down;
    // releasing A gives 0.
    struct Step {
        Uint32 type;
        SDL_Keycode sym;
        float axis;  // after the event
    };
    // Two keys of one side (an arrow and a letter) hold it until both are up.
    const std::vector<Step> steps = {
        {SDL_KEYDOWN, SDLK_a, -1.0f},   {SDL_KEYDOWN, SDLK_d, 0.0f}, {SDL_KEYUP, SDLK_a, 1.0f},
        {SDL_KEYDOWN, SDLK_LEFT, 0.0f}, {SDL_KEYUP, SDLK_d, -1.0f},  {SDL_KEYDOWN, SDLK_a, -1.0f},
        {SDL_KEYUP, SDLK_LEFT, -1.0f},  {SDL_KEYUP, SDLK_a, 0.0f},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        SDL_Event e{};
        e.type = steps[i].type;
        e.key.keysym.sym = steps[i].sym;
        e.key.state = steps[i].type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.windowID = SDL_GetWindowID(sdl->window());
        SDL_PushEvent(&e);
        sdl->poll_events(world, input);
        EXPECT_FLOAT_EQ(input.horizontal_axis(), steps[i].axis);
        input.end_frame();
    }
}

TEST_F(RenderWindowTest, TripsToTheBackgroundPauseOnceAndStopDrawing) {
    engine::Input input;
    // Only the id differs between window events; the event type is the same for all of them, so
    // the table can list bare ids.
    auto window_event = [&](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = SDL_GetWindowID(sdl->window());
        SDL_PushEvent(&e);
    };
    // One stage of the trip. The rows build on each other, as the backend keeps its state between
    // them, so their order matters.
    struct Step {
        const char* what;
        std::vector<Uint32> events;  // SDL_WindowEventID, or an SDL_APP_* event type
        // The pause events expected in this frame, in order: true for a pause, false for a resume,
        // and an empty list when nothing may be reported.
        std::vector<bool> pauses;
        bool background;
        // Kept apart from background because the two can disagree: a restored window without focus
        // draws again while it still counts as in the background.
        bool draws;
    };
    const std::vector<Step> steps = {
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, {true}, true, false},
        {"and unfocused meanwhile", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}, {}, true, false},
        {"restored but not yet focused", {SDL_WINDOWEVENT_RESTORED}, {}, true, true},
        {"focused again", {SDL_WINDOWEVENT_FOCUS_GAINED}, {false}, false, true},
        {"the app to the background and back", {SDL_APP_WILLENTERBACKGROUND}, {true}, true, false},
        {"back", {SDL_APP_DIDENTERFOREGROUND}, {false}, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (Uint32 e : step.events) {
            // The list mixes two number ranges. Window event ids are small and lie below SDL_QUIT,
            // while the SDL_APP_* types lie above it, so the value tells which kind of event to
            // build. SDL_FIRSTEVENT is 0, and adding 1 leaves out the empty window event.
            if (e >= SDL_FIRSTEVENT + 1 && e < SDL_QUIT) {
                window_event(static_cast<SDL_WindowEventID>(e));
            } else {
                SDL_Event app{};
                app.type = e;
                SDL_PushEvent(&app);
            }
        }
        // Twice, as over two frames: after the app's trip to the background the rest of SDL's
        // queue waits for the next frame.
        sdl->poll_events(world, input);
        sdl->poll_events(world, input);
        // Covers both polls above, so a second pause reported by either of them would show up
        // here.
        EXPECT_EQ(input.pause_events(), step.pauses);
        EXPECT_EQ(sdl->in_background(), step.background);
        // The counter runs on over all rows, so each row compares it with its value just before
        // the draw. Nothing in the world changes here, yet the rows that draw expect a new frame.
        const auto before = sdl->frames_presented();
        sdl->draw(world);
        EXPECT_EQ(sdl->frames_presented() - before, step.draws ? 1u : 0u);
        input.end_frame();
    }
}

TEST_F(RenderWindowTest, DrawsFramesAndScreenshotsAtTheWindowSize) {
    engine::GameObject& red = rect("Red", {0, 0}, {360, 640}, {1, 0, 0, 1});
    for (int i = 0; i < 3; ++i) {
        red.rect().set_anchored_position({static_cast<float>(i), 0});  // a new picture each frame
        sdl->begin_frame();
        sdl->draw(world);
        sdl->end_frame();
    }
    // Each of the three positions differs from the one before, so none of the draws may be
    // skipped.
    EXPECT_EQ(sdl->frames_presented(), 3u);
    // An unchanged picture is not drawn again.
    sdl->begin_frame();
    sdl->draw(world);
    sdl->end_frame();
    EXPECT_EQ(sdl->frames_presented(), 3u);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(sdl->window(), &w, &h);
    const auto file = m_root / "window.png";
    // The 2 is the scale: the picture has twice the window's width and height.
    ASSERT_TRUE(sdl->screenshot(world, file, 2));
    Picture picture(file);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.width(), w * 2);
    EXPECT_EQ(picture.height(), h * 2);
    // In a picture of 2w by 2h pixels the point (w, h) is the centre.
    EXPECT_TRUE(near(picture.at(w, h), k_red)) << "the middle of the window is the middle of the canvas";
}

TEST_F(RenderWindowTest, ASceneLeftBehindTakesItsSpritesAlongAfterTheNextScenesFirstFrame) {
    using namespace std::chrono_literals;
    write_file(m_assets / "scenes" / "First.json",
               R"({"objects": [{"name": "Red", "rect": {"size": [200, 200]}, "image": {"sprite": "Test/red"}},
                               {"name": "Wide", "rect": {"size": [100, 50], "pos": [0, 300]}, "image": {"sprite": "Test/wide"}}]})");
    write_file(
        m_assets / "scenes" / "Second.json",
        R"({"objects": [{"name": "Wide", "rect": {"size": [100, 50], "pos": [0, -300]}, "image": {"sprite": "Test/wide"}}]})");
    ASSERT_TRUE(world.load_scene_now("First"));
    const auto until = std::chrono::steady_clock::now() + 2s;
    // Textures arrive in the background, so this draws until both are there or two seconds are
    // over. A timeout just ends the loop; the assertion after it reports the failure.
    for (int frame = 0; sdl->sprite_textures() < 2 && std::chrono::steady_clock::now() < until; ++frame) {
        // Switches x between 0 and 1, because a draw of an unchanged picture may be skipped.
        world.find_any("Red")->rect().set_anchored_position({static_cast<float>(frame % 2), 0});  // a new picture
        std::this_thread::sleep_for(2ms);
        sdl->draw(world);
    }
    ASSERT_EQ(sdl->sprite_textures(), 2u);
    ASSERT_TRUE(world.load_scene_now("Second"));
    // The first frame of the new scene is the point where unused textures go: two become one,
    // since only Test/wide appears in both scenes.
    sdl->draw(world);
    EXPECT_EQ(sdl->sprite_textures(), 1u) << "the red one went with its scene, the one both draw stays";
    // A further frame must not drop the texture that is still in use.
    sdl->draw(world);
    EXPECT_EQ(sdl->sprite_textures(), 1u);
}

TEST_F(RenderWindowTest, ASpriteThatArrivesLaterIsDrawnThoughTheWorldDidNotChange) {
    using namespace std::chrono_literals;
    rect("Art", {0, 0}, {360, 640}, {1, 1, 1, 1}, nullptr, "Test/red");
    sdl->draw(world);
    // The object is presented at once, before its sprite has to be there.
    EXPECT_EQ(sdl->frames_presented(), 1u);
    // Drawn again only when the texture arrives (the window's cache loads in the background).
    const auto until = std::chrono::steady_clock::now() + 2s;
    // The world stays untouched in this loop, so a second frame can only come from the sprite's
    // arrival. The time limit keeps a lost texture from hanging the test.
    while (sdl->frames_presented() < 2 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(2ms);
        sdl->draw(world);
    }
    EXPECT_EQ(sdl->frames_presented(), 2u);
    for (int i = 0; i < 5; ++i) sdl->draw(world);
    EXPECT_EQ(sdl->frames_presented(), 2u) << "nothing new after it arrived";
}

}  // namespace
