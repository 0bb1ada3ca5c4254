#pragma once
// DressedLook: a girl on a menu screen as the wardrobe keeps her (core/SavedLook): in her plain
// shirt until she has finished a dress, then in that dress with what she last wore, drawn with
// Dress-up's pictures in Dress-up's layers: her dress, her blink and happy face over it, then the
// sandals, the buttons, the clips and the bag.
//
// Its object holds the dressed layers (assets/prefabs/DressedLook.json: "Dress" with "DressEyes"
// and "DressHappy", then "Sandals", "Buttons", "Clips", "Bag"), laid out as round Dress-up's girl
// (460 x 860); the scene places and scales it over the plain `figure`. The figure stays what the
// screen's own code knows, the button a finger touches and whose first child blinks: while she is
// dressed its pictures are drawn see-through, and the dressed blink and happy face follow its
// blink and happy face frame by frame.
//
//   show(girl)   dresses the figure as girl `girl` is kept now (start() does it for `girl`)
//   dressed()    whether she shows her dress

#include "core/SavedLook.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

namespace engine {
class Image;
}

class DressedLook : public engine::Behaviour {
public:
    int girl = 1;                                  // 1 to 3
    engine::Ref<engine::GameObject> figure;        // her plain figure (a button on the menus)
    engine::Ref<engine::GameObject> figure_eyes;   // its blink
    engine::Ref<engine::GameObject> figure_happy;  // its happy face, where the screen has one

    void start() override;
    void update() override;

    void show(int girl_number);
    bool dressed() const { return m_dressed; }

    static void bind(engine::ClassBinder<DressedLook>& b);

private:
    engine::Image& layer(std::string_view name);
    void put_on(int girl_number, const SavedLook::Look& look);
    void set_figure_alpha(float alpha);
    void follow_figure();

    bool m_dressed = false;
    engine::Ref<engine::Image> m_dress_eyes;  // looked up when she is dressed
    engine::Ref<engine::Image> m_dress_happy;
};
