#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target skiffmelee
exec build/release/skiffmelee "$@"
