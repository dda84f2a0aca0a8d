#!/usr/bin/env python3
"""Sorts a target's sources into the batches of the unity build, so that merging never changes what a unit means.

Units compiled one after the other in one compiler run see each other's names, using-directives and macros. Two
units share a batch only when
  - neither names (anywhere in its code, but for a member named after its object) a name the other declares at
    namespace scope (functions, variables, types, aliases, enumerators; the code base does not indent namespaces,
    so these are the declarations that start a line): such a name would hide the one the unit means, or join its
    overloads;
  - neither names a name declared at namespace scope in a project header the other includes, in a namespace where
    its own headers do not declare it;
  - a unit names nothing declared in a namespace that an earlier unit's using-directive opens and its own do not;
  - a project header read for a unit (first in the batch) names nothing the earlier units declare, nor a name
    declared in two namespaces, one of them opened by the earlier units' using-directives;
  - neither defines a macro.
A unit that fits no batch is compiled alone.

Usage: unity_groups.py TARGET BATCH_SIZE OUTPUT SOURCES...
Writes OUTPUT as lines "GROUP<TAB>SOURCE" for the sources that join a batch of two or more units.
"""
import os
import re
import sys

DECLARATION_SKIP = re.compile(
    r"^(?:#|//|/\*|\*|}|{|namespace\b|template\b|extern\b|static_assert\b|friend\b|public:|private:|protected:|"
    r"return\b|case\b|default:|[A-Z][A-Z0-9_]*\s*\()"
)
TYPE = re.compile(r"^(?:typedef\s.*?\b(\w+)\s*;|(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[\w+\]\]\s+)?(\w+))")
ALIAS = re.compile(r"^using\s+(\w+)\s*=")
USING_DIRECTIVE = re.compile(r"^using\s+namespace\s+([\w:]+)\s*;")
USING_DECLARATION = re.compile(r"^using\s+(?:typename\s+)?([\w:]+)\s*;")
UNSCOPED_ENUM = re.compile(r"^(?:typedef\s+)?enum(?!\s+(?:class|struct)\b)[^{;]*\{")
ENUMERATOR = re.compile(r"(?:^|[{,])\s*([A-Za-z_]\w*)\s*(?==|,|$|})")
NAMESPACE = re.compile(r"^(?:inline\s+)?namespace\s*([\w:]*)\s*\{")
OPERATOR = re.compile(r"\boperator\s*([^\s(]+|\(\))\s*\(")
# The declared name: the first unqualified identifier followed by "(", "=", "{", "[" or ";".
NAME = re.compile(r"(?<![\w:~])(\w+)\s*(?:\(|=(?!=)|\{|\[|;)")
KEYWORDS = {
    "const", "constexpr", "constinit", "static", "inline", "volatile", "thread_local", "unsigned", "signed",
    "int", "long", "short", "char", "bool", "double", "float", "void", "auto", "decltype", "noexcept", "alignas",
    "sizeof", "if", "while", "for", "switch", "return", "new", "delete", "throw", "explicit", "virtual",
}


def strip_literals(line):
    line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
    return re.sub(r"'(?:\\.|[^'\\])*'", "''", line)


RAW_STRING = re.compile(r'\bR"([^ ()\\]{0,16})\(')


def braces(code):
    """The braces a line of code (its literals and block comments already taken out) opens less those it closes."""
    code = code.split("//")[0]
    return code.count("{") - code.count("}")


DECLARATOR = re.compile(r"^\s*[*&]*\s*(\w+)\s*(?:=|\{|\[|;|$)")


def more_declarators(rest):
    """The names declared after the first declarator of a variable declaration: after each comma outside
    brackets."""
    names, depth = [], 0
    for i, c in enumerate(rest):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            m = DECLARATOR.match(rest[i + 1:])
            if m:
                names.append(m.group(1))
    return names


def scan(path):
    """The names a unit declares at namespace scope, its using-directives, whether it defines a macro, and the
    names it declares with their namespaces."""
    usings, has_macro = set(), False
    spaces = []  # the namespaces the line lies in
    declared_in = {}  # name: the namespaces declaring it

    def add(name):
        declared_in.setdefault(name, set()).add("::".join(spaces))

    in_comment = in_enum = False
    depth = 0  # the braces open before the line
    opened_at = []  # for each namespace of `spaces`, the depth it opened at
    raw_end = None  # inside a raw string literal: its closing characters

    def declare(line):
        nonlocal in_comment, in_enum, has_macro
        if in_enum:
            # The enumerators of an unscoped enumeration are names of the enclosing namespace.
            for name in ENUMERATOR.findall(strip_literals(line.split("//")[0])):
                add(name)
            in_enum = "}" not in line
            return
        if in_comment:
            if "*/" in line:
                in_comment = False
            return
        if re.match(r"^\s*#\s*define\b", line):
            has_macro = True
            return
        if line.startswith("/*") and "*/" not in line:
            in_comment = True
            return
        if not line or line[0].isspace():
            return
        line = strip_literals(line)
        m = NAMESPACE.match(line)
        if m:
            # An anonymous namespace is the unit's own.
            spaces.append(m.group(1) or "(" + path + ")")
            opened_at.append(depth)
            return
        m = USING_DIRECTIVE.match(line)
        if m:
            usings.add(m.group(1))
            return
        m = ALIAS.match(line) or USING_DECLARATION.match(line)
        if m:
            add(m.group(1).split("::")[-1])
            return
        if DECLARATION_SKIP.match(line):
            return
        m = UNSCOPED_ENUM.match(line)
        if m:
            body = line.split("{", 1)[1]
            for name in ENUMERATOR.findall(body.split("}")[0]):
                add(name)
            in_enum = "}" not in body
        m = TYPE.match(line)
        if m:
            add(m.group(1) or m.group(2))
            return
        m = OPERATOR.search(line)
        if m:
            add("operator" + m.group(1))
            return
        for m in NAME.finditer(line):
            if m.group(1) not in KEYWORDS:
                add(m.group(1))
                if line[m.end() - 1] != "(":
                    # A variable: the declarators after it on the line ("int a = 0, b = 1;") are names too.
                    for name in more_declarators(line[m.end() - 1:]):
                        add(name)
                break

    in_block = False  # inside a block comment, wherever it started
    with open(path, encoding="utf-8", errors="replace") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if raw_end is not None:
                if raw_end not in line:
                    continue
                code, raw_end = line.split(raw_end, 1)[1], None
            else:
                declare(line)
                code = line
                m = RAW_STRING.search(code)
                if m and ")" + m.group(1) + '"' not in code[m.end():]:
                    raw_end = ")" + m.group(1) + '"'
                    code = code[:m.start()]
            code = re.sub(r"/\*.*?\*/", " ", strip_literals(code))
            if in_block:
                in_block = "*/" not in code
                code = code.split("*/", 1)[1] if not in_block else ""
            if "/*" in code.split("//")[0]:
                code, in_block = code.split("/*")[0], True
            # A namespace ends where the braces open before it are all that stay open.
            depth += braces(code)
            while opened_at and depth <= opened_at[-1]:
                opened_at.pop()
                spaces.pop()
    for name, where in declared_in.items():
        DECLARED_IN.setdefault(name, set()).update(where)
    qualified = {(space, name) for name, where in declared_in.items() for space in where}
    return set(declared_in), frozenset(usings), has_macro, qualified


# A name after "." or "->" (not after an ellipsis, nor followed by "<") is looked up in its object's class only:
# no name of a namespace can change what it means.
MEMBER = re.compile(r"(?:(?<!\.)\.(?!\.)|->)\s*[A-Za-z_]\w*\b(?!\s*<)")


def identifiers(path):
    """Every identifier a unit's code names, outside comments and literals, but for members named after their
    object."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)
    text = MEMBER.sub(" ", strip_literals(text))
    return set(re.findall(r"[A-Za-z_]\w*", text))


DECLARED_IN = {}  # every name scanned: the namespaces declaring it
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
_header_names = {}


def header_names(path, roots, seen=None):
    """The namespace-scope names, with their namespaces, of the project headers a file includes, directly or
    through other headers."""
    seen = set() if seen is None else seen
    names = set()
    with open(path, encoding="utf-8", errors="replace") as f:
        included = INCLUDE.findall(f.read())
    for name in included:
        for root in [os.path.dirname(path)] + roots:
            header = os.path.normpath(os.path.join(root, name))
            if os.path.isfile(header):
                break
        else:
            continue
        if header in seen:
            continue
        seen.add(header)
        if header not in _header_names:
            _header_names[header] = scan(header)[3]
        names |= _header_names[header]
        names |= header_names(header, roots, seen)
    return names


def sees(unit, other):
    """Whether `unit` would see a name of `other` it does not see alone: one `other` declares, or one of the
    headers `other` includes declares in a namespace where none of its own does (a function of the unit's own
    namespace would hide the one of another namespace it opens)."""
    names, headers, named = unit[:3]
    return bool((other[0] & named) or ({name for _, name in other[1] - headers} & named))


def compatible(unit, other):
    return not sees(unit, other) and not sees(other, unit)


def main():
    target, batch, output, sources = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    project = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    roots = [os.path.join(project, folder) for folder in ("src", "tests")]
    units = []  # (names declared, headers' names, identifiers named, path, headers included)
    for source in sources:
        if not source.endswith(".cpp"):
            continue
        names, usings, has_macro, _ = scan(source)
        if has_macro:
            continue
        headers = set()
        units.append((names, header_names(source, roots, headers), identifiers(source), source, headers, usings))
    # Names declared in more than one named namespace: which one a header's unqualified use means depends on the
    # using-directives in force where the header is read. (A unit's unnamed namespace is seen only by the units of
    # its batch, whose declarations a header may not name at all.)
    ambiguous = {name for name, where in DECLARED_IN.items() if len({w for w in where if "(" not in w}) > 1}
    header_identifiers = {}

    def named_by_headers(headers):
        named = set()
        for header in headers:
            if header not in header_identifiers:
                header_identifiers[header] = identifiers(header)
            named |= header_identifiers[header]
        return named

    names_of = {}  # namespace: the names declared in it and in the unnamed namespaces inside it
    for name, where in DECLARED_IN.items():
        for w in where:
            names_of.setdefault(w.split("::(")[0], set()).add(name)
    opened = {}

    def names_in(spaces):
        """The names declared in these namespaces (and in the unnamed namespaces inside them)."""
        if spaces not in opened:
            opened[spaces] = set().union(*(names_of.get(space, set()) for space in spaces))
        return opened[spaces]

    def fits(group, unit):
        usings, members, headers, declared = group
        if len(members) >= batch:
            return False
        # The using-directives of the earlier units stay in force in this one: it must name nothing declared in
        # a namespace they open and it does not. (Its own directives come after the earlier units' code.)
        if unit[2] & names_in(usings - unit[5]):
            return False
        if not all(compatible(unit, other) for other in members):
            return False
        # The unit's headers not yet read in the batch are read after the earlier units: they must not name what
        # those units declare, nor a name that several namespaces declare, one of them opened by the earlier units'
        # using-directives.
        named = named_by_headers(unit[4] - headers)
        return not (named & declared) and not (named & ambiguous & names_in(usings))

    groups = []  # each: [usings, units, headers read, names declared]
    for unit in units:
        for group in groups:
            if fits(group, unit):
                group[0] = group[0] | unit[5]
                group[1].append(unit)
                group[2] |= unit[4]
                group[3] |= unit[0]
                break
        else:
            groups.append([unit[5], [unit], set(unit[4]), set(unit[0])])
    with open(output, "w", encoding="utf-8") as out:
        number = 0
        for _, members, _, _ in groups:
            files = [unit[3] for unit in members]
            if len(files) < 2:
                continue
            for source in files:
                out.write(f"{target}_{number}\t{source}\n")
            number += 1


if __name__ == "__main__":
    main()
