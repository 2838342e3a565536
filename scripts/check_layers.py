"""The layers check's reading of a build: what scripts/check_layers.sh describes, which passes its arguments."""
import functools, glob, hashlib, json, multiprocessing, os, re, shlex, subprocess, sys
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


# The links of the folders do not change while the check runs, and the same headers are met in every unit.
real_path = functools.lru_cache(maxsize=None)(os.path.realpath)


@functools.lru_cache(maxsize=None)
def relative(path):
    """PATH from ROOT by its real path, or None where it lies outside ROOT."""
    real = real_path(path)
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


def system_name(target):
    """The name of a header outside ROOT as an include spells it, else None."""
    return None if relative(target) else system_folder.sub("", real_path(target))


def forbidden(name, path):
    """Whether a file of the trees at PATH may not include the system header NAME."""
    own = place(path)
    return bool(own) and (own[0] != "platform" and bool(system_header.match(name)) or
                          not path.startswith(opengl_folder + "/") and bool(opengl_header.match(name)))


def judge_include(path, line, target, how="includes", own=None, test=None):
    """An include by the file PATH (from ROOT, in a tree or a test of one) at LINE of the file TARGET, as resolved; or,
    told at PATH:LINE, what a target of the folder OWN or a test program of the tree TEST reads."""
    reader = named(own) if own else path
    own = own or (None if test else place(path))
    rel = relative(target)
    if own is None:
        # A test includes only what its program may link: its own tree and those below, and their tests' support.
        tree = test or test_tree(path)
        theirs = (place(rel) or (test_tree(rel),))[0] if rel else None
        if theirs in orders and trees.index(theirs) > trees.index(tree):
            say(path, line, f"{how} {rel}: the {theirs} is above the tests of the {tree}")
        return
    if rel is None:
        name = system_folder.sub("", real_path(target))
        if own[0] != "platform" and system_header.match(name):
            say(path, line, f"{how} {name}: only the platform includes system or window headers")
        elif not reader.startswith(opengl_folder + "/") and opengl_header.match(name):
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


assignment = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*=")


def split_command(entry):
    """(compiler, arguments, object) of a compile command, its launcher (`env VAR=... ccache`), the source and the
    outputs left out."""
    words = entry["arguments"][:] if "arguments" in entry else shlex.split(entry["command"])
    while len(words) > 1 and (words[0] == "env" or assignment.match(words[0]) or
                               os.path.basename(words[0]) == "ccache"):
        words = words[1:]
    compiler, words = words[0], words[1:]
    output = entry.get("output")
    kept, i = [], 0
    while i < len(words):
        word = words[i]
        if word in ("-o", "-MF", "-MT", "-MQ") and i + 1 < len(words):
            if word == "-o":
                output = words[i + 1]
            i += 2
            continue
        if word == "-c" or word.startswith("-M") or real_path(os.path.join(entry["directory"], word)) == \
                real_path(os.path.join(entry["directory"], entry["file"])):
            i += 1
            continue
        kept.append(word)
        i += 1
    return compiler, kept, output and real_path(os.path.join(entry["directory"], output))


def cmake_pch(path):
    """Whether PATH is the header that CMake writes for a target's precompiled headers, which are judged at the line
    that asked for them."""
    return os.path.basename(path).startswith("cmake_pch.") and not checked(relative(path))


def for_clang(words, directory):
    """The build's arguments as libclang takes them: no gcc-only switch, and the precompiled header (a file outside
    the trees forced in) as a header of its own, returned apart."""
    kept, forced_outside, i = [], None, 0
    while i < len(words):
        word = words[i]
        if word == "-include" and i + 1 < len(words):
            target = os.path.join(directory, words[i + 1])
            if os.path.exists(target) and place(relative(target) or "") is None and forced_outside is None and \
                    not cmake_pch(target):
                forced_outside = real_path(target)
            else:
                # Past the driver, which would take a precompiled form of g++'s beside the header for its own.
                kept += ["-Xclang", "-include", "-Xclang", words[i + 1]]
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


def ninja(*arguments):
    made = subprocess.run(["ninja", "-C", build, *arguments], capture_output=True, text=True)
    if made.returncode != 0:
        sys.exit(f"check_layers.sh: ninja {' '.join(arguments)} fails in {build}:\n{made.stderr[-3000:]}")
    return made.stdout


# Every compile command of the build, as Ninja runs it: whatever a target's EXPORT_COMPILE_COMMANDS, each object is
# read.
commands = [entry for entry in json.loads(ninja("-t", "compdb"))
            if entry.get("output", "").endswith(".o") and " -c " in f" {entry.get('command', '')} "]
units = []  # (source from ROOT, directory, arguments, object) of each unit of the trees
test_units = []  # the same for the tests of the trees, whose includes alone are judged
compiled = {}  # real path of every object -> (source by its real path, directory, compiler, arguments)
for entry in commands:
    compiler, words, output = split_command(entry)
    full = real_path(os.path.join(entry["directory"], entry["file"]))
    if output:
        compiled[output] = (full, entry["directory"], compiler, words)
    source = relative(full)
    if source and checked(source):
        (units if place(source) else test_units).append((source, entry["directory"], words, output))
if not units:
    say("build.ninja", 1, f"no source of {', '.join(trees)} is compiled in {build}")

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
by_id = {target["id"]: name for name, target in targets.items()}
folder_targets = {}  # (tree, folder) -> its library's target
for name, target in targets.items():
    tree, _, folder = name.partition("_")
    if tree in orders and folder in orders[tree]:
        folder_targets[(tree, folder)] = target


def artifact_paths(target):
    return [real_path(os.path.join(build, item["path"])) for item in target.get("artifacts", [])]


if build_libraries == "1":
    # The objects of the trees and their tests, and the folders' archives: Ninja builds each by its path, with what it
    # needs before it. What does not build is told as an object that is not built.
    wanted = [output for *_, output in units + test_units if output]
    wanted += [path for target in folder_targets.values() for path in artifact_paths(target)]
    subprocess.run(["ninja", "-C", build, "-k", "0", *[os.path.relpath(path, build) for path in wanted]],
                   capture_output=True, text=True)

# The headers that each object really read, as the compiler told Ninja.
deps = {}  # real path of an object -> the real paths that it read
current = None
for line in ninja("-t", "deps").splitlines():
    if line and not line[0].isspace():
        head = line.split(": #deps")[0]
        current = deps.setdefault(real_path(os.path.join(build, head)), set())
    elif line.strip() and current is not None:
        current.add(real_path(os.path.join(build, line.strip())))


RECORDS = ("CLASS_DECL", "STRUCT_DECL", "UNION_DECL", "CLASS_TEMPLATE", "ENUM_DECL")
FUNCTIONS = ("FUNCTION_DECL", "CXX_METHOD", "CONSTRUCTOR", "DESTRUCTOR", "CONVERSION_FUNCTION", "FUNCTION_TEMPLATE",
             "LAMBDA_EXPR")
has_include = re.compile(r'__has_include(?:_next)?\s*\(\s*("[^"\n]*"|<[^>\n]*>|[A-Za-z_][A-Za-z0-9_]*)\s*\)')


def parse_unit(job):
    """What one translation unit shows: its offences, the classes it sees defined, and the ones it names. OVERLAYS
    are files of the trees as the build's compiler took their conditionals, read in place of what lies on disk."""
    source, directory, words, pch, seen, lone, *rest = job
    overlays = rest[0] if rest else ()
    import clang.cindex as ci
    kinds = ci.CursorKind
    records = {getattr(kinds, name) for name in RECORDS}
    functions = {getattr(kinds, name) for name in FUNCTIONS}
    references = {kinds.TYPE_REF, kinds.TEMPLATE_REF}
    defining = functions - {kinds.FUNCTION_TEMPLATE, kinds.LAMBDA_EXPR} | {kinds.VAR_DECL}
    found, defined, uses, walked = [], [], [], set()
    arguments, forced_outside = for_clang(words, directory)
    if pch and overlays:
        # A precompiled form holds the files as they lie on disk; the driver would take g++'s beside the header.
        arguments += ["-Xclang", "-include", "-Xclang", forced_outside]
    elif pch:
        arguments += ["-include-pch", pch]
    if lone:
        # A file that no unit includes, read with the command of a unit beside it.
        arguments += ["-x", "c++-header" if not source.endswith(".cpp") else "c++"]
    os.chdir(directory)
    try:
        unit = ci.Index.create().parse(os.path.join(root, source), args=arguments, unsaved_files=list(overlays),
                                       options=ci.TranslationUnit.PARSE_DETAILED_PROCESSING_RECORD)
    except ci.TranslationUnitLoadError:
        return [(source, 1, "clang cannot parse this translation unit")], defined, uses, walked, source, set()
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
    system_read = {name for name in (system_name(inclusion.include.name) for inclusion in unit.get_includes())
                   if name and forbidden(name, source)}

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
                        defined.append((name, at, where.line))
            else:
                name = qualified(node)
                if name:
                    uses.append((at, where.line, name))
        elif kind in defining and node.is_definition() and node.linkage == ci.LinkageKind.EXTERNAL:
            # A function with a body or a variable, by the name that the linker sees ("" in a template); a weak one
            # stands aside.
            mangled = node.mangled_name
            if mangled and not any(child.kind == kinds.UNEXPOSED_ATTR and
                                   any(token.spelling == "weak" for token in child.get_tokens())
                                   for child in node.get_children()):
                defined.append(("\0" + mangled, in_trees(node.location.file) or path, node.location.line))
        for child in node.get_children():
            visit(child, path)

    # __has_include, which the preprocessor answers without a trace: what it asks of, spelled or through a macro.
    asked, macros, wanted = [], {}, set()
    for rel in sorted(read - seen):
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as text:
            body = text.read()
        if "__has_include" not in body:
            continue
        for m in has_include.finditer(body):
            asked.append((rel, body.count("\n", 0, m.start()) + 1, m.group(1)))
            if not m.group(1)[0] in "\"<":
                wanted.add(m.group(1))

    for child in unit.cursor.get_children():
        kind = child.kind
        if kind == kinds.MACRO_DEFINITION and child.spelling in wanted:
            macros[child.spelling] = "".join(token.spelling for token in list(child.get_tokens())[1:])
        if kind in (kinds.MACRO_DEFINITION, kinds.MACRO_INSTANTIATION):
            continue
        where = child.location
        if kind == kinds.INCLUSION_DIRECTIVE:
            path = relative(where.file.name) if where.file else None
            # A forced include (line 0) is judged with the others below, against the command that forces it.
            if checked(path) and path not in seen and where.line > 0:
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
        if cmake_pch(child):
            continue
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

    # Resolved as the compiler would.
    quote, angle = search_folders(words, directory)
    for rel, line, spelled in asked:
        for _ in range(8):  # a macro may name another
            if spelled in macros:
                spelled = macros[spelled]
        if spelled[:1] not in "\"<" or len(spelled) < 2:
            continue
        folders = ([os.path.dirname(os.path.join(root, rel))] + quote if spelled[0] == '"' else []) + angle
        for folder in folders:
            candidate = os.path.join(folder, spelled[1:-1])
            if os.path.isfile(candidate):
                found.append(("include-has", rel, line, candidate))
                break
    walked |= read
    return found, defined, uses, walked, source, system_read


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
        result = parse_unit(job[:4] + (frozenset(seen),) + job[5:])
        seen |= result[3]
        results.append(result)
    return results


def run_all(jobs):
    shares = [jobs[i::workers] for i in range(workers)]
    with multiprocessing.Pool(workers) as pool:
        return [result for share in pool.map(run_share, shares) for result in share]


gathered = run_all(jobs)

# A file that no unit reads (a header that nothing includes) is read on its own, with the command of a unit of its
# folder, else of its tree, so that what it includes and names is judged all the same.
read_somewhere = set().union(*(result[3] for result in gathered)) if gathered else set()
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



# A line as the compiler reports it (a line marker, a debug line) moved by `#line`, back to the line of the file.
line_directive = re.compile(r'^[ \t]*#[ \t]*(?:line[ \t]+)?(\d+)(?:[ \t]+"((?:[^"\\]|\\.)*)")?[ \t]*$', re.M)
directives = {}  # real path -> [(line of the directive, the line it names, the name it gives)]


def directives_of(real):
    if real not in directives:
        try:
            with open(real, encoding="utf-8", errors="replace") as text:
                body = text.read()
        except OSError:
            body = ""
        found, name = [], None
        for m in line_directive.finditer(body):
            name = m.group(2) or name
            found.append((body.count("\n", 0, m.start()) + 1, int(m.group(1)), name))
        directives[real] = found
    return directives[real]


def physical(real, line, name=None):
    """The line of the file REAL that the compiler told as LINE (of the file NAME, where `#line` renamed it)."""
    segments = [(0, 1, None)] + directives_of(real)
    for i, (at, first, renamed) in enumerate(segments):
        end = segments[i + 1][0] if i + 1 < len(segments) else float("inf")
        candidate = at + 1 + line - first
        # Debug lines may give the file's own name with the line that `#line` set.
        fits = name is None or real_path(name) == real or \
            bool(renamed) and (name == renamed or name.endswith("/" + renamed))
        if fits and at < candidate < end:
            return candidate
    return line


def renamed_to(name, reads):
    """The file of the trees among READS whose `#line` gives it the name NAME, else None."""
    for real in reads:
        if any(renamed and (name == renamed or name.endswith("/" + renamed)) for *_, renamed in directives_of(real)):
            return real
    return None


def site(path, line, output):
    """(file from ROOT, line) of a place that an object's debug lines tell, where it lies in a folder of the trees."""
    full = path if os.path.isabs(path) else os.path.join(os.path.dirname(output), path)
    real = real_path(full)
    rel = relative(real) if os.path.isfile(real) else None
    name = None
    if not (rel and place(rel)):
        real = renamed_to(path, [read for read in deps.get(output, ()) if (relative(read) or "").count("/")])
        rel, name = (relative(real), path) if real else (None, None)
    return (rel, physical(real, line, name)) if rel and place(rel) else None


# What g++ read that clang did not see (a part under `#ifndef __clang__`, say): the unit is preprocessed by the build's
# own compiler, and every include that it made is judged where it was written.
read_by = {result[4]: result[3] for result in gathered}
marker = re.compile(r'^# (\d+) "((?:[^"\\]|\\.)*)"((?: \d)*)$')


def preprocessed(job):
    """What the build's compiler makes of one unit: the includes that it makes, (kind, file from ROOT, line, included
    file), and the lines of each file of the trees (by its real path) that it compiled, its definitions and includes
    among them."""
    source, directory, compiler, words = job
    made = subprocess.run([compiler, *words, "-E", "-dD", os.path.join(root, source)], cwd=directory,
                          capture_output=True, text=True, errors="replace")
    found, stack, line, names, compiled_lines = [], [], 0, [], {}

    def compiled_at(file, at):
        if checked(relative(file)):
            compiled_lines.setdefault(file, set()).add(physical(file, at, names[-1]))

    for text in made.stdout.splitlines():
        m = marker.match(text)
        if not m:
            if text.strip() and stack and not stack[-1].startswith("<"):
                compiled_at(stack[-1], line)
            line += 1
            continue
        number, name, flags = int(m.group(1)), m.group(2), m.group(3).split()
        real = name if name.startswith("<") else real_path(os.path.join(directory, name))
        if "1" in flags:
            includer = stack[-1] if stack else None
            if cmake_pch(real):
                pass  # judged at the line that asked for it
            elif includer == "<command-line>":
                if checked(relative(real)):
                    found.append(("include-forced", source, 1, real))
            elif includer and not includer.startswith("<") and checked(relative(includer)):
                found.append(("include", relative(includer), physical(includer, line, names[-1]), real))
                compiled_at(includer, line)
            stack.append(real)
            names.append(name)
        elif "2" in flags:
            if stack:
                stack.pop()
                names.pop()
            if names:
                names[-1] = name
        elif not stack or stack[-1].startswith("<") or real.startswith("<"):
            # The compiler's own parts (<built-in>, <command-line>) stand in turn in the main file's place.
            if stack:
                stack.pop()
                names.pop()
            stack.append(real)
            names.append(name)
        else:
            names[-1] = name  # `#line`, or lines left out
        line = number
    return found, compiled_lines


system_read_by = {result[4]: result[5] for result in gathered}


# A conditional whose answer g++ and clang give apart (`#ifndef __clang__`, `#if __GNUC__ > 4`, a `__has_builtin`, a
# macro of the library's headers, or one of our own written in terms of them) hides from clang's reading what the build
# compiled. Such a unit is preprocessed by the build's compiler, and read again by clang with each of those
# conditionals of the trees' files answered as that compiler answered it.
conditional = re.compile(r"(if|ifdef|ifndef|elif|elifdef|elifndef|else|endif|define)\b(.*)", re.S)
identifier = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# What a conditional may ask the compiler itself, beyond its macros.
compiler_questions = {"__has_builtin", "__has_attribute", "__has_cpp_attribute", "__has_c_attribute", "__has_feature",
                      "__has_extension", "__has_warning", "__has_declspec_attribute", "__is_identifier",
                      "__building_module", "__has_include", "__has_include_next"}
raw_string = re.compile(r'R"([^()\\\s]{0,16})\(')
directives_read = {}  # real path -> ([(first line, last line, kind, identifiers)], {macro: identifiers of its body})


@functools.lru_cache(maxsize=None)
def text_of(real):
    try:
        with open(real, encoding="utf-8", errors="replace") as text:
            return text.read()
    except OSError:
        return ""


def directives_in(real):
    """The conditionals and #defines of a file of the trees, those in comments and raw strings left out."""
    if real in directives_read:
        return directives_read[real]
    lines = text_of(real).split("\n")
    found, defines, closing, i = [], {}, None, 0  # closing: what ends the comment or raw string that a line is in
    while i < len(lines):
        first, text = i + 1, lines[i]
        i += 1
        if closing is None and text.lstrip().startswith("#"):
            while text.endswith("\\") and i < len(lines):
                text = text[:-1] + " " + lines[i]
                i += 1
            text = re.sub(r"/\*.*?\*/|//.*", " ", text.lstrip()[1:].lstrip())
            m = conditional.match(text)
            if m and m.group(1) == "define":
                spelled = m.group(2).lstrip()
                name = identifier.match(spelled)
                if name:
                    defines[name.group(0)] = set(identifier.findall(spelled[name.end():]))
            elif m:
                found.append((first, i, m.group(1), set(identifier.findall(m.group(2)))))
            continue
        at = 0
        while at < len(text):  # where the comments, strings and raw strings of a line of code start and end
            if closing is not None:
                end = text.find(closing, at)
                if end < 0:
                    break
                at, closing = end + len(closing), None
                continue
            rest = text[at:]
            raw = raw_string.match(rest)
            if raw:
                at, closing = at + raw.end(), ")" + raw.group(1) + '"'
            elif rest.startswith("//"):
                break
            elif rest.startswith("/*"):
                at, closing = at + 2, "*/"
            elif rest[0] == '"' or rest[0] == "'" and not (at and (text[at - 1].isalnum() or text[at - 1] == "_")):
                end = at + 1
                while end < len(text) and text[end] != rest[0]:
                    end += 2 if text[end] == "\\" else 1
                at = end + 1
            else:
                at += 1
    directives_read[real] = (found, defines)
    return found, defines


predefined_by = {}  # (compiler, flags) -> {macro: its definition}


def predefined(compiler, flags):
    key = (compiler, tuple(flags))
    if key not in predefined_by:
        made = subprocess.run([compiler, *flags, "-dM", "-E", "-x", "c++", os.devnull], capture_output=True, text=True)
        predefined_by[key] = {m.group(1): m.group(0) for m in re.finditer(r"^#define ([A-Za-z0-9_]+)(.*)$",
                                                                             made.stdout, re.M)}
    return predefined_by[key]


def compiler_flags(words):
    """The arguments of a command that may change what a compiler predefines: no include folder, no forced include."""
    kept, i = [], 0
    while i < len(words):
        word = words[i]
        if word in ("-I", "-iquote", "-isystem", "-idirafter", "-include", "-imacros"):
            i += 2
            continue
        if not word.startswith(("-I", "-iquote", "-isystem", "-idirafter", "-include", "-imacros")):
            kept.append(word)
        i += 1
    return kept


system_macros = {}  # real path of a header outside the trees -> the macros that it defines


def defined_outside(real):
    if real not in system_macros:
        try:
            with open(real, encoding="utf-8", errors="replace") as text:
                system_macros[real] = set(re.findall(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z0-9_]+)", text.read(), re.M))
        except OSError:
            system_macros[real] = set()
    return system_macros[real]


def answered_apart(source, compiler, words, output):
    """The files of the trees (by their real paths) that the unit reads whose conditionals g++ and clang may answer
    apart, with the identifiers that make them so."""
    gcc, clang = predefined(compiler, compiler_flags(words)), predefined("clang++", for_clang(compiler_flags(words),
                                                                                              ".")[0])
    apart = {name for name in gcc.keys() | clang.keys() if gcc.get(name) != clang.get(name)} | compiler_questions
    alike = gcc.keys() & clang.keys()
    reads = {os.path.join(root, rel) for rel in read_by.get(source, set()) | {source}}
    reads |= {real for real in deps.get(output, ()) if checked(relative(real))}
    ours = {}
    for real in reads:
        ours.update(directives_in(real)[1])
    outside = []
    judged = {}

    def differs(name):
        if name not in judged:
            judged[name] = False  # a macro that names itself
            if name in apart:
                judged[name] = True
            elif name in ours:
                judged[name] = any(differs(other) for other in ours[name])
            elif name not in alike:
                outside[:] = outside or [real for real in deps.get(output, ()) if not checked(relative(real))]
                judged[name] = any(name in defined_outside(real) for real in outside)
        return judged[name]

    return {real: asked for real in sorted(reads)
            for asked in [{name for *_, kind, names in directives_in(real)[0] if kind not in ("else", "endif")
                           for name in names if differs(name)}] if asked}


def as_compiled(real, lines, asked):
    """The text of the file REAL with each chain of conditionals that asks of ASKED answered as the compiler answered
    it, by the branch that holds lines of LINES, the ones it compiled; None where nothing changes."""
    chains, stack = [], []
    for first, last, kind, names in directives_in(real)[0]:
        if kind in ("if", "ifdef", "ifndef"):
            stack.append([(first, last, kind, names)])
        elif stack:
            stack[-1].append((first, last, kind, names))
            if kind == "endif":
                chains.append(stack.pop())
    body = text_of(real).split("\n")
    changed = False
    for chain in chains:
        if not any(names & asked for *_, names in chain):
            continue
        taken = next((i for i in range(len(chain) - 1)
                      if any(chain[i][1] < line < chain[i + 1][0] for line in lines)), None)
        if taken is None:
            continue  # no branch holds anything that the compiler compiled
        for i, (first, last, kind, _) in enumerate(chain[:-1]):
            if kind != "else":
                body[first - 1] = f"#{'if' if kind in ('if', 'ifdef', 'ifndef') else 'elif'} {int(i == taken)}"
                body[first:last] = [""] * (last - first)
        changed = True
    return "\n".join(body) if changed else None


def spelled_in(name, source):
    """Whether a file of the trees that the unit SOURCE reads spells the header NAME, through a macro or not."""
    return any(name in text_of(os.path.join(root, rel)) for rel in read_by.get(source, set()) | {source})


hidden, overlaid = [], {}  # the units to preprocess; a unit's source -> the files whose conditionals differ
for source, directory, words, output in units + test_units:
    seen_by_gcc = deps.get(output, ())
    compiler = compiled[output][2] if output in compiled else None
    asked = answered_apart(source, compiler, words, output) if compiler else {}
    if asked:
        overlaid[source] = asked
    # A system header that g++ read and clang did not is told only where a file of the trees includes it; the
    # library's own headers differ between the two compilers.
    if asked or {rel for rel in map(relative, seen_by_gcc) if checked(rel)} - read_by.get(source, set()) - {source} or \
            any(spelled_in(name, source) for name in {name for name in map(system_name, seen_by_gcc)
                                                      if name and forbidden(name, source)} -
                system_read_by.get(source, set())):
        hidden.append((source, directory, compiler, words))
again = []  # the units read again as the build's compiler answered their conditionals
with ThreadPoolExecutor(os.cpu_count() or 1) as preprocessors:
    for (source, directory, _, words), (found, lines) in zip(hidden, preprocessors.map(preprocessed, hidden)):
        gathered.append((found, [], [], set(), None))
        overlays = [(real, text) for real, asked in overlaid.get(source, {}).items()
                    for text in [as_compiled(real, lines.get(real, set()), asked)] if text is not None]
        if overlays:
            again.append(job_of(source, directory, words) + (tuple(overlays),))
if again:
    gathered += run_all(again)

definitions = {}  # qualified name -> the folders that define it
defined_at = {}  # qualified name -> {folder: the first (file, line) that defines it there}
named_uses = set()
for found, defined, uses, *_ in gathered:
    for item in found:
        if item[0].startswith("include"):
            how = {"include": "includes", "include-forced": "is forced by its command to include",
                   "include-relay": "includes, through files outside the trees,",
                   "include-has": "asks __has_include of"}[item[0]]
            judge_include(item[1], item[2], item[3], how)
        else:
            say(*item)
    for name, path, line in defined:
        definitions.setdefault(name, set()).add(place(path))
        spot = defined_at.setdefault(name, {}).setdefault(place(path), (path, line))
        defined_at[name][place(path)] = min(spot, (path, line))
    named_uses.update(uses)
for path, line, name in named_uses:
    defined_in = definitions.get(name)
    own = place(path)
    if defined_in and all(above(where, own) for where in defined_in):
        folders = ", ".join(sorted({named(where) for where in defined_in}))
        say(path, line, f"names {name}, which is defined only above, in {folders}")
def demangled(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout.splitlines()
    return dict(zip(names, out)) if len(out) == len(names) else {name: name for name in names}


# One class, function with its body or variable of one name in two folders breaks the one-definition rule, and its
# callers may see either layout or body: told at the lowest folder's definition.
twice = {name: where for name, where in sorted(defined_at.items()) if len(where) > 1 and "(anonymous)" not in name}
spelled = demangled([name[1:] for name in twice if name.startswith("\0")]) if twice else {}
for name, where in twice.items():
    lowest = min(where, key=rank)
    others = ", ".join(sorted(named(folder) for folder in where if folder != lowest))
    say(*where[lowest], f"defines {spelled.get(name[1:], name[1:]) if name[0] == chr(0) else name}, which {others} "
        "defines too")

# Functions and variables: what the objects leave undefined, against what the trees' objects define.
objects = {}  # object -> its source from ROOT, or where it was made
placed = {}  # object -> the folder whose object it is
for source, _, _, output in units:
    if not output:
        say(source, 1, "its command names no object")
    else:
        objects[output] = source
        placed[output] = place(source)


listfile_commands = ("include", "add_subdirectory")


def written_at(frames):
    """Where a call was written, of its FRAMES from the innermost out, each (file, line, command): the innermost that
    a listfile holds itself (a CMakeLists.txt, or a file that one includes) rather than a function's body, so that
    what a function of a CMake module did is told at the line that called it; else the innermost in ROOT."""
    first = None
    for i, (path, line, _) in enumerate(frames):
        rel = relative(path if os.path.isabs(path) else os.path.join(root, path))
        if rel is None:
            continue
        first = first or (rel, line)
        if i + 1 == len(frames) or frames[i + 1][2] in listfile_commands:
            return rel, line
    return first


def backtrace_of(target, index):
    """(file, line) in ROOT where a file API backtrace was written (see written_at), else the top CMakeLists.txt."""
    graph = target.get("backtraceGraph", {})
    nodes = graph.get("nodes", [])
    frames = []
    while index is not None and index < len(nodes):
        node = nodes[index]
        if "line" in node:
            command = graph["commands"][node["command"]] if "command" in node else ""
            frames.append((graph["files"][node["file"]], node["line"], command.lower()))
        index = node.get("parent")
    return written_at(frames) or ("CMakeLists.txt", 1)


# Every CMake call that links, sets a link option or asks for unity sources, as CMake ran it, from a configure of its
# own beside the build: who asked, for what, at which line.
def traced_calls():
    folder = os.path.join(build, "layers_trace")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        kept = [line for line in cache if not line.startswith("CMAKE_CACHEFILE_DIR:")]
    with open(os.path.join(folder, "CMakeCache.txt"), "w") as copy:
        copy.writelines(kept)
    trace = os.path.join(folder, "trace.json")
    made = subprocess.run(["cmake", "-S", root, "-B", folder, "--trace-expand", "--trace-format=json-v1",
                           f"--trace-redirect={trace}"], capture_output=True, text=True)
    if made.returncode != 0:
        sys.exit(f"check_layers.sh: {root} does not configure again in {folder}:\n{made.stderr[-3000:]}")
    calls, stack = [], []
    with open(trace) as lines:
        for text in lines:
            call = json.loads(text)
            if "cmd" not in call:
                continue
            command = call["cmd"].lower()
            stack[call["frame"] - 1:] = [(call["file"], call["line"], command)]
            if command not in ("target_link_libraries", "target_link_options", "set_target_properties",
                               "set_property", "set", "add_link_options", "link_libraries", "add_library",
                               "add_executable"):
                continue
            at = written_at(list(reversed(stack)))
            # The folder whose listfile runs the call, whose targets a call for the folder reaches.
            listfile = next((path for path, *_ in reversed(stack) if os.path.basename(path) == "CMakeLists.txt"), "")
            listfile = listfile and relative(listfile if os.path.isabs(listfile) else os.path.join(root, listfile))
            scope = os.path.dirname(listfile) if listfile else ""
            if at:
                calls.append((command, call["args"], at, scope))
    return calls


calls = traced_calls() if targets else []
scopes = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES", "debug",
          "optimized", "general", "BEFORE"}
links, options, unity_asked = [], [], []  # (target, item, line); (target, option, line); (target or None, line)
for command, args, at, _ in calls:
    if command in ("target_link_libraries", "target_link_options") and args:
        into = links if command == "target_link_libraries" else options
        for item in (part for arg in args[1:] for part in arg.split(";") if part):
            if item not in scopes:
                (options if item.startswith(("-Wl,", "LINKER:")) else into).append((args[0], item, at))
    elif command == "add_link_options":
        # Every target that the listfile's folder makes from here on links with them: the lowest of their trees writes.
        tree = at[0].split("/")[0]
        options += [((tree if tree in orders else trees[0], None), item, at)
                    for arg in args for item in arg.split(";") if item]
    elif command == "set" and args[:1] == ["CMAKE_UNITY_BUILD"] and len(args) > 1 and \
            args[1].upper() in ("1", "ON", "TRUE", "YES", "Y"):
        unity_asked.append((None, at))
    elif command in ("set_target_properties", "set_property"):
        if command == "set_target_properties" and "PROPERTIES" in args:
            named_targets = args[:args.index("PROPERTIES")]
            rest = args[args.index("PROPERTIES") + 1:]
            pairs = list(zip(rest[0::2], rest[1::2]))
        elif command == "set_property" and args[:1] == ["TARGET"] and "PROPERTY" in args:
            named_targets = [arg for arg in args[1:args.index("PROPERTY")] if arg not in ("APPEND", "APPEND_STRING")]
            rest = args[args.index("PROPERTY") + 1:]
            pairs = [(rest[0], ";".join(rest[1:]))] if rest else []
        else:
            continue
        for key, value in pairs:
            for who in named_targets:
                if key in ("LINK_LIBRARIES", "INTERFACE_LINK_LIBRARIES"):
                    links += [(who, item, at) for item in value.split(";") if item]
                elif key in ("LINK_OPTIONS", "INTERFACE_LINK_OPTIONS", "LINK_FLAGS"):
                    options += [(who, item, at) for item in re.split(r"[; ]", value) if item]
                elif key == "UNITY_BUILD" and value.upper() in ("1", "ON", "TRUE", "YES", "Y"):
                    unity_asked.append((who, at))

artifacts = {}  # real path of an archive -> the folder library that makes it
archive_names = {}  # the archive's file name -> the folder library that makes it
for where, target in folder_targets.items():
    for path in artifact_paths(target):
        artifacts[path] = target
        archive_names[os.path.basename(path)] = target


def linked_libraries(item, search=()):
    """The folder libraries that a link item names: as a target, inside a generator expression, by an archive's
    path, or as `-lNAME` found in the folders SEARCH or the build."""
    found = []
    if item.startswith("-l"):
        library = archive_names.get(f"lib{item[2:]}.a")
        return [library["name"]] if library else []
    library = artifacts.get(real_path(os.path.join(build, item))) or \
        (archive_names.get(os.path.basename(item)) if item.endswith(".a") else None)
    if library:
        return [library["name"]]
    for word in re.findall(r"[A-Za-z0-9_.+-]+", item):
        if word in targets and targets[word].get("type") != "OBJECT_LIBRARY" and (word == item or "$<" in item):
            found.append(word)
    return found


def test_of(name):
    """The tree whose test program the target NAME is, else None."""
    sources = [relative(os.path.join(root, item["path"])) for item in targets.get(name, {}).get("sources", [])]
    own = {test_tree(source) for source in sources if source and source.startswith("tests/")} - {None}
    return own.pop() if len(own) == 1 else None


def standing(name):
    """(tree, folder) of a folder library, (tree, None) of a tree's test program, test support or data generator
    part; None for what has no place in the order."""
    tree, _, folder = name.partition("_")
    if tree in orders and folder in orders[tree]:
        return tree, folder
    m = re.match(r"^(?:test_support|test_main|datagen)_([a-z]+)$", name)
    if m and m.group(1) in orders:
        return m.group(1), None
    tree = test_of(name)
    return (tree, None) if tree else None


def higher(theirs, own):
    """Whether THEIRS stands above OWN, by trees only where either has no folder."""
    if theirs[1] is None or own[1] is None:
        return trees.index(theirs[0]) > trees.index(own[0])
    return above(theirs, own)


def link_offence(who, library):
    own = standing(who)
    if own[1] is None:
        return f"{who}, a test of the {own[0]}, links {library}, of the {library.partition('_')[0]} above it" \
            if test_of(who) else f"{who}, of the {own[0]}, links {library}, of the {library.partition('_')[0]} above it"
    return f"the library {who} links {library}, which is above it"


# Each link that a CMake call wrote, told once at that call: a library or program that links one above it.
graph = {}  # target -> {linked target: whether that link was told}
for who, item, at in links:
    for library in linked_libraries(item):
        graph.setdefault(who, {}).setdefault(library, False)
        own, theirs = standing(who) if who in targets else None, standing(library)
        if own and theirs and higher(theirs, own):
            say(*at, link_offence(who, library))
            graph[who][library] = True

# link_libraries() links what it names into every target that its folder, and the folders that it adds after it, make
# after it: told once at its line, naming those that stand below what it links.
for i, (command, args, at, scope) in enumerate(calls):
    if command != "link_libraries":
        continue
    made_after = {made[0] for later, made, _, where in calls[i + 1:] if later in ("add_library", "add_executable") and
                  made and made[0] in targets and (not scope or where == scope or where.startswith(scope + "/"))}
    for item in (part for arg in args for part in arg.split(";") if part and part not in scopes):
        for library in linked_libraries(item):
            theirs = standing(library)
            below = sorted(who for who in made_after - {library}
                           if theirs and standing(who) and higher(theirs, standing(who)))
            for who in made_after - {library}:
                linked = graph.setdefault(who, {})
                linked[library] = linked.get(library, False) or who in below
            if below:
                say(*at, f"link_libraries links {library} into every target made after it here, which is above "
                    f"{', '.join(below)}")


def explained(who, library):
    """Whether WHO reaches LIBRARY through the links that the calls wrote, past one already told."""
    todo, reached = [(who, False)], set()
    while todo:
        node, told = todo.pop()
        if node == library and told:
            return True
        for other, offence in graph.get(node, {}).items():
            if (other, told or offence) not in reached:
                reached.add((other, told or offence))
                todo.append((other, told or offence))
    return False


# Linker options that reroute a symbol: --wrap=S sends the calls of S to __wrap_S, --defsym=S=T sends them to T.
reroutes = []  # (target, symbol, what the calls reach, line)
for who, option, at in options:
    words = [word for part in re.sub(r"^(?:-Wl,|LINKER:)", "", option).split(",") for word in [part] if word]
    for i, word in enumerate(words):
        value = word.split("=", 1)[1] if "=" in word else (words[i + 1] if i + 1 < len(words) else "")
        if word.startswith("--wrap"):
            reroutes.append((who, value, "__wrap_" + value, at))
        elif word.startswith("--defsym") and "=" in value:
            reroutes.append((who, *value.split("=", 1), at))

# Precompiled headers, told at the line that asked for them, as an include of every source of the target.
for name, target in sorted(targets.items()):
    own = standing(name)
    if not own:
        continue
    for group in target.get("compileGroups", []):
        for header in group.get("precompileHeaders", []):
            at = backtrace_of(target, header.get("backtrace"))
            path = header["header"]
            path = path if os.path.isabs(path) else os.path.join(root, path)
            if own[1] is None:
                judge_include(*at, path, f"{name} precompiles", test=own[0])
            else:
                judge_include(*at, path, f"the library {name} precompiles", own=own)

# Unity sources join a target's files into units that CMake writes, which the check cannot judge file by file.
unity_targets = set()
for name, target in sorted(targets.items()):
    if not standing(name):
        continue
    if any("/Unity/unity_" in item["path"] for item in target.get("sources", [])):
        unity_targets.add(name)
        at = next((line for who, line in unity_asked if who == name), None) or \
            next((line for who, line in unity_asked if who is None), None) or \
            backtrace_of(target, target.get("backtrace"))
        say(*at, f"{name} is built as unity sources, which join its files into units of CMake's making")

missing = [source for output, source in objects.items() if not os.path.isfile(output)]
for source in missing:
    say(source, 1, f"its object is not built in {build}")


def from_root(path):
    return relative(path if os.path.isabs(path) else os.path.join(root, path))


# A library of a folder holds only that folder's sources: one from elsewhere would escape its folder's order. Judged
# on what CMake gave the library, and on every member of its archive, whatever library or expression put it there.
def takes(where, target, source, at):
    rel = relative(source)
    if rel is None or place(rel) != where:
        spot = "lies outside " + ", ".join(trees) if rel is None or place(rel) is None else f"is of {named(place(rel))}"
        say(*at, f"the library {target['name']} takes {rel or source}, which {spot}")


archive_inputs = {}  # real path of an archive -> the objects on the command that made it
for entry in json.loads(ninja("-t", "compdb")):
    output = real_path(os.path.join(entry["directory"], entry.get("output", "")))
    if output in artifacts:
        archive_inputs[output] = [real_path(os.path.join(entry["directory"], word))
                                  for word in shlex.split(entry.get("command", "")) if word.endswith(".o")]
for where, target in sorted(folder_targets.items()):
    given = {}  # a source or an object that CMake gave the library -> the line that gave it
    for item in target.get("sources", []):
        path = item["path"]
        full = real_path(path if os.path.isabs(path) else os.path.join(root, path))
        at = backtrace_of(target, item.get("backtrace"))
        if full in compiled and full.endswith(".o"):
            full = compiled[full][0]  # an object of another target, `$<TARGET_OBJECTS:...>` or an object library
        elif item.get("isGenerated") or cmake_pch(full) or "/Unity/unity_" in full:
            continue
        given.setdefault(full, at)
        takes(where, target, full, at)
    # An object library that the library links gives it its objects, told where it was linked.
    for dependency in target.get("dependencies", []):
        other = targets.get(by_id.get(dependency["id"]), {})
        if other.get("type") == "OBJECT_LIBRARY":
            for item in other.get("sources", []):
                full = real_path(os.path.join(root, item["path"]))
                given.setdefault(full, backtrace_of(target, dependency.get("backtrace", target.get("backtrace"))))
    for archive in artifact_paths(target):
        if not os.path.isfile(archive):
            continue
        listed = subprocess.run(["ar", "t", archive], capture_output=True, text=True).stdout.split()
        inputs = archive_inputs.get(archive, [])
        for member in listed:
            output = next((path for path in (real_path(os.path.join(base, member))
                                             for base in (build, os.path.dirname(archive))) if path in compiled), None)
            output = output or next((path for path in inputs if os.path.basename(path) == member), None)
            if output is None:
                say(*backtrace_of(target, target.get("backtrace")),
                    f"the library {target['name']} holds {member}, which no compile command of the build makes")
                continue
            source = compiled[output][0]
            if "/Unity/unity_" in source:
                placed[output], objects[output] = where, named(where)
                continue
            if relative(source) is None or place(relative(source)) != where:
                takes(where, target, source, given.get(source, backtrace_of(target, target.get("backtrace"))))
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
                yield real_path(head), fields[1], fields[0]


defined_by = {}  # symbol -> the folders that define it
strongly_by = {}  # symbol -> the folders that define it other than weakly
weakly = []  # (object, symbol) of each weak definition
for output, kind, symbol in symbols(["--defined-only", "-g"]):
    defined_by.setdefault(symbol, set()).add(placed[output])
    if kind in "WwVv":
        weakly.append((output, symbol))
    else:
        strongly_by.setdefault(symbol, set()).add(placed[output])


# A rerouting linker option that hands calls to a symbol that only a folder above its writer defines.
for who, symbol, reached, at in reroutes:
    own = who if isinstance(who, tuple) else standing(who) if who in targets else None
    who = f"the link options of every target of the {who[0]} hand" if isinstance(who, tuple) else who + " hands"
    defined_in = defined_by.get(reached)
    if own and defined_in and all(higher(where, own) for where in defined_in):
        folders = ", ".join(sorted(named(where) for where in defined_in))
        spelled = demangled([symbol, reached])
        to = "__wrap_" + spelled[symbol] if reached == "__wrap_" + symbol else spelled[reached]
        say(*at, f"{who} the calls of {spelled[symbol]} to {to}, which is defined only above, in {folders}")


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


def fragment_libraries(target):
    """(word, folder library, fragment) for each folder library in the target's link line, `-lNAME` found through the
    line's `-L` folders or the build's archives."""
    for fragment in target.get("link", {}).get("commandFragments", []):
        if fragment.get("role") != "libraries":
            continue
        for word in shlex.split(fragment["fragment"]):
            found = linked_libraries(word) if word.startswith("-l") or word.endswith(".a") else []
            for library in found:
                yield word, targets[library], fragment


# What the link lines hold beyond the calls above: a folder's library is linked as the target it is, never by its
# file or a generator expression, which would link it past the order; and a test program links nothing of a tree
# above its own. What a call already told is not told again.
for name, target in sorted(targets.items()):
    linked = depended(name)
    strays = {}  # the folder libraries in the link that the target does not depend on -> the fragment
    for word, library, fragment in fragment_libraries(target):
        if library["name"] not in linked and library is not target and not explained(name, library["name"]):
            strays.setdefault(library["name"], (word, fragment))
    # What a stray library links itself comes with it: only the strays that no other stray brings are told.
    brought = set().union(*(depended(stray) for stray in strays)) if strays else set()
    for stray, (word, fragment) in sorted(strays.items()):
        if stray not in brought:
            at = backtrace_of(target, fragment.get("backtrace"))
            say(*at, f"{name} links {word}, of {stray}, without depending on that library")
    own = test_of(name)
    if own is None:
        continue
    for word, library, fragment in fragment_libraries(target):
        theirs = library["name"].partition("_")[0]
        if theirs in orders and trees.index(theirs) > trees.index(own) and not explained(name, library["name"]):
            at = backtrace_of(target, fragment.get("backtrace"))
            say(*at, f"{name}, a test of the {own}, links {word}, of the {theirs} above it")

closure = {}
# Once a library links up, CMake orders the circle that it makes as a chain of its own, which is no link closure and
# no record of what was written: the closure and the dependencies are judged only where no call links up.
told_up = any(offence for linked in graph.values() for offence in linked.values())
linked_up = told_up
for where, target in folder_targets.items():
    for dependency in target.get("dependencies", []):
        name = by_id.get(dependency["id"])
        tree, _, folder = (name or "").partition("_")
        if (tree, folder) in folder_targets and above((tree, folder), where):
            linked_up = True
            if not told_up:
                at = backtrace_of(target, dependency.get("backtrace", target.get("backtrace")))
                say(*at, f"the library {target['name']} depends on {name}, which is above it")
    closure[where] = depended(target["name"])

offending = {}  # object -> {symbol: reason}
for output, kind, symbol in symbols(["-u"]):
    own = placed[output]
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
    own = placed[output]
    stronger = strongly_by.get(symbol)
    if stronger and all(above(where, own) for where in stronger):
        overridden.setdefault(output, {})[symbol] = ", ".join(sorted({named(where) for where in stronger}))


relocation = re.compile(r"^\s+[0-9a-f]+: R_\S+\s+(\S+?)(?:[-+]0x[0-9a-f]+)?$")
source_line = re.compile(r"^(\S+?):(\d+)(?: \(discriminator \d+\))?$")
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
            spot = site(*at, output)
            if spot:
                sites[m.group(1)] = spot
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
            spot = m and site(m.group(1), int(m.group(2)), output)
            if spot:
                sites[fields[2]] = spot
    for symbol, folders in wanted.items():
        path, line = sites.get(symbol, (objects[output], 1))
        say(path, line, f"defines {spelled[symbol]} weakly, which only {folders} above it defines in full")

for path, line, reason in sorted(problems):
    print(f"{path}:{line}: {reason}")
if problems:
    print(f"{len(problems)} found by scripts/check_layers.sh", file=sys.stderr)
sys.exit(1 if problems else 0)
