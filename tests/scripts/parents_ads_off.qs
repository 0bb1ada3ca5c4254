# Ads switched off in the parents' corner: the main menu's banner goes at once, a finished stage
# asks for no interstitial from then on, and the main menu asks for no banner. From the start-up
# scene, where the ad hooks live; the consent question counts as answered before.
set pref showConsent 1
wait 5.5
expect scene MainMenu
expect ads MAIN_MENU_smartBanner Thread_ShowBanner
wait 1
expect active TestAdBanner true

# Through the gate (its right answer read with `expect gate`) into the corner: ads off.
tap ParentsButton
expect gate 114
tap GateKey1
tap GateKey1
tap GateKey4
expect active ParentsCorner true
expect text AdsLabel Ads: on
tap AdsToggle
expect pref ShowAds 1
expect text AdsLabel Ads: off
expect sprite AdsToggle Parents/switch-off
frames 1
expect active TestAdBanner false
tap ParentsCloseButton
expect active ParentsCorner false

# Girl 1's Preparation stage to its coin panel, which books the coins and would ask for an
# interstitial with ads on.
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
wait 1.5
drag InchTapeTable ShouderCollider
wait 1.6
drag InchTapeTable ChestCollider
wait 1.6
drag InchTapeTable WaistCollider
wait 1.6
drag InchTapeTable ArmCollider
wait 3.1
drag ClothTable3 Basket
wait 2.1
drag ScissorTablePrep HandCollider
frames 1
drag ChalkTablePrep HandCollider2
drag apronTable ApronCollider 1
wait 1.5
expect var Level1Complete true
wait 3.1
expect pref TotalCoins 100
expect event Complete Level1
expect ads none

# Home: the start-up scene again, then the main menu, which asks for no banner now.
tap CoinsHomeButton
expect scene SplashScene
wait 4.6
expect scene MainMenu
wait 1
expect ads none
expect pref ShowAds 1
