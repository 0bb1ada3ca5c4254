#pragma once
// A girl's look as the wardrobe keeps it: the cloth of her dress and the item of each kind she
// wore when her last Dress-up ended with its coin panel, under the keys PrefsKeys::WardrobeKey.
// Dress-up says what she wears (workshop/tools/KeepLook); character selection and the wardrobe
// dress her figure from it with the Dress-up pictures (menus/DressedLook).
//
//   Look                cloth (0 = never dressed) and the four items (0 = none, 1 to 5)
//   read / keep         from and to the saved keys; values out of range read as none
//   pictures            her plain figure, her dress (with or without the bag), the items

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Prefs;
}

namespace SavedLook {

enum class Item { Sandals, Buttons, Clips, Bag };
inline constexpr std::array<Item, 4> k_items{Item::Sandals, Item::Buttons, Item::Clips, Item::Bag};
inline constexpr int k_items_per_kind = 5;
inline constexpr int k_girls = 3;

struct Look {
    int cloth = 0;               // 0: she has not finished a dress
    std::array<int, 4> items{};  // by Item; 0: none of that kind worn

    int item(Item kind) const { return items[static_cast<std::size_t>(kind)]; }
    void set_item(Item kind, int number) { items[static_cast<std::size_t>(kind)] = number; }
    bool operator==(const Look&) const = default;
};

// The cloth of the dress girl `girl` makes: each girl has her own print ("Stage-2/N").
inline int cloth_of(int girl) { return girl; }

// Girls 1 to 3; any other number reads as never dressed and keeps nothing.
Look read(const engine::Prefs& prefs, int girl);
void keep(engine::Prefs& prefs, int girl, const Look& look);

// Whether there is a picture of her in that dress: a cloth of hers, not another girl's (a save
// edited by hand) and not none.
bool wears_dress(int girl, const Look& look);

// Her figure in the plain shirt (the earlier stages' pictures), "Stage-1/Character/G-2".
std::string plain_sprite(int girl);
std::string plain_eyes_sprite(int girl);   // her blink over it
std::string plain_happy_sprite(int girl);  // her happy face over it

// Her figure in her dress (Dress-up's pictures): holding a bag bends her arm.
std::string dress_sprite(int girl, bool with_bag);
std::string dress_eyes_sprite(int girl);
std::string dress_happy_sprite(int girl);

// "Stage-4/Sandles/3" for (Sandals, 3); the folder names are Dress-up's, "BUttons" included.
std::string item_sprite(Item kind, int number);
// The number of the item a worn object shows, from its sprite: 0 when it is not one of the kind.
int item_number(Item kind, std::string_view sprite);

}  // namespace SavedLook
