# A child's first start with advertising on, as a grown-up meets it: the consent dialog with game
# time stopped (the start-up wait waits too), Yes, and no full-screen ad at launch (the app-open
# ad that loaded waits for a return to the game); the main menu's banner at the top; a pause in the Preparation stage shows an interstitial, which the
# back key closes (and nothing else); after that, a trip to the background and back within 3 s
# of game time shows no app-open ad, one after 3 s does. Every request of network A is
# child-directed, non-personalised and rated for all audiences.
frames 2
expect active ConsentDialog true
expect timescale 0
wait 2
expect scene SplashScene
# The app-open ad has loaded; it is not shown at launch, after the answer either.
expect log AppOpenAdManager: AdLoaded Successfully
tap ConsentYesButton
expect active ConsentDialog false
expect timescale 1
expect pref showConsent 1
expect pref setConsent 1
expect log network A request: app-open unit=network-a/quiltora/app-open-1 orientation=portrait npa=1 max_ad_content_rating=G child-directed=1
wait 4.6
expect scene MainMenu
wait 0.6
expect active TestAdBanner true
expect text TestAdBannerLabel Test ad · network A · banner
expect log network A request: banner unit=network-a/quiltora/banner-1 size=320x50 position=top keyword=sewing npa=1 max_ad_content_rating=G child-directed=1

# To the Preparation stage for girl 1 (no full-screen ad was shown to take the taps); the banner
# stays over every screen.
tap PlayButton
wait 3.6
expect scene CharacterSelection
tap Character1
wait 2.5
expect scene LevelSelection
wait 1.5
tap Level1Button
wait 2.6
expect scene PreparationScene
expect active TestAdBanner true

# The pause button asks for an interstitial; network A has one preloaded.
wait 1
tap PauseButton
expect active TestAdOverlay true
expect text TestAdLabel Test ad · network A · interstitial
wait 0.5
expect timescale 0
# The back key closes the ad, as on a phone, and the game underneath does not see it.
key back
expect active TestAdOverlay false
expect active ExitPopup false
expect active PauseLayer true
tap ResumeButton
wait 0.5
expect timescale 1

# Within 3 s of game time: no app-open ad.
wait 1
background
wait 0.5
foreground
expect log _bShowOpenAppNow : False
expect active TestAdOverlay false
# After 3 s: one.
wait 2
background
foreground
expect active TestAdOverlay true
expect text TestAdLabel Test ad · network A · app-open
ad-close
expect active TestAdOverlay false
expect log network A request: interstitial unit=network-a/quiltora/interstitial-1 keyword=sewing npa=1 max_ad_content_rating=G child-directed=1
