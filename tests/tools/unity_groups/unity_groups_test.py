#!/usr/bin/env python3
"""cmake/unity_groups.py on small trees: which files may share a batch."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
SCRIPT = os.path.join(ROOT, "cmake", "unity_groups.py")


def batches(files, batch=16):
    """Files (name -> text, listed in order) grouped as the script groups them:
    a list of sets of names."""
    with tempfile.TemporaryDirectory() as d:
        listing = os.path.join(d, "list.txt")
        with open(listing, "w") as f:
            for name, text in files:
                path = os.path.join(d, name)
                with open(path, "w") as src:
                    src.write(text)
                f.write("t\t%s\n" % path)
        out = os.path.join(d, "out.txt")
        subprocess.run([sys.executable, SCRIPT, listing, str(batch), out], check=True)
        groups = {}
        with open(out) as f:
            for line in f:
                _, path, g = line.rstrip("\n").split("\t")
                groups.setdefault(g, set()).add(os.path.basename(path))
        return sorted(groups.values(), key=lambda s: sorted(s))


def together(files, batch=16):
    return len(batches(files, batch)) == 1


class Batching(unittest.TestCase):
    def test_which_files_share_a_batch(self):
        cases = [
            ("one helper name in one namespace's unnamed namespaces", False, [
                ("a.cpp", "namespace client { namespace { int step() { return 1; } } int a() { return step(); } }\n"),
                ("b.cpp", "namespace client { namespace { int step() { return 2; } } int b() { return step(); } }\n")]),
            ("one constant name in two namespaces", True, [
                ("a.cpp", "namespace client::world { constexpr float TILE = 16; float a() { return TILE; } }\n"),
                ("b.cpp", "namespace client::hud { constexpr float TILE = 32; float b() { return TILE; } }\n")]),
            ("one constant name in one namespace", False, [
                ("a.cpp", "namespace client { constexpr float TILE = 16; }\n"),
                ("b.cpp", "namespace client { constexpr float TILE = 32; }\n")]),
            ("a hidden helper used by name from an unrelated namespace", True, [
                ("a.cpp", "namespace client::world { namespace { int step() { return 1; } } int a() { return step(); } }\n"),
                ("b.cpp", "namespace client::hud { int step(int); int b() { return step(2); } }\n")]),
            ("a hidden helper used by name from a namespace inside its own", False, [
                ("a.cpp", "namespace client { namespace { int step() { return 1; } } int a() { return step(); } }\n"),
                ("b.cpp", "namespace client::hud { int step(int); int b() { return step(2); } }\n")]),
            ("a static helper, which argument-dependent lookup reaches from anywhere", False, [
                ("a.cpp", "namespace client::world { static int step(Cell c) { return 1; } }\n"),
                ("b.cpp", "namespace client::hud { int b(client::world::Cell c) { return step(c); } }\n")]),
            ("a global hidden helper and any file using its name", False, [
                ("a.cpp", "namespace { int step() { return 1; } }\nint a() { return step(); }\n"),
                ("b.cpp", "namespace client { int b() { return step(); } }\n")]),
            ("a using-directive after a file without it", True, [
                ("a.cpp", "namespace client { int a() { return 1; } }\n"),
                ("b.cpp", "using namespace client;\nint b() { return a(); }\n")]),
            ("a using-directive before a file without it", False, [
                ("b.cpp", "using namespace client;\nint b() { return a(); }\n"),
                ("a.cpp", "namespace client { int a() { return 1; } }\n")]),
            ("one test name in two files", False, [
                ("a.cpp", "TEST(Chat, Sends) {}\n"),
                ("b.cpp", "TEST(Chat, Sends) {}\n")]),
        ]
        for name, expected, files in cases:
            with self.subTest(name):
                self.assertEqual(together(files), expected, batches(files))

    def test_a_batch_holds_at_most_its_size(self):
        files = [("f%d.cpp" % i, "namespace n%d { int f() { return %d; } }\n" % (i, i)) for i in range(5)]
        self.assertEqual([len(g) for g in batches(files, 2)], [2, 2, 1])


if __name__ == "__main__":
    unittest.main()
