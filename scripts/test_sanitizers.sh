#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-san/ (the "sanitizers" preset) and runs it, leak detection on (the
# suite is leak-clean). Any finding ends the test process that made it, so the
# run fails.
# JOBS sets the build and test parallelism (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${JOBS:-$(nproc)}"
lanzador=()
command -v ccache >/dev/null && lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset sanitizers "${lanzador[@]}"
cmake --build --preset sanitizers -j"$JOBS"
ctest --preset sanitizers -j"$JOBS"
