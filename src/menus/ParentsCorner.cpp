/*
 * Runs the grown-ups' card: each toggle changes a stored setting, then show_settings reads all
 * three back, so the switches show what is stored and not a copy kept here. Open has to come
 * before any paging, since it fills m_pages and picks the first page; until then show_page does
 * nothing. A reset takes two steps, ResetProgress raising the confirmation and ResetConfirm acting
 * only while that is up, and it ends in a scene change.
 */
#include "menus/ParentsCorner.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <spdlog/spdlog.h>

#include "ads/AdsManager.hpp"
#include "core/PrefsKeys.hpp"
#include "core/ProgressReset.hpp"
#include "core/SoundSettings.hpp"
#include "core/StaticVariables.hpp"
#include "menus/ParentsCornerStatement.hpp"
#include "menus/ScreenHelpers.hpp"
#include "platform/backends/sdl/render/text_measure.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace {

constexpr float k_pop_from = 0.9f;
constexpr float k_pop_seconds = 0.15f;  // real seconds
constexpr int k_start_up_scene = 0;     // build index
// Of the statement text's rect width that its lines may fill (see load_statement).
constexpr float k_statement_fill = 0.97f;

// The stored value is turned round: 0 means ads are on, anything else off. A key that was never
// saved reads as PrefsKeys::k_DefaultValue.
bool ads_on(const engine::Prefs& prefs) { return prefs.get_int(PrefsKeys::k_ShowAds, PrefsKeys::k_DefaultValue) == 0; }

}  // namespace

void ParentsCorner::bind(engine::ClassBinder<ParentsCorner>& b) {
    b.field("corner", &ParentsCorner::corner);
    b.field("card", &ParentsCorner::card);
    b.field("music_toggle", &ParentsCorner::music_toggle);
    b.field("sound_toggle", &ParentsCorner::sound_toggle);
    b.field("ads_toggle", &ParentsCorner::ads_toggle);
    b.field("music_label", &ParentsCorner::music_label);
    b.field("sound_label", &ParentsCorner::sound_label);
    b.field("ads_label", &ParentsCorner::ads_label);
    b.field("reset_confirm", &ParentsCorner::reset_confirm);
    b.field("statement_text", &ParentsCorner::statement_text);
    b.field("statement_page", &ParentsCorner::statement_page);
    b.field("statement_prev", &ParentsCorner::statement_prev);
    b.field("statement_next", &ParentsCorner::statement_next);
    b.field("exit", &ParentsCorner::exit);
    b.field("on_sprite", &ParentsCorner::on_sprite);
    b.field("off_sprite", &ParentsCorner::off_sprite);
    b.field("statement_file", &ParentsCorner::statement_file);
    b.field("statement_height", &ParentsCorner::statement_height);
    b.method("Open", &ParentsCorner::Open);
    b.method("Close", &ParentsCorner::Close);
    b.method("ToggleMusic", &ParentsCorner::ToggleMusic);
    b.method("ToggleSound", &ParentsCorner::ToggleSound);
    b.method("ToggleAds", &ParentsCorner::ToggleAds);
    b.method("ResetProgress", &ParentsCorner::ResetProgress);
    b.method("ResetConfirm", &ParentsCorner::ResetConfirm);
    b.method("ResetCancel", &ParentsCorner::ResetCancel);
    b.method("StatementNext", &ParentsCorner::StatementNext);
    b.method("StatementPrev", &ParentsCorner::StatementPrev);
}

void ParentsCorner::start() {
    // Without a "SoundClip" object m_sound stays empty, and click then does nothing.
    if (engine::GameObject* clip = world().find("SoundClip")) m_sound = clip->get_component<audioPlay>();
}

void ParentsCorner::click() {
    if (m_sound) menus::play_sound(m_sound, 0);
}

void ParentsCorner::Open() {
    engine::require_field(corner, "corner").set_active(true);
    // Close leaves the confirmation card as it is, so it is hidden here; otherwise a reset
    // question left standing would be back at the next opening.
    if (reset_confirm) reset_confirm->set_active(false);
    if (engine::GameObject* c = card.get()) {
        c->rect().set_local_scale({k_pop_from, k_pop_from, 1.0f});
        world().tweens().scale_to(*c, {1.0f, 1.0f, 1.0f}, k_pop_seconds, true, engine::Easing::BackOut, true);
    }
    show_settings();
    // The file is read and wrapped at the first opening only, and the pages are kept for later
    // ones. The message for an unreadable file counts as a page too, so a failure is not tried
    // again by this object.
    if (m_pages.empty()) load_statement();
    show_page(0);
    spdlog::info("ParentsCorner: opened");
}

void ParentsCorner::Close() {
    click();
    if (corner) corner->set_active(false);
    spdlog::info("ParentsCorner: closed");
}

// The toggle is required and `field` is only the name given to require_field for it; the label may
// be missing, and then the sprite alone shows the state.
void ParentsCorner::show_toggle(const engine::Ref<engine::GameObject>& toggle, const engine::Ref<engine::Text>& label,
                                const char* field, const char* words, bool on) {
    menus::image_of(engine::require_field(toggle, field)).sprite = on ? on_sprite : off_sprite;
    if (engine::Text* text = label.get()) text->text = std::string(words) + (on ? ": on" : ": off");
}

void ParentsCorner::show_settings() {
    const engine::Prefs& prefs = world().prefs();
    show_toggle(music_toggle, music_label, "music_toggle", "Music", SoundSettings::music_on(prefs));
    show_toggle(sound_toggle, sound_label, "sound_toggle", "Sounds", SoundSettings::sound_on(prefs));
    show_toggle(ads_toggle, ads_label, "ads_toggle", "Ads", ads_on(prefs));
}

void ParentsCorner::ToggleMusic() {
    click();
    // The new state comes from the stored one and not from the switch's picture, so the two cannot
    // drift apart.
    const bool on = !SoundSettings::music_on(world().prefs());
    SoundSettings::set_music_on(world(), on);
    spdlog::info("ParentsCorner: music {}", on ? "on" : "off");
    show_settings();
}

void ParentsCorner::ToggleSound() {
    click();  // before the switch: turning sounds on is heard, turning them off silences this click
    const bool on = !SoundSettings::sound_on(world().prefs());
    SoundSettings::set_sound_on(world(), on);
    spdlog::info("ParentsCorner: sounds {}", on ? "on" : "off");
    show_settings();
}

void ParentsCorner::ToggleAds() {
    click();
    const bool on = !ads_on(world().prefs());
    // Written the way ads_on reads it: on stores 0, off stores 1. Turning ads on asks for no
    // banner here; only turning them off acts on AdsManager.
    world().prefs().set_int(PrefsKeys::k_ShowAds, on ? 0 : 1);
    // Off means off now: the main menu's banner goes with the switch, not at the next menu.
    if (AdsManager* ads = AdsManager::Instance.get(); ads && !on) ads->HIDE_BANNER();
    spdlog::info("ParentsCorner: ads {}", on ? "on" : "off");
    show_settings();
}

void ParentsCorner::ResetProgress() {
    click();
    // Nothing is erased yet: this only raises the card whose button leads to ResetConfirm.
    engine::require_field(reset_confirm, "reset_confirm").set_active(true);
}

void ParentsCorner::ResetCancel() {
    click();
    if (reset_confirm) reset_confirm->set_active(false);
}

void ParentsCorner::ResetConfirm() {
    if (!reset_confirm || !reset_confirm->active_self()) return;  // only from the confirmation
    click();
    // The saved progress and the run's statics are both reset before the scene load is asked for,
    // so the start-up scene does not begin from old values.
    ProgressReset::reset_all(world().prefs());
    // The run starts over too: a girl chosen before the reset must not stay chosen (character
    // selection's Next would go on with her), nor any stage flag of an earlier visit.
    StaticVariables::resetForNewRun();
    if (Exit* e = exit.get()) e->StopIEnum();
    reset_confirm->set_active(false);
    if (corner) corner->set_active(false);
    world().load_scene(k_start_up_scene);
}

void ParentsCorner::load_statement() {
    const std::filesystem::path file = world().settings().assets_dir / statement_file;
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened leaves this empty, just as an empty file does; parsing is then
    // skipped and `error` keeps "not found". When parsing fails, read_paragraphs puts its own
    // message there.
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error = "not found";
    const std::vector<std::string> paragraphs =
        json.empty() ? std::vector<std::string>{} : ParentsCornerStatement::read_paragraphs(json, error);
    if (paragraphs.empty()) {
        spdlog::warn("ParentsCorner: cannot read {} ({})", file.string(), error);
        m_pages = {"The privacy page could not be read."};
        return;
    }
    // Lines as wide as the text's rect, measured in the font it is drawn in; a little room is
    // kept for the window's other scales, where the glyphs are hinted at other pixel sizes.
    const engine::Text& text = engine::require_field(statement_text, "statement_text");
    // A rect 600 wide gives lines of at most 582. The size is taken once, when the pages are
    // built, so a later change of the rect does not wrap the text again.
    const float width = text.game_object().rect().size.x * k_statement_fill;
    engine::TextMeasure measure(world().settings().assets_dir);
    // Wrapping comes first because pages counts finished lines. The measuring function uses the
    // same font size and weight as the text object; with others, lines could run past the rect or
    // break too early.
    m_pages = ParentsCornerStatement::pages(
        ParentsCornerStatement::wrap(
            paragraphs, width, [&](std::string_view line) { return measure.width(line, text.font_size, text.bold); }),
        statement_height);
}

void ParentsCorner::show_page(int page) {
    if (m_pages.empty()) return;
    // Any page number is accepted and held within the list: with 7 pages, 7 becomes 6 and -1
    // becomes 0. The early return above matters, as an empty list would give an upper bound of -1.
    m_page = std::clamp(page, 0, static_cast<int>(m_pages.size()) - 1);
    // Texts are drawn centred on their rect's height: a short page is filled up with blank lines
    // so that every page starts at the top.
    std::string& text = engine::require_field(statement_text, "statement_text").text;
    text = m_pages[static_cast<std::size_t>(m_page)];
    // A text with 9 line breaks has 10 lines, so at a height of 13 three more are added. Only the
    // shown copy grows; m_pages keeps the page as it was built.
    for (auto lines = std::count(text.begin(), text.end(), '\n') + 1; lines < statement_height; ++lines) text += "\n ";
    // m_page counts from 0 and the display from 1, so index 1 of 7 pages reads "2 / 7".
    if (statement_page) statement_page->text = std::to_string(m_page + 1) + " / " + std::to_string(m_pages.size());
    // Each arrow is hidden where there is no page to go to, so a single page shows neither.
    if (statement_prev) statement_prev->set_active(m_page > 0);
    if (statement_next) statement_next->set_active(m_page + 1 < static_cast<int>(m_pages.size()));
}

void ParentsCorner::StatementNext() {
    click();
    // No check for the last page is needed here, since show_page holds the number in range.
    show_page(m_page + 1);
}

void ParentsCorner::StatementPrev() {
    click();
    show_page(m_page - 1);
}
