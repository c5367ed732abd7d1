#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the desktop build's, then the
# browser build's (its module under node against the desktop program).
set -euo pipefail
cd "$(dirname "$0")/.."
# --display: the offscreen frame tests draw with Mesa's software GL. --web: the browser build.
bash scripts/install-deps.sh --display --web
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release
bash scripts/build-web.sh
(cd web && node --test tests/)
