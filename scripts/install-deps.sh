#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
#   --display: what a window needs on a machine without a desktop: a virtual screen and Mesa's
#              software GL (EGL and GLX) for screenshots under xvfb-run or SDL_VIDEODRIVER=offscreen.
#   --web:     the browser build and its tests: emscripten, node and npm, chromium, and the npm
#              packages pinned in web/package-lock.json (expat's C sources, the navigation port,
#              the page's server and the browser driver).
#   --fuzz:    clang 14 and its fuzzer and sanitizer runtimes, for the clang build and the
#              libFuzzer targets (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libglm-dev libexpat1-dev libpugixml-dev librecast-dev libsdl2-dev libstb-dev fonts-dejavu-core)
web=0
for flag in "$@"; do
  case "$flag" in
    --display) packages+=(xvfb libgl1-mesa-dri libegl-mesa0 libglx-mesa0) ;;
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    --web)
      web=1
      packages+=(emscripten chromium)
      # A machine may carry node and npm from elsewhere; Debian's are only wanted without them.
      command -v node >/dev/null || packages+=(nodejs)
      command -v npm >/dev/null || packages+=(npm)
      ;;
    *) echo "install-deps.sh: unknown flag $flag (--display, --web, --fuzz)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The npm packages, exactly as locked; again only when the lock changed since the last install.
if [ "$web" = 1 ] && ! cmp -s web/package-lock.json web/node_modules/.installed-lock.json 2>/dev/null; then
  (cd web && npm ci --ignore-scripts --no-audit --no-fund && cp package-lock.json node_modules/.installed-lock.json)
fi
