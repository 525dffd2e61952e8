#!/usr/bin/env bash
# The packages CPack makes, unpacked where nothing of the source or build tree is: the Debian
# package into a scratch root (dpkg -x) and the tarball into another folder. The game started
# from each prints its version and, from the Debian package's root, draws offscreen and writes
# a screenshot. Its binaries are stripped and name no folder of this machine's trees.
#   package_test.sh BUILD_FOLDER SOURCE_FOLDER SCREENSHOT
set -euo pipefail
build=$1 source=$2 screenshot=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/landbrush-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

(cd "$build" && cpack -G "DEB;TGZ" -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/*.deb) tgz=$(ls "$work"/out/*.tar.gz)
dpkg-deb --field "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2: $(dpkg-deb --field "$deb" Depends)"

dpkg -x "$deb" "$work/root"
mkdir -p "$work/tar" && tar -xzf "$tgz" -C "$work/tar"
# Nothing may lead back to the trees it was built from.
unset LANDBRUSH_ASSETS_DIR LANDBRUSH_GENERATED_DIR SDL_VIDEODRIVER
export XDG_DATA_HOME=$work/data
for file in "$work"/root/usr/bin/landbrush "$work"/root/usr/lib/landbrush/*.so; do
  readelf -S "$file" | grep -q '\.debug_info' && fail "$file is not stripped"
  grep -qF "$source" "$file" && fail "$file names the source folder $source"
  grep -qF "$build" "$file" && fail "$file names the build folder $build"
done

for game in "$work"/root/usr/bin/landbrush "$work"/tar/*/bin/landbrush; do
  version=$("$game" --version) || fail "$game --version failed"
  echo "$version" | grep -Eq '^Landbrush [0-9]+\.[0-9]+\.[0-9]+ ' || fail "$game --version printed '$version'"
done
echo "package test: $(basename "$deb"), $(basename "$tgz"); $version"
"$work"/root/usr/bin/landbrush --screenshot "$work/shot.png" --frames 30 >"$work/game.log" 2>&1 ||
  { cat "$work/game.log"; fail "the game from the Debian package's root did not run"; }
[ -s "$work/shot.png" ] || fail "no screenshot from the Debian package's root"
mkdir -p "$(dirname "$screenshot")" && cp "$work/shot.png" "$screenshot"
echo "package test: the game from $work/root/usr/bin drew $screenshot"
