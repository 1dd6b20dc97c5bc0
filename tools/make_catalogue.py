#!/usr/bin/env python3
"""Writes data/CDCode.ini (code page 949, CR LF), the label-sheet catalogue, from tools/catalogue.txt.

Usage: make_catalogue.py [--check]
  --check  write nothing; fail when the shipped catalogue differs from what the source gives.

Every sheet is checked before anything is written: numbers are numbers, margins + labels + gaps give
the paper in both directions with the label size the source states, holes lie inside their labels,
counts stay within 500, and the labels of a mixed sheet lie on the paper without overlapping.
"""
import pathlib
import re
import sys
from decimal import Decimal, InvalidOperation

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "tools" / "catalogue.txt"
TARGET = ROOT / "data" / "CDCode.ini"
MAX_LABELS = 500

KEY_ORDER = [
    "LABL_NAME", "LABL_DESC", "SHET_CODE", "SHET_WIDT", "SHET_HIGT", "SHET_COLR", "LABL_TYPE",
    "IMAG_GUBN", "IMAG_PATH", "LABL_CARD", "LABL_COLR", "LABL_ROWS", "LABL_COLS", "MAGN_LEFT",
    "MAGN_RIGT", "MAGN_TOPX", "MAGN_BOTM", "DIST_ROWS", "DIST_COLS", "ROND_WIDT", "ROND_HIGT",
    "HOLE_TYPE", "HOLE_LEFT", "HOLE_TOPX", "HOLE_WIDT", "HOLE_HIGT", "HORO_WIDT", "HORO_HIGT",
    "CLIP_ADJX", "CLIP_ADJY", "SYNC_CODE", "LABL_MIXE", "LABL_NOXX",
]
OPTIONAL = {"IMAG_GUBN", "IMAG_PATH", "LABL_NOXX"}
TEXT_KEYS = {"LABL_NAME", "LABL_DESC", "SHET_CODE", "IMAG_PATH", "SYNC_CODE"}
MIXED_KEYS = [
    "LABL_TYPE", "MAGN_LEFT", "MAGN_TOPX", "LABL_HIGT", "LABL_WIDT", "ROND_HIGT", "ROND_WIDT",
    "HOLE_TYPE", "HOLE_LEFT", "HOLE_TOPX", "HOLE_HIGT", "HOLE_WIDT", "HOLO_HIGT", "HOLO_WIDT",
]


class SourceError(Exception):
    pass


def number(text, what):
    if not re.fullmatch(r"-?[0-9]+(\.[0-9]+)?", text):
        raise SourceError(f"{what}: {text!r} is not a number")
    return Decimal(text)


def parse():
    sections = []  # [(name, {key: value}, line_no)]
    for line_no, raw in enumerate(SOURCE.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.rstrip()
        if not line or line.startswith("#"):
            continue
        header = re.fullmatch(r"\[([^\]]+)\]", line)
        if header:
            name = header.group(1)
            if any(n.lower() == name.lower() for n, _, _ in sections):
                raise SourceError(f"line {line_no}: section {name} appears twice")
            sections.append((name, {}, line_no))
            continue
        if not sections:
            raise SourceError(f"line {line_no}: value before any section")
        key, sep, value = line.partition("=")
        if not sep or key != key.strip() or value != value.strip():
            raise SourceError(f"line {line_no}: expected key=value without blanks at the ends")
        entries = sections[-1][1]
        if key in entries:
            raise SourceError(f"line {line_no}: key {key} appears twice")
        try:
            value.encode("cp949")
        except UnicodeEncodeError as error:
            raise SourceError(f"line {line_no}: not representable in code page 949: {error}")
        entries[key] = value
    return sections


def check_regular(code, s):
    rows, cols = int(s["LABL_ROWS"]), int(s["LABL_COLS"])
    if rows < 1 or cols < 1 or rows * cols > MAX_LABELS:
        raise SourceError(f"{code}: {rows} x {cols} labels")
    n = {k: number(v, f"{code} {k}") for k, v in s.items() if k not in TEXT_KEYS and k != "check"}
    width = (n["SHET_WIDT"] - n["MAGN_LEFT"] - n["MAGN_RIGT"] - (rows - 1) * n["DIST_ROWS"]) / rows
    height = (n["SHET_HIGT"] - n["MAGN_TOPX"] - n["MAGN_BOTM"] - (cols - 1) * n["DIST_COLS"]) / cols
    if "check" not in s:
        raise SourceError(f"{code}: a regular sheet states its label size with check=W x H")
    want = [number(v.strip(), f"{code} check") for v in s["check"].split("x")]
    if [width, height] != want:
        raise SourceError(f"{code}: margins and gaps give labels of {width} x {height}, not {want[0]} x {want[1]}")
    if min(n[k] for k in n if k not in ("CLIP_ADJX", "CLIP_ADJY")) < 0:
        raise SourceError(f"{code}: negative length")
    if int(s["HOLE_TYPE"]) in (1, 2):
        if (n["HOLE_LEFT"] + n["HOLE_WIDT"] > width or n["HOLE_TOPX"] + n["HOLE_HIGT"] > height
                or n["HOLE_WIDT"] <= 0 or n["HOLE_HIGT"] <= 0):
            raise SourceError(f"{code}: the hole does not lie inside the label")
    if int(s["LABL_TYPE"]) == 3:
        if s.get("IMAG_GUBN") != "1" or not (ROOT / "data" / "Image" / s.get("IMAG_PATH", "-")).is_file():
            raise SourceError(f"{code}: a picture sheet needs IMAG_GUBN=1 and its picture in data/Image")


def check_mixed(code, s, lists, paper_width, paper_height):
    count = int(s["LABL_MIXE"])
    if not 1 <= count <= MAX_LABELS:
        raise SourceError(f"{code}: LABL_MIXE {count}")
    values = {}
    for key in MIXED_KEYS:
        text = lists.get(key, "")
        if not text.endswith("/"):
            raise SourceError(f"{code}_{count} {key}: every value is followed by '/'")
        items = text[:-1].split("/")
        if len(items) != count:
            raise SourceError(f"{code}_{count} {key}: {len(items)} values for {count} labels")
        values[key] = items if key.endswith("TYPE") else [number(v, f"{code}_{count} {key}") for v in items]
    boxes = []
    for i in range(count):
        left, top = values["MAGN_LEFT"][i], values["MAGN_TOPX"][i]
        width, height = values["LABL_WIDT"][i], values["LABL_HIGT"][i]
        if width <= 0 or height <= 0 or left < 0 or top < 0 or left + width > paper_width or top + height > paper_height:
            raise SourceError(f"{code}: label {i + 1} does not lie on the paper")
        for j, (l2, t2, w2, h2) in enumerate(boxes):
            if left < l2 + w2 and l2 < left + width and top < t2 + h2 and t2 < top + height:
                raise SourceError(f"{code}: labels {j + 1} and {i + 1} overlap")
        boxes.append((left, top, width, height))
        if values["HOLE_TYPE"][i] in ("1", "2", "3"):
            if (values["HOLE_LEFT"][i] + values["HOLE_WIDT"][i] > width
                    or values["HOLE_TOPX"][i] + values["HOLE_HIGT"][i] > height):
                raise SourceError(f"{code}: the hole of label {i + 1} does not lie inside it")


def build(sections):
    defaults = {}
    papers = []  # [(name, width, height)]
    sheets = []  # [(code, keys)]
    extra = {}
    for name, entries, _ in sections:
        if name == "@defaults":
            defaults = entries
        elif name.startswith("@paper "):
            papers.append((name[len("@paper "):], entries["SHET_WIDT"], entries["SHET_HIGT"]))
        elif re.fullmatch(r".+_[0-9]+", name) and any(name.startswith(c + "_") for c, _ in sheets):
            extra[name] = entries
        else:
            sheets.append((name, entries))
    paper_of = {p[0]: p for p in papers}
    codes_of = {p[0]: [] for p in papers}
    out_sections = []
    for code, entries in sheets:
        s = dict(defaults)
        s.update(entries)
        s.setdefault("LABL_NAME", code)
        paper = paper_of.get(s.get("SHET_CODE"))
        if paper is None:
            raise SourceError(f"{code}: SHET_CODE {s.get('SHET_CODE')!r} is not a paper type")
        s.setdefault("SHET_WIDT", paper[1])
        s.setdefault("SHET_HIGT", paper[2])
        missing = [k for k in KEY_ORDER if k not in s and k not in OPTIONAL]
        unknown = [k for k in s if k not in KEY_ORDER and k != "check"]
        if missing or unknown:
            raise SourceError(f"{code}: missing {missing}, unknown {unknown}")
        mixed = int(s["LABL_MIXE"])
        if mixed > 0:
            lists = extra.pop(f"{code}_{mixed}", None)
            if lists is None:
                raise SourceError(f"{code}: mixed sheet without its section {code}_{mixed}")
            check_mixed(code, s, lists, number(s["SHET_WIDT"], code), number(s["SHET_HIGT"], code))
            mixed_section = (f"{code}_{mixed}", [(k, lists[k]) for k in MIXED_KEYS])
        else:
            check_regular(code, s)
            mixed_section = None
        codes_of[s["SHET_CODE"]].append(code)
        out_sections.append((code, [(k, s[k]) for k in KEY_ORDER if k in s]))
        if mixed_section:
            out_sections.append(mixed_section)
    if extra:
        raise SourceError(f"sections without their sheet: {sorted(extra)}")
    head = [("SHEET", [("Cnt", str(len(papers)))] + [(str(i), p[0]) for i, p in enumerate(papers, 1)])]
    for name, _, _ in papers:
        codes = codes_of[name]
        head.append((name, [("Cnt", str(len(codes)))] + [(str(i), c) for i, c in enumerate(codes, 1)]))
    return head + out_sections


def render(sections):
    lines = []
    for index, (name, entries) in enumerate(sections):
        if index:
            lines.append("")
        lines.append(f"[{name}]")
        lines.extend(f"{key}={value}" for key, value in entries)
    return ("\r\n".join(lines) + "\r\n").encode("cp949")


def main():
    try:
        data = render(build(parse()))
    except (SourceError, KeyError, ValueError, InvalidOperation) as error:
        sys.exit(f"{SOURCE.name}: {error}")
    if "--check" in sys.argv[1:]:
        if not TARGET.exists() or TARGET.read_bytes() != data:
            sys.exit(f"{TARGET} is out of date: run {pathlib.Path(__file__).name}")
        return
    TARGET.parent.mkdir(parents=True, exist_ok=True)
    TARGET.write_bytes(data)


if __name__ == "__main__":
    main()
