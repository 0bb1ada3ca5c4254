/*
 * Ties each core controller class to the string name under which the registry holds it, so a new
 * controller needs both its include and its own add call here.
 */
#include "core/CoreTypes.hpp"

#include "core/CaptureScreen.hpp"
#include "core/DontDestroy.hpp"
#include "core/FrameNumberText.hpp"
#include "core/LoadingScript.hpp"
#include "core/ObjectToggle.hpp"
#include "core/Spin.hpp"
#include "core/SpinCrowd.hpp"
#include "core/SplashManager.hpp"
#include "core/Splash_Logo_anim.hpp"
#include "core/UI_button_Scale.hpp"
#include "core/audioPlay.hpp"

// The names are plain strings, separate from the class names they repeat, so renaming a class does
// not change the registered name.
void registerCoreTypes(engine::Registry& registry) {
    registry.add<audioPlay>("audioPlay");
    registry.add<CaptureScreen>("CaptureScreen");
    registry.add<DontDestroy>("DontDestroy");
    registry.add<FrameNumberText>("FrameNumberText");
    registry.add<LoadingScript>("LoadingScript");
    registry.add<ObjectToggle>("ObjectToggle");
    registry.add<Spin>("Spin");
    registry.add<SpinCrowd>("SpinCrowd");
    registry.add<SplashManager>("SplashManager");
    registry.add<Splash_Logo_anim>("Splash_Logo_anim");
    registry.add<UI_button_Scale>("UI_button_Scale");
}
