#pragma once
// The words the workshop is written in: what TouchTools, collisionDetect and the stage files say to
// the objects of a stage scene. Both handlers and every stage use these, and nothing else, for them.
//
// One contract for every word that needs a piece of an object (its image, its position tween, a
// child): when the piece is missing, the word throws engine::ObjectNotFound. The engine catches it
// where it called the handler or routine, logs one line, and the handler ends at that step with
// the earlier steps kept. A stage object without the piece its stage uses is a broken scene; a
// step skipped in silence would leave the stage half done with no trace of why.
//
// Words that tolerate a missing piece, and why (all on DropTarget, stages/DropTarget.hpp):
//   retire      a target whose trigger area is gone is retired already; retiring is "make sure".
//   play_sound  without a sound player nothing is heard: a sound is no game state, so a stage
//               opened without its "SoundClip" still plays the same, only silently.
// Lookups by name are the controller's `require` (DropTarget::object): a missing object throws too.

#include <string_view>

#include "platform/objects/math.hpp"

namespace engine {
class GameObject;
class Image;
class TweenPosition;
}  // namespace engine

// The words live in their own namespace, beside the engine's own (engine::Pose is the 3D bodies');
// a stage or handler file takes them in with `using namespace workshop;`.
namespace workshop {

// Where an arrow or a tool is put: its anchored position and its turn about the screen axis.
struct Pose {
    engine::Vec2 at;
    float angle = 0.0f;  // degrees, counter-clockwise
};

// Tool tables are locked while tagged "NotMove": no drag handler moves them and no release sends
// them home. "Untagged" is the neutral tag.
void lock(engine::GameObject& table);
void unlock(engine::GameObject& table);
bool is_locked(const engine::GameObject& table);

// Show / hide: enable / disable the object's own image.
void show(engine::GameObject& o);
void hide(engine::GameObject& o);

engine::Image& image(engine::GameObject& o);
engine::TweenPosition& position_tween(engine::GameObject& o);
engine::GameObject& child(engine::GameObject& o, int index);

// Sets the position tween's start and end (z = 0); other settings stay as the scene gave them.
void set_tween(engine::GameObject& o, engine::Vec2 from, engine::Vec2 to);

void park(engine::GameObject& o, engine::Vec2 at);              // the anchored position
void place(engine::GameObject& o, Pose pose);                   // anchored position and local rotation (0, 0, angle)
void set_sprite(engine::GameObject& o, std::string_view path);  // a resource path, "Stage-1/basket-kapra-2"

}  // namespace workshop
