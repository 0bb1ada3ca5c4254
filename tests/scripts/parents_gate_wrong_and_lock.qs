#! --scene MainMenu
# The parental gate in front of the page buttons: three digits in words, tapped on its pad. Two
# digits are no answer yet; a wrong third closes it and opens nothing; the third wrong answer in a
# row locks it for 30 s, during which a page button shows the lock instead of a question; when
# the 30 s are over a question comes again, and three more misses lock it for twice as long. A
# right answer opens the page. The seed is fixed, so each question is known: `expect gate` says
# its answer before a wrong one is tapped.
frames 1
expect gate none
tap PrivacyButton
expect active ParentalGate true
expect active GateQuestion true
expect gate 114
expect text GateQuestionText one, one, four
tap GateKey1
tap GateKey1
expect text GateSlot1 1
expect text GateSlot2 1
expect active ParentalGate true
tap GateKey5
expect active ParentalGate false
expect scene MainMenu
expect url none
expect log ParentalGate: wrong answer, 1 in a row

tap MoreAppsButton
expect gate 039
tap GateKey0
tap GateKey0
tap GateKey0
expect active ParentalGate false
expect url none

tap RateButton
expect gate 405
tap GateKey0
tap GateKey0
tap GateKey0
expect active ParentalGate false
expect url none
expect log ParentalGate: wrong answer, 3 in a row: locked for 30 s

# Locked: the lock and the wait, no question to answer.
tap PrivacyButton
expect active ParentalGate true
expect active GateLocked true
expect active GateQuestion false
expect gate none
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

# The 30 s are over: a question again. Three more misses lock it for 60 s.
wait 0.5
tap PrivacyButton
expect active GateQuestion true
expect active GateLocked false
expect gate 605
tap GateKey0
tap GateKey0
tap GateKey0
tap PrivacyButton
expect gate 724
tap GateKey0
tap GateKey0
tap GateKey0
tap PrivacyButton
expect gate 228
tap GateKey0
tap GateKey0
tap GateKey0
expect log ParentalGate: wrong answer, 3 in a row: locked for 60 s
tap PrivacyButton
expect text GateLockedText Please try again in 60 seconds.
tap GateCancelButton
wait 59
tap PrivacyButton
expect active GateLocked true
tap GateCancelButton
wait 1.1

# Its right answer opens the page.
tap PrivacyButton
expect gate 422
expect url none
tap GateKey4
tap GateKey2
tap GateKey2
expect active ParentalGate false
expect url privacy/index.html
expect log ParentalGate: passed
