#!/usr/bin/python3
"""Every character that the game can show has a glyph in the fonts the page packs.

  /usr/bin/python3 tests/web/font_coverage.py BUILD_WEB

The page's fonts are cut down to the characters of web/font-characters.txt (scripts/web), so a new
text with a character outside that list would show empty boxes in the page alone. This reads the
fonts out of the built pack (BUILD_WEB/quiltora.data, by the loader's list in quiltora-data.js),
the ones assets/fonts.json names, and checks against them every character of every text the game
can draw: each string of the packed scenes, prefabs and the parents' corner statement, each string
literal in the game's code (the parents' corner labels, the grown-ups' question, the ad screens'
labels: more than is shown, which only costs a few glyphs), and the characters of numbers (coins,
pages). Exits 1 and names each missing character with a place it comes from.
Needs fontTools (Debian: python3-fonttools; scripts/setup web installs it).
"""
import io
import json
import pathlib
import re
import sys

from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
# What numbers are drawn with: coin balances (negative too), the statement's "2 / 5".
NUMBERS = "0123456789-/ "


def packed_files(build):
    """{path in the page's file system: bytes} of the pack, as its loader unpacks it."""
    loader = (build / "quiltora-data.js").read_text()
    match = re.search(r"loadPackage\((\{.*\})\);", loader, re.S)
    if not match:
        sys.exit(f"font coverage: no file list in {build / 'quiltora-data.js'}")
    data = (build / "quiltora.data").read_bytes()
    return {f["filename"]: data[f["start"]:f["end"]] for f in json.loads(match[1])["files"]}


def cmap(font_file):
    return set(TTFont(font_file).getBestCmap())


def packed_fonts(files):
    """{name: (code points in the packed font, code points in the tree's whole font)} for every
    font of assets/fonts.json that is in the pack."""
    listed = json.loads(files["/assets/fonts.json"])
    fonts = {}
    for kind in ("regular", "bold"):
        present = [name for name in listed.get(kind, []) if "/assets/" + name in files]
        if not present:
            sys.exit(f"font coverage: no {kind} font of assets/fonts.json is in the pack")
        for name in present:
            whole = ROOT / "assets" / name
            fonts[name] = (cmap(io.BytesIO(files["/assets/" + name])), cmap(whole) if whole.is_file() else set())
    return fonts


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(rb"\\(x[0-9a-fA-F]{1,2}|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|.)")


def unescaped(body):
    """The text of a C++ string literal's body: escapes decoded, UTF-8 bytes joined."""
    def one(match):
        e = match[1]
        if e[:1] == b"x":
            return bytes([int(e[1:], 16)])
        if e[:1] in (b"u", b"U"):
            return chr(int(e[1:], 16)).encode()
        return {b"n": b"\n", b"t": b"\t", b"r": b"\r", b"0": b"\0"}.get(e, e)
    return ESCAPE.sub(one, body.encode()).decode("utf-8", "replace")


def texts(files):
    """(text, where) for every text the game can show."""
    for name, content in sorted(files.items()):
        if name.endswith(".json"):
            for text in json_strings(json.loads(content)):
                yield text, name
    for source in sorted((ROOT / "src").rglob("*.[ch]pp")):
        for match in LITERAL.finditer(source.read_text()):
            yield unescaped(match[1]), str(source.relative_to(ROOT))
    yield NUMBERS, "numbers"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    files = packed_files(pathlib.Path(sys.argv[1]))
    fonts = packed_fonts(files)
    needed = {}
    for text, where in texts(files):
        for c in text:
            if ord(c) >= 0x20 and c != "\ufffd":
                needed.setdefault(c, (where, text))
    places = {where for where, _ in needed.values()}
    if not any(p.startswith("/assets/scenes/") for p in places) or not any(p.startswith("src/") for p in places):
        sys.exit("font coverage: found no texts in the packed scenes or in src/")
    missing = 0
    for c, (where, text) in sorted(needed.items()):
        for name, (packed, whole) in fonts.items():
            if ord(c) in packed:
                continue
            snippet = json.dumps(text if len(text) <= 60 else text[:57] + "...", ensure_ascii=False)
            if ord(c) in whole:
                missing += 1
                print(f"font coverage: {name} in the pack has no U+{ord(c):04X} '{c}', used in {where}: {snippet} "
                      f"(add it to web/font-characters.txt)")
            else:
                # Not a loss of the page's: the desktop cannot draw it either (a log line, most likely).
                print(f"font coverage: note: neither the pack's nor the desktop's {name} has U+{ord(c):04X}, "
                      f"used in {where}: {snippet}")
    if missing:
        sys.exit(1)
    print(f"font coverage: the {len(needed)} characters of the game's texts are in all {len(fonts)} packed fonts")


if __name__ == "__main__":
    main()
