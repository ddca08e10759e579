#!/usr/bin/env bash
# Puts a built program where ./run.sh starts it, and takes it away again.
#   scripts/install.sh install BUILD   BUILD: the build folder (build-release)
#   scripts/install.sh uninstall
# ./run.sh reads this file in and calls the functions.
#
# What it writes, and so what uninstall removes:
#   the program folder ($TARVELA_HOME, else $XDG_DATA_HOME/tarvela-desk, by
#   default ~/.local/share/tarvela-desk): TarvelaDesk, tarveladesk.chm,
#   TIPOFDAY.TXT and tarvela-tips.sha256 (the checksum of the tips file as
#   last installed, to tell a file the user edited from one to replace);
#   the menu entry $XDG_DATA_HOME/applications/tarvela-desk.desktop;
#   the icon $XDG_DATA_HOME/icons/hicolor/<size>/apps/tarvela-desk.png.
# The database, the lock and the settings are the program's: neither
# installing nor uninstalling touches them.

tarvela_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Sets data (the user's data folder), home (the program folder) and config
# (the settings folder).
tarvela_folders() {
  data="${XDG_DATA_HOME:-}"
  case "$data" in
    /*) ;;
    *) data="$HOME/.local/share" ;; # unset, empty or relative: the default
  esac
  home="${TARVELA_HOME:-$data/tarvela-desk}"
  config="${XDG_CONFIG_HOME:-}"
  case "$config" in
    /*) ;;
    *) config="$HOME/.config" ;;
  esac
  config="$config/tarvela-desk"
}

# tarvela_put SOURCE TARGET MODE: copies through a temporary name, so the
# target is whole or as it was, and a running program is not disturbed.
tarvela_put() {
  local tmp
  mkdir -p "$(dirname "$2")" || return 1
  tmp=$(mktemp "$2.XXXXXX") || return 1
  if cp "$1" "$tmp" && chmod "$3" "$tmp" && mv -f "$tmp" "$2"; then
    return 0
  fi
  rm -f "$tmp"
  return 1
}

tarvela_sha256() {
  sha256sum < "$1" | cut -d' ' -f1
}

# Succeeds when the tips file FILE is byte for byte the copy installed
# before: the one tarvela-tips.sha256 records, or, for an install made
# before that record was kept, a version of resources/TIPOFDAY.TXT this
# clone has had.
tarvela_tips_unedited() {
  local file="$1" record="$home/tarvela-tips.sha256" want commit
  want=$(tarvela_sha256 "$file")
  if [ -e "$record" ]; then
    [ "$want" = "$(cat "$record")" ]
    return
  fi
  command -v git >/dev/null 2>&1 || return 1
  while read -r commit; do
    if [ "$(git -C "$tarvela_source" show "$commit:resources/TIPOFDAY.TXT" 2>/dev/null | sha256sum | cut -d' ' -f1)" = "$want" ]; then
      return 0
    fi
  done < <(git -C "$tarvela_source" log --format=%H -- resources/TIPOFDAY.TXT 2>/dev/null)
  return 1
}

# The tips file: installed when missing, replaced when the user never
# edited it, kept (and said so) when the user did.
tarvela_install_tips() {
  local new="$1" current="$home/TIPOFDAY.TXT" tmp
  if [ -e "$current" ] && ! tarvela_tips_unedited "$current"; then
    if ! cmp -s "$new" "$current"; then
      echo "run.sh: your edited tips file $current is kept; the new tips are in $tarvela_source/resources/TIPOFDAY.TXT" >&2
    fi
    return 0
  fi
  tarvela_put "$new" "$current" 644 || return 1
  tmp=$(mktemp "$home/tarvela-tips.sha256.XXXXXX") || return 1
  if tarvela_sha256 "$new" > "$tmp" && chmod 644 "$tmp" && mv -f "$tmp" "$home/tarvela-tips.sha256"; then
    return 0
  fi
  rm -f "$tmp"
  return 1
}

# The menu entry and the icon; a failure is reported and the program
# starts all the same.
tarvela_install_menu() {
  local build="$1" icons="$data/icons/hicolor" png size
  for png in "$build"/icons/hicolor/*/apps/tarvela-desk.png; do
    [ -e "$png" ] || continue
    size=$(basename "$(dirname "$(dirname "$png")")")
    tarvela_put "$png" "$icons/$size/apps/tarvela-desk.png" 644 || return 1
  done
  tarvela_icon_cache
  "$tarvela_source/scripts/desktop-entry.sh" "$home/TarvelaDesk" "$data/applications/tarvela-desk.desktop"
}

# A theme cache left from before would hide a new icon, or show a removed one.
tarvela_icon_cache() {
  local icons="$data/icons/hicolor"
  if [ -e "$icons/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null 2>&1; then
    gtk-update-icon-cache -q -t -f "$icons" || true
  fi
}

# tarvela_install BUILD: the program, its help page and its tips into the
# program folder, then the menu entry and the icon. Sets home to the
# program folder's absolute path.
tarvela_install() {
  local build="$1"
  tarvela_folders
  mkdir -p "$home"
  home=$(cd "$home" && pwd)
  tarvela_put "$build/program/TarvelaDesk" "$home/TarvelaDesk" 755
  tarvela_put "$build/program/tarveladesk.chm" "$home/tarveladesk.chm" 644
  tarvela_install_tips "$build/program/TIPOFDAY.TXT"
  if ! tarvela_install_menu "$build"; then
    echo "run.sh: Tarvela Desk could not be put into the desktop's menu ($data)" >&2
  fi
}

# Removes what tarvela_install wrote, but for a tips file the user edited,
# and says what stays where: the database and the settings.
tarvela_uninstall() {
  tarvela_folders
  local f png removed=() kept=()
  if [ -d "$home" ]; then
    home=$(cd "$home" && pwd)
    if [ -e "$home/TIPOFDAY.TXT" ]; then
      if tarvela_tips_unedited "$home/TIPOFDAY.TXT"; then
        rm -f "$home/TIPOFDAY.TXT" && removed+=("$home/TIPOFDAY.TXT")
      else
        kept+=("your edited tips file $home/TIPOFDAY.TXT")
      fi
    fi
    for f in TarvelaDesk tarveladesk.chm tarvela-tips.sha256; do
      if [ -e "$home/$f" ]; then rm -f "$home/$f" && removed+=("$home/$f"); fi
    done
  fi
  if [ -e "$data/applications/tarvela-desk.desktop" ]; then
    rm -f "$data/applications/tarvela-desk.desktop" && removed+=("$data/applications/tarvela-desk.desktop")
  fi
  for png in "$data"/icons/hicolor/*/apps/tarvela-desk.png; do
    if [ -e "$png" ]; then rm -f "$png" && removed+=("$png"); fi
  done
  tarvela_icon_cache
  if [ ${#removed[@]} -eq 0 ]; then
    echo "Tarvela Desk was not installed here: nothing removed."
  else
    echo "Removed:"
    printf '  %s\n' "${removed[@]}"
  fi
  if [ -d "$home" ] && ! rmdir "$home" 2>/dev/null; then
    if [ -e "$home/tarvela.mdb" ]; then kept+=("your database $home/tarvela.mdb"); fi
    kept+=("the program folder $home, with what it still holds:")
    while IFS= read -r f; do kept+=("  $f"); done < <(cd "$home" && ls -A)
  fi
  if [ -d "$config" ]; then kept+=("your settings in $config"); fi
  if [ ${#kept[@]} -gt 0 ]; then
    echo "Kept (delete what you no longer want yourself):"
    printf '  %s\n' "${kept[@]}"
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  case "${1:-}" in
    install) [ $# -eq 2 ] || { echo "usage: $0 install BUILD" >&2; exit 2; }; tarvela_install "$2" ;;
    uninstall) tarvela_uninstall ;;
    *) echo "usage: $0 install BUILD | uninstall" >&2; exit 2 ;;
  esac
fi
