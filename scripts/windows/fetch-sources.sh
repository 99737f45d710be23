#!/usr/bin/env bash
# Fetches and unpacks Debian's source packages, with Debian's patches
# applied, into DEST/NAME (one folder a package). A package already
# unpacked there is kept, so a rebuild downloads nothing.
#   scripts/windows/fetch-sources.sh DEST PACKAGE...
# The newest source version the archives list is tried first; a mirror
# that lacks it (a security update not yet mirrored) gets the next one.
set -euo pipefail
dest="${1:?usage: fetch-sources.sh DEST PACKAGE...}"
shift
mkdir -p "$dest"
dest="$(cd "$dest" && pwd)"

# Debian's source entries are switched on only while something is fetched,
# and what enable-deb-src.sh added for that is taken away again at the end,
# whether the fetch worked or not.
needed=()
for pkg in "$@"; do
  [[ -f $dest/$pkg/.toyphone-fetched ]] || needed+=("$pkg")
done
((${#needed[@]})) || exit 0
here="$(cd "$(dirname "$0")" && pwd)"
trap '"$here/disable-deb-src.sh"' EXIT
"$here/enable-deb-src.sh"

for pkg in "${needed[@]}"; do
  mapfile -t versions < <(apt-cache showsrc "$pkg" | awk '/^Version:/ { print $2 }' | sort -u -r -V)
  if ((${#versions[@]} == 0)); then
    echo "fetch-sources: apt knows no source package $pkg (are deb-src entries on? scripts/windows/enable-deb-src.sh)" >&2
    exit 1
  fi
  work="$(mktemp -d "$dest/.fetch-$pkg.XXXXXX")"
  fetched=""
  for version in "${versions[@]}"; do
    if (cd "$work" && apt-get source -q "$pkg=$version" >"$work/log" 2>&1); then
      fetched="$version"
      break
    fi
  done
  if [[ -z $fetched ]]; then
    echo "fetch-sources: could not fetch any version of $pkg (${versions[*]}):" >&2
    tail -5 "$work/log" >&2
    rm -rf "$work"
    exit 1
  fi
  unpacked="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)"
  rm -rf "${dest:?}/$pkg"
  mv "$unpacked" "$dest/$pkg"
  echo "$fetched" >"$dest/$pkg/.toyphone-fetched"
  rm -rf "$work"
  echo "fetch-sources: $pkg $fetched"
done
