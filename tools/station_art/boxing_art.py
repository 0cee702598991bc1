"""The boxing station's pictures that are not box decorations: the shop counter behind it, the open and the folded
box, the lid and its dashed spot, the panels with their caps and controls, the hint glove, the home button and
the end card and balloons that the station carries but never shows.

Pictures are drawn in screen coordinates (design pixels of the 800 x 1280 screen) and cropped to a box; the layout
places each at its box's top left corner, or at its registration point where the picture has one."""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
ART_DIR = os.path.join(ROOT, "assets", "art", "boxing")
LINE = "#5B3A29"

ART = {}      # art table of the layout: stem -> {"origin": ..., "params": ...}
AT = {}       # stem -> where the layout puts it: its registration point, or its top left corner without one
WRITTEN = []  # file names written by this run

# ------------------------------------------------------------------ the box, in screen coordinates
CX = 420                         # a little right of the middle, clear of the panels down the left edge
FRONT_L, FRONT_R = CX - 185, CX + 185   # the front edge of the floor and of the front wall
BACK_L, BACK_R = CX - 135, CX + 135     # the back edge (further away, so narrower)
FLOOR_BACK, FLOOR_FRONT = 740, 870
TOP_BACK, TOP_FRONT = 470, 600   # the walls' top edges, back and front
LID_BACK, LID_FRONT, LID_LIP = 462, 600, 642
LID_L, LID_R, LID_BL, LID_BR = CX - 194, CX + 194, CX - 142, CX + 142
LID_CENTRE = (CX, 553)          # the lid's registration point: where the finger holds it

PINK, PINK_D, PINK_L = "#FF8FB1", "#E86F96", "#FFB8CD"
INNER, INNER_D, INNER_L = "#FFEBD2", "#F5D3AC", "#FFF6E9"
WOOD, WOOD_D, WOOD_L = "#F2C48D", "#C98B55", "#F8DDB5"


def f(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def poly(points, fill, cls="line", extra=""):
    return '<polygon class="%s" points="%s" fill="%s"%s/>' % (cls, pts(points), fill, extra)


def flat(points, fill, extra=""):
    return '<polygon points="%s" fill="%s"%s/>' % (pts(points), fill, extra)


def shadow(cx, cy, rx, ry, a=0.18):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" fill-opacity="%s"/>' % (f(cx), f(cy), f(rx), f(ry), LINE, a)


def shine(cx, cy, rx, ry, rot=-30):
    return '<ellipse class="shine" cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)"/>' % (
        f(cx), f(cy), f(rx), f(ry), f(rot), f(cx), f(cy))


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def inside(points, x, y, margin):
    """Whether (x, y) lies inside the convex-or-not polygon and at least margin away from its edges."""
    n, hit = len(points), False
    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
        dx, dy = x2 - x1, y2 - y1
        t = max(0, min(1, ((x - x1) * dx + (y - y1) * dy) / float(dx * dx + dy * dy or 1)))
        if math.hypot(x - x1 - t * dx, y - y1 - t * dy) < margin:
            return False
    return hit


def dots(points, step, r, fill, opacity="1", stagger=True):
    """Polka dots inside a polygon (the rasteriser has no clipping, so only dots that fit are drawn)."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    out = []
    row = 0
    y = min(ys) + step / 2
    while y < max(ys):
        x = min(xs) + step / 2 + (step / 2 if stagger and row % 2 else 0)
        while x < max(xs):
            if inside(points, x, y, r + 3):
                out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="%s"/>' % (f(x), f(y), f(r), fill, opacity))
            x += step
        y += step
        row += 1
    return "".join(out)


STYLE = ("  <style>\n    .line { stroke: %s; stroke-width: %s; stroke-linejoin: round; stroke-linecap: round; }\n"
         "    .thin { stroke: %s; stroke-width: 3.5; stroke-linejoin: round; stroke-linecap: round; }\n"
         "    .shine { fill: #FFFFFF; fill-opacity: 0.35; }\n  </style>\n")


def svg_text(box, comment, parts, sw=5):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    body = "".join("    " + p + "\n" for p in parts if p)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n  <!-- %s -->\n'
            % (f(w), f(h), f(w), f(h), comment) + STYLE % (LINE, sw, LINE) +
            '  <g transform="translate(%s %s)">\n%s  </g>\n</svg>\n' % (f(-x0), f(-y0), body))


def save(name, box, comment, parts, origin=None, params=None, sw=5):
    """Writes art/boxing/<name>.svg from parts drawn in the coordinates of `box` (x0, y0, x1, y1); `origin` is the
    registration point in the same coordinates ("center" for the box's middle). Returns the art stem."""
    os.makedirs(ART_DIR, exist_ok=True)
    text = svg_text(box, comment, parts, sw)
    with open(os.path.join(ART_DIR, name + ".svg"), "w") as out:
        out.write(text)
    WRITTEN.append(name + ".svg")
    entry = {}
    if origin == "center":
        entry["origin"] = "center"
    elif origin:
        entry["origin"] = [round(origin[0] - box[0], 1), round(origin[1] - box[1], 1)]
    used = {k: v for k, v in (params or {}).items() if "{{%s}}" % k in text}
    if used:
        entry["params"] = used
    stem = "boxing/" + name
    if entry:
        ART[stem] = entry
    if origin == "center":
        AT[stem] = ((box[0] + box[2]) / 2.0, (box[1] + box[3]) / 2.0)
    else:
        AT[stem] = origin or (box[0], box[1])
    return stem


def colour_of(stem, values):
    """The template parameters of `values` that the picture has (a key may pass no others)."""
    have = ART.get(stem, {}).get("params", {})
    return {k: v for k, v in values.items() if k in have}


def remove_stale():
    for name in os.listdir(ART_DIR):
        if name.endswith(".svg") and name not in WRITTEN:
            os.remove(os.path.join(ART_DIR, name))


# ------------------------------------------------------------------ the shop counter
def background():
    parts = ['<rect x="0" y="0" width="800" height="1280" fill="#FFE9D2"/>']
    parts += ['<rect x="%d" y="0" width="50" height="700" fill="#FFDDC0"/>' % x for x in range(25, 800, 100)]
    # bunting under the top corners, a wall shelf with jars on the right
    flags = []
    for i, x in enumerate(range(184, 420, 56)):
        col = ("#E8414F", "#FFD66B", "#7ED6B3", "#8FD3FF", "#C9A7FF")[i % 5]
        y = 14 + 30 * math.sin(math.pi * (x - 150) / 280.0)
        flags.append(poly([(x - 23, y), (x + 23, y + 2), (x, y + 40)], col, "thin"))
    parts.append('<path fill="none" stroke="%s" stroke-width="4" d="M 140 0 Q 290 62 430 0"/>' % LINE)
    parts += flags
    parts += ['<rect x="590" y="372" width="220" height="22" rx="8" fill="#5B3A29" fill-opacity="0.15"/>',
              '<rect class="line" x="580" y="356" width="240" height="24" rx="10" fill="%s"/>' % WOOD]
    for x, col, lid in ((630, "#FFD3E0", "#FF8FB1"), (700, "#D8F3E8", "#7ED6B3"), (770, "#FFF0C2", "#FFD66B")):
        parts += ['<rect class="line" x="%d" y="286" width="52" height="70" rx="14" fill="%s"/>' % (x - 26, col),
                  '<rect class="line" x="%d" y="272" width="58" height="22" rx="8" fill="%s"/>' % (x - 29, lid),
                  '<rect class="shine" x="%d" y="300" width="10" height="36" rx="5"/>' % (x - 16)]
    # the counter top, seen from above, and its front
    parts.append('<rect x="0" y="690" width="800" height="380" fill="%s"/>' % WOOD)
    for y in (760, 840, 930, 1020):
        parts.append('<path fill="none" stroke="#E3AE72" stroke-width="4" stroke-linecap="round" d="M 0 %d L 800 %d"/>' % (y, y))
    for x, y in ((120, 800), (660, 880), (300, 985), (720, 1045)):
        parts.append('<ellipse cx="%d" cy="%d" rx="18" ry="6" fill="none" stroke="#E3AE72" stroke-width="3"/>' % (x, y))
    parts += ['<rect x="0" y="690" width="800" height="10" fill="#FFFFFF" fill-opacity="0.4"/>',
              '<path fill="none" stroke="%s" stroke-width="5" d="M 0 690 L 800 690"/>' % LINE,
              '<rect x="0" y="1064" width="800" height="30" fill="%s"/>' % WOOD_D,
              '<path fill="none" stroke="%s" stroke-width="5" d="M 0 1064 L 800 1064 M 0 1094 L 800 1094"/>' % LINE,
              '<rect x="0" y="1094" width="800" height="186" fill="#7ED6B3"/>']
    for x in range(20, 800, 195):
        parts += ['<rect class="line" x="%d" y="1120" width="170" height="180" rx="22" fill="#A6E6CC"/>' % x,
                  '<rect class="shine" x="%d" y="1134" width="120" height="12" rx="6"/>' % (x + 18)]
    parts.append('<rect x="0" y="1094" width="800" height="12" fill="%s" fill-opacity="0.15"/>' % LINE)
    return save("bg", (0, 0, 800, 1280), "The shop counter: a warm striped wall with bunting and jars, a wooden "
                "counter top where the box stands and a mint counter front.", parts)


# ------------------------------------------------------------------ the box
def floor():
    pts_ = [(BACK_L, FLOOR_BACK), (BACK_R, FLOOR_BACK), (FRONT_R, FLOOR_FRONT), (FRONT_L, FLOOR_FRONT)]
    parts = [shadow(CX, FLOOR_FRONT + 6, 250, 26),
             poly(pts_, INNER_D),
             flat([(BACK_L + 8, FLOOR_BACK + 6), (BACK_R - 8, FLOOR_BACK + 6), (BACK_R + 4, FLOOR_BACK + 30),
                   (BACK_L - 4, FLOOR_BACK + 30)], "#EBC194"),
             poly(pts_, "none")]
    return save("floor", (140, 730, 660, 900), "The floor of the open cake box, seen from the front and above.", parts)


def flap(n):
    """Open side n (1 left, 2 front, 3 right, 4 back): the inside of the board, lying open around the floor, with
    the pink outside showing along its outer edge and a dashed fold line where it bends up."""
    fl, fr, bl, br = (FRONT_L, FLOOR_FRONT), (FRONT_R, FLOOR_FRONT), (BACK_L, FLOOR_BACK), (BACK_R, FLOOR_BACK)
    shapes = {
        1: [bl, fl, (CX - 330, 852), (CX - 272, 700)],
        2: [fl, fr, (CX + 228, 1004), (CX - 228, 1004)],
        3: [br, fr, (CX + 330, 852), (CX + 272, 700)],
        4: [bl, br, (CX + 188, 516), (CX - 188, 516)],
    }
    p = shapes[n]
    rim = [p[2], p[3], lerp(p[3], p[0], 0.12), lerp(p[2], p[1], 0.12)]
    hinge = (p[0], p[1])
    dash = []
    for i in range(8):
        a, b = lerp(hinge[0], hinge[1], (i + 0.2) / 8.0), lerp(hinge[0], hinge[1], (i + 0.7) / 8.0)
        a, b = lerp(a, lerp(p[3], p[2], (i + 0.2) / 8.0), 0.08), lerp(b, lerp(p[3], p[2], (i + 0.7) / 8.0), 0.08)
        dash.append('<path fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" d="M %s %s L %s %s"/>' % (
            INNER_D, f(a[0]), f(a[1]), f(b[0]), f(b[1])))
    xs, ys = [q[0] for q in p], [q[1] for q in p]
    box = (min(xs) - 6, min(ys) - 6, max(xs) + 6, max(ys) + 10)
    parts = []
    if n != 4:
        parts.append(flat([(x + 4, y + 7) for x, y in p], LINE, ' fill-opacity="0.15"'))
    parts += [poly(p, INNER, "none"), flat(rim, PINK), "".join(dash), poly(p, "none")]
    names = {1: "left", 2: "front", 3: "right", 4: "back"}
    return save("open_%d" % n, box, "The %s side of the box lying open (press it to fold it up)." % names[n], parts)


def wall(n):
    """Side n folded up: the left, right and back walls show their inside, the front wall its pink outside."""
    if n == 2:
        x0, x1, y0, y1 = FRONT_L, FRONT_R, TOP_FRONT, FLOOR_FRONT
        face = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
        scallop = "".join('<circle cx="%d" cy="%d" r="12" fill="#FFFFFF"/>' % (x, y1 - 34) for x in range(x0 + 16, x1 - 6, 24))
        parts = [poly(face, PINK),
                 dots([(x0, y0 + 40), (x1, y0 + 40), (x1, y1 - 44), (x0, y1 - 44)], 46, 6, "#FFFFFF", "0.55"),
                 flat([(x1 - 30, y0 + 16), (x1 - 3, y0 + 16), (x1 - 3, y1 - 36), (x1 - 30, y1 - 36)], PINK_D, ' fill-opacity="0.5"'),
                 flat([(x0 + 3, y1 - 34), (x1 - 3, y1 - 34), (x1 - 3, y1 - 3), (x0 + 3, y1 - 3)], "#FFFFFF"), scallop,
                 flat([(x0 + 3, y0 + 3), (x1 - 3, y0 + 3), (x1 - 3, y0 + 16), (x0 + 3, y0 + 16)], PINK_L),
                 poly(face, "none")]
        return save("latura_2", (x0 - 6, y0 - 6, x1 + 6, y1 + 6), "The front wall folded up: pink with white dots "
                    "and a scalloped border.", parts)
    if n == 4:
        face = [(BACK_L, TOP_BACK), (BACK_R, TOP_BACK), (BACK_R, FLOOR_BACK), (BACK_L, FLOOR_BACK)]
        parts = [poly(face, INNER_L),
                 flat([(BACK_L + 3, FLOOR_BACK - 70), (BACK_R - 3, FLOOR_BACK - 70), (BACK_R - 3, FLOOR_BACK - 3),
                       (BACK_L + 3, FLOOR_BACK - 3)], INNER_D, ' fill-opacity="0.55"'),
                 flat([(BACK_L + 3, TOP_BACK + 3), (BACK_R - 3, TOP_BACK + 3), (BACK_R - 3, TOP_BACK + 14),
                       (BACK_L + 3, TOP_BACK + 14)], PINK),
                 poly(face, "none")]
        return save("latura_4", (BACK_L - 6, TOP_BACK - 6, BACK_R + 6, FLOOR_BACK + 6), "The back wall folded up, "
                    "seen from inside the box.", parts)
    left = n == 1
    xf, xb = (FRONT_L, BACK_L) if left else (FRONT_R, BACK_R)
    face = [(xf, FLOOR_FRONT), (xb, FLOOR_BACK), (xb, TOP_BACK), (xf, TOP_FRONT)]
    rim = [(xf, TOP_FRONT), (xb, TOP_BACK), (xb, TOP_BACK + 12), (xf, TOP_FRONT + 12)]
    parts = [poly(face, INNER_D), flat(rim, PINK), poly(face, "none")]
    x0, x1 = min(xf, xb), max(xf, xb)
    return save("latura_%d" % n, (x0 - 6, TOP_BACK - 6, x1 + 6, FLOOR_FRONT + 6), "The %s wall folded up, seen from "
                "inside the box." % ("left" if left else "right"), parts)


def lid_parts():
    top = [(LID_BL, LID_BACK), (LID_BR, LID_BACK), (LID_R, LID_FRONT), (LID_L, LID_FRONT)]
    lip = [(LID_L, LID_FRONT), (LID_R, LID_FRONT), (LID_R, LID_LIP), (LID_L, LID_LIP)]
    scallop = "".join('<circle cx="%d" cy="%d" r="9" fill="#FFFFFF"/>' % (x, LID_LIP - 18) for x in range(LID_L + 14, LID_R - 4, 20))
    return [shadow(CX, LID_LIP + 8, 180, 12, 0.12),
            poly(top, PINK_L),
            flat([(LID_BL + 20, LID_BACK + 16), (LID_BR - 60, LID_BACK + 16), (LID_BR - 40, LID_BACK + 30),
                  (LID_BL + 14, LID_BACK + 30)], "#FFFFFF", ' fill-opacity="0.45"'),
            dots([(LID_BL + 12, LID_BACK + 36), (LID_BR - 12, LID_BACK + 36), (LID_R - 22, LID_FRONT - 10),
                  (LID_L + 22, LID_FRONT - 10)], 44, 5, "#FFFFFF", "0.6"),
            poly(top, "none"),
            poly(lip, PINK),
            flat([(LID_L + 3, LID_LIP - 18), (LID_R - 3, LID_LIP - 18), (LID_R - 3, LID_LIP - 3), (LID_L + 3, LID_LIP - 3)], "#FFFFFF"),
            scallop, poly(lip, "none")]


def lid():
    return save("lid", (LID_L - 6, LID_BACK - 6, LID_R + 6, LID_LIP + 22), "The lid of the cake box: a pink top with "
                "white dots and a scalloped rim.", lid_parts(), origin=LID_CENTRE)


def lid_spot():
    """Where the lid goes: a glowing white dashed outline over the top of the folded box, inside the lid's outline
    so that the lid covers it once it is on."""
    top = [(LID_BL + 14, LID_BACK + 10), (LID_BR - 14, LID_BACK + 10), (LID_R - 14, LID_FRONT - 8), (LID_L + 14, LID_FRONT - 8)]
    parts = [flat(top, "#FFFFFF", ' fill-opacity="0.35"')]
    for i in range(4):
        a, b = top[i], top[(i + 1) % 4]
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        n = max(2, int(length / 34))
        for k in range(n):
            p, q = lerp(a, b, (k + 0.18) / n), lerp(a, b, (k + 0.72) / n)
            d = "M %s %s L %s %s" % (f(p[0]), f(p[1]), f(q[0]), f(q[1]))
            parts.append('<path fill="none" stroke="%s" stroke-width="12" stroke-linecap="round" d="%s"/>' % (LINE, d))
            parts.append('<path fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" d="%s"/>' % d)
    return save("lid_spot", (LID_L, LID_BACK, LID_R, LID_FRONT), "The lid's place: a white dashed "
                "outline over the top of the folded box.", parts)


def zone():
    return save("zone", (0, 0, 40, 40), "A small square for the carried lid's test box; the layout keeps it hidden.",
                ['<rect width="40" height="40" fill="#FFFFFF"/>'])


# ------------------------------------------------------------------ controls and hints
def round_button(name, fill, dark, inner, comment, r=56):
    c = r + 8
    parts = [shadow(c, 2 * r + 8, r * 0.8, 8), '<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (c, c - 2, r, dark),
             '<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (c - 2, c - 5, r - 6, fill), shine(c - r * 0.38, c - r * 0.45, r * 0.28, r * 0.15),
             '<circle class="line" cx="%d" cy="%d" r="%d" fill="none"/>' % (c, c - 2, r)] + inner(c, c - 2)
    return save(name, (0, 0, 2 * c, 2 * c + 4), comment, parts, origin="center")


def home():
    def house(cx, cy):
        d = "M %s %s L %s %s L %s %s L %s %s L %s %s L %s %s L %s %s Z" % tuple(f(v) for v in (
            cx, cy - 30, cx + 34, cy, cx + 24, cy, cx + 24, cy + 28, cx - 24, cy + 28, cx - 24, cy, cx - 34, cy))
        return ['<path class="line" fill="#FFFFFF" d="%s"/>' % d,
                '<rect class="line" stroke-width="4" x="%s" y="%s" width="16" height="22" rx="4" fill="#E8414F"/>' % (f(cx - 8), f(cy + 7))]
    return round_button("home", "#8FD3FF", "#5AA9DD", house, "The home button: a round sky button with a little house.")


def arrow(direction):
    def inner(cx, cy):
        s = -1 if direction == "up" else 1
        d = "M %s %s L %s %s M %s %s L %s %s L %s %s" % tuple(f(v) for v in (
            cx, cy - 22 * s, cx, cy + 22 * s, cx - 20, cy + 4 * s, cx, cy + 24 * s, cx + 20, cy + 4 * s))
        return ['<path d="%s" fill="none" stroke="%s" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/>' % (d, LINE),
                '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>' % d]
    return round_button("arrow_" + direction, "#FFD66B", "#E0AE3A", inner,
                        "A round butter arrow button pointing %s: the swatches move that way." % direction, r=48)


def ok_button():
    def tick(cx, cy):
        d = "M %s %s L %s %s L %s %s" % tuple(f(v) for v in (cx - 26, cy + 2, cx - 6, cy + 22, cx + 28, cy - 18))
        return ['<path d="%s" fill="none" stroke="%s" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>' % (d, LINE),
                '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>' % d]
    return round_button("ok", "#6CC04A", "#4C9A31", tick, "The big green tick that closes the colour panel.", r=54)


def hand():
    """The hints' white glove, finger up; its registration point is the fingertip."""
    g = ("M 38 10 Q 52 4 56 18 L 58 52 Q 66 42 76 48 Q 82 40 92 46 Q 100 40 108 50 Q 114 58 110 82 "
         "Q 106 112 84 126 L 46 126 Q 30 112 22 96 L 12 72 Q 8 60 20 60 Q 28 60 34 72 L 34 20 Q 34 12 38 10 Z")
    parts = ['<path fill="%s" fill-opacity="0.2" d="%s" transform="translate(6 8)"/>' % (LINE, g),
             '<path fill="#E6E1F2" d="%s"/>' % g, '<path fill="#FFFFFF" d="%s" transform="matrix(0.92 0 0 0.92 3 1)"/>' % g,
             '<path class="line" fill="none" d="%s"/>' % g,
             '<path fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" d="M 58 54 L 60 76 M 77 50 L 78 72 M 93 48 L 94 70"/>' % LINE,
             '<rect class="line" x="40" y="124" width="50" height="26" rx="10" fill="#FF8FB1"/>']
    return save("hand", (0, 0, 124, 160), "A white gloved hand pointing up: the hint that shows where to touch.",
                parts, origin=(45, 8))


def column_card(name, fill, inner, y0, y1, comment):
    parts = ['<rect x="12" y="%d" width="206" height="%d" rx="34" fill="%s" fill-opacity="0.2"/>' % (y0 + 10, y1 - y0, LINE),
             '<rect class="line" x="6" y="%d" width="206" height="%d" rx="34" fill="%s"/>' % (y0, y1 - y0, fill),
             '<rect x="20" y="%d" width="178" height="%d" rx="24" fill="%s"/>' % (y0 + 14, y1 - y0 - 28, inner)]
    return save(name, (0, y0 - 4, 224, y1 + 14), comment, parts)


def caps(fill, inner, y0, y_top, y_bottom, y1):
    """Opaque ends of the colour panel (y0..y_top and y_bottom..y1) over the scrolling list, which slides under
    them; their outline repeats the card's, and a line parts each from the list."""
    top = ('M 6 %d L 6 %d Q 6 %d 40 %d L 178 %d Q 212 %d 212 %d L 212 %d Z' % (
        y_top, y0 + 34, y0, y0, y0, y0, y0 + 34, y_top))
    save("cap_top", (0, y0 - 4, 224, y_top + 4), "The colour panel's top cap, over the list.",
         ['<path class="line" fill="%s" d="%s"/>' % (fill, top),
          '<rect x="30" y="%d" width="158" height="8" rx="4" fill="%s"/>' % (y0 + 14, inner)])
    bottom = ('M 6 %d L 212 %d L 212 %d Q 212 %d 178 %d L 40 %d Q 6 %d 6 %d Z' % (
        y_bottom, y_bottom, y1 - 34, y1, y1, y1, y1, y1 - 34))
    save("cap_bottom", (0, y_bottom - 4, 224, y1 + 4), "The colour panel's bottom cap, over the list.",
         ['<path class="line" fill="%s" d="%s"/>' % (fill, bottom),
          '<rect x="30" y="%d" width="158" height="8" rx="4" fill="%s"/>' % (y_bottom + 12, inner)])


def cat_badge():
    parts = [shadow(70, 134, 48, 8), '<circle cx="70" cy="66" r="62" fill="{{dark}}"/>',
             '<circle cx="68" cy="63" r="56" fill="{{fill}}"/>', shine(44, 38, 18, 10),
             '<circle class="line" cx="70" cy="66" r="62" fill="none"/>']
    return save("cat_badge", (0, 0, 140, 144), "The round badge of a box category button (its colour is a parameter).",
                parts, origin=(70, 66), params={"fill": "#FF8FB1", "dark": "#E86F96"})


def swatch_base():
    parts = [shadow(66, 124, 46, 7), '<circle class="line" cx="64" cy="62" r="56" fill="#FFFFFF"/>',
             '<circle cx="64" cy="62" r="46" fill="#FFF4E0"/>']
    return save("swatch_base", (0, 0, 128, 132), "The round white plate of a colour swatch.", parts, origin=(64, 62))


def lock_veil():
    parts = ['<circle cx="64" cy="62" r="58" fill="#FFFFFF" fill-opacity="0.6"/>',
             '<circle cx="64" cy="62" r="58" fill="none" stroke="#C9A7FF" stroke-width="5"/>']
    return save("lock_veil", (0, 0, 128, 128), "A pale veil over a locked swatch; it takes the press.", parts, origin=(64, 62))


def end_card():
    star = []
    for i in range(10):
        rr = 100 if i % 2 == 0 else 44
        a = math.radians(-90 + i * 36)
        star.append((270 + rr * math.cos(a), 180 + rr * math.sin(a)))
    parts = ['<rect x="14" y="22" width="532" height="384" rx="48" fill="%s" fill-opacity="0.2"/>' % LINE,
             '<rect class="line" x="10" y="10" width="532" height="384" rx="48" fill="#FFF4E0"/>', poly(star, "#FFD66B")]
    return save("end_card", (0, 0, 560, 420), "A cream end card with a big gold star (the boxing station never shows it).", parts)


def balloon():
    d = "M 50 10 Q 90 10 90 56 Q 90 96 50 110 Q 10 96 10 56 Q 10 10 50 10 Z"
    parts = ['<path fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" d="M 50 116 Q 40 150 54 184"/>' % LINE,
             '<path class="line" fill="{{fill}}" d="%s"/>' % d,
             '<path class="line" stroke-width="4" fill="{{fill}}" d="M 44 110 L 56 110 L 50 120 Z"/>', shine(34, 40, 12, 20, 20)]
    return save("balloon", (0, 0, 100, 190), "A party balloon on a string (the colour is a parameter).", parts,
                origin=(50, 60), params={"fill": "#E8414F"})


def write_props():
    """Every picture of this module; returns the stems the layout needs by role."""
    return {
        "bg": background(), "floor": floor(), "lid": lid(), "lid_spot": lid_spot(), "zone": zone(),
        "open": {n: flap(n) for n in range(1, 5)}, "latura": {n: wall(n) for n in range(1, 5)},
        "home": home(), "up": arrow("up"), "down": arrow("down"), "ok": ok_button(), "hand": hand(),
        "swatch_base": swatch_base(), "cat_badge": cat_badge(), "lock_veil": lock_veil(), "end_card": end_card(), "balloon": balloon(),
    }
