#!/usr/bin/env bash
# Sets up, builds and starts Gralo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec build/src/gralo "$@"
