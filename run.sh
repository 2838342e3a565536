#!/usr/bin/env bash
# Usage: ./run.sh [SWITCH...]. Installs and builds what is missing, then starts the game.
set -euo pipefail
cd "$(dirname "$0")"

scripts/build.sh release zelbrink assets
cd build/release/bin
exec ./zelbrink "$@"
