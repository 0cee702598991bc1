"""The cupcake (paper case and cake top) and its items: wrappers over the case, cream swirls, sprinkles,
fruit and toppers. Registration point (0, 0) = the middle of the decorated cupcake; about 400 px wide."""
from pic import Pic, tf, smooth, poly, LINE, W
import food as F
import candy as C

# the paper case: a trapezoid with a rounded bottom
CASE_TOP, CASE_BOT, CASE_TW, CASE_BW = 36, 206, 170, 124
CREAM_TOP = -190  # where the cream swirls end; fruit and toppers sit about here


def case_pts(inset=0):
    t, b = CASE_TOP + inset, CASE_BOT - inset
    tw, bw = CASE_TW - inset, CASE_BW - inset
    return [(-tw, t), (tw, t), (bw, b - 10), (bw - 12, b), (-bw + 12, b), (-bw, b - 10)]


def case_x(y, side):
    """x of the case's side edge at height y."""
    k = (y - CASE_TOP) / (CASE_BOT - CASE_TOP)
    return side * (CASE_TW + (CASE_BW - CASE_TW) * k)


def pleats(pic, col, n=9):
    for i in range(1, n):
        t = i / n
        xt = -CASE_TW + 2 * CASE_TW * t
        xb = -CASE_BW + 2 * CASE_BW * t
        pic.path("M %s %s L %s %s" % (round(xt, 1), CASE_TOP + 6, round(xb, 1), CASE_BOT - 6), None, col, 5)


def base():
    pic = Pic("Cupcake: paper case and cake top. Registration point = the middle of the decorated cupcake.")
    pic.ellipse(0, CASE_BOT + 6, 150, 18, LINE, None, op=0.18)
    # the cake rising out of the case
    dome = [(-176, 50), (-180, 10), (-150, -30), (-80, -56), (0, -64), (80, -56), (150, -30), (180, 10), (176, 50)]
    pic.path(smooth(dome, False) + " Z", "#E3A35C", True, W)
    pic.path(smooth([(-150, -10), (-110, -38), (-40, -50), (-60, -34), (-120, -14)]), "#F5C27E", None)
    pic.path(poly(case_pts()), "#FFFFFF", True, W)
    pleats(pic, "#E6E0F0")
    pic.path(poly(case_pts()), None, True, W)
    pic.path("M -150 52 L -118 190", None, "#FFFFFF", 10, op=0.5)
    return pic


WRAPPERS = {  # colour, pleat colour, pattern, pattern colour
    1: (F.SKY, F.SKY_D, "pleats", None),
    2: (F.PINK, F.PINK_D, "dots", "#FFFFFF"),
    3: (F.BUTTER, F.BUTTER_D, "stripes", F.ORANGE),
    4: (F.MINT, F.MINT_D, "zigzag", "#FFFFFF"),
    5: (F.LILAC, F.LILAC_D, "hearts", F.PINK),
    6: (F.RED, F.RED_D, "stars", F.BUTTER),
    7: (F.CHOC, F.CHOC_D, "checks", "#A0623A"),
    8: ("#FFFFFF", "#E6E0F0", "rainbow", None),
}


def wrapper(n):
    col, dark, pattern, pc = WRAPPERS[n]
    pic = Pic("Cupcake wrapper %d (%s)." % (n, pattern))
    pic.path(poly(case_pts()), col, True, W)
    if pattern == "rainbow":
        cols = [F.RED, F.ORANGE, F.BUTTER, F.LEAF, F.SKY, F.LILAC]
        for i, c in enumerate(cols):
            y0 = CASE_TOP + 8 + i * 26
            y1 = y0 + 26
            pic.path(poly([(case_x(y0, -1) + 3, y0), (case_x(y0, 1) - 3, y0), (case_x(y1, 1) - 3, y1), (case_x(y1, -1) + 3, y1)]), c, None)
    pleats(pic, dark)
    if pattern == "dots":
        for r in range(3):
            y = CASE_TOP + 36 + r * 52
            for k in range(-3, 4):
                x = k * (case_x(y, 1) / 3.5) + (20 if r % 2 else 0)
                if abs(x) < case_x(y, 1) - 16:
                    pic.circle(x, y, 11, pc, None)
    elif pattern == "stripes":
        for r in range(3):
            y = CASE_TOP + 40 + r * 52
            pic.path(poly([(case_x(y, -1) + 4, y), (case_x(y, 1) - 4, y), (case_x(y + 18, 1) - 4, y + 18), (case_x(y + 18, -1) + 4, y + 18)]), pc, None)
    elif pattern == "zigzag":
        for r in range(2):
            y = CASE_TOP + 56 + r * 66
            xs = case_x(y, 1) - 12
            pts = [(-xs + i * xs / 5, y + (-12 if i % 2 else 12)) for i in range(11)]
            pic.path(poly(pts, False), None, pc, 10)
    elif pattern in ("hearts", "stars"):
        for r in range(2):
            y = CASE_TOP + 54 + r * 70
            for k in range(-2, 3):
                x = k * case_x(y, 1) / 2.9 + (24 if r else 0)
                if abs(x) < case_x(y, 1) - 24:
                    (F.mini_heart if pattern == "hearts" else F.mini_star)(pic, x, y, pc, 17)
    elif pattern == "checks":
        for r in range(4):
            y = CASE_TOP + 8 + r * 40
            for k in range(-4, 4):
                if (k + r) % 2:
                    x0 = k * 38
                    if abs(x0) < case_x(y + 40, 1) - 10 and abs(x0 + 38) < case_x(y + 40, 1) - 4:
                        pic.rect(x0, y, 38, 40, 4, pc, None)
    pic.path(poly(case_pts()), None, True, W)
    # a scalloped rim on top of the case
    for k in range(-6, 7):
        pic.circle(k * 26, CASE_TOP, 14, col if pattern != "rainbow" else "#FFFFFF", True, 5)
    pic.path("M -150 56 L -120 188", None, "#FFFFFF", 10, op=0.45)
    return pic


SWIRLS = {  # colour, shade, style
    1: (F.PINK, F.PINK_D, "classic"),
    2: (F.CHOC, F.CHOC_D, "rosette"),
    3: ("#FFFFFF", "#E4DDF0", "tall"),
    4: (F.MINT, F.MINT_D, "star"),
    5: (F.LILAC, F.LILAC_D, "kiss"),
    6: (F.BUTTER, F.BUTTER_D, "dome"),
    7: (F.PINK, "#FFFFFF", "twotone"),
    8: (F.SKY, F.SKY_D, "cloud"),
}


def _tier(pic, cx, y, w, h, col, dark, bumps=5):
    """One ring of the swirl: a fat rounded band with a scalloped lower edge."""
    pts = [(cx - w, y), (cx - w * 0.9, y - h * 0.8), (cx - w * 0.45, y - h), (cx + w * 0.45, y - h), (cx + w * 0.9, y - h * 0.8), (cx + w, y)]
    lower = [(cx + w - 2 * w * i / (bumps * 2), y + (10 if i % 2 else 2)) for i in range(1, bumps * 2)]
    pic.path(smooth(pts + lower, True, 0.55), col, True, W)
    pic.path(smooth([(cx - w * 0.8, y - 4), (cx, y + 6), (cx + w * 0.8, y - 4), (cx, y - 2)], True, 0.6), dark, None, op=0.5)
    pic.shine(cx - w * 0.55, y - h * 0.62, w * 0.2, h * 0.16, -20, 0.55)


def swirl(n):
    col, dark, style = SWIRLS[n]
    pic = Pic("Cupcake cream %d (%s)." % (n, style))
    if style in ("classic", "twotone"):
        rings = [(0, 40, 182, 66), (6, -20, 144, 62), (-4, -78, 104, 56), (2, -130, 62, 48)]
        if style == "twotone":  # pink and white rings, leaning from side to side like soft ice
            rings = [(0, 40, 182, 60), (-22, -12, 150, 56), (20, -62, 118, 52), (-16, -108, 84, 46), (10, -146, 50, 40)]
        for i, (cx, y, w, h) in enumerate(rings):
            c = col if style != "twotone" or i % 2 == 0 else "#FFFFFF"
            d = dark if style != "twotone" else F.PINK_D
            _tier(pic, cx, y, w, h, c, d)
        pic.path("M -10 -176 C -6 -204 24 -204 30 -190", None, True, W * 2.6)
        pic.path("M -10 -176 C -6 -204 24 -204 30 -190", None, col, W * 1.4)
    elif style == "kiss":  # one big meringue kiss with ridges and a curled tip
        body = [(-184, 44), (-176, -10), (-120, -80), (-50, -140), (0, -196), (30, -214), (40, -186), (60, -140),
                (130, -80), (180, -10), (184, 44), (0, 64)]
        pic.path(smooth(body, True, 0.5), col, True, W)
        for k in range(-3, 4):
            pic.path("M %s 48 Q %s -60 %s -150" % (k * 46, k * 34, k * 8), None, dark, 6)
        pic.path(smooth(body, True, 0.5), None, True, W)
        pic.shine(-100, -60, 30, 12, -50, 0.5)
    elif style == "tall":
        rings = [(0, 40, 170, 56), (0, -8, 136, 54), (0, -56, 104, 52), (0, -102, 74, 48), (0, -144, 46, 42)]
        for cx, y, w, h in rings:
            _tier(pic, cx, y, w, h, col, dark, 4)
        pic.path("M 0 -184 L 4 -214", None, True, W * 2.6)
        pic.path("M 0 -184 L 4 -214", None, col, W * 1.4)
    elif style == "rosette":  # a tall piped rose: one fat spiral rising to a point
        pic.path(smooth([(-184, 44), (-178, -30), (-120, -120), (-40, -176), (0, -200), (40, -176), (120, -120),
                         (178, -30), (184, 44), (90, 62), (0, 66), (-90, 62)], True, 0.5), col, True, W)
        for k, (w, y) in enumerate([(150, 10), (112, -60), (70, -122), (30, -168)]):
            pic.path("M %s %s Q 0 %s %s %s" % (-w, y - 10, y + 40, w, y - 10), None, dark, 10)
            pic.path("M %s %s Q 0 %s %s %s" % (-w + 20, y - 22, y + 22, w - 20, y - 22), None, "#FFFFFF", 5, op=0.3)
        pic.shine(-100, -80, 26, 12, -45, 0.5)
    elif style == "star":  # a star-tip swirl: ridged rings
        rings = [(0, 40, 182, 66), (4, -20, 146, 62), (-2, -78, 106, 56), (2, -130, 64, 48)]
        for cx, y, w, h in rings:
            _tier(pic, cx, y, w, h, col, dark)
            for k in range(-3, 4):
                x = cx + k * w / 4.2
                pic.path("M %s %s Q %s %s %s %s" % (x, y + 2, x + 6, y - h * 0.5, x, y - h * 0.86), None, dark, 5)
        pic.path("M 0 -176 L 8 -204", None, True, W * 2.6)
        pic.path("M 0 -176 L 8 -204", None, col, W * 1.4)
    elif style == "dome":
        pic.path(smooth([(-184, 40), (-176, -50), (-110, -150), (0, -186), (110, -150), (176, -50), (184, 40), (0, 60)], True, 0.5), col, True, W)
        for x in (-120, -60, 0, 60, 120):
            pic.circle(x, 36 + abs(x) * -0.05, 22, col, True, W)
        pic.shine(-90, -90, 40, 18, -35, 0.5)
    elif style == "cloud":
        puffs = [(-130, 20, 58), (-50, 30, 62), (50, 30, 62), (130, 20, 58), (-90, -50, 62), (0, -40, 66), (90, -50, 62),
                 (-40, -110, 56), (40, -110, 56), (0, -160, 44)]
        for x, y, r in puffs:
            pic.circle(x, y, r, col, True, W)
        for x, y, r in puffs[4:]:
            pic.shine(x - r * 0.4, y - r * 0.4, r * 0.28, r * 0.16, -30, 0.5)
    return pic


def _cream_spots(count, seed):
    """Points over the swirl's visible front, from its top towards its rim."""
    out = []
    for i in range(count):
        t = (i * 0.618 + seed * 0.13) % 1.0
        row = i % 4
        y = 30 - row * 52 - ((i * 17) % 20)
        half = 150 - row * 30
        out.append((-half + 2 * half * t, y))
    return sorted(out, key=lambda p: p[1])


def sprinkles(n):
    from cake_items import sprinkle_item, SPRINKLES
    kind = SPRINKLES[n]
    pic = Pic("Cupcake sprinkles %d (%s)." % (n, kind))
    count = {"stars": 11, "hearts": 11, "flowers": 10, "pearls": 14}.get(kind, 18)
    for i, (x, y) in enumerate(_cream_spots(count, n)):
        pic.push(tf(x, y, 0, 1.35))
        sprinkle_item(pic, kind, 0, 0, i * 3 + n, (i * 47) % 180 - 90)
        pic.pop()
    return pic


CUP_FRUIT = {1: "strawberry", 2: "cherry", 3: "kiwi", 4: "orange", 5: "blueberry", 6: "banana", 7: "raspberry", 8: "grapes"}


def fruit(n):
    """Fruit sits on the cream a little right of its peak, leaving the peak to the toppers."""
    name = CUP_FRUIT[n]
    pic = Pic("Cupcake fruit %d (%s)." % (n, name))
    x, y = 52, CREAM_TOP + 46
    if name == "cherry":
        F.cherry(pic, x, y, 2.4, -1)
    elif name == "blueberry":
        for bx, by in [(-34, 22), (34, 22), (0, 28), (-17, -4), (17, -4), (0, -30)]:
            F.blueberry(pic, x + bx * 1.25, y + by * 1.25, 1.9)
    elif name == "banana":
        F.banana(pic, x, y, 2.4, -20)
    elif name == "kiwi":
        F.kiwi(pic, x - 36, y + 18, 1.9, -12)
        F.kiwi(pic, x + 40, y + 4, 1.9, 14)
    elif name in ("strawberry", "orange"):
        F.FRUIT[name](pic, x, y, 2.4, 12)
    else:
        F.FRUIT[name](pic, x, y, 2.4)
    return pic


def _pick(pic, x, y0, y1):
    pic.rect(x - 6, y0, 12, y1 - y0, 6, "#FFFFFF", True, 5)


def topper(n):
    """Toppers stand on the peak of the cream (a little left of the fruit) and rise above it."""
    pic = Pic("Cupcake topper %d." % n)
    x, y = -30, CREAM_TOP + 20
    if n == 1:
        C.lollipop(pic, x, y - 50, 2.4, F.SKY, "#FFFFFF", -10)
    elif n == 2:
        _pick(pic, x, y - 90, y + 30)
        F.fig_star(pic, x, y - 60, 1.7)
    elif n == 3:
        _pick(pic, x, y - 90, y + 30)
        F.fig_heart(pic, x, y - 60, 1.7)
    elif n == 4:
        F.fig_bear(pic, x, y + 16, 1.8)
    elif n == 5:
        F.fig_unicorn_horn(pic, x, y + 24, 1.8)
    elif n == 6:
        F.fig_crown(pic, x, y + 16, 1.8)
    elif n == 7:
        F.fig_butterfly(pic, x, y + 10, 1.8)
    elif n == 8:
        F.fig_flower(pic, x, y + 30, 1.8)
    return pic


CATEGORIES = {1: ("wrapper", wrapper, 8), 2: ("cream", swirl, 8), 3: ("sprinkle", sprinkles, 8), 4: ("fruit", fruit, 8),
              5: ("topper", topper, 8)}
