#pragma once
// TriggerSystem: the 2D trigger pass of a fixed step.
//
// Tests every pair of enabled BoxTrigger2D on active objects of which at least one is a moving
// body, as rotated boxes in world space, and calls on_trigger_enter_2d on the behaviours of both
// objects when a pair starts to overlap. A pair that stays overlapping fires once; it fires again
// only after it was apart (or one side was disabled) for a step.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/objects/math.hpp"
#include "platform/objects/object.hpp"

namespace engine {

class BoxTrigger2D;
class ObjectHost;

class TriggerSystem {
public:
    explicit TriggerSystem(ObjectHost& host) : m_host(host) {}

    void add(BoxTrigger2D& trigger);
    void step();
    void clear();

    struct Box {
        std::array<Vec2, 4> corners;
    };
    static Box world_box(const BoxTrigger2D& trigger);
    static bool overlap(const Box& a, const Box& b);

private:
    struct Candidate {
        BoxTrigger2D* trigger;
        Box box;
    };
    void fire(BoxTrigger2D& self, BoxTrigger2D& other);

    ObjectHost& m_host;
    std::uint32_t m_next_id = 1;
    std::vector<Ref<BoxTrigger2D>> m_triggers;
    std::vector<Candidate> m_candidates;
    std::vector<std::uint64_t> m_previous;
    std::vector<std::uint64_t> m_current;
    std::vector<std::pair<Ref<BoxTrigger2D>, Ref<BoxTrigger2D>>> m_entered;
};

}  // namespace engine
