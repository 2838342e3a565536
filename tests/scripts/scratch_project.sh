# Sourced by the tests of the scripts: `check` names the script of SCRIPT (the first argument) under scripts/, `work` a
# folder of the test's own (kept when KEEP_WORK is set, removed at the end otherwise), `tree` the small project's
# sources in it, and `fail` counts a failure in `failures` and says it.
source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
check=$source_root/scripts/$1
work=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
tree=$work/tree
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
