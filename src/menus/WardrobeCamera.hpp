#pragma once
// WardrobeCamera: each girl in the wardrobe has a camera under her; a tap takes her picture to
// keep. The picture is the scene's card (`card`: a cream card in a sewn frame, the girl on a rug
// in what she last wore, smiling), drawn alone offscreen `picture_height` pixels tall into the data
// folder as "Wardrobe-girlN-YYYY-MM-DD-HHMMSS.png", a new file every time (a second picture in the
// same second gets "-2" and so on; a name that exists, a link included, is never written through).
// The screen flashes white at once (the picture is drawn while the flash is up, in the next
// frame), then the shutter sounds and the card pops up small for a moment, so the child sees the
// picture that was taken.
//
// In the browser build there is no folder a parent can open: the picture is offered as a download
// instead, behind the grown-ups' gate (`download_button`, shown once a picture exists).
//
//   TakePicture(camera)   "CameraButton1".."CameraButton3": girl 1 to 3; ignored while the last
//                         picture's flash and card are still showing
//   DownloadPicture       the browser build's download of the last picture (after the gate)

#include <ctime>
#include <filesystem>
#include <string>

#include "menus/DressedLook.hpp"
#include "platform/backends/audio_clip.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class WardrobeCamera : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> card;             // top-level, inactive in the scene, covers the canvas
    engine::Ref<DressedLook> card_girl;               // the girl on the card
    engine::Ref<engine::GameObject> flash;            // a white layer over everything, inactive
    engine::Ref<engine::GameObject> download_button;  // browser build only; inactive in the scene
    engine::AudioClip shutter;                        // on this object's own audio source
    int picture_height = 1920;                        // pixels; 1.5 times the canvas
    float preview_scale = 0.56f;
    float preview_seconds = 1.8f;
    float flash_seconds = 0.5f;

    void TakePicture(engine::GameObject* camera);
    void DownloadPicture();
    engine::Routine ShowPicture(engine::GameObject* camera);

    // The file for girl `girl` at local time `when` ("Wardrobe-girl2-2027-01-02-153012.png"),
    // with "-2", "-3"... before ".png" for `attempt` 2, 3, ...
    static std::string picture_name(int girl, const std::tm& when, int attempt);
    const std::filesystem::path& last_picture() const { return m_last; }

    static void bind(engine::ClassBinder<WardrobeCamera>& b);

private:
    bool save(int girl);

    std::filesystem::path m_last;
    bool m_busy = false;
};
