#!/usr/bin/python3
"""The browser's CJK collection: the faces the game opens, cut down to the characters it can show.

    cjk-font.py build FONT --faces 0,1,2 --out OUT [--cache DIR] TEXT...
    cjk-font.py check FONT [--faces 0,1,2] KEYFILE...

build: keeps, in each listed face of the collection FONT, the glyphs for every character in the
TEXT files (the key files, the sources that write words or number units of their own) and for the
fixed set below (ASCII, the spaces and punctuation the number formatter and the key files use),
and writes them as a collection with the same face indexes, so the game opens it as it opens the
whole one. The result is kept in DIR under a key made of everything that goes into it (the font's
bytes, the characters, the faces, fontTools' version and this script), so a second build with
the same inputs copies it at once, and the older copies of the same font are deleted. The same
inputs always give the same bytes.

check: every character of every KEYFILE must be in every listed face of FONT (all of them when
--faces is not given); each one missing
is named with its file, and the exit status is 1.
"""
import argparse
import hashlib
import os
import re
import shutil
import sys
import tempfile

# Besides the texts: what numbers, times and the odd typed line are made of in any language.
FIXED_RANGES = [
    (0x20, 0x7E),      # ASCII
    (0xA0, 0xBF),      # no-break space, Latin-1 punctuation and signs
    (0xD7, 0xD7), (0xF7, 0xF7),
    (0x2000, 0x206F),  # the thin and narrow no-break spaces, dashes, quotes, ellipsis
    (0x2190, 0x2193),  # arrows
    (0x2212, 0x2212),  # minus
    (0x3000, 0x303F),  # CJK spaces and punctuation
    (0x3041, 0x30FF),  # all of hiragana and katakana: a new Japanese line uses them first
    (0xFF01, 0xFF65),  # full-width forms and half-width CJK punctuation
    (0xFFE0, 0xFFE6),  # full-width signs
]
# The units the short forms of numbers use, kept even before any key file holds them.
FIXED_CHARS = "万億兆京亿만억조경"


def fixed_chars():
    chars = set(FIXED_CHARS)
    for lo, hi in FIXED_RANGES:
        chars.update(chr(c) for c in range(lo, hi + 1))
    return chars


def text_chars(path):
    """The characters of a file; from a source file only those inside its string literals."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if path.endswith((".cpp", ".h")):
        text = "".join(re.findall(r'"((?:[^"\\\n]|\\.)*)"', text))
    return {c for c in text if ord(c) >= 0x20}


def parse_faces(value):
    try:
        faces = sorted({int(v) for v in value.split(",")})
    except ValueError:
        sys.exit(f"cjk-font.py: --faces takes face indexes such as 0,1,2, not {value!r}")
    if not faces or faces[0] < 0:
        sys.exit(f"cjk-font.py: --faces takes face indexes such as 0,1,2, not {value!r}")
    return faces


def face_count(path):
    from fontTools.ttLib import TTCollection
    return len(TTCollection(path, lazy=True).fonts)


def subset(font_path, faces, chars, out):
    from fontTools import subset as fts
    from fontTools.ttLib import TTCollection, TTFont
    options = fts.Options()
    options.recalc_timestamp = False
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    collection = TTCollection()
    unicodes = sorted(ord(c) for c in chars)
    # Faces before the last one wanted keep their place; none after it is written.
    for index in range(faces[-1] + 1):
        font = TTFont(font_path, fontNumber=index, recalcTimestamp=False, lazy=False)
        subsetter = fts.Subsetter(options)
        subsetter.populate(unicodes=unicodes if index in faces else [0x20])
        subsetter.subset(font)
        collection.fonts.append(font)
    collection.save(out, shareTables=True)


def prune(cache, font_name, key, now=None):
    """Deletes the cut copies of font_name in cache other than the one under key: each is about a
    megabyte and an older one is never asked for again once the texts have changed. A half-written
    copy goes only when it is an hour old (a build may be writing it now); other fonts' copies,
    and anything not named as a cut copy, are left alone."""
    import time
    now = time.time() if now is None else now
    entry = re.compile(re.escape(font_name) + r"-[0-9a-f]{16}(\.part)?")
    for name in os.listdir(cache):
        match = entry.fullmatch(name)
        if not match or name == f"{font_name}-{key}":
            continue
        path = os.path.join(cache, name)
        try:
            if match.group(1) and now - os.path.getmtime(path) < 3600:
                continue
            os.remove(path)
        except FileNotFoundError:
            pass  # another build pruned it first


def build(a):
    faces = parse_faces(a.faces)
    count = face_count(a.font)
    if faces[-1] >= count:
        sys.exit(f"cjk-font.py: {a.font} holds {count} faces; face {faces[-1]} is not one of them")
    chars = fixed_chars()
    for path in a.texts:
        chars |= text_chars(path)
    import fontTools
    digest = hashlib.sha256()
    with open(a.font, "rb") as f:
        digest.update(hashlib.sha256(f.read()).digest())
    with open(os.path.abspath(__file__), "rb") as f:
        digest.update(hashlib.sha256(f.read()).digest())
    digest.update(("faces=" + ",".join(map(str, faces)) + ";fonttools=" + fontTools.version + ";").encode())
    digest.update("".join(sorted(chars)).encode("utf-8"))
    key = digest.hexdigest()[:16]
    cached = os.path.join(a.cache, f"{os.path.basename(a.font)}-{key}") if a.cache else None
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    if cached and os.path.isfile(cached):
        print(f"[cjk-font] up to date ({len(chars)} characters, key {key})", file=sys.stderr)
        shutil.copyfile(cached, a.out)
        prune(a.cache, os.path.basename(a.font), key)
        return
    print(f"[cjk-font] cutting {os.path.basename(a.font)} faces {a.faces} to {len(chars)} characters", file=sys.stderr)
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(os.path.abspath(a.out)), suffix=".part")
    os.close(fd)
    os.chmod(tmp, 0o644)
    try:
        subset(a.font, faces, chars, tmp)
        if cached:
            os.makedirs(a.cache, exist_ok=True)
            shutil.copyfile(tmp, cached + ".part")
            os.replace(cached + ".part", cached)
            prune(a.cache, os.path.basename(a.font), key)
        os.replace(tmp, a.out)
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)


def check(a):
    from fontTools.ttLib import TTCollection
    collection = TTCollection(a.font, lazy=True)
    faces = parse_faces(a.faces) if a.faces else list(range(len(collection.fonts)))
    if faces[-1] >= len(collection.fonts):
        print(f"cjk-font.py: {a.font} holds {len(collection.fonts)} faces; face {faces[-1]} is missing", file=sys.stderr)
        return 1
    cmaps = {i: collection.fonts[i].getBestCmap() for i in faces}
    missing = 0
    for path in a.keyfiles:
        for c in sorted(text_chars(path)):
            lacking = [i for i in faces if ord(c) not in cmaps[i]]
            if lacking:
                missing += 1
                print(f"{path}: the character {c!r} (U+{ord(c):04X}) is not in {os.path.basename(a.font)} "
                      f"face {','.join(map(str, lacking))}; it would show as an empty box", file=sys.stderr)
    if missing:
        print(f"cjk-font.py: {missing} character(s) missing; tools/web/build.sh cuts the font anew from the key files; "
              "a character the whole font lacks needs a font that has it", file=sys.stderr)
        return 1
    print(f"[cjk-font] {len(a.keyfiles)} files, every character in {os.path.basename(a.font)} "
          f"faces {','.join(map(str, faces))}")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="command", required=True)
    b = sub.add_parser("build")
    b.add_argument("font")
    b.add_argument("--faces", required=True)
    b.add_argument("--out", required=True)
    b.add_argument("--cache")
    b.add_argument("texts", nargs="+")
    c = sub.add_parser("check")
    c.add_argument("font")
    c.add_argument("--faces")
    c.add_argument("keyfiles", nargs="+")
    a = ap.parse_args()
    try:
        import fontTools  # noqa: F401
    except ImportError:
        sys.exit("cjk-font.py: fontTools is missing (Debian python3-fonttools; tools/web/build.sh installs it)")
    if a.command == "build":
        build(a)
        return 0
    return check(a)


if __name__ == "__main__":
    sys.exit(main())
