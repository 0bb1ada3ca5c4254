#! --scene MainMenu
# The parental gate in front of the page buttons: each wrong answer closes it and opens nothing;
# the third wrong answer in a row locks it for 30 s, during which a page button shows the lock
# instead of a question; when the 30 s are over a question comes again and its right answer opens
# the page. The seed is fixed, so the right button of each question is known: `expect gate` says
# which it is before a wrong one is tapped.
frames 1
tap PrivacyButton
expect active ParentalGate true
expect active GateQuestion true
expect gate GateAnswer2
tap GateAnswer1
expect active ParentalGate false
expect scene MainMenu
expect url none
expect log ParentalGate: wrong answer, 1 in a row

tap MoreAppsButton
expect gate GateAnswer3
tap GateAnswer4
expect active ParentalGate false
expect url none

tap RateButton
expect gate GateAnswer2
tap GateAnswer3
expect active ParentalGate false
expect url none
expect log ParentalGate: wrong answer, 3 in a row: locked for 30 s

# Locked: the lock and the wait, no question to answer.
tap PrivacyButton
expect active ParentalGate true
expect active GateLocked true
expect active GateQuestion false
expect text GateLockedTitle Too many wrong answers.
expect text GateLockedText Please try again in 30 seconds.
tap GateCancelButton
expect active ParentalGate false
expect url none
wait 29.5
tap RateButton
expect active GateLocked true
expect active GateQuestion false
expect text GateLockedText Please try again in 1 second.
tap GateCancelButton

# The 30 s are over: a question again, and its right answer opens the page.
wait 0.5
tap PrivacyButton
expect active GateQuestion true
expect active GateLocked false
expect gate GateAnswer3
tap GateAnswer3
expect active ParentalGate false
expect url privacy/index.html
