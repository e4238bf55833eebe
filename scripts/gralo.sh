#!/usr/bin/env bash
# Sets up, builds the program alone (the tests are built by scripts/test.sh)
# and starts it with the arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh gralo
exec build/src/gralo "$@"
