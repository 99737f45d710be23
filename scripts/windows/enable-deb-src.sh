#!/usr/bin/env bash
# Makes Debian's source packages reachable for `apt-get source`: for every
# Debian archive the machine already installs from, the same archive's
# source entries, in a file of our own beside the existing ones. The
# existing files are left as they are. Does nothing when source entries are
# already there. Needs root, as any apt set-up does.
set -euo pipefail
list=/etc/apt/sources.list.d/toyphone-deb-src.sources

if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  exit 0
fi
if [[ $(id -u) -ne 0 ]]; then
  echo "enable-deb-src: Debian's source entries are off; as root, add deb-src entries for the archives" >&2
  echo "  in /etc/apt/sources.list.d/ (or run this script as root), then apt-get update" >&2
  exit 1
fi

# deb822 files: each stanza whose Types name "deb" and whose URIs are a
# Debian archive, again with Types: deb-src. One-line files: each "deb"
# line of a Debian archive as a "deb-src" line.
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f && $f != "$list" ]] || continue
    awk '
      function flush() {
        if (stanza != "" && types ~ /(^|[ \t])deb([ \t]|$)/ && uris ~ /\/debian(-security)?\/?([ \t]|$)/) {
          sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src", stanza)
          sub(/^\n/, "", stanza)
          print stanza "\n"
        }
        stanza = ""; types = ""; uris = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^#/ { next }
      {
        stanza = stanza (stanza == "" ? "" : "\n") $0
        if ($1 == "Types:") { types = $0; sub(/^Types:/, "", types) }
        if ($1 == "URIs:") { uris = $0 " "; sub(/^URIs:/, "", uris) }
      }
      END { flush() }
    ' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] || continue
    awk '$1 == "deb" && $0 ~ /\/debian(-security)?\/? / { $1 = "deb-src"; print "# " $0 }' "$f"
  done
} >"$list.tmp"

# One-line entries were kept as comments above only to find them; deb822
# cannot hold them, so they go to a .list file of their own.
grep '^# deb-src ' "$list.tmp" | sed 's/^# //' >"${list%.sources}.list.tmp" || true
grep -v '^# deb-src ' "$list.tmp" >"$list" || true
rm -f "$list.tmp"
if [[ -s ${list%.sources}.list.tmp ]]; then
  mv "${list%.sources}.list.tmp" "${list%.sources}.list"
else
  rm -f "${list%.sources}.list.tmp"
fi
if [[ ! -s $list ]]; then
  rm -f "$list"
fi
if [[ ! -e $list && ! -e ${list%.sources}.list ]]; then
  echo "enable-deb-src: found no Debian archive in /etc/apt/sources.list{,.d} to take source entries from" >&2
  exit 1
fi
echo "enable-deb-src: added Debian's source entries ($list); updating the package lists"
apt-get update -qq
