#!/usr/bin/env python3
"""Writes data/InfoORX_Kor.ini (code page 949, CR LF) from tools/language_ini.txt (UTF-8).

Usage: make_language_ini.py [--check]
  --check  write nothing; fail when the shipped ini differs from what the source gives.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "tools" / "language_ini.txt"
TARGET = ROOT / "data" / "InfoORX_Kor.ini"

# Texts shown as captions, hints, single printed lines, addresses or file names: a backquote there
# would show up as a line break (or as itself).
NO_BACKQUOTE_FROM = 30000  # every key below is a caption or a printed line
NO_BACKQUOTE = {30011, 30023, 30024, 30025, 30026, 30027, 30028, 30029, 30030, 30033,
                30034, 30035, 30036, 30037, 30038, 30039, 30044, 30045, 30046, 30047, 30048}


def fail(line_no, message):
    sys.exit(f"{SOURCE.name}:{line_no}: {message}")


def parse():
    sections = []  # [(name, [(key, value, line_no)])]
    for line_no, raw in enumerate(SOURCE.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        header = re.fullmatch(r"\[([^\]]+)\]", line)
        if header:
            if any(name.lower() == header.group(1).lower() for name, _ in sections):
                fail(line_no, f"section {header.group(1)} appears twice")
            sections.append((header.group(1), []))
            continue
        if not sections:
            fail(line_no, "value before any section")
        key, sep, value = line.partition("=")
        if not sep or not key or key != key.strip():
            fail(line_no, "expected key=value")
        if value != value.strip() or any(ord(c) < 0x20 for c in value):
            fail(line_no, "no blanks at the ends and no control characters: values are trimmed when read")
        if value.startswith('"') and value.endswith('"'):
            fail(line_no, "enclosing quotes would be dropped when read")
        entries = sections[-1][1]
        if any(k.lower() == key.lower() for k, _, _ in entries):
            fail(line_no, f"key {key} appears twice")
        try:
            value.encode("cp949")
        except UnicodeEncodeError as error:
            fail(line_no, f"not representable in code page 949: {error}")
        entries.append((key, value, line_no))
    return sections


def check_texts(sections):
    table = dict((name.upper(), entries) for name, entries in sections).get("STRINGTABLE", [])
    texts = {}
    for key, value, line_no in table:
        if not re.fullmatch(r"[1-9][0-9]*", key):
            fail(line_no, "STRINGTABLE keys are decimal numbers without leading zeros")
        number = int(key)
        if "`" in value and (number < NO_BACKQUOTE_FROM or number in NO_BACKQUOTE):
            fail(line_no, f"{key} is not a message-box text; it cannot hold a backquote")
        texts[number] = (value, line_no)
    if 30026 in texts or 30027 in texts:
        name, line_no = texts.get(30026, ("", 0))
        title, _ = texts.get(30027, ("", 0))
        if "." not in name or name.startswith(".") or name.split(".", 1)[0] != title:
            fail(line_no, "30027 must be 30026 up to its first dot, and 30026 must hold a dot after its first character")


def render(sections):
    lines = []
    for index, (name, entries) in enumerate(sections):
        if index:
            lines.append("")
        lines.append(f"[{name}]")
        lines.extend(f"{key}={value}" for key, value, _ in entries)
    return ("\r\n".join(lines) + "\r\n").encode("cp949")


def main():
    sections = parse()
    check_texts(sections)
    data = render(sections)
    if "--check" in sys.argv[1:]:
        if not TARGET.exists() or TARGET.read_bytes() != data:
            sys.exit(f"{TARGET} is out of date: run {pathlib.Path(__file__).name}")
        return
    TARGET.parent.mkdir(parents=True, exist_ok=True)
    TARGET.write_bytes(data)


if __name__ == "__main__":
    main()
