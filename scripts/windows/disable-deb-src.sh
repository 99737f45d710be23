#!/usr/bin/env bash
# Takes away the source entries that enable-deb-src.sh added (its own files
# in /etc/apt/sources.list.d/, nothing else) and updates the package lists,
# so that apt is left as it was before the Windows libraries were fetched.
# Does nothing when those files are not there.
set -euo pipefail
list=/etc/apt/sources.list.d/toyphone-deb-src.sources
removed=0
for f in "$list" "${list%.sources}.list"; do
  if [[ -e $f ]]; then
    rm -f "$f"
    removed=1
  fi
done
if ((removed)); then
  echo "disable-deb-src: removed Debian's source entries that the build added ($list); updating the package lists"
  apt-get update -qq
fi
