#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# --display: the offscreen frame tests draw with Mesa's software GL.
bash scripts/install-deps.sh --display
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release
