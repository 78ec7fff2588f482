#!/usr/bin/env bash
# Sets up, builds and runs every test: the sanitizer test build (ASan + UBSan,
# warnings as errors) with all suites, then bounded fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
# The window is always part of the test build: a stale cache that switched it
# off must not let the suite pass without the GUI tests.
cmake --preset test -DZELVO_BUILD_GUI=ON >/dev/null
cmake --build --preset test -j "$jobs"
gui_tests=$(ctest --preset test -N -L gui | sed -n 's/^Total Tests: //p')
if [ "${gui_tests:-0}" -eq 0 ]; then
  echo "FAILED: the window's test suite was not built, so it cannot run." >&2
  exit 1
fi
ctest --preset test
echo "The window's test suite ran: $gui_tests tests."
scripts/fuzz.sh "${ZELVO_FUZZ_SECONDS:-25}"
echo "All tests passed."
