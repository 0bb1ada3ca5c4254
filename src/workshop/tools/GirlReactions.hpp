#pragma once
// GirlReactions: the Preparation girl answers the cloth in her own body, so that a child who cannot
// read the popups still sees yes or no. When "LikePopup" comes up she smiles (her happy face, child
// 3 of her object) and hops twice; the happy face goes with the popup. When "DontLikePopup" comes
// up she sags a little and rises again, while the stage's own sad face (child 2) shows.
//
// Decoration only: it watches the two popups, which the basket rule shows and its routine hides,
// and moves nothing but the girl's own object, always back to where the scene put her.

#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

namespace engine {
class Image;
}

class GirlReactions : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> CharacterArray;  // one per girl, girl 1 first
    engine::Ref<engine::GameObject> Like;                         // "LikePopup"
    engine::Ref<engine::GameObject> Dislike;                      // "DontLikePopup"

    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<GirlReactions>& b);

private:
    engine::GameObject* girl() const;
    void hop(engine::GameObject& girl);
    void sag(engine::GameObject& girl);

    engine::Ref<engine::Image> m_like;  // the popups' pictures, looked up once
    engine::Ref<engine::Image> m_dislike;
    engine::Vec2 m_rest{};  // where the scene puts her
    bool m_liked = false;   // the popups as seen in the last frame
    bool m_disliked = false;
};
