#!/usr/bin/env python3
"""Lists the paths that docs/*.md and README.md name and that do not exist, so that a unit moved or renamed cannot
leave the documents pointing at nothing.

Run at the repository root (or give it as the one argument):   python3 scripts/check_doc_paths.py [ROOT]
Exits 1 and prints "document:line: path" for each missing path; prints nothing and exits 0 when all exist.

What counts as a path:
- a word beginning with src/, tests/, docs/, fuzz/, bench/, scripts/ or data/ ("src/research/session/Sessione.h",
  "tests/x11/smoke.py", "docs/profile.md");
- a word beginning with a layer's folder ("profile/computation/Immersione.h", "research/windows/SubForm.cpp"),
  which names a file of src/; without an extension ("profile/files/GfsRecord") it names a unit, a .h, .cpp or
  .inc of that name, or a folder;
- in the folder tree of a fenced block, a line "  name/" under a line "src/layer/": a sub-folder of that layer;
  the tree of docs/architecture.md must also list every folder of src/.
It also checks that the tables of docs/performance.md name every benchmark of bench/*.cpp, and no other.
A word holding a placeholder ("<folder>", "*", "{") is a pattern, not a path, and is passed over.
"""
import os
import re
import sys

LAYERS = ("vcl", "common", "profile", "dl7", "import", "research", "observations", "printing", "app")
ROOTS = ("src", "tests", "docs", "fuzz", "bench", "scripts", "data")
# A path begins after anything but a word character, a dot, a slash or a hyphen, so that the tail of a longer
# path ("build/tests/x") or a web address is not taken for one.
PATH = re.compile(r"(?<![\w./\-])((?:%s)/[\w./+\-]*)" % "|".join(ROOTS + LAYERS))
TREE_LAYER = re.compile(r"^(src/[\w]+/)\s")
TREE_SUB = re.compile(r"^( +)([\w]+)/\s")
UNIT_EXTENSIONS = (".h", ".cpp", ".inc")
TREE_DOCUMENT = os.path.join("docs", "architecture.md")


def source_folders(root):
    folders = []
    for parent, children, _ in os.walk(os.path.join(root, "src")):
        children.sort()
        for child in children:
            path = os.path.join(parent, child)
            # A folder left empty by a move is no folder of the tree (git keeps none).
            if any(files for _, _, files in os.walk(path)):
                folders.append(os.path.relpath(path, root) + "/")
    return folders


def exists(root, word):
    if word.split("/", 1)[0] in LAYERS:
        word = "src/" + word
    path = os.path.join(root, word)
    if os.path.exists(path):
        return True
    # A unit named without its extension.
    return not os.path.splitext(word)[1] and any(os.path.isfile(path + e) for e in UNIT_EXTENSIONS)


def missing_in(root, document, tree_folders):
    found = []
    fenced = False
    tree_parents = []  # (indent, folder) of the tree lines above the current one
    with open(os.path.join(root, document), encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            if line.startswith("```"):
                fenced = not fenced
                tree_parents = []
                continue
            if fenced:
                layer = TREE_LAYER.match(line)
                sub = TREE_SUB.match(line)
                if layer:
                    tree_parents = [(0, layer.group(1))]
                    tree_folders.add(layer.group(1))
                elif sub and tree_parents:
                    indent = len(sub.group(1))
                    while tree_parents and tree_parents[-1][0] >= indent:
                        tree_parents.pop()
                    if tree_parents:
                        folder = tree_parents[-1][1] + sub.group(2) + "/"
                        if not os.path.isdir(os.path.join(root, folder)):
                            found.append((number, folder))
                        tree_parents.append((indent, folder))
                        tree_folders.add(folder)
                    continue
                elif not line.startswith(" "):
                    tree_parents = []
            for match in PATH.finditer(line):
                word = match.group(1).rstrip(".,;:")
                if any(c in line[match.end():match.end() + 1] for c in "<*{") or any(c in word for c in "<*{"):
                    continue
                if exists(root, word):
                    continue
                # A name with blanks ("data/Cartella dati/x.txt") runs on to the quote or backquote around it.
                whole = re.match(r"[^`\"]*", line[match.start():]).group(0).rstrip(".,;: ")
                if whole == word or not exists(root, whole):
                    found.append((number, word))
    return found


def benchmark_mismatches(root):
    """The benchmarks of bench/*.cpp the performance tables leave out, and the names in their first column that no
    benchmark has ("`ReadRealDl7FileFromDisk/5/0`" names ReadRealDl7FileFromDisk)."""
    defined = set()
    bench = os.path.join(root, "bench")
    for name in sorted(os.listdir(bench)):
        if name.endswith(".cpp"):
            with open(os.path.join(bench, name), encoding="utf-8") as text:
                defined |= set(re.findall(r"^BENCHMARK\((\w+)\)", text.read(), re.M))
    named = set()
    with open(os.path.join(root, "docs", "performance.md"), encoding="utf-8") as text:
        for line in text:
            if line.startswith("| `"):
                named |= set(re.findall(r"`([A-Z]\w+)(?:/[\w/]+)?`", line.split("|")[1]))
    return sorted(defined - named), sorted(named - defined)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    documents = ["README.md"] + sorted(
        os.path.join("docs", name) for name in os.listdir(os.path.join(root, "docs")) if name.endswith(".md"))
    failed = False
    for document in documents:
        tree_folders = set()
        for number, word in missing_in(root, document, tree_folders):
            print("%s:%d: %s" % (document, number, word))
            failed = True
        if document == TREE_DOCUMENT:
            # The tree lists every folder of src/, so that a folder added or moved shows up in the overview.
            for folder in source_folders(root):
                if folder not in tree_folders:
                    print("%s: %s is not in the folder tree" % (document, folder))
                    failed = True
    left_out, unknown = benchmark_mismatches(root)
    for name in left_out:
        print("docs/performance.md: benchmark %s is not named" % name)
    for name in unknown:
        print("docs/performance.md: %s is no benchmark of bench/" % name)
    return 1 if failed or left_out or unknown else 0


if __name__ == "__main__":
    sys.exit(main())
