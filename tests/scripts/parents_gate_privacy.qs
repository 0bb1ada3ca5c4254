#! --scene MainMenu
# The privacy page behind the parental gate: the shield button asks the question first and opens
# nothing yet; the right answer (read with `expect gate`, the seed being fixed) closes the gate
# and opens the page shipped with the game, whose address the log shows.
frames 1
tap PrivacyButton
expect active ParentalGate true
expect text GateTitle For grown-ups
expect url none
expect gate 114
tap GateKey1
tap GateKey1
tap GateKey4
expect active ParentalGate false
expect url privacy/index.html
expect log open url file://
expect log privacy/index.html
expect scene MainMenu
