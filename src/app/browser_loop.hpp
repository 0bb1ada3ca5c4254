#pragma once
// The game's frames in a web page: the browser calls for each one (at the display's rate, none
// while the tab is hidden) instead of a loop that would never give the page back its thread.

namespace engine {
class Backend;
class World;
}  // namespace engine

namespace app {

// Starts the page's frames and does not come back; at quit the World is shut down and the page
// told. Only in a page (engine::browser::in_page()).
void run_in_browser(engine::World& world, engine::Backend& backend);

}  // namespace app
