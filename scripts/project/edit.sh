#!/bin/bash
# In the folder of one target: opens the folder in the user's editor, or else in the file manager.
exec ${VISUAL:-xdg-open} "$PWD"
