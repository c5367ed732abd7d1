#!/usr/bin/env bash
# Builds the browser build into build/web: the game module (skiffmelee.js, .wasm, .data).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --web
# emscripten's own tools are node programs that need Debian's node modules.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web
