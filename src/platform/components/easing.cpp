#include "platform/components/easing.hpp"

#include <cctype>

#include <tweeny/easing.h>

namespace engine {

float ease(Easing easing, float t) {
    using E = tweeny::easing;
    // Each curve runs from 0 to 1 so the result is the eased progress itself; the tweens lerp
    // their own values with it.
    switch (easing) {
        case Easing::Default:
            // A tweeny tween made without `via` is linear (tweenpoint's constructor sets
            // easing::linear). The test EasingTest.DefaultIsTweenysDefault holds us to that.
        case Easing::Linear:
            return E::linear.run(t, 0.0f, 1.0f);
        case Easing::BackIn:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Easing::BackOut:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Easing::ElasticOut:
            return E::elasticOut.run(t, 0.0f, 1.0f);
        case Easing::QuadInOut:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

bool parse_easing(std::string_view name, Easing& out) {
    struct Name {
        std::string_view name;
        Easing easing;
    };
    static constexpr Name k_names[] = {
        {"default", Easing::Default}, {"linear", Easing::Linear},         {"backIn", Easing::BackIn},
        {"backOut", Easing::BackOut}, {"elasticOut", Easing::ElasticOut}, {"quadInOut", Easing::QuadInOut},
    };
    // Scene files are written by hand: "backOut", "backout" and "BackOut" all mean the same.
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    for (const Name& n : k_names) {
        if (same(name, n.name)) {
            out = n.easing;
            return true;
        }
    }
    return false;
}

}  // namespace engine
