#pragma once
// ConsentScript: the advertising consent dialog, asked until a parent answers it. It lives in the
// start-up scene and across scene loads (one per run), and on its first frame opens the dialog
// (and stops game time) while the saved "showConsent" is 0.
//
//   Yes, No     close the dialog, let time run, store the answer ("setConsent" 1 or 0) and
//               "showConsent" = 1: not asked again
//   Decline     closes it for this run ("setConsent" 0); asked again at the next start
//   openPrivacyPolicy   opens the privacy page and stores "showConsent" = 1; the dialog stays
//               open and time stays stopped until it is answered
//
// The first app-open ad waits until the dialog is answered (AppOpenAdManager): a grown-up asked
// about ads is not shown one over the question. The answer is kept; the ads themselves are non-personalised and
// child-directed whatever it is (NetworkAAds, NetworkBAdsInitializer, AppOpenAdManager).

#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/objects/object.hpp"
#include "platform/scene/registry.hpp"

class ConsentScript : public engine::Behaviour {
public:
    std::string PrivacyPolicy;  // a page under the assets folder, or a web address
    engine::Ref<engine::GameObject> dialog;

    // Whether the dialog is on the screen now, waiting for an answer.
    static bool asking();

    void awake() override;
    void start() override;
    void on_application_quit() override;

    bool showConsent() const;
    bool getuserconsent() const;
    void ShowConsentDialog();
    void Yes();
    void No();
    void Decline();
    void openPrivacyPolicy();

    static void bind(engine::ClassBinder<ConsentScript>& b);

private:
    void close_dialog();
    static inline engine::Ref<ConsentScript> s_instance;  // the one of this run
};
