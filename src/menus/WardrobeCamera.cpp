/*
 * Turns a tap on one of the three cameras into a saved PNG of the card and a short show of it on
 * screen. TakePicture() raises the flash and the busy flag, then starts ShowPicture(), which a
 * frame later puts the girl on the card, has save() write the file and runs the fade and the
 * pop-up. The busy flag drops at the routine's end, so a tap before that is ignored. The path of
 * the last successful save stays in m_last for DownloadPicture().
 */
#include "menus/WardrobeCamera.hpp"

#include <array>
#include <cstdio>
#include <ctime>

#include <spdlog/spdlog.h>

#include "platform/backends/sdl/render/picture.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Hands a file of the page's memory to the browser as a download named `name`. (JavaScript, which
// clang-format would take for C++.)
// clang-format off
EM_JS(void, quiltora_offer_download, (const char* path, const char* name), {
    var data = FS.readFile(UTF8ToString(path));
    var url = URL.createObjectURL(new Blob([data], {type: 'image/png'}));
    var a = document.createElement('a');
    a.href = url;
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
});
// clang-format on
#endif

namespace {

constexpr std::array<std::string_view, 3> k_cameras{"CameraButton1", "CameraButton2", "CameraButton3"};
constexpr int k_max_attempts = 50;  // names tried within one second before giving up
constexpr float k_pop_seconds = 0.25f;
constexpr float k_shrink_seconds = 0.2f;
constexpr float k_pop_from = 0.2f;  // of the preview's scale

// The camera's name picks the girl: "CameraButton2" is index 1, so girl 2. 0 stands for null or
// another object, and TakePicture() ignores such a tap.
int girl_of(const engine::GameObject* camera) {
    for (std::size_t i = 0; i < k_cameras.size(); ++i)
        if (camera && camera->name() == k_cameras[i]) return static_cast<int>(i) + 1;
    return 0;
}

std::tm local_now() {
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    return when;
}

engine::Vec3 uniform(float s) { return {s, s, 1.0f}; }

}  // namespace

void WardrobeCamera::bind(engine::ClassBinder<WardrobeCamera>& b) {
    b.field("card", &WardrobeCamera::card);
    b.field("card_girl", &WardrobeCamera::card_girl);
    b.field("flash", &WardrobeCamera::flash);
    b.field("download_button", &WardrobeCamera::download_button);
    b.field("shutter", &WardrobeCamera::shutter);
    b.field("picture_height", &WardrobeCamera::picture_height);
    b.field("preview_scale", &WardrobeCamera::preview_scale);
    b.field("preview_seconds", &WardrobeCamera::preview_seconds);
    b.field("flash_seconds", &WardrobeCamera::flash_seconds);
    b.method("TakePicture", &WardrobeCamera::TakePicture);
    b.method("DownloadPicture", &WardrobeCamera::DownloadPicture);
    b.routine("ShowPicture", &WardrobeCamera::ShowPicture);
}

// The first attempt gets no number: a picture at 15:30:12 ends in "-153012.png", its third attempt
// in "-153012-3.png". The stamp is 17 characters long, so it fits the buffer with its closing
// null.
std::string WardrobeCamera::picture_name(int girl, const std::tm& when, int attempt) {
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d-%H%M%S", &when);
    std::string name = "Wardrobe-girl" + std::to_string(girl) + "-" + date;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + ".png";
}

void WardrobeCamera::TakePicture(engine::GameObject* camera) {
    if (girl_of(camera) == 0 || m_busy) return;
    m_busy = true;
    // The flash goes up at once, so the moment the picture takes to draw is a flash of white.
    if (flash) {
        flash->set_active(true);
        // The fade of the picture before left the alpha at 0, so it has to go back to full each
        // time.
        if (auto* white = flash->get_component<engine::Image>()) white->set_render_alpha(1.0f);
    }
    start_routine("ShowPicture", camera);
}

bool WardrobeCamera::save(int girl) {
    // Read once, so that the attempts share one time stamp and just the number at the end changes.
    const std::tm when = local_now();
    for (int attempt = 1; attempt <= k_max_attempts; ++attempt) {
        const std::filesystem::path file = world().settings().data_dir / picture_name(girl, when, attempt);
        switch (engine::save_picture_png(world(), *card, file, picture_height)) {
            case engine::PictureSaved::Saved:
                m_last = file;
                spdlog::info("wardrobe picture of girl {} saved: {}", girl, file.string());
                return true;
            case engine::PictureSaved::NameTaken:
                continue;
            case engine::PictureSaved::Failed:
                spdlog::warn("wardrobe picture of girl {} not saved", girl);
                return false;
        }
    }
    spdlog::warn("wardrobe picture of girl {} not saved: {} names taken", girl, k_max_attempts);
    return false;
}

// After the frame that shows the flash: the picture is drawn and saved; then the flash fades out
// while the shutter sounds and the card pops up small, stays, and goes. Without a picture saved
// there is no shutter and no card: the flash only fades.
engine::Routine WardrobeCamera::ShowPicture(engine::GameObject* camera) {
    // Worked out before the first wait, so the raw camera pointer is not needed in a later frame.
    const int girl = girl_of(camera);
    co_await engine::next_frame();
    engine::Ref<engine::GameObject> the_card = card;
    bool saved = false;
    if (the_card && card_girl) {
        card_girl->show(girl);
        the_card->set_active(true);
        // The show before this one shrank the card to 0, so it is brought back to full size before
        // it is drawn.
        the_card->rect().set_local_scale(uniform(1.0f));
        saved = save(girl);
    }
    auto& tweens = world().tweens();
    if (flash)
        if (auto* white = flash->get_component<engine::Image>())
            tweens.cross_fade_alpha(*white, 0.0f, flash_seconds, false);
    if (saved) {
        if (auto* source = game_object().get_component<engine::AudioSource>(); source && !shutter.empty())
            source->play_one_shot(shutter);
#ifdef __EMSCRIPTEN__
        if (download_button) download_button->set_active(true);
#endif
        // With the defaults the card starts at 0.56 * 0.2 = 0.112 and grows to 0.56 in 0.25 s. The
        // 1.8 s wait begins together with that growth, so the card rests at 0.56 for about 1.55 s
        // before it shrinks. No wait lies between the save and this line, so the full-size card
        // does not get a frame on screen.
        the_card->rect().set_local_scale(uniform(preview_scale * k_pop_from));
        tweens.scale_to(*the_card, uniform(preview_scale), k_pop_seconds, true, engine::Easing::BackOut);
        co_await engine::wait(preview_seconds);
        if (the_card) tweens.scale_to(*the_card, uniform(0.0f), k_shrink_seconds, true, engine::Easing::BackIn);
        co_await engine::wait(k_shrink_seconds);
    } else {
        if (the_card) the_card->set_active(false);
        co_await engine::wait(flash_seconds);
    }
    // The flash is hidden here whether or not its fade is done: after a saved picture, a
    // flash_seconds above preview_seconds + 0.2 would be cut short.
    if (the_card) the_card->set_active(false);
    if (flash) flash->set_active(false);
    m_busy = false;
}

void WardrobeCamera::DownloadPicture() {
    // Empty until a first save succeeds. A later failure leaves the earlier path in place, so that
    // picture is still the one offered.
    if (m_last.empty()) return;
#ifdef __EMSCRIPTEN__
    // filename() makes a temporary that lives until this call ends; the JavaScript turns both
    // pointers into its own strings during the call, so they are not needed afterwards.
    quiltora_offer_download(m_last.c_str(), m_last.filename().c_str());
#else
    spdlog::info("wardrobe picture {} is in the data folder", m_last.string());
#endif
}
