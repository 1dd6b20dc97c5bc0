#!/usr/bin/env python3
"""Fails when two source files define a type of the same name in the same namespace.

Two such types compile cleanly, but where one program links both, the linker keeps one copy of
their inline members (destructors, vtables) and one type's code runs on the other's objects.
Types in an anonymous namespace, inside a class or inside a function are local to their file
and are left out.

    check_type_names.py <folder>...   lists every clash, exit code 1 when there is one
"""
import bisect
import os
import re
import sys

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
SKIPPED_FOLDERS = {".git", ".cache", "corpus"}
TOKEN = re.compile(r"[A-Za-z_]\w*|::|\S")
TYPE_KEYWORDS = {"class", "struct", "union", "enum"}
NOT_A_NAME = {"alignas", "final", "__attribute__", "[[", "class", "struct"}


def strip_code(text):
    """The text without comments, string and character literals and preprocessor lines."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # a directive, with its continuation lines
            while i < n and text[i] != "\n":
                i += 2 if text[i] == "\\" else 1
            continue
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            i = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""')
        elif c in "\"'":
            # a digit separator (1'000) is no character literal
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('""')
        else:
            out.append(c)
            i += 1
    return "".join(out)


def type_definitions(text):
    """(qualified name, line) of each type defined at namespace scope, outside anonymous ones."""
    code = strip_code(text)
    line_starts = [m.end() for m in re.finditer("\n", code)]
    tokens = [(m.group(0), bisect.bisect_right(line_starts, m.start()) + 1) for m in TOKEN.finditer(code)]
    found = []
    # each open brace: the namespace name it opens, "" for an anonymous one, None for anything else
    scopes = []
    pending_namespace = None
    i = 0
    while i < len(tokens):
        tok, line = tokens[i]
        if tok == "namespace":
            j = i + 1
            parts = []
            while j < len(tokens) and tokens[j][0] not in ("{", ";", "="):
                if tokens[j][0] not in ("::", "inline"):
                    parts.append(tokens[j][0])
                j += 1
            if j < len(tokens) and tokens[j][0] == "{":
                pending_namespace = "::".join(parts)
            i = j
            continue
        if tok == "extern" and i + 2 < len(tokens) and tokens[i + 1][0] == '""' and tokens[i + 2][0] == "{":
            pending_namespace = "extern"
            i += 2
            continue
        if tok == "{":
            scopes.append(pending_namespace)
            pending_namespace = None
        elif tok == "}":
            if scopes:
                scopes.pop()
        elif tok in TYPE_KEYWORDS and all(s is not None for s in scopes) and "" not in scopes:
            name_at = i + 1
            while name_at < len(tokens) and tokens[name_at][0] in NOT_A_NAME:
                if tokens[name_at][0] in ("alignas", "__attribute__"):
                    name_at = skip_parens(tokens, name_at + 1)
                else:
                    name_at += 1
            if name_at + 1 < len(tokens) and re.match(r"[A-Za-z_]\w*$", tokens[name_at][0]):
                after = name_at + 1
                if tokens[after][0] == "final":
                    after += 1
                opens_body = tokens[after][0] == "{"
                if tokens[after][0] == ":" and tok != "enum":
                    k = after
                    while k < len(tokens) and tokens[k][0] not in ("{", ";", "(", ")"):
                        k += 1
                    opens_body = k < len(tokens) and tokens[k][0] == "{"
                elif tokens[after][0] == ":":
                    # an enum's underlying type
                    k = after
                    while k < len(tokens) and tokens[k][0] not in ("{", ";"):
                        k += 1
                    opens_body = k < len(tokens) and tokens[k][0] == "{"
                if opens_body:
                    space = [s for s in scopes if s not in ("extern",)]
                    found.append(("::".join(space + [tokens[name_at][0]]), line))
        i += 1
    return found


def skip_parens(tokens, i):
    if i >= len(tokens) or tokens[i][0] != "(":
        return i
    depth = 0
    while i < len(tokens):
        if tokens[i][0] == "(":
            depth += 1
        elif tokens[i][0] == ")":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def source_files(folders):
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs[:] = sorted(d for d in dirs if d not in SKIPPED_FOLDERS and not d.startswith("build"))
            for name in sorted(files):
                if name.endswith(SOURCE_ENDINGS):
                    yield os.path.join(root, name)


def clashes(folders):
    """{qualified name: [(file, line), ...]} for names defined in more than one file."""
    where = {}
    for path in source_files(folders):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for name, line in type_definitions(text):
            where.setdefault(name, []).append((path, line))
    return {name: places for name, places in where.items() if len({p for p, _ in places}) > 1}


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = clashes(argv[1:])
    for name in sorted(found):
        print(f"one type name, two types: {name}")
        for path, line in found[name]:
            print(f"  {path}:{line}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
