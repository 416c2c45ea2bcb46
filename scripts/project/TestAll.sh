#!/bin/bash
# Builds everything and runs every test.
exec "$(dirname "$(realpath "$0")")/../../test.sh"
