#!/usr/bin/env bash
# Usage: scripts/build.sh PRESET [TARGET...]. Installs what is missing, configures once, and builds the targets, or
# else those of the preset (everything, unless it names some).
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
shift
scripts/setup.sh
# The layers check reads the libraries and their links from CMake's file API, which answers the queries that are
# there when CMake runs: asked here, the check never configures the build again while the tests run.
mkdir -p "build/$preset/.cmake/api/v1/query"
touch "build/$preset/.cmake/api/v1/query/codemodel-v2"
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)" ${1:+--target "$@"}
