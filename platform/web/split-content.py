#!/usr/bin/env python3
"""split-content.py CONTENT FIRST MORE SCENE...: the web content in two parts.

FIRST (a folder, packed into nailspa.data and mounted before the game starts) gets every
file that is neither a sprite nor a sound (scenes, templates, catalogues: small, and the
game lists them at start), and the sprites and sounds that the named scenes use, through
the templates they name. MORE (one file, fetched by the page behind the first screen) holds
all other sprites and sounds:

    4 bytes   length N of the index, little-endian
    N bytes   the index, JSON: [[path under CONTENT, size in bytes], ...]
    ...       the files' bytes, one after another, in the index's order

Both are written only when CONTENT/.stamp is newer than they are (pack-content.sh renews
it when anything changed), so that an unchanged content links nothing again. Prints the
sizes of the two parts.
"""
import json
import os
import re
import shutil
import struct
import sys

# Folders whose files are large and used by some scenes only.
SPLIT = ("sprites", "sounds")


def strings_of(path):
    """Every string in a JSON file with // comments."""
    with open(path, encoding="utf-8") as f:
        text = re.sub(r'("(?:\\.|[^"\\])*")|//[^\n]*', lambda m: m.group(1) or "", f.read())
    out, stack = [], [json.loads(text)]
    while stack:
        v = stack.pop()
        if isinstance(v, str):
            out.append(v)
        elif isinstance(v, list):
            stack.extend(v)
        elif isinstance(v, dict):
            stack.extend(v.keys())
            stack.extend(v.values())
    return out


def files_of_scenes(content, scenes, all_files):
    """The sprite and sound files (paths under content, among all_files) the scenes name,
    directly or through templates."""
    found, seen = set(), set()
    todo = [os.path.join(content, "scenes", s + ".json") for s in scenes]
    while todo:
        path = todo.pop()
        if path in seen or not os.path.isfile(path):
            continue
        seen.add(path)
        for s in strings_of(path):
            if ".." in s or s.startswith("/"):
                continue
            if "{i}" in s:
                # A grid's copies number themselves: "sfx/click_{i}" names every numbered one.
                pattern = re.compile(re.escape(s).replace(re.escape("{i}"), r"\d+") + r"\.(svg|png|ogg|wav)")
                for folder in SPLIT:
                    found.update(rel for rel in all_files if rel.startswith(folder + "/")
                                 and pattern.fullmatch(rel[len(folder) + 1:]))
                continue
            for rel in (f"sprites/{s}.svg", f"sprites/{s}.png", f"sounds/{s}.ogg", f"sounds/{s}.wav"):
                if rel in all_files:
                    found.add(rel)
            template = os.path.join(content, "templates", s + ".json")
            if os.path.isfile(template):
                todo.append(template)
    return found


def main():
    if len(sys.argv) < 5:
        sys.exit("usage: split-content.py CONTENT FIRST MORE SCENE...")
    content, first, more, scenes = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    for s in scenes:
        if not os.path.isfile(os.path.join(content, "scenes", s + ".json")):
            sys.exit(f"split-content: no scene {s} in {content}")
    stamp = os.path.join(content, ".stamp")
    if (os.path.isdir(first) and os.path.isfile(more)
            and os.path.getmtime(more) >= os.path.getmtime(stamp) and os.path.getmtime(first) >= os.path.getmtime(stamp)):
        return
    all_files = []
    for folder, dirs, names in os.walk(content):
        dirs.sort()
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(folder, name), content).replace(os.sep, "/")
            if rel not in (".stamp", ".recipe"):
                all_files.append(rel)
    wanted = files_of_scenes(content, scenes, set(all_files))
    first_files, more_files = [], []
    for rel in all_files:
        later = rel.split("/", 1)[0] in SPLIT and rel not in wanted
        (more_files if later else first_files).append(rel)

    # The first part as a fresh folder of links to the packed files (copies where links fail).
    shutil.rmtree(first, ignore_errors=True)
    for rel in first_files:
        dst = os.path.join(first, rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        try:
            os.link(os.path.join(content, rel), dst)
        except OSError:
            shutil.copy2(os.path.join(content, rel), dst)
    os.utime(first)

    index = json.dumps([[rel, os.path.getsize(os.path.join(content, rel))] for rel in more_files],
                       separators=(",", ":")).encode()
    tmp = more + ".partial"
    with open(tmp, "wb") as out:
        out.write(struct.pack("<I", len(index)))
        out.write(index)
        for rel in more_files:
            with open(os.path.join(content, rel), "rb") as f:
                shutil.copyfileobj(f, out)
    os.replace(tmp, more)
    size = lambda files: sum(os.path.getsize(os.path.join(content, rel)) for rel in files)
    print(f"split-content: first {len(first_files)} files ({size(first_files)} bytes), "
          f"then {len(more_files)} files ({size(more_files)} bytes)")


if __name__ == "__main__":
    main()
