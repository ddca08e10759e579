#!/usr/bin/env bash
# The install and uninstall of ./run.sh (scripts/install.sh) over a fake
# build, and the missing-package rule of scripts/deps.sh with fake apt-get,
# sudo and id: in a temporary home, without the network, installing nothing.
#   tests/scripts/tst_scripts.sh SOURCE_FOLDER
set -uo pipefail
src=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # check DESCRIPTION COMMAND...
  local what="$1"; shift
  "$@" || fail "$what"
}
same() { cmp -s "$1" "$2"; }

export HOME="$T/home" XDG_DATA_HOME="$T/data" XDG_CONFIG_HOME="$T/config"
unset TARVELA_HOME
mkdir -p "$HOME"
home="$XDG_DATA_HOME/tarvela-desk"

# A clone of its own: the install scripts and a tips file with a history of
# two versions (an install made before the tips checksum was kept holds one
# of them).
clone="$T/clone"
mkdir -p "$clone/scripts" "$clone/resources"
cp "$src/scripts/install.sh" "$src/scripts/desktop-entry.sh" "$clone/scripts/"
have_git=0
if command -v git >/dev/null 2>&1; then
  have_git=1
  git -C "$clone" init -q
  printf 'Old tip one.\n' > "$clone/resources/TIPOFDAY.TXT"
  git -C "$clone" add -A && git -C "$clone" -c user.name=t -c user.email=t@t commit -qm one
  printf 'Old tip one.\nOld tip two.\n' > "$clone/resources/TIPOFDAY.TXT"
  git -C "$clone" add -A && git -C "$clone" -c user.name=t -c user.email=t@t commit -qm two
fi

# The fake build.
build="$T/build"
mkdir -p "$build/program" "$build/icons/hicolor/16x16/apps" "$build/icons/hicolor/256x256/apps"
printf '#!/bin/sh\necho one\n' > "$build/program/TarvelaDesk"
chmod 755 "$build/program/TarvelaDesk"
echo '<html>help</html>' > "$build/program/tarveladesk.chm"
echo png16 > "$build/icons/hicolor/16x16/apps/tarvela-desk.png"
echo png256 > "$build/icons/hicolor/256x256/apps/tarvela-desk.png"
tips() { printf '%s\n' "$@" > "$build/program/TIPOFDAY.TXT"; }
install_() { bash "$clone/scripts/install.sh" install "$build" 2> "$T/err"; }

# A first install.
tips "Tip one."
check "first install succeeds" install_
check "program installed" test -x "$home/TarvelaDesk"
check "help installed" same "$build/program/tarveladesk.chm" "$home/tarveladesk.chm"
check "tips installed" same "$build/program/TIPOFDAY.TXT" "$home/TIPOFDAY.TXT"
check "tips checksum kept" test -s "$home/tarvela-tips.sha256"
check "menu entry names the installed program" \
  grep -qxF "Exec=\"$home/TarvelaDesk\"" "$XDG_DATA_HOME/applications/tarvela-desk.desktop"
check "icons installed" same "$build/icons/hicolor/256x256/apps/tarvela-desk.png" \
  "$XDG_DATA_HOME/icons/hicolor/256x256/apps/tarvela-desk.png"
check "no temporary file left" test "$(ls -A "$home" | wc -l)" -eq 4
# What the program itself writes there.
echo database > "$home/tarvela.mdb"
mkdir -p "$XDG_CONFIG_HOME/tarvela-desk"
echo '[Settings]' > "$XDG_CONFIG_HOME/tarvela-desk/Tarvela Desk.ini"
cp "$home/tarvela.mdb" "$T/db.before"

# An upgrade: a tips file never edited takes the new tips; the new program
# replaces the old; the database stays.
tips "Tip one." "Tip two."
printf '#!/bin/sh\necho two\n' > "$build/program/TarvelaDesk"
check "upgrade succeeds" install_
check "unedited tips replaced" same "$build/program/TIPOFDAY.TXT" "$home/TIPOFDAY.TXT"
check "program replaced" test "$("$home/TarvelaDesk")" = two
check "database kept" same "$T/db.before" "$home/tarvela.mdb"
check "settings kept" grep -q Settings "$XDG_CONFIG_HOME/tarvela-desk/Tarvela Desk.ini"
check "nothing said" test ! -s "$T/err"

# Tips the user edited are kept, and the run says so.
echo "My own tip." >> "$home/TIPOFDAY.TXT"
cp "$home/TIPOFDAY.TXT" "$T/edited"
tips "Tip one." "Tip two." "Tip three."
check "upgrade over edited tips succeeds" install_
check "edited tips kept" same "$T/edited" "$home/TIPOFDAY.TXT"
check "kept tips told" grep -q "edited tips file .* is kept" "$T/err"
# ... at every later run too.
check "second upgrade succeeds" install_
check "edited tips still kept" same "$T/edited" "$home/TIPOFDAY.TXT"

# A tips file the user deleted comes back.
rm "$home/TIPOFDAY.TXT"
check "install after deleted tips succeeds" install_
check "missing tips installed" same "$build/program/TIPOFDAY.TXT" "$home/TIPOFDAY.TXT"

# An install from before the checksum was kept: a tips file equal to a
# version the clone has had is replaced, any other kept.
if [ $have_git = 1 ]; then
  rm "$home/tarvela-tips.sha256"
  printf 'Old tip one.\n' > "$home/TIPOFDAY.TXT"
  check "upgrade of an old install succeeds" install_
  check "old unedited tips replaced" same "$build/program/TIPOFDAY.TXT" "$home/TIPOFDAY.TXT"
  check "checksum kept from now on" test -s "$home/tarvela-tips.sha256"
  rm "$home/tarvela-tips.sha256"
  printf 'Old tip one.\nMine.\n' > "$home/TIPOFDAY.TXT"
  check "upgrade of an old edited install succeeds" install_
  check "old edited tips kept" grep -qx Mine. "$home/TIPOFDAY.TXT"
fi

# Uninstall: the program, the menu entry and the icons go; the database,
# the settings and edited tips stay, and the output says where.
check "uninstall succeeds" bash "$clone/scripts/install.sh" uninstall > "$T/out"
for f in TarvelaDesk tarveladesk.chm; do
  check "uninstall removes $f" test ! -e "$home/$f"
done
check "uninstall removes the menu entry" test ! -e "$XDG_DATA_HOME/applications/tarvela-desk.desktop"
check "uninstall removes the icons" test -z "$(find "$XDG_DATA_HOME/icons" -name tarvela-desk.png)"
check "uninstall keeps the database" same "$T/db.before" "$home/tarvela.mdb"
check "uninstall keeps edited tips" test -e "$home/TIPOFDAY.TXT"
check "uninstall keeps the settings" test -e "$XDG_CONFIG_HOME/tarvela-desk/Tarvela Desk.ini"
check "uninstall names the database" grep -qF "your database $home/tarvela.mdb" "$T/out"
check "uninstall names the settings" grep -qF "your settings in $XDG_CONFIG_HOME/tarvela-desk" "$T/out"
check "uninstall names the edited tips" grep -qF "your edited tips file $home/TIPOFDAY.TXT" "$T/out"

# Uninstall of an install without data: the program folder goes whole.
rm -rf "$home" "$XDG_CONFIG_HOME"
check "install in an empty home succeeds" install_
check "uninstall succeeds again" bash "$clone/scripts/install.sh" uninstall > "$T/out"
check "unedited tips removed, empty folder removed" test ! -e "$home"
check "uninstall again says nothing was there" \
  bash -c "bash '$clone/scripts/install.sh' uninstall | grep -q 'nothing removed'"

# TARVELA_HOME names the program folder.
check "install into TARVELA_HOME succeeds" env TARVELA_HOME="$T/elsewhere" bash "$clone/scripts/install.sh" install "$build"
check "program in TARVELA_HOME" test -x "$T/elsewhere/TarvelaDesk"
check "menu entry names TARVELA_HOME" grep -qxF "Exec=\"$T/elsewhere/TarvelaDesk\"" "$XDG_DATA_HOME/applications/tarvela-desk.desktop"

# Missing packages. Fake apt-get, id and sudo record what they are asked.
fake="$T/fake"
mkdir -p "$fake"
log="$T/log"
printf '#!/bin/sh\necho "apt-get $*" >> "%s"\n' "$log" > "$fake/apt-get"
printf '#!/bin/sh\necho 1000\n' > "$fake/id"
chmod 755 "$fake/apt-get" "$fake/id"
missing=tarvela-no-such-package
deps() { # deps PATH: the install of one missing and one present package
  : > "$log"
  PATH="$1" bash -c '. "$0/scripts/deps.sh" && deps_install "$1" bash' "$src" "$missing" \
    < /dev/null > "$T/out" 2> "$T/err"
}
# Neither root nor sudo: told which packages and the command, failing.
nosudo="$T/nosudo"
mkdir -p "$nosudo"
for tool in dpkg-query grep env bash; do ln -s "$(command -v "$tool")" "$nosudo/$tool"; done
ln -s "$fake/apt-get" "$nosudo/apt-get"
ln -s "$fake/id" "$nosudo/id"
deps "$nosudo"
check "without sudo the install fails" test $? -ne 0
check "without sudo the missing package is named" grep -q "missing: $missing\$" "$T/err"
check "without sudo the command is given" grep -qx "  apt-get install $missing" "$T/err"
check "without sudo apt-get is not run" test ! -s "$log"
# A sudo that asks for a password nobody can type (no terminal).
printf '#!/bin/sh\necho "sudo: a password is required" >&2\nexit 1\n' > "$nosudo/sudo"
chmod 755 "$nosudo/sudo"
deps "$nosudo"
check "with a failing sudo the install fails" test $? -ne 0
check "with a failing sudo the command is given" grep -qx "  apt-get install $missing" "$T/err"
check "with a failing sudo apt-get is not run" test ! -s "$log"
# A working sudo installs the missing package only.
printf '#!/bin/sh\n[ "$1" = -n ] && shift\necho "sudo $*" >> "%s"\nexec "$@"\n' "$log" > "$fake/sudo"
chmod 755 "$fake/sudo"
deps "$fake:$PATH"
check "with sudo the install succeeds" test $? -eq 0
check "with sudo the missing package is installed" \
  grep -qx "apt-get install -y -qq --no-install-recommends $missing" "$log"
check "with sudo apt-get runs through sudo" grep -q "^sudo env DEBIAN_FRONTEND=noninteractive apt-get install" "$log"
# Root installs without sudo.
rm "$fake/id" "$fake/sudo"
printf '#!/bin/sh\necho 0\n' > "$fake/id"
chmod 755 "$fake/id"
deps "$fake:$nosudo"
check "as root the install succeeds" test $? -eq 0
check "as root the missing package is installed" \
  grep -qx "apt-get install -y -qq --no-install-recommends $missing" "$log"
# Nothing missing: nothing run.
PATH="$nosudo" bash -c '. "$0/scripts/deps.sh" && deps_install bash' "$src" < /dev/null > "$T/out" 2>&1
check "nothing missing succeeds" test $? -eq 0
check "nothing missing says nothing" test ! -s "$T/out"

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
