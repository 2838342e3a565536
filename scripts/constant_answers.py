#!/usr/bin/python3
"""Lists the functions of the trees whose answer can't vary: a `bool` function whose every `return` gives the same
literal, or a call of another such function (a virtual one only where the call names its class).

Usage: scripts/constant_answers.py BUILD [--kept FILE] [--jobs N] [--root ROOT]
BUILD is a configured build of ROOT (the checkout that holds this script), read through its compile_commands.json with
libclang. Prints `file:line: Name always answers true|false`, sorted, each virtual one marked, and a count. With
--kept, FILE lists the constant answers kept on purpose, a qualified name a line followed by its reason (`#` starts a
comment). A virtual method whose family (what it overrides and what overrides that) answers otherwise elsewhere needs
no entry: it answers for its own class. The run fails naming each other constant answer that the list lacks, each entry
that no longer answers one literal, and each unit that libclang can't read.
"""
import argparse, ctypes, functools, json, multiprocessing, os, shlex, sys, tempfile

import clang.cindex as ci

root = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
TREES = ("platform", "engine", "game")
kinds = ci.CursorKind
FUNCTIONS = {kinds.FUNCTION_DECL, kinds.CXX_METHOD, kinds.FUNCTION_TEMPLATE}
SCOPES = {kinds.NAMESPACE, kinds.CLASS_DECL, kinds.STRUCT_DECL, kinds.CLASS_TEMPLATE, kinds.UNION_DECL,
          kinds.LINKAGE_SPEC, kinds.CLASS_TEMPLATE_PARTIAL_SPECIALIZATION}
# Bodies of their own inside a function: their returns are not the function's.
NESTED = {kinds.LAMBDA_EXPR, kinds.CLASS_DECL, kinds.STRUCT_DECL, kinds.UNION_DECL, kinds.CLASS_TEMPLATE}
WRAPPERS = {kinds.UNEXPOSED_EXPR, kinds.PAREN_EXPR}


@functools.lru_cache(maxsize=None)
def in_trees(path):
    """PATH from the root where it lies in one of the trees, else None."""
    if not path:
        return None
    real = os.path.realpath(path)
    if not real.startswith(root + "/"):
        return None
    rel = real[len(root) + 1:]
    return rel if rel.split("/", 1)[0] in TREES else None


def overridden(cursor):
    """The USRs of the methods that CURSOR overrides directly."""
    lib = ci.conf.lib
    found = ctypes.POINTER(ci.Cursor)()
    count = ctypes.c_uint()
    lib.clang_getOverriddenCursors(cursor, ctypes.byref(found), ctypes.byref(count))
    usrs = [found[i].get_usr() for i in range(count.value)]
    if count.value:
        lib.clang_disposeOverriddenCursors(found)
    return usrs


def overrides(cursor):
    """Whether a method is written `override` or `final`: in a template whose base depends on its parameters, clang
    can't tell what it overrides, yet it is virtual."""
    return any(c.kind in (kinds.CXX_OVERRIDE_ATTR, kinds.CXX_FINAL_ATTR) for c in cursor.get_children())


def qualified(cursor):
    parts, scope = [cursor.spelling], cursor.semantic_parent
    while scope is not None and scope.kind != kinds.TRANSLATION_UNIT:
        if scope.spelling:
            parts.append(scope.spelling)
        scope = scope.semantic_parent
    return "::".join(reversed(parts))


def answer(expression):
    """What one returned expression answers: ('literal', 'true'|'false'), ('call', usr) or None where it may vary."""
    while expression.kind in WRAPPERS:
        children = list(expression.get_children())
        if len(children) != 1:
            break
        expression = children[0]
    if expression.kind == kinds.CXX_BOOL_LITERAL_EXPR:
        return ("literal", next(expression.get_tokens()).spelling)
    if expression.kind == kinds.INTEGER_LITERAL:
        spelling = next(expression.get_tokens()).spelling
        return ("literal", "false" if spelling.rstrip("uUlL") in ("0", "0x0") else "true")
    if expression.kind == kinds.CALL_EXPR and expression.referenced is not None:
        callee = expression.referenced
        # A virtual call answers whatever the object's class answers, unless it names the class.
        if callee.kind == kinds.CXX_METHOD and callee.is_virtual_method() and \
                "::" not in [token.spelling for token in expression.get_tokens()]:
            return None
        return ("call", callee.get_usr())
    return None


def returns(body):
    """Every return statement of a body, not of a lambda or a class inside it."""
    for child in body.get_children():
        if child.kind in NESTED:
            continue
        if child.kind == kinds.RETURN_STMT:
            yield child
        yield from returns(child)


def bool_result(cursor):
    result = cursor.result_type.get_canonical()
    return result.kind == ci.TypeKind.BOOL


def clang_arguments(words, source, directory):
    """A unit's build command as libclang takes it: no output, no dependency file, no precompiled header of g++'s
    (the forced header is left out; `precompile` makes it once for libclang), no warning."""
    cleaned, skip = [], False
    for word in words[1:]:
        if skip:
            skip = False
            continue
        if word in ("-o", "-MF", "-MT", "-MQ", "-include"):
            skip = True
            continue
        if word in ("-c", "-MD", "-MMD", "-fpch-preprocess", "-Werror") or word.startswith("-Werror=") or \
                os.path.realpath(os.path.join(directory, word)) == source:
            continue
        cleaned.append(word)
    forced = [words[i + 1] for i, word in enumerate(words[:-1]) if word == "-include"]
    return cleaned + ["-Wno-unknown-warning-option", "-w"], forced


def precompile(job, into):
    """The forced header of one unit's command, precompiled by libclang, or None where there is none."""
    directory, words, source = job
    arguments, forced = clang_arguments(words, source, directory)
    if len(forced) != 1:
        return None
    os.chdir(directory)
    unit = ci.Index.create().parse(forced[0], args=arguments + ["-x", "c++-header"])
    if any(d.severity >= ci.Diagnostic.Error for d in unit.diagnostics):
        return None
    unit.save(into)
    return forced[0], into


def parse(job, pch):
    """The unit through the shared precompiled header where its command forces that header in, else read whole."""
    directory, words, source = job
    arguments, forced = clang_arguments(words, source, directory)
    os.chdir(directory)
    tries = []
    if pch and forced == [pch[0]]:
        tries.append(arguments + ["-include-pch", pch[1]])
    tries.append(arguments + [w for f in forced for w in ("-include", f)])
    unit = None
    for attempt in tries:
        try:
            unit = ci.Index.create().parse(source, args=attempt)
        except ci.TranslationUnitLoadError:
            continue
        if not any(d.severity >= ci.Diagnostic.Error for d in unit.diagnostics):
            return unit
    return unit


scanned_here = set()  # of this worker process


def scan(job):
    """The bool definitions of one translation unit that lie in the trees: (source, errors, records)."""
    job, pch = job
    source = job[2]
    unit = parse(job, pch)
    if unit is None:
        return source, None, []
    errors = [d.spelling for d in unit.diagnostics if d.severity >= ci.Diagnostic.Error]
    found = []
    seen = scanned_here

    def walk(node):
        for child in node.get_children():
            where = child.location.file
            if where is None or in_trees(where.name) is None:
                continue
            if child.kind in SCOPES:
                walk(child)
            elif child.kind in FUNCTIONS and child.is_definition() and bool_result(child):
                # A header's definitions are the same in every unit that includes it.
                key = (where.name, child.location.line, child.location.column)
                if key in seen:
                    continue
                seen.add(key)
                body = [c for c in child.get_children() if c.kind == kinds.COMPOUND_STMT]
                if not body:
                    continue
                answers = [answer(next(iter(r.get_children()), None)) if list(r.get_children()) else None
                           for r in returns(body[0])]
                virtual = child.kind == kinds.CXX_METHOD and (child.is_virtual_method() or overrides(child))
                record = {
                    "usr": child.get_usr(),
                    "name": qualified(child),
                    "file": in_trees(where.name),
                    "line": child.location.line,
                    "answers": answers,
                    "virtual": virtual,
                    "overrides": overridden(child) if virtual else [],
                }
                found.append(record)
            # Declarations of virtual methods without a body matter for the families too.
            if child.kind == kinds.CXX_METHOD and not child.is_definition() and child.is_virtual_method() and \
                    ("decl", where.name, child.location.line, child.location.column) not in seen:
                seen.add(("decl", where.name, child.location.line, child.location.column))
                found.append({"usr": child.get_usr(), "name": qualified(child), "file": in_trees(where.name),
                              "line": child.location.line, "answers": None, "virtual": True,
                              "overrides": overridden(child), "declaration": True,
                              "pure": child.is_pure_virtual_method(), "bool": bool_result(child)})

    walk(unit.cursor)
    return source, errors, found


def jobs_of(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = json.load(f)
    jobs = []
    for entry in commands:
        source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if in_trees(source) is None:
            continue
        words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        jobs.append((entry["directory"], words, source))
    return jobs


def solve(records):
    """Each definition's constant answer ('true'/'false') or None, following calls of other constant functions."""
    definitions = {}
    for record in records:
        if record.get("declaration"):
            continue
        definitions.setdefault(record["usr"], record)
    value = {}
    changed = True
    while changed:
        changed = False
        for usr, record in definitions.items():
            if usr in value:
                continue
            answers = record["answers"]
            if not answers or any(a is None for a in answers):
                value[usr] = None
                changed = True
                continue
            seen, pending = set(), False
            for kind, what in answers:
                if kind == "literal":
                    seen.add(what)
                elif what in value:
                    seen.add(value[what])
                elif what in definitions:
                    pending = True
                else:
                    seen.add(None)
            if None in seen or len(seen) > 1:
                value[usr] = None
                changed = True
            elif not pending:
                value[usr] = seen.pop()
                changed = True
    # A cycle of calls with nothing else: none is a constant answer we can tell.
    for usr in definitions:
        value.setdefault(usr, None)
    return definitions, value


def families(records, definitions):
    """For each virtual definition: whether its family (the methods it overrides, those that override them, and so
    on) holds answers that differ."""
    parent = {}

    def find(usr):
        while parent.setdefault(usr, usr) != usr:
            parent[usr] = parent.get(parent[usr], parent[usr])
            usr = parent[usr]
        return usr

    for record in records:
        for base in record.get("overrides", []):
            parent[find(record["usr"])] = find(base)
    answers = {}
    for usr, record in definitions.items():
        if record["virtual"]:
            answers.setdefault(find(usr), set()).add(record["value"])
    return {usr: len(answers[find(usr)]) > 1 for usr, record in definitions.items() if record["virtual"]}


def read_kept(path):
    """The list of constant answers kept on purpose: {name: line}, each with its reason after the name."""
    kept, problems = {}, []
    with open(path) as f:
        for number, text in enumerate(f, 1):
            text = text.split("#", 1)[0].strip()
            if not text:
                continue
            name, _, reason = text.partition(" ")
            if not reason.strip():
                problems.append(f"{path}:{number}: {name} is kept with no reason")
            kept[name] = number
    return kept, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="a configured build folder, with its compile_commands.json")
    parser.add_argument("--kept", help="the list of constant answers kept on purpose; the run fails on any other")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--root", help="the checkout whose trees are read (the one that holds this script)")
    options = parser.parse_args()
    global root
    if options.root:
        root = os.path.realpath(options.root)
    # Read first, from where the run started: the scan changes folder.
    kept, problems = read_kept(options.kept) if options.kept else ({}, [])
    jobs = jobs_of(os.path.realpath(options.build))
    records, broken = [], []
    with tempfile.TemporaryDirectory() as scratch:
        pch = precompile(jobs[0], os.path.join(scratch, "forced.pch")) if jobs else None
        with multiprocessing.Pool(max(1, options.jobs), initializer=set_root, initargs=(root,)) as pool:
            for source, errors, found in pool.imap_unordered(scan, [(job, pch) for job in jobs], chunksize=4):
                if errors is None or errors:
                    broken.append((source, errors))
                records += found
    for source, errors in sorted(broken):
        print(f"{in_trees(source) or source}: libclang can't read this unit: {(errors or ['no unit'])[0]}",
              file=sys.stderr)
    definitions, value = solve(records)
    for usr, record in definitions.items():
        record["value"] = value[usr]
    varies = families(records, definitions)

    constant = sorted((r["file"], r["line"], r["name"], u) for u, r in definitions.items() if value[u] is not None)
    listed = set()
    for file, line, name, usr in constant:
        record = definitions[usr]
        kind = ""
        if varies.get(usr):
            kind = " (virtual; others of its family answer otherwise)"
        elif record["virtual"]:
            kind = " (virtual)"
        print(f"{file}:{line}: {name} always answers {value[usr]}{kind}")
        if not options.kept or varies.get(usr):
            continue
        listed.add(name)
        if name not in kept:
            problems.append(f"{file}:{line}: {name} always answers {value[usr]}: let it return nothing, or answer "
                            f"what varies, or keep it with its reason in {options.kept}")
    for name, number in kept.items():
        if name not in listed:
            problems.append(f"{options.kept}:{number}: {name} no longer always answers one literal, "
                            f"or is a virtual whose family varies: take it off the list")
    virtual = sum(1 for c in constant if definitions[c[3]]["virtual"])
    print(f"{len(constant)} of {len(definitions)} bool definitions always answer one literal: "
          f"{len(constant) - virtual} not virtual, {sum(1 for c in constant if varies.get(c[3]))} virtual in a family "
          f"that varies, {sum(1 for c in constant if definitions[c[3]]['virtual'] and not varies.get(c[3]))} virtual "
          f"in one that doesn't", file=sys.stderr)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if broken or problems else 0


def set_root(path):
    global root
    root = path
    in_trees.cache_clear()


if __name__ == "__main__":
    sys.exit(main())
