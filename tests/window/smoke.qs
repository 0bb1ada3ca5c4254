#! --offline
# The real window: wait for the main menu after the start-up scene, then take a picture.
# A returning player offline: the consent question answered, no ads.
set pref showConsent 1
wait 5
expect scene MainMenu
expect shown PlayButton true
screenshot menu.png
