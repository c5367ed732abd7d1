#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libglm-dev libexpat1-dev libpugixml-dev librecast-dev libsdl2-dev libstb-dev fonts-dejavu-core)
# --display: what a window needs on a machine without a desktop: a virtual screen and Mesa's
# software GL (EGL and GLX) for screenshots under xvfb-run or SDL_VIDEODRIVER=offscreen.
if [ "${1:-}" = "--display" ]; then packages+=(xvfb libgl1-mesa-dri libegl-mesa0 libglx-mesa0); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
