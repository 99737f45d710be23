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
# On a fresh machine an unattended upgrade often holds the package manager's
# locks for a few minutes: wait for it (and say so) instead of failing.
lock_wait_seconds="${TOYPHONE_APT_LOCK_WAIT:-900}"
apt_locks='^/var/lib/(dpkg/lock(-frontend)?|apt/lists/lock|apt/archives/lock)$'
lock_holder() {
  lslocks -n -r -o COMMAND,PID,PATH 2>/dev/null | awk -v locks="$apt_locks" '$3 ~ locks { print $1 " (process " $2 ")"; exit }'
}
wait_for_package_manager() {
  local holder waited=0
  while holder="$(lock_holder)" && [[ -n "$holder" ]]; do
    if ((waited == 0)); then
      echo "setup: waiting for $holder to finish with the package manager (up to ${lock_wait_seconds} s)..."
    fi
    if ((waited >= lock_wait_seconds)); then
      echo "setup: $holder still holds the package manager after ${lock_wait_seconds} s; trying anyway" >&2
      return
    fi
    sleep 5
    waited=$((waited + 5))
  done
  ((waited == 0)) || echo "setup: the package manager is free after ${waited} s"
}
# Runs apt-get with what it prints kept back, shown whole only when it fails:
# a person reads one line per install, not every dpkg line.
apt_get() {
  wait_for_package_manager
  local log status=0
  log="$(mktemp)"
  # apt waits itself as well, for a lock taken between our look and its start.
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait_seconds" "$@" >"$log" 2>&1 || status=$?
  if ((status != 0)); then
    cat "$log" >&2
    echo "setup: apt-get $* failed (exit $status)" >&2
  fi
  rm -f "$log"
  return "$status"
}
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
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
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
      apt_get update -qq
      apt_get install -y -qq --no-install-recommends nodejs npm
    else
      echo "setup: npm is missing; please run: sudo apt-get install nodejs npm" >&2
      exit 1
    fi
  fi
  if [[ ! -d "$here/../tools/assets/node_modules" || "$here/../tools/assets/package-lock.json" -nt "$here/../tools/assets/node_modules" ]]; then
    (cd "$here/../tools/assets" && npm ci --no-audit --no-fund --loglevel=error && touch node_modules)
  fi
fi
