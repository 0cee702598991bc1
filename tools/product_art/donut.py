"""The three donuts (a ring donut, a round filled one, a long eclair) and their items, each item drawn
fitted to each donut. Registration point (0, 0) = the middle of the donut; about 400 px wide."""
import math
from pic import Pic, tf, smooth, poly, ellipse_pts, LINE, W
from surface import extrude, front, band, scaled, scatter, resample
import food as F
import candy as C

DOUGH, DOUGH_D, DOUGH_L = "#F2B56B", "#D98E45", "#FFD79A"


class Donut:
    def __init__(self, top, thick, c, hole=None, name=""):
        self.top = resample(top, 140)
        self.thick = thick
        self.c = c
        self.hole = resample(hole, 60) if hole else None
        self.name = name

    def glaze_outline(self, k=0.9):
        return scaled(self.top, k, self.c)

    def glaze_hole(self):
        return scaled(self.hole, 1.45, self.c) if self.hole else None

    def width(self):
        xs = [p[0] for p in self.top]
        return max(xs) - min(xs)


def _capsule(cx, cy, half, r, ry):
    pts = []
    for i in range(25):
        a = math.radians(-90 + 180 * i / 24)
        pts.append((cx + half + r * math.cos(a), cy + ry * math.sin(a)))
    for i in range(25):
        a = math.radians(90 + 180 * i / 24)
        pts.append((cx - half + r * math.cos(a), cy + ry * math.sin(a)))
    return pts


DONUTS = {
    1: Donut(ellipse_pts(0, -16, 192, 122, 96)[:-1], 44, (0, -16), ellipse_pts(0, -20, 52, 30, 40)[:-1], "ring donut"),
    2: Donut(ellipse_pts(0, -30, 176, 124, 96)[:-1], 72, (0, -30), None, "filled round donut"),
    3: Donut(_capsule(0, -10, 120, 78, 84), 50, (0, -10), None, "long eclair"),
}


def body(n):
    d = DONUTS[n]
    pic = Pic("Donut %d: a %s. Registration point = the middle of the donut." % (n, d.name))
    low = extrude(d.top, d.thick)
    pic.ellipse(d.c[0], d.c[1] + d.thick + 74 * (1.0 if n != 3 else 0.8), d.width() / 2 + 4, 26, LINE, None, op=0.18)
    outline = smooth(low[::3], True, 0.5) if n == 2 else poly(low)  # the filled donut is a soft round bun
    pic.path(outline, DOUGH_D, True, W)
    fr = front(d.top)
    pale = (0.3, 0.6) if n == 2 else (0.35, 0.62)
    pic.path(poly(band(fr[2:-2], d.thick * pale[0], d.thick * pale[1])), "#FFEBC4", None, op=0.9)  # the pale fried band
    pic.path(outline, None, True, W)
    pic.path(smooth(d.top[::4]), DOUGH, True, W)
    if n == 2:  # the top bulges: shade it towards its front edge
        pic.path(poly([(x, y - 2) for x, y in fr] + [(x, y - 16 - 10 * (1 - abs(x) / 180)) for x, y in reversed(fr)]), DOUGH_D, None, op=0.45)
    pic.path(smooth(scaled(d.top, 0.8, d.c)[::4]), DOUGH_L, None, op=0.6)
    if d.hole:
        pic.path(smooth(d.hole[::3]), "#B8743A", True, W)
        back = [p for p in d.hole if p[1] < d.c[1] - 6]  # the inside wall, lit at the back
        pic.path(smooth(back[::2], False), None, "#8A5428", 8)
    if n == 2:  # the filled donut: a hole in its side, jam running out of it
        pic.path("M 96 98 C 96 118 102 140 116 146 C 130 150 138 134 136 118 C 136 108 140 100 142 96 Z", F.RED, True, W)
        pic.ellipse(119, 96, 25, 15, F.RED_D, True, W)
        pic.ellipse(117, 99, 14, 7, "#7A1A22", None)
        pic.shine(108, 126, 4, 8, -10, 0.6)
        for x, y in [(-60, 40), (-20, 70), (30, 60), (70, 30), (-100, 10), (0, 20), (50, 0), (-40, 0)]:
            pic.circle(x, y - 60, 4, "#FFFFFF", None, op=0.9)  # sugar on the bare top
    if n == 3:  # the eclair's three ridges
        for dy in (-34, 0, 34):
            pic.path("M -150 %s Q 0 %s 150 %s" % (d.c[1] + dy, d.c[1] + dy - 6, d.c[1] + dy), None, DOUGH_D, 4, op=0.6)
    pic.shine(d.c[0] - d.width() * 0.26, d.c[1] - 52, 40, 14, -20, 0.45)
    return pic


# ------------------------------------------------------------------ glazes
GLAZES = {  # colour, shade, drip count, drip length, pattern
    1: (F.PINK, F.PINK_D, 7, 34, None),
    2: (F.CHOC, F.CHOC_D, 9, 24, None),
    3: ("#FFFFFF", "#E4DDF0", 5, 50, None),
    4: (F.SKY, F.SKY_D, 0, 0, "scallop"),
    5: (F.MINT, F.MINT_D, 7, 30, "swirl"),
    6: (F.BUTTER, F.BUTTER_D, 11, 20, "dots"),
    7: (F.LILAC, F.LILAC_D, 6, 40, "stripes"),
    8: (F.ORANGE, F.ORANGE_D, 8, 30, "half"),
}


def glaze_shape(d, drips, length, scallop=False):
    """The glaze outline: the top inset a little, its front edge dripping down over the side."""
    out = d.glaze_outline(0.94)
    fr_x = [p[0] for p in front(out)]
    x0, x1 = min(fr_x), max(fr_x)
    cy = d.c[1]

    def depth(p):
        if p[1] < cy:
            return 0
        if scallop:
            bumps = max(5, round((x1 - x0) / 46))
            return 6 + 26 * abs(math.sin((p[0] - x0) / (x1 - x0) * math.pi * bumps))
        v = 9.0
        for i in range(drips):
            dx = x0 + (x1 - x0) * (i + 0.5) / drips + (8 if i % 2 else -6)
            w = 15 + (i % 3) * 3
            u = (p[0] - dx) / w
            if abs(u) < 1:
                v = max(v, 9 + (length * (0.6 + 0.4 * ((i * 5) % 3) / 2)) * math.sqrt(1 - u * u))
        return v
    return [(x, y + depth((x, y))) for x, y in out]


def glaze(dn, n):
    d = DONUTS[dn]
    col, dark, drips, length, pattern = GLAZES[n]
    pic = Pic("Donut glaze %d on donut %d." % (n, dn))
    shape = glaze_shape(d, drips, length, pattern == "scallop")
    if pattern == "half":  # a two-tone glaze: the right half chocolate
        pic.path(smooth(shape[::2]), col, True, W)
        right = [p for p in shape if p[0] >= d.c[0] - 10]
        pic.path(poly(right[::2]), F.CHOC, None)
    else:
        pic.path(smooth(shape[::2]), col, True, W)
    pic.path(smooth(scaled(shape, 0.86, d.c)[::3]), dark, None, op=0.25)
    hole = d.glaze_hole()
    if pattern == "swirl":
        for k in (0.45, 0.7):
            ring = scaled(d.top, k, d.c)
            pic.path(smooth([(x + 10 * math.sin(i / 3), y) for i, (x, y) in enumerate(ring[::4])]), None, "#FFFFFF", 7, op=0.7)
    elif pattern == "dots":
        for x, y in scatter(scaled(d.top, 0.8, d.c), 14, seed=5, hole=hole and scaled(d.hole, 1.9, d.c), min_gap=60):
            pic.circle(x, y, 9, "#FFFFFF", None, op=0.8)
    elif pattern == "stripes":
        for i in range(-3, 4):
            x = d.c[0] + i * 50
            pic.path("M %s %s L %s %s" % (x - 20, d.c[1] - 90, x + 20, d.c[1] + 90), None, "#FFFFFF", 8, op=0.35)
    pic.path(smooth(shape[::2]), None, True, W)
    if hole:
        pic.path(smooth(hole[::2]), "#B8743A", True, W)
        pic.path(smooth(d.hole[::2]), "#8A5428", None)
    pic.shine(d.c[0] - d.width() * 0.24, d.c[1] - d.width() * 0.12, 34, 11, -22, 0.5)
    return pic


# ------------------------------------------------------------------ sprinkle-like layers
def _spots(d, count, seed, gap, k=0.78):
    hole = scaled(d.hole, 1.9, d.c) if d.hole else None
    return sorted(scatter(scaled(d.top, k, d.c, k * 0.9), count, seed, hole, gap), key=lambda p: p[1])


DONUT_SPRINKLES = {1: "jimmies", 2: "dots", 3: "chips", 4: "stars", 5: "hearts", 6: "pearls", 7: "confetti",
                   8: "flowers", 9: "coconut", 10: "nuts", 11: "sugar", 12: "leaves"}


def sprinkles(dn, n):
    from cake_items import sprinkle_item
    d = DONUTS[dn]
    kind = DONUT_SPRINKLES[n]
    pic = Pic("Donut sprinkles %d (%s) on donut %d." % (n, kind, dn))
    gap = {"stars": 54, "hearts": 54, "flowers": 58, "pearls": 42, "sugar": 50}.get(kind, 38)
    count = int(d.width() * d.width() * 0.45 / (gap * gap) * 0.5)
    for i, (x, y) in enumerate(_spots(d, count, n * 3 + dn, gap)):
        rot = (i * 53) % 180 - 90
        pic.push(tf(x, y, 0, 1.3))
        if kind == "coconut":
            F.shred(pic, 0, 0, rot)
        elif kind == "nuts":
            F.nut(pic, 0, 0, rot)
        elif kind == "sugar":
            F.sparkle(pic, 0, 0, 13 if i % 2 else 9, "#FFFFFF" if i % 3 else F.SKY)
        elif kind == "leaves":
            pic.push(tf(0, 0, rot))
            pic.path("M -12 0 Q 0 -10 12 0 Q 0 10 -12 0 Z", [F.LEAF, F.MINT][i % 2], True, 3.2)
            pic.pop()
        else:
            sprinkle_item(pic, kind, 0, 0, i * 3 + n, rot)
        pic.pop()
    return pic


DRIZZLES = {1: (F.CHOC, "zigzag"), 2: ("#FFFFFF", "spiral"), 3: (F.PINK, "stripes"), 4: ("#E0A040", "loops"),
            5: (F.SKY, "cross"), 6: (F.MINT, "waves"), 7: (F.LILAC, "dots"), 8: (None, "rainbow")}


def drizzle(dn, n):
    d = DONUTS[dn]
    col, kind = DRIZZLES[n]
    pic = Pic("Donut drizzle %d (%s) on donut %d." % (n, kind, dn))
    w, cx, cy = d.width() * 0.78, d.c[0], d.c[1]
    hgt = d.width() * (0.5 if dn != 3 else 0.32)
    hole = scaled(d.hole, 1.5, d.c) if d.hole else None
    lines = []
    if kind in ("zigzag", "rainbow"):
        pts = [(cx - w / 2 + w * i / 9, cy + (-hgt / 2 if i % 2 else hgt / 2) * 0.9) for i in range(10)]
        lines.append(pts)
    elif kind == "spiral":
        ring = scaled(d.top, 0.62, d.c)
        lines.append([(x + 12 * math.sin(i * 1.3), y + 10 * math.cos(i * 1.3)) for i, (x, y) in enumerate(ring[::3])] + [ring[0]])
    elif kind == "stripes":
        for k in range(-2, 3):
            lines.append([(cx + k * w / 5 - 26, cy - hgt / 2), (cx + k * w / 5 + 26, cy + hgt / 2)])
    elif kind == "loops":  # a looping line round the top (or along it), like piped caramel
        ring = resample(scaled(d.top, 0.62, d.c), 160)
        if d.hole is None:
            ring = [(cx - w / 2 + w * i / 159, cy) for i in range(160)]
        pts = []
        for i, (x, y) in enumerate(ring):
            t = i / 160 * math.pi * 2 * (12 if d.hole else 7)
            pts.append((x + 16 * math.cos(t), y + 14 * math.sin(t)))
        lines.append(pts)
    elif kind == "cross":
        for k in range(-2, 3):
            lines.append([(cx + k * w / 5 - 30, cy - hgt / 2), (cx + k * w / 5 + 30, cy + hgt / 2)])
            lines.append([(cx + k * w / 5 + 30, cy - hgt / 2), (cx + k * w / 5 - 30, cy + hgt / 2)])
    elif kind == "waves":
        for k in (-1, 0, 1):
            lines.append([(cx - w / 2 + w * i / 30, cy + k * hgt / 3 + 12 * math.sin(i / 2.2)) for i in range(31)])
    elif kind == "dots":
        for x, y in _spots(d, 11, 7 + dn, 56, 0.72):
            pic.circle(x, y, 15, col, True, W)
            pic.circle(x - 4, y - 4, 4, "#FFFFFF", None, op=0.7)
        return pic
    for i, ln in enumerate(lines):
        smooth_it = kind not in ("zigzag", "rainbow", "stripes", "cross")
        if kind == "rainbow":  # three coloured lines side by side
            pic.line(ln, LINE, 30, False)
            for off, c in ((-7, F.RED), (0, F.BUTTER), (7, F.SKY)):
                pic.line([(x + off, y) for x, y in ln], c, 7, False)
        else:
            pic.line(ln, LINE, 21, smooth_it)
            pic.line(ln, col, 13, smooth_it)
            pic.line([(x - 2, y - 3) for x, y in ln], "#FFFFFF", 4, smooth_it, op=0.45)
    if hole:  # the hole stays open
        pic.path(smooth(hole[::2]), "#B8743A", True, W)
        pic.path(smooth(d.hole[::2]), "#8A5428", None)
    return pic


DONUT_FRUIT = {1: "strawberry", 2: "cherry", 3: "kiwi", 4: "orange", 5: "blueberry", 6: "banana", 7: "raspberry", 8: "grapes"}


def fruit(dn, n):
    d = DONUTS[dn]
    name = DONUT_FRUIT[n]
    pic = Pic("Donut fruit %d (%s) on donut %d." % (n, name, dn))
    count = {"blueberry": 9, "banana": 5}.get(name, 5)
    ring = scaled(d.top, 0.6, d.c)
    spots = resample(ring, count)
    if d.hole is None and name not in ("banana",):
        spots.append(d.c)
    for i, (x, y) in enumerate(sorted(spots, key=lambda p: p[1])):
        if name == "banana":
            F.banana_slice(pic, x, y, 1.25)
        elif name == "cherry":
            F.cherry(pic, x, y, 1.05, 1 if x < d.c[0] else -1)
        elif name in ("strawberry", "kiwi", "orange", "lemon"):
            F.FRUIT[name](pic, x, y, 1.15, (i * 29) % 40 - 20 if name != "kiwi" else 0)
        else:
            F.FRUIT[name](pic, x, y, 1.15)
    return pic


CANDY_COLS = [F.RED, F.SKY, F.BUTTER, F.LEAF, F.PINK, F.ORANGE, F.LILAC]


def candies(dn, n):
    d = DONUTS[dn]
    pic = Pic("Donut candies %d on donut %d." % (n, dn))
    ring = scaled(d.top, 0.6, d.c)
    if n == 3:  # one big lollipop standing in the middle of the top
        x, y = (d.c[0] + 60, d.c[1] + 10) if d.hole else d.c
        C.lollipop(pic, x, y - 36, 1.6, F.PINK, "#FFFFFF", 12)
        C.lollipop(pic, x - 110, y - 20, 1.2, F.SKY, "#FFFFFF", -18)
        return pic
    if n == 7:
        for i, (x, y) in enumerate(sorted(resample(ring, 3), key=lambda p: p[1])):
            C.cane(pic, x, y - 16, 1.25, (i - 1) * 25)
        return pic
    count = {1: 5, 2: 8, 4: 10, 5: 5, 6: 6, 8: 7}[n]
    spots = resample(ring, count)
    for i, (x, y) in enumerate(sorted(spots, key=lambda p: p[1])):
        col = CANDY_COLS[(i * 3 + n) % 7]
        rot = (i * 37) % 60 - 30
        if n == 1:
            C.gummy_bear(pic, x, y, 1.4, [F.RED, F.LEAF, F.ORANGE, F.BUTTER, F.LILAC][i % 5], rot / 2)
        elif n == 2:
            C.jelly_bean(pic, x, y, 1.2, col, rot * 2)
        elif n == 4:
            C.button(pic, x, y, 1.25, col)
        elif n == 5:
            C.wrapped(pic, x, y, 1.2, [F.PINK, F.SKY, F.BUTTER, F.MINT, F.LILAC][i % 5], "#FFFFFF", rot)
        elif n == 6:
            C.marshmallow(pic, x, y, 1.15, ["#FFFFFF", "#FFC1D3", "#CDEFFF"][i % 3], rot / 2)
        elif n == 8:
            C.gumdrop(pic, x, y, 1.25, col)
    return pic


DONUT_FIGS = {1: "star", 2: "heart", 3: "flower", 4: "bear", 5: "butterfly", 6: "bunny", 7: "crown", 8: "rainbow"}


def figure(dn, n):
    d = DONUTS[dn]
    name = DONUT_FIGS[n]
    pic = Pic("Donut figure %d (%s) on donut %d." % (n, name, dn))
    # on the ring donut the figure stands on the front of the ring, in front of the hole
    x, y = d.c[0], d.c[1] + (62 if d.hole else 18)
    F.ground_shadow(pic, x, y, 44, 12)
    F.FIGURES[name](pic, x, y, 1.25)
    return pic


CATEGORIES = {1: ("glaze", glaze, 8), 2: ("sprinkle", sprinkles, 12), 3: ("drizzle", drizzle, 8), 4: ("fruit", fruit, 8),
              5: ("candy", candies, 8), 6: ("figure", figure, 8)}
