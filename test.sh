#!/usr/bin/env bash
# Installs what is missing, builds everything (the program, the tests and the
# benchmark, with debug information, into build/) and runs every test through
# CTest (offscreen), ending with CTest's summary line.
#
#   ./test.sh              as above
#   ./test.sh --sanitize   the same build into build-asan/ with
#                          AddressSanitizer and UndefinedBehaviorSanitizer,
#                          every test run under them: any finding (a bad
#                          read or write, a leak, undefined behaviour) fails
#                          the test that made it
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-}" in
  "")
    ./scripts/deps.sh
    ./scripts/build.sh
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
    ;;
  --sanitize)
    ./scripts/deps.sh
    ./scripts/build.sh --sanitize
    # A finding ends the program that made it with a failure: a bad read or
    # write, undefined behaviour, and a leak (memory nothing points to any
    # more when the program ends), none of them passed over.
    export ASAN_OPTIONS="halt_on_error=1:exitcode=86:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=87"
    export LSAN_OPTIONS="exitcode=88"
    cd build-asan
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "test.sh: unknown argument: $1 (none, or --sanitize)" >&2
    exit 2
    ;;
esac
