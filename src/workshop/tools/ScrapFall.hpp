#pragma once
// ScrapFall: the cut-off scraps of the Cutting stage fall away instead of vanishing, and their
// pins go with them. The stage hides a scrap ("LeftPiece", ...) at the moment it is cut through;
// its copy `Scraps[i]`, drawn over the cloth, then takes the scrap's picture and the pins that
// held it, and drops away by `FallBy[i]` canvas units, turning by `Turn[i]` degrees and fading out
// in `Seconds`. Each copy's children are its pins' copies; `Pins` lists the real pins in the same
// order, copy after copy (the first scrap's children take the first pins, and so on).
//
// The real pins are hidden when their copies take over, so that no pin stays floating on the
// empty mat; nothing else of the stage is touched, and the copies are no raycast targets.

#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

namespace engine {
class Image;
}

class ScrapFall : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Pieces;  // the scraps the stage hides when cut
    std::vector<engine::Ref<engine::GameObject>> Scraps;  // their falling copies
    std::vector<engine::Ref<engine::GameObject>> Pins;    // the real pins, in the copies' order
    std::vector<engine::Vec2> FallBy;
    std::vector<float> Turn;  // degrees, counter-clockwise
    float Seconds = 0.7f;

    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<ScrapFall>& b);

    bool fallen(const engine::GameObject& piece) const;

private:
    enum class Stage { Waiting, Falling, Gone };
    struct Scrap {
        engine::Ref<engine::Image> piece;
        engine::Ref<engine::GameObject> copy;
        std::size_t first_pin = 0;  // in Pins
        engine::Vec2 fall_by{};
        float turn = 0.0f;
        Stage stage = Stage::Waiting;
        bool piece_seen = false;  // the scrap was on the cloth at some frame
        float left = 0.0f;        // seconds of the fall still to go
    };
    void fall(Scrap& scrap);

    std::vector<Scrap> m_scraps;
};
