#!/usr/bin/env bash
# Configures and builds. With CI set in the environment, a compiler warning
# fails the build.
#   scripts/build.sh            everything (the program, the tests, the
#                               benchmark) into build/, with debug information
#   scripts/build.sh --program  only the program and what it installs (the
#                               tips, the help page, the icon) into
#                               build-release/, without debug information
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi
case "${1:-}" in
  "")
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELA_TESTS=ON \
      -DTARVELA_WERROR="$werror" >/dev/null
    cmake --build build
    ;;
  --program)
    # The optimisation the tests run with, without -g.
    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
      -DTARVELA_TESTS=OFF -DTARVELA_WERROR="$werror" >/dev/null
    cmake --build build-release
    ;;
  *)
    echo "build.sh: unknown argument: $1 (none, or --program)" >&2
    exit 2
    ;;
esac
