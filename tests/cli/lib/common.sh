# Shared start of the command-line checks: the built game, a scratch folder removed at exit, and
# fail, which prints why and ends the check.
set -u
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# runnable PROGRAM: a path that runs PROGRAM here. A build for another machine (make check-cross)
# sets GRITMARCH_EMULATOR, e.g. "qemu-aarch64 -L /", and its programs run through that.
runnable() {
  if [ -z "${GRITMARCH_EMULATOR:-}" ]; then echo "$1"; return; fi
  local dir wrapper
  dir=$(mktemp -d "$tmp/emulated.XXXX")
  wrapper="$dir/$(basename "$1")"
  printf '#!/bin/sh\nexec %s "%s" "$@"\n' "$GRITMARCH_EMULATOR" "$(realpath "$1")" >"$wrapper"
  chmod +x "$wrapper"
  echo "$wrapper"
}
game=$(runnable "$build/gritmarch")
