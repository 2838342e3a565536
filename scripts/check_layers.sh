#!/usr/bin/env bash
# Usage: scripts/check_layers.sh [ROOT]. Fails, one line for each offence, when an include or a name points up the
# layers: game -> engine -> platform, inside each of them its folders in the order below, and only the platform seeing
# the system's and the window's libraries (and of the platform, only kit/gl seeing OpenGL). ROOT defaults to the
# checkout that holds the script.
#
# It reads every tracked file under platform/, engine/ and game/ whatever its extension (every file, outside a
# checkout), so that a `.inl` or any other included piece is held to the same rules as a header. Before it looks, it
# joins lines ended by a backslash and drops comments, as the compiler does. Each include must then be one that the
# check can place:
# - quoted, naming the project's own file from a tree's root (`"engine/core/..."`); nothing else is quoted, so a
#   library's header or a path relative to the including file is refused;
# - or in angle brackets, naming a system or library header; the project's own files are never written so;
# - never through a macro (anything after `include` other than `"` or `<`), never with an empty, `.` or `..` component.
# A class or struct declared without its body (`class X;`, also inside a namespace or after a template head) is refused
# where every definition of that name lies in a folder above the declaring one, or in a higher tree: a lower folder
# that needs a higher object sees an interface declared at or below itself. Names are matched without their
# namespaces, so a name that some folder at or below also defines passes.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The trees from the bottom up, each followed by its folders from the bottom up. ARCHITECTURE.md says what each holds.
layers="
platform os window kit sound movie net print
engine core blit input resource render text anim collision audio formats scene components gui startup
game base audio physics save speech skater world challenge hud menu app
"
system_headers='SDL|GL/|epoxy/|libav|libsw|malloc\.h|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|dlfcn\.h|execinfo\.h|poll\.h|signal\.h|sys/|netinet/|arpa/|netdb\.h'
opengl_headers='GL/|epoxy/'
opengl_folder=platform/kit/gl

exec python3 - "$layers" "$system_headers" "$opengl_headers" "$opengl_folder" <<'EOF'
import os, re, subprocess, sys

layers_text, system_headers, opengl_headers, opengl_folder = sys.argv[1:]
orders = {line.split()[0]: line.split()[1:] for line in layers_text.split("\n") if line.strip()}
trees = list(orders)
system_header = re.compile(f"({system_headers})")
opengl_header = re.compile(f"({opengl_headers})")
problems = []

# Literals are matched whole, so that what they hold is never read as a comment. Only a raw string spans lines.
literal_or_comment = re.compile(
    r'(?=[uULR"\'/])(?:(?P<raw>(?<!\w)(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(.*?\)\2")'
    r'|(?P<literal>"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\')|//[^\n]*|/\*.*?\*/)', re.S)
directive = re.compile(r"^[ \t]*(?:#|%:)[ \t]*(include_next|include|import)\b[ \t]*(.*)$", re.M)
# A class head where a declaration starts (after a template head, too), ending in its base, its body or `;`.
class_head = re.compile(
    r"(?:^|(?<=[;{}>]))\s*(?:class|struct)\s+(?:(?:\[\[.*?\]\]|alignas\s*\([^)]*\))\s*)*"
    r"(\w+)\s*(?:final\s*)?(:(?!:)|\{|;)", re.M)


def place(path):
    """(tree, folder) of a path under a tree; folder is '' for a file at the tree's root."""
    parts = path.split("/")
    return parts[0], parts[1] if len(parts) > 2 else ""


def rank(path):
    """Where a path stands, from the bottom up; a folder with no place (reported on its own) counts as lowest."""
    tree, folder = place(path)
    order = orders[tree]
    return trees.index(tree), order.index(folder) if folder in order else -1


def spliced(text):
    """TEXT with backslash-newlines joined, each joined line keeping its first line's number."""
    if "\\\n" not in text:
        return text
    return re.sub(r"^(?:[^\n]*\\\n)+[^\n]*",
                  lambda m: m.group(0).replace("\\\n", "") + "\n" * m.group(0).count("\\\n"), text, flags=re.M)


def without(text, keep_literals):
    """TEXT with comments and raw strings, and unless KEEP_LITERALS also the other literals, blanked; line numbers
    stay. A quoted include is such a literal."""
    def blank(m):
        if keep_literals and m.group("literal"):
            return m.group(0)
        return " " + "\n" * m.group(0).count("\n")
    return literal_or_comment.sub(blank, text)


def line_at(text, offset):
    """The number of the line of TEXT that holds OFFSET, from 1."""
    return text.count("\n", 0, offset) + 1


def check_include(path, line, kind, spelled):
    own_tree, own_folder = place(path)
    said = f"{path}:{line}: #{kind} {spelled}"
    if kind != "include" or spelled[:1] not in ('"', "<"):
        problems.append(f'{said}: include a path in "..." or <...>, not through a macro or another directive')
        return
    closing = spelled.find('"' if spelled[0] == '"' else ">", 1)
    if closing < 0:
        problems.append(f"{said}: the path is never closed")
        return
    target = spelled[1:closing]
    parts = target.split("/")
    if any(part in ("", ".", "..") for part in parts):
        problems.append(f"{said}: write the path from the root, with no empty, . or .. component")
        return
    if spelled[0] == "<":
        if parts[0] in orders:
            problems.append(f'{said}: the project\'s own header is included in "..."')
        elif own_tree != "platform" and system_header.match(target):
            problems.append(f"{said}: only the platform includes system or window headers")
        elif not path.startswith(opengl_folder + "/") and opengl_header.match(target):
            problems.append(f"{said}: only {opengl_folder} includes OpenGL")
        return
    if parts[0] not in orders or len(parts) < 2:
        problems.append(f"{said}: a quoted include names the project's file from a tree's root ({', '.join(trees)})")
        return
    own, theirs = rank(path), rank(target)
    target_tree, target_folder = place(target)
    if theirs[0] > own[0]:
        problems.append(f"{said}: {target_tree} is above {own_tree}")
    elif theirs[0] == own[0] and min(own[1], theirs[1]) >= 0 and theirs[1] > own[1]:
        problems.append(f"{said}: {target_tree}/{target_folder} is above {own_tree}/{own_folder}")


# Every folder of a tree has a place in its order.
for tree in trees:
    if os.path.isdir(tree):
        for folder in sorted(os.listdir(tree)):
            if os.path.isdir(os.path.join(tree, folder)) and folder not in orders[tree]:
                problems.append(f"{tree}/{folder}/: the folder has no place in the order of scripts/check_layers.sh")



def sources():
    """The tracked files of the trees when ROOT is a checkout's top, else every file under them."""
    top = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True)
    if top.returncode == 0 and os.path.samefile(top.stdout.strip(), "."):
        listed = subprocess.run(["git", "ls-files", "-z", "--", *trees], capture_output=True, text=True, check=True)
        return [path for path in listed.stdout.split("\0") if path and os.path.isfile(path)]
    return sorted(os.path.join(folder, name) for tree in trees for folder, _, names in os.walk(tree) for name in names)


files = sources()
if not files:
    problems.append("no file found under " + ", ".join(trees))

definitions = {}  # name -> the files that define it
declarations = []  # (file, line, name) of each class declared without its body
for path in files:
    with open(path, encoding="utf-8", errors="replace") as source:
        text = spliced(source.read())
    directives = without(text, keep_literals=True)
    for m in directive.finditer(directives):
        check_include(path, line_at(directives, m.start()), m.group(1), m.group(2).rstrip())
    code = without(text, keep_literals=False)
    for m in class_head.finditer(code):
        name = m.group(1)
        if m.group(2) == ";":
            declarations.append((path, line_at(code, m.start(1)), name))
        else:
            definitions.setdefault(name, set()).add(path)

for path, line, name in declarations:
    defined_in = definitions.get(name)
    if defined_in and all(rank(other) > rank(path) for other in defined_in):
        folders = dict.fromkeys("/".join(filter(None, place(other))) for other in sorted(defined_in, key=rank))
        problems.append(f"{path}:{line}: {name} is defined only above, in {', '.join(folders)}")

for problem in problems:
    print(problem)
if problems:
    print(f"{len(problems)} found by scripts/check_layers.sh", file=sys.stderr)
sys.exit(1 if problems else 0)
EOF
