#pragma once
// What the game asks of the web page it runs in (quiltora-page.js). Everywhere else these do
// nothing: a desktop, a phone and the Node program have no page.
//
//   in_page()          running in a browser's page (the page's frames drive the game)
//   online()           whether the browser has a connection (navigator.onLine)
//   persist_saves()    the progress was just saved: the page writes it to the browser's storage
//   first_frame()      the first frame is on the screen: the page takes its loading bar away

namespace engine::browser {

bool in_page();
bool online();
void persist_saves();
void first_frame();
void quit();  // the game was left: the page starts it again

}  // namespace engine::browser
