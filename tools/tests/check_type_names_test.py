#!/usr/bin/env python3
"""The type-name check finds a planted pair and leaves file-local and distinct types alone."""
import contextlib
import io
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_type_names.py")
sys.path.insert(0, os.path.dirname(SCRIPT))
import check_type_names  # noqa: E402


def run_check(files, as_program=False):
    """Exit code and output of the check over a folder holding files {name: text}."""
    with tempfile.TemporaryDirectory() as folder:
        for name, text in files.items():
            path = os.path.join(folder, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        if as_program:
            done = subprocess.run([sys.executable, SCRIPT, folder], capture_output=True, text=True)
            return done.returncode, done.stdout
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check_type_names.main(["check_type_names.py", folder])
        return code, out.getvalue()


class PlantedPairs(unittest.TestCase):
    def test_pairs_that_clash(self):
        cases = {
            # the fault that landed: a class with a destructor and a plain struct of one name
            "global class and struct": (
                "class TUndoInfo {\npublic:\n    ~TUndoInfo();\n};\n",
                "struct TUndoInfo {\n    int Kind = 0;\n};\n"),
            "same namespace": ("namespace files {\nstruct Header { int a; };\n}\n",
                               "namespace files {\nstruct Header { long b; };\n}\n"),
            "nested namespace spelled two ways": ("namespace a::b {\nstruct X {};\n}\n",
                                                  "namespace a {\nnamespace b {\nclass X : public Y {};\n}\n}\n"),
            "enum and class": ("enum class Mode : int { A, B };\n", "class Mode final {};\n"),
            "template": ("template <typename T>\nstruct Box { T v; };\n", "struct Box { int v; };\n"),
        }
        for label, (first, second) in cases.items():
            with self.subTest(label):
                code, out = run_check({"lib1/a.h": first, "lib2/b.cpp": second})
                self.assertEqual(code, 1, out)
                self.assertIn("lib1/a.h", out)
                self.assertIn("lib2/b.cpp", out)

    def test_types_local_to_their_file_or_distinct(self):
        cases = {
            "anonymous namespace": ("namespace {\nstruct Row {};\n}\n", "namespace {\nstruct Row { int x; };\n}\n"),
            "different namespaces": ("namespace files {\nstruct Row {};\n}\n", "namespace app {\nstruct Row {};\n}\n"),
            "nested in a class": ("struct A {\n    struct Row {};\n};\n", "struct B {\n    struct Row {};\n};\n"),
            "inside a function": ("void f() {\n    struct Row {};\n}\n", "void g() {\n    struct Row { int x; };\n}\n"),
            "declaration and definition": ("class Row;\nstruct Row* make();\n", "class Row {};\n"),
            "in comments and strings": ("// struct Row {}\nconst char* s = \"struct Row {}\";\n",
                                        "/* class Row {} */\nclass Row {};\n"),
            "specialisation": ("template <>\nstruct std::hash<Key> {};\n", "template <>\nstruct hash<Key> {};\n"),
        }
        for label, (first, second) in cases.items():
            with self.subTest(label):
                code, out = run_check({"lib1/a.h": first, "lib2/b.cpp": second})
                self.assertEqual(code, 0, out)

    def test_the_program_fails_on_a_pair(self):
        code, out = run_check({"a/x.h": "struct Row {};\n", "b/y.h": "class Row {};\n"}, as_program=True)
        self.assertEqual(code, 1)
        self.assertIn("one type name, two types: Row", out)
        code, out = run_check({"a/x.h": "struct Row {};\n", "b/y.h": "class Column {};\n"}, as_program=True)
        self.assertEqual(code, 0, out)

    def test_one_file_is_no_clash(self):
        # a header's own definition is seen once however often it is included
        code, out = run_check({"a.h": "struct Row {};\nnamespace n {\nstruct Row {};\n}\n"})
        self.assertEqual(code, 0, out)

    def test_line_numbers(self):
        found = check_type_names.type_definitions("// one\n#include <x>\n\nnamespace n {\nstruct Row {};\n}\n")
        self.assertEqual(found, [("n::Row", 5)])


if __name__ == "__main__":
    unittest.main()
