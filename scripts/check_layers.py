"""The layers check's reading of a build: what scripts/check_layers.sh describes, which passes its arguments."""
import glob, hashlib, json, multiprocessing, os, re, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

root, build, build_libraries, layers_text, system_headers, opengl_headers, opengl_folder = sys.argv[1:]
orders = {line.split()[0]: line.split()[1:] for line in layers_text.split("\n") if line.strip()}
trees = list(orders)
system_header = re.compile(f"({system_headers})")
opengl_header = re.compile(f"({opengl_headers})")
# Where a resolved system header's name starts: what follows is the name as an include spells it.
system_folder = re.compile(r"^/usr/(?:local/)?include/(?:c\+\+/[^/]+/|x86_64-linux-gnu/(?:c\+\+/[^/]+/)?)?")
problems = set()


def say(path, line, reason):
    problems.add((path, int(line), reason))


def relative(path):
    """PATH from ROOT by its real path, or None where it lies outside ROOT."""
    real = os.path.realpath(path)
    if real == root or not real.startswith(root + "/"):
        return None
    return real[len(root) + 1:]


def place(rel):
    """(tree, folder) of a path from ROOT under a tree, folder '' for a file at the tree's root; None elsewhere."""
    parts = rel.split("/") if rel else []
    if len(parts) < 2 or parts[0] not in orders:
        return None
    return parts[0], parts[1] if len(parts) > 2 else ""


def test_tree(rel):
    """The tree whose programs a file under tests/ belongs to (tests/<tree>/..., tests/support/<tree>/...), else None."""
    parts = rel.split("/") if rel else []
    if len(parts) < 3 or parts[0] != "tests":
        return None
    if parts[1] == "support":
        return parts[2] if len(parts) > 3 and parts[2] in orders else None
    return parts[1] if parts[1] in orders else None


def checked(rel):
    """Whether the includes of a file from ROOT are judged: a file of the trees, or a test of one of them."""
    return bool(rel) and (place(rel) is not None or test_tree(rel) is not None)


def rank(where):
    """Where a (tree, folder) stands, from the bottom up; a folder with no place (reported on its own) is lowest."""
    tree, folder = where
    order = orders[tree]
    return trees.index(tree), order.index(folder) if folder in order else -1


def above(theirs, own):
    """Whether folder THEIRS lies above folder OWN, within a tree or across the trees."""
    return rank(theirs) > rank(own)


def named(where):
    return "/".join(filter(None, where))


def judge_include(path, line, target, how="includes"):
    """An include by the file PATH (from ROOT, in a tree or a test of one) at LINE of the file TARGET, as resolved."""
    own = place(path)
    rel = relative(target)
    if own is None:
        # A test includes only what its program may link: its own tree and those below, and their tests' support.
        tree = test_tree(path)
        theirs = (place(rel) or (test_tree(rel),))[0] if rel else None
        if theirs in orders and trees.index(theirs) > trees.index(tree):
            say(path, line, f"{how} {rel}: the {theirs} is above the tests of the {tree}")
        return
    if rel is None:
        name = system_folder.sub("", os.path.realpath(target))
        if own[0] != "platform" and system_header.match(name):
            say(path, line, f"{how} {name}: only the platform includes system or window headers")
        elif not path.startswith(opengl_folder + "/") and opengl_header.match(name):
            say(path, line, f"{how} {name}: only {opengl_folder} includes OpenGL")
        return
    theirs = place(rel)
    if theirs is None:
        say(path, line, f"{how} {rel}, which lies outside {', '.join(trees)}")
    elif above(theirs, own):
        say(path, line, f"{how} {rel}: {named(theirs)} is above {named(own)}")


# What lies on disk: every folder in the order, no symlink and no file at a tree's root.
for tree in trees:
    top = os.path.join(root, tree)
    if os.path.islink(top):
        say(tree, 1, "the tree is a symlink")
        continue
    if not os.path.isdir(top):
        continue
    for name in sorted(os.listdir(top)):
        full = os.path.join(top, name)
        if os.path.islink(full):
            say(f"{tree}/{name}", 1, "a symlink inside the trees")
        elif os.path.isfile(full) and name != "CMakeLists.txt":
            # The tree's build file declares its folders; any other file there would be a part of no folder.
            say(f"{tree}/{name}", 1, "a file at the tree's root has no place in the order")
        elif os.path.isdir(full) and name not in orders[tree]:
            say(f"{tree}/{name}", 1, "the folder has no place in the order of scripts/check_layers.sh")
    for folder, folders, names in os.walk(top):
        if folder == top:
            continue
        for name in sorted(folders + names):
            full = os.path.join(folder, name)
            if os.path.islink(full):
                say(os.path.relpath(full, root), 1, "a symlink inside the trees")


def split_command(entry):
    """(arguments, object) of a compile_commands.json entry, the compiler and the source left out."""
    words = entry["arguments"][:] if "arguments" in entry else shlex.split(entry["command"])
    words = words[1:]
    output = entry.get("output")
    kept, i = [], 0
    while i < len(words):
        word = words[i]
        if word in ("-o", "-MF", "-MT", "-MQ") and i + 1 < len(words):
            if word == "-o":
                output = words[i + 1]
            i += 2
            continue
        if word == "-c" or word.startswith("-M") or os.path.realpath(os.path.join(entry["directory"], word)) == \
                os.path.realpath(os.path.join(entry["directory"], entry["file"])):
            i += 1
            continue
        kept.append(word)
        i += 1
    return kept, output and os.path.join(entry["directory"], output)


def for_clang(words, directory):
    """The build's arguments as libclang takes them: no gcc-only switch, and the precompiled header (a file outside
    the trees forced in) as a header of its own, returned apart."""
    kept, forced_outside, i = [], None, 0
    while i < len(words):
        word = words[i]
        if word == "-include" and i + 1 < len(words):
            target = os.path.join(directory, words[i + 1])
            if os.path.exists(target) and place(relative(target) or "") is None and forced_outside is None:
                forced_outside = os.path.realpath(target)
            else:
                kept += [word, words[i + 1]]
            i += 2
            continue
        if word in ("-fpch-preprocess", "-Werror") or word.startswith("-Werror="):
            i += 1
            continue
        kept.append(word)
        i += 1
    return kept + ["-Wno-unknown-warning-option", "-w"], forced_outside


def search_folders(words, directory):
    """The include folders of a command in the order that the compiler searches them for "..." and <...>."""
    quote, angle, i = [], [], 0
    while i < len(words):
        word = words[i]
        for flag, into in (("-iquote", quote), ("-I", angle), ("-isystem", angle), ("-idirafter", angle)):
            if word == flag and i + 1 < len(words):
                into.append(os.path.join(directory, words[i + 1]))
                i += 1
                break
            if word.startswith(flag) and len(word) > len(flag) and not word.startswith("-include"):
                into.append(os.path.join(directory, word[len(flag):]))
                break
        i += 1
    defaults = ["/usr/local/include", "/usr/include/x86_64-linux-gnu", "/usr/include"]
    return quote, angle + defaults


# The commands of the trees' sources, and their objects.
with open(os.path.join(build, "compile_commands.json")) as listing:
    commands = json.load(listing)
units = []  # (source from ROOT, directory, arguments, object)
test_units = []  # the same for the tests of the trees, whose includes alone are judged
for entry in commands:
    source = relative(os.path.join(entry["directory"], entry["file"]))
    if source and checked(source):
        words, output = split_command(entry)
        (units if place(source) else test_units).append((source, entry["directory"], words, output))
if not units:
    say("compile_commands.json", 1, f"no source of {', '.join(trees)} is compiled in {build}")

RECORDS = ("CLASS_DECL", "STRUCT_DECL", "UNION_DECL", "CLASS_TEMPLATE", "ENUM_DECL")
FUNCTIONS = ("FUNCTION_DECL", "CXX_METHOD", "CONSTRUCTOR", "DESTRUCTOR", "CONVERSION_FUNCTION", "FUNCTION_TEMPLATE",
             "LAMBDA_EXPR")
has_include = re.compile(r'__has_include(?:_next)?\s*\(\s*("[^"\n]*"|<[^>\n]*>)\s*\)')


def parse_unit(job):
    """What one translation unit shows: its offences, the classes it sees defined, and the ones it names."""
    source, directory, words, pch, seen, lone = job
    import clang.cindex as ci
    kinds = ci.CursorKind
    records = {getattr(kinds, name) for name in RECORDS}
    functions = {getattr(kinds, name) for name in FUNCTIONS}
    references = {kinds.TYPE_REF, kinds.TEMPLATE_REF}
    found, defined, uses, walked = [], [], [], set()
    arguments, _ = for_clang(words, directory)
    if pch:
        arguments += ["-include-pch", pch]
    if lone:
        # A file that no unit includes, read with the command of a unit beside it.
        arguments += ["-x", "c++-header" if not source.endswith(".cpp") else "c++"]
    os.chdir(directory)
    try:
        unit = ci.Index.create().parse(os.path.join(root, source), args=arguments,
                                       options=ci.TranslationUnit.PARSE_DETAILED_PROCESSING_RECORD)
    except ci.TranslationUnitLoadError:
        return [(source, 1, "clang cannot parse this translation unit")], defined, uses, walked
    for diagnostic in unit.diagnostics:
        where = diagnostic.location
        at = relative(where.file.name) if where.file else None
        # Of a test only the includes are judged, which only an error that stops the preprocessor can hide; a file of
        # the trees parses whoever includes it.
        worst = ci.Diagnostic.Error if place(source) or (at and place(at)) else ci.Diagnostic.Fatal
        if diagnostic.severity >= worst:
            at, line = (at, where.line) if at and place(at) else (source, 1)
            found.append((at, line, f"clang cannot parse this: {diagnostic.spelling}"))

    names = {}

    def qualified(declaration):
        """The name with its namespaces and classes, or None for a class local to a function body."""
        key = declaration.hash
        if key in names:
            return names[key]
        parts, scope, local = [declaration.spelling], declaration.semantic_parent, False
        while scope is not None and scope.kind != kinds.TRANSLATION_UNIT:
            if scope.kind in functions:
                local = True  # a name first met in a body belongs to the namespace around it
            else:
                parts.append(scope.spelling or "(anonymous)")
            scope = scope.semantic_parent
        name = "::".join(reversed(parts)) if declaration.spelling else None
        if local and name and declaration.get_definition() is not None:
            name = None
        names[key] = name
        return name

    def project(file):
        rel = relative(file.name) if file else None
        return rel if rel and place(rel) else None

    files = {}

    def in_trees(file):
        name = file.name if file else None
        if name not in files:
            files[name] = project(file)
        return files[name]

    # Every file of the trees and of their tests that the unit reads, whether or not it declares anything.
    read = {rel for rel in (relative(inclusion.include.name) for inclusion in unit.get_includes()) if checked(rel)}
    if checked(source):
        read.add(source)

    def visit(node, path):
        """Gathers what NODE, met in the file PATH of the trees, and everything inside it define and name."""
        kind = node.kind
        if kind in records or kind in references:
            where = node.location
            at = in_trees(where.file) or path
            if kind in references:
                target = node.referenced
                if target is not None and target.kind in records:
                    definition = target.get_definition()
                    if definition is None or in_trees(definition.location.file):
                        name = qualified(target)
                        if name:
                            uses.append((at, where.line, name))
            elif node.is_definition():
                # A specialisation defines no name of its own.
                if "<" not in node.displayname:
                    name = qualified(node)
                    if name:
                        defined.append((name, at))
            else:
                name = qualified(node)
                if name:
                    uses.append((at, where.line, name))
        for child in node.get_children():
            visit(child, path)

    for child in unit.cursor.get_children():
        kind = child.kind
        if kind in (kinds.MACRO_DEFINITION, kinds.MACRO_INSTANTIATION):
            continue
        where = child.location
        if kind == kinds.INCLUSION_DIRECTIVE:
            path = relative(where.file.name) if where.file else None
            if checked(path) and path not in seen:
                target = child.get_included_file()
                if target is not None:
                    found.append(("include", path, where.line, target.name))
            continue
        path = in_trees(where.file)
        if path is None or path in seen:
            continue
        visit(child, path)

    # Forced includes, and relays: a file outside the trees that brings in a file of the trees, for whoever
    # included it.
    edges = {}
    for inclusion in unit.get_includes():
        parent = inclusion.source.name if inclusion.source else None
        edges.setdefault(parent, []).append((inclusion.location.line, inclusion.include.name))
    reach = {}

    def through(file, trail=()):
        """The files of the trees that FILE (outside them) brings in, directly or through others outside."""
        if file in reach:
            return reach[file]
        reach[file] = []
        out = []
        for _, child in edges.get(file, ()):
            if checked(relative(child)):
                out.append(child)
            else:
                out += through(child)
        reach[file] = out
        return out

    for line, child in edges.get(None, ()):
        if checked(relative(child)):
            found.append(("include-forced", source, 1, child))
        else:
            for relayed in through(child):
                found.append(("include-forced", source, 1, relayed))
    for parent, children in edges.items():
        rel = relative(parent) if parent else None
        if not checked(rel) or rel in seen:
            continue
        for line, child in children:
            if not checked(relative(child)):
                for relayed in through(child):
                    found.append(("include-relay", rel, line, relayed))

    # __has_include, which the preprocessor answers without a trace: resolved as the compiler would.
    quote, angle = search_folders(words, directory)
    for rel in sorted(read - seen):
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as text:
            body = text.read()
        if "__has_include" not in body:
            continue
        for m in has_include.finditer(body):
            spelled = m.group(1)
            folders = ([os.path.dirname(os.path.join(root, rel))] + quote if spelled[0] == '"' else []) + angle
            for folder in folders:
                candidate = os.path.join(folder, spelled[1:-1])
                if os.path.isfile(candidate):
                    found.append(("include-has", rel, body.count("\n", 0, m.start()) + 1, candidate))
                    break
    walked |= read
    return found, defined, uses, walked


def clang_pch(header, words, directory):
    """A precompiled form of the build's precompiled header for clang, made once for each set of arguments."""
    arguments, _ = for_clang(words, directory)
    key = hashlib.sha1(("\0".join(arguments) + header).encode()).hexdigest()[:16]
    out = os.path.join(build, "layers_pch", key + ".pch")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    made = subprocess.run(["clang++", *arguments, "-x", "c++-header", header, "-Xclang", "-emit-pch", "-Xclang",
                           "-detailed-preprocessing-record", "-o", out], cwd=directory, capture_output=True, text=True)
    if made.returncode != 0:
        sys.exit(f"check_layers.sh: clang does not precompile {header}:\n{made.stderr}")
    return out


def pch_key(words, directory):
    _, header = for_clang(words, directory)
    return (header, tuple(words), directory) if header else None


# The precompiled headers, made side by side before the units are read.
with ThreadPoolExecutor(os.cpu_count() or 1) as makers:
    keys = {pch_key(words, directory) for _, directory, words, _ in units + test_units} - {None}
    pchs = dict(zip(keys, makers.map(lambda key: clang_pch(key[0], list(key[1]), key[2]), keys)))


def job_of(source, directory, words, lone=False):
    return source, directory, words, pchs.get(pch_key(words, directory)), frozenset(), lone


jobs = [job_of(source, directory, words) for source, directory, words, _ in units + test_units]

# Every worker visits each header once: the units are dealt out in turns, and a worker's later units skip what its
# earlier ones walked.
workers = max(1, min(len(jobs), os.cpu_count() or 1))


def run_share(share):
    results, seen = [], set()
    for job in share:
        found, defined, uses, walked = parse_unit(job[:4] + (frozenset(seen), job[5]))
        seen |= walked
        results.append((found, defined, uses, walked))
    return results


def run_all(jobs):
    shares = [jobs[i::workers] for i in range(workers)]
    with multiprocessing.Pool(workers) as pool:
        return [result for share in pool.map(run_share, shares) for result in share]


gathered = run_all(jobs)

# A file that no unit reads (a header that nothing includes) is read on its own, with the command of a unit of its
# folder, else of its tree, so that what it includes and names is judged all the same.
read_somewhere = set().union(*(walked for *_, walked in gathered)) if gathered else set()
commands_by = {}  # a folder, a tree, "tests" or None -> the command of its first unit


def keys_of(rel):
    """Whose commands may read the file REL, the nearest first."""
    own = place(rel)
    if own:
        return [own, own[0], None]
    return [("tests", test_tree(rel)), "tests", None]


for source, directory, words, _ in units + test_units:
    for key in keys_of(source):
        commands_by.setdefault(key, (directory, words))
lone = []
for top in trees + ["tests"]:
    for folder, folders, names in os.walk(os.path.join(root, top)):
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(folder, name), root)
            if not checked(rel) or rel in read_somewhere or os.path.islink(os.path.join(root, rel)) or \
                    os.path.splitext(name)[1] not in (".h", ".hpp", ".inl", ".cpp"):
                continue
            command = next((commands_by[key] for key in keys_of(rel) if key in commands_by), None)
            if command:
                lone.append(job_of(rel, *command, lone=True))
if lone:
    gathered += run_all(lone)

definitions = {}  # qualified name -> the folders that define it
named_uses = set()
for found, defined, uses, _ in gathered:
    for item in found:
        if item[0].startswith("include"):
            how = {"include": "includes", "include-forced": "is forced by its command to include",
                   "include-relay": "includes, through files outside the trees,",
                   "include-has": "asks __has_include of"}[item[0]]
            judge_include(item[1], item[2], item[3], how)
        else:
            say(*item)
    for name, path in defined:
        definitions.setdefault(name, set()).add(place(path))
    named_uses.update(uses)
for path, line, name in named_uses:
    defined_in = definitions.get(name)
    own = place(path)
    if defined_in and all(above(where, own) for where in defined_in):
        folders = ", ".join(sorted({named(where) for where in defined_in}))
        say(path, line, f"names {name}, which is defined only above, in {folders}")

# Functions and variables: what the objects leave undefined, against what the trees' objects define.
objects = {}  # object -> its source
for source, _, _, output in units:
    if not output:
        say(source, 1, "its command names no object")
    else:
        objects[output] = source


def build_targets():
    """(name -> target) from CMake's file API reply in the build folder, empty where there is none."""
    replies = sorted(glob.glob(os.path.join(build, ".cmake/api/v1/reply/index-*.json")))
    if not replies:
        return {}
    with open(replies[-1]) as index:
        reply = json.load(index)
    model = next((item for item in reply["objects"] if item["kind"] == "codemodel"), None)
    if model is None:
        return {}
    folder = os.path.join(build, ".cmake/api/v1/reply")
    with open(os.path.join(folder, model["jsonFile"])) as text:
        codemodel = json.load(text)
    targets = {}
    for target in codemodel["configurations"][0]["targets"]:
        with open(os.path.join(folder, target["jsonFile"])) as text:
            targets[target["name"]] = json.load(text)
    return targets


targets = build_targets()
if build_libraries == "1":
    # Only the objects of the trees: Ninja builds each by its path, with what it needs before it.
    wanted = [os.path.relpath(output, build) for output in objects]
    made = subprocess.run(["cmake", "--build", build, "--target", *wanted], capture_output=True, text=True)
    if made.returncode != 0:
        print(made.stdout[-20000:], made.stderr[-5000:], file=sys.stderr)
        sys.exit("check_layers.sh: the objects of the trees do not build")

missing = [source for output, source in objects.items() if not os.path.isfile(output)]
for source in missing:
    say(source, 1, f"its object is not built in {build}")
present = [output for output in objects if os.path.isfile(output)]


def symbols(flags):
    """(object, type, symbol) for each line of nm FLAGS over the objects, run in parallel batches."""
    batches = [present[i::workers] for i in range(workers) if present[i::workers]]
    runs = [subprocess.Popen(["nm", "-A", "-P", *flags, *batch], stdout=subprocess.PIPE, text=True)
            for batch in batches]
    for run in runs:
        out, _ = run.communicate()
        for line in out.splitlines():
            head, _, rest = line.rpartition(": ")
            fields = rest.split()
            if len(fields) >= 2:
                yield head, fields[1], fields[0]


defined_by = {}  # symbol -> the folders that define it
strongly_by = {}  # symbol -> the folders that define it other than weakly
weakly = []  # (object, symbol) of each weak definition
for output, kind, symbol in symbols(["--defined-only", "-g"]):
    defined_by.setdefault(symbol, set()).add(place(objects[output]))
    if kind in "WwVv":
        weakly.append((output, symbol))
    else:
        strongly_by.setdefault(symbol, set()).add(place(objects[output]))

by_id = {target["id"]: name for name, target in targets.items()}
folder_targets = {}  # (tree, folder) -> its library's target
for name, target in targets.items():
    tree, _, folder = name.partition("_")
    if tree in orders and folder in orders[tree]:
        folder_targets[(tree, folder)] = target


def backtrace_of(target, index):
    """(file, line) in ROOT where a file API backtrace was written: the innermost call in a CMakeLists.txt, so that
    what a function of a CMake module did is told at the line that called it; else the innermost in ROOT, else the
    top CMakeLists.txt."""
    graph = target.get("backtraceGraph", {})
    nodes = graph.get("nodes", [])
    first = None
    while index is not None and index < len(nodes):
        node = nodes[index]
        if "line" in node:
            path = graph["files"][node["file"]]
            rel = relative(path if os.path.isabs(path) else os.path.join(root, path))
            if rel and os.path.basename(rel) == "CMakeLists.txt":
                return rel, node["line"]
            first = first or (rel and (rel, node["line"]))
        index = node.get("parent")
    return first or ("CMakeLists.txt", 1)


# A library of a folder holds only that folder's sources: one from elsewhere would escape its folder's order.
for where, target in folder_targets.items():
    for item in target.get("sources", []):
        if item.get("isGenerated"):
            continue
        path = item["path"]
        rel = relative(path if os.path.isabs(path) else os.path.join(root, path))
        if rel is None or place(rel) != where:
            at = backtrace_of(target, item.get("backtrace"))
            spot = "lies outside " + ", ".join(trees) if rel is None or place(rel) is None else f"is of {named(place(rel))}"
            say(*at, f"the library {target['name']} takes {rel or path}, which {spot}")

# A folder's library is linked as the target it is, never by its file or a generator expression, which would link it
# past the order: every folder library in a link is one that the linking target depends on.
artifacts = {}  # real path of an archive -> the folder library that makes it
for where, target in folder_targets.items():
    for artifact in target.get("artifacts", []):
        path = artifact["path"]
        artifacts[os.path.realpath(path if os.path.isabs(path) else os.path.join(build, path))] = target


def depended(name):
    """The targets that the target NAME depends on, directly or through others."""
    reached, todo = set(), [name]
    while todo:
        for dependency in targets[todo.pop()].get("dependencies", []):
            other = by_id.get(dependency["id"])
            if other and other not in reached:
                reached.add(other)
                todo.append(other)
    return reached


for name, target in sorted(targets.items()):
    linked = depended(name)
    strays = {}  # the folder libraries in the link that the target does not depend on -> the fragment
    for fragment in target.get("link", {}).get("commandFragments", []):
        if fragment.get("role") != "libraries":
            continue
        for word in shlex.split(fragment["fragment"]):
            library = artifacts.get(os.path.realpath(os.path.join(build, word)))
            if library and library["name"] not in linked and library is not target:
                strays.setdefault(library["name"], (word, fragment))
    # What a stray library links itself comes with it: only the strays that no other stray brings are told.
    brought = set().union(*(depended(stray) for stray in strays)) if strays else set()
    for stray, (word, fragment) in sorted(strays.items()):
        if stray not in brought:
            at = backtrace_of(target, fragment.get("backtrace"))
            say(*at, f"{name} links {word}, of {stray}, without depending on that library")
    # A test program links nothing of a tree above its own, told where the link was written, which a dependency of
    # libraries that link in a circle no longer shows.
    sources = [relative(os.path.join(root, item["path"])) for item in target.get("sources", [])]
    own = {test_tree(source) for source in sources if source and source.startswith("tests/")} - {None}
    if len(own) != 1:
        continue
    own = own.pop()
    for fragment in target.get("link", {}).get("commandFragments", []):
        for word in shlex.split(fragment["fragment"]) if fragment.get("role") == "libraries" else []:
            library = artifacts.get(os.path.realpath(os.path.join(build, word)))
            theirs = library and library["name"].partition("_")[0]
            if theirs in orders and trees.index(theirs) > trees.index(own):
                at = backtrace_of(target, fragment.get("backtrace"))
                say(*at, f"{name}, a test of the {own}, links {word}, of the {theirs} above it")

closure = {}
# Once a library links up, CMake orders the circle that it makes as a chain of its own, which is no link closure: the
# closure is judged only where no library links up.
linked_up = False
for where, target in folder_targets.items():
    for dependency in target.get("dependencies", []):
        name = by_id.get(dependency["id"])
        tree, _, folder = (name or "").partition("_")
        if (tree, folder) in folder_targets and above((tree, folder), where):
            at = backtrace_of(target, dependency.get("backtrace", target.get("backtrace")))
            say(*at, f"the library {target['name']} depends on {name}, which is above it")
            linked_up = True
    closure[where] = depended(target["name"])

offending = {}  # object -> {symbol: reason}
for output, kind, symbol in symbols(["-u"]):
    own = place(objects[output])
    defined_in = defined_by.get(symbol)
    if not defined_in:
        continue
    if all(above(where, own) for where in defined_in):
        folders = ", ".join(sorted({named(where) for where in defined_in}))
        offending.setdefault(output, {})[symbol] = f"is defined only above, in {folders}"
    elif own in folder_targets and own not in defined_in and not linked_up and \
            not any(where in folder_targets and folder_targets[where]["name"] in closure[own] for where in defined_in):
        folders = ", ".join(sorted({named(where) for where in defined_in}))
        offending.setdefault(output, {})[symbol] = f"is defined in {folders}, which its library does not link"


# A weak definition of a folder that only folders above it define in full: the link lets them replace it, so that
# what the folder calls is theirs.
overridden = {}  # object -> {symbol: the folders above that define it}
for output, symbol in weakly:
    own = place(objects[output])
    stronger = strongly_by.get(symbol)
    if stronger and all(above(where, own) for where in stronger):
        overridden.setdefault(output, {})[symbol] = ", ".join(sorted({named(where) for where in stronger}))
def demangled(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout.splitlines()
    return dict(zip(names, out)) if len(out) == len(names) else {name: name for name in names}


relocation = re.compile(r"^\s+[0-9a-f]+: R_\S+\s+(\S+?)(?:[-+]0x[0-9a-f]+)?$")
source_line = re.compile(r"^(/\S+):(\d+)(?: \(discriminator \d+\))?$")
for output, wanted in sorted(offending.items()):
    spelled = demangled(sorted(wanted))
    sites = {}
    listing = subprocess.run(["objdump", "-dlr", "--no-show-raw-insn", output], capture_output=True, text=True).stdout
    at = None
    for line in listing.splitlines():
        m = source_line.match(line)
        if m:
            at = (m.group(1), int(m.group(2)))
            continue
        m = relocation.match(line)
        if m and m.group(1) in wanted and m.group(1) not in sites and at:
            rel = relative(at[0] if os.path.isabs(at[0]) else os.path.join(os.path.dirname(output), at[0]))
            if rel and place(rel):
                sites[m.group(1)] = (rel, at[1])
    for symbol, reason in wanted.items():
        path, line = sites.get(symbol, (objects[output], 1))
        say(path, line, f"uses {spelled[symbol]}, which {reason}")

for output, wanted in sorted(overridden.items()):
    spelled = demangled(sorted(wanted))
    sites = {}
    listing = subprocess.run(["nm", "-l", "--defined-only", output], capture_output=True, text=True).stdout
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) >= 4 and fields[2] in wanted:
            m = source_line.match(fields[3])
            rel = m and relative(m.group(1) if os.path.isabs(m.group(1)) else os.path.join(os.path.dirname(output),
                                                                                           m.group(1)))
            if rel and place(rel):
                sites[fields[2]] = (rel, int(m.group(2)))
    for symbol, folders in wanted.items():
        path, line = sites.get(symbol, (objects[output], 1))
        say(path, line, f"defines {spelled[symbol]} weakly, which only {folders} above it defines in full")

for path, line, reason in sorted(problems):
    print(f"{path}:{line}: {reason}")
if problems:
    print(f"{len(problems)} found by scripts/check_layers.sh", file=sys.stderr)
sys.exit(1 if problems else 0)
