#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# only those that are missing, without questions: as root directly, else
# through sudo. Without either, it names the missing packages and the
# command an administrator runs, and fails, so nothing is built.
set -euo pipefail
packages=(g++ cmake ninja-build qt6-base-dev qt6-multimedia-dev libqt6multimedia6
          gstreamer1.0-plugins-base fonts-dejavu-core poppler-utils libsqlite3-dev)

# Prints, one a line, the packages among the arguments that are not installed.
deps_missing() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      printf '%s\n' "$p"
    fi
  done
}

# Succeeds when sudo may be used: without a password, or with one typed at
# the terminal now.
deps_sudo_works() {
  command -v sudo >/dev/null 2>&1 || return 1
  sudo -n true 2>/dev/null && return 0
  [ -t 0 ] || return 1
  echo "Installing the missing packages needs the administrator's rights: sudo asks for your password."
  sudo -v
}

# Installs the packages among the arguments that are missing.
deps_install() {
  local missing
  mapfile -t missing < <(deps_missing "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  local sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! deps_sudo_works; then
      {
        echo "These packages are missing: ${missing[*]}"
        echo "They cannot be installed without the administrator's rights (neither root nor a working sudo)."
        if command -v sudo >/dev/null 2>&1 && [ ! -t 0 ]; then
          echo "If you may use sudo, run this command in a terminal, where sudo can ask for your password."
        fi
        echo "Ask an administrator to run:"
        echo "  apt-get install ${missing[*]}"
        echo "then run this command again."
      } >&2
      return 1
    fi
    sudo_cmd=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Run as a command (not read in by another script, as the tests do).
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  deps_install "${packages[@]}"
fi
