"""The cake's decoration items, each drawn fitted to one of the four cake shapes: creams along the top rim,
sprinkles over the top, fruit and candles on it, one figure standing in the middle."""
import math
from pic import Pic, tf, smooth, poly, LINE, W
from surface import scatter, scaled
from cake_shapes import SHAPES, top_tier
import food as F


def by_depth(items):
    return sorted(items, key=lambda it: it[1])


# ------------------------------------------------------------------ creams (piped along the rim)
def dollop(pic, x, y, s, col, dark, kind):
    pic.push(tf(x, y, 0, s))
    if kind == "kiss":  # a soft kiss with a curled tip
        body = [(-22, 8), (-20, -6), (-8, -20), (0, -34), (6, -22), (18, -10), (22, 6), (0, 12)]
        pic.path(smooth(body, True, 0.5), col, True, W / s)
        pic.path("M -14 -2 Q 0 -8 14 -2", None, dark, 4)
        pic.shine(-9, -12, 4, 7, -30, 0.6)
    elif kind == "swirl":  # three stacked rings of soft serve
        for i, (w, yy) in enumerate([(24, 2), (18, -12), (11, -24)]):
            pic.ellipse(0, yy, w, 10, col, True, W / s)
        pic.path("M -2 -34 Q 4 -42 8 -36", None, True, W / s)
        pic.shine(-10, -14, 5, 3.5, -20, 0.6)
    elif kind == "rosette":  # a flat spiral seen from above
        pic.ellipse(0, 0, 24, 16, col, True, W / s)
        pic.path(smooth([(-14, 0), (-6, -10), (8, -8), (12, 2), (2, 8), (-6, 2), (0, -3)], False), None, dark, 4.5)
        pic.shine(-10, -6, 5, 3, -20, 0.6)
    elif kind == "shell":  # a teardrop shell leaning along the rim
        pic.path(smooth([(-26, 6), (-12, -14), (8, -16), (24, -2), (20, 10), (-4, 12)], True, 0.5), col, True, W / s)
        for k in (-8, 2, 12):
            pic.path("M %s 8 Q %s -4 %s -10" % (k - 6, k - 2, k + 2), None, dark, 3.5)
        pic.shine(-8, -6, 5, 3, -20, 0.6)
    elif kind == "bead":  # a round bead
        pic.circle(0, -6, 17, col, True, W / s)
        pic.shine(-6, -12, 5, 3.5, -30, 0.7)
    elif kind == "star":  # a star-tip rosette with ridges
        pic.path(smooth(F.star_pts(0, -8, 26, 15, 6, -90), True, 0.3), col, True, W / s)
        for a in range(-90, 270, 60):
            r = math.radians(a)
            pic.path("M 0 -8 L %s %s" % (round(18 * math.cos(r), 1), round(-8 + 18 * math.sin(r), 1)), None, dark, 3.5)
        pic.circle(0, -8, 5, dark, None)
    elif kind == "heart":
        pic.path(F.heart_d(0, -8, 22), col, True, W / s)
        pic.shine(-8, -16, 5, 3, -30, 0.6)
    pic.pop()


CREAMS = {  # kind, colour, shade, count factor, size
    1: ("kiss", "#FFFFFF", "#E6E0F0", 1.0, 1.0),
    2: ("swirl", F.PINK, F.PINK_D, 0.8, 1.1),
    3: ("rosette", F.CHOC, F.CHOC_D, 0.9, 1.05),
    4: ("shell", F.MINT, F.MINT_D, 0.95, 1.0),
    5: ("bead", F.BUTTER, F.BUTTER_D, 1.35, 0.85),
    6: ("star", F.LILAC, F.LILAC_D, 0.95, 1.05),
    7: ("heart", F.RED, F.RED_D, 0.9, 1.0),
    8: ("kiss", None, None, 1.0, 1.05),  # rainbow kisses
}
RAINBOW = [(F.RED, F.RED_D), (F.ORANGE, F.ORANGE_D), (F.BUTTER, F.BUTTER_D), (F.LEAF, F.LEAF_D), (F.SKY, F.SKY_D),
           (F.LILAC, F.LILAC_D)]


def cream(shape, n):
    kind, col, dark, k, size = CREAMS[n]
    pic = Pic("Cake cream %d (%s) on the %s cake." % (n, kind, shape))
    for ti, tier in enumerate(SHAPES[shape]):
        sz = size * (1.2 if tier.width() < 300 else 1.45)
        rim = tier.rim(60, 0.93)
        perimeter = sum(math.dist(rim[i - 1], rim[i]) for i in range(len(rim)))
        count = max(7, int(perimeter / (40 * sz) * k))
        pts = tier.rim(count, 0.93)
        items = []
        for i, (x, y) in enumerate(pts):
            c, d = (col, dark) if col else RAINBOW[i % len(RAINBOW)]
            items.append((x, y + 4, c, d))
        for x, y, c, d in by_depth(items):
            dollop(pic, x, y, sz, c, d, kind)
    return pic


# ------------------------------------------------------------------ sprinkles (scattered over the tops)
def _tops(shape):
    """(outline inset from the rim, scatter density) per tier, upper tier last."""
    return [(scaled(t.top, 0.78, t.c), t) for t in SHAPES[shape]]


SPRINKLES = {
    1: "jimmies", 2: "dots", 3: "chips", 4: "stars", 5: "hearts", 6: "pearls", 7: "confetti", 8: "flowers",
}
JIMMY_COLS = [F.RED, F.SKY, F.BUTTER, F.LEAF, F.PINK, F.LILAC, F.ORANGE, "#FFFFFF"]


def sprinkle_item(pic, kind, x, y, i, rot):
    if kind == "jimmies":
        F.jimmy(pic, x, y, rot, JIMMY_COLS[i % 8], 1.05)
    elif kind == "dots":
        F.dot(pic, x, y, [F.PINK, F.SKY, F.MINT, F.BUTTER, F.LILAC][i % 5], 8)
    elif kind == "chips":
        F.chip(pic, x, y, F.CHOC if i % 3 else "#FFFFFF", 1.2)
    elif kind == "stars":
        F.mini_star(pic, x, y, [F.BUTTER, "#FFFFFF", F.ORANGE][i % 3], 15, -90 + rot / 4)
    elif kind == "hearts":
        F.mini_heart(pic, x, y, [F.RED, F.PINK, "#FFFFFF"][i % 3], 14, rot / 5)
    elif kind == "pearls":
        F.pearl(pic, x, y, ["#FFFFFF", "#FFE7A0", "#DCEBFF"][i % 3], 11)
    elif kind == "confetti":
        F.confetti(pic, x, y, rot, [F.ORANGE, F.LEAF, F.SKY, F.PINK, F.BUTTER][i % 5], 11)
    elif kind == "flowers":
        F.sugar_flower(pic, x, y, [F.SKY, F.PINK, "#FFFFFF", F.LILAC][i % 4], 15)


def sprinkles(shape, n):
    kind = SPRINKLES[n]
    pic = Pic("Cake sprinkles %d (%s) on the %s cake." % (n, kind, shape))
    gap = {"jimmies": 34, "dots": 30, "chips": 36, "stars": 46, "hearts": 46, "pearls": 36, "confetti": 34, "flowers": 50}[kind]
    items = []
    for ti, (outline, tier) in enumerate(_tops(shape)):
        area = tier.width() ** 2
        count = int(area / (gap * gap) * 0.32)
        hole = scaled(SHAPES[shape][ti + 1].top, 1.12, SHAPES[shape][ti + 1].c) if ti + 1 < len(SHAPES[shape]) else None
        for x, y in scatter(outline, count, seed=n * 7 + ti, hole=hole, min_gap=gap):
            items.append((x, y))
    for i, (x, y) in enumerate(by_depth(items)):
        pic.push(tf(x, y, 0, 1.2))
        sprinkle_item(pic, kind, 0, 0, i * 5 + n, (i * 47) % 180 - 90)
        pic.pop()
    return pic


# ------------------------------------------------------------------ fruit
FRUITS = {1: "strawberry", 2: "cherry", 3: "kiwi", 4: "orange", 5: "blueberry", 6: "banana", 7: "raspberry"}


def fruit(shape, n):
    name = FRUITS[n]
    pic = Pic("Cake fruit %d (%s) on the %s cake." % (n, name, shape))
    top = top_tier(shape)
    small = top.width() < 300
    ring = 0.62 if not small else 0.55
    count = {"strawberry": 5, "cherry": 5, "kiwi": 5, "orange": 5, "blueberry": 9, "banana": 4, "raspberry": 6}[name]
    if small:
        count = max(4, int(count * 0.8))
    size = 1.6 if not small else 1.3
    items = [(x, y) for x, y in top.rim(count, ring)]
    if name == "blueberry":
        items += top.rim(4, 0.26)
    elif name in ("strawberry", "raspberry", "cherry"):
        items.append(top.c)
    for i, (x, y) in enumerate(by_depth(items)):
        if name == "strawberry":
            F.strawberry(pic, x, y - 4, size, (i * 23) % 40 - 20)
        elif name == "cherry":
            F.cherry(pic, x, y - 8, size * 0.95, 1 if x <= top.c[0] else -1)
        elif name == "kiwi":
            F.kiwi(pic, x, y - 10, size, 0)
        elif name == "orange":
            F.orange_slice(pic, x, y - 4, size, (x - top.c[0]) * 0.08)
        elif name == "blueberry":
            F.blueberry(pic, x, y - 4, size * 1.05)
        elif name == "banana":
            F.banana(pic, x, y - 4, size, (i * 40) % 80 - 40)
        elif name == "raspberry":
            F.raspberry(pic, x, y - 8, size)
    return pic


# ------------------------------------------------------------------ candles
def candle(pic, x, y, h, w, col, stripe, pattern):
    """A candle standing at (x, y) (its foot), h tall, with a flame on top."""
    top = y - h
    pic.ellipse(x, y, w * 0.9, w * 0.35, LINE, None, op=0.2)
    pic.rect(x - w / 2, top, w, h, w * 0.35, col, True, W * 0.8)
    if pattern == "stripes":
        for k in range(1, int(h / 24) + 1):
            yy = top + k * 24 - 10
            pic.path(poly([(x - w / 2 + 2, yy + 6), (x + w / 2 - 2, yy - 6), (x + w / 2 - 2, yy + 2), (x - w / 2 + 2, yy + 14)]), stripe, None)
    elif pattern == "dots":
        for k in range(int(h / 22)):
            pic.circle(x + (w * 0.18 if k % 2 else -w * 0.18), top + 14 + k * 22, w * 0.14, stripe, None)
    elif pattern == "rings":
        for k in range(1, int(h / 20) + 1):
            pic.rect(x - w / 2 + 2, top + k * 20 - 6, w - 4, 6, 3, stripe, None)
    if pattern:
        pic.rect(x - w / 2, top, w, h, w * 0.35, None, True, W * 0.8)
    pic.rect(x - w / 2 + w * 0.16, top + 8, w * 0.18, h - 16, w * 0.09, "#FFFFFF", None, op=0.4)
    pic.path("M %s %s L %s %s" % (x, top, x, top - 10), None, True, 4)
    flame(pic, x, top - 10, 1.3 if w > 24 else 1.1)


def flame(pic, x, y, s):
    pic.push(tf(x, y, 0, s))
    pic.path("M 0 -40 C 14 -24 16 -10 9 -2 C 4 3 -4 3 -9 -2 C -16 -10 -14 -24 0 -40 Z", F.ORANGE, True, 5 / s)
    pic.path("M 0 -26 C 7 -16 8 -8 4 -4 C 1 -2 -2 -2 -4 -4 C -8 -8 -7 -16 0 -26 Z", "#FFE27A", None)
    pic.pop()


CANDLES = {  # count, height, width, colour, stripe colour, pattern
    1: (3, 86, 22, F.SKY, "#FFFFFF", "stripes"),
    2: (1, 120, 38, F.PINK, "#FFFFFF", "stripes"),
    3: (5, 70, 16, F.BUTTER, F.ORANGE, "rings"),
    4: (2, 100, 26, "#FFFFFF", F.RED, "stripes"),
    5: (1, 0, 0, None, None, "sparkler"),
    6: (3, 80, 24, F.LEAF, "#FFFFFF", "dots"),
    7: (4, 84, 20, None, "#FFFFFF", "rainbow"),
    8: (2, 112, 24, F.LILAC, F.LILAC_D, "rings"),
}


def candle_spot(top, i, count, small):
    angles = {1: [232], 2: [214, 326], 3: [196, 236, 304], 4: [188, 228, 312, 352], 5: [180, 212, 242, 298, 328]}[count]
    a = math.radians(angles[i])
    rx = top.width() / 2 * (0.66 if not small else 0.6)
    ys = [p[1] for p in top.top]
    ry = (max(ys) - min(ys)) / 2 * (0.66 if not small else 0.6)
    return top.c[0] + rx * math.cos(a), top.c[1] + ry * math.sin(a)


def candles(shape, n):
    count, h, w, col, stripe, pattern = CANDLES[n]
    pic = Pic("Cake candles %d on the %s cake." % (n, shape))
    top = top_tier(shape)
    small = top.width() < 300
    c = top.c
    if pattern == "sparkler":
        x, y = candle_spot(top, 0, 1, small)
        pic.rect(x - 5, y - 110, 10, 110, 5, "#C9C9D6", True, 5)
        for a in range(0, 360, 30):
            r = math.radians(a)
            pic.path("M %s %s L %s %s" % (round(x + 14 * math.cos(r), 1), round(y - 120 + 14 * math.sin(r), 1),
                                          round(x + 44 * math.cos(r), 1), round(y - 120 + 44 * math.sin(r), 1)), None, F.BUTTER if a % 60 else F.ORANGE, 6)
        F.sparkle(pic, x, y - 120, 20, "#FFFFFF")
        for a in (30, 150, 260):
            r = math.radians(a)
            F.sparkle(pic, x + 58 * math.cos(r), y - 120 + 58 * math.sin(r), 11, F.BUTTER)
        return pic
    # an arc round the back of the top that leaves its middle free: the figure stands there
    spots = [candle_spot(top, i, count, small) for i in range(count)]
    for i, (x, y) in enumerate(by_depth(spots)):
        cc = col or RAINBOW[i % len(RAINBOW)][0]
        candle(pic, x, y, h * (1.05 if small else 1.25), w * 1.35, cc, stripe, "stripes" if pattern == "rainbow" else pattern)
    return pic


# ------------------------------------------------------------------ figures
FIGS = {1: "star", 2: "heart", 3: "flower", 4: "bear", 5: "butterfly", 6: "bunny", 7: "crown", 8: "rainbow"}


def figure(shape, n):
    name = FIGS[n]
    pic = Pic("Cake figure %d (%s) on the %s cake." % (n, name, shape))
    top = top_tier(shape)
    ys = [p[1] for p in top.top]
    x, y = top.c[0], top.c[1] + (max(ys) - min(ys)) * 0.12
    s = 1.9 if top.width() > 300 else 1.4
    F.ground_shadow(pic, x, y, 40 * s, 11 * s)
    F.FIGURES[name](pic, x, y, s)
    return pic


CATEGORIES = {2: ("cream", cream, 8), 3: ("sprinkle", sprinkles, 8), 4: ("fruit", fruit, 7),
              5: ("candle", candles, 8), 6: ("figure", figure, 8)}
