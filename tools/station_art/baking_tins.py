"""The baking tins (round, square, heart, two tiers and the cupcake tray), each empty, filled with batter and
baked, the batter puddles that grow while the dough pours in, and the dough bowl. Every tin is drawn
around its registration point (0, 0), the middle of the tin, so all its states line up."""
import math
from baking_common import (Pic, poly, smooth, extrude, front, band, scaled, save, centre, round_top, box_top,
                           heart_top, ellipse_pts, TIN, W, SHADOW, LINE, BATTER, BATTER_DARK, BATTER_LIGHT,
                           SPONGE, SPONGE_DARK, SPONGE_LIGHT, LILAC, PINK)

CUP_ROWS = [(-64, 0.9), (-14, 1.0)]  # y of each row of cups on the tray's top, and its width factor
CUP_XS = [-74, 0, 74]


def vessels(shape):
    """The open containers of a tin, back first: (top outline, wall height)."""
    if shape == "round":
        return [(round_top(0, -36, 116, 34), 72)]
    if shape == "square":
        return [(box_top(0, -36, 228, 196, 70), 70)]
    if shape == "heart":
        return [(heart_top(0, -44, 7.3, 2.7), 68)]
    if shape == "tiers":
        return [(round_top(0, -6, 118, 34), 54), (round_top(0, -78, 72, 22), 50)]
    return [(box_top(0, -38, 256, 224, 100, 0.14), 36)]  # the cupcake tray


def cups():
    return [(x * k, y, k) for y, k in CUP_ROWS for x in CUP_XS]


def _front_y(fr, x):
    """The y of the front edge at x (the run is sorted left to right)."""
    if x <= fr[0][0]:
        return fr[0][1]
    for (x0, y0), (x1, y1) in zip(fr, fr[1:]):
        if x0 <= x <= x1:
            return y0 if x1 == x0 else y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return fr[-1][1]


def _floor(top, depth):
    """What a viewer sees of the floor of an empty tin: the back of the rim moved down, never past the front."""
    fr = front(top)
    fs = set(fr)
    return [p if p in fs else (p[0], min(p[1] + depth, _front_y(fr, p[0]))) for p in top]


def _shadow(pic, shape):
    top, h = vessels(shape)[0]
    xs = [p[0] for p in top]
    y = max(p[1] for p in top) + h
    pic.ellipse(0, y - 4, (max(xs) - min(xs)) / 2 + 14, 22, LINE, None, op=SHADOW)


def _walls(pic, top, h, col, dark):
    side = extrude(top, h)
    pic.path(poly(side), col, None)
    fr = front(top)
    n = len(fr)
    pic.path(poly(band(fr[int(n * 0.76):], 0, h)), dark, None)
    pic.path(poly(band(fr[int(n * 0.07):int(n * 0.2)], 10, h - 12)), "#FFFFFF", None, op=0.35)
    pic.path(poly(band(fr, h - 14, h - 8)), dark, None, op=0.6)  # the rolled foot of the tin
    pic.path(poly(side), None, True, W)


def _opening(pic, top, col, inner, state):
    c = centre(top)
    depth = (max(p[1] for p in top) - min(p[1] for p in top)) * 0.55
    pic.path(poly(top), inner, None)
    pic.path(poly(top), col, None, op=0.45)  # the inside of the wall, in shade
    if state == "empty":
        pic.path(poly(_floor(top, depth)), inner, None)
        pic.path(poly(scaled(_floor(top, depth), 0.5, (c[0] - 10, c[1] + 4))), "#FFFFFF", None, op=0.35)
    elif state == "batter":
        batter_surface(pic, top, c)
    pic.path(poly(top), None, True, W)
    pic.path(poly(scaled(top, 0.95, c)), None, col, 5)
    if state == "baked":
        dome(pic, top)


def batter_surface(pic, top, c):
    s = [(x, y + 6) for x, y in scaled(top, 0.9, c)]
    pic.path(poly(s), BATTER, True, W - 1)
    pic.path(poly(scaled(s, 0.55, (c[0] - 14, c[1] - 2))), BATTER_LIGHT, None, op=0.9)
    pic.path(smooth([(c[0] - 30, c[1] + 4), (c[0] - 6, c[1] - 4), (c[0] + 22, c[1] + 2)], False), None, BATTER_DARK, 4)


def dome(pic, top):
    """The baked sponge swelling above the rim: its front follows the rim, its back is lifted most in the
    middle."""
    c = centre(top)
    half = (max(p[0] for p in top) - c[0]) or 1
    rise = (max(p[1] for p in top) - min(p[1] for p in top)) * 0.65 + 10
    fr = set(front(top))
    pts = []
    for p in top:
        x, y = c[0] + (p[0] - c[0]) * 0.97, c[1] + (p[1] - c[1]) * 0.97 + 2
        if p not in fr:
            y -= rise * (1 - min(1.0, abs(x - c[0]) / half)) ** 0.5
        pts.append((x, y))
    pic.path(smooth(pts[::3]), SPONGE, True, W)
    pic.path(smooth([(x, y + 7) for x, y in pts[::3]]), None, SPONGE_DARK, 5, op=0.5)
    pic.ellipse(c[0] - half * 0.35, c[1] - rise * 0.55, half * 0.22, 8, SPONGE_LIGHT, None, rot=-10)
    # one crack along the crown, where the sponge split as it rose
    pic.path(smooth([(c[0] - half * 0.3, c[1] - rise * 0.22), (c[0] - half * 0.1, c[1] - rise * 0.3),
                     (c[0] + half * 0.08, c[1] - rise * 0.24), (c[0] + half * 0.3, c[1] - rise * 0.3)], False),
             None, SPONGE_DARK, 4)


def cup(pic, x, y, k, state):
    rx, ry = 30 * k, 13 * k
    pic.ellipse(x, y, rx + 6, ry + 4, PINK, True, W - 1)
    for i in range(8):
        a = math.radians(200 + i * 20)
        pic.path(poly([(x + (rx + 1) * math.cos(a), y + (ry + 1) * math.sin(a)),
                       (x + (rx + 5) * math.cos(a), y + (ry + 3) * math.sin(a))], False), None, "#F26C93", 3)
    if state == "empty":
        pic.ellipse(x, y + 1, rx, ry, "#F26C93", None)
        pic.ellipse(x, y + 4, rx * 0.7, ry * 0.55, "#FFEAF1", None)
    elif state == "batter":
        pic.ellipse(x, y + 2, rx - 2, ry - 2, BATTER, True, 4)
        pic.ellipse(x - 7, y, rx * 0.4, ry * 0.35, BATTER_LIGHT, None)
    else:
        pic.path(smooth([(x - rx, y + 2), (x - rx * 0.8, y - 16), (x, y - 26), (x + rx * 0.8, y - 16), (x + rx, y + 2),
                         (x, y + ry)]), SPONGE, True, W - 1)
        pic.ellipse(x - 9, y - 14, 9, 5, SPONGE_LIGHT, None, rot=-20)


def tin(shape, state):
    """One tin in one state ("empty", "batter", "baked") with its shadow, as a picture."""
    pic = Pic("%s baking tin, %s" % (shape, state))
    col, dark, inner = TIN[shape]
    _shadow(pic, shape)
    if shape == "cups":
        top, h = vessels(shape)[0]
        _walls(pic, top, h, col, dark)
        pic.path(poly(top), col, True, W)
        pic.path(poly(scaled(top, 0.9, centre(top))), inner, None, op=0.7)
        for x, y, k in cups():
            cup(pic, x, y, k, state)
    else:
        for top, h in vessels(shape):
            _walls(pic, top, h, col, dark)
            _opening(pic, top, col, inner, state)
    return pic


def puddles(shape):
    """The batter that grows in each container while the dough pours: (picture name, x, y)."""
    out = []
    if shape == "cups":
        pic = Pic("batter in one cupcake cup")
        pic.ellipse(0, 2, 28, 11, BATTER, True, 4)
        pic.ellipse(-7, 0, 12, 4.5, BATTER_LIGHT, None)
        name = save("batter_cup", pic)
        return [(name, x, y) for x, y, k in cups()]
    for i, (top, h) in enumerate(vessels(shape)):
        c = centre(top)
        pic = Pic("batter filling a %s tin" % shape)
        batter_surface(pic, [(x - c[0], y - c[1]) for x, y in top], (0, 0))
        out.append((save("batter_%s_%d" % (shape, i + 1), pic), c[0], c[1]))
    return out


def bowl(pic, shadow=True):
    """The dough bowl, its middle at (0, 0): a lilac bowl brimming with batter and a wooden spoon."""
    if shadow:
        pic.ellipse(0, 74, 104, 16, LINE, None, op=SHADOW)
    body = ellipse_pts(0, -22, 112, 96, 40, 0, 180)
    pic.path(poly(body), LILAC, True, W)
    pic.path(smooth(ellipse_pts(-8, -22, 96, 78, 10, 110, 160), False), None, "#FFFFFF", 9, op=0.35)
    pic.rect(-40, 62, 80, 14, 7, "#A883EE", True, W - 1)
    pic.ellipse(0, -22, 114, 30, "#E6D9FF", True, W)
    pic.path(smooth([(-96, -22), (-70, -40), (-30, -46), (10, -52), (50, -44), (88, -34), (96, -22), (60, -10),
                     (0, -6), (-60, -10)]), BATTER, True, W - 1)
    pic.path(smooth([(-50, -30), (-20, -38), (14, -36)], False), None, BATTER_LIGHT, 6)
    pic.path(smooth([(10, -28), (36, -30), (50, -24)], False), None, BATTER_DARK, 4)
    pic.path(poly([(30, -40), (108, -108)], False), None, LINE, 18)
    pic.path(poly([(30, -40), (108, -108)], False), None, "#E8B87E", 10)
    pic.ellipse(26, -32, 18, 11, "#E8B87E", True, W - 1, rot=-52)
    return pic


def stream():
    """The ribbon of batter from the bowl's lip into the tin; its top is the registration point."""
    pic = Pic("a ribbon of batter pouring down")
    pic.path(smooth([(-13, 0), (-10, 60), (-8, 120), (-16, 150), (0, 160), (16, 150), (8, 120), (10, 60), (13, 0)]),
             BATTER, True, W - 1)
    pic.path(poly([(-4, 6), (-3, 110)], False), None, BATTER_LIGHT, 5)
    return save("stream", pic)


def build():
    """All tin pictures; returns the names by (shape, state)."""
    names = {}
    for shape in ("round", "square", "heart", "tiers", "cups"):
        for state in ("empty", "batter", "baked"):
            names[(shape, state)] = save("tin_%s_%s" % (shape, state), tin(shape, state))
    names["bowl"] = save("bowl", bowl(Pic("the dough bowl")))
    names["bowl_lifted"] = save("bowl_lifted", bowl(Pic("the dough bowl in the air, pouring"), shadow=False))
    names["stream"] = stream()
    names["puddles"] = {shape: puddles(shape) for shape in ("round", "square", "heart", "tiers", "cups")}
    return names

