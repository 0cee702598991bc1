"""The four cake shapes (round, square, heart, two tiers) and their bases in four sponge-and-frosting
variants. Coordinates: the product's registration point is (0, 0), the middle of the cake on its plate;
the cake is about 460 px wide, as on the decoration screen."""
import math
from pic import Pic, smooth, poly, ellipse_pts, LINE, W
from surface import resample, extrude, front, band, scaled

# sponge, sponge shade, filling, frosting, frosting shade (vanilla, chocolate, strawberry, mint)
VARIANTS = {
    1: dict(sponge="#FFE3A3", spongeDark="#F2C474", filling="#FF8FB1", frost="#FFF4E0", frostDark="#F3D9AE"),
    2: dict(sponge="#A0623A", spongeDark="#7B4A2E", filling="#FFF4E0", frost="#7B4A2E", frostDark="#5E3620"),
    3: dict(sponge="#FFC1D3", spongeDark="#F29DB7", filling="#E8414F", frost="#FF8FB1", frostDark="#F26C93"),
    4: dict(sponge="#FFF4E0", spongeDark="#EBD8B4", filling="#7B4A2E", frost="#7ED6B3", frostDark="#57BE97"),
}
PLATE, PLATE_DARK = "#FFFFFF", "#DCE9F2"


class Tier:
    """One cake body: its top outline (clockwise on screen, y down) and wall height."""

    def __init__(self, top, height, centre):
        self.top = resample(top, 100)
        self.h = height
        self.c = centre
        self.front = front(self.top)

    def rim(self, n, k=1.0):
        return resample(scaled(self.top, k, self.c), n)

    def width(self):
        xs = [p[0] for p in self.top]
        return max(xs) - min(xs)


def _round_top(cx, cy, rx, ry):
    return ellipse_pts(cx, cy, rx, ry, 96)[:-1]


def _square_top():
    # a box seen from the front and above: the back edge a little narrower; corners rounded
    corners = [(-190, -30), (-172, -140), (172, -140), (190, -30)]
    out = []
    for i in range(4):
        a, b, c = corners[i - 1], corners[i], corners[(i + 1) % 4]
        r = 0.16
        p1 = (b[0] + (a[0] - b[0]) * r, b[1] + (a[1] - b[1]) * r)
        p2 = (b[0] + (c[0] - b[0]) * r, b[1] + (c[1] - b[1]) * r)
        for k in range(7):  # quadratic corner
            t = k / 6
            out.append(((1 - t) ** 2 * p1[0] + 2 * t * (1 - t) * b[0] + t * t * p2[0],
                        (1 - t) ** 2 * p1[1] + 2 * t * (1 - t) * b[1] + t * t * p2[1]))
    return list(reversed(out)) if _is_ccw(out) else out


def _is_ccw(p):
    from surface import area
    return area(p) < 0


def _heart_top(cx, cy, sx, sy):
    pts = []
    for i in range(160):
        t = 2 * math.pi * i / 160
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * sx, cy + (y + 2) * sy))
    return list(reversed(pts)) if _is_ccw(pts) else pts


def _ccw_fix(p):
    return list(reversed(p)) if _is_ccw(p) else p


def _shapes():
    raw = {
        "round": [Tier(_ccw_fix(_round_top(0, -78, 205, 64)), 150, (0, -78))],
        "square": [Tier(_square_top(), 150, (0, -85))],
        "heart": [Tier(_heart_top(0, -88, 12.6, 6.2), 140, (0, -92))],
        "tiers": [Tier(_ccw_fix(_round_top(0, 8, 208, 62)), 108, (0, 8)),
                  Tier(_ccw_fix(_round_top(0, -138, 136, 42)), 122, (0, -138))],
    }
    # move each cake so that the middle of its base picture (plate included) is the registration point
    out = {}
    for name, tiers in raw.items():
        pic = Pic("")
        _plate(pic, tiers)
        for t in tiers:
            pic.path(poly(extrude(t.top, t.h)))
        bx, by = (pic.bb[0] + pic.bb[2]) / 2, (pic.bb[1] + pic.bb[3]) / 2
        out[name] = [Tier([(x - bx, y - by) for x, y in t.top], t.h, (t.c[0] - bx, t.c[1] - by)) for t in tiers]
    return out


def _plate(pic, tiers):
    base = tiers[0]
    rx = base.width() / 2 + 34
    ry = rx * 0.3
    ys = [p[1] for p in base.top]
    y = (min(ys) + max(ys)) / 2 + base.h + 6
    pic.ellipse(0, y + 16, rx + 8, ry + 6, LINE, None, op=0.18)
    pic.ellipse(0, y, rx, ry, PLATE, True, W)
    pic.ellipse(0, y + 6, rx - 30, ry - 16, PLATE_DARK, None)
    pic.path(smooth(ellipse_pts(0, y, rx - 12, ry - 8, 24, 200, 250), False), None, "#FFFFFF", 8)


SHAPES = _shapes()


def top_tier(shape):
    return SHAPES[shape][-1]


def drip_depth(tier, seed):
    """A frosting edge: a short lip with rounded drips hanging from it."""
    xs = [p[0] for p in tier.front]
    x0, x1 = min(xs), max(xs)
    n = max(4, int((x1 - x0) / 62))
    drips = []
    for i in range(n):
        x = x0 + (x1 - x0) * (i + 0.5) / n + (9 if i % 2 else -7)
        drips.append((x, 16 + ((i * 37 + seed * 11) % 5) * 9, 17 + (i % 3) * 3))

    def h(p):
        d = 16.0
        for dx, L, w in drips:
            u = (p[0] - dx) / w
            if abs(u) < 1:
                d = max(d, 16 + L * math.sqrt(1 - u * u))
        return d
    return h


def tier_body(pic, tier, v, seed=0):
    side = extrude(tier.top, tier.h)
    pic.path(poly(side), v["sponge"], None)
    # the shaded right end of the wall, the filling stripe, then the frosting that drips over the wall
    fr = tier.front
    k = int(len(fr) * 0.78)
    pic.path(poly(band(fr[k:], 0, tier.h)), v["spongeDark"], None)
    pic.path(poly(band(fr, tier.h * 0.52, tier.h * 0.52 + 16)), v["filling"], None)
    pic.path(poly(band(fr[3:int(len(fr) * 0.16)], tier.h * 0.34, tier.h * 0.9)), "#FFFFFF", None, op=0.3)
    pic.path(poly(side), None, True, W)
    h = drip_depth(tier, seed)
    frost = extrude(tier.top, h)
    pic.path(poly(frost), v["frost"], True, W)
    # the frosting's shaded lower edge along the drips, and a highlight on the top, upper left
    pic.path(poly([(x, y + h((x, y)) - 3) for x, y in fr] + [(x, y + h((x, y)) - 11) for x, y in reversed(fr)]),
             v["frostDark"], None)
    pic.path(poly(frost), None, True, W)
    c = tier.c
    arc = sorted((p for p in scaled(tier.top, 0.86, c) if 200 <= _angle(p, c) <= 250), key=lambda p: _angle(p, c))
    if len(arc) > 2:
        pic.path(smooth(arc[::2], False), None, "#FFFFFF", 10, op=0.6)


def _angle(p, c):
    return math.degrees(math.atan2(p[1] - c[1], p[0] - c[0])) % 360


def cake_base(shape, variant):
    v = VARIANTS[variant]
    pic = Pic("Cake base: %s cake, variant %d. Registration point = the middle of the cake on its plate." % (shape, variant))
    _plate(pic, SHAPES[shape])
    for i, tier in enumerate(SHAPES[shape]):
        tier_body(pic, tier, v, i + variant)
    return pic
