"""Toppings shared by the three products: fruit, sprinkles, candies and small figures, each drawn at a point
with a size factor (1 = about 56 px across, which reads at the bubble's 0.45 scale)."""
import math
from pic import tf, smooth, poly, LINE, W

RED, RED_D = "#E8414F", "#B5292F"
PINK, PINK_D = "#FF8FB1", "#F26C93"
BUTTER, BUTTER_D = "#FFD66B", "#F0B93F"
ORANGE, ORANGE_D = "#FF9F43", "#E8842A"
MINT, MINT_D = "#7ED6B3", "#57BE97"
SKY, SKY_D = "#8FD3FF", "#5FB4EA"
LILAC, LILAC_D = "#C9A7FF", "#A883EE"
LEAF, LEAF_D = "#6CC04A", "#4E9A33"
CHOC, CHOC_D = "#7B4A2E", "#5E3620"
CREAM = "#FFF4E0"
WHITE = "#FFFFFF"
BLUE, BLUE_D = "#5B7FE0", "#3A57B0"


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    return [(cx + (ro if i % 2 == 0 else ri) * math.cos(math.radians(rot + i * 180 / n)),
             cy + (ro if i % 2 == 0 else ri) * math.sin(math.radians(rot + i * 180 / n))) for i in range(2 * n)]


def heart_d(cx, cy, r):
    """A plump heart of radius about r centred at (cx, cy), in four curves."""
    k = r / 16.0
    p = lambda x, y: "%s %s" % (round(cx + x * k, 1), round(cy + y * k, 1))
    return ("M %s C %s %s %s C %s %s %s C %s %s %s C %s %s %s Z" % (
        p(0, -8), p(4, -16), p(16, -16), p(16, -6), p(16, 4), p(6, 10), p(0, 16),
        p(-6, 10), p(-16, 4), p(-16, -6), p(-16, -16), p(-4, -16), p(0, -8)))


def face(pic, x, y, s, cheeks=True):
    """Big eyes with a white shine, rosy cheeks, a small smile."""
    for dx in (-1, 1):
        pic.ellipse(x + dx * 11 * s, y - 2 * s, 4.6 * s, 6 * s, LINE, None)
        pic.circle(x + dx * 11 * s - 1.5 * s, y - 4.2 * s, 1.8 * s, WHITE, None)
        if cheeks:
            pic.ellipse(x + dx * 19 * s, y + 6 * s, 5 * s, 3.2 * s, "#FF6F91", None, op=0.55)
    pic.path("M %s %s Q %s %s %s %s" % (x - 6 * s, y + 6 * s, x, y + 12 * s, x + 6 * s, y + 6 * s), None, True, 3.2 * s)


# ------------------------------------------------------------------ fruit
def strawberry(pic, x, y, s=1.0, rot=0):
    pic.push(tf(x, y, rot, s))
    body = [(-24, -12), (-12, -20), (0, -18), (12, -20), (24, -12), (22, 6), (10, 22), (0, 28), (-10, 22), (-22, 6)]
    pic.path(smooth(body), RED, True, W / s)
    pic.path(smooth([(14, -12), (22, -8), (18, 6), (8, 20), (2, 22), (12, 4)]), RED_D, None, op=0.6)
    for sx, sy in [(-12, -6), (0, -4), (12, -6), (-8, 6), (6, 6), (-2, 16), (14, 2), (-16, 2)]:
        pic.ellipse(sx, sy, 1.8, 2.8, "#FFE7A0", None)
    pic.shine(-11, -9, 6, 4, -30, 0.5)
    leaves = [(-20, -16), (-10, -26), (-4, -20), (0, -32), (4, -20), (10, -26), (20, -16), (6, -14), (0, -16), (-6, -14)]
    pic.path(poly(leaves), LEAF, True, 4.5 / s)
    pic.pop()


def cherry(pic, x, y, s=1.0, lean=1):
    pic.push(tf(x, y, 0, s))
    pic.path("M 0 -16 Q %s -40 %s -50" % (6 * lean, 18 * lean), None, True, 5 / s)
    pic.path(smooth([(16 * lean, -48), (30 * lean, -58), (40 * lean, -50), (26 * lean, -42)]), LEAF, True, 4 / s)
    pic.circle(0, 0, 21, RED, True, W / s)
    pic.path(smooth([(6, -18), (18, -8), (16, 8), (4, 18), (12, 2)]), RED_D, None, op=0.6)
    pic.shine(-8, -8, 7, 5, -35, 0.6)
    pic.pop()


def kiwi(pic, x, y, s=1.0, rot=0):
    """A round slice tipped up towards the viewer, so its green face and seeds show."""
    pic.push(tf(x, y, rot, s))
    pic.ellipse(2, 4, 26, 21, "#8A5A36", True, W / s)  # the furry skin at the slice's edge
    pic.ellipse(0, 0, 26, 21, "#8CC63F", True, W / s)
    pic.ellipse(0, 0, 19, 15, "#B5E061", None)
    pic.ellipse(0, 0, 7, 5.5, "#F4F7D0", None)
    for a in range(0, 360, 30):
        r = math.radians(a)
        pic.ellipse(12 * math.cos(r), 9.5 * math.sin(r), 1.6, 2.6, "#2E2216", None, rot=a + 90)
    pic.shine(-11, -9, 6, 3, -30, 0.55)
    pic.pop()


def orange_slice(pic, x, y, s=1.0, rot=0, col=ORANGE, dark=ORANGE_D, flesh="#FFC46B"):
    """A half wheel standing on its cut edge."""
    pic.push(tf(x, y, rot, s))
    pic.path("M -30 8 C -30 -34 30 -34 30 8 Z", col, True, W / s)
    pic.path("M -22 6 C -22 -23 22 -23 22 6 Z", CREAM, None)
    for a0 in (186, 222, 258, 294, 330):
        a1 = a0 + 28
        p = [(0, 6)] + [(20 * math.cos(math.radians(a)), 6 + 22 * math.sin(math.radians(a))) for a in range(a0, a1 + 1, 7)]
        pic.path(poly(p), flesh, None)
    pic.path("M -30 8 C -30 -34 30 -34 30 8 Z", None, True, W / s)
    pic.path("M -22 -10 C -18 -22 -6 -26 2 -26", None, "#FFFFFF", 4, op=0.6)
    pic.pop()


def blueberry(pic, x, y, s=1.0):
    pic.push(tf(x, y, 0, s))
    pic.circle(0, 0, 14, BLUE, True, 5.5 / s)
    pic.path("M -5 -9 L 0 -4 L 5 -9 M 0 -4 L 0 -11", None, "#2B3F86", 3)
    pic.circle(-5, 3, 3.5, WHITE, None, op=0.45)
    pic.pop()


def banana(pic, x, y, s=1.0, rot=0):
    """A small whole banana, lying on its side."""
    pic.push(tf(x, y, rot, s))
    outer = [(-34, -8), (-18, 8), (4, 12), (24, 4), (34, -10), (30, -14), (16, -6), (-4, -2), (-24, -10)]
    pic.path(smooth(outer), BUTTER, True, W / s)
    pic.path(smooth([(-26, -4), (-12, 6), (6, 8), (22, 2), (8, 4), (-10, 2)]), BUTTER_D, None)
    pic.path("M -34 -8 L -40 -14", None, True, 6 / s)
    pic.circle(34, -12, 3, "#6B4A2E", None)
    pic.path("M -18 -4 C -6 0 8 0 20 -6", None, "#FFFFFF", 3.5, op=0.6)
    pic.pop()


def banana_slice(pic, x, y, s=1.0):
    pic.push(tf(x, y, 0, s))
    pic.ellipse(0, 4, 21, 12, "#F0D890", True, W / s)
    pic.ellipse(0, 0, 21, 12, "#FFF1C4", True, W / s)
    for a in (90, 210, 330):
        pic.circle(6 * math.cos(math.radians(a)), 3 * math.sin(math.radians(a)), 2.2, "#C99A5A", None)
    pic.pop()


def raspberry(pic, x, y, s=1.0):
    pic.push(tf(x, y, 0, s))
    pic.path(smooth([(-20, -8), (-10, -20), (10, -20), (20, -8), (16, 12), (0, 22), (-16, 12)]), "#D6336C", True, W / s)
    for bx, by in [(-10, -10), (2, -12), (12, -6), (-14, 2), (-2, 0), (10, 6), (-6, 12), (4, 14)]:
        pic.circle(bx, by, 6, "#E84B82", "#A8204F", 2.2)
        pic.circle(bx - 2, by - 2, 1.8, WHITE, None, op=0.6)
    pic.path(poly([(-8, -20), (0, -26), (8, -20), (0, -18)]), LEAF, True, 3.5)
    pic.pop()


def grapes(pic, x, y, s=1.0):
    pic.push(tf(x, y, 0, s))
    pic.path("M 0 -24 Q 2 -34 10 -38", None, True, 5 / s)
    for gx, gy in [(-12, -14), (4, -16), (16, -10), (-6, -2), (10, 2), (0, 12)]:
        pic.circle(gx, gy, 11, "#9BD34A", True, 4.5 / s)
        pic.circle(gx - 3.5, gy - 3.5, 3, WHITE, None, op=0.55)
    pic.pop()


def lemon_slice(pic, x, y, s=1.0, rot=0):
    orange_slice(pic, x, y, s, rot, "#F7D23B", "#E0B51F", "#FFEB85")


FRUIT = {"strawberry": strawberry, "cherry": cherry, "kiwi": kiwi, "orange": orange_slice, "blueberry": blueberry,
         "banana": banana, "raspberry": raspberry, "grapes": grapes, "lemon": lemon_slice}


# ------------------------------------------------------------------ sprinkles and sugar
def jimmy(pic, x, y, rot, col, s=1.0):
    pic.push(tf(x, y, rot, s))
    pic.rect(-11, -4.5, 22, 9, 4.5, col, True, 3.5 / s)
    pic.pop()


def dot(pic, x, y, col, r=7):
    pic.circle(x, y, r, col, True, 3.2)
    pic.circle(x - r * 0.35, y - r * 0.35, r * 0.3, WHITE, None, op=0.6)


def mini_star(pic, x, y, col, r=13, rot=-90):
    pic.path(smooth(star_pts(x, y, r, r * 0.5, 5, rot), True, 0.12), col, True, 3.5)


def mini_heart(pic, x, y, col, r=12, rot=0):
    pic.push(tf(x, y, rot))
    pic.path(heart_d(0, 0, r), col, True, 3.5)
    pic.pop()


def pearl(pic, x, y, col=WHITE, r=10):
    pic.circle(x, y, r, col, True, 3.5)
    pic.circle(x - r * 0.35, y - r * 0.35, r * 0.35, WHITE, None, op=0.8)


def confetti(pic, x, y, rot, col, r=10):
    pic.ellipse(x, y, r, r * 0.62, col, True, 3.2, rot=rot)


def chip(pic, x, y, col=CHOC, s=1.0):
    pic.push(tf(x, y, 0, s))
    pic.path("M -9 6 C -10 -2 -3 -6 0 -12 C 3 -6 10 -2 9 6 C 6 10 -6 10 -9 6 Z", col, True, 3.2)
    pic.path("M -4 2 C -4 -1 -2 -3 -1 -5", None, "#FFFFFF", 2.2, op=0.45)
    pic.pop()


def sugar_flower(pic, x, y, col, r=12, centre=BUTTER):
    for a in range(0, 360, 72):
        pic.circle(x + r * 0.55 * math.cos(math.radians(a - 90)), y + r * 0.55 * math.sin(math.radians(a - 90)), r * 0.48, col, True, 3)
    pic.circle(x, y, r * 0.36, centre, True, 2.6)


def shred(pic, x, y, rot, col=WHITE):
    pic.push(tf(x, y, rot))
    pic.path("M -10 2 Q 0 -6 10 2", None, LINE, 7)
    pic.path("M -10 2 Q 0 -6 10 2", None, col, 3.4)
    pic.pop()


def nut(pic, x, y, rot):
    pic.push(tf(x, y, rot))
    pic.path(poly([(-9, -5), (2, -9), (10, -2), (6, 7), (-6, 7)]), "#D9A066", True, 3.2)
    pic.path("M -4 -2 L 3 -4", None, "#A86F3A", 2)
    pic.pop()


def sparkle(pic, x, y, r, col=WHITE):
    q = r * 0.3
    pic.path("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % tuple(
        round(v, 1) for v in (x, y - r, x + q, y - q, x + r, y, x + q, y + q, x, y + r, x - q, y + q, x - r, y, x - q, y - q, x, y - r)),
        col, True, 3)


# ------------------------------------------------------------------ figures (stand on the product; y is the foot)
def fig_star(pic, x, y, s=1.0, col=BUTTER, dark=BUTTER_D):
    pic.push(tf(x, y - 46 * s, 0, s))
    pic.path(smooth(star_pts(0, 0, 50, 26), True, 0.18), col, True, W / s)
    pic.path(smooth(star_pts(4, 4, 34, 17), True, 0.18), dark, None, op=0.35)
    pic.path(smooth(star_pts(0, 0, 50, 26), True, 0.18), None, True, W / s)
    face(pic, 0, 4, 0.9)
    pic.shine(-16, -14, 9, 5, -40, 0.5)
    pic.pop()


def fig_heart(pic, x, y, s=1.0, col=RED, dark=RED_D):
    pic.push(tf(x, y - 44 * s, 0, s))
    pic.path(heart_d(0, 0, 46), col, True, W / s)
    face(pic, 0, -2, 0.9)
    pic.shine(-20, -20, 10, 6, -40, 0.5)
    pic.pop()


def fig_flower(pic, x, y, s=1.0, col=PINK, dark=PINK_D, centre=BUTTER):
    pic.push(tf(x, y - 50 * s, 0, s))
    pic.path("M 0 20 L 0 50", None, LEAF, 9)
    for a in range(0, 360, 60):
        pic.ellipse(24 * math.cos(math.radians(a - 90)), 24 * math.sin(math.radians(a - 90)), 17, 17, col, True, W / s)
    pic.circle(0, 0, 20, centre, True, W / s)
    face(pic, 0, 0, 0.65, False)
    pic.shine(-26, -26, 7, 4, -40, 0.6)
    pic.pop()


def fig_bear(pic, x, y, s=1.0, col="#C68B59", dark="#A86F3A"):
    pic.push(tf(x, y - 44 * s, 0, s))
    for dx in (-1, 1):
        pic.circle(dx * 30, -28, 15, col, True, W / s)
        pic.circle(dx * 30, -28, 7, "#F2C9A0", None)
    pic.ellipse(0, 0, 42, 38, col, True, W / s)
    pic.ellipse(0, 14, 18, 13, "#F2D3B0", True, 4)
    pic.ellipse(0, 8, 6, 4.5, LINE, None)
    for dx in (-1, 1):
        pic.circle(dx * 15, -6, 5.5, LINE, None)
        pic.circle(dx * 15 - 2, -8, 2, WHITE, None)
        pic.ellipse(dx * 27, 10, 6, 3.5, "#FF6F91", None, op=0.5)
    pic.path("M -5 16 Q 0 21 5 16", None, True, 3)
    pic.shine(-20, -18, 10, 6, -40, 0.45)
    pic.pop()


def fig_butterfly(pic, x, y, s=1.0, col=LILAC, dark=LILAC_D, spot=PINK):
    pic.push(tf(x, y - 46 * s, 0, s))
    for dx in (-1, 1):
        pic.path(smooth([(dx * 4, -6), (dx * 26, -40), (dx * 50, -30), (dx * 44, -4), (dx * 6, 2)]), col, True, W / s)
        pic.path(smooth([(dx * 4, 4), (dx * 36, 6), (dx * 38, 30), (dx * 16, 34), (dx * 4, 12)]), dark, True, W / s)
        pic.circle(dx * 30, -22, 8, spot, True, 3.5)
        pic.circle(dx * 22, 18, 5.5, BUTTER, True, 3)
    pic.ellipse(0, 0, 8, 24, CHOC, True, 5)
    pic.path("M -3 -22 Q -10 -38 -16 -42 M 3 -22 Q 10 -38 16 -42", None, True, 4)
    pic.shine(-30, -30, 8, 4, -30, 0.5)
    pic.pop()


def fig_bunny(pic, x, y, s=1.0, col=WHITE, inner=PINK):
    pic.push(tf(x, y - 40 * s, 0, s))
    for dx in (-1, 1):
        pic.ellipse(dx * 15, -44, 11, 28, col, True, W / s, rot=dx * 10)
        pic.ellipse(dx * 15, -42, 5, 18, inner, None, rot=dx * 10)
    pic.ellipse(0, 0, 38, 33, col, True, W / s)
    face(pic, 0, 2, 0.85)
    pic.ellipse(0, 6, 4, 3, PINK_D, None)
    pic.shine(-18, -14, 9, 5, -40, 0.6)
    pic.pop()


def fig_crown(pic, x, y, s=1.0, col=BUTTER, dark=BUTTER_D):
    pic.push(tf(x, y - 36 * s, 0, s))
    pts = [(-44, 30), (-48, -26), (-24, 0), (0, -36), (24, 0), (48, -26), (44, 30)]
    pic.path(poly(pts), col, True, W / s)
    pic.rect(-46, 14, 92, 18, 8, dark, True, W / s)
    for gx, c in [(-24, RED), (0, SKY), (24, MINT)]:
        pic.circle(gx, 23, 6, c, True, 3)
    for px, py in [(-48, -26), (0, -36), (48, -26)]:
        pic.circle(px, py, 7, PINK, True, 3.5)
    pic.path("M -34 8 L -36 -10", None, "#FFFFFF", 5, op=0.6)
    pic.pop()


def fig_rainbow(pic, x, y, s=1.0):
    pic.push(tf(x, y - 30 * s, 0, s))
    cols = [RED, ORANGE, BUTTER, LEAF, SKY]
    for i, c in enumerate(cols):
        r = 52 - i * 9
        pic.path("M %s 20 A %s %s 0 0 1 %s 20" % (-r, r, r, r), None, LINE, 13)
    for i, c in enumerate(cols):
        r = 52 - i * 9
        pic.path("M %s 20 A %s %s 0 0 1 %s 20" % (-r, r, r, r), None, c, 7.5)
    for dx in (-1, 1):
        pic.path(smooth([(dx * 30, 28), (dx * 30, 12), (dx * 42, 6), (dx * 54, 10), (dx * 66, 16), (dx * 66, 28)], True, 0.6), WHITE, True, 5)
    pic.pop()
    pic._grow([(x - 70 * s, y - 90 * s), (x + 70 * s, y)], 4)


def fig_unicorn_horn(pic, x, y, s=1.0):
    pic.push(tf(x, y - 44 * s, 0, s))
    pic.path(poly([(-18, 40), (0, -44), (18, 40)]), BUTTER, True, W / s)
    for k in range(4):
        yy = 24 - k * 18
        pic.path("M %s %s L %s %s" % (-15 + k * 3.2, yy + 8, 14 - k * 3.2, yy - 2), None, BUTTER_D, 4)
    pic.path(poly([(-18, 40), (0, -44), (18, 40)]), None, True, W / s)
    for dx in (-1, 1):
        pic.path(smooth([(dx * 20, 30), (dx * 44, 14), (dx * 42, 40)], True, 0.3), PINK, True, 5)
    pic.pop()


FIGURES = {"star": fig_star, "heart": fig_heart, "flower": fig_flower, "bear": fig_bear, "butterfly": fig_butterfly,
           "bunny": fig_bunny, "crown": fig_crown, "rainbow": fig_rainbow, "unicorn": fig_unicorn_horn}


def ground_shadow(pic, x, y, rx, ry=None):
    pic.ellipse(x, y, rx, ry or rx * 0.3, LINE, None, op=0.18)
