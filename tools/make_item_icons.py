#!/usr/bin/env python3
"""Writes the item and resource icons of data/art (item_<type>_<tier>.svg, resource_<id>.svg and the
greyed resource_<id>_off.svg).

The 42 item icons share one frame per tier and one drawing per type whose ornament grows with the
tier, so the tier palette lives here in one place. Run it from the repository root after changing a
colour or a shape; the output is plain SVG in the style of the hand-drawn art next to it.
"""
import os
import re
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join("data", "art")
INK = "#2d1b12"

# Frame (light, mid, dark) and gem (light, mid, dark) of each tier: grey, green, blue, violet,
# orange, gold with a crimson gem.
TIERS = [
    dict(frame=("#b4b0a6", "#8d887f", "#5f5b54"), gem=("#dcdad4", "#a9a59d", "#6f6b64"), well="#3b3631"),
    dict(frame=("#a6e07a", "#5cb346", "#3a7f2c"), gem=("#d4ffb0", "#62d64e", "#2a8a2a"), well="#1f3a1c"),
    dict(frame=("#8cc4f4", "#3f86d6", "#27548e"), gem=("#c8ecff", "#44a6f4", "#1b5fb2"), well="#17283f"),
    dict(frame=("#cfa8f6", "#9a5ad8", "#5f2f9c"), gem=("#f0d8ff", "#b874f4", "#6a2ab0"), well="#2a1842"),
    dict(frame=("#ffc98a", "#f08a2e", "#ab5316"), gem=("#fff0b8", "#ffa23a", "#c45a10"), well="#3f2210"),
    dict(frame=("#fff1a8", "#f2c14e", "#b5861e"), gem=("#ffb0bc", "#e0304e", "#8a1028"), well="#3d2a0e"),
]

# Materials as (light, mid, shade).
LEATHER = ("#c89058", "#9a6236", "#6b3f22")
CLOTH = ("#dcc08e", "#b89660", "#86683c")
WOOL = ("#c8866a", "#a4603e", "#75402a")
ROUGH = ("#a9a39a", "#86807a", "#5f5a55")   # worn, pitted iron of a hatchet
COPPER = ("#f7b888", "#d27c42", "#94512a")
IRON = ("#b6bec6", "#868f99", "#58616b")
STEEL = ("#f2f7fb", "#b9c7d4", "#7d8b9a")
SILVER = ("#ffffff", "#dbe5ec", "#a3b4c3")
GOLD = ("#fff1a8", "#f2c14e", "#c08a22")
WOOD = ("#b9773e", "#8a5631", "#5e3a20")
ELDER = ("#9a6a48", "#6e4630", "#4a2c1c")   # dark old wood of the last tier
LEAF = ("#8fd65a", "#5cb346", "#3f8f3a")
CRIMSON = ("#ff8a9a", "#d42a46", "#8a1028")

METAL = [ROUGH, COPPER, IRON, STEEL, SILVER, GOLD]


def svg(size, body, comment):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">\n'
            f'  <!-- {comment} -->\n{body}</svg>\n')


def leaf(x, y, angle, scale, fill, sw=2.5):
    return (f'  <g transform="translate({x} {y}) rotate({angle}) scale({scale})"><path d="M0 0 Q13 -11 30 0 '
            f'Q13 11 0 0 Z" fill="{fill}" stroke="{INK}" stroke-width="{sw / scale:.2f}" stroke-linejoin="round"/>'
            f'<path d="M3 0 L24 0" stroke="{INK}" stroke-opacity="0.35" stroke-width="{1.5 / scale:.2f}"/></g>\n')


def gem(cx, cy, r, g):
    """A round cut gem: outline, crown facets, a glint."""
    hi, mid, lo = g
    return (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{mid}" stroke="{INK}" stroke-width="{max(2, r * 0.3):.1f}"/>\n'
            f'  <path d="M{cx - r * 0.72:.1f} {cy:.1f} L{cx:.1f} {cy - r * 0.72:.1f} L{cx + r * 0.72:.1f} {cy:.1f} Z" fill="{hi}"/>\n'
            f'  <path d="M{cx - r * 0.72:.1f} {cy:.1f} L{cx + r * 0.72:.1f} {cy:.1f} L{cx:.1f} {cy + r * 0.72:.1f} Z" fill="{lo}"/>\n'
            f'  <circle cx="{cx - r * 0.3:.1f}" cy="{cy - r * 0.35:.1f}" r="{r * 0.2:.1f}" fill="#ffffff"/>\n')


def rivets(points, fill, r=2.6):
    return "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" stroke="{INK}" stroke-width="1.5"/>\n'
                   for x, y in points)


def frame(t):
    """Square tier frame 128x128: a raised board in the tier colour around a dark well, the tier gem
    at the top left, ornament growing with the tier."""
    T = TIERS[t]
    fh, fm, fl = T["frame"]
    s = (f'  <defs>\n'
         f'    <linearGradient id="frame" x1="0%" y1="0%" x2="100%" y2="100%">\n'
         f'      <stop offset="0" stop-color="{fh}"/><stop offset="0.5" stop-color="{fm}"/><stop offset="1" stop-color="{fl}"/>\n'
         f'    </linearGradient>\n'
         f'    <radialGradient id="well" cx="40%" cy="35%" r="75%">\n'
         f'      <stop offset="0" stop-color="{fm}" stop-opacity="0.55"/><stop offset="1" stop-color="{T["well"]}" stop-opacity="1"/>\n'
         f'    </radialGradient>\n'
         f'  </defs>\n'
         f'  <rect x="4" y="4" width="120" height="120" rx="20" fill="url(#frame)" stroke="{INK}" stroke-width="4"/>\n'
         f'  <rect x="13" y="13" width="102" height="102" rx="13" fill="{T["well"]}"/>\n'
         f'  <rect x="13" y="13" width="102" height="102" rx="13" fill="url(#well)" stroke="{INK}" stroke-width="2.5"/>\n'
         f'  <path d="M14 22 Q14 9 27 8 L100 8" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="3" stroke-linecap="round"/>\n')
    if t == 0:  # worn: chips and scratches
        s += (f'  <g fill="none" stroke="{fl}" stroke-width="2" stroke-linecap="round">\n'
              f'    <path d="M104 119 L112 113"/><path d="M8 96 L9 104"/><path d="M70 120 L78 120"/>\n  </g>\n')
    if t >= 1:
        s += rivets([(118, 10), (10, 118), (118, 118)], fh, 3.2 if t < 5 else 3.6)
    if t >= 2:
        s += (f'  <rect x="17" y="17" width="94" height="94" rx="10" fill="none" stroke="{fh}" stroke-opacity="0.35" stroke-width="1.5"/>\n')
    if t >= 3:  # corner brackets
        for (x, y, a) in ((118, 118, 0), (10, 118, 90), (118, 10, 270)):
            s += (f'  <g transform="translate({x} {y}) rotate({a})"><path d="M-2 -22 L-2 -6 Q-6 -2 -22 -2" fill="none" '
                  f'stroke="{INK}" stroke-width="6" stroke-linecap="round"/><path d="M-2 -22 L-2 -6 Q-6 -2 -22 -2" '
                  f'fill="none" stroke="{fh}" stroke-width="2.5" stroke-linecap="round"/></g>\n')
    if t >= 4:  # sprigs of leaves on two corners
        s += leaf(112, 114, 200, 0.55, LEAF[1]) + leaf(112, 114, 250, 0.55, LEAF[0])
        s += leaf(16, 112, -20, 0.55, LEAF[1]) + leaf(16, 112, -70, 0.55, LEAF[0])
    if t >= 5:  # gold scrolls along the top and bottom
        s += (f'  <g fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round">\n'
              f'    <path d="M44 8 Q54 2 64 8 Q74 2 84 8"/><path d="M44 120 Q54 126 64 120 Q74 126 84 120"/>\n  </g>\n'
              f'  <g fill="none" stroke="#fff6c8" stroke-width="2" stroke-linecap="round">\n'
              f'    <path d="M44 8 Q54 2 64 8 Q74 2 84 8"/><path d="M44 120 Q54 126 64 120 Q74 126 84 120"/>\n  </g>\n')
    r = 9 + (2 if t >= 5 else 0) + (1 if t >= 3 else 0)
    s += gem(17, 17, r, T["gem"])
    if t >= 4:
        s += '  <path d="M30 4 L31.5 8.5 L36 10 L31.5 11.5 L30 16 L28.5 11.5 L24 10 L28.5 8.5 Z" fill="#ffffff" stroke="#2d1b12" stroke-width="1.2" stroke-linejoin="round"/>\n'
    return s


# ---------------------------------------------------------------- helmets

def helmet(t):
    m = [LEATHER, COPPER, IRON, STEEL, SILVER, GOLD][t]
    hi, mid, lo = m
    g = TIERS[t]["gem"]
    s = ""
    if t == 5:
        # Elderwood Crown: a crimson cap under a golden crown of five points, leaves at its sides.
        s += leaf(30, 84, 200, 0.8, LEAF[1]) + leaf(98, 84, -20, 0.8, LEAF[1])
        s += leaf(30, 78, 230, 0.7, LEAF[0]) + leaf(98, 78, -50, 0.7, LEAF[0])
        s += (f'  <path d="M34 84 C34 62 46 52 64 52 C82 52 94 62 94 84 Z" fill="{CRIMSON[1]}" stroke="{INK}" stroke-width="4"/>\n'
              f'  <path d="M64 52 C82 52 94 62 94 84 L80 84 C80 68 74 58 64 52 Z" fill="{CRIMSON[2]}"/>\n'
              f'  <path d="M28 96 L28 56 L42 76 L50 40 L64 70 L78 40 L86 76 L100 56 L100 96 Z" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'  <path d="M78 40 L86 76 L100 56 L100 96 L84 96 Z" fill="{lo}"/>\n'
              f'  <path d="M33 70 L33 86 M46 62 L50 48" stroke="{hi}" stroke-width="3" stroke-linecap="round"/>\n'
              f'  <path d="M28 96 L28 56 L42 76 L50 40 L64 70 L78 40 L86 76 L100 56 L100 96 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'  <rect x="26" y="84" width="76" height="16" rx="5" fill="{mid}" stroke="{INK}" stroke-width="4"/>\n'
              f'  <path d="M32 88 L94 88" stroke="{hi}" stroke-width="3" stroke-linecap="round"/>\n'
              + rivets([(28, 54), (50, 38), (78, 38), (100, 54)], hi, 4.5)
              + gem(64, 92, 7, CRIMSON) + gem(40, 92, 4, LEAF) + gem(88, 92, 4, LEAF))
        return s
    if t == 0:
        # Leather Cap: a soft cap with ear flaps and stitches.
        s += (f'  <path d="M30 70 L28 98 Q34 104 42 98 L46 72 Z" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'  <path d="M98 70 L100 98 Q94 104 86 98 L82 72 Z" fill="{lo}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'  <path d="M30 80 C28 46 44 30 64 30 C84 30 100 46 98 80 Q64 70 30 80 Z" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'  <path d="M64 30 C84 30 100 46 98 80 Q90 77 82 76 C82 52 76 38 64 30 Z" fill="{lo}"/>\n'
              f'  <path d="M30 80 C28 46 44 30 64 30 C84 30 100 46 98 80 Q64 70 30 80 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'  <path d="M40 62 C40 48 48 40 58 37" fill="none" stroke="{hi}" stroke-width="4" stroke-linecap="round"/>\n'
              f'  <g stroke="#3d2414" stroke-width="2" stroke-linecap="round">\n'
              f'    <path d="M64 34 L64 38"/><path d="M64 43 L64 47"/><path d="M64 52 L64 56"/><path d="M64 61 L64 65"/>\n  </g>\n'
              f'  <path d="M32 80 Q64 70 96 80 L96 86 Q64 76 32 86 Z" fill="{lo}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
              f'  <path d="M36 100 L36 106 M92 100 L92 106" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n'
              f'  <circle cx="64" cy="30" r="4" fill="{hi}" stroke="{INK}" stroke-width="2.5"/>\n')
        return s
    # Metal helms: dome, brim, then nose and cheek guards, crest, wings by tier.
    if t >= 4:
        s += leaf(28, 62, 205, 0.95, LEAF[1]) + leaf(28, 62, 235, 0.8, LEAF[0])
        s += leaf(100, 62, -25, 0.95, LEAF[1]) + leaf(100, 62, -55, 0.8, LEAF[0])
    if t >= 3:
        crest = TIERS[t]["gem"] if t == 3 else LEAF
        s += (f'  <path d="M60 30 C62 16 80 12 92 20 C84 20 78 26 74 34 Z" fill="{crest[1]}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n'
              f'  <path d="M66 26 C70 20 78 17 86 19" fill="none" stroke="{crest[0]}" stroke-width="2.5" stroke-linecap="round"/>\n')
    if t >= 2:  # cheek guards
        s += (f'  <path d="M32 78 L30 102 Q38 108 48 100 L50 80 Z" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'  <path d="M96 78 L98 102 Q90 108 80 100 L78 80 Z" fill="{lo}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n')
    s += (f'  <path d="M30 80 C30 46 44 30 64 30 C84 30 98 46 98 80 Z" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M64 30 C84 30 98 46 98 80 L80 80 C82 54 76 38 64 30 Z" fill="{lo}"/>\n'
          f'  <path d="M30 80 C30 46 44 30 64 30 C84 30 98 46 98 80 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M40 64 C40 48 48 40 58 36" fill="none" stroke="{hi}" stroke-width="5" stroke-linecap="round"/>\n'
          f'  <path d="M64 31 L64 78" stroke="{INK}" stroke-width="3" stroke-opacity="0.5"/>\n')
    if t >= 2:  # eye slits
        s += (f'  <path d="M38 80 L58 80 M70 80 L90 80" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>\n')
    s += (f'  <rect x="24" y="72" width="80" height="14" rx="6" fill="{mid}" stroke="{INK}" stroke-width="4"/>\n'
          f'  <path d="M30 76 L96 76" stroke="{hi}" stroke-width="2.5" stroke-linecap="round" stroke-opacity="0.9"/>\n')
    s += rivets([(34, 79), (49, 79), (79, 79), (94, 79)], hi)
    if t >= 2:  # nose guard
        s += (f'  <rect x="59" y="70" width="10" height="32" rx="4" fill="{mid}" stroke="{INK}" stroke-width="3.5"/>\n'
              f'  <path d="M62 74 L62 96" stroke="{hi}" stroke-width="2" stroke-linecap="round"/>\n')
    if t >= 4:
        s += gem(64, 62, 6, g)
    return s


# ---------------------------------------------------------------- chest armour

TORSO = "M36 36 L52 28 Q64 42 76 28 L92 36 L98 100 Q64 112 30 100 Z"
TORSO_SHADE = "M76 28 L92 36 L98 100 Q88 104 78 106 L80 40 Z"


def chest(t):
    m = [CLOTH, COPPER, IRON, STEEL, SILVER, GOLD][t]
    hi, mid, lo = m
    trim = GOLD if t == 5 else m
    s = ""
    # sleeves / shoulders behind the body
    sleeve = mid
    s += (f'  <path d="M38 36 L20 50 L26 68 L36 60 Z" fill="{sleeve}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M90 36 L108 50 L102 68 L92 60 Z" fill="{lo}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n')
    s += (f'  <path d="{TORSO}" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="{TORSO_SHADE}" fill="{lo}"/>\n')
    if t == 0:
        # Rough Tunic: laced neck, rope belt, a patch.
        s += (f'  <path d="M54 32 L64 52 L74 32" fill="none" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
              f'  <path d="M58 38 L70 42 M58 44 L68 40 M60 48 L68 46" stroke="#6b3f22" stroke-width="2" stroke-linecap="round"/>\n'
              f'  <rect x="40" y="64" width="14" height="12" fill="{lo}" stroke="{INK}" stroke-width="2"/>\n'
              f'  <path d="M42 66 L52 74" stroke="{INK}" stroke-width="1.5" stroke-opacity="0.6"/>\n'
              f'  <path d="M32 84 Q64 92 96 84" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
              f'  <path d="M32 84 Q64 92 96 84" fill="none" stroke="#c9a066" stroke-width="4" stroke-linecap="round"/>\n'
              f'  <path d="M70 88 L66 100 M74 88 L76 100" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
              f'  <path d="M70 88 L66 100 M74 88 L76 100" stroke="#c9a066" stroke-width="2.5" stroke-linecap="round"/>\n'
              f'  <path d="M42 46 Q44 40 50 36" fill="none" stroke="{hi}" stroke-width="3.5" stroke-linecap="round"/>\n')
    elif t == 1:
        # Copper Mail: rows of scales.
        rows = ""
        for row, y in enumerate(range(44, 100, 9)):
            off = 0 if row % 2 == 0 else 5
            for x in range(36 + off, 96, 10):
                rows += f"M{x} {y} q5 6 10 0 "
        s += (f'  <path d="{rows}" fill="none" stroke="{lo}" stroke-width="2.2" stroke-linecap="round"/>\n'
              f'  <path d="M42 48 Q44 40 50 35" fill="none" stroke="{hi}" stroke-width="3.5" stroke-linecap="round"/>\n'
              f'  <rect x="32" y="84" width="64" height="9" rx="3" fill="{LEATHER[1]}" stroke="{INK}" stroke-width="3"/>\n'
              f'  <rect x="58" y="83" width="12" height="11" rx="2" fill="{GOLD[1]}" stroke="{INK}" stroke-width="2.5"/>\n')
    else:
        # Plate: a ridge down the middle, lames at the waist.
        s += (f'  <path d="M64 44 L64 84" stroke="{INK}" stroke-width="3" stroke-opacity="0.55"/>\n'
              f'  <path d="M60 46 L60 82" stroke="{hi}" stroke-width="3" stroke-linecap="round"/>\n'
              f'  <path d="M42 50 Q44 40 50 35" fill="none" stroke="{hi}" stroke-width="4" stroke-linecap="round"/>\n'
              f'  <path d="M33 86 Q64 94 96 86 M32 95 Q64 103 97 95" fill="none" stroke="{INK}" stroke-width="3"/>\n')
        s += rivets([(40, 44), (88, 44), (36, 90), (92, 90)], trim[0])
        if t >= 3:  # pauldrons
            for (cx, f) in ((32, trim[1]), (96, trim[2])):
                s += (f'  <ellipse cx="{cx}" cy="44" rx="15" ry="12" fill="{f}" stroke="{INK}" stroke-width="4"/>\n')
            s += (f'  <path d="M22 42 Q26 36 34 35" fill="none" stroke="{trim[0]}" stroke-width="3" stroke-linecap="round"/>\n'
                  f'  <path d="M20 50 Q32 56 44 50 M84 50 Q96 56 108 50" fill="none" stroke="{INK}" stroke-width="2.5"/>\n')
        if t >= 3:  # collar trim
            s += (f'  <path d="M52 28 Q64 42 76 28" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
                  f'  <path d="M52 28 Q64 42 76 28" fill="none" stroke="{trim[1]}" stroke-width="4" stroke-linecap="round"/>\n')
        if t == 3:
            s += (f'  <path d="M48 58 L64 72 L80 58" fill="none" stroke="{INK}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>\n'
                  f'  <path d="M48 58 L64 72 L80 58" fill="none" stroke="{TIERS[3]["gem"][1]}" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"/>\n')
        if t == 4:
            s += leaf(64, 70, -60, 0.75, LEAF[1]) + leaf(64, 70, -120, 0.75, LEAF[0]) + leaf(64, 70, -90, 0.6, LEAF[1])
            s += gem(64, 72, 5, TIERS[4]["gem"])
        if t == 5:
            s += (f'  <path d="M46 42 L82 42 L82 70 Q82 84 64 92 Q46 84 46 70 Z" fill="{ELDER[1]}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n'
                  f'  <path d="M64 42 L82 42 L82 70 Q82 84 64 92 Z" fill="{ELDER[2]}"/>\n'
                  f'  <path d="M50 48 Q54 60 52 70 M58 46 Q62 62 58 80" fill="none" stroke="{ELDER[0]}" stroke-width="2" stroke-linecap="round"/>\n')
            s += leaf(64, 64, -40, 0.7, LEAF[1]) + leaf(64, 64, -140, 0.7, LEAF[0])
            s += gem(64, 64, 8, CRIMSON)
    return s


# ---------------------------------------------------------------- axes

def weapon(t):
    # Drawn in a frame turned 45 degrees: the handle runs from the bottom left up to the head at
    # the top right, the cutting edge faces down-right (as the hero's axe).
    metal = [ROUGH, COPPER, IRON, STEEL, SILVER, SILVER][t]
    hi, mid, lo = metal
    handle = ELDER if t == 5 else WOOD
    wrap = [("#7a6a55", "#5a4a38"), ("#5a3320", "#3d2214"), ("#5a3320", "#3d2214"), ("#3d3a4a", "#262432"),
            (LEAF[1], LEAF[2]), (CRIMSON[1], CRIMSON[2])][t]
    L = [88, 100, 104, 108, 110, 114][t]
    big = 1 + 0.12 * max(0, t - 1)
    # Fit the turned axe into the well: the outermost points of handle, blade and spike, turned
    # to the screen, centred in the well.
    h = L - 28
    pts = [(-10, -9), (-10, 9), (L + 8, -9), (L + 8, 9), (h - 14, 46 * big), (h + 34, 42 * big), (h + 12, 54 * big)]
    if t == 5:
        pts += [(h - 14, -46 * big), (h + 34, -42 * big), (h + 12, -54 * big)]
    elif t >= 2:
        pts += [(h + 14, -26)]
    c = 0.7071
    xs = [(u + v) * c for u, v in pts]
    ys = [(v - u) * c for u, v in pts]
    w = max(max(xs) - min(xs), max(ys) - min(ys))
    k = min(1.1, 96.0 / w)
    ox = 63 - k * (max(xs) + min(xs)) / 2
    oy = 66 - k * (max(ys) + min(ys)) / 2
    s = f'  <g transform="translate({ox:.1f} {oy:.1f}) rotate(-45) scale({k:.3f})">\n'
    s += (f'    <rect x="-6" y="-7" width="{L + 4}" height="14" rx="7" fill="{handle[1]}" stroke="{INK}" stroke-width="4"/>\n'
          f'    <path d="M0 -2.5 L{L - 22} -2.5" stroke="{handle[0]}" stroke-width="3" stroke-linecap="round"/>\n'
          f'    <rect x="-4" y="-9" width="26" height="18" rx="5" fill="{wrap[0]}" stroke="{INK}" stroke-width="3.5"/>\n'
          f'    <path d="M4 -8 L4 8 M12 -8 L12 8" stroke="{wrap[1]}" stroke-width="2"/>\n')
    h = L - 28  # socket start
    if t == 0:
        # small rough hatchet, chipped edge
        s += (f'    <path d="M{h + 2} 6 L{h + 22} 6 L{h + 26} 34 L{h + 20} 31 L{h + 16} 37 Q{h + 6} 38 {h - 4} 32 Z" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'    <path d="M{h - 1} 30 Q{h + 6} 34 {h + 14} 33" fill="none" stroke="{hi}" stroke-width="2.5" stroke-linecap="round"/>\n'
              f'    <rect x="{h}" y="-11" width="26" height="22" rx="4" fill="{lo}" stroke="{INK}" stroke-width="4"/>\n'
              f'    <circle cx="{h + 13}" cy="0" r="2.5" fill="{INK}"/>\n')
    else:
        e = lambda v: f"{v * big:.1f}"
        blade = (f'M{h} 8 L{h + 28} 8 L{h + 34} {e(42)} Q{h + 12} {e(54)} {h - 14} {e(46)} Z')
        s += (f'    <path d="{blade}" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'    <path d="M{h + 12} 8 L{h + 28} 8 L{h + 34} {e(42)} Q{h + 24} {e(48)} {h + 14} {e(50)} Z" fill="{lo}"/>\n'
              f'    <path d="{blade}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'    <path d="M{h - 10} {e(43)} Q{h + 12} {e(50)} {h + 31} {e(40)}" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" stroke-opacity="0.9"/>\n'
              f'    <path d="M{h + 2} 14 L{h + 4} {e(30)}" stroke="{hi}" stroke-width="3" stroke-linecap="round"/>\n')
        if t == 5:  # a second blade on the back: the greataxe
            back = (f'M{h} -8 L{h + 28} -8 L{h + 34} {e(-42)} Q{h + 12} {e(-54)} {h - 14} {e(-46)} Z')
            s += (f'    <path d="{back}" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
                  f'    <path d="M{h + 12} -8 L{h + 28} -8 L{h + 34} {e(-42)} Q{h + 24} {e(-48)} {h + 14} {e(-50)} Z" fill="{lo}"/>\n'
                  f'    <path d="{back}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
                  f'    <path d="M{h - 10} {e(-43)} Q{h + 12} {e(-50)} {h + 31} {e(-40)}" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>\n')
        elif t >= 2:  # a back spike
            s += (f'    <path d="M{h + 6} -8 L{h + 14} -26 L{h + 22} -8 Z" fill="{lo}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n')
        sock = GOLD if t == 5 else metal
        s += (f'    <rect x="{h}" y="-13" width="30" height="26" rx="5" fill="{sock[1]}" stroke="{INK}" stroke-width="4"/>\n'
              f'    <path d="M{h + 4} -8 L{h + 26} -8" stroke="{sock[0]}" stroke-width="2.5" stroke-linecap="round"/>\n')
        if t >= 3:
            s += f'    <rect x="{L - 2}" y="-8" width="10" height="16" rx="4" fill="{sock[1]}" stroke="{INK}" stroke-width="3"/>\n'
            s += f'    <rect x="-10" y="-8" width="8" height="16" rx="3" fill="{sock[1]}" stroke="{INK}" stroke-width="3"/>\n'
        if t == 4:  # engraved leaf on the blade
            s += (f'    <g transform="translate({h + 2} {e(28)}) rotate(-70) scale(0.5)"><path d="M0 0 Q13 -11 30 0 Q13 11 0 0 Z" fill="{LEAF[1]}" stroke="{INK}" stroke-width="5"/></g>\n')
        if t == 5:
            s += (f'    <circle cx="{h + 15}" cy="0" r="8" fill="{CRIMSON[1]}" stroke="{INK}" stroke-width="3"/>\n'
                  f'    <circle cx="{h + 12.5}" cy="-2.5" r="2.2" fill="#ffffff"/>\n')
        else:
            s += rivets([(h + 15, 0)], hi, 3)
    s += '  </g>\n'
    gx, gy = ox + k * 24 * c, oy - k * 24 * c  # just above the grip wrap
    if t == 4:
        s += leaf(f"{gx:.1f}", f"{gy:.1f}", 150, 0.6, LEAF[1]) + leaf(f"{gx:.1f}", f"{gy:.1f}", 200, 0.6, LEAF[0])
    if t == 5:
        s += leaf(f"{gx:.1f}", f"{gy:.1f}", 150, 0.7, LEAF[1]) + leaf(f"{gx:.1f}", f"{gy:.1f}", 205, 0.7, LEAF[0])
        s += '  <path d="M102 22 L104 28 L110 30 L104 32 L102 38 L100 32 L94 30 L100 28 Z" fill="#ffffff" stroke="#2d1b12" stroke-width="1.4" stroke-linejoin="round"/>\n'
    return s


# ---------------------------------------------------------------- gloves

def gloves(t):
    m = [WOOL, LEATHER, IRON, STEEL, SILVER, GOLD][t]
    hi, mid, lo = m
    s = ""
    if t == 0:
        # Rough Mittens: one mitten, thumb out, knitted cuff.
        s += (f'  <path d="M40 92 L38 52 C38 32 52 24 64 24 C78 24 90 32 90 52 L88 92 Z" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'  <path d="M72 26 C84 30 90 38 90 52 L88 92 L76 92 C78 70 80 44 72 26 Z" fill="{lo}"/>\n'
              f'  <path d="M40 92 L38 52 C38 32 52 24 64 24 C78 24 90 32 90 52 L88 92 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'  <path d="M40 70 C28 66 20 56 24 48 C28 42 36 46 40 54" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'  <path d="M46 56 C46 42 52 34 60 31" fill="none" stroke="{hi}" stroke-width="4" stroke-linecap="round"/>\n'
              f'  <rect x="34" y="88" width="60" height="20" rx="6" fill="#d8c8a8" stroke="{INK}" stroke-width="4"/>\n'
              f'  <path d="M44 91 L44 105 M54 91 L54 105 M64 91 L64 105 M74 91 L74 105 M84 91 L84 105" stroke="#a8967a" stroke-width="3" stroke-linecap="round"/>\n'
              f'  <path d="M56 50 L62 56 M68 62 L74 68" stroke="{INK}" stroke-width="2" stroke-opacity="0.5" stroke-linecap="round"/>\n')
        return s
    finger = LEATHER if t == 1 else m
    fh, fm, fl = finger
    # fingers: wide dark stroke then colour
    fingers = [(46, 60, 44, 30), (58, 58, 57, 24), (70, 58, 70, 25), (82, 60, 84, 33)]
    for x1, y1, x2, y2 in fingers:
        s += f'  <path d="M{x1} {y1} L{x2} {y2}" stroke="{INK}" stroke-width="15" stroke-linecap="round"/>\n'
    for i, (x1, y1, x2, y2) in enumerate(fingers):
        s += f'  <path d="M{x1} {y1} L{x2} {y2}" stroke="{fm if i < 3 else fl}" stroke-width="8" stroke-linecap="round"/>\n'
        if t >= 2:  # plate joints
            for k in (0.35, 0.7):
                x, y = x1 + (x2 - x1) * k, y1 + (y2 - y1) * k
                s += f'  <path d="M{x - 4:.1f} {y:.1f} L{x + 4:.1f} {y:.1f}" stroke="{INK}" stroke-width="1.8" stroke-opacity="0.6"/>\n'
    # thumb
    s += (f'  <path d="M42 80 L28 64 L24 54" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>\n'
          f'  <path d="M42 80 L28 64 L24 54" fill="none" stroke="{fm}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>\n')
    # back of the hand plate
    s += (f'  <path d="M38 58 L90 58 L88 90 L42 90 Z" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M72 58 L90 58 L88 90 L74 90 Z" fill="{lo}"/>\n'
          f'  <path d="M38 58 L90 58 L88 90 L42 90 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M44 64 L66 64" stroke="{hi}" stroke-width="3" stroke-linecap="round"/>\n')
    # cuff, flared from steel up
    flare = 0 if t < 3 else 6
    cuff = (f'M{40 - flare / 2} 88 L{88 + flare / 2} 88 L{92 + flare} 110 L{36 - flare} 110 Z')
    cm = COPPER if t == 1 else m
    s += (f'  <path d="{cuff}" fill="{cm[1]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M{44 - flare / 2} 94 L{84 + flare / 2} 94" stroke="{cm[0]}" stroke-width="3" stroke-linecap="round"/>\n')
    s += rivets([(46, 102), (64, 102), (82, 102)], cm[0])
    if t == 1:
        s += rivets([(50, 74), (64, 74), (78, 74)], COPPER[0], 3)
        s += f'  <path d="M40 66 L88 66" stroke="{COPPER[1]}" stroke-width="5"/>\n'
    if t >= 3:  # knuckle studs
        s += rivets([(46, 62), (58, 61), (70, 61), (82, 62)], hi, 3)
    if t == 4:
        s += leaf(64, 80, -30, 0.65, LEAF[1]) + leaf(64, 80, -150, 0.65, LEAF[0])
    if t == 5:
        s += leaf(64, 78, -25, 0.6, LEAF[1]) + leaf(64, 78, -155, 0.6, LEAF[0])
        s += gem(64, 78, 7, CRIMSON)
    if t == 3:
        s += gem(64, 76, 5, TIERS[3]["gem"])
    return s


# ---------------------------------------------------------------- boots

BOOT = "M40 22 L76 22 L74 68 Q76 76 90 78 Q108 82 108 96 L108 104 L36 104 L38 84 Q34 60 40 22 Z"
BOOT_SHADE = "M64 22 L76 22 L74 68 Q76 76 90 78 Q108 82 108 96 L108 100 L64 100 Z"


def boots(t):
    # leather (darker as the plates grow), green cloth under silver, old wood under gold
    m = [LEATHER, LEATHER, ("#a06a44", "#7a4a2a", "#55321c"), ("#8a5a3e", "#5e3a26", "#412617"),
         ("#6aa85a", "#3f7f34", "#2c5a24"), ELDER][t]
    hi, mid, lo = m
    plate = [None, COPPER, IRON, STEEL, SILVER, GOLD][t]
    s = ""
    if t >= 4:  # a leafy wing at the ankle
        s += leaf(40, 46, 200, 0.9, LEAF[1]) + leaf(40, 52, 225, 0.8, LEAF[0])
    s += (f'  <path d="{BOOT}" fill="{mid}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="{BOOT_SHADE}" fill="{lo}" fill-opacity="0.55"/>\n'
          f'  <path d="{BOOT}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M44 30 Q42 56 43 84" fill="none" stroke="{hi}" stroke-width="4" stroke-linecap="round"/>\n'
          f'  <rect x="32" y="98" width="78" height="12" rx="4" fill="{"#4a2c18" if t < 5 else GOLD[2]}" stroke="{INK}" stroke-width="4"/>\n')
    if t == 0:
        s += (f'  <path d="M36 20 L80 20 L78 34 L38 34 Z" fill="{lo}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
              f'  <rect x="50" y="52" width="14" height="12" fill="{LEATHER[0]}" stroke="{INK}" stroke-width="2"/>\n'
              f'  <path d="M80 80 L84 76 M86 82 L90 78" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>\n')
        return s
    ph, pm, pl = plate
    if t == 1:
        s += (f'  <rect x="37" y="20" width="42" height="12" rx="4" fill="{pm}" stroke="{INK}" stroke-width="4"/>\n'
              f'  <path d="M84 78 Q104 80 108 94 L108 98 L86 98 Z" fill="{pm}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n'
              f'  <path d="M38 26 L72 26" stroke="{ph}" stroke-width="2.5" stroke-linecap="round"/>\n')
        s += rivets([(42, 28), (58, 28), (70, 28)], ph, 2.4)
        return s
    # shin plate (taller for the greaves), toe cap, cuff band
    top = 14 if t >= 3 else 22
    shin = f"M48 {top + 10} Q58 {top + 4} 70 {top + 10} L68 76 Q58 80 49 76 Z"
    s += (f'  <path d="M38 22 L78 22 L77 32 L39 32 Z" fill="{pm}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n'
          f'  <path d="{shin}" fill="{pm}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M60 {top + 7} Q66 {top + 7} 70 {top + 10} L68 76 Q64 78 60 78 Z" fill="{pl}"/>\n'
          f'  <path d="{shin}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M53 {top + 14} L53 70" stroke="{ph}" stroke-width="3" stroke-linecap="round"/>\n'
          f'  <path d="M49 54 Q59 57 69 54" fill="none" stroke="{INK}" stroke-width="2.5" stroke-opacity="0.6"/>\n'
          f'  <path d="M82 78 Q104 80 108 94 L108 98 L84 98 Z" fill="{pm}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n'
          f'  <path d="M88 83 Q98 85 102 91" fill="none" stroke="{ph}" stroke-width="2.5" stroke-linecap="round"/>\n')
    if t >= 3:  # knee guard
        s += (f'  <ellipse cx="59" cy="{top + 8}" rx="15" ry="9" fill="{pm}" stroke="{INK}" stroke-width="4"/>\n'
              f'  <path d="M49 {top + 5} Q54 {top + 1} 62 {top + 1}" fill="none" stroke="{ph}" stroke-width="3" stroke-linecap="round"/>\n')
    s += rivets([(59, 68), (59, 44)], ph, 2.6)
    if t == 3:
        s += gem(59, top + 8, 4.5, TIERS[3]["gem"])
    if t == 4:
        s += gem(59, top + 8, 5, TIERS[4]["gem"])
    if t == 5:
        s += gem(59, top + 8, 6.5, CRIMSON)
        s += f'  <path d="M36 104 L106 104" stroke="{GOLD[0]}" stroke-width="2"/>\n'
    return s


# ---------------------------------------------------------------- rings

def ring(t):
    m = [("#b8926a", "#8e6a48", "#634630"), COPPER, IRON, STEEL, SILVER, GOLD][t]
    hi, mid, lo = m
    g = CRIMSON if t == 5 else TIERS[t]["gem"]
    s = ""
    # band: an ellipse seen from above the front, hole cut out with even-odd
    band = ("M22 76 A42 28 0 1 0 106 76 A42 28 0 1 0 22 76 Z "
            "M36 78 A28 16 0 1 1 92 78 A28 16 0 1 1 36 78 Z")
    s += (f'  <path d="{band}" fill="{mid}" fill-rule="evenodd" stroke="{INK}" stroke-width="4"/>\n'
          f'  <path d="M96 92 Q80 104 64 104 Q48 104 36 98 L40 92 Q52 95 64 95 Q80 95 90 86 Z" fill="{lo}"/>\n'
          f'  <path d="M28 70 Q36 54 58 50" fill="none" stroke="{hi}" stroke-width="4" stroke-linecap="round"/>\n'
          f'  <path d="{band}" fill="none" stroke="{INK}" stroke-width="4"/>\n')
    if t == 0:
        s += (f'  <path d="M50 100 L54 96 M78 100 L82 95 M30 84 L34 86" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>\n'
              f'  <ellipse cx="64" cy="50" rx="12" ry="8" fill="{lo}" stroke="{INK}" stroke-width="3.5"/>\n'
              f'  <path d="M58 48 Q64 44 70 48" fill="none" stroke="{hi}" stroke-width="2.5" stroke-linecap="round"/>\n')
        return s
    r = [0, 9, 10, 11, 12, 14][t]
    # setting with prongs
    s += (f'  <path d="M{64 - r - 4} 56 L{64 + r + 4} 56 L{64 + r - 2} 64 L{64 - r + 2} 64 Z" fill="{mid}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n')
    if t >= 4:
        s += leaf(64 - r, 48, 190, 0.7, LEAF[1]) + leaf(64 + r, 48, -10, 0.7, LEAF[1])
    s += gem(64, 48 - r * 0.3, r, g)
    if t >= 3:
        s += rivets([(64 - r * 0.9, 56), (64 + r * 0.9, 56), (64, 38 - r * 0.3 - r * 0.6)], hi, 2.4)
    if t == 5:
        s += '  <path d="M94 26 L96 32 L102 34 L96 36 L94 42 L92 36 L86 34 L92 32 Z" fill="#ffffff" stroke="#2d1b12" stroke-width="1.4" stroke-linejoin="round"/>\n'
    return s


# ---------------------------------------------------------------- shields

HEATER = "M28 28 L100 28 L100 60 Q100 92 64 112 Q28 92 28 60 Z"
HEATER_IN = "M37 37 L91 37 L91 60 Q91 86 64 102 Q37 86 37 60 Z"


def shield(t):
    s = ""
    if t == 0:
        # Rough Buckler: round planks with a dull boss.
        hi, mid, lo = WOOD
        s += (f'  <circle cx="64" cy="68" r="42" fill="{mid}" stroke="{INK}" stroke-width="4"/>\n'
              f'  <path d="M64 26 A42 42 0 0 1 106 68 A42 42 0 0 1 64 110 L64 26 Z" fill="{lo}" fill-opacity="0.6"/>\n'
              f'  <path d="M44 30 L44 106 M84 30 L84 106" stroke="{INK}" stroke-width="3" stroke-opacity="0.7"/>\n'
              f'  <circle cx="64" cy="68" r="42" fill="none" stroke="#6f6a62" stroke-width="5"/>\n'
              f'  <circle cx="64" cy="68" r="44" fill="none" stroke="{INK}" stroke-width="2"/>\n'
              f'  <circle cx="64" cy="68" r="12" fill="{ROUGH[1]}" stroke="{INK}" stroke-width="3.5"/>\n'
              f'  <path d="M58 64 Q60 60 64 60" fill="none" stroke="{ROUGH[0]}" stroke-width="2.5" stroke-linecap="round"/>\n'
              f'  <path d="M36 50 Q40 40 50 34" fill="none" stroke="{hi}" stroke-width="3.5" stroke-linecap="round"/>\n'
              f'  <path d="M96 84 L90 80 L94 90" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>\n')
        return s
    rim = [None, COPPER, IRON, STEEL, SILVER, GOLD][t]
    field = [None, WOOD, ("#5a9ae4", "#3f74bf", "#2c5089"), ("#b98ae8", "#7e4ac0", "#55308a"),
             ("#8fd65a", "#4f9f3c", "#356f28"), CRIMSON][t]
    s += (f'  <path d="{HEATER}" fill="{rim[1]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="M64 28 L100 28 L100 60 Q100 92 64 112 Z" fill="{rim[2]}"/>\n'
          f'  <path d="{HEATER}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'  <path d="{HEATER_IN}" fill="{field[1]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
          f'  <path d="M64 37 L91 37 L91 60 Q91 86 64 102 Z" fill="{field[2]}" fill-opacity="0.7"/>\n'
          f'  <path d="M33 34 L33 60 Q33 74 40 84" fill="none" stroke="{rim[0]}" stroke-width="3" stroke-linecap="round"/>\n')
    if t == 1:
        s += (f'  <path d="M50 38 L50 96 M78 38 L78 96" stroke="{INK}" stroke-width="2.5" stroke-opacity="0.6"/>\n'
              f'  <path d="M37 58 L91 58" stroke="{rim[1]}" stroke-width="7"/>\n'
              f'  <path d="M37 58 L91 58" stroke="{INK}" stroke-width="1.5" stroke-opacity="0.5"/>\n')
        s += rivets([(44, 58), (64, 58), (84, 58)], rim[0])
    if t == 2:
        s += (f'  <circle cx="64" cy="64" r="13" fill="{rim[1]}" stroke="{INK}" stroke-width="3.5"/>\n'
              f'  <path d="M57 60 Q60 55 66 55" fill="none" stroke="{rim[0]}" stroke-width="2.5" stroke-linecap="round"/>\n')
    if t == 3:  # a chevron and a boss
        s += (f'  <path d="M40 70 L64 50 L88 70" fill="none" stroke="{INK}" stroke-width="12" stroke-linejoin="round"/>\n'
              f'  <path d="M40 70 L64 50 L88 70" fill="none" stroke="{rim[1]}" stroke-width="7" stroke-linejoin="round"/>\n')
        s += gem(64, 52, 7, TIERS[3]["gem"])
    if t == 4:  # a silver leaf emblem
        s += leaf(64, 90, -90, 1.5, SILVER[1], 3) + leaf(64, 78, -40, 0.8, SILVER[0]) + leaf(64, 78, -140, 0.8, SILVER[0])
        s += gem(64, 56, 6, TIERS[4]["gem"])
    if t == 5:  # Elderwood Aegis: gold sun of leaves round a crimson stone
        for a in range(0, 360, 45):
            s += leaf(64, 66, a, 0.75, LEAF[1] if a % 90 else LEAF[0])
        s += (f'  <circle cx="64" cy="66" r="14" fill="{GOLD[1]}" stroke="{INK}" stroke-width="3.5"/>\n')
        s += gem(64, 66, 9, CRIMSON)
    if t >= 2:
        s += rivets([(36, 33), (92, 33), (64, 106)], rim[0])
    if t == 5:
        s += ('  <path d="M100 20 L102 26 L108 28 L102 30 L100 36 L98 30 L92 28 L98 26 Z" fill="#ffffff" stroke="#2d1b12" stroke-width="1.4" stroke-linejoin="round"/>\n')
    return s


TYPES = [("helmet", helmet), ("chest", chest), ("weapon", weapon), ("gloves", gloves), ("boots", boots),
         ("ring", ring), ("shield", shield)]
NAMES = [
    ["Leather Cap", "Copper Helm", "Iron Helm", "Steel Helm", "Silverleaf Helm", "Elderwood Crown"],
    ["Rough Tunic", "Copper Mail", "Iron Cuirass", "Steel Breastplate", "Silverleaf Armor", "Elderwood Armor"],
    ["Rough Hatchet", "Copper Axe", "Iron Axe", "Steel Axe", "Silverleaf Axe", "Elderwood Greataxe"],
    ["Rough Mittens", "Copper Gauntlets", "Iron Gauntlets", "Steel Gauntlets", "Silverleaf Gloves", "Elderwood Grips"],
    ["Rough Boots", "Copper Boots", "Iron Boots", "Steel Greaves", "Silverleaf Boots", "Elderwood Striders"],
    ["Rough Band", "Copper Ring", "Iron Ring", "Steel Ring", "Silverleaf Ring", "Elderwood Ring"],
    ["Rough Buckler", "Copper Shield", "Iron Shield", "Steel Shield", "Silverleaf Shield", "Elderwood Aegis"],
]


# ---------------------------------------------------------------- resources (128x128, no frame)

def sparkle(x, y, r):
    return (f'  <path d="M{x} {y - r} L{x + r * 0.28:.1f} {y - r * 0.28:.1f} L{x + r} {y} L{x + r * 0.28:.1f} {y + r * 0.28:.1f} '
            f'L{x} {y + r} L{x - r * 0.28:.1f} {y + r * 0.28:.1f} L{x - r} {y} L{x - r * 0.28:.1f} {y - r * 0.28:.1f} Z" '
            f'fill="#ffffff" stroke="{INK}" stroke-width="1.6" stroke-linejoin="round"/>\n')


def amber():
    return (f'  <ellipse cx="64" cy="108" rx="36" ry="7" fill="{INK}" fill-opacity="0.25"/>\n'
            f'  <path d="M30 90 C24 70 36 50 52 44 C60 28 82 24 94 38 C106 50 104 78 92 94 C80 108 40 108 30 90 Z" fill="#f4a21e" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M92 40 C104 54 102 78 92 94 C82 106 56 108 42 100 C70 100 92 80 92 40 Z" fill="#c0650f"/>\n'
            f'  <path d="M40 84 C36 70 44 58 56 52 C62 40 76 36 84 44 C74 44 66 50 62 60 C50 64 44 74 40 84 Z" fill="#ffcf5a"/>\n'
            f'  <path d="M30 90 C24 70 36 50 52 44 C60 28 82 24 94 38 C106 50 104 78 92 94 C80 108 40 108 30 90 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M60 78 Q66 70 74 72 Q70 80 60 78 Z" fill="#6b3f22" fill-opacity="0.6"/>\n'
            f'  <path d="M67 74 L73 66 M63 76 L61 68" stroke="#6b3f22" stroke-opacity="0.6" stroke-width="1.8" stroke-linecap="round"/>\n'
            f'  <path d="M46 64 Q50 56 58 52" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.85"/>\n'
            f'  <circle cx="78" cy="44" r="3" fill="#ffffff" fill-opacity="0.85"/>\n'
            f'  <path d="M96 30 Q104 22 100 12" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>\n'
            f'  <path d="M96 30 Q104 22 100 12" fill="none" stroke="#f4a21e" stroke-width="3" stroke-linecap="round"/>\n')


def feather():
    s = (f'  <g fill="none" stroke="#9fdcf5" stroke-width="4" stroke-linecap="round">\n'
         f'    <path d="M14 70 Q24 66 34 68"/><path d="M10 84 Q22 80 32 84"/><path d="M20 98 Q30 94 40 98"/>\n  </g>\n'
         f'  <path d="M30 106 C34 70 62 30 108 16 C104 58 74 92 30 106 Z" fill="#5fb8ef" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
         f'  <path d="M30 106 C60 90 86 60 108 16 C104 58 74 92 30 106 Z" fill="#3f86d6"/>\n'
         f'  <path d="M40 88 C46 66 64 42 92 28 C72 44 56 64 40 88 Z" fill="#c8ecff"/>\n'
         f'  <path d="M30 106 C34 70 62 30 108 16 C104 58 74 92 30 106 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
         f'  <g fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round">\n'
         f'    <path d="M52 58 L60 70"/><path d="M66 42 L74 54"/><path d="M84 62 L72 64"/><path d="M64 80 L54 82"/>\n  </g>\n'
         f'  <path d="M22 114 L100 26" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>\n'
         f'  <path d="M22 114 L100 26" stroke="#fff4d2" stroke-width="3" stroke-linecap="round"/>\n')
    return s


def moonstone():
    return ('  <defs>\n    <radialGradient id="glow" cx="50%" cy="50%" r="50%">\n'
            '      <stop offset="0.55" stop-color="#d8d0ff" stop-opacity="0.7"/><stop offset="1" stop-color="#d8d0ff" stop-opacity="0"/>\n'
            '    </radialGradient>\n  </defs>\n'
            '  <circle cx="64" cy="64" r="60" fill="url(#glow)"/>\n'
            f'  <path d="M26 70 C24 46 42 26 66 26 C92 26 104 46 102 68 C100 92 84 104 62 104 C40 104 28 90 26 70 Z" fill="#c9d4f2" stroke="{INK}" stroke-width="4"/>\n'
            '  <path d="M98 52 C104 74 96 100 62 104 C44 104 32 94 28 82 C50 96 90 86 98 52 Z" fill="#8e9ad4"/>\n'
            '  <path d="M40 58 C42 44 54 34 68 34 C56 40 48 48 44 62 Z" fill="#ffffff" fill-opacity="0.85"/>\n'
            f'  <path d="M26 70 C24 46 42 26 66 26 C92 26 104 46 102 68 C100 92 84 104 62 104 C40 104 28 90 26 70 Z" fill="none" stroke="{INK}" stroke-width="4"/>\n'
            '  <path d="M72 50 A16 16 0 1 0 82 80 A13 13 0 1 1 72 50 Z" fill="#fffbe6" stroke="#8e9ad4" stroke-width="2"/>\n'
            + sparkle(100, 26, 9) + sparkle(24, 100, 6))


def rune_dust():
    return ('  <defs>\n    <radialGradient id="glow" cx="50%" cy="60%" r="50%">\n'
            '      <stop offset="0.3" stop-color="#c58cff" stop-opacity="0.6"/><stop offset="1" stop-color="#c58cff" stop-opacity="0"/>\n'
            '    </radialGradient>\n  </defs>\n'
            '  <ellipse cx="64" cy="78" rx="60" ry="44" fill="url(#glow)"/>\n'
            f'  <path d="M14 104 C22 84 40 66 64 64 C88 66 106 84 114 104 Z" fill="#8a5ad8" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            '  <path d="M64 64 C88 66 106 84 114 104 L80 104 C80 88 74 74 64 64 Z" fill="#6432a0"/>\n'
            '  <path d="M28 94 C36 80 48 72 60 70" fill="none" stroke="#d8b4ff" stroke-width="4" stroke-linecap="round"/>\n'
            f'  <path d="M14 104 C22 84 40 66 64 64 C88 66 106 84 114 104 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            '  <path d="M62 78 L62 100 M62 84 L72 78 M62 92 L72 86" fill="none" stroke="#f0d8ff" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>\n'
            '  <g fill="#e6c6ff" stroke="#2d1b12" stroke-width="1.5">\n'
            '    <circle cx="40" cy="50" r="3.5"/><circle cx="76" cy="40" r="3"/><circle cx="92" cy="58" r="4"/><circle cx="56" cy="34" r="2.5"/>\n'
            '  </g>\n' + sparkle(64, 20, 9) + sparkle(30, 34, 6) + sparkle(100, 34, 6))


def potion(large):
    if large:
        body = "M42 50 L42 40 L86 40 L86 50 C104 58 112 74 110 88 C108 106 90 116 64 116 C38 116 20 106 18 88 C16 74 24 58 42 50 Z"
        liquid = "M20 82 Q42 74 64 82 Q86 90 108 82 C110 104 90 114 64 114 C38 114 18 104 20 82 Z"
        neck_top, cork = 40, (46, 20, 36, 22)
        bolt = "M70 62 L50 90 L62 90 L56 108 L80 80 L68 80 L74 62 Z"
    else:
        body = "M52 60 L52 50 L76 50 L76 60 C92 66 98 78 96 90 C94 104 80 112 64 112 C48 112 34 104 32 90 C30 78 36 66 52 60 Z"
        liquid = "M34 86 Q48 80 64 86 Q80 92 94 86 C94 102 80 110 64 110 C48 110 34 102 34 86 Z"
        neck_top, cork = 50, (54, 32, 20, 20)
        bolt = "M68 70 L54 90 L62 90 L58 104 L74 84 L66 84 L70 70 Z"
    cx, cy, cw, ch = cork
    return (f'  <path d="{body}" fill="#e6f6ff" fill-opacity="0.9" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="{liquid}" fill="#ffd23f"/>\n'
            f'  <path d="{liquid}" fill="#f4a21e" fill-opacity="0.0"/>\n'
            f'  <path d="{body}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="{bolt}" fill="#fff4b0" stroke="#c07a10" stroke-width="2.5" stroke-linejoin="round"/>\n'
            f'  <rect x="{cx}" y="{cy}" width="{cw}" height="{ch}" rx="5" fill="#b9773e" stroke="{INK}" stroke-width="4"/>\n'
            f'  <path d="M{cx + 5} {cy + 5} L{cx + 5} {cy + ch - 5}" stroke="#e0ad74" stroke-width="3" stroke-linecap="round"/>\n'
            f'  <rect x="{cx - 4}" y="{neck_top - 4}" width="{cw + 8}" height="9" rx="4" fill="#cfe2ee" stroke="{INK}" stroke-width="3.5"/>\n'
            f'  <path d="M{32 if not large else 26} {88 if not large else 82} Q{34 if not large else 28} {72 if not large else 64} {50 if not large else 44} {64 if not large else 56}" fill="none" stroke="#ffffff" stroke-width="4.5" stroke-linecap="round"/>\n'
            + (sparkle(104, 30, 9) if large else sparkle(96, 42, 7)))


def glowcap():
    return ('  <defs>\n    <radialGradient id="glow" cx="50%" cy="45%" r="50%">\n'
            '      <stop offset="0.35" stop-color="#5ff2e0" stop-opacity="0.6"/><stop offset="1" stop-color="#5ff2e0" stop-opacity="0"/>\n'
            '    </radialGradient>\n  </defs>\n'
            '  <circle cx="64" cy="56" r="58" fill="url(#glow)"/>\n'
            f'  <path d="M52 64 Q48 90 44 108 L80 108 Q74 90 74 64 Z" fill="#e8e0f4" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            '  <path d="M66 64 L74 64 Q74 90 80 108 L70 108 Q68 86 66 64 Z" fill="#b8acd0"/>\n'
            f'  <path d="M52 64 Q48 90 44 108 L80 108 Q74 90 74 64 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M16 66 C16 36 38 18 64 18 C92 18 112 36 112 66 Q64 78 16 66 Z" fill="#2f8582" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            '  <path d="M64 18 C92 18 112 36 112 66 Q100 69 86 71 C90 44 80 26 64 18 Z" fill="#1f5a5c"/>\n'
            f'  <path d="M16 66 C16 36 38 18 64 18 C92 18 112 36 112 66 Q64 78 16 66 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            '  <g fill="#7ff7e8" stroke="#2d1b12" stroke-width="2">\n'
            '    <circle cx="40" cy="44" r="7"/><circle cx="66" cy="32" r="6"/><circle cx="88" cy="48" r="7.5"/><circle cx="58" cy="56" r="4.5"/>\n'
            '  </g>\n'
            '  <path d="M28 50 Q34 34 50 28" fill="none" stroke="#bffcf4" stroke-width="4" stroke-linecap="round"/>\n'
            '  <path d="M30 110 L94 110" stroke="#2c6664" stroke-width="6" stroke-linecap="round"/>\n'
            '  <g fill="#d9ff7a"><circle cx="102" cy="92" r="3"/><circle cx="22" cy="86" r="2.5"/><circle cx="108" cy="20" r="2.5"/></g>\n')


def acorn():
    return ('  <defs>\n    <radialGradient id="glow" cx="50%" cy="50%" r="50%">\n'
            '      <stop offset="0.5" stop-color="#ffe585" stop-opacity="0.55"/><stop offset="1" stop-color="#ffe585" stop-opacity="0"/>\n'
            '    </radialGradient>\n  </defs>\n'
            '  <circle cx="64" cy="68" r="58" fill="url(#glow)"/>\n'
            f'  <path d="M34 58 C34 88 48 112 64 114 C80 112 94 88 94 58 Z" fill="#f2c14e" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            '  <path d="M76 58 L94 58 C94 88 80 112 64 114 C76 100 80 80 76 58 Z" fill="#c08a22"/>\n'
            '  <path d="M44 66 C44 82 50 96 58 104" fill="none" stroke="#fff1a8" stroke-width="5" stroke-linecap="round"/>\n'
            f'  <path d="M34 58 C34 88 48 112 64 114 C80 112 94 88 94 58 Z" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M26 62 C24 42 42 30 64 30 C86 30 104 42 102 62 Q64 70 26 62 Z" fill="#b5861e" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            '  <g fill="none" stroke="#8a6414" stroke-width="2.5" stroke-linecap="round">\n'
            '    <path d="M36 48 L44 56 M48 40 L56 50 M62 36 L68 48 M76 38 L80 50 M90 46 L92 56 M40 58 L46 52 M54 60 L60 52 M70 60 L74 52 M84 60 L86 52"/>\n'
            '  </g>\n'
            '  <path d="M36 48 Q44 36 60 34" fill="none" stroke="#ffe585" stroke-width="3.5" stroke-linecap="round"/>\n'
            f'  <path d="M64 32 Q66 18 76 12" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>\n'
            '  <path d="M64 32 Q66 18 76 12" fill="none" stroke="#8a5631" stroke-width="4" stroke-linecap="round"/>\n'
            + leaf(74, 16, -20, 0.8, LEAF[1]) + sparkle(104, 92, 9) + sparkle(24, 28, 7))


RESOURCES = [("Amber Resin", amber), ("Swift Feather", feather), ("Moonstone", moonstone), ("Rune Dust", rune_dust),
             ("Small Energy Potion", lambda: potion(False)), ("Large Energy Potion", lambda: potion(True)),
             ("Glowcap Mushroom", glowcap), ("Golden Acorn", acorn)]


def grey(text):
    """The greyed variant: every colour desaturated to its brightness and dimmed."""
    def one(m):
        v = m.group(1)
        if len(v) == 3:
            v = "".join(c * 2 for c in v)
        r, g, b = int(v[0:2], 16), int(v[2:4], 16), int(v[4:6], 16)
        y = 0.299 * r + 0.587 * g + 0.114 * b
        d = int(round(20 + y * 0.45))
        return f"#{d:02x}{d:02x}{d:02x}"
    return re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", one, text)


def ghost(text):
    """An empty equipment slot's hint: the item's shape pressed into the slot's wood, every colour
    mapped onto the well's browns and the outline kept dark."""
    lo, hi = (0x46, 0x2d, 0x1c), (0x7e, 0x5a, 0x3e)

    def one(m):
        v = m.group(1)
        if len(v) == 3:
            v = "".join(c * 2 for c in v)
        if v.lower() == INK[1:]:
            return "#21130a"
        r, g, b = int(v[0:2], 16), int(v[2:4], 16), int(v[4:6], 16)
        k = (0.299 * r + 0.587 * g + 0.114 * b) / 255
        return "#" + "".join(f"{int(round(a + (c - a) * k)):02x}" for a, c in zip(lo, hi))
    return re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", one, text)


SLOT = """  <defs>
    <radialGradient id="well" cx="40%" cy="35%" r="75%">
      <stop offset="0" stop-color="#5a3a24"/>
      <stop offset="1" stop-color="#2e1b0f"/>
    </radialGradient>
  </defs>
  <rect x="4" y="6" width="104" height="104" rx="18" fill="#d9a06a" fill-opacity="0.55"/>
  <rect x="4" y="4" width="104" height="104" rx="18" fill="url(#well)" stroke="#2d1b12" stroke-width="3.5"/>
  <path d="M10 26 Q10 10 26 10 L86 10" fill="none" stroke="#1a0f08" stroke-width="4" stroke-opacity="0.6" stroke-linecap="round"/>
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    for ti, (name, draw) in enumerate(TYPES):
        for t in range(6):
            body = frame(t) + draw(t)
            text = svg(128, body, f"Fellwood item icon: {NAMES[ti][t]} (tier {t + 1}). 128x128, shown at 96-160 px.")
            with open(os.path.join(OUT, f"item_{name}_{t}.svg"), "w") as f:
                f.write(text)
    # Empty equipment slots (the same well as ui_slot) with a hint of what goes there, drawn from
    # the tier-2 shape of each type.
    for ti, (name, draw) in enumerate(TYPES):
        body = SLOT + '  <g transform="translate(6 5) scale(0.78)">\n' + ghost(draw(2)) + '  </g>\n'
        with open(os.path.join(OUT, f"ui_slot_{name}.svg"), "w") as f:
            f.write(svg(112, body, f"Fellwood empty equipment slot for the {name}: the slot well with the item's shape pressed in."))
    for i, (name, draw) in enumerate(RESOURCES):
        body = draw()
        with open(os.path.join(OUT, f"resource_{i}.svg"), "w") as f:
            f.write(svg(128, body, f"Fellwood resource icon: {name}. 128x128, shown at 96-160 px."))
        with open(os.path.join(OUT, f"resource_{i}_off.svg"), "w") as f:
            f.write(grey(svg(128, body, f"Fellwood resource icon, greyed (not supplied yet): {name}.")))


if __name__ == "__main__":
    main()
