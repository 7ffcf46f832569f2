#!/usr/bin/env python3
"""tools/check-layers on small trees built for each case, and on this tree."""
import importlib.machinery
import importlib.util
import os
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
_loader = importlib.machinery.SourceFileLoader("check_layers", os.path.join(ROOT, "tools", "check-layers"))
_spec = importlib.util.spec_from_loader("check_layers", _loader)
check_layers = importlib.util.module_from_spec(_spec)
_loader.exec_module(check_layers)

CMAKE = "client_folder(tokens)\nclient_folder(low)\nclient_folder(high DEPS low)\n"


def tree(files):
    d = tempfile.TemporaryDirectory()
    files = {"client/CMakeLists.txt": CMAKE, **files}
    for rel, text in files.items():
        path = os.path.join(d.name, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return d


def faults(files):
    with tree(files) as root:
        return check_layers.check(root) + check_layers.duplicate_classes(root)


class DuplicateClasses(unittest.TestCase):
    def test_one_definition_per_namespace_level_name(self):
        cases = [
            ("the same name in two folders", {
                "client/low/a.h": "namespace client {\nclass ChatView {\n public:\n  int x;\n};\n}\n",
                "client/high/b.h": "namespace client {\nclass ChatView : public Base {\n};\n}\n",
            }, ["client::ChatView"]),
            ("a struct and a class of one name", {
                "client/low/a.h": "namespace client {\nstruct Row { int a; };\n}\n",
                "client/low/b.cpp": "namespace client {\nclass Row final {};\n}\n",
            }, ["client::Row"]),
            ("nested namespaces written two ways", {
                "client/low/a.h": "namespace client::update {\nclass Updater {};\n}\n",
                "client/low/b.h": "namespace client {\nnamespace update {\nclass Updater {};\n}\n}\n",
            }, ["client::update::Updater"]),
            ("forward declarations and a definition", {
                "client/low/a.h": "namespace client {\nclass Party;\nstruct Row;\n}\n",
                "client/low/b.h": "namespace client {\nclass Party {};\n}\n",
            }, []),
            ("nested classes and out-of-class members", {
                "client/low/a.h": "namespace client {\nclass A {\n  struct Fetch {};\n};\n}\n",
                "client/low/b.h": "namespace client {\nclass B {\n  struct Fetch { int n; };\n};\nstruct A::Fetch2 {};\n}\n",
                "client/low/c.cpp": "namespace client {\nvoid f() {\n  struct Fetch {};\n}\n}\n",
            }, []),
            ("other namespaces and anonymous ones", {
                "client/low/a.h": "namespace client {\nclass Node {};\n}\nnamespace engine {\nclass Node {};\n}\n",
                "client/low/b.cpp": "namespace client {\nnamespace {\nstruct Fake {};\n}\n}\n",
                "client/low/c.cpp": "namespace client {\nnamespace {\nstruct Fake {};\n}\n}\n",
            }, []),
            ("comments and strings", {
                "client/low/a.h": "namespace client {\n// class Ghost {};\nconst char* s = \"struct Ghost {\";\n}\n",
                "client/low/b.h": "namespace client {\n/* class Ghost { */\nclass Ghost {};\n}\n",
            }, []),
        ]
        for name, files, want in cases:
            with self.subTest(name):
                got = faults(files)
                self.assertEqual(len(got), len(want), got)
                for w, g in zip(want, got):
                    self.assertIn(w + " is also defined at", g)

    def test_a_back_include_still_fails(self):
        got = faults({"client/low/a.h": '#include "client/high/b.h"\n', "client/high/b.h": ""})
        self.assertEqual(len(got), 1)
        self.assertIn("low does not depend on high", got[0])

    def test_a_window_never_includes_the_world(self):
        cmake = ("client_folder(tokens)\nclient_folder(faces)\nclient_folder(world DEPS faces)\n"
                 "client_folder(windows/chat DEPS world faces)\nclient_folder(worldly DEPS world)\n")
        cases = [
            ("a window header", {"client/windows/chat/a.h": '#include "client/world/scene.h"\n'}, 1),
            ("a window source, deep", {"client/windows/chat/x/a.cpp": '  #  include "client/world/actors/m.h"\n'}, 1),
            ("a window through a face", {"client/windows/chat/a.h": '#include "client/faces/party_face.h"\n'}, 0),
            ("a folder named like the world", {"client/worldly/a.h": '#include "client/world/scene.h"\n'}, 0),
            ("a window test may build a world", {"tests/client/windows/chat/a_test.cpp":
                                                 '#include "client/world/scene.h"\n'}, 0),
        ]
        for name, files, want in cases:
            with self.subTest(name):
                with tree({"client/CMakeLists.txt": cmake, "client/world/scene.h": "",
                           "client/world/actors/m.h": "", "client/faces/party_face.h": "", **files}) as root:
                    got = check_layers.check(root)
                self.assertEqual(len(got), want, got)
                for g in got:
                    self.assertIn("a window includes client/world/", g)

    def test_families_inside_a_folder(self):
        # A family declared inside a folder (hud/bars in hud) is a library
        # above it: the hub reaches none of its families, a family only those
        # it declares, and a test only what its folder's library reaches.
        cmake = CMAKE + "client_folder(hub)\nclient_folder(hub/bars DEPS hub)\nclient_folder(hub/top DEPS hub)\n" \
            "client_folder(hub/desk DEPS hub/bars hub/top hub)\n"
        cases = [
            ("the hub includes a family", "client/hub/a.h", "client/hub/bars/b.h", "hub does not depend on hub/bars"),
            ("a family includes a sibling it does not declare", "client/hub/top/a.h", "client/hub/bars/b.h",
             "hub/top does not depend on hub/bars"),
            ("a hub test includes a family", "tests/client/hub/a_test.cpp", "client/hub/desk/b.h",
             "hub does not depend on hub/desk"),
            ("a family includes the hub", "client/hub/bars/a.h", "client/hub/b.h", None),
            ("a family includes what it declares", "client/hub/desk/a.cpp", "client/hub/top/b.h", None),
        ]
        for name, includer, included, want in cases:
            with self.subTest(name):
                got = faults({"client/CMakeLists.txt": cmake, includer: f'#include "{included}"\n', included: ""})
                if want is None:
                    self.assertEqual(got, [])
                else:
                    self.assertEqual(len(got), 1, got)
                    self.assertIn(want, got[0])

    def test_this_tree_passes(self):
        self.assertEqual(check_layers.check(ROOT) + check_layers.duplicate_classes(ROOT), [])


if __name__ == "__main__":
    sys.exit(unittest.main())
