#!/usr/bin/env bash
# Usage: scripts/build.sh PRESET [TARGET...]. Installs what is missing, configures once, and builds the targets, or
# else those of the preset (everything, unless it names some).
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
shift
scripts/setup.sh
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)" ${1:+--target "$@"}
