# The wardrobe, as a child finds it from the start-up scene with ads on: the hanger on the main
# menu opens it, and the menu's banner does not come along (no ad is asked for there). Girls never
# dressed stand in their plain shirts; a tap makes a girl smile and cheer; the back key is ignored
# for the first 3 s, then it goes back to the main menu, as the back arrow does. The consent
# question counts as answered before.
set pref showConsent 1
wait 5.5
expect scene MainMenu
wait 1
expect active TestAdBanner true
expect ads MAIN_MENU_smartBanner Thread_ShowBanner
tap WardrobeButton
expect sound 0
wait 0.5
expect scene Wardrobe
frames 2
expect active TestAdBanner false
expect active Girl1Look false
expect active Girl2Look false
expect active Girl3Look false
expect sprite Girl3 Stage-1/Character/G-3

tap Girl3
frames 2
expect shown Girl3Happy true
expect shown Girl1Happy false
wait 1.6
expect shown Girl3Happy false

wait 5
expect ads none
expect active TestAdBanner false

# The back key, first within 3 s of a fresh visit (ignored), then after them.
tap BackButton
expect sound 0
wait 0.6
expect scene MainMenu
tap WardrobeButton
wait 0.5
expect scene Wardrobe
wait 1
key back
wait 0.6
expect scene Wardrobe
wait 1.5
key back
expect sound 0
wait 0.6
expect scene MainMenu
