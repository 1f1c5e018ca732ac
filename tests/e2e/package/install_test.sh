#!/usr/bin/env bash
# `cmake --install BUILD_DIR` into a temporary prefix, then the installed tree checked (check_install.sh).
#
#   install_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
bash "$(dirname "$0")/check_install.sh" "$prefix"
