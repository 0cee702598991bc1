"""The ten fruits of the fruit station, each drawn three ways: whole (about 120 px, for the shelf, the cursor
and every screen that shows the chosen fruit), a half as the first cut leaves it (the right half is the same
picture mirrored), and a small piece as the second cut leaves it. Fruit numbers are those of the game:
1 strawberry, 2 banana, 3 kiwi, 4 orange, 5 cherry, 6 blueberries, 7 pineapple, 8 watermelon, 9 peach, 10 grapes."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "map_art"))
from common import svg, fmt, smooth_closed  # noqa: E402

LINE = "#5B3A29"
SHADOW = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#5B3A29" fill-opacity="0.18"/>'


def shadow(cx, cy, rx, ry=7):
    return SHADOW % (fmt(cx), fmt(cy), fmt(rx), fmt(ry))


def shaded(d, dark, light, px, py, s=0.88, line=True):
    """A filled outline whose lower right falls into shade: the dark fill, then the light fill shrunk towards a
    point up and left of the middle (so it stays inside), then the outline on top."""
    m = "matrix(%s 0 0 %s %s %s)" % (fmt(s), fmt(s), fmt(px * (1 - s)), fmt(py * (1 - s)))
    out = '<path fill="%s" d="%s"/>\n  <path fill="%s" d="%s" transform="%s"/>' % (dark, d, light, d, m)
    if line:
        out += '\n  <path class="line" fill="none" d="%s"/>' % d
    return out


def circle_d(cx, cy, r):
    return "M %s %s A %s %s 0 1 1 %s %s A %s %s 0 1 1 %s %s Z" % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(cx + r), fmt(cy), fmt(r), fmt(r), fmt(cx - r), fmt(cy))


def ellipse_d(cx, cy, rx, ry):
    return "M %s %s A %s %s 0 1 1 %s %s A %s %s 0 1 1 %s %s Z" % (
        fmt(cx - rx), fmt(cy), fmt(rx), fmt(ry), fmt(cx + rx), fmt(cy), fmt(rx), fmt(ry), fmt(cx - rx), fmt(cy))


def ball(cx, cy, r, dark, light):
    """A round shaded ball with a highlight."""
    return (shaded(circle_d(cx, cy, r), dark, light, cx - r * 0.35, cy - r * 0.45) +
            '\n  <ellipse class="shine" cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(-35 %s %s)"/>' % (
                fmt(cx - r * 0.4), fmt(cy - r * 0.42), fmt(r * 0.32), fmt(r * 0.18), fmt(cx - r * 0.4), fmt(cy - r * 0.42)))


def shine(cx, cy, rx, ry, rot=-35):
    return '<ellipse class="shine" cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)"/>' % (
        fmt(cx), fmt(cy), fmt(rx), fmt(ry), fmt(rot), fmt(cx), fmt(cy))


def leaf(x, y, length, angle, fill="#6CC04A"):
    """A pointed-oval leaf from (x, y) in the direction angle (degrees, 0 = right), with a vein."""
    a = math.radians(angle)
    tx, ty = x + length * math.cos(a), y + length * math.sin(a)
    nx, ny = -math.sin(a) * length * 0.32, math.cos(a) * length * 0.32
    mx, my = (x + tx) / 2, (y + ty) / 2
    d = "M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (fmt(x), fmt(y), fmt(mx + nx), fmt(my + ny), fmt(tx), fmt(ty),
                                                   fmt(mx - nx), fmt(my - ny), fmt(x), fmt(y))
    vein = "M %s %s L %s %s" % (fmt(x), fmt(y), fmt(x + (tx - x) * 0.75), fmt(y + (ty - y) * 0.75))
    return ('<path class="line" stroke-width="4" fill="%s" d="%s"/>\n  <path fill="none" stroke="#4E9A33" '
            'stroke-width="3" stroke-linecap="round" d="%s"/>' % (fill, d, vein))


def stem(d, width=5):
    return ('<path fill="none" stroke="#5B3A29" stroke-width="%s" stroke-linecap="round" d="%s"/>\n'
            '  <path fill="none" stroke="#8A5A3C" stroke-width="%s" stroke-linecap="round" d="%s"/>') % (
                fmt(width + 5), d, fmt(width), d)


def seeds(points, fill, rx=2.6, ry=4.2, rot=None):
    out = []
    for x, y in points:
        r = rot if rot is not None else 0
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" transform="rotate(%s %s %s)"/>' % (
            fmt(x), fmt(y), fmt(rx), fmt(ry), fill, fmt(r), fmt(x), fmt(y)))
    return "\n  ".join(out)


def ring_seeds(cx, cy, r, n, fill, rx=2.4, ry=5):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" transform="rotate(%s %s %s)"/>' % (
            fmt(x), fmt(y), fmt(rx), fmt(ry), fill, fmt(math.degrees(a) + 90), fmt(x), fmt(y)))
    return "\n  ".join(out)


def pic(w, h, comment, parts, sw=5):
    body = "".join("  " + p + "\n" for p in parts if p)
    return svg(w, h, comment, body).replace("stroke-width: 6;", "stroke-width: %s;" % sw)


# Registration points: the whole fruit is centred in its 140 x 140 box, halves in 120 x 130, pieces in 64 x 64.
WHOLE, HALF, PIECE = (140, 140), (120, 130), (64, 64)

# ------------------------------------------------------------------ 1 strawberry
BERRY = "M 70 40 Q 100 30 119 50 Q 132 70 116 97 Q 98 124 70 131 Q 42 124 24 97 Q 8 70 21 50 Q 40 30 70 40 Z"
CROWN = ("M 70 46 Q 56 55 36 48 Q 46 38 57 37 Q 46 28 46 17 Q 61 19 70 31 Q 79 19 94 17 Q 94 28 83 37 "
         "Q 94 38 104 48 Q 84 55 70 46 Z")


def strawberry():
    pts = [(48, 62), (70, 57), (92, 62), (36, 82), (58, 78), (82, 78), (104, 82), (48, 100), (70, 98), (92, 100),
           (60, 116), (80, 116)]
    return pic(140, 140, "A red strawberry with golden seeds and a green leafy top.", [
        shadow(70, 131, 38), shaded(BERRY, "#C92F3F", "#E8414F", 52, 50),
        '<path class="shine" d="M 28 66 Q 32 50 50 46 Q 56 50 50 55 Q 40 59 38 72 Q 30 76 28 66 Z"/>',
        seeds(pts, "#FFE58A"), '<path class="line" stroke-width="4" fill="#6CC04A" d="%s"/>' % CROWN,
        stem("M 70 33 Q 71 20 79 11")])


def strawberry_half():
    outer = "M 60 34 Q 88 26 104 44 Q 114 62 100 88 Q 84 114 60 122 Q 36 114 20 88 Q 6 62 16 44 Q 32 26 60 34 Z"
    inner = "M 60 44 Q 82 38 94 52 Q 102 66 90 88 Q 78 106 60 112 Q 42 106 30 88 Q 18 66 26 52 Q 38 38 60 44 Z"
    core = "M 60 52 Q 70 60 68 80 Q 66 96 60 102 Q 54 96 52 80 Q 50 60 60 52 Z"
    return pic(120, 130, "Half a strawberry, cut lengthwise: red rim, pink flesh, a pale heart.", [
        shadow(60, 122, 34, 6), shaded(outer, "#C92F3F", "#E8414F", 44, 44),
        '<path fill="#FFB3C4" d="%s"/>' % inner, '<path fill="#FFE3EA" d="%s"/>' % core,
        seeds([(32, 60), (88, 60), (24, 80), (96, 80), (40, 104), (80, 104)], "#FFE58A", 2.2, 3.4),
        '<path class="line" fill="none" d="%s"/>' % outer,
        '<path class="line" stroke-width="4" fill="#6CC04A" d="M 60 38 Q 48 44 34 38 Q 44 28 60 30 Q 76 28 86 38 Q 72 44 60 38 Z"/>'])


def strawberry_piece():
    d = "M 32 14 Q 48 8 56 20 Q 60 32 50 44 Q 42 54 32 58 Q 22 54 14 44 Q 4 32 8 20 Q 16 8 32 14 Z"
    return pic(64, 64, "A strawberry slice: a small pink heart with a red rim.", [
        '<path fill="#E8414F" d="%s"/>' % d,
        '<path fill="#FFB3C4" d="%s" transform="matrix(0.72 0 0 0.72 9 9.5)"/>' % d,
        '<path fill="#FFE3EA" d="M 32 24 Q 37 32 35 42 Q 32 48 29 42 Q 27 32 32 24 Z"/>',
        '<path class="line" fill="none" d="%s"/>' % d], sw=4)


# ------------------------------------------------------------------ 2 banana
BANANA = ("M 22 44 Q 30 96 84 98 Q 112 98 126 78 Q 134 84 130 92 Q 116 124 76 124 Q 26 120 12 58 "
          "Q 12 46 22 44 Z")


def banana():
    return pic(140, 140, "A curved yellow banana with brown tips.", [
        shadow(74, 128, 48), shaded(BANANA, "#F0B93F", "#FFD66B", 40, 70, 0.9),
        '<path fill="none" stroke="#F0B93F" stroke-width="4" stroke-linecap="round" d="M 26 66 Q 44 106 96 110"/>',
        '<path class="shine" d="M 18 60 Q 20 50 24 52 Q 30 84 52 98 Q 40 96 30 86 Q 20 74 18 60 Z"/>',
        '<path class="line" fill="none" d="%s"/>' % BANANA,
        '<path class="line" stroke-width="4" fill="#7B4A2E" d="M 14 46 L 12 30 Q 18 26 24 30 L 24 46 Z"/>',
        '<circle cx="129" cy="86" r="4.5" fill="#7B4A2E"/>'])


def banana_half():
    d = "M 20 30 Q 26 80 74 88 L 80 112 Q 24 110 10 44 Q 10 32 20 30 Z"
    return pic(120, 130, "Half a banana: a yellow piece with its pale cut end.", [
        shadow(52, 116, 40, 6), shaded(d, "#F0B93F", "#FFD66B", 30, 60, 0.9),
        '<path class="line" fill="none" d="%s"/>' % d,
        '<ellipse class="line" cx="77" cy="100" rx="12" ry="14" fill="#FFF4C8" transform="rotate(-14 77 100)"/>',
        '<circle cx="77" cy="100" r="2.6" fill="#8A5A3C"/>',
        '<path class="line" stroke-width="4" fill="#7B4A2E" d="M 12 32 L 10 18 Q 16 14 22 18 L 22 32 Z"/>'])


def banana_piece():
    return pic(64, 64, "A banana slice: a cream disc with a yellow rim and brown seeds.", [
        '<circle class="line" cx="32" cy="32" r="24" fill="#FFD66B" stroke-width="4"/>',
        '<circle cx="32" cy="32" r="18" fill="#FFF4C8"/>',
        '<circle cx="32" cy="27" r="2.2" fill="#8A5A3C"/><circle cx="27.5" cy="35" r="2.2" fill="#8A5A3C"/>'
        '<circle cx="36.5" cy="35" r="2.2" fill="#8A5A3C"/>', shine(24, 22, 6, 3.5)], sw=4)


# ------------------------------------------------------------------ 3 kiwi
def kiwi():
    d = ellipse_d(70, 74, 54, 46)
    fuzz = [(40, 60), (56, 48), (78, 50), (98, 60), (48, 84), (70, 72), (92, 86), (60, 100), (84, 104), (30, 78),
            (108, 78)]
    return pic(140, 140, "A round brown fuzzy kiwi.", [
        shadow(70, 124, 44), shaded(d, "#8F5F33", "#B07A45", 50, 52),
        seeds(fuzz, "#7B4A2E", 1.6, 3.2, 20), shine(46, 52, 14, 7),
        '<path class="line" fill="none" d="%s"/>' % d,
        '<path class="line" stroke-width="4" fill="#7B4A2E" d="M 122 70 L 130 66 L 131 78 L 123 78 Z"/>'])


def kiwi_face(cx, cy, r):
    return ['<circle class="line" cx="%s" cy="%s" r="%s" fill="#9B6A3C"/>' % (fmt(cx), fmt(cy), fmt(r)),
            '<circle cx="%s" cy="%s" r="%s" fill="#8FD14F"/>' % (fmt(cx), fmt(cy), fmt(r - 6)),
            '<circle cx="%s" cy="%s" r="%s" fill="#B6E27A"/>' % (fmt(cx), fmt(cy), fmt(r * 0.55)),
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFBE8"/>' % (fmt(cx), fmt(cy), fmt(r * 0.3), fmt(r * 0.22)),
            ring_seeds(cx, cy, r * 0.42, 12, "#2E1A10", 1.6, 3.4), shine(cx - r * 0.45, cy - r * 0.5, r * 0.25, r * 0.12)]


def kiwi_half():
    return pic(120, 130, "Half a kiwi: a bright green face with a pale middle and a ring of black seeds.", [
        shadow(60, 116, 44, 6)] + kiwi_face(60, 66, 46))


def kiwi_piece():
    return pic(64, 64, "A small kiwi slice.", kiwi_face(32, 32, 25), sw=4)


# ------------------------------------------------------------------ 4 orange
def orange():
    dots = [(44, 62), (60, 52), (86, 56), (100, 74), (50, 90), (72, 74), (92, 100), (66, 106), (38, 80)]
    return pic(140, 140, "A round orange with a green leaf.", [
        shadow(70, 128, 44), ball(70, 78, 50, "#E8842A", "#FF9F43"),
        seeds(dots, "#E8842A", 1.8, 1.8), '<path class="line" fill="none" d="%s"/>' % circle_d(70, 78, 50),
        '<circle cx="70" cy="30" r="5" fill="#4E9A33"/>', leaf(72, 30, 34, -30)])


def orange_face(cx, cy, r, n=8):
    out = ['<circle class="line" cx="%s" cy="%s" r="%s" fill="#FF9F43"/>' % (fmt(cx), fmt(cy), fmt(r)),
           '<circle cx="%s" cy="%s" r="%s" fill="#FFF4E0"/>' % (fmt(cx), fmt(cy), fmt(r - 6))]
    for i in range(n):
        a0 = 2 * math.pi * (i + 0.08) / n
        a1 = 2 * math.pi * (i + 0.92) / n
        rr = r - 10
        out.append('<path fill="#FFB65C" d="M %s %s L %s %s A %s %s 0 0 1 %s %s Z"/>' % (
            fmt(cx + 3 * math.cos((a0 + a1) / 2)), fmt(cy + 3 * math.sin((a0 + a1) / 2)),
            fmt(cx + rr * math.cos(a0)), fmt(cy + rr * math.sin(a0)), fmt(rr), fmt(rr),
            fmt(cx + rr * math.cos(a1)), fmt(cy + rr * math.sin(a1))))
    out.append(shine(cx - r * 0.4, cy - r * 0.48, r * 0.26, r * 0.12))
    return out


def orange_half():
    return pic(120, 130, "Half an orange: juicy segments in an orange rim.", [shadow(60, 116, 44, 6)] + orange_face(60, 66, 46))


def orange_piece():
    d = "M 6 40 A 26 26 0 0 1 58 40 Z"
    return pic(64, 64, "An orange wedge.", [
        '<path fill="#FF9F43" d="%s"/>' % d, '<path fill="#FFB65C" d="M 13 38 A 19 19 0 0 1 51 38 Z"/>',
        '<path fill="none" stroke="#FFF4E0" stroke-width="2.5" d="M 32 38 L 20 24 M 32 38 L 32 19 M 32 38 L 44 24"/>',
        '<path class="line" fill="none" d="%s"/>' % d], sw=4)


# ------------------------------------------------------------------ 5 cherry
def cherry():
    return pic(140, 140, "Two shiny red cherries on joined green stems with a leaf.", [
        shadow(70, 130, 52), '<path fill="none" stroke="#5B3A29" stroke-width="10" stroke-linecap="round" '
        'd="M 44 92 Q 52 52 80 20 M 98 96 Q 94 54 80 20"/>',
        '<path fill="none" stroke="#6CC04A" stroke-width="4.5" stroke-linecap="round" d="M 44 92 Q 52 52 80 20 '
        'M 98 96 Q 94 54 80 20"/>', leaf(80, 20, 40, -20),
        ball(42, 100, 28, "#C92F3F", "#E8414F"), '<path class="line" fill="none" d="%s"/>' % circle_d(42, 100, 28),
        ball(100, 102, 26, "#C92F3F", "#E8414F"), '<path class="line" fill="none" d="%s"/>' % circle_d(100, 102, 26)])


def cherry_face(cx, cy, r):
    return ['<circle class="line" cx="%s" cy="%s" r="%s" fill="#C92F3F"/>' % (fmt(cx), fmt(cy), fmt(r)),
            '<circle cx="%s" cy="%s" r="%s" fill="#F26C93"/>' % (fmt(cx), fmt(cy), fmt(r - 7)),
            '<ellipse class="line" stroke-width="3" cx="%s" cy="%s" rx="%s" ry="%s" fill="#FBE3C1"/>' % (
                fmt(cx), fmt(cy + 1), fmt(r * 0.3), fmt(r * 0.38)),
            shine(cx - r * 0.45, cy - r * 0.5, r * 0.25, r * 0.12)]


def cherry_half():
    return pic(120, 130, "Half a cherry: deep pink flesh round a pale stone, with its stem.", [
        shadow(60, 116, 38, 6), stem("M 60 32 Q 64 18 76 10", 4)] + cherry_face(60, 70, 40))


def cherry_piece():
    return pic(64, 64, "A cherry half.", cherry_face(32, 32, 24), sw=4)


# ------------------------------------------------------------------ 6 blueberries
def crown(cx, cy, r):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<path fill="#2E3F80" d="%s"/>' % smooth_closed(pts, 0.2)


def blueberries():
    parts = [shadow(70, 128, 52), leaf(66, 46, 38, -140), leaf(74, 46, 36, -40)]
    for cx, cy, r in ((44, 92, 30), (98, 90, 30), (71, 66, 30)):
        parts += [ball(cx, cy, r, "#3A57B0", "#5B7FE0"), '<path class="line" fill="none" d="%s"/>' % circle_d(cx, cy, r),
                  crown(cx + r * 0.1, cy - r * 0.05, r * 0.3)]
    return pic(140, 140, "Three round blueberries with little star crowns and two leaves.", parts)


def berry_face(cx, cy, r):
    return ['<circle class="line" cx="%s" cy="%s" r="%s" fill="#3A57B0"/>' % (fmt(cx), fmt(cy), fmt(r)),
            '<circle cx="%s" cy="%s" r="%s" fill="#D9ECB0"/>' % (fmt(cx), fmt(cy), fmt(r - 6)),
            ring_seeds(cx, cy, r * 0.35, 7, "#A6C46E", 1.4, 2.6), shine(cx - r * 0.45, cy - r * 0.5, r * 0.25, r * 0.12)]


def blueberries_half():
    return pic(120, 130, "Halved blueberries: pale green flesh in blue skins.", [shadow(60, 118, 46, 6)] +
               berry_face(38, 88, 28) + berry_face(84, 84, 28) + berry_face(60, 44, 28))


def blueberries_piece():
    return pic(64, 64, "Half a blueberry.", berry_face(32, 32, 22), sw=4)


# ------------------------------------------------------------------ 7 pineapple
PINE = "M 70 44 Q 108 44 110 86 Q 110 130 70 132 Q 30 130 30 86 Q 32 44 70 44 Z"


def spikes(cx, base, w, h):
    pts = [(cx - w * 0.35, base), (cx - w * 0.6, base - h * 0.45), (cx - w * 0.2, base - h * 0.35), (cx - w * 0.25, base - h * 0.9),
           (cx, base - h * 0.45), (cx + w * 0.25, base - h), (cx + w * 0.2, base - h * 0.35), (cx + w * 0.6, base - h * 0.5),
           (cx + w * 0.35, base)]
    return '<path class="line" stroke-width="4" fill="#6CC04A" d="M %s Z"/>' % " L ".join(
        "%s %s" % (fmt(x), fmt(y)) for x, y in pts)


def pineapple():
    hatch = "M 38 66 L 92 126 M 48 52 L 106 114 M 66 46 L 110 92 M 102 66 L 48 126 M 92 52 L 34 114 M 74 46 L 30 92"
    return pic(140, 140, "A golden pineapple with a criss-cross skin and a spiky green crown.", [
        shadow(70, 132, 40), spikes(70, 50, 56, 48), shaded(PINE, "#F0B93F", "#FFD66B", 54, 66),
        '<path fill="none" stroke="#D9962A" stroke-width="3.5" stroke-linecap="round" d="%s"/>' % hatch,
        shine(48, 68, 10, 6), '<path class="line" fill="none" d="%s"/>' % PINE])


def pineapple_half():
    d = "M 60 40 Q 96 40 98 80 Q 98 120 60 122 Q 22 120 22 80 Q 24 40 60 40 Z"
    return pic(120, 130, "Half a pineapple, cut lengthwise: pale gold flesh and a light core.", [
        shadow(60, 122, 36, 6), spikes(60, 46, 46, 40), '<path fill="#D9962A" d="%s"/>' % d,
        '<path fill="#FFE58A" d="%s" transform="matrix(0.84 0 0 0.88 9.6 9.8)"/>' % d,
        '<path fill="#FFF4C8" d="M 60 52 Q 66 80 62 112 L 58 112 Q 54 80 60 52 Z"/>',
        '<path class="line" fill="none" d="%s"/>' % d])


def pineapple_piece():
    d = "M 10 50 L 32 10 L 54 50 Q 32 58 10 50 Z"
    return pic(64, 64, "A pineapple chunk.", [
        '<path fill="#FFE58A" d="%s"/>' % d, '<path fill="#D9962A" d="M 10 50 Q 32 58 54 50 L 51 44 Q 32 51 13 44 Z"/>',
        '<path class="line" fill="none" d="%s"/>' % d], sw=4)


# ------------------------------------------------------------------ 8 watermelon
def watermelon():
    d = ellipse_d(70, 78, 60, 46)
    stripes = "".join('<path fill="none" stroke="#3F8A2B" stroke-width="7" stroke-linecap="round" d="%s"/>' % s for s in (
        "M 40 40 Q 32 60 40 78 Q 48 96 40 116", "M 70 33 Q 62 56 70 78 Q 78 100 70 123",
        "M 100 40 Q 92 60 100 78 Q 108 96 100 116"))
    return pic(140, 140, "A green striped watermelon.", [
        shadow(70, 128, 50), shaded(d, "#4E9A33", "#6CC04A", 46, 56), stripes, shine(40, 54, 14, 7),
        '<path class="line" fill="none" d="%s"/>' % d,
        '<path fill="none" stroke="#5B3A29" stroke-width="5" stroke-linecap="round" d="M 130 74 Q 136 66 134 58"/>'])


def watermelon_half():
    outer = ellipse_d(60, 68, 50, 50)
    return pic(120, 130, "Half a watermelon: red with black seeds inside a white and green rind.", [
        shadow(60, 120, 44, 6), '<path fill="#4E9A33" d="%s"/>' % outer,
        '<circle cx="60" cy="68" r="44" fill="#FFF4E0"/>', '<circle cx="60" cy="68" r="40" fill="#E8414F"/>',
        '<circle cx="54" cy="62" r="32" fill="#F25E6B"/>',
        ring_seeds(60, 68, 26, 9, "#2E1A10", 2.6, 4.4), seeds([(60, 68)], "#2E1A10", 2.6, 4.4),
        shine(40, 46, 12, 6), '<path class="line" fill="none" d="%s"/>' % outer])


def watermelon_piece():
    d = "M 8 18 Q 32 12 56 18 L 32 58 Z"
    return pic(64, 64, "A watermelon wedge.", [
        '<path fill="#E8414F" d="%s"/>' % d, '<path fill="#6CC04A" d="M 8 18 Q 32 12 56 18 L 53 24 Q 32 19 11 24 Z"/>',
        seeds([(24, 30), (40, 30), (32, 42)], "#2E1A10", 2, 3.4), '<path class="line" fill="none" d="%s"/>' % d], sw=4)


# ------------------------------------------------------------------ 9 peach
PEACH = "M 70 46 Q 82 32 100 40 Q 126 54 122 88 Q 116 126 70 128 Q 24 126 18 88 Q 14 54 40 40 Q 58 32 70 46 Z"


def peach():
    return pic(140, 140, "A soft round peach with a pink blush, a crease and a leaf.", [
        shadow(70, 130, 44), shaded(PEACH, "#FF8FB1", "#FFBE8C", 48, 58),
        '<ellipse cx="96" cy="92" rx="20" ry="18" fill="#FF8FB1" fill-opacity="0.55"/>',
        '<path fill="none" stroke="#E8842A" stroke-width="4" stroke-linecap="round" d="M 70 48 Q 60 84 70 120"/>',
        shine(42, 62, 13, 7), '<path class="line" fill="none" d="%s"/>' % PEACH,
        stem("M 70 44 Q 70 34 74 28", 4), leaf(74, 30, 32, -25)])


def peach_half():
    d = circle_d(60, 70, 46)
    return pic(120, 130, "Half a peach: golden flesh with a brown stone in a pink rim.", [
        shadow(60, 118, 42, 6), '<path fill="#FF8FB1" d="%s"/>' % d, '<circle cx="60" cy="70" r="39" fill="#FFD66B"/>',
        '<circle cx="56" cy="66" r="30" fill="#FFE58A"/>',
        '<ellipse class="line" stroke-width="4" cx="60" cy="72" rx="15" ry="19" fill="#9B5B34"/>',
        '<path fill="none" stroke="#7B4A2E" stroke-width="2.5" d="M 54 60 Q 58 72 54 84 M 64 60 Q 68 72 64 84"/>',
        shine(40, 48, 12, 6), '<path class="line" fill="none" d="%s"/>' % d])


def peach_piece():
    d = "M 8 40 Q 10 12 32 10 Q 54 12 56 40 Q 32 30 8 40 Z"
    return pic(64, 64, "A peach wedge.", [
        '<path fill="#FFD66B" d="%s"/>' % d, '<path fill="#FF8FB1" d="M 8 40 Q 10 12 32 10 Q 14 18 13 38 Z"/>',
        '<path class="line" fill="none" d="%s"/>' % d], sw=4)


# ------------------------------------------------------------------ 10 grapes
GRAPES = [(46, 56), (70, 52), (94, 56), (34, 78), (58, 76), (82, 76), (106, 78), (46, 98), (70, 98), (94, 98),
          (58, 118), (82, 118)]


def grape_bunch(points, r=14):
    out = []
    for cx, cy in points:
        out += [ball(cx, cy, r, "#A883EE", "#C9A7FF"), '<path class="line" stroke-width="4" fill="none" d="%s"/>' % circle_d(cx, cy, r)]
    return out


def grapes():
    return pic(140, 140, "A bunch of lilac grapes with a stem and a leaf.", [
        shadow(70, 132, 34), stem("M 70 44 Q 70 28 64 18", 5), leaf(68, 30, 38, -20)] +
        grape_bunch([(x, y + 2) for x, y in GRAPES]))


def grapes_half():
    return pic(120, 130, "Half a bunch of grapes.", [
        shadow(60, 122, 34, 6), stem("M 60 38 Q 60 24 54 14", 4)] + grape_bunch(
            [(46, 50), (70, 50), (34, 72), (58, 72), (82, 72), (46, 94), (70, 94), (58, 114)], 13))


def grapes_piece():
    return pic(64, 64, "Half a grape: pale flesh in a lilac skin.", [
        '<circle class="line" cx="32" cy="32" r="22" fill="#A883EE" stroke-width="4"/>',
        '<circle cx="32" cy="32" r="16" fill="#E6F2C4"/>', seeds([(29, 32), (35, 32)], "#C8B070", 2, 4),
        shine(24, 22, 6, 3.5)], sw=4)


FRUITS = {
    1: ("strawberry", strawberry, strawberry_half, strawberry_piece),
    2: ("banana", banana, banana_half, banana_piece),
    3: ("kiwi", kiwi, kiwi_half, kiwi_piece),
    4: ("orange", orange, orange_half, orange_piece),
    5: ("cherry", cherry, cherry_half, cherry_piece),
    6: ("blueberries", blueberries, blueberries_half, blueberries_piece),
    7: ("pineapple", pineapple, pineapple_half, pineapple_piece),
    8: ("watermelon", watermelon, watermelon_half, watermelon_piece),
    9: ("peach", peach, peach_half, peach_piece),
    10: ("grapes", grapes, grapes_half, grapes_piece),
}
