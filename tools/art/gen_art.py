#!/usr/bin/env python3
"""Writes the SVG sources of the sprite families that share one design: the suit tokens (every
piece kind of PieceData.json in each level folder), the stone and gem creatures (every enemy kind
of EnemyData.json, standing and two walk frames), the hit and destroy effects and the bolts.

    python3 tools/art/gen_art.py [--check]

The files land in Resources/Art/ at the sprite's path (Piece/Level2/P101 -> Art/Piece/Level2/P101.svg)
and are committed; edit the templates here and run it again. With --check it writes nothing and
exits 1 when a committed file differs. Sprites of their own (tiles, buttons, the title) are drawn
by hand in Resources/Art/ and are left alone.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "Resources")
ART = os.path.join(RES, "Art")

# The palette every sprite draws from.
INK = "#1c1a24"
CREAM_LIGHT, CREAM_DARK = "#fffaf0", "#e6d7b8"
SHADOW = "#000000"

# The six sets: (light, base, dark) and the mark each emblem carries, so that sets are told
# apart without colour too. The hues and lightnesses keep every pair apart under protanopia,
# deuteranopia and tritanopia as well (tests/art/colour_vision_check.py measures the drawn sprites).
SETS = {
    "Red": ("#ff4a5e", "#e60017", "#9a0010", "dot"),
    "Yellow": ("#fff28f", "#fed42e", "#b48a08", "star"),
    "Blue": ("#a5c8ff", "#597fff", "#2a48b0", "bars"),
    "Purple": ("#a46fd0", "#6f3598", "#3a1358", "triangle"),
    "Green": ("#7ef0b4", "#09bd75", "#03723f", "plus"),
    "Grey": ("#c4cbd3", "#747e89", "#3e454d", "ring"),
}

# The colour-blind palette's sets: the same marks, hues pushed further apart in lightness and
# towards the Okabe-Ito palette's. The game draws it by recolouring the art above (see
# palette_file()), so it costs no second set of sprites.
COLOUR_BLIND = {
    "Red": ("#dd957e", "#c13e15", "#6a220c"),
    "Yellow": ("#ebff7a", "#dbff0d", "#798c07"),
    "Blue": ("#76a5d9", "#075cba", "#043366"),
    "Purple": ("#ffecff", "#f8c8fa", "#8c6e8c"),
    "Green": ("#c0f5d0", "#8df5a8", "#3e8a55"),
    "Grey": ("#c4cbd3", "#747e89", "#3e454d"),
}

# Rims by level: bronze, silver, gold (light, mid, dark).
RIMS = {
    1: ("#f2c08f", "#c07a3e", "#6e3c16"),
    2: ("#ffffff", "#c4ccd6", "#6d7885"),
    3: ("#fff3b0", "#f0b93a", "#8a5a05"),
}

# Suit outlines in a 100 x 100 box centred on (50, 50).
SHAPES = {
    "Heart": '<path d="M50 86 C34 74 10 58 10 36 C10 22 21 13 32 13 C41 13 47 19 50 26 '
             'C53 19 59 13 68 13 C79 13 90 22 90 36 C90 58 66 74 50 86 Z"/>',
    "Spade": '<path d="M50 10 C60 25 90 40 90 60 C90 73 80 80 70 80 C63 80 57 76 54 71 '
             'C55 80 59 86 66 90 L34 90 C41 86 45 80 46 71 C43 76 37 80 30 80 C20 80 10 73 10 60 '
             'C10 40 40 25 50 10 Z"/>',
    "Diamond": '<path d="M50 8 Q63 30 82 50 Q63 70 50 92 Q37 70 18 50 Q37 30 50 8 Z"/>',
    "Clover": '<g><circle cx="50" cy="30" r="19"/><circle cx="29" cy="56" r="19"/>'
              '<circle cx="71" cy="56" r="19"/><circle cx="50" cy="50" r="12"/>'
              '<path d="M50 52 C51 70 56 82 64 91 L36 91 C44 82 49 70 50 52 Z"/></g>',
}

# Marks in the same box, drawn light over the emblem's middle.
MARKS = {
    "dot": '<circle cx="50" cy="50" r="9"/>',
    "star": '<path d="M50 37 L53.5 46 L63 46 L55.5 52 L58.5 62 L50 56 L41.5 62 L44.5 52 L37 46 L46.5 46 Z"/>',
    "bars": '<rect x="38" y="42" width="24" height="5" rx="2.5"/><rect x="38" y="53" width="24" height="5" rx="2.5"/>',
    "triangle": '<path d="M50 37 L63 60 L37 60 Z" stroke-linejoin="round"/>',
    "plus": '<rect x="46" y="37" width="8" height="26" rx="3"/><rect x="37" y="46" width="26" height="8" rx="3"/>',
    "ring": '<circle cx="50" cy="50" r="9" fill="none" stroke-width="5"/>',
}


def svg(w, h, body, title):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            "  <title>%s</title>\n%s</svg>\n" % (w, h, w, h, title, body))


def highlight(shape):
    """A light line just inside the suit's edge; the clover, whose leaves overlap, gets a gleam on
    its top leaf instead."""
    if shape == "Clover":
        return ('    <ellipse cx="43" cy="22" rx="8" ry="5" fill="#ffffff" fill-opacity="0.5" '
                'transform="rotate(-25 43 22)"/>\n')
    return ('    <g fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="3" '
            'transform="translate(50 50) scale(0.82) translate(-50 -50)">%s</g>\n' % SHAPES.get(shape, SHAPES["Heart"]))


# How much larger than its box the mark is drawn on a token's emblem: big enough to read on a phone
# at the smallest level, clear of the suit's outline.
MARK_SCALE = 1.4


# The circle a token's emblem lies in, (cx, cy, radius) in sprite pixels by level: inside the face,
# clear of the rim and of the gold token's dashed ring, which the colour-blind palette leaves alone.
TOKEN_CIRCLE = {1: (64, 61, 40.5), 2: (64, 61, 38.5), 3: (64, 61, 36)}


def token_mark(mark):
    """The set's mark over the emblem's middle: white on a dark edge, the same figure at every level
    (the emblem's scale sizes it) and on the set's icon."""
    return ('    <g transform="translate(50 50) scale(%g) translate(-50 -50)">'
            '<g fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round" opacity="0.85">%s</g>'
            '<g fill="#ffffff" stroke="#ffffff">%s</g></g>\n'
            % (MARK_SCALE, INK, INK, 4, MARKS[mark].replace('stroke-width="5"', 'stroke-width="9"'), MARKS[mark]))


def token(shape, colour, level):
    """A suit token: a coin with a bronze, silver or gold rim and the set's emblem, larger and
    richer at each level, standing on its shadow."""
    light, base, dark, mark = SETS.get(colour, SETS["Grey"])
    r1, r2, r3 = RIMS[level]
    outline = SHAPES.get(shape, SHAPES["Heart"])
    emblem = {1: 0.66, 2: 0.74, 3: 0.8}[level]
    rim = {1: 7, 2: 9, 3: 11}[level]
    cx, cy, radius = 64, 60, 54
    size = 100 * emblem * 0.01 * (radius - rim) * 2 / 1.0
    scale = size / 100.0
    ex, ey = cx - 50 * scale, cy - 50 * scale + 1
    parts = []
    parts.append('  <defs>\n'
                 '    <radialGradient id="face" cx="0.4" cy="0.32" r="0.75">'
                 '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>\n'
                 '    <linearGradient id="rim" x1="0" y1="0" x2="0.3" y2="1">'
                 '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                 '<stop offset="1" stop-color="%s"/></linearGradient>\n'
                 '    <linearGradient id="suit" x1="0" y1="0" x2="0.2" y2="1">'
                 '<stop offset="0" stop-color="%s"/><stop offset="0.6" stop-color="%s"/>'
                 '<stop offset="1" stop-color="%s"/></linearGradient>\n'
                 '  </defs>\n' % (CREAM_LIGHT, CREAM_DARK, r1, r2, r3, light, base, dark))
    # The shadow it stands on.
    parts.append('  <ellipse cx="66" cy="116" rx="46" ry="9" fill="%s" opacity="0.35"/>\n' % SHADOW)
    # The coin's edge below it, then the rim and the face.
    parts.append('  <circle cx="%d" cy="%d" r="%d" fill="%s"/>\n' % (cx, cy + 5, radius, r3))
    parts.append('  <circle cx="%d" cy="%d" r="%d" fill="url(#rim)" stroke="%s" stroke-width="2"/>\n'
                 % (cx, cy, radius, r3))
    if level >= 2:
        # Chip notches round the rim.
        notches = 8 if level == 2 else 12
        for i in range(notches):
            parts.append('  <rect x="%g" y="%g" width="7" height="%d" rx="2" fill="%s" opacity="0.55" '
                         'transform="rotate(%g %d %d)"/>\n'
                         % (cx - 3.5, cy - radius + 1, rim - 1, r3, 360.0 * i / notches + 360.0 / notches / 2,
                            cx, cy))
    parts.append('  <circle cx="%d" cy="%d" r="%d" fill="url(#face)" stroke="%s" stroke-width="2"/>\n'
                 % (cx, cy, radius - rim, r3))
    if level == 3:
        parts.append('  <circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="1.5" '
                     'stroke-dasharray="3 3" opacity="0.8"/>\n' % (cx, cy, radius - rim - 5, r2))
    # The emblem: a dark outline, the suit in the set's colour, a gleam, the set's mark.
    stroke = {1: 4, 2: 5, 3: 6}[level]
    parts.append('  <g transform="translate(%.2f %.2f) scale(%.4f)">\n' % (ex, ey, scale))
    parts.append('    <g fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round">%s</g>\n'
                 % (INK, INK, stroke * 2, outline))
    if level == 3:
        parts.append('    <g fill="none" stroke="%s" stroke-width="%g" stroke-linejoin="round">%s</g>\n'
                     % (r2, stroke, outline))
    parts.append('    <g fill="url(#suit)">%s</g>\n' % outline)
    if level >= 2:
        parts.append(highlight(shape))
    parts.append(token_mark(mark))
    parts.append('  </g>\n')
    # A gleam across the face.
    parts.append('  <path d="M%d %d a%d %d 0 0 1 %d %d" fill="none" stroke="#ffffff" stroke-opacity="0.55" '
                 'stroke-width="4" stroke-linecap="round"/>\n'
                 % (cx - 34, cy - 14, 36, 36, 22, -24))
    # Level pips on the rim's foot: one, two or three.
    for i in range(level):
        px = cx + (i - (level - 1) / 2.0) * 11
        parts.append('  <circle cx="%g" cy="%d" r="3.6" fill="%s" stroke="%s" stroke-width="1.2"/>\n'
                     % (px, cy + radius - rim // 2 - 1, r1, r3))
    if level == 3:
        # Three studs at the top of the gold rim.
        for angle, px, py in ((0, cx, cy - radius + rim / 2.0),):
            parts.append('  <path d="M%g %g l4 -5 l4 5 l-4 5 z" fill="#ff5a6a" stroke="%s" stroke-width="1"/>\n'
                         % (px - 4, py, r3))
    return svg(128, 128, "".join(parts), "%s %s, level %d" % (colour, shape, level))


# Enemy bodies: (outline points in a 100 box, light, base, dark, eyes y, angry).
def poly(points):
    return "M" + " L".join("%g %g" % p for p in points) + " Z"


BODIES = {
    "Coal": ([(18, 52), (28, 26), (52, 16), (78, 26), (86, 54), (74, 80), (44, 86), (22, 74)],
             "#6d6a72", "#3a383f", "#18171c", False),
    "Topaz": ([(50, 10), (74, 26), (78, 62), (50, 90), (22, 62), (26, 26)],
              "#ffd98a", "#f3a531", "#a0600c", False),
    "Ruby": ([(30, 16), (70, 16), (90, 46), (70, 84), (30, 84), (10, 46)],
             "#ff8b9a", "#d81e3c", "#7d0a1e", True),
    "Diamond": ([(14, 38), (32, 16), (68, 16), (86, 38), (50, 90)],
                "#ffffff", "#a8e6ff", "#4c9fc6", True),
    "Emerald": ([(34, 10), (66, 10), (82, 26), (82, 74), (66, 90), (34, 90), (18, 74), (18, 26)],
                "#8ef0b6", "#19a862", "#0b5a33", False),
    "Obsidian": ([(8, 50), (24, 20), (48, 8), (74, 18), (92, 44), (84, 76), (58, 92), (26, 84)],
                 "#6a5a84", "#2a2036", "#0e0914", True),
    "Geode": ([(50, 8), (78, 18), (92, 48), (80, 80), (50, 92), (20, 80), (8, 48), (22, 18)],
              "#b8a894", "#7d6c5a", "#443629", False),
    "Amethyst": ([(50, 6), (66, 30), (80, 22), (88, 58), (72, 90), (28, 90), (12, 58), (20, 22), (34, 30)],
                 "#e0b8ff", "#9b4fd8", "#55207f", True),
    "Sapphire": ([(50, 8), (90, 40), (74, 90), (26, 90), (10, 40)],
                 "#9fc4ff", "#2f5fe0", "#142f85", False),
    "Crown": ([(26, 22), (74, 22), (92, 50), (74, 88), (26, 88), (8, 50)],
              "#ff9aa6", "#c8102e", "#6a0414", True),
}


def facets(points, dark):
    """Lines from a small table in the middle to every corner, for the cut."""
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points) - 4
    table = [(cx + (x - cx) * 0.42, cy + (y - cy) * 0.42) for x, y in points]
    out = '<path d="%s" fill="#ffffff" fill-opacity="0.22"/>' % poly(table)
    for (x, y), (tx, ty) in zip(points, table):
        out += '<path d="M%g %g L%g %g" stroke="%s" stroke-opacity="0.45" stroke-width="1.6"/>' % (x, y, tx, ty, dark)
    return out


def creature(kind, frame, cx, cy, s, gid):
    """One stone or gem creature at (cx, cy), s of the 128 box: feet, body, eyes. The frame moves
    the feet and lifts the body a little (0 standing, 1 and 2 the two steps)."""
    points, light, base, dark, angry = BODIES.get(kind, BODIES["Coal"])
    lift = (0, -3, -3)[frame]
    feet = ((0, 0), (-5, 4), (5, -4))[frame]
    k = s / 100.0
    out = []
    ox, oy = cx - 50 * k, cy - 50 * k
    for side, dx in ((-1, feet[0]), (1, feet[1])):
        fx = cx + side * 22 * k + dx * k
        fy = cy + 44 * k - (3 * k if (side < 0) == (frame == 1) and frame else 0)
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="%.1f"/>'
                   % (fx, fy, 13 * k, 8 * k, dark, INK, 2.5 * k))
    out.append('<g transform="translate(%.2f %.2f) scale(%.4f)">' % (ox, oy + lift * k, k))
    out.append('<path d="%s" fill="url(#%s)" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
               % (poly(points), gid, INK))
    out.append(facets(points, dark))
    if kind == "Geode":
        # Broken open below the eyes on a ring of amethyst.
        out.append('<circle cx="50" cy="72" r="15" fill="#efe6ff" stroke="%s" stroke-width="2"/>' % dark)
        out.append('<path d="M50 60 L59 68 L56 82 L44 82 L41 68 Z" fill="#a35ee0" stroke="#5b2190" stroke-width="2"/>')
    if kind == "Obsidian":
        out.append('<path d="M22 64 L44 86 M64 80 L84 60" stroke="#b59cf0" stroke-opacity="0.7" stroke-width="3"/>')
    # Eyes look along the way; angry kinds frown.
    for ex in (37, 63):
        out.append('<ellipse cx="%d" cy="48" rx="10" ry="11" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (ex, INK))
        out.append('<circle cx="%d" cy="50" r="5" fill="%s"/>' % (ex + 3, INK))
        out.append('<circle cx="%d" cy="47" r="1.8" fill="#ffffff"/>' % (ex + 4))
    if angry:
        out.append('<path d="M26 33 L46 40 M74 33 L54 40" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % INK)
    if kind != "Geode":
        out.append('<path d="M42 66 Q50 %d 58 66" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
                   % (62 if angry else 71, INK))
    if kind == "Crown":
        out.append('<path d="M22 22 L22 -4 L36 10 L50 -10 L64 10 L78 -4 L78 22 Z" fill="url(#gold)" '
                   'stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % INK)
        for px, py, c in ((50, -10, "#ffffff"), (22, -4, "#ffffff"), (78, -4, "#ffffff"), (50, 12, "#3a7bd5")):
            out.append('<circle cx="%d" cy="%d" r="4.5" fill="%s" stroke="%s" stroke-width="2"/>' % (px, py, c, INK))
    out.append("</g>")
    return "".join(out)


def gradients(kinds):
    out = ['  <defs>\n']
    for i, kind in enumerate(kinds):
        _, light, base, dark, _ = BODIES.get(kind, BODIES["Coal"])
        out.append('    <linearGradient id="b%d" x1="0.2" y1="0" x2="0.6" y2="1"><stop offset="0" stop-color="%s"/>'
                   '<stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>\n'
                   % (i, light, base, dark))
    out.append('    <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff3b0"/>'
               '<stop offset="1" stop-color="#d99a18"/></linearGradient>\n')
    out.append('  </defs>\n')
    return "".join(out)


def enemy(path, frame):
    if path == "CoalCluster" or path == "GemCluster":
        kinds = ["Coal", "Coal", "Coal"] if path == "CoalCluster" else ["Topaz", "Ruby", "Diamond"]
        places = [(36, 78, 50), (92, 80, 48), (64, 46, 54)]
        body = '  <ellipse cx="64" cy="118" rx="54" ry="8" fill="#000000" opacity="0.35"/>\n'
        for i, ((x, y, s), kind) in enumerate(zip(places, kinds)):
            body += "  " + creature(kind, (frame + i) % 3, x, y, s, "b%d" % i) + "\n"
        return svg(128, 128, gradients(kinds) + body, "%s, frame %d" % (path, frame))
    body = '  <ellipse cx="64" cy="117" rx="40" ry="8" fill="#000000" opacity="0.35"/>\n'
    top = 70 if path == "Crown" else 62
    size = 86 if path == "Crown" else 92
    body += "  " + creature(path, frame, 64, top, size, "b0") + "\n"
    return svg(128, 128, gradients([path]) + body, "%s, frame %d" % (path, frame))


EFFECTS = {
    "CoalDestroy": "#8c8790", "TopazDestroy": "#ffb43a", "RubyDestroy": "#ff3d5a",
    "DiamondDestroy": "#bff0ff", "SpadeHit": "#c6d8ff", "DiamondHit": "#7fe6ff",
    "HeartBurst": "#ff7aa8", "CloverHit": "#7af07a", "Arrive": "#ff3030", "Split": "#d9a6ff",
    "Merge": "#ffd24d",
}


def burst(colour, points):
    """A star of light with shards, in the effect's colour, a white core."""
    import math
    star, inner = [], []
    for i in range(points * 2):
        a = math.pi * i / points - math.pi / 2
        r = 60 if i % 2 == 0 else 24
        star.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
        r2 = 36 if i % 2 == 0 else 14
        inner.append((64 + r2 * math.cos(a), 64 + r2 * math.sin(a)))
    body = ('  <defs><radialGradient id="glow"><stop offset="0" stop-color="%s" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient></defs>\n' % (colour, colour))
    body += '  <circle cx="64" cy="64" r="62" fill="url(#glow)"/>\n'
    body += '  <circle cx="64" cy="64" r="40" fill="%s"/>\n' % colour
    body += '  <path d="%s" fill="%s" stroke="#ffffff" stroke-opacity="0.6" stroke-width="2"/>\n' % (poly(star), colour)
    body += '  <path d="%s" fill="#ffffff" fill-opacity="0.75"/>\n' % poly(inner)
    body += '  <circle cx="64" cy="64" r="11" fill="#ffffff"/>\n'
    return body


def bolt(level):
    """A spade's bolt: a glowing orb with a small spade, larger and warmer each level."""
    core = ("#bcd4ff", "#ffe9a8", "#fff3c4")[level - 1]
    rim = ("#4f7fe0", "#e0a020", "#ff7a20")[level - 1]
    r = 20 + 4 * level
    body = ('  <defs><radialGradient id="glow"><stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient></defs>\n' % ("#ffffff", core, rim))
    body += '  <circle cx="32" cy="32" r="31" fill="url(#glow)"/>\n'
    body += '  <circle cx="32" cy="32" r="%d" fill="%s" stroke="%s" stroke-width="3"/>\n' % (r - 6, core, rim)
    k = (r - 6) * 1.3 / 100.0
    body += ('  <g transform="translate(%.2f %.2f) scale(%.4f)" fill="%s">%s</g>\n'
             % (32 - 50 * k, 32 - 50 * k, k, rim, SHAPES["Spade"]))
    return body


# Buttons: one plate, the glyph white over a soft shadow. (light, base, dark) by colour.
PLATES = {
    "blue": ("#7fb2ff", "#2f6fd0", "#173d80"),
    "green": ("#8fe39a", "#2f9e4c", "#16602b"),
    "red": ("#ff8f86", "#d23a36", "#7d1614"),
    "orange": ("#ffd27a", "#ee9a1a", "#93560a"),
    "dark": ("#8d93a3", "#4b5060", "#23262f"),
}
# One corner radius for every plate and tile: this share of the side.
RADIUS = 0.2


def chevrons(n):
    w = 22
    x0 = 64 - w * n / 2.0 - 2
    return "".join('<path d="M%g 40 L%g 64 L%g 88 L%g 88 L%g 64 L%g 40 Z"/>'
                   % (x0 + i * w, x0 + i * w + 24, x0 + i * w, x0 + i * w + 12, x0 + i * w + 36, x0 + i * w + 12)
                   for i in range(n))


GLYPHS = {
    "play": '<path d="M48 34 L92 64 L48 94 Z" stroke-linejoin="round" stroke-width="8"/>',
    "pause": '<rect x="40" y="38" width="16" height="52" rx="4"/><rect x="72" y="38" width="16" height="52" rx="4"/>',
    "skip": '<path d="M36 38 L74 64 L36 90 Z"/><rect x="78" y="38" width="14" height="52" rx="4"/>',
    "check": '<path d="M34 66 L54 86 L96 42" fill="none" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>',
    "cross": '<path d="M40 40 L88 88 M88 40 L40 88" fill="none" stroke-width="14" stroke-linecap="round"/>',
    "cards": '<rect x="30" y="40" width="34" height="48" rx="6" transform="rotate(-14 47 64)"/>'
             '<rect x="47" y="36" width="34" height="48" rx="6"/>'
             '<rect x="64" y="40" width="34" height="48" rx="6" transform="rotate(14 81 64)"/>',
    "refresh": '<path d="M88 58 A25 25 0 1 0 82 80" fill="none" stroke-width="11" stroke-linecap="round"/>'
               '<path d="M74 50 L98 46 L94 70 Z"/>',
    "speed1": chevrons(1), "speed2": chevrons(2), "speed3": chevrons(3),
}

BUTTONS = {
    "UI/Play": ("green", "play"), "UI/Resume": ("green", "play"), "UI/Pause": ("blue", "pause"),
    "UI/Skip": ("blue", "skip"), "UI/Accept": ("green", "check"), "UI/Decline": ("red", "cross"),
    "UI/Close": ("dark", "cross"), "UI/Shop": ("blue", "cards"), "UI/Refresh": ("blue", "refresh"),
    "UI/Speed1": ("blue", "speed1"), "UI/Speed2": ("orange", "speed2"), "UI/Speed3": ("red", "speed3"),
}


def button(colour, glyph, title, w=128, h=128):
    """A plate of w x h (the size the canvas draws it), raised on its darker edge, with the glyph
    (drawn in a 128 box) scaled to its height and centred."""
    light, base, dark = PLATES[colour]
    r = RADIUS * (min(w, h) - 8)
    body = ('  <defs><linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs>\n' % (light, base))
    body += '  <rect x="4" y="10" width="%d" height="%d" rx="%g" fill="%s"/>\n' % (w - 8, h - 14, r, dark)
    body += ('  <rect x="4" y="4" width="%d" height="%d" rx="%g" fill="url(#face)" stroke="%s" stroke-width="3"/>\n'
             % (w - 8, h - 16, r, dark))
    body += ('  <rect x="12" y="10" width="%d" height="%g" rx="%g" fill="#ffffff" fill-opacity="0.18"/>\n'
             % (w - 24, (h - 16) * 0.4, r * 0.8))
    k = (h - 6) / 100.0
    place = "translate(%g %g) scale(%g)" % (w / 2.0 - 64 * k, (h - 6) / 2.0 - 64 * k + 1, k)
    shape = GLYPHS[glyph]
    body += ('  <g transform="%s"><g fill="%s" stroke="%s" opacity="0.45" transform="translate(0 4)">%s</g>\n'
             '    <g fill="#ffffff" stroke="#ffffff">%s</g></g>\n' % (place, dark, dark, shape, shape))
    return svg(w, h, body, title)


def emblem(shape, colour, x, y, size, gold=True):
    light, base, dark, _ = SETS[colour]
    k = size / 100.0
    outline = SHAPES[shape]
    gid = "g" + shape
    return ('  <defs><linearGradient id="%s" x1="0" y1="0" x2="0.2" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>\n'
            '  <g transform="translate(%.2f %.2f) scale(%.4f)">'
            '<g fill="%s" stroke="%s" stroke-width="12" stroke-linejoin="round">%s</g>'
            '%s<g fill="url(#%s)">%s</g>%s</g>\n'
            % (gid, light, base, dark, x - 50 * k, y - 50 * k, k, INK, INK, outline,
               ('<g fill="none" stroke="#f0b93a" stroke-width="5" stroke-linejoin="round">%s</g>' % outline) if gold else "",
               gid, outline, highlight(shape).strip()))


def set_icon(name):
    """A synergy's icon: a colour set is a stone of its colour carrying the set's mark (told apart
    without colour too); a shape set is its suit in cream."""
    if name in SETS:
        light, base, dark, mark = SETS[name]
        body = ('  <defs><radialGradient id="stone" cx="0.38" cy="0.32" r="0.8"><stop offset="0" stop-color="%s"/>'
                '<stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient></defs>\n'
                % (light, base, dark))
        body += '  <circle cx="64" cy="64" r="52" fill="url(#stone)" stroke="%s" stroke-width="8"/>\n' % INK
        body += ('  <g transform="translate(14 14)"><g transform="translate(50 50) scale(2.1) translate(-50 -50)" '
                 'fill="#ffffff" stroke="#ffffff" opacity="0.95">%s</g></g>\n' % MARKS[mark])
        body += ('  <path d="M34 46 A34 34 0 0 1 58 26" fill="none" stroke="#ffffff" stroke-opacity="0.55" '
                 'stroke-width="6" stroke-linecap="round"/>\n')
        return svg(128, 128, body, name + " set")
    outline = SHAPES[name]
    body = ('  <defs><linearGradient id="cream" x1="0" y1="0" x2="0.2" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs>\n' % (CREAM_LIGHT, CREAM_DARK))
    body += ('  <g transform="translate(8 8) scale(1.12)"><g fill="%s" stroke="%s" stroke-width="12" '
             'stroke-linejoin="round">%s</g><g fill="url(#cream)">%s</g></g>\n' % (INK, INK, outline, outline))
    return svg(128, 128, body, name + " set")


def guide_mark():
    """The guide's highlight: a bright rounded frame, clear inside, laid over what a step names."""
    r = RADIUS * 120
    body = ('  <rect x="8" y="8" width="112" height="112" rx="%g" fill="none" stroke="%s" stroke-width="10"/>\n'
            '  <rect x="8" y="8" width="112" height="112" rx="%g" fill="none" stroke="#fff3b0" stroke-width="5"/>\n'
            % (r, INK, r))
    return svg(128, 128, body, "Guide mark")


def title():
    """The four suits in a row, at the 560 x 120 the lobby shows them."""
    body = ""
    for i, (shape, colour) in enumerate((("Spade", "Blue"), ("Heart", "Red"), ("Diamond", "Yellow"), ("Clover", "Green"))):
        cx = 70 + 140 * i
        body += '  <ellipse cx="%d" cy="111" rx="36" ry="6" fill="#000000" opacity="0.3"/>\n' % cx
        body += emblem(shape, colour, cx, 56, 100)
    return svg(560, 120, body, "Merge Suits")


def coin():
    body = ('  <defs><linearGradient id="gold" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#fff3b0"/>'
            '<stop offset="0.55" stop-color="#f0b93a"/><stop offset="1" stop-color="#8a5a05"/></linearGradient></defs>\n'
            '  <circle cx="64" cy="70" r="54" fill="#8a5a05"/>\n'
            '  <circle cx="64" cy="64" r="54" fill="url(#gold)" stroke="#6b4403" stroke-width="4"/>\n'
            '  <circle cx="64" cy="64" r="38" fill="none" stroke="#a87405" stroke-width="4"/>\n'
            '  <g transform="translate(40 40) scale(0.48)" fill="#b07a06">%s</g>\n'
            '  <path d="M30 50 A38 38 0 0 1 56 26" fill="none" stroke="#ffffff" stroke-opacity="0.7" '
            'stroke-width="6" stroke-linecap="round"/>\n' % SHAPES["Diamond"])
    return svg(128, 128, body, "Gold")


def life():
    return svg(128, 128, emblem("Heart", "Red", 64, 66, 120, gold=False)
               + '  <ellipse cx="46" cy="44" rx="12" ry="8" fill="#ffffff" fill-opacity="0.6" transform="rotate(-30 46 44)"/>\n',
               "Life")


# The road: slabs of warm stone inlaid between walnut edges with a brass line. One vertical slab,
# turned for the horizontal one and the corners.
STONE = ("#a39a8b", "#8a8072", "#6b6256")
WALNUT, BRASS = "#4a2c14", "#c9973f"


def road_defs():
    return ('  <defs><linearGradient id="stone" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>\n' % STONE)


def road_run(horizontal):
    """A slab 110 across the road and 100 along it; the seam at its far end."""
    body = ('<rect width="110" height="100" fill="url(#stone)"/>'
            '<rect x="0" width="11" height="100" fill="%s"/><rect x="99" width="11" height="100" fill="%s"/>'
            '<rect x="13" width="2.5" height="100" fill="%s"/><rect x="94.5" width="2.5" height="100" fill="%s"/>'
            '<rect x="15.5" y="97" width="79" height="3" fill="#4d463d" fill-opacity="0.55"/>'
            '<rect x="15.5" y="0" width="79" height="2" fill="#ffffff" fill-opacity="0.18"/>'
            '<circle cx="40" cy="30" r="6" fill="#ffffff" fill-opacity="0.06"/>'
            '<circle cx="70" cy="66" r="9" fill="#000000" fill-opacity="0.05"/>'
            % (WALNUT, WALNUT, BRASS, BRASS))
    if horizontal:
        return svg(100, 110, road_defs() + '  <g transform="translate(100 0) rotate(90)">%s</g>\n' % body, "Road, across")
    return svg(110, 100, road_defs() + "  " + body + "\n", "Road, up and down")


def road_corner(name):
    """The corner slab: the walnut edge round its outer side, the inner edges meeting in a point.
    Drawn as the top-left corner and turned."""
    body = ('<rect width="110" height="110" fill="url(#stone)"/>'
            '<path d="M0 110 L0 40 A40 40 0 0 1 40 0 L110 0 L110 11 L40 11 A29 29 0 0 0 11 40 L11 110 Z" fill="%s"/>'
            '<path d="M13 110 L13 40 A27 27 0 0 1 40 13 L110 13 L110 15.5 L40 15.5 A24.5 24.5 0 0 0 15.5 40 L15.5 110 Z" fill="%s"/>'
            '<rect x="99" y="99" width="11" height="11" fill="%s"/>'
            '<path d="M94.5 110 L94.5 94.5 L110 94.5 L110 97 L97 97 L97 110 Z" fill="%s"/>'
            '<path d="M0 0 L40 0 A40 40 0 0 0 0 40 Z" fill="#000000" fill-opacity="0"/>'
            % (WALNUT, BRASS, WALNUT, BRASS))
    turn = {"TopLeft": 0, "TopRight": 90, "BottomRight": 180, "BottomLeft": 270}[name]
    return svg(110, 110, road_defs() + '  <g transform="rotate(%d 55 55)">%s</g>\n' % (turn, body), "Road, corner " + name)


def files():
    out = {}
    out["Board/RoadV"] = road_run(False)
    out["Board/RoadH"] = road_run(True)
    for corner in ("TopLeft", "TopRight", "BottomRight", "BottomLeft"):
        out["Board/RoadCorner" + corner] = road_corner(corner)
    for name, (colour, glyph) in BUTTONS.items():
        # The status bar's speed and pause controls are drawn 120 x 84.
        size = (120, 84) if name.startswith("UI/Speed") or name == "UI/Pause" else (128, 128)
        out[name] = button(colour, glyph, name[3:], *size)
    out["UI/Title"] = title()
    out["UI/Gold"] = coin()
    out["UI/Life"] = life()
    out["UI/GuideMark"] = guide_mark()
    for name in list(SETS) + list(SHAPES):
        out["UI/Set/" + name] = set_icon(name)
    with open(os.path.join(RES, "PieceData.json")) as f:
        pieces = json.load(f)
    for p in pieces:
        for level in (1, 2, 3):
            out["Piece/Level%d/%s" % (level, p["PieceIdx"])] = token(p["Shape"], p["Color"], level)
    with open(os.path.join(RES, "EnemyData.json")) as f:
        paths = sorted({e["SpritePath"] for e in json.load(f)})
    for path in paths:
        out["Enemy/" + path] = enemy(path, 0)
        for frame in (1, 2):
            out["Enemy/%s_Walk%d" % (path, frame)] = enemy(path, frame)
    for name, colour in EFFECTS.items():
        out["Effect/" + name] = svg(128, 128, burst(colour, 12 if name == "HeartBurst" else 8), name)
    for level in (1, 2, 3):
        out["Projectile/Spade%d" % level] = svg(64, 64, bolt(level), "Spade bolt, level %d" % level)
    return out


def srgb(colour):
    return [int(colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5)]


def solve3(a, b):
    """x with a x = b for a 3 x 3 matrix a (Cramer's rule)."""
    def det(m):
        return (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))
    d = det(a)
    out = []
    for k in range(3):
        m = [row[:] for row in a]
        for r in range(3):
            m[r][k] = b[r]
        out.append(det(m) / d)
    return out


def recolour_matrix(standard, colour_blind):
    """The 3 x 3 matrix on sRGB values that takes a set's three stops to the colour-blind palette's,
    by weighted least squares: white and the ink of the outlines are held (so are all greys, and the
    marks and gleams stay white), and the cream of the face nearly so."""
    pairs = [((1.0, 1.0, 1.0), (1.0, 1.0, 1.0), 20.0), (srgb(INK), srgb(INK), 4.0),
             (srgb(CREAM_DARK), srgb(CREAM_DARK), 1.0), (srgb(CREAM_LIGHT), srgb(CREAM_LIGHT), 1.0)]
    pairs += [(srgb(a), srgb(b), 3.0) for a, b in zip(standard, colour_blind)]
    ata = [[sum(w * x[i] * x[j] for x, _, w in pairs) for j in range(3)] for i in range(3)]
    rows = []
    for r in range(3):
        atb = [sum(w * x[i] * y[r] for x, y, w in pairs) for i in range(3)]
        rows += solve3(ata, atb)
    return rows


def palette_file():
    """Resources/ColourBlindPalette.json: each set's matrix, and each sprite of a set with the circle
    its colours lie in (the token's emblem inside the rim; the icon's whole stone)."""
    matrices = {}
    for name, (light, base, dark, _) in SETS.items():
        if COLOUR_BLIND[name] == (light, base, dark):
            m = [1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0]
        else:
            m = recolour_matrix((light, base, dark), COLOUR_BLIND[name])
        matrices[name] = [round(v, 5) for v in m]
    sprites = []
    with open(os.path.join(RES, "PieceData.json")) as f:
        pieces = json.load(f)
    for p in pieces:
        for level in (1, 2, 3):
            cx, cy, r = TOKEN_CIRCLE[level]
            sprites.append(["Piece/Level%d/%s" % (level, p["PieceIdx"]), p["Color"], cx, cy, r])
    for name in SETS:
        sprites.append(["UI/Set/" + name, name, 64, 64, 57])
    lines = ['{"matrices": {']
    lines.append(",\n".join('"%s": %s' % (k, json.dumps(v)) for k, v in matrices.items()))
    lines.append('},\n"sprites": [')
    lines.append(",\n".join(json.dumps(x) for x in sprites))
    lines.append("]}\n")
    return "\n".join(lines)


def main():
    check = "--check" in sys.argv
    stale = []
    for name, text in sorted(files().items()):
        path = os.path.join(ART, name + ".svg")
        old = open(path).read() if os.path.exists(path) else None
        if old == text:
            continue
        stale.append(path)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
    path = os.path.join(RES, "ColourBlindPalette.json")
    text = palette_file()
    if (open(path).read() if os.path.exists(path) else None) != text:
        stale.append(path)
        if not check:
            with open(path, "w") as f:
                f.write(text)
    if check and stale:
        sys.exit("%s differs from what tools/art/gen_art.py writes; run it and commit the art" % stale[0])


if __name__ == "__main__":
    main()
