#pragma once
// Input of one frame: keys, the pointer (mouse or finger), tilt, the horizontal axis and the app's
// trips to the background. Backends and the script driver write it in step 1 of the frame; game
// code reads it.
//
// Screen coordinates are logical canvas pixels: 0..720 from the left, 0..1280 from the bottom.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/objects/math.hpp"

namespace engine {

enum class Key { Back, Escape, K, S, Space, Left, Right, Count };

struct PointerInput {
    enum class Kind { Down, Move, Up } kind;
    Vec2 screen;
};

class Input {
public:
    Input() { m_pointer_events.reserve(16); }

    // Writers (step 1).
    void push_pointer(PointerInput e) { m_pointer_events.push_back(e); }
    void press_key(Key k) {
        m_down[index(k)] = true;
        m_held[index(k)] = true;
    }
    void release_key(Key k) { m_held[index(k)] = false; }
    // Keeps a press from the game, for one that something over it has answered.
    void take_key_down(Key k) { m_down[index(k)] = false; }
    void set_acceleration(Vec3 g) { m_acceleration = g; }
    void set_horizontal_axis(float a) { m_axis = a < -1.0f ? -1.0f : (a > 1.0f ? 1.0f : a); }
    void push_pause(bool paused) { m_pause_events.push_back(paused); }

    // Readers.
    bool key_down(Key k) const { return m_down[index(k)]; }  // went down in this frame
    bool key_held(Key k) const { return m_held[index(k)]; }
    Vec2 pointer_position() const { return m_pointer; }
    bool pointer_pressed() const { return m_pointer_pressed; }
    // How far the held pointer moved in this frame, in screen pixels; zero in the frame it went
    // down or up (a finger's movement since the last frame, as the brick game's paddle reads it).
    Vec2 pointer_delta() const {
        return m_pointer_pressed && m_was_pressed ? m_pointer - m_frame_start_pointer : Vec2{};
    }
    Vec3 acceleration() const { return m_acceleration; }
    float horizontal_axis() const { return m_axis; }

    // Engine side.
    std::vector<PointerInput>& pointer_events() { return m_pointer_events; }
    std::vector<bool>& pause_events() { return m_pause_events; }
    void set_pointer(Vec2 p, bool pressed) {
        m_pointer = p;
        m_pointer_pressed = pressed;
    }
    void end_frame() {
        m_frame_start_pointer = m_pointer;
        m_was_pressed = m_pointer_pressed;
        m_down.fill(false);
        m_pointer_events.clear();
        m_pause_events.clear();
    }

private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    std::array<bool, static_cast<std::size_t>(Key::Count)> m_down{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> m_held{};
    std::vector<PointerInput> m_pointer_events;
    std::vector<bool> m_pause_events;
    Vec2 m_pointer{};
    bool m_pointer_pressed = false;
    Vec2 m_frame_start_pointer{};  // where the pointer was when this frame began
    bool m_was_pressed = false;
    Vec3 m_acceleration{};
    float m_axis = 0.0f;
};

}  // namespace engine
