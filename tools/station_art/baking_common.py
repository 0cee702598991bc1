"""What the baking station's art scripts share: where the pictures go, the art table of the layout (each
picture's registration point), the colours of the tins and the batter, and the tin outlines."""
import math, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "product_art"))
sys.path.insert(0, os.path.join(HERE, "..", "map_art"))

from pic import Pic, smooth, poly, ellipse_pts, LINE, f  # noqa: E402,F401
from surface import resample, extrude, front, band, scaled, area  # noqa: E402,F401

ROOT = os.path.join(HERE, "..", "..", "assets")
ART_DIR = os.path.join(ROOT, "art", "baking")
W = 6  # outline width of the station's pictures

ART = {}  # "baking/<name>" -> its art table entry


def save(name, pic, origin=None):
    """Writes art/baking/<name>.svg; the picture keeps (0, 0) as its registration point unless told."""
    text, pic_origin, _ = pic.svg()
    os.makedirs(ART_DIR, exist_ok=True)
    with open(os.path.join(ART_DIR, name + ".svg"), "w") as out:
        out.write(text)
    ART["baking/" + name] = {"origin": origin or pic_origin}
    return "baking/" + name


def save_raw(name, w, h, comment, body, origin=None):
    """A picture written as SVG text of its own size (the background, the invisible hit boxes)."""
    os.makedirs(ART_DIR, exist_ok=True)
    with open(os.path.join(ART_DIR, name + ".svg"), "w") as out:
        out.write('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
                  '  <!-- %s -->\n%s</svg>\n' % (f(w), f(h), f(w), f(h), comment, body))
    if origin is not None:
        ART["baking/" + name] = {"origin": origin}
    return "baking/" + name


def hit_box(name, w, h):
    """An invisible box: a target or a press area, centred on its registration point."""
    return save_raw(name, w, h, "invisible hit box",
                    '  <rect x="0" y="0" width="%s" height="%s" fill="#FFFFFF" fill-opacity="0"/>\n' % (f(w), f(h)),
                    origin="center")


# ---------------------------------------------------------------- colours
CREAM, STRAWBERRY, PINK, BUTTER, ORANGE = "#FFF4E0", "#E8414F", "#FF8FB1", "#FFD66B", "#FF9F43"
MINT, SKY, LILAC, LEAF, CHOC = "#7ED6B3", "#8FD3FF", "#C9A7FF", "#6CC04A", "#7B4A2E"
SHADOW = 0.18
BATTER, BATTER_DARK, BATTER_LIGHT = "#FFE7A0", "#F5CF72", "#FFF6D6"
SPONGE, SPONGE_DARK, SPONGE_LIGHT = "#F2B55C", "#D98E45", "#FFD98E"

# tin shape by recipe; recipes that never bake keep the round tin so that every frame draws something
RECIPE_SHAPE = {1: "round", 2: "round", 3: "square", 4: "round", 5: "round", 6: "heart", 7: "round", 8: "round",
                9: "tiers"}
SHAPES = ["round", "square", "heart", "tiers", "cups"]
# tin colour, its shade, and the pale inside
TIN = {"round": (MINT, "#5FBF98", "#E6F8F0"), "square": (BUTTER, "#F0B93F", "#FFF6D6"),
       "heart": (STRAWBERRY, "#C8323F", "#FFE9EB"), "tiers": (LILAC, "#A883EE", "#F3ECFF"),
       "cups": (SKY, "#6DB8EA", "#E8F6FF")}


# ---------------------------------------------------------------- outlines (clockwise, y down)
def clockwise(p):
    return list(reversed(p)) if area(p) < 0 else p


def round_top(cx, cy, rx, ry, n=96):
    return clockwise(ellipse_pts(cx, cy, rx, ry, n)[:-1])


def box_top(cx, cy, w_front, w_back, depth, r=0.18):
    """A rounded box seen from the front and a little above: the back edge narrower than the front."""
    corners = [(cx - w_front / 2, cy + depth / 2), (cx - w_back / 2, cy - depth / 2),
               (cx + w_back / 2, cy - depth / 2), (cx + w_front / 2, cy + depth / 2)]
    out = []
    for i in range(4):
        a, b, c = corners[i - 1], corners[i], corners[(i + 1) % 4]
        p1 = (b[0] + (a[0] - b[0]) * r, b[1] + (a[1] - b[1]) * r)
        p2 = (b[0] + (c[0] - b[0]) * r, b[1] + (c[1] - b[1]) * r)
        for k in range(8):
            t = k / 7
            out.append(((1 - t) ** 2 * p1[0] + 2 * t * (1 - t) * b[0] + t * t * p2[0],
                        (1 - t) ** 2 * p1[1] + 2 * t * (1 - t) * b[1] + t * t * p2[1]))
    return clockwise(out)


def heart_top(cx, cy, sx, sy, n=160):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * sx, cy + (y + 2) * sy))
    return clockwise(pts)


def centre(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2)
