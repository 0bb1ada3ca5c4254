#pragma once
// How the ad controllers' choice fields are written in a scene file:
//
//   engine::AdPosition          "top", "bottom", "top left", "top right", "bottom left",
//                               "bottom right", "center"            (network A's banners)
//   engine::BannerPosition      "top left", "top center", "top right", "bottom left",
//                               "bottom center", "bottom right", "center"   (network B's banner)
//
// Included by the files whose bind() reads such a field. (AdsController.Priority, "NetworkA" or
// "NetworkB", is read in AdsController.cpp with read_word below.)

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/components/field_codec.hpp"
#include "platform/sdk/network_a_types.hpp"
#include "platform/sdk/network_b_sdk.hpp"

namespace ads_field_codecs {

// The match is on the whole string and case-sensitive: "networka" or "Top" is refused. When
// nothing matches, `out` is left as it was.
template <class E, std::size_t N>
void read_word(E& out, const nlohmann::json& v, engine::FieldResolver& r,
               const std::array<std::pair<std::string_view, E>, N>& words) {
    // Built up during the search, so a failed read can name the words in table order, for Priority
    // "NetworkB, NetworkA".
    std::string list;
    for (const auto& [word, value] : words) {
        // The type is tested first because get<std::string>() throws on a JSON value that is not a
        // string; a number or null just matches no word and ends in fail().
        if (v.is_string() && v.get<std::string>() == word) {
            out = value;
            return;
        }
        list += (list.empty() ? "" : ", ") + std::string(word);
    }
    r.fail("expects one of " + list);
}

}  // namespace ads_field_codecs

template <>
struct engine::FieldCodec<engine::AdPosition> {
    static void read(engine::AdPosition& out, const nlohmann::json& v, engine::FieldResolver& r) {
        using P = engine::AdPosition;
        ads_field_codecs::read_word(out, v, r,
                                    std::array<std::pair<std::string_view, P>, 7>{{{"top", P::Top},
                                                                                   {"bottom", P::Bottom},
                                                                                   {"top left", P::TopLeft},
                                                                                   {"top right", P::TopRight},
                                                                                   {"bottom left", P::BottomLeft},
                                                                                   {"bottom right", P::BottomRight},
                                                                                   {"center", P::Center}}});
    }
};

// Its words differ from AdPosition's: "top center" is valid here and plain "top" is not, and the
// other way round there.
template <>
struct engine::FieldCodec<engine::BannerPosition> {
    static void read(engine::BannerPosition& out, const nlohmann::json& v, engine::FieldResolver& r) {
        using P = engine::BannerPosition;
        ads_field_codecs::read_word(out, v, r,
                                    std::array<std::pair<std::string_view, P>, 7>{{{"top left", P::TopLeft},
                                                                                   {"top center", P::TopCenter},
                                                                                   {"top right", P::TopRight},
                                                                                   {"bottom left", P::BottomLeft},
                                                                                   {"bottom center", P::BottomCenter},
                                                                                   {"bottom right", P::BottomRight},
                                                                                   {"center", P::Center}}});
    }
};
