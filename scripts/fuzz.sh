#!/usr/bin/env bash
# Builds the game and its fuzz targets with clang 14 (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and fuzzes each target for a fixed time, from its seed corpus in
# tests/fuzz/<target>, with a fixed seed so a run repeats (a slower machine tries a prefix of the
# same inputs); any crash, leak, sanitizer report or broken round trip fails the run.
#   bash scripts/fuzz.sh [SECONDS per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
bash scripts/install-deps.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
for target in build/fuzz/*_fuzz; do
  name="$(basename "$target")"
  # New inputs go into a scratch copy of the corpus, so a run leaves the repository as it was.
  mkdir -p "$work/$name"
  cp -r "tests/fuzz/$name/." "$work/$name/"
  echo "fuzz: $name for ${seconds}s"
  if ! "$target" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$work/" -print_final_stats=0 "$work/$name" >"$work/$name.log" 2>&1; then
    tail -60 "$work/$name.log"
    for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
      [ -e "$crash" ] && { echo "fuzz: the input that fails, as base64:"; base64 "$crash"; }
    done
    echo "fuzz: $name FAILED"
    failed=1
  else
    grep -E "^#[0-9]+.*(DONE|pulse)" "$work/$name.log" | tail -1 || true
  fi
done
if [ "$failed" -ne 0 ]; then echo "fuzz: findings above"; exit 1; fi
echo "fuzz: every target ran ${seconds}s without a finding"
