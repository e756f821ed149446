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
ROAD_TOP = 800     # tile y where the road's top strip starts (above the tallest bush on the near meadow)
GROUND_TOP = 880   # from here down every road row is solid, so the ground is drawn without blending
HILLS_BOTTOM = 880  # the road's top strip covers everything below
# Where the hills layer starts (just above the highest peak), and so where the fixed sky ends.
# The hills carry the sky's own gradient behind them, so they are solid too.
HILLS_TOP = {"summer": 540, "winter": 464, "dark": 560}
SKY_W = 720

SKY = ("sky", "sun", "moon")
DROP = ("cloud", "wisp", "flakes", "stars")
HILLS = ("far hills", "treeline", "distant", "mountains", "far forest", "birds")

# Where the sun or moon sits in the fixed sky (x, y in sky pixels) per location.
LIGHT = {"summer": (590, 400), "winter": (630, 390), "dark": (570, 455)}
GLOW = {"summer": 140, "winter": 72, "dark": 104}  # halo radius, kept above the hills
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
            sky_rect = [b for n, b in parts if kind(n) == "sky" and "sky" in n.lower() and "moon" not in n][0]
            top = HILLS_TOP[loc]
            (ART / f"road_{loc}_{tile}.svg").write_text(svg(
                WIDTH, 1320 - GROUND_TOP,
                f"Fellwood {loc} ground, tile {tile.upper()}: bg_{loc}_{tile} from y {GROUND_TOP} down, every "
                f"pixel solid. Walking line at y {924 - GROUND_TOP}. Made by tools/artsplit.", defs, road,
                dy=-GROUND_TOP))
            (ART / f"road_{loc}_{tile}_top.svg").write_text(svg(
                WIDTH, GROUND_TOP - ROAD_TOP,
                f"Fellwood {loc} road edge, tile {tile.upper()}: bg_{loc}_{tile} from y {ROAD_TOP} to {GROUND_TOP}, "
                f"the meadow's bushes against the hills. Made by tools/artsplit.", defs, road, dy=-ROAD_TOP))
            (ART / f"hills_{loc}_{tile}.svg").write_text(svg(
                WIDTH, HILLS_BOTTOM - top,
                f"Fellwood {loc} far hills, tile {tile.upper()}: bg_{loc}_{tile} from y {top} to "
                f"{HILLS_BOTTOM}, over the sky's gradient so every pixel is solid. Made by tools/artsplit.",
                defs, sky_rect + hills, dy=-top))
            if tile != "a":
                continue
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
            body = [re.sub(r'(r=")(\d+)("[^>]*url\(#(sun|moon)glow\))', lambda m: m.group(1) + str(GLOW[loc]) + m.group(3), l)
                    for l in body]
            (ART / f"sky_{loc}.svg").write_text(svg(
                SKY_W, top, f"Fellwood {loc} sky: stays put behind everything. Tile y 0 to {top}, where the "
                f"hills take over. Made by tools/artsplit.", defs, body))
    return 0


if __name__ == "__main__":
    sys.exit(main())
