# exit: 2
# Tapping an object that is not in the scene is a script error, not a failed check.
frames 1
tap NoObjectOfThisName
