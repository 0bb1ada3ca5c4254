#! --offline
# The screenshot number at the top of the range: K writes Screenshot2147483647.png and the number
# stays there for the next one rather than wrapping to a negative number.
set pref showConsent 1
set pref Screenshot 2147483647
frames 2
key K
frames 1
expect log Screenshot2147483647.png
expect pref Screenshot 2147483647
key K
frames 1
expect pref Screenshot 2147483647
