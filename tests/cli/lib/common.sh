# Shared start of the command-line checks: the built game, a scratch folder removed at exit, and
# fail, which prints why and ends the check.
set -u
build=$1
game="$build/gritmarch"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
