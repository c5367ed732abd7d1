#!/usr/bin/env bash
# The soak: the autopilot plays every level (16 wins after the training) for many seeds, each
# from a fresh data folder, several at once. A run that has not won its levels by the runner's
# cap of half an hour of game time a level (a stall: fights picked and never fought, a raft held
# on a shore) fails, and so does one that ends any other way than 0. Not part of ctest: it takes
# about a minute of one core per seed.
#   bash scripts/soak.sh [SEEDS (default 14)] [FIRST SEED (default 1)] [JOBS (default: cores)]
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-14}"
first="${2:-1}"
jobs="${3:-$(nproc)}"
program=build/release/skiffmelee
[ -x "$program" ] || { cmake --preset release >/dev/null && cmake --build --preset release --target skiffmelee; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run() {
  local seed="$1"
  if "$program" --headless --autopilot --levels 16 --seed "$seed" --data-dir "$work/data-$seed" \
       >"$work/out-$seed" 2>"$work/err-$seed"; then
    echo "soak: seed $seed: $(grep '^autopilot:' "$work/out-$seed")"
  else
    echo "soak: seed $seed FAILED: $(grep '^autopilot:' "$work/out-$seed" || true)"
    grep -E "skiffmelee:|stage started|level won" "$work/out-$seed" "$work/err-$seed" | tail -4 | sed 's/^/    /'
    touch "$work/failed-$seed"
  fi
}
export -f run
export program work
seq "$first" $((first + seeds - 1)) | xargs -P "$jobs" -I{} bash -c 'run {}'
failed=$(ls "$work" | grep -c '^failed-' || true)
echo "soak: $((seeds - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
