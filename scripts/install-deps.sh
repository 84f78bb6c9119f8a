#!/usr/bin/env bash
# Installs the Debian packages the game builds against, only those that are missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev libpugixml-dev zlib1g-dev libzstd-dev libvorbis-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream
)
# `--fuzz` adds clang and its sanitizer runtimes for the map reader's fuzzer.
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-14-dev)
# `--maps` adds Tiled, the map editor, to check that every map survives being saved by it.
[ "${1:-}" = "--maps" ] && packages+=(tiled python3)
# `--window-bench` adds a virtual display with Mesa's software OpenGL, to time the windowed game.
[ "${1:-}" = "--window-bench" ] && packages+=(xvfb xauth libgl1-mesa-dri mesa-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}" || {
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
