#!/usr/bin/env bash
# Usage: ./test.sh [release|sanitize] [CTEST OPTION...]. Builds everything and runs the tests.
set -euo pipefail
cd "$(dirname "$0")"

preset=release
if [[ ${1:-} =~ ^(release|sanitize)$ ]]; then
    preset=$1
    shift
fi
scripts/build.sh "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "$@"
