#pragma once
// ClothMove: the cloth of the stitching screen ("DressSewing"). It rises a fixed 2.35 canvas units
// every frame under the needle, whatever the frame time, until its local y reaches 470 (about 375
// frames): the seam is done. While the game is frozen (time scale 0) it holds still. The two
// buttons steer it: each press moves it 5 units sideways and turns it 1 degree, so the needle runs
// across the cloth at a slant and the seam bends.
//
// The offsets are the class's, not the object's: they start at 0 when a cloth is created (each
// visit of the stitching screen), and the sewing retry (TouchTools.RetryButton) puts them back to 0.
//
//   awake                       the offsets to 0
//   update                      the rise and the success (SewingDone, "isComplet_3" + N)
//   RightButton / LeftButton    bound to the two buttons; they ignore presses once not interactable

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class ClothMove : public engine::Behaviour {
public:
    static inline float tempY = 0.0f;        // risen so far, canvas units
    static inline float tempX = 0.0f;        // sideways, from the buttons
    static inline float RotateValue = 0.0f;  // turn from the buttons, degrees

    void awake() override;
    void update() override;

    void RightButton();
    void LeftButton();

    static void bind(engine::ClassBinder<ClothMove>& b);

private:
    // One press: `step` is +1 (right) or -1 (left).
    void steer(int step);
    // The cloth has risen far enough: everything stops and the stage is saved as done.
    void seam_done();
};
