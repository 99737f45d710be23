#!/usr/bin/env bash
# Installs whatever Debian packages from scripts/apt-packages.txt (or from
# the lists named on the command line) are missing. Runs apt-get when we
# are root; otherwise says exactly what to install.
#   scripts/setup.sh [LIST...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lists=("$@")
((${#lists[@]})) || lists=("$here/apt-packages.txt")
mapfile -t wanted < <(cat "${lists[@]}" | grep -v -E '^\s*(#|$)')
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "setup: these Debian packages are missing; please run:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
# Node packages used by the asset pipeline. Node.js may come from Debian or
# from elsewhere (some machines ship a Node.js that bundles npm and conflicts
# with Debian's npm package), so look for the command, not the package.
if [[ -f "$here/../tools/assets/package.json" ]]; then
  if ! command -v npm >/dev/null; then
    if [[ $(id -u) -eq 0 ]]; then
      echo "setup: installing nodejs npm"
      export DEBIAN_FRONTEND=noninteractive
      apt-get update -qq
      apt-get install -y -qq --no-install-recommends nodejs npm
    else
      echo "setup: npm is missing; please run: sudo apt-get install nodejs npm" >&2
      exit 1
    fi
  fi
  if [[ ! -d "$here/../tools/assets/node_modules" || "$here/../tools/assets/package-lock.json" -nt "$here/../tools/assets/node_modules" ]]; then
    (cd "$here/../tools/assets" && npm ci --no-audit --no-fund --loglevel=error && touch node_modules)
  fi
fi
