"""Pictures of the frying station: the fryer with its switch, buttons and timer, the bubbling oil, the tray of
raw donuts, the three donut kinds in their raw, half-fried and fried colours, the skimmer that lifts them out,
the pointing hint and the home button. Writes assets/art/frying/*.svg; frying_layout.py writes the layout.
Pieces drawn in screen coordinates keep their top left corner as origin; the others are drawn about (0, 0)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "map_art"))
from common import svg, fmt, smooth_closed, LINE  # noqa: E402

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "frying")

CREAM, RED, RED_D, PINK = "#FFF4E0", "#E8414F", "#B5292F", "#FF8FB1"
BUTTER, ORANGE, MINT, SKY, SKY_D = "#FFD66B", "#FF9F43", "#7ED6B3", "#8FD3FF", "#5FB4EA"
LILAC, LEAF, LEAF_D, CHOC, WHITE = "#C9A7FF", "#6CC04A", "#4E9A33", "#7B4A2E", "#FFFFFF"
SHADOW = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#5B3A29" fill-opacity="0.18"/>\n'

# The dough in its three colours: raw, half fried, fried (the last as the decoration screen's donut).
DOUGH = {
    "raw": {"fill": "#FFF0D2", "shade": "#EFCF9C", "light": "#FFFFFF", "band": "#FFF0D2"},
    "half": {"fill": "#F8D592", "shade": "#E3AE66", "light": "#FFF0C9", "band": "#FFEBC4"},
    "fried": {"fill": "#F2B56B", "shade": "#D98E45", "light": "#FFD79A", "band": "#FFE6B8"},
}
DOUGH_PARAMS = ("fill", "shade", "light", "band")


def write(name, w, h, comment, body):
    os.makedirs(ART, exist_ok=True)
    with open(os.path.join(ART, name + ".svg"), "w") as f:
        f.write(svg(w, h, comment, body))


def at(x0, y0, body):
    """Body drawn in screen coordinates, for a picture whose top left corner is (x0, y0)."""
    return '<g transform="translate(%s %s)">\n%s</g>\n' % (fmt(-x0), fmt(-y0), body)


def centred(w, h, body):
    return '<g transform="translate(%s %s)">\n%s</g>\n' % (fmt(w / 2), fmt(h / 2), body)


def shine(x, y, rx, ry, rot=-25, op=0.35):
    return ('<ellipse cx="0" cy="0" rx="%s" ry="%s" fill="#FFFFFF" fill-opacity="%s" '
            'transform="translate(%s %s) rotate(%s)"/>\n' % (fmt(rx), fmt(ry), op, fmt(x), fmt(y), rot))


def rect(x, y, w, h, r, fill, cls="line", extra=""):
    return '<rect class="%s" x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" %s/>\n' % (
        cls, fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fill, extra)


def ell(cx, cy, rx, ry, fill, cls="line", extra=""):
    return '<ellipse class="%s" cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s/>\n' % (
        cls, fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill, extra)


def path(d, fill="none", cls="line", extra=""):
    return '<path class="%s" d="%s" fill="%s" %s/>\n' % (cls, d, fill, extra)


# ------------------------------------------------------------------ scene
def background():
    b = rect(0, 0, 800, 1280, 0, CREAM, "")
    for x in range(30, 800, 80):  # soft wallpaper stripes
        b += rect(x, 0, 34, 480, 0, "#FFE9CC", "")
    # bunting across the wall
    b += path("M 150 150 Q 400 215 650 150", "none", "", 'stroke="%s" stroke-width="5"' % LINE)
    cols = [RED, BUTTER, MINT, SKY, PINK, LILAC, ORANGE]
    for i in range(7):
        t = (i + 0.5) / 7
        x = 150 + 500 * t
        y = 150 + 65 * 2 * t * (1 - t) + 0 * t
        b += path("M %s %s L %s %s L %s %s Z" % (fmt(x - 26), fmt(y - 2), fmt(x + 26), fmt(y - 2), fmt(x), fmt(y + 46)),
                  cols[i], "line", 'stroke-width="4"')
    # tiled splashback behind the fryer
    b += rect(0, 470, 800, 440, 0, "#DDF2FF", "")
    for x in range(0, 800, 80):
        b += rect(x + 4, 474, 72, 72, 14, "#EAF7FF", "")
        for y in range(554, 900, 80):
            b += rect(x + 4, y, 72, 72, 14, "#EAF7FF", "")
    b += rect(-10, 462, 820, 16, 8, SKY, "line", 'stroke-width="4"')
    # a shelf with two jars (left) and a hanging ladle and spatula (right)
    b += SHADOW % (110, 432, 80, 8)
    b += rect(40, 300, 64, 120, 22, "#FFE3EC") + rect(36, 286, 72, 28, 12, PINK) + shine(60, 340, 9, 26, -8)
    b += rect(122, 330, 60, 90, 20, "#E9F8F1") + rect(118, 318, 68, 24, 10, MINT) + shine(140, 360, 8, 20, -8)
    b += ell(72, 372, 16, 12, RED, "line", 'stroke-width="4"') + ell(152, 386, 14, 9, BUTTER, "line", 'stroke-width="4"')
    b += rect(20, 420, 190, 22, 10, CHOC)
    b += rect(620, 262, 160, 16, 8, CHOC)
    b += path("M 662 278 L 662 390", "none", "line") + ell(662, 410, 30, 22, ORANGE) + shine(652, 402, 10, 6)
    b += path("M 736 278 L 736 370", "none", "line") + rect(712, 366, 48, 70, 16, LEAF)
    for y in (384, 404):
        b += path("M 724 %s L 748 %s" % (y, y), "none", "line", 'stroke-width="4"')
    # the worktop
    b += rect(-10, 900, 820, 400, 0, "#F2C48D", "line")
    b += rect(-10, 900, 820, 26, 0, "#F8D9AE", "line", 'stroke-width="4"')
    for y, x0, x1 in ((990, 40, 300), (1050, 480, 760), (1170, 60, 250), (1230, 520, 720), (1120, 600, 780)):
        b += path("M %s %s Q %s %s %s %s" % (x0, y, (x0 + x1) / 2, y + 8, x1, y), "none", "",
                  'stroke="#DDA66C" stroke-width="5" stroke-linecap="round"')
    write("bg", 800, 1280, "Frying station background: wall, bunting, splashback tiles, worktop", b)


def fryer():
    x0, y0 = 80, 255
    b = SHADOW % (400, 956, 300, 22)
    b += rect(176, 914, 64, 46, 16, CHOC) + rect(560, 914, 64, 46, 16, CHOC)
    b += rect(92, 566, 52, 36, 18, CHOC) + rect(656, 566, 52, 36, 18, CHOC)
    # back panel that holds the timer
    b += rect(236, 262, 328, 260, 46, SKY) + shine(282, 318, 18, 36, 20)
    # the tub
    b += path("M 128 548 L 128 880 Q 128 934 182 934 L 618 934 Q 672 934 672 880 L 672 548 Z", SKY)
    b += rect(606, 572, 50, 340, 25, SKY_D, "", 'fill-opacity="0.45"')
    b += rect(146, 610, 26, 260, 13, WHITE, "", 'fill-opacity="0.35"')
    b += ell(400, 548, 272, 88, "#CDEBFF") + ell(400, 552, 246, 72, "#5B3A29", "line", 'stroke-width="4"')
    b += path("M 170 520 Q 250 478 340 468", "none", "", 'stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="8" '
              'stroke-linecap="round"')
    # control panel
    b += rect(168, 676, 464, 190, 36, CREAM, "line", 'stroke-width="5"')
    for x in (190, 610):
        b += ell(x, 698, 6, 6, SKY_D, "", "") + ell(x, 844, 6, 6, SKY_D, "", "")
    for i in range(5):
        x = 336 + i * 32
        b += path("M %s 892 L %s 912" % (x, x), "none", "", 'stroke="%s" stroke-width="9" stroke-linecap="round"' % SKY_D)
    write("fryer", 640, 720, "The fryer: tub, back panel, basin, control panel (screen coordinates from 80, 255)",
          at(x0, y0, b))


def oil():
    w, h = 484, 132
    grad = ('<defs><radialGradient id="oil" cx="45%" cy="40%" r="60%">'
            '<stop offset="0%" stop-color="#FFE38A"/><stop offset="70%" stop-color="#FFC943"/>'
            '<stop offset="100%" stop-color="#F2A62C"/></radialGradient></defs>\n')
    b = ell(0, 0, 238, 62, "url(#oil)", "", 'stroke="#D98E1F" stroke-width="4"')
    b += path("M -170 -22 Q -90 -46 10 -44", "none", "", 'stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="9" '
              'stroke-linecap="round"')
    b += ell(120, 18, 44, 8, WHITE, "", 'fill-opacity="0.25"')
    write("oil", w, h, "Golden oil surface, origin at its middle", grad + centred(w, h, b))


def bubble():
    b = ell(0, 0, 15, 14, "#FFEDB0", "", 'stroke="#C9801A" stroke-width="4"') + ell(-5, -5, 4.5, 3.5, WHITE, "", "")
    write("bubble", 40, 40, "An oil bubble", centred(40, 40, b))


def steam():
    b = path("M 0 0 C -18 -20 18 -36 0 -56 C -16 -72 10 -88 0 -100", "none", "",
             'stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="12" stroke-linecap="round"')
    write("steam", 60, 110, "A wisp of steam, origin at its foot", '<g transform="translate(30 105)">\n%s</g>\n' % b)


def zone(name, w, h, comment):
    write(name, w, h, comment, rect(0, 0, w, h, 0, WHITE, "", 'fill-opacity="0"'))


# ------------------------------------------------------------------ donuts (templates, about 110 px)
def tmpl(p):
    return {k: "{{%s}}" % k for k in p}


def donut_ring():
    c = tmpl(DOUGH_PARAMS)
    b = SHADOW % (0, 40, 54, 9)
    b += ell(0, 10, 54, 36, c["shade"])
    b += path("M -52 12 Q 0 52 52 12", "none", "", 'stroke="%s" stroke-width="6" stroke-linecap="round"' % c["band"])
    b += ell(0, 0, 54, 36, c["fill"])
    b += ell(0, 2, 40, 25, c["light"], "", 'fill-opacity="0.5"')
    b += ell(0, 0, 17, 10, c["shade"], "line", 'stroke-width="5"') + path("M -15 4 Q 0 12 15 4", c["fill"], "", "")
    b += path("M -34 -18 Q -20 -30 0 -31", "none", "", 'stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="7" '
              'stroke-linecap="round"')
    write("donut_1", 124, 104, "Ring donut, colours as parameters, origin at its middle", centred(124, 104, b))


def donut_round():
    c = tmpl(DOUGH_PARAMS)
    b = SHADOW % (0, 42, 50, 9)
    b += ell(0, 2, 50, 42, c["shade"]) + ell(0, -4, 48, 35, c["fill"], "", "")
    b += ell(-4, -10, 34, 20, c["light"], "", 'fill-opacity="0.55"')
    b += path("M -49 6 Q 0 28 49 6", "none", "", 'stroke="%s" stroke-width="9" stroke-linecap="round"' % c["band"])
    b += ell(0, 2, 50, 42, "none")
    b += shine(-20, -18, 15, 9, -25, 0.5)
    write("donut_2", 116, 104, "Filled round donut, colours as parameters, origin at its middle", centred(116, 104, b))


def donut_twist():
    c = tmpl(DOUGH_PARAMS)
    b = SHADOW % (0, 30, 66, 8)
    b += rect(-68, -27, 136, 54, 27, c["fill"])
    b += path("M -56 6 Q 0 14 56 6 Q 66 8 64 14 Q 50 26 0 26 Q -50 26 -64 14 Q -66 8 -56 6 Z", c["shade"], "",
              'fill-opacity="0.7"')
    b += path("M -58 14 Q 0 30 58 14", "none", "", 'stroke="%s" stroke-width="4" stroke-linecap="round"' % c["band"])
    for i in range(5):
        x = -44 + 22 * i
        b += path("M %s -25 C %s -8 %s 8 %s 25" % (x - 8, x + 12, x - 10, x + 8), "none", "",
                  'stroke="#5B3A29" stroke-width="4" stroke-linecap="round" stroke-opacity="0.75"')
        b += ('<ellipse cx="0" cy="0" rx="4" ry="8" fill="%s" fill-opacity="0.9" transform="translate(%s -12) rotate(35)"/>\n'
              % (c["light"], x + 8))
    b += rect(-68, -27, 136, 54, 27, "none")
    write("donut_3", 150, 80, "Twisted cruller, colours as parameters, origin at its middle", centred(150, 80, b))


# ------------------------------------------------------------------ tray, spot, skimmer, oil marks
def tray():
    w, h = 420, 200
    b = SHADOW % (0, 84, 196, 16)
    b += rect(-196, -84, 392, 164, 40, RED) + rect(-170, -64, 340, 120, 26, PINK, "line", 'stroke-width="4"')
    b += rect(-186, -16, 14, 32, 7, "#FFD2DE", "", "") + rect(172, -16, 14, 32, 7, "#FFD2DE", "", "")
    b += path("M -150 -50 L 40 -50", "none", "", 'stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="8" '
              'stroke-linecap="round"')
    write("tray", w, h, "Baking tray, origin at its middle", centred(w, h, b))


def spot():
    w, h = 460, 210
    b = path(smooth_closed([(-214, -86), (0, -94), (214, -86), (220, 0), (212, 88), (0, 94), (-212, 88), (-220, 0)], 0.4),
             WHITE)
    for x in range(-190, 200, 48):
        b += rect(x, -90, 24, 180, 0, RED, "", 'fill-opacity="0.28"')
    for y in range(-80, 90, 48):
        b += rect(-214, y, 428, 24, 0, RED, "", 'fill-opacity="0.28"')
    b += path(smooth_closed([(-214, -86), (0, -94), (214, -86), (220, 0), (212, 88), (0, 94), (-212, 88), (-220, 0)], 0.4))
    b += rect(-176, -70, 352, 140, 34, "none", "", 'stroke="#5B3A29" stroke-opacity="0.3" stroke-width="6" '
              'stroke-dasharray="18 14" stroke-linecap="round"')
    write("spot", w, h, "Gingham cloth where the tray stands, with the tray's dashed outline; origin at its middle",
          centred(w, h, b))


def skimmer():
    w, h = 440, 300
    b = path("M 120 -20 L 196 -104", "none", "", 'stroke="%s" stroke-width="20" stroke-linecap="round"' % LINE)
    b += path("M 120 -20 L 196 -104", "none", "", 'stroke="#CFE6F5" stroke-width="9" stroke-linecap="round"')
    b += rect(170, -150, 40, 70, 18, ORANGE, "line", 'transform="rotate(42 190 -115)"')
    for i, (dx, dy) in enumerate([(-70, 62), (-10, 74), (56, 66)]):
        b += path("M %s %s q -9 14 0 20 q 9 -6 0 -20 Z" % (dx, dy), BUTTER, "line", 'stroke-width="3"')
    b += ell(0, 10, 150, 56, "#CFE6F5")
    for x in range(-120, 140, 30):
        b += path("M %s -30 L %s 50" % (x, x), "none", "", 'stroke="%s" stroke-width="3" stroke-opacity="0.7"' % SKY_D)
    for y in (-20, 10, 40):
        b += path("M -140 %s L 140 %s" % (y, y), "none", "", 'stroke="%s" stroke-width="3" stroke-opacity="0.7"' % SKY_D)
    b += ell(0, 10, 150, 56, "none")
    write("skimmer", w, h, "Wire skimmer that lifts the fried donuts; origin at the basket's middle",
          '<g transform="translate(200 190)">\n%s</g>\n' % b)


def ripples():
    w, h = 460, 110
    b = ""
    for x, y in ((-140, 0), (0, 10), (140, 0)):
        b += ell(x, y + 14, 66, 22, "none", "", 'stroke="#FFF3C4" stroke-width="5" stroke-opacity="0.9"')
    write("ripples", w, h, "Rings in the oil around three donuts; origin at the middle", centred(w, h, b))


def dips():
    w, h = 460, 110
    b = ""
    for x, y in ((-140, 0), (0, 10), (140, 0)):
        b += path("M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (x - 56, y + 14, x, y + 28, x + 56, y + 14, x, y + 40,
                                                            x - 56, y + 14), "#FFC943", "", 'fill-opacity="0.9"')
        b += path("M %s %s Q %s %s %s %s" % (x - 52, y + 16, x, y + 30, x + 52, y + 16), "none", "",
                  'stroke="#FFF3C4" stroke-width="4" stroke-linecap="round"')
    write("dips", w, h, "The oil over the lower edge of three donuts lying in it; origin at the middle", centred(w, h, b))


# ------------------------------------------------------------------ controls
def round_button(name, top, base, icon, comment):
    b = SHADOW % (0, 58, 56, 10) + ell(0, 8, 60, 58, base) + ell(0, 0, 60, 56, top) + shine(-24, -24, 18, 11, -30)
    write(name, 140, 140, comment, centred(140, 140, b + icon))


def buttons():
    play = path("M -16 -24 L 26 0 L -16 24 Z", WHITE, "line", 'stroke-width="5"')
    round_button("btn_on", LEAF, LEAF_D, play, "Green start button with a play triangle, origin at its middle")
    stop = rect(-20, -20, 40, 40, 8, WHITE, "line", 'stroke-width="5"')
    round_button("btn_off", RED, RED_D, stop, "Red stop button with a square, origin at its middle")


def power_icon(col, width=9):
    s = 'stroke="%s" stroke-width="%s" stroke-linecap="round"' % (col, width)
    return path("M -17 -14 A 24 24 0 1 0 17 -14", "none", "", s) + path("M 0 -30 L 0 -4", "none", "", s)


def switch():
    w = h = 170
    off = SHADOW % (0, 62, 60, 10) + ell(0, 8, 62, 60, "#A883EE") + ell(0, 0, 62, 58, LILAC) + shine(-26, -26, 18, 11)
    write("switch_off", w, h, "Main switch off: lilac knob with the power sign", centred(w, h, off + power_icon(LINE)))
    rays = ""
    for i in range(12):
        a = math.radians(i * 30)
        rays += path("M %s %s L %s %s" % (fmt(74 * math.cos(a)), fmt(74 * math.sin(a)), fmt(82 * math.cos(a)),
                                         fmt(82 * math.sin(a))), "none", "",
                     'stroke="%s" stroke-width="8" stroke-linecap="round"' % ORANGE)
    on = SHADOW % (0, 62, 60, 10) + ell(0, 0, 72, 70, BUTTER, "", 'fill-opacity="0.45"') + rays
    on += ell(0, 8, 62, 60, ORANGE) + ell(0, 0, 62, 58, BUTTER) + shine(-26, -26, 18, 11)
    on += power_icon(LINE, 15) + power_icon(WHITE, 8)
    write("switch_on", w, h, "Main switch on: glowing butter knob", centred(w, h, on))


def timer():
    w = h = 176
    b = SHADOW % (0, 80, 64, 8) + rect(-14, -88, 28, 22, 8, RED) + ell(0, 0, 80, 80, RED)
    b += ell(0, 0, 64, 64, CREAM, "line", 'stroke-width="5"') + shine(-44, -44, 12, 7)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        b += ell(54 * math.cos(a), 54 * math.sin(a), 3.5, 3.5, LINE, "", "")
    write("timer_face", w, h, "Round frying timer, origin at its middle", centred(w, h, b))
    a0, a1 = math.radians(-90), math.radians(-60)
    wedge = "M 0 0 L %s %s A 50 50 0 0 1 %s %s Z" % (fmt(50 * math.cos(a0)), fmt(50 * math.sin(a0)),
                                                       fmt(50 * math.cos(a1)), fmt(50 * math.sin(a1)))
    write("timer_wedge", 120, 120, "One twelfth of the timer filling up, origin at the dial's middle",
          centred(120, 120, path(wedge, ORANGE, "", 'stroke="%s" stroke-width="1"' % ORANGE)))
    hand = path("M 0 6 L 0 -46", "none", "", 'stroke="%s" stroke-width="8" stroke-linecap="round"' % LINE)
    hand += ell(0, 0, 10, 10, RED, "line", 'stroke-width="4"')
    write("timer_hand", 120, 120, "Timer hand, origin at the dial's middle", centred(120, 120, hand))


# ------------------------------------------------------------------ hint, home, end popup, balloons
def hint():
    # A white glove pointing down; its fingertip is the origin.
    b = rect(-40, -176, 76, 42, 16, "#FFF7EE")
    b += path("M -28 -156 L 24 -156", "none", "", 'stroke="#E6D9CC" stroke-width="6" stroke-linecap="round"')
    b += rect(-46, -142, 86, 86, 34, WHITE)
    b += ('<ellipse class="line" cx="0" cy="0" rx="14" ry="27" fill="#FFFFFF" '
          'transform="translate(-46 -92) rotate(-28)"/>\n')
    for x in (18, 32):
        b += path("M %s -74 Q %s -60 %s -56" % (x, x + 6, x - 2), "none", "", 'stroke="#D9CFE6" stroke-width="5" '
                  'stroke-linecap="round"')
    b += rect(-17, -96, 34, 100, 17, WHITE)
    b += path("M -8 -20 Q 0 -14 8 -20", "none", "", 'stroke="#D9CFE6" stroke-width="4" stroke-linecap="round"')
    b += shine(-24, -116, 10, 18, 20, 0.6)
    write("hint_hand", 130, 200, "Pointing glove of the hints, origin at the fingertip",
          '<g transform="translate(68 190)">\n%s</g>\n' % b)
    ring = ell(0, 0, 46, 46, "none", "", 'stroke="#5B3A29" stroke-opacity="0.35" stroke-width="14"')
    ring += ell(0, 0, 46, 46, "none", "", 'stroke="#FFFFFF" stroke-width="8"')
    write("hint_ring", 120, 120, "Ripple under the pointing glove, origin at its middle", centred(120, 120, ring))


def home():
    b = SHADOW % (0, 62, 54, 10) + ell(0, 6, 62, 60, "#57BE97") + ell(0, 0, 62, 58, MINT) + shine(-26, -26, 18, 11)
    b += path("M -34 -2 L 0 -32 L 34 -2", "none", "", 'stroke="%s" stroke-width="18" stroke-linecap="round" '
              'stroke-linejoin="round"' % LINE)
    b += rect(-24, -8, 48, 40, 6, WHITE, "line", 'stroke-width="5"') + rect(-8, 10, 16, 22, 4, RED, "line",
                                                                              'stroke-width="4"')
    b += path("M -34 -2 L 0 -32 L 34 -2", "none", "", 'stroke="%s" stroke-width="8" stroke-linecap="round" '
              'stroke-linejoin="round"' % RED)
    write("home", 140, 140, "Home button: a little house on a mint disc, origin at its middle", centred(140, 140, b))


def end_card():
    b = rect(6, 6, 488, 388, 48, CREAM) + rect(6, 6, 488, 70, 36, BUTTER, "line", 'stroke-width="5"')
    pts = []
    for i in range(10):
        r = 80 if i % 2 == 0 else 36
        a = math.radians(-90 + i * 36)
        pts.append((250 + r * math.cos(a), 210 + r * math.sin(a)))
    b += path(smooth_closed(pts, 0.15), BUTTER) + shine(226, 180, 14, 9)
    write("end_card", 500, 400, "End card (never shown): a cream card with a star", b)


def balloons():
    b = ""
    for x, y, col in ((-60, -20, RED), (0, -50, SKY), (60, -14, LEAF)):
        b += path("M %s %s Q %s %s %s 110" % (x, y + 56, x - 10, y + 100, 0), "none", "line", 'stroke-width="4"')
        b += ell(x, y, 44, 54, col) + shine(x - 16, y - 20, 10, 16, 20)
    write("balloons", 240, 280, "Balloons (never shown), origin at the knot", centred(240, 280, b))


ALL = [background, fryer, oil, bubble, steam, donut_ring, donut_round, donut_twist, tray, spot, skimmer, ripples, dips,
       buttons, switch, timer, hint, home, end_card, balloons]

if __name__ == "__main__":
    for fn in ALL:
        fn()
    zone("zone_oil", 420, 110, "Invisible area over the oil that catches the raw tray")
    zone("hit", 70, 70, "Invisible hit box of the carrying cursor")
    import frying_layout
    frying_layout.main()
