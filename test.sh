#!/usr/bin/env bash
# Usage: ./test.sh [release|debug|sanitize|tsan] [CTEST OPTION...]. Builds what the preset tests, and runs its tests;
# on the release build (the default) it then checks the layers, as CI does, which takes a minute or two, and lists the
# functions whose answer can't vary, failing on one that scripts/constant_answers.txt doesn't keep (under a minute).
set -euo pipefail
cd "$(dirname "$0")"

preset=release
if [[ ${1:-} =~ ^(release|debug|sanitize|tsan)$ ]]; then
    preset=$1
    shift
fi
scripts/build.sh "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "$@"
if [ "$preset" = release ]; then
    scripts/check_layers.sh --build build/release
    scripts/constant_answers.py build/release --kept scripts/constant_answers.txt >/dev/null
fi
