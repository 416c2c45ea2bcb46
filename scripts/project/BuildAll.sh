#!/bin/bash
# Builds everything of the checkout with the default preset.
exec "$(dirname "$(realpath "$0")")/../build.sh" default
