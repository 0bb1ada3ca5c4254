#pragma once
// SpentTools: a tool of the Cutting shelf that has done all its work turns grey and pale, so that
// a child does not keep trying it. `Tools[i]` is spent at the stage's own hand-over: it stays
// locked while the tool after it, `Nexts[i]`, is given free (the spray after the third spray, the
// iron after the third wet spot, the chalk after the last line, the pin box after the eighth pin).
// Before that, the next tool is still locked, or the tool itself is free again for its next spot.
//
// Decoration only: it reads tags, and changes nothing of a tool but its picture's colour and
// alpha; tags and places stay as the stage left them. It rests once every tool is spent.

#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class SpentTools : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Tools;
    std::vector<engine::Ref<engine::GameObject>> Nexts;

    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<SpentTools>& b);

    bool spent(const engine::GameObject& tool) const;

private:
    std::vector<bool> m_spent;
};
