#!/usr/bin/env python3
"""Builds the client's pictures and sounds from Debian's flare-game package
as tools/art/art_map.json describes them (see tools/fetch-art).

Everything is made in a temporary folder first; only files whose bytes
differ are then moved under assets/, so a second run changes nothing, and a
refused download leaves assets/ as it was."""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

# QUINTARRA_ART_ROOT points the tool at another tree (its tests).
ROOT = os.environ.get("QUINTARRA_ART_ROOT") or os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# The converted files sit below art/ under the paths the client looks up
# (art/assets/...); the client mounts art/ over its data. The credits are
# committed beside the shipped assets.
OUT = "art"
STAMP = "art/.fetched"
CREDITS = "assets/CREDITS.md"


def say(text):
    print("[fetch-art] " + text, flush=True)


def fail(text):
    print("[fetch-art] " + text, file=sys.stderr, flush=True)
    sys.exit(1)


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def variant_names(name, count):
    # One take keeps the plain name's first variant, so the placeholder that
    # tools/audiogen keeps at NAME.wav never overwrites it.
    return ["%s_%d.wav" % (name, i + 1) for i in range(count)]


def outputs(table):
    """Every file the table makes, relative to the repository."""
    out = list(table["icons"]) + list(table["sheets"]) + list(table["rows"])
    for vid, e in table["monsters"]["entries"].items():
        for anim in e["anims"]:
            out.append("assets/monsters/sprites/%s/%s/%s_%s_full.png" % (vid, anim, vid, anim))
    out.append(table["monsters"]["manifest"])
    for name, e in table["sounds"].items():
        if "files" in e:
            out += ["assets/audio/" + v for v in variant_names(name, len(e["files"]))]
    for name, e in table["streams"].items():
        if "file" in e:
            out.append("assets/audio/%s.ogg" % name)
    return out


def sources(table):
    pkg = table["package"]
    root = pkg["root"]
    files = {table["icon_sheet"]["file"]}
    for e in table["monsters"]["entries"].values():
        files.add(e["image"])
        files.add(e["frames"])
    for e in table["sounds"].values():
        files.update(e.get("files", []))
    for e in table["streams"].values():
        if "file" in e:
            files.add(e["file"])
    return ["./" + root + f for f in sorted(files)] + ["./" + pkg["copyright"]]


def stamp_text(table_bytes):
    return hashlib.sha256(table_bytes).hexdigest() + "\n"


def up_to_date(table, table_bytes):
    stamp = os.path.join(ROOT, STAMP)
    if not os.path.isfile(stamp) or open(stamp).read() != stamp_text(table_bytes):
        return False
    return all(os.path.isfile(os.path.join(ROOT, OUT, p)) for p in outputs(table))


def read_frames(path):
    """The animation file: section → {(frame, direction): (x, y, w, h, ox, oy)}."""
    anims, cur = {}, None
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            cur = anims.setdefault(line[1:-1], {})
        elif line.startswith("frame=") and cur is not None:
            v = [int(x) for x in line[6:].split(",")]
            cur[(v[0], v[1])] = tuple(v[2:8])
    return anims


def hex_rgb(text):
    return int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16)


def icon_script(table, src, tmp):
    sheet = table["icon_sheet"]
    path = os.path.join(src, sheet["file"])
    cell, cols = sheet["cell"], sheet["columns"]
    lines = []

    def blit(icon, dx, dy, size, tint=None):
        sx, sy = icon % cols * cell, icon // cols * cell
        t = " %d %d %d 0.55" % hex_rgb(tint) if tint else ""
        lines.append("blit %s %d %d %d %d %d %d %d %d%s" % (path, sx, sy, cell, cell, dx, dy, size, size, t))

    for out, e in table["icons"].items():
        size = e.get("size", cell)
        lines.append("canvas %s %d %d" % (os.path.join(tmp, out), size, size))
        if "ground" in e:
            # An item cell's black backdrop goes, and the picture sits on the
            # stone of a skill cell as its neighbours in the menu do.
            cut = os.path.join(tmp, "cut", out)
            lines[-1] = "canvas %s %d %d" % (cut, size, size)
            blit(e["icon"], 0, 0, size, e.get("tint"))
            lines += ["clear", "end", "canvas %s %d %d" % (os.path.join(tmp, out), size, size)]
            blit(e["ground"], 0, 0, size)
            lines.append("blit %s 0 0 %d %d 0 0 %d %d" % (cut, size, size, size, size))
        else:
            blit(e["icon"], 0, 0, size, e.get("tint"))
        lines.append("end")
    for out, e in table["sheets"].items():
        n, per_row = e["cells"], 8
        lines.append("canvas %s %d %d" % (os.path.join(tmp, out), per_row * cell, (n + per_row - 1) // per_row * cell))
        for c in range(n):
            icon = e.get("at", {}).get(str(c), e["fill"][c % len(e["fill"])])
            blit(icon, c % per_row * cell, c // per_row * cell, cell)
        lines.append("end")
    for out, e in table["rows"].items():
        lines.append("canvas %s %d %d" % (os.path.join(tmp, out), e["columns"] * cell, len(e["rows"]) * cell))
        for r, icon in enumerate(e["rows"]):
            for c in range(e["columns"]):
                blit(icon, c * cell, r * cell, cell)
        lines.append("end")
    return lines


def monster_script(table, src, tmp):
    """Repacks each atlas as one sheet per animation: columns the frames,
    rows down, up, left, right, every frame's anchor at the same point of its
    square cell. Gives the script and the manifest's entries."""
    mons = table["monsters"]
    rows = [mons["directions"][k] for k in ("down", "up", "left", "right")]
    lines, entries = [], {}
    for vid, e in mons["entries"].items():
        anims = read_frames(os.path.join(src, e["frames"]))
        image = os.path.join(src, e["image"])
        used = {ours: anims.get(theirs, {}) for ours, theirs in e["anims"].items()}
        # Cell side: the figure's widest reach around its anchor, with the
        # anchor three quarters down, rounded up to 16 px.
        reach_x = reach_up = reach_down = 1
        for frames in used.values():
            for (x, y, w, h, ox, oy) in frames.values():
                reach_x = max(reach_x, ox, w - ox)
                reach_up = max(reach_up, oy)
                reach_down = max(reach_down, h - oy)
        side = max(2 * reach_x, reach_up * 4 // 3 + 1, reach_down * 4 + 1)
        side = (side + 15) // 16 * 16
        ax, ay = side // 2, side * 3 // 4
        # A figure far taller than its role (the set's wyvern as a wolf) is
        # drawn smaller through the manifest, never by resampling the frames.
        entry = {"anims": {}, "frame_size": side, "client_scale_hint": float(e.get("scale", 1.0))}
        for ours, frames in used.items():
            count = max((f for f, _ in frames), default=-1) + 1
            if count == 0:
                fail("%s: a animação %s não existe em %s" % (vid, e["anims"][ours], e["frames"]))
            rel = "%s/%s_%s_full.png" % (ours, vid, ours)
            out = os.path.join(tmp, "assets/monsters/sprites", vid, rel)
            lines.append("canvas %s %d %d" % (out, count * side, 4 * side))
            for r, d in enumerate(rows):
                for f in range(count):
                    fr = frames.get((f, d))
                    if not fr:
                        continue
                    x, y, w, h, ox, oy = fr
                    lines.append("blit %s %d %d %d %d %d %d %d %d" %
                                 (image, x, y, w, h, f * side + ax - ox, r * side + ay - oy, w, h))
            lines.append("end")
            entry["anims"][ours] = {"frames": count, "file": rel}
        entries[vid] = entry
    return lines, {"entries": entries}


def sound_script(table, src, tmp):
    lines = []
    for name, e in table["sounds"].items():
        for f, out in zip(e.get("files", []), variant_names(name, len(e.get("files", [])))):
            lines.append("wav %s %s %s" % (os.path.join(src, f), os.path.join(tmp, "assets/audio", out),
                                           e.get("max_seconds", 0)))
    return lines


def credits(table):
    pkg = table["package"]
    made = sorted(outputs(table))
    mons = table["monsters"]["entries"]

    def group(p):
        parts = p.split("/")
        if p.startswith("assets/monsters/sprites/") and parts[3] in mons:
            return "/".join(parts[:4]) + "/"
        return os.path.dirname(p) + "/"
    folders = sorted({group(p) for p in made})
    text = ["# Credits", "",
            "Made by `tools/fetch-art` from `tools/art/art_map.json`; do not edit by hand. The files named",
            "below are written under `art/` (git-ignored), which the client mounts over its data.", "",
            "## %s %s (Debian)" % (pkg["name"], pkg["version"]), "",
            "Art, sound effects and music of Flare (flarerpg.org), Copyright 2012-2021 Clint Bellanger and others,",
            "released under CC-BY-SA 3.0 or later (the package's `copyright` file: \"All of Flare's art and data",
            "files are released under CC-BY-SA 3.0. Later versions are permitted.\").",
            "https://creativecommons.org/licenses/by-sa/3.0/", "",
            "Our files derived from it (cut, scaled, tinted and repacked pictures; sounds downmixed to 16-bit",
            "mono WAV; music and ambience as the set ships them) carry the same licence. They are, by folder:", ""]
    for d in folders:
        n = sum(1 for p in made if group(p) == d)
        vid = d.split("/")[3] if d.count("/") == 4 and d.startswith("assets/monsters/sprites/") else None
        src = " from `%s`" % mons[vid]["image"] if vid in mons else ""
        text.append("- `%s` (%d files%s)" % (d, n, src))
    text += ["", "The table gives each file's exact source (icon cell, atlas, sound file)."]
    text += ["", "## Our own generators", "",
             "Sounds the table marks as generated are synthesized by `tools/audiogen`; the demo monsters",
             "`grey_wolf` and `bog_slime` are drawn by `tools/worldgen`. Both are the game's own work.", "",
             "The hero and NPC sheets under `drawn/assets/lpc/` (git-ignored; bodies, heads, ears, eyes, hair,",
             "beards, class clothes and headwear, weapons, tools) are drawn by `tools/sheetgen` through",
             "`tools/sheets`, as are the palette files they are drawn for (`assets/lpc/palettes/`), also the",
             "game's own work.", "",
             "The interface kit under `assets/ui/kit/` and `assets/ui/kit_v1/`, the touch kit",
             "(`assets/ui/mobile/`), the notice, mail, stance and craft icons (`assets/ui/notice/`,",
             "`assets/ui/mail/`, `assets/ui/crafts/`), the crest (`assets/ui/brand/`), the loading backdrop,",
             "the minimap ring (`assets/ui/ornate/`) and the staff badges (`assets/ui/staff/`) are drawn by",
             "`tools/kitgen` from the palette, also the game's own work.", "",
             "The demo world's tiles and sheets (`assets/tilesets/`, `assets/interiors/`, `assets/world/`),",
             "its overview and map markers (`assets/ui/map/`) and the chat's emoji pictures",
             "(`assets/ui/emoji/`) are written by `tools/worldgen`; the effect art (`assets/vfx/`) by",
             "`tools/vfxgen`. Both are the game's own work.", "",
             "## Fonts", "",
             "`tools/fetch-fonts` copies the faces under `assets/fonts/` from their fontsource packages on the",
             "npm registry (pinned in `tools/fonts/package.json`). Each is licensed under the SIL Open Font",
             "License, Version 1.1 (https://openfontlicense.org):", "",
             "- Inter, Copyright 2016 The Inter Project Authors",
             "- Press Start 2P, Copyright 2012 The Press Start 2P Project Authors (Reserved Font Name \"Press Start 2P\")",
             "- Jersey 10, Copyright 2023 The Soft Type Project Authors",
             "- Chakra Petch, Copyright 2018 The Chakra Petch Project Authors",
             "- IBM Plex Mono, Copyright 2017 IBM Corp.", ""]
    return "\n".join(text)


def install(tmp, table):
    changed = 0
    for rel in outputs(table) + [CREDITS]:
        new = os.path.join(tmp, rel)
        if not os.path.isfile(new):
            fail("a conversão não gerou " + rel)
        dest = os.path.join(ROOT, rel if rel == CREDITS else os.path.join(OUT, rel))
        if os.path.isfile(dest) and open(dest, "rb").read() == open(new, "rb").read():
            continue
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        shutil.copyfile(new, dest + ".tmp")
        os.replace(dest + ".tmp", dest)
        changed += 1
    return changed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--deb", help="a package file already at hand (else apt-get download)")
    ap.add_argument("--artconv", required=True)
    ap.add_argument("--force", action="store_true", help="convert even when the stamp says all is there")
    args = ap.parse_args()
    table_bytes = open(os.path.join(ROOT, "tools", "art", "art_map.json"), "rb").read()
    table = json.loads(table_bytes)
    if not args.force and not args.deb and up_to_date(table, table_bytes):
        say("arte já presente")
        return
    pkg = table["package"]
    with tempfile.TemporaryDirectory(prefix="quintarra-art-") as tmp:
        deb = args.deb
        if not deb:
            say("baixando %s %s" % (pkg["name"], pkg["version"]))
            r = subprocess.run(["apt-get", "download", "%s=%s" % (pkg["name"], pkg["version"])], cwd=tmp,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            deb = os.path.join(tmp, pkg["file"])
            if r.returncode != 0 or not os.path.isfile(deb):
                fail("apt-get download falhou: " + r.stderr.strip().splitlines()[-1] if r.stderr.strip() else "?")
        got = sha256(deb)
        if got != pkg["sha256"]:
            fail("soma SHA-256 diferente (%s, esperada %s): pacote recusado, nada mudou em assets/" % (got, pkg["sha256"]))
        src_root = os.path.join(tmp, "pkg")
        os.makedirs(src_root)
        members = sources(table)
        tar = subprocess.Popen(["dpkg-deb", "--fsys-tarfile", deb], stdout=subprocess.PIPE)
        ex = subprocess.run(["tar", "-x", "-C", src_root, "-f", "-"] + members, stdin=tar.stdout)
        tar.stdout.close()
        if tar.wait() != 0 or ex.returncode != 0:
            fail("a extração do pacote falhou")
        if not args.deb:
            os.remove(deb)  # the disk is tight: 120 MB less before converting
        src = os.path.join(src_root, pkg["root"])
        lines = icon_script(table, src, tmp)
        mlines, manifest = monster_script(table, src, tmp)
        lines += mlines + sound_script(table, src, tmp)
        for line in lines:
            if line.startswith("canvas ") or line.startswith("wav "):
                os.makedirs(os.path.dirname(line.split()[1 if line.startswith("canvas") else 2]), exist_ok=True)
        r = subprocess.run([args.artconv], input="\n".join(lines) + "\n", text=True)
        if r.returncode != 0:
            fail("a conversão falhou")
        man = os.path.join(tmp, table["monsters"]["manifest"])
        os.makedirs(os.path.dirname(man), exist_ok=True)
        with open(man, "w") as f:
            json.dump(manifest, f, indent=2, sort_keys=True)
            f.write("\n")
        for name, e in table["streams"].items():
            if "file" in e:
                out = os.path.join(tmp, "assets/audio/%s.ogg" % name)
                os.makedirs(os.path.dirname(out), exist_ok=True)
                shutil.copyfile(os.path.join(src, e["file"]), out)
        with open(os.path.join(tmp, CREDITS), "w") as f:
            f.write(credits(table))
        changed = install(tmp, table)
    with open(os.path.join(ROOT, STAMP), "w") as f:
        f.write(stamp_text(table_bytes))
    say("%d arquivos atualizados de %d" % (changed, len(outputs(table))))


if __name__ == "__main__":
    main()
