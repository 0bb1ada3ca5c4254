#pragma once
// SewingCollideWithLine: the needle ("Sew") of the stitching screen. When its trigger area starts
// to overlap a border of the stitching path (an object tagged "Line", a grandchild of the cloth),
// the attempt fails: the cloth, its sound, the needle's stroke and the dots stop, the buttons stop
// answering, "RetryButton" is shown, and the fail ad hook and the "Failed" progress event go out.
// Any other contact is only logged.
//
// A needle that meets two borders in one step (where two of them join) fails the attempt once:
// a contact while the cloth no longer moves belongs to an attempt that has already ended.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class SewingCollideWithLine : public engine::Behaviour {
public:
    void on_trigger_enter_2d(engine::BoxTrigger2D& other) override;

    static void bind(engine::ClassBinder<SewingCollideWithLine>& b);
};
