# The real window: wait for the main menu after the start-up scene, then take a picture.
wait 5
expect scene MainMenu
expect shown PlayButton true
screenshot menu.png
