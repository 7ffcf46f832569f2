#!/usr/bin/env python3
"""tools/art/fetch_art.py on a small tree: a package whose checksum differs is
refused and leaves assets/ alone; a tree already converted is not touched."""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
TOOL = os.path.join(ROOT, "tools", "art", "fetch_art.py")
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
import fetch_art  # noqa: E402


def snapshot(root):
    out = {}
    for d, _, files in [w for top in ("assets", "art") for w in os.walk(os.path.join(root, top))]:
        for f in files:
            p = os.path.join(d, f)
            out[os.path.relpath(p, root)] = (hashlib.sha256(open(p, "rb").read()).hexdigest(), os.stat(p).st_mtime_ns)
    return out


class FetchArt(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        os.makedirs(os.path.join(self.root, "tools", "art"))
        shutil.copy(os.path.join(ROOT, "tools", "art", "art_map.json"), os.path.join(self.root, "tools", "art"))
        os.makedirs(os.path.join(self.root, "assets", "audio"))
        with open(os.path.join(self.root, "assets", "audio", "keep.wav"), "wb") as f:
            f.write(b"RIFF-placeholder")

    def tearDown(self):
        self.tmp.cleanup()

    def run_tool(self, *args):
        env = dict(os.environ, QUINTARRA_ART_ROOT=self.root)
        return subprocess.run([sys.executable, TOOL, "--artconv", "/bin/false", *args], env=env, cwd=self.root,
                              capture_output=True, text=True)

    def test_a_package_with_another_checksum_is_refused_and_nothing_changes(self):
        bad = os.path.join(self.root, "other.deb")
        for content in (b"", b"!<arch>\n" + b"x" * 4096):
            with self.subTest(size=len(content)):
                with open(bad, "wb") as f:
                    f.write(content)
                before = snapshot(self.root)
                r = self.run_tool("--deb", bad)
                self.assertEqual(r.returncode, 1)
                self.assertIn("SHA-256", r.stderr)
                self.assertIn("nada mudou", r.stderr)
                self.assertEqual(snapshot(self.root), before)

    def test_a_converted_tree_is_left_alone(self):
        table_bytes = open(os.path.join(self.root, "tools", "art", "art_map.json"), "rb").read()
        import json
        table = json.loads(table_bytes)
        for rel in fetch_art.outputs(table):
            p = os.path.join(self.root, fetch_art.OUT, rel)
            os.makedirs(os.path.dirname(p), exist_ok=True)
            open(p, "wb").write(b"made")
        with open(os.path.join(self.root, fetch_art.STAMP), "w") as f:
            f.write(fetch_art.stamp_text(table_bytes))
        before = snapshot(self.root)
        r = self.run_tool()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("já presente", r.stdout)
        self.assertEqual(snapshot(self.root), before)

    def test_every_take_of_an_effect_gets_a_numbered_name(self):
        self.assertEqual(fetch_art.variant_names("sfx/step/stone", 2), ["sfx/step/stone_1.wav", "sfx/step/stone_2.wav"])
        self.assertEqual(fetch_art.variant_names("sfx/ui/click", 1), ["sfx/ui/click_1.wav"],
                         "one take too, so the generated NAME.wav never overwrites it")

    def test_a_monster_sheet_comes_from_its_named_atlas_with_the_tables_scale(self):
        src = os.path.join(self.root, "src")
        os.makedirs(os.path.join(src, "animations"))
        with open(os.path.join(src, "animations", "beast.txt"), "w") as f:
            # Two idle frames facing down (direction 6), one facing up (2).
            f.write("[stance]\nframe=0,6,0,0,40,50,20,40\nframe=1,6,40,0,40,50,20,40\nframe=0,2,80,0,40,50,20,40\n")
        table = {"monsters": {"manifest": "m.json", "directions": {"down": 6, "up": 2, "left": 0, "right": 4},
                              "entries": {}}}
        for vid, extra in (("lobo", {"scale": 0.6}), ("plain", {})):
            table["monsters"]["entries"][vid] = dict(image="atlas.png", frames="animations/beast.txt",
                                                     anims={"Idle": "stance"}, **extra)
        lines, manifest = fetch_art.monster_script(table, src, "/out")
        for vid, scale in (("lobo", 0.6), ("plain", 1.0)):
            with self.subTest(vid=vid):
                entry = manifest["entries"][vid]
                self.assertEqual(entry["client_scale_hint"], scale)
                self.assertEqual(entry["anims"], {"Idle": {"frames": 2, "file": "Idle/%s_Idle_full.png" % vid}})
                side = entry["frame_size"]
                self.assertEqual(side % 16, 0)
                sheet = "/out/assets/monsters/sprites/%s/Idle/%s_Idle_full.png" % (vid, vid)
                self.assertIn("canvas %s %d %d" % (sheet, 2 * side, 4 * side), lines, "two frames, four rows")
        blits = [l for l in lines if l.startswith("blit ")]
        self.assertEqual(len(blits), 6, "three frames for each of the two ids")
        self.assertTrue(all(l.split()[1] == os.path.join(src, "atlas.png") for l in blits))


if __name__ == "__main__":
    unittest.main()
