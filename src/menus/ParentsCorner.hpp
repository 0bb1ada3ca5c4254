#pragma once
// ParentsCorner: the grown-ups' settings, behind the parental gate (the small "ParentsButton" of
// the main menu passes the gate to Open).
//
//   ToggleMusic / ToggleSound   the background music / every other sound, saved at once
//                               (SoundSettings) and obeyed at once by every audio source
//   ToggleAds                   "ShowAds" = 1 (ads off) or back to 0; the ad hooks read it at every
//                               call, so no banner, interstitial or app-open ad is asked for
//   ResetProgress               asks first (the confirmation card)
//   ResetConfirm / ResetCancel  reset all progress (ProgressReset: the save replaced at once by a
//                               fresh one, settings kept), the run's game state back to its start,
//                               then the start-up scene; or keep everything
//   StatementNext / ..Prev      the pages of what the game saves and sends: the privacy page's
//                               own text (ParentsCornerStatement), in lines as wide as the
//                               statement_text's rect
//   Open / Close                ParentsCloseButton closes the corner
//
// Each toggle shows its state twice, by its switch sprite (on_sprite / off_sprite) and in its
// label's words ("Music: on").

#include <string>
#include <vector>

#include "core/audioPlay.hpp"
#include "menus/Exit.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/text.hpp"
#include "platform/objects/object.hpp"
#include "platform/scene/registry.hpp"

class ParentsCorner : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> corner;        // "ParentsCorner", hidden in the scene
    engine::Ref<engine::GameObject> card;          // pops in when the corner opens
    engine::Ref<engine::GameObject> music_toggle;  // "MusicToggle", its image is the switch
    engine::Ref<engine::GameObject> sound_toggle;  // "SoundToggle"
    engine::Ref<engine::GameObject> ads_toggle;    // "AdsToggle"
    engine::Ref<engine::Text> music_label;
    engine::Ref<engine::Text> sound_label;
    engine::Ref<engine::Text> ads_label;
    engine::Ref<engine::GameObject> reset_confirm;  // the confirmation card, hidden until asked
    engine::Ref<engine::Text> statement_text;
    engine::Ref<engine::Text> statement_page;  // "2 / 7"
    engine::Ref<engine::GameObject> statement_prev;
    engine::Ref<engine::GameObject> statement_next;
    engine::Ref<Exit> exit;  // blocks the back key while the scene changes
    std::string on_sprite;
    std::string off_sprite;
    std::string statement_file = "privacy/statement.json";  // under the assets folder
    int statement_height = 13;                              // lines per page

    void start() override;

    void Open();
    void Close();
    void ToggleMusic();
    void ToggleSound();
    void ToggleAds();
    void ResetProgress();
    void ResetConfirm();
    void ResetCancel();
    void StatementNext();
    void StatementPrev();

    bool is_open() const { return corner && corner->active_self(); }
    const std::vector<std::string>& statement_pages() const { return m_pages; }
    int statement_index() const { return m_page; }

    static void bind(engine::ClassBinder<ParentsCorner>& b);

private:
    void click();
    void show_settings();
    void show_toggle(const engine::Ref<engine::GameObject>& toggle, const engine::Ref<engine::Text>& label,
                     const char* field, const char* words, bool on);
    void load_statement();
    void show_page(int page);

    std::vector<std::string> m_pages;
    int m_page = 0;
    engine::Ref<audioPlay> m_sound;
};
