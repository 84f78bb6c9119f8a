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
# `--cross ARCH` (arm64 or armhf) adds Debian's cross compiler for ARCH, qemu-user to run what it
# builds, and the target's own builds of the libraries above (multiarch, beside the build machine's).
# SDL2_mixer's -dev pulls in JACK's: the build machine's must then be JACK 2's, whose -dev installs
# beside another architecture's (JACK 1's cannot).
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ "${1:-}" = "--cross" ]; then
  arch=${2:-}
  case "$arch" in
    arm64) compiler=g++-aarch64-linux-gnu ;;
    armhf) compiler=g++-arm-linux-gnueabihf ;;
    *) echo "install-deps.sh: --cross needs arm64 or armhf, not '$arch'" >&2; exit 2 ;;
  esac
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    "${sudo_cmd[@]}" dpkg --add-architecture "$arch"
    "${sudo_cmd[@]}" apt-get update
  fi
  target=(libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libbox2d-dev libpugixml-dev
          zlib1g-dev libzstd-dev libvorbis-dev libgtest-dev libgmock-dev libbenchmark-dev)
  packages+=("$compiler" qemu-user libjack-jackd2-dev "${target[@]/%/:$arch}")
fi
# `--box2d-source DIR` adds Debian's source package of Box2D, unpacked into DIR, which the ARM
# builds compile with the game's own flags (cmake/Box2D.cmake says why).
if [ "${1:-}" = "--box2d-source" ] || [ "${3:-}" = "--box2d-source" ]; then
  [ "${1:-}" = "--box2d-source" ] && box2d_dir=${2:-} || box2d_dir=${4:-}
  [ -n "$box2d_dir" ] || { echo "install-deps.sh: --box2d-source needs a folder" >&2; exit 2; }
  packages+=(dpkg-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}" || {
    "${sudo_cmd[@]}" apt-get update
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  }
fi
if [ -n "${box2d_dir:-}" ] && [ ! -f "$box2d_dir/include/box2d/box2d.h" ]; then
  # Source packages come from the same mirrors as the binary ones, once apt is told to list them.
  if ! apt-cache showsrc box2d 2>/dev/null | grep -q '^Package: box2d'; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
    else
      . /etc/os-release
      printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\n' "$VERSION_CODENAME"
    fi | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update
  fi
  fetch=$(mktemp -d)
  (cd "$fetch" && apt-get source box2d)
  rm -rf "$box2d_dir" && mkdir -p "$(dirname "$box2d_dir")"
  mv "$fetch"/box2d-*/ "$box2d_dir"
  rm -rf "$fetch"
fi
