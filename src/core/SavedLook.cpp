/*
 * Turns a girl's saved numbers into a Look and back, and builds or takes apart the sprite names
 * that show it. read and keep go through the same keys and the same girl check, so what one stores
 * the other finds. Values are checked only on the way in: keep writes them as given and read drops
 * those out of range.
 */
#include "core/SavedLook.hpp"

#include "core/PrefsKeys.hpp"
#include "platform/storage/prefs.hpp"

namespace SavedLook {

namespace {

// Index 0 of k_WardrobeParts is the cloth and the items follow in Item's order, so Clips (2) uses
// part 3. Reordering either list alone would tie saved numbers to the wrong kind.
std::string_view part_of(Item kind) { return PrefsKeys::k_WardrobeParts[static_cast<std::size_t>(kind) + 1]; }
constexpr std::string_view k_cloth_part = PrefsKeys::k_WardrobeParts[0];

std::string_view folder_of(Item kind) {
    switch (kind) {
        case Item::Sandals:
            return "Stage-4/Sandles/";
        case Item::Buttons:
            return "Stage-4/BUttons/";
        case Item::Clips:
            return "Stage-4/Clips/";
        case Item::Bag:
            return "Stage-4/Bags/";
    }
    return {};
}

bool known_girl(int girl) { return girl >= 1 && girl <= k_girls; }

// With highest 5, the value 5 stays 5, while 6, 0 and -1 become 0.
int in_range(int value, int highest) { return value >= 1 && value <= highest ? value : 0; }

std::string figure(std::string_view stage, int girl, std::string_view suffix) {
    return std::string(stage) + "/Character/G-" + std::to_string(girl) + std::string(suffix);
}

}  // namespace

Look read(const engine::Prefs& prefs, int girl) {
    Look look;
    if (!known_girl(girl)) return look;
    look.cloth =
        in_range(prefs.get_int(PrefsKeys::WardrobeKey(girl, k_cloth_part), PrefsKeys::k_DefaultValue), k_girls);
    for (Item kind : k_items)
        look.set_item(kind,
                      in_range(prefs.get_int(PrefsKeys::WardrobeKey(girl, part_of(kind)), PrefsKeys::k_DefaultValue),
                               k_items_per_kind));
    return look;
}

// Zeros are written too, so a kind she no longer wears replaces the number saved before.
void keep(engine::Prefs& prefs, int girl, const Look& look) {
    if (!known_girl(girl)) return;
    prefs.set_int(PrefsKeys::WardrobeKey(girl, k_cloth_part), look.cloth);
    for (Item kind : k_items) prefs.set_int(PrefsKeys::WardrobeKey(girl, part_of(kind)), look.item(kind));
}

bool wears_dress(int girl, const Look& look) { return known_girl(girl) && look.cloth == cloth_of(girl); }

std::string plain_sprite(int girl) { return figure("Stage-1", girl, ""); }
std::string plain_eyes_sprite(int girl) { return figure("Stage-1", girl, "-eyes"); }
std::string plain_happy_sprite(int girl) { return figure("Stage-1", girl, "-happy"); }

std::string dress_sprite(int girl, bool with_bag) { return figure("Stage-4", girl, with_bag ? "/1" : ""); }
std::string dress_eyes_sprite(int girl) { return figure("Stage-4", girl, "-eyes"); }
std::string dress_happy_sprite(int girl) { return figure("Stage-4", girl, "-happy"); }

std::string item_sprite(Item kind, int number) { return std::string(folder_of(kind)) + std::to_string(number); }

int item_number(Item kind, std::string_view sprite) {
    const std::string_view folder = folder_of(kind);
    if (!sprite.starts_with(folder)) return 0;
    const std::string_view rest = sprite.substr(folder.size());
    // Exactly one digit is accepted: after the folder, "3" gives 3, while "0", "6" and "12" give
    // 0. A k_items_per_kind above 9 would need a different parse.
    if (rest.size() != 1 || rest[0] < '1' || rest[0] > '0' + k_items_per_kind) return 0;
    return rest[0] - '0';
}

}  // namespace SavedLook
