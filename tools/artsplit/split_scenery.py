#!/usr/bin/env python3
"""Splits each location's scenery tiles into the layers the run draws apart.

The sky (gradient with its sun or moon) stays put on the screen, the far hills pass with
parallax, and the road (meadow, ground, things on the walking line) keeps the leap-frog. Clouds
are pictures of their own and drift. Run from the repository root; it rewrites the layer files
from bg_<location>_a/b.svg, which stay the drawn originals.
"""
import re
import subprocess
import sys
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "data" / "art"
WIDTH = 2360
ROAD_TOP = 760     # tile y where the road layer starts (above the tallest bush on the near meadow)
HILLS_TOP = 420    # tile y where the hills layer starts (above the highest peak)
HILLS_BOTTOM = 900  # the road's meadow band covers everything below
SKY_W, SKY_H = 720, 940

SKY = ("sky", "sun", "moon")
DROP = ("cloud", "wisp", "flakes", "stars")
HILLS = ("far hills", "treeline", "distant", "mountains", "far forest", "birds")

# Where the sun or moon sits in the fixed sky (x, y in sky pixels) per location.
LIGHT = {"summer": (590, 480), "winter": (590, 480), "dark": (570, 470)}
LIGHT_AT = {"summer": (1760, 250), "winter": (640, 300), "dark": (1700, 250)}


def sections(text):
    lines = text.splitlines()
    head_end = next(i for i, l in enumerate(lines) if "</defs>" in l) + 1
    defs = "\n".join(lines[2:head_end])
    parts, name, body = [], None, []
    for line in lines[head_end:]:
        m = re.match(r"\s*<!-- (.*) -->\s*$", line)
        if m:
            if name is not None:
                parts.append((name, body))
            name, body = m.group(1), []
        elif "</svg>" in line:
            continue
        else:
            body.append(line)
    if name is not None:
        parts.append((name, body))
    return defs, parts


def kind(name):
    n = name.lower()
    if n.startswith("moon and stars"):
        return "sky"
    for k in DROP:
        if k in n:
            return "drop"
    for k in HILLS:
        if k in n:
            return "hills"
    for k in SKY:
        if k in n:
            return "sky"
    return "road"


def svg(w, h, comment, defs, body, dy=0, dx=0):
    inner = "\n".join(body)
    if dx or dy:
        inner = f'  <g transform="translate({dx} {dy})">\n{inner}\n  </g>'
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <!-- {comment} -->\n{defs}\n{inner}\n</svg>\n")


def main():
    for loc in ("summer", "winter", "dark"):
        for tile in ("a", "b"):
            defs, parts = sections((ART / f"bg_{loc}_{tile}.svg").read_text())
            road = [l for n, b in parts if kind(n) == "road" for l in [f"  <!-- {n} -->"] + b]
            hills = [l for n, b in parts if kind(n) == "hills" for l in [f"  <!-- {n} -->"] + b]
            (ART / f"road_{loc}_{tile}.svg").write_text(svg(
                WIDTH, 1320 - ROAD_TOP,
                f"Fellwood {loc} road, tile {tile.upper()}: bg_{loc}_{tile} from y {ROAD_TOP} down. "
                f"Walking line at y {924 - ROAD_TOP}. Made by tools/artsplit.", defs, road, dy=-ROAD_TOP))
            (ART / f"hills_{loc}_{tile}.svg").write_text(svg(
                WIDTH, HILLS_BOTTOM - HILLS_TOP,
                f"Fellwood {loc} far hills, tile {tile.upper()}: bg_{loc}_{tile} from y {HILLS_TOP} to "
                f"{HILLS_BOTTOM}. Made by tools/artsplit.", defs, hills, dy=-HILLS_TOP))
            if tile != "a":
                continue
            sky_rect = [b for n, b in parts if kind(n) == "sky" and "sky" in n.lower() and "moon" not in n][0]
            lights = [(n, b) for n, b in parts if kind(n) == "sky" and not ("sky" in n.lower() and "moon" not in n)]
            body = [l.replace('width="2360"', f'width="{SKY_W}"') for l in sky_rect]
            tx = LIGHT[loc][0] - LIGHT_AT[loc][0]
            ty = LIGHT[loc][1] - LIGHT_AT[loc][1]
            for n, b in lights:
                if n.startswith("moon and stars"):
                    # The stars are spread over the whole tile: keep the ones over the screen's width
                    # where they were, and move only the moon.
                    text = "\n".join(b)
                    stars_end = text.index("</g>") + 4
                    body += ["  <!-- stars -->", text[:stars_end]]
                    body += ["  <!-- moon -->", f'  <g transform="translate({tx} {ty})">', text[stars_end:], "  </g>"]
                else:
                    body += [f"  <!-- {n} -->", f'  <g transform="translate({tx} {ty})">'] + b + ["  </g>"]
            (ART / f"sky_{loc}.svg").write_text(svg(
                SKY_W, SKY_H, f"Fellwood {loc} sky: stays put behind everything. Top at tile y 0. "
                f"Made by tools/artsplit.", defs, body))
    return 0


if __name__ == "__main__":
    sys.exit(main())
