#pragma once
// A picture of part of a scene for the player to keep: one top-level object and its children
// drawn alone, offscreen, into a new PNG. The object is drawn as on the canvas, so a card that
// covers the canvas fills the picture.

#include <filesystem>

namespace engine {

class GameObject;
class World;

enum class PictureSaved {
    Saved,      // the file is written whole and flushed to the device
    NameTaken,  // something exists under the name already: nothing was written
    Failed,     // no picture (drawing or writing failed; a partial file is removed), logged
};

// `height` pixels tall (at most 8192) and as wide as the canvas' proportion makes it. The file is
// created fresh (storage/new_file.hpp) in a folder that must exist. `root` must be active.
PictureSaved save_picture_png(const World& world, const GameObject& root, const std::filesystem::path& file,
                              int height);

}  // namespace engine
