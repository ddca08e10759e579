#!/usr/bin/env bash
# Configures and builds. With CI set in the environment, a compiler warning
# fails the build.
#   scripts/build.sh            everything (the program, the tests, the
#                               benchmark) into build/, with debug information
#   scripts/build.sh --program  only the program and what it installs (the
#                               tips, the help page, the icon) into
#                               build-release/, without debug information
#   scripts/build.sh --sanitize everything again into build-asan/, with
#                               AddressSanitizer and UndefinedBehaviorSanitizer
#                               (any finding ends the program that made it)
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
  --sanitize)
    # The usual flags (the warnings, NDEBUG) with the sanitizers; -O1 keeps
    # the build and the runs quick, -g1 gives the reports their lines.
    sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELA_TESTS=ON \
      -DTARVELA_WERROR="$werror" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
      "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize" >/dev/null
    cmake --build build-asan
    ;;
  *)
    echo "build.sh: unknown argument: $1 (none, --program or --sanitize)" >&2
    exit 2
    ;;
esac
