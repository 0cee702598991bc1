"""Pictures of the dough station: the kitchen, the bowl in two halves (the dough sits between them), the six
dough stages, the ingredients on the table (full and used), what pours into the bowl, the hint hand, the home
button and the never-shown end popup. Each function returns (width, height, svg text)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "map_art"))
from common import svg, fmt, smooth_closed, twinkle_path  # noqa: E402

LINE = "#5B3A29"
EXTRA = """    .thin { stroke: #5B3A29; stroke-width: 4; stroke-linejoin: round; stroke-linecap: round; }
    .shade { fill: #5B3A29; fill-opacity: 0.18; }
"""


def pic(w, h, comment, body):
    return w, h, svg(w, h, comment, body, extra_style=EXTRA)


def shine(cx, cy, rx, ry, rot=-35, op=0.35):
    return ('  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" fill-opacity="%s" transform="rotate(%s %s %s)"/>\n'
            % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), op, rot, fmt(cx), fmt(cy)))


# ------------------------------------------------------------------ the kitchen
def background():
    b = '  <rect x="0" y="0" width="800" height="450" fill="#FFF4E0"/>\n'
    for x in range(0, 800, 80):  # soft wallpaper stripes
        b += '  <rect x="%d" y="0" width="40" height="450" fill="#FFE3EC"/>\n' % (x + 20)
    # window with sky, sun and a cloud, curtains at both sides
    b += """  <rect x="262" y="82" width="276" height="256" rx="30" fill="#5B3A29" fill-opacity="0.12"/>
  <rect class="line" x="256" y="74" width="276" height="256" rx="30" fill="#FFFFFF"/>
  <rect x="278" y="96" width="232" height="212" rx="18" fill="#BFE8FF"/>
  <circle cx="330" cy="150" r="30" fill="#FFD66B"/>
  <circle cx="322" cy="142" r="10" fill="#FFFFFF" fill-opacity="0.5"/>
  <path fill="#FFFFFF" d="M 386 246 Q 384 222 408 222 Q 416 198 442 206 Q 462 196 472 218 Q 494 222 490 246 Z"/>
  <path fill="#6CC04A" d="M 278 270 Q 330 240 394 262 Q 450 240 510 266 L 510 290 Q 510 308 492 308 L 296 308 Q 278 308 278 290 Z"/>
  <rect class="line" x="278" y="96" width="232" height="212" rx="18" fill="none" stroke-width="5"/>
  <rect class="thin" x="388" y="96" width="12" height="212" fill="#FFFFFF"/>
  <rect class="thin" x="278" y="196" width="232" height="12" fill="#FFFFFF"/>
  <rect class="line" x="232" y="56" width="324" height="26" rx="13" fill="#C98A55"/>
"""
    for side in (-1, 1):  # curtains, tied back
        cx = 400 + side * 158
        pts = [(cx - 40 * side, 66), (cx + 38 * side, 66), (cx + 30 * side, 190), (cx + 46 * side, 330), (cx - 6 * side, 336),
               (cx - 14 * side, 200), (cx - 44 * side, 190)]
        b += '  <path class="line" fill="#FF8FB1" d="%s"/>\n' % smooth_closed(pts, 0.35)
        b += '  <path d="M %s 80 Q %s 140 %s 184" stroke="#FFFFFF" stroke-opacity="0.4" stroke-width="8" stroke-linecap="round" fill="none"/>\n' % (
            fmt(cx - 10 * side), fmt(cx - 4 * side), fmt(cx + 6 * side))
        b += '  <rect class="thin" x="%s" y="184" width="48" height="18" rx="9" fill="#E8414F"/>\n' % fmt(cx - 24 + 4 * side)
    # shelves with jars and a little plant
    b += """  <rect class="line" x="24" y="300" width="190" height="18" rx="8" fill="#C98A55"/>
  <rect class="line" x="586" y="300" width="190" height="18" rx="8" fill="#C98A55"/>
  <rect class="thin" x="46" y="232" width="62" height="68" rx="16" fill="#E3F3FF"/>
  <rect class="thin" x="42" y="220" width="70" height="18" rx="8" fill="#E8414F"/>
  <circle cx="64" cy="262" r="11" fill="#C98A55" class="thin"/>
  <circle cx="88" cy="280" r="10" fill="#C98A55" class="thin"/>
  <path class="thin" fill="#FF9F43" d="M 138 300 L 132 256 L 190 256 L 184 300 Z"/>
  <path class="thin" fill="#6CC04A" d="M 161 256 Q 138 226 150 206 Q 166 222 161 256 Q 170 214 190 214 Q 190 240 161 256 Z"/>
  <rect class="thin" x="612" y="244" width="56" height="56" rx="14" fill="#FFFFFF"/>
  <rect class="thin" x="608" y="232" width="64" height="16" rx="8" fill="#C9A7FF"/>
  <rect class="thin" x="690" y="226" width="60" height="74" rx="16" fill="#FFFFFF"/>
  <rect class="thin" x="686" y="214" width="68" height="16" rx="8" fill="#7ED6B3"/>
  <circle cx="720" cy="266" r="14" fill="#FF8FB1"/>
"""
    # the rail under the wall and the table top
    b += '  <rect x="0" y="420" width="800" height="30" fill="#7ED6B3"/>\n'
    b += '  <rect x="0" y="446" width="800" height="834" fill="#F2C48D"/>\n'
    for i, y in enumerate(range(446, 1280, 140)):
        if i % 2:
            b += '  <rect x="0" y="%d" width="800" height="140" fill="#EDB87C"/>\n' % y
        b += '  <path d="M 0 %d L 800 %d" stroke="#D29A5E" stroke-width="4"/>\n' % (y, y)
        for gx in (120 + 230 * (i % 2), 520 - 160 * (i % 2)):  # a few grain curls
            b += ('  <path d="M %d %d Q %d %d %d %d Q %d %d %d %d" stroke="#D9A066" stroke-width="4" fill="none" '
                  'stroke-linecap="round"/>\n' % (gx, y + 70, gx + 30, y + 50, gx + 60, y + 70, gx + 90, y + 90, gx + 120, y + 70))
    b += '  <rect x="0" y="440" width="800" height="16" fill="#C98A55"/>\n'
    b += '  <path d="M 0 456 L 800 456" stroke="#5B3A29" stroke-width="5"/>\n'
    b += '  <path d="M 0 420 L 800 420" stroke="#5B3A29" stroke-width="5"/>\n'
    # a round mat under the bowl, its shadow, and a napkin under the eggs
    b += """  <ellipse cx="400" cy="920" rx="300" ry="92" fill="#5B3A29" fill-opacity="0.12"/>
  <ellipse class="line" cx="400" cy="912" rx="300" ry="92" fill="#7ED6B3"/>
  <ellipse cx="400" cy="912" rx="262" ry="74" fill="#A8E6CC"/>
  <ellipse class="shade" cx="400" cy="930" rx="186" ry="26"/>
"""
    for cx in (240, 560):
        b += ('  <rect class="thin" x="%d" y="1090" width="200" height="120" rx="26" fill="#FFFFFF" '
              'transform="rotate(%d %d 1150)"/>\n' % (cx - 100, -4 if cx < 400 else 4, cx))
        for k in range(4):
            b += ('  <rect x="%d" y="%d" width="36" height="120" fill="#FF8FB1" fill-opacity="0.7" '
                  'transform="rotate(%d %d 1150)"/>\n' % (cx - 84 + 48 * k, 1090, -4 if cx < 400 else 4, cx))
        b += ('  <rect class="thin" x="%d" y="1090" width="200" height="120" rx="26" fill="none" '
              'transform="rotate(%d %d 1150)"/>\n' % (cx - 100, -4 if cx < 400 else 4, cx))
    return pic(800, 1280, "The dough station's kitchen: a window with curtains, shelves, a wooden table with a mat "
               "for the bowl and napkins for the eggs.", b)


# ------------------------------------------------------------------ the bowl
BOWL_RX, BOWL_RY = 210, 60


def bowl_back():
    body = """  <ellipse class="line" cx="220" cy="70" rx="210" ry="60" fill="#4FA8DE"/>
  <ellipse cx="220" cy="86" rx="168" ry="38" fill="#6CBDEB"/>
"""
    return pic(440, 140, "Inside of the mixing bowl, drawn behind the dough.", body)


def bowl_front():
    lip = "M 20 70 A 210 60 0 0 0 440 70"
    body = """  <rect class="line" x="150" y="250" width="160" height="28" rx="12" fill="#5FB4E8"/>
  <path fill="#8FD3FF" d="%(lip)s C 440 180 360 252 300 262 L 160 262 C 100 252 20 180 20 70 Z"/>
  <path fill="#6FC0EE" d="M 440 70 C 440 180 360 252 300 262 L 250 262 C 330 240 400 180 410 118 Z"/>
  <circle cx="120" cy="190" r="12" fill="#FFFFFF" fill-opacity="0.7"/>
  <circle cx="200" cy="222" r="12" fill="#FFFFFF" fill-opacity="0.7"/>
  <circle cx="290" cy="214" r="12" fill="#FFFFFF" fill-opacity="0.7"/>
  <circle cx="360" cy="168" r="12" fill="#FFFFFF" fill-opacity="0.7"/>
  <circle cx="240" cy="164" r="12" fill="#FFFFFF" fill-opacity="0.7"/>
  <circle cx="160" cy="150" r="10" fill="#FFFFFF" fill-opacity="0.7"/>
%(shine)s  <path d="%(lip)s" stroke="#C6ECFF" stroke-width="16" fill="none"/>
  <path class="line" fill="none" d="%(lip)s C 440 180 360 252 300 262 L 160 262 C 100 252 20 180 20 70"/>
""" % dict(lip=lip, shine=shine(78, 150, 16, 44, 20, 0.4))
    return pic(460, 290, "Front of the mixing bowl: a sky-blue bowl with white dots; the dough shows above its lip.", body)


def mound(stage):
    """Dough stage 1..6: flour, + sugar, + powder, + egg, + egg, + milk. Wider, higher, yellower, smoother."""
    w = [230, 246, 258, 276, 292, 312][stage - 1]
    h = [66, 74, 80, 88, 94, 104][stage - 1]
    fill = ["#FFFFFF", "#FFFFFF", "#FFFCF4", "#FFF1BF", "#FFE48F", "#FFD66B"][stage - 1]
    shade = ["#ECE5D9", "#ECE5D9", "#EDE4D4", "#F2DA92", "#F1C95E", "#EDB94A"][stage - 1]
    bumps = [0.16, 0.15, 0.14, 0.1, 0.06, 0.0][stage - 1]
    cx, base = 170, 140
    pts = []
    for i in range(15):
        a = math.pi + math.pi * i / 14
        r = 1 + bumps * math.sin(i * 2.3 + stage) * (0.4 + 0.6 * math.sin(math.pi * i / 14))
        pts.append((cx + w / 2 * math.cos(a) * (1 + bumps * 0.3 * math.sin(i * 1.7)), base + h * math.sin(a) * r))
    pts += [(cx + w / 2, base + 14), (cx, base + 22), (cx - w / 2, base + 14)]
    d = smooth_closed(pts, 0.45)
    b = '  <path fill="%s" d="%s"/>\n' % (fill, d)
    b += '  <path fill="%s" d="M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z"/>\n' % (
        shade, fmt(cx - w / 2), fmt(base - 6), fmt(cx), fmt(base - h * 0.45), fmt(cx + w / 2), fmt(base - 6),
        fmt(cx + w / 2), fmt(base + 14), fmt(cx), fmt(base + 22), fmt(cx - w / 2), fmt(base + 14))
    if stage in (2, 3):  # sugar crystals glinting on the heap
        for k, (x, y) in enumerate([(-60, -30), (-20, -52), (24, -44), (62, -24), (0, -20), (-36, -12), (40, -8)]):
            b += ('  <rect x="-5" y="-5" width="10" height="10" rx="2" fill="#FFFFFF" stroke="#9CCBE6" stroke-width="2.5" '
                  'transform="translate(%s %s) rotate(%d)"/>\n' % (fmt(cx + x), fmt(base + y), 20 + 25 * k))
    if stage == 3:  # the powder, lilac specks
        for x, y in [(-46, -40), (10, -60), (50, -40), (-10, -34), (30, -18), (-64, -14)]:
            b += '  <circle cx="%s" cy="%s" r="5" fill="#D9C6FF"/>\n' % (fmt(cx + x), fmt(base + y))
    if stage in (4, 5):  # egg stirred in: yolk swirls
        b += '  <path d="M %s %s Q %s %s %s %s Q %s %s %s %s" stroke="#FFC23D" stroke-width="10" fill="none" stroke-linecap="round"/>\n' % (
            fmt(cx - 70), fmt(base - 30), fmt(cx - 30), fmt(base - h + 10), fmt(cx + 4), fmt(base - 44),
            fmt(cx + 40), fmt(base - 20), fmt(cx + 76), fmt(base - 40))
        if stage == 5:
            b += '  <path d="M %s %s Q %s %s %s %s" stroke="#FFC23D" stroke-width="8" fill="none" stroke-linecap="round"/>\n' % (
                fmt(cx - 40), fmt(base - 16), fmt(cx), fmt(base - 4), fmt(cx + 30), fmt(base - 60))
    b += shine(cx - w * 0.22, base - h * 0.62, w * 0.12, h * 0.14, -25, 0.45 if stage == 6 else 0.35)
    if stage == 6:
        b += shine(cx - w * 0.05, base - h * 0.86, 9, 6, 0, 0.5)
    b += '  <path class="line" fill="none" stroke-width="5" d="%s"/>\n' % d
    names = ["a heap of flour", "flour with sugar", "flour, sugar and baking powder", "with one egg stirred in",
             "with both eggs", "a smooth, golden dough"]
    return pic(340, 170, "Dough in the bowl, stage %d: %s." % (stage, names[stage - 1]), b)


# ------------------------------------------------------------------ the ingredients
def flour(state):
    """state: 'full' (tied sack), 'open' (pouring) or 'used' (slumped, flour spilled)."""
    top = 86 if state == "used" else 42
    b = '  <ellipse class="shade" cx="75" cy="172" rx="60" ry="8"/>\n' if state != "open" else ""
    body = ("M 22 168 Q 10 %d 26 %d Q 36 %d 48 %d L 102 %d Q 114 %d 124 %d Q 140 %d 128 168 Q 75 178 22 168 Z"
            % (top + 68, top + 28, top + 6, top, top, top + 6, top + 28, top + 68))
    ruffle = "M 42 %d L 36 %d Q 56 %d 75 %d Q 94 %d 114 %d L 108 %d Z" % (top + 4, top - 24, top - 14, top - 26, top - 14, top - 24, top + 4)
    b += '  <path class="line" fill="#F3DDB3" d="%s"/>\n' % body
    b += '  <path fill="#E6C995" d="M 118 %d Q 136 %d 128 168 Q 100 174 84 172 Q 122 150 118 %d Z"/>\n' % (top + 40, top + 90, top + 40)
    b += '  <path class="line" fill="#F8E8C8" d="%s"/>\n' % ruffle
    if state == "full":
        b += '  <rect class="thin" x="40" y="%d" width="70" height="12" rx="6" fill="#E8414F"/>\n' % (top - 4)
    else:
        b += '  <ellipse class="thin" cx="75" cy="%d" rx="30" ry="9" fill="#FFFFFF"/>\n' % (top - 14)
    ly = top + 44 if state != "used" else top + 22
    b += '  <rect class="thin" x="42" y="%d" width="66" height="54" rx="14" fill="#8FD3FF"/>\n' % ly
    b += '  <path d="M 75 %d L 75 %d" stroke="#5B3A29" stroke-width="4" stroke-linecap="round"/>\n' % (ly + 48, ly + 10)
    for k in range(3):  # a wheat ear
        y = ly + 14 + 11 * k
        for side in (-1, 1):
            b += ('  <ellipse cx="%s" cy="%d" rx="9" ry="5" fill="#FFD66B" stroke="#5B3A29" stroke-width="2.5" '
                  'transform="rotate(%d %s %d)"/>\n' % (fmt(75 + side * 9), y, side * 35, fmt(75 + side * 9), y))
    b += shine(40, top + 60, 9, 24, 10)
    if state == "used":
        b += '  <path class="thin" fill="#FFFFFF" d="M 112 170 Q 116 152 132 154 Q 146 156 146 170 Z"/>\n'
        b += '  <circle cx="22" cy="164" r="5" fill="#FFFFFF"/><circle cx="10" cy="170" r="4" fill="#FFFFFF"/>\n'
    what = {"full": "a tied paper sack of flour with a wheat ear on a blue label",
            "open": "the flour sack open, flour at its mouth (pouring)",
            "used": "the flour sack emptier and slumped, flour spilled beside it"}[state]
    return pic(150, 180, "Ingredient 1, " + what + ".", b)


def sugar(state):
    """A pink sugar bowl: 'full' heaped with sugar, 'used' empty."""
    b = '  <ellipse class="shade" cx="85" cy="150" rx="62" ry="8"/>\n'
    b += '  <rect class="line" x="56" y="130" width="58" height="18" rx="7" fill="#E8708F"/>\n'
    b += '  <ellipse class="line" cx="85" cy="80" rx="66" ry="14" fill="%s"/>\n' % ("#FFFFFF" if state == "full" else "#E8708F")
    if state == "full":
        heap = smooth_closed([(22, 82), (40, 52), (66, 34), (90, 28), (116, 38), (140, 58), (148, 82), (85, 90)], 0.45)
        b += '  <path class="line" fill="#FFFFFF" d="%s"/>\n' % heap
        b += '  <path fill="#ECE5D9" d="M 30 78 Q 85 58 142 78 L 148 84 L 24 84 Z"/>\n'
        for k, (x, y) in enumerate([(54, 60), (84, 44), (112, 58), (70, 74), (100, 72), (128, 76), (40, 76)]):
            b += ('  <rect x="-5" y="-5" width="10" height="10" rx="2" fill="#FFFFFF" stroke="#9CCBE6" stroke-width="2.5" '
                  'transform="translate(%d %d) rotate(%d)"/>\n' % (x, y, 15 + 30 * k))
        b += shine(64, 50, 12, 6, -20, 0.6)
    else:
        b += '  <ellipse cx="85" cy="84" rx="52" ry="8" fill="#D65E7E"/>\n'
        b += '  <rect x="72" y="80" width="7" height="7" rx="2" fill="#FFFFFF"/><rect x="96" y="82" width="6" height="6" rx="2" fill="#FFFFFF"/>\n'
    b += '  <path fill="#FF8FB1" d="M 19 80 A 66 14 0 0 0 151 80 Q 146 138 85 140 Q 24 138 19 80 Z"/>\n'
    b += '  <path fill="#F27399" d="M 151 80 Q 146 138 85 140 L 70 139 Q 130 126 140 88 Z"/>\n'
    for x, y in [(46, 104), (78, 118), (112, 108), (94, 96), (60, 126)]:
        b += '  <circle cx="%d" cy="%d" r="7" fill="#FFFFFF" fill-opacity="0.75"/>\n' % (x, y)
    b += shine(36, 100, 8, 16, 15)
    b += '  <path class="line" fill="none" d="M 19 80 A 66 14 0 0 0 151 80 Q 146 138 85 140 Q 24 138 19 80"/>\n'
    b += '  <path d="M 19 80 A 66 14 0 0 0 151 80" stroke="#FFC2D4" stroke-width="5" fill="none"/>\n'
    return pic(170, 160, "Ingredient 2, a pink sugar bowl %s." % ("heaped with sugar" if state == "full" else "now empty"), b)


def powder(state):
    """A lilac tin of baking powder: 'full' with its red lid on, 'used' with the lid off beside it, 'pour' open."""
    b = '  <ellipse class="shade" cx="66" cy="162" rx="54" ry="8"/>\n' if state != "pour" else ""
    b += '  <rect class="line" x="18" y="42" width="96" height="118" rx="16" fill="#C9A7FF"/>\n'
    b += '  <path fill="#B08BF0" d="M 90 42 L 98 42 Q 114 42 114 58 L 114 144 Q 114 160 98 160 L 70 160 Q 96 150 90 42 Z"/>\n'
    b += '  <rect class="thin" x="30" y="74" width="72" height="60" rx="14" fill="#FFFFFF"/>\n'
    # the label: a little cake rising, bubbles above it
    b += '  <path class="thin" fill="#FF9F43" d="M 46 124 L 50 106 L 82 106 L 86 124 Z"/>\n'
    b += '  <path class="thin" fill="#FFD66B" d="M 46 107 Q 46 88 66 88 Q 86 88 86 107 Z"/>\n'
    b += '  <circle cx="54" cy="80" r="4" fill="#8FD3FF"/><circle cx="76" cy="78" r="5" fill="#8FD3FF"/>\n'
    if state == "full":
        b += '  <rect class="line" x="12" y="22" width="108" height="28" rx="12" fill="#E8414F"/>\n'
        b += '  <rect x="26" y="28" width="40" height="7" rx="3.5" fill="#FFFFFF" fill-opacity="0.45"/>\n'
    else:
        b += '  <ellipse class="line" cx="66" cy="44" rx="48" ry="10" fill="#5E4A86"/>\n'
        b += '  <ellipse cx="66" cy="46" rx="30" ry="5" fill="#FFFFFF"/>\n'
    if state == "used":
        b += '  <rect class="line" x="104" y="130" width="50" height="26" rx="10" fill="#E8414F" transform="rotate(-10 129 143)"/>\n'
    b += shine(32, 64, 7, 18, 0)
    w = 160 if state == "used" else 132
    what = {"full": "with its red lid on", "used": "open, the lid beside it", "pour": "open, pouring"}[state]
    return pic(w, 172, "Ingredient 3, a lilac tin of baking powder with a rising cake on its label, " + what + ".", b)


EGG = "M 60 8 C 96 8 112 66 110 94 C 108 128 86 146 60 146 C 34 146 12 128 10 94 C 8 66 24 8 60 8 Z"


def egg(state):
    """'table' standing with a shadow, 'held' on the cursor, 'used' two empty shell halves."""
    if state == "used":
        b = '  <ellipse class="shade" cx="60" cy="150" rx="52" ry="7"/>\n'
        b += '  <path class="line" fill="#F6D7B0" d="M 8 132 Q 6 100 26 96 L 32 108 L 40 98 L 48 110 L 56 100 Q 62 132 40 146 Q 12 148 8 132 Z"/>\n'
        b += '  <path class="line" fill="#F6D7B0" d="M 112 134 Q 114 104 94 100 L 88 112 L 80 102 L 72 114 L 66 104 Q 58 134 80 148 Q 108 150 112 134 Z"/>\n'
        return pic(120, 160, "Ingredient 4 or 5 used: two empty egg shells.", b)
    b = '  <ellipse class="shade" cx="60" cy="150" rx="46" ry="7"/>\n' if state == "table" else ""
    b += '  <path fill="#F6D7B0" d="%s"/>\n' % EGG
    b += '  <path fill="#E9BF8E" d="M 110 94 C 108 128 86 146 60 146 C 44 146 30 140 22 130 C 60 140 100 120 104 70 Q 110 82 110 94 Z"/>\n'
    b += shine(40, 42, 12, 22, 25, 0.55)
    b += '  <circle cx="30" cy="78" r="4" fill="#FFFFFF" fill-opacity="0.55"/>\n'
    b += '  <path class="line" fill="none" d="%s"/>\n' % EGG
    return pic(120, 160 if state == "table" else 154, "Ingredient 4 and 5, a brown egg%s." % (
        " standing on the table" if state == "table" else " held in the hand"), b)


def shell(side):
    s = -1 if side == "left" else 1
    x0 = 36
    pts = "M %d 10 L %d 22 L %d 14 L %d 28 L %d 20" % (x0 - 30 * s, x0 - 18 * s, x0 - 6 * s, x0 + 6 * s, x0 + 18 * s)
    d = pts + " Q %d 70 %d 86 Q %d 86 %d 10 Z" % (x0 + 28 * s, x0, x0 - 34 * s, x0 - 30 * s)
    return pic(72, 96, "Half an egg shell (%s) opening over the bowl." % side, '  <path class="line" fill="#F6D7B0" d="%s"/>\n' % d)


def yolk():
    white = smooth_closed([(12, 40), (30, 14), (64, 10), (98, 20), (108, 44), (90, 66), (52, 70), (20, 62)], 0.5)
    b = '  <path class="line" fill="#FFFFFF" stroke-width="5" d="%s"/>\n' % white
    b += '  <circle class="line" cx="58" cy="40" r="22" fill="#FFB727" stroke-width="5"/>\n'
    b += shine(50, 32, 8, 5, -30, 0.6)
    return pic(120, 80, "An egg yolk in its white, dropping into the bowl.", b)


def milk(state):
    """A milk bottle: 'full', 'used' (half empty) or 'pour' (without a table shadow)."""
    body = "M 44 28 L 76 28 L 78 56 Q 106 70 106 104 L 106 178 Q 106 192 92 192 L 28 192 Q 14 192 14 178 L 14 104 Q 14 70 42 56 Z"
    b = '  <ellipse class="shade" cx="60" cy="194" rx="54" ry="8"/>\n' if state != "pour" else ""
    b += '  <path fill="#FFFFFF" d="%s"/>\n' % body
    if state == "used":
        b += '  <path fill="#DDF1FF" d="M 44 28 L 76 28 L 78 56 Q 106 70 106 104 L 106 126 Q 84 118 60 126 Q 36 134 14 126 L 14 104 Q 14 70 42 56 Z"/>\n'
    b += '  <rect x="22" y="90" width="12" height="90" rx="6" fill="#E3F3FF"/>\n'
    b += '  <rect class="thin" x="26" y="120" width="68" height="54" rx="14" fill="#8FD3FF"/>\n'
    b += '  <path class="thin" fill="#FFFFFF" d="M 60 130 Q 74 148 74 156 Q 74 168 60 168 Q 46 168 46 156 Q 46 148 60 130 Z"/>\n'
    b += '  <path class="line" fill="none" d="%s"/>\n' % body
    b += '  <rect class="line" x="38" y="8" width="44" height="26" rx="9" fill="#8FD3FF"/>\n'
    b += '  <rect x="46" y="13" width="16" height="6" rx="3" fill="#FFFFFF" fill-opacity="0.6"/>\n'
    what = {"full": "full", "used": "half empty", "pour": "pouring"}[state]
    return pic(120, 204, "Ingredient 6, a milk bottle with a blue cap and a milk drop on its label, %s." % what, b)


# ------------------------------------------------------------------ what pours into the bowl
def stream():
    d = "M 4 6 Q 20 0 36 6 Q 30 40 34 80 Q 30 116 28 148 Q 20 152 12 148 Q 10 116 6 80 Q 10 40 4 6 Z"
    b = '  <path fill="{{fill}}" stroke="{{edge}}" stroke-width="4" stroke-linejoin="round" d="%s"/>\n' % d
    b += '  <path d="M 14 14 Q 12 60 16 120" stroke="#FFFFFF" stroke-width="5" stroke-opacity="0.7" fill="none" stroke-linecap="round"/>\n'
    return pic(40, 156, "A stream pouring down (flour or milk, by its colours); it grows from its top.", b)


def grains():
    b = ""
    for k in range(12):
        x = 20 + 14 * math.sin(k * 1.9)
        y = 6 + k * 12.5
        b += ('  <rect x="-6" y="-6" width="12" height="12" rx="3" fill="#FFFFFF" stroke="#7FB6D6" stroke-width="3" '
              'transform="translate(%s %s) rotate(%d)"/>\n' % (fmt(x), fmt(y), 30 * k))
    return pic(40, 156, "Sugar grains falling in a stream.", b)


def powder_fall():
    b = ""
    for k in range(14):
        x = 20 + 12 * math.sin(k * 2.3)
        b += '  <circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" stroke="#B9A3E8" stroke-width="2.5"/>\n' % (
            fmt(x), fmt(8 + k * 8.5), fmt(4 + (k % 3)))
    return pic(40, 130, "Baking powder shaken out of the tin in little puffs.", b)


def puff():
    d = smooth_closed([(14, 56), (12, 34), (32, 16), (56, 20), (76, 8), (100, 22), (110, 46), (96, 70), (60, 76), (30, 72)], 0.5)
    b = '  <path fill="{{fill}}" stroke="{{edge}}" stroke-width="4" stroke-linejoin="round" d="%s"/>\n' % d
    b += shine(42, 34, 14, 8, -15, 0.7)
    return pic(124, 86, "A puff of dust rising from the bowl (flour or powder, by its colours).", b)


def spoon():
    b = '  <rect class="line" x="24" y="6" width="18" height="180" rx="9" fill="#D9A066"/>\n'
    b += '  <rect x="28" y="14" width="5" height="150" rx="2.5" fill="#FFFFFF" fill-opacity="0.35"/>\n'
    b += '  <ellipse class="line" cx="33" cy="212" rx="26" ry="36" fill="#D9A066"/>\n'
    b += '  <ellipse cx="30" cy="206" rx="14" ry="22" fill="#C08650"/>\n'
    return pic(66, 256, "A wooden spoon stirring the dough.", b)


# ------------------------------------------------------------------ hints, buttons, the end popup
def hand():
    """A white gloved hand pointing up; its fingertip is the picture's origin (40, 8)."""
    b = """  <rect x="32" y="14" width="36" height="140" rx="18" fill="#5B3A29" fill-opacity="0.18" transform="translate(6 6)"/>
  <rect class="line" x="24" y="4" width="32" height="92" rx="16" fill="#FFFFFF"/>
  <rect class="line" x="14" y="66" width="88" height="74" rx="32" fill="#FFFFFF"/>
  <path class="thin" fill="none" d="M 56 80 Q 62 92 58 104 M 76 80 Q 82 92 78 104 M 96 86 Q 98 96 94 104"/>
  <path class="line" fill="#FFFFFF" d="M 16 96 Q 0 84 6 70 Q 14 60 30 78 L 34 96 Z"/>
  <rect class="line" x="22" y="128" width="74" height="34" rx="12" fill="#C9A7FF"/>
  <path d="M 30 142 L 88 142" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>
"""
    return pic(110, 170, "Hint: a white gloved hand pointing up; it pulses where the child must act.", b)


def home_button():
    b = """  <ellipse class="shade" cx="60" cy="109.6" rx="41.6" ry="8.3"/>
  <circle cx="60" cy="56" r="52" fill="#FF9F43"/>
  <path fill="#EC8628" d="M 10 70.4 A 52 52 0 0 0 110 70.4 A 65 65 0 0 1 10 70.4 Z"/>
  <ellipse class="shine" cx="38.2" cy="30" rx="18.7" ry="10.4" transform="rotate(-35 38.2 30)"/>
  <circle class="line" cx="60" cy="56" r="52" fill="none"/>
  <path d="M 28 56 L 60 28 L 92 56 Z" fill="#5B3A29" stroke="#5B3A29" stroke-width="12" stroke-linejoin="round"/>
  <rect x="38" y="52" width="44" height="34" fill="#5B3A29" stroke="#5B3A29" stroke-width="12" stroke-linejoin="round"/>
  <path d="M 28 56 L 60 28 L 92 56 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"/>
  <rect x="38" y="52" width="44" height="34" fill="#FFFFFF"/>
  <rect x="53" y="64" width="14" height="22" rx="4" fill="#E8414F"/>
"""
    return pic(120, 120, "Home: an orange round button with a white house.", b)


def end_card():
    b = """  <rect x="10" y="18" width="480" height="340" rx="50" fill="#2E1A10" fill-opacity="0.3"/>
  <rect class="line" x="6" y="6" width="480" height="340" rx="50" fill="#FFF4E0"/>
  <rect x="34" y="34" width="424" height="150" rx="36" fill="#FBE3C1"/>
  <path class="line" fill="#FFD66B" d="M 246 50 L 268 98 L 320 104 L 282 138 L 292 190 L 246 164 L 200 190 L 210 138 L 172 104 L 224 98 Z"/>
"""
    return pic(496, 366, "End card of the dough station (never shown): a star on a cream card.", b)


def balloon():
    b = """  <path d="M 45 118 Q 36 140 50 156 Q 60 168 46 178" stroke="#5B3A29" stroke-width="3" fill="none" stroke-linecap="round"/>
  <ellipse class="line" cx="45" cy="60" rx="40" ry="52" fill="{{fill}}"/>
  <path class="thin" fill="{{fill}}" d="M 38 112 L 52 112 L 45 122 Z"/>
"""
    b += shine(30, 38, 10, 18, 20, 0.45)
    return pic(90, 182, "A balloon of the end balloons (never shown).", b)


def hitbox():
    return pic(70, 70, "The cursor's test box (drawn transparent).", '  <circle cx="35" cy="35" r="33" fill="#FFFFFF"/>\n')


def drop_zone():
    return pic(300, 110, "The bowl's target (drawn transparent).", '  <ellipse cx="150" cy="55" rx="148" ry="53" fill="#FFFFFF"/>\n')


def sparkle_small():
    b = '  <path fill="#FFFFFF" stroke="#5B3A29" stroke-width="3" stroke-linejoin="round" d="%s"/>\n' % twinkle_path(24, 24, 22)
    return pic(48, 48, "A white twinkle on the finished dough.", b)
