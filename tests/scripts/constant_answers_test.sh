#!/usr/bin/env bash
# Usage: tests/scripts/constant_answers_test.sh. Runs scripts/constant_answers.py on a small project of its own: a
# function that answers true on both of its paths, one that answers through it, one whose `1` answers true, one with
# a lambda that may answer otherwise, a call of a virtual method that names its class, a family of virtual methods
# that all answer true; beside them what may vary: a virtual call that doesn't name its class (a subclass may answer
# otherwise), a family where one class answers otherwise, a function of a file outside the trees. Each constant answer
# that the list of kept ones lacks must be named at its line, an entry that varies by now must be named as stale, and a
# unit that libclang can't read must fail the run.
set -euo pipefail
source "$(dirname "$0")/scratch_project.sh" constant_answers.py

mkdir -p "$tree/engine/core" "$tree/tests" "$work/build"
cat >"$tree/engine/core/answers.h" <<'CODE'
#pragma once
namespace ormo {
struct IBase {
    virtual ~IBase() = default;
    virtual bool Ready() const = 0;
    virtual bool Same() const = 0;
};
struct A : IBase {
    bool Ready() const override { return true; }
    bool Same() const override { return true; }
};
struct B : IBase {
    bool Ready() const override { return m > 0; }
    bool Same() const override;
    int m = 0;
};
bool Constant(int x);
bool Through(int x);
bool Integer();
bool WithLambda(int x);
bool Qualified(A& a);
bool ThroughVirtual(A& a);
bool Varies(int x);
bool Kept();
bool NoLongerConstant(int x);
}  // namespace ormo
CODE
cat >"$tree/engine/core/answers.cpp" <<'CODE'
#include "engine/core/answers.h"
namespace ormo {
bool B::Same() const {
    return true;
}
bool Constant(int x) {
    if (x > 2) return true;
    return true;
}
bool Through(int x) {
    if (x) return Constant(x);
    return (true);
}
bool Integer() {
    return 1;
}
bool WithLambda(int x) {
    const auto no = [](int y) { return y > 0; };
    if (no(x)) return true;
    return true;
}
bool Qualified(A& a) {
    return a.A::Ready();
}
bool ThroughVirtual(A& a) {
    return a.Ready();
}
bool Varies(int x) {
    if (x) return false;
    return true;
}
bool Kept() {
    return false;
}
bool NoLongerConstant(int x) {
    return x > 0;
}
}  // namespace ormo
CODE
cat >"$tree/tests/outside.cpp" <<'CODE'
bool Outside() {
    return true;
}
CODE
# `line NAME`: where NAME is defined in the file.
line() {
    grep -n "$1" "$2" | head -1 | cut -d: -f1
}

commands() {
    local entries= file
    for file in "$@"; do
        entries+="${entries:+,}{\"directory\": \"$work/build\", \"file\": \"$tree/$file\","
        entries+=" \"command\": \"c++ -std=c++20 -I$tree -o x.o -c $tree/$file\"}"
    done
    echo "[$entries]" >"$work/build/compile_commands.json"
}
commands engine/core/answers.cpp tests/outside.cpp
cat >"$work/kept.txt" <<'LIST'
# a comment
ormo::Kept              answers for a test
ormo::NoLongerConstant  was constant once
LIST

status=0
"$check" "$work/build" --root "$tree" --kept "$work/kept.txt" --jobs 1 >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "a constant answer that the list lacks ends the run with $status, not 1"
header=engine/core/answers.h
source=engine/core/answers.cpp
wanted=(
    "$header:$(line 'bool Same() const override { return true; }' "$tree/$header"): ormo::A::Same always answers true"
    "$source:$(line 'bool B::Same' "$tree/$source"): ormo::B::Same always answers true"
    "$source:$(line 'bool Constant' "$tree/$source"): ormo::Constant always answers true"
    "$source:$(line 'bool Through' "$tree/$source"): ormo::Through always answers true"
    "$source:$(line 'bool Integer' "$tree/$source"): ormo::Integer always answers true"
    "$source:$(line 'bool WithLambda' "$tree/$source"): ormo::WithLambda always answers true"
    "$source:$(line 'bool Qualified' "$tree/$source"): ormo::Qualified always answers true"
)
for want in "${wanted[@]}"; do
    grep -qF "$want: let it return nothing" "$work/err" || fail "not named: $want"
done
grep -qF "kept.txt:3: ormo::NoLongerConstant no longer always answers one literal" "$work/err" ||
    fail "an entry that varies now is not named as stale"
named=$(grep -c "let it return nothing" "$work/err" || true)
[ "$named" = "${#wanted[@]}" ] || fail "$named constant answers named, not ${#wanted[@]}: $(cat "$work/err")"
for quiet in Kept ThroughVirtual Varies Outside "A::Ready"; do
    if grep -q "[ :]$quiet always" "$work/err"; then fail "$quiet is named"; fi
done
ready="$header:$(line 'bool Ready() const override { return true; }' "$tree/$header"): ormo::A::Ready"
grep -qF "$ready always answers true (virtual; others of its family answer otherwise)" "$work/out" ||
    fail "the listing lacks the override whose family varies: $(cat "$work/out")"

# With every constant answer kept, the run passes.
for want in "${wanted[@]}"; do
    name=${want#*: }
    echo "${name%% *} kept by the test" >>"$work/kept.txt"
done
sed -i '/NoLongerConstant/d' "$work/kept.txt"
"$check" "$work/build" --root "$tree" --kept "$work/kept.txt" --jobs 1 >"$work/out" 2>"$work/err" ||
    fail "the run fails with every constant answer kept: $(cat "$work/err")"

# A unit that libclang can't read fails the run, named.
echo "bool Broken() { return undeclared; }" >"$tree/engine/core/broken.cpp"
commands engine/core/answers.cpp engine/core/broken.cpp
if "$check" "$work/build" --root "$tree" --kept "$work/kept.txt" --jobs 1 >"$work/out" 2>"$work/err"; then
    fail "a unit that libclang can't read passes"
fi
grep -qF "engine/core/broken.cpp: libclang can't read this unit" "$work/err" || fail "the broken unit is not named"

[ "$failures" = 0 ] || exit 1
echo "constant_answers: every case told as it should be"
