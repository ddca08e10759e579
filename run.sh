#!/usr/bin/env bash
# Installs what is missing, builds Tarvela Desk (the program alone, without
# debug information, into build-release/), installs it into the program
# folder ($XDG_DATA_HOME/tarvela-desk, by default ~/.local/share/tarvela-desk,
# or $TARVELA_HOME) and starts it there. The database lives in the program
# folder, so rebuilding never touches it. Also puts Tarvela Desk into the
# desktop's menu: a desktop entry and the icon in the user's data folder.
#   ./run.sh [ARGUMENTS...]   ARGUMENTS go to the program
#   ./run.sh --uninstall      removes what ./run.sh installed, keeping the
#                             database and the settings (scripts/install.sh)
set -euo pipefail
cd "$(dirname "$0")"
. scripts/install.sh
if [ "${1:-}" = --uninstall ]; then
  tarvela_uninstall
  exit
fi
./scripts/deps.sh
./scripts/build.sh --program
tarvela_install build-release
export TARVELA_HOME="$home"
exec "$home/TarvelaDesk" "$@"
