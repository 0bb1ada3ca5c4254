#pragma once
// collisionDetect: the drop-outcome controller on every drop target of a stage scene.
//
// When the trigger area of a moved object (a tool table, or the tool that follows the finger for
// one) starts to overlap this target's area, the routing table of DropRules.cpp is tried in order;
// the first rule whose names match applies its effects and no later rule is tried. A rule never
// matches while a scripted tween runs on the moved object.
//
// Effects speak the stage vocabulary below: lock / unlock a table (its tag), retire this target
// (destroy its trigger area), arm the next target, park the moved object, show / hide images,
// arrow moves, real-time fades, sprites by path, flags, sounds, and timed routines by name.
// A step that needs a missing object throws (require); the engine logs it and the rule ends there,
// with the earlier steps kept.

#include <string_view>

#include "core/audioPlay.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/math.hpp"
#include "platform/scene/registry.hpp"

namespace engine {
class Image;
class TweenPosition;
}  // namespace engine

class collisionDetect : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> SewingScreen;

    void start() override;
    void on_trigger_enter_2d(engine::BoxTrigger2D& other) override;

    // Preparation routines (PreparationRules.cpp).
    engine::Routine InchTape(engine::GameObject* tape);
    engine::Routine ClothUntagged(engine::GameObject* cloth);
    engine::Routine MoveOutCloths(engine::GameObject* ignored);
    engine::Routine Level1Complete(engine::GameObject* ignored);
    // Cutting routines (CuttingRules.cpp).
    engine::Routine SprayAnim(engine::GameObject* spray);
    engine::Routine IronAnim(engine::GameObject* iron);
    engine::Routine PinUntagged(engine::GameObject* ignored);

    static void bind(engine::ClassBinder<collisionDetect>& b);

    // --- the effect vocabulary -------------------------------------------------------------------
    engine::GameObject& object(std::string_view name) const { return require(name); }
    void lock(engine::GameObject& table) const;
    void lock(std::string_view table) const { lock(object(table)); }
    void unlock(engine::GameObject& table) const;
    void unlock(std::string_view table) const { unlock(object(table)); }
    void retire();
    void arm(std::string_view target) const;
    static void park(engine::GameObject& moved, engine::Vec2 position);
    static void show(engine::GameObject& o, bool shown);
    void show(std::string_view name, bool shown) const { show(object(name), shown); }
    static engine::Image& image(engine::GameObject& o);
    // The child at `index`, or an error that ends the rule (a scene without it is broken).
    static engine::GameObject& child(engine::GameObject& o, int index);
    static engine::TweenPosition& position_tween(engine::GameObject& o);
    static void set_tween(engine::GameObject& o, engine::Vec2 from, engine::Vec2 to);
    // Fade-in of the first child's image over `seconds`, real time.
    void fade_in_first_child(engine::GameObject& o, float seconds) const;
    void fade_out_own_image(float seconds);
    static void set_sprite(engine::GameObject& o, std::string_view path);
    void play_sound(int number) const;
    void start_rule_routine(std::string_view routine, engine::GameObject& moved);

private:
    engine::Ref<audioPlay> MSState;
};
