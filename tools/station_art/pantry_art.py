"""The ingredients of the fridge and the market shelf, drawn once so that an item, its grey silhouette on the
fridge table and its copy in the shopping cart always have the same outline. Every picture is drawn on its
own canvas with the item centred; `mono` draws the flat silhouette (no details, grey fill, a soft rim)."""
import math, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "map_art"))
from common import fmt, smooth_closed, LINE  # noqa: E402

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")

SHADE = "#DCD2C8"      # silhouette fill
SHADE_LINE = "#B3A597"  # silhouette rim


def svg(w, h, comment, body, width=5):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
            '  <!-- %s -->\n'
            '  <style>\n'
            '    .line { stroke: %s; stroke-width: %s; stroke-linejoin: round; stroke-linecap: round; }\n'
            '    .mono { stroke: %s; stroke-width: 11; stroke-linejoin: round; stroke-linecap: round; }\n'
            '    .shine { fill: #FFFFFF; fill-opacity: 0.35; }\n'
            '  </style>\n' % (fmt(w), fmt(h), fmt(w), fmt(h), comment, LINE, fmt(width), SHADE_LINE)) + body + '</svg>\n'


def write(folder, name, text):
    out = os.path.join(ART, folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + ".svg"), "w") as f:
        f.write(text)


class Pen:
    """Collects the shapes of one item; in mono mode fills turn grey, the rim turns soft grey, details vanish."""

    def __init__(self, mono):
        self.mono = mono
        self.out = []
        self.fills = []  # mono: the plain fills, drawn over every rim so that only the outer edge shows

    def shape(self, tag, fill, **attrs):
        a = "".join(' %s="%s"' % (k.replace("_", "-"), fmt(v)) for k, v in attrs.items())
        if self.mono:
            self.out.append('  <%s class="mono" fill="%s"%s/>\n' % (tag, SHADE, a))
            self.fills.append('  <%s fill="%s" stroke="%s" stroke-width="2"%s/>\n' % (tag, SHADE, SHADE, a))
        else:
            self.out.append('  <%s class="line" fill="%s"%s/>\n' % (tag, fill, a))

    def path(self, d, fill):
        self.shape("path", fill, d=d)

    def detail(self, text):
        """Drawn on the item only (labels, highlights, inner lines)."""
        if not self.mono:
            self.out.append("  " + text + "\n")

    def ground(self, cx, cy, rx, ry=8):
        if not self.mono:
            self.out.append('  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#5B3A29" fill-opacity="0.18"/>\n'
                            % (fmt(cx), fmt(cy), fmt(rx), fmt(ry)))

    def text(self):
        return "".join(self.out + self.fills)


def poly(points):
    return "M " + " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in points) + " Z"


def rrect(x, y, w, h, r):
    return ("M %s %s H %s Q %s %s %s %s V %s Q %s %s %s %s H %s Q %s %s %s %s V %s Q %s %s %s %s Z" % tuple(
        fmt(v) for v in (x + r, y, x + w - r, x + w, y, x + w, y + r, y + h - r, x + w, y + h, x + w - r, y + h,
                         x + r, x, y + h, x, y + h - r, y + r, x, y, x + r, y)))


def drop_path(cx, cy, r):
    return ("M %s %s C %s %s %s %s %s %s A %s %s 0 1 1 %s %s C %s %s %s %s %s %s Z" % tuple(fmt(v) for v in (
        cx, cy - 2.1 * r, cx + 0.3 * r, cy - 1.5 * r, cx + r, cy - 0.9 * r, cx + r, cy,
        r, r, cx - r, cy, cx - r, cy - 0.9 * r, cx - 0.3 * r, cy - 1.5 * r, cx, cy - 2.1 * r)))


# ---- the fridge's five -------------------------------------------------------------------------------

def milk_carton(mono=False):
    """A white carton with a sky-blue gable top, a milk drop and a wave."""
    w, h = 124, 178
    p = Pen(mono)
    p.ground(62, 168, 50)
    p.path(poly([(86, 62), (110, 50), (110, 156), (86, 168)]), "#D6ECFA")           # side
    p.path(rrect(16, 62, 70, 106, 6), "#FFFFFF")                                       # front
    p.path(poly([(86, 62), (110, 50), (76, 18), (51, 28)]), "#5FB4E6")               # gable side
    p.path(poly([(16, 62), (51, 26), (86, 62)]), "#8FD3FF")                            # gable front
    p.path(poly([(44, 14), (76, 4), (80, 18), (48, 28)]), "#5FB4E6")                   # ridge
    p.detail('<path fill="#8FD3FF" d="M 19 138 Q 35 126 51 138 T 83 138 L 83 162 Q 83 165 80 165 L 22 165 '
             'Q 19 165 19 162 Z"/>')
    p.detail('<path class="line" fill="#FFFFFF" stroke-width="4" d="%s"/>' % drop_path(51, 108, 15))
    p.detail('<path fill="#8FD3FF" d="%s"/>' % drop_path(51, 108, 9))
    p.detail('<rect class="shine" x="23" y="70" width="10" height="60" rx="5"/>')
    p.detail('<path d="M 16 62 L 51 26 L 86 62" fill="none" stroke="#5B3A29" stroke-width="4" '
             'stroke-linejoin="round" stroke-linecap="round"/>')
    return w, h, p.text()


def egg_tray(mono=False):
    """Four eggs sitting in a cardboard tray."""
    w, h = 200, 128
    p = Pen(mono)
    p.ground(100, 118, 88)
    eggs = [(40, "#FFF4E0"), (80, "#F6D2A8"), (120, "#FFF4E0"), (160, "#F6D2A8")]
    for cx, fill in eggs:
        p.shape("ellipse", fill, cx=cx, cy=50, rx=20, ry=27)
    tray = [(10, 64)]
    for i in range(4):
        x0 = 10 + i * 45
        tray += [(x0 + 10, 74), (x0 + 22.5, 78), (x0 + 35, 74), (x0 + 45, 64)]
    tray += [(182, 110), (18, 110)]
    p.path(poly(tray), "#E9B77C")
    for cx, _ in eggs:
        p.detail('<ellipse class="shine" cx="%s" cy="38" rx="6" ry="10" transform="rotate(-20 %s 38)"/>'
                 % (fmt(cx - 7), fmt(cx - 7)))
    for x in (55, 100, 145):
        p.detail('<path d="M %s 82 L %s 106" stroke="#C98F52" stroke-width="4" stroke-linecap="round"/>' % (x, x))
    p.detail('<path d="M 24 96 L 176 96" stroke="#F5CF9F" stroke-width="5" stroke-linecap="round"/>')
    return w, h, p.text()


def butter_dish(mono=False):
    """A block of butter on a little blue dish, a curl on top."""
    w, h = 168, 112
    p = Pen(mono)
    p.ground(84, 102, 74)
    p.shape("ellipse", "#8FD3FF", cx=84, cy=88, rx=76, ry=16)
    p.path(poly([(30, 46), (120, 46), (120, 88), (30, 88)]), "#FFD66B")                  # front
    p.path(poly([(120, 46), (146, 30), (146, 72), (120, 88)]), "#F2BC3D")                # side
    p.path(poly([(30, 46), (56, 30), (146, 30), (120, 46)]), "#FFE89E")                  # top
    p.detail('<path class="line" fill="#FFF2C4" stroke-width="4" d="M 70 38 Q 80 22 96 30 Q 104 36 94 40 '
             'Q 84 42 86 34"/>')
    p.detail('<rect class="shine" x="38" y="54" width="30" height="9" rx="4.5"/>')
    p.detail('<path d="M 18 92 Q 84 108 150 92" fill="none" stroke="#5FB4E6" stroke-width="4" '
             'stroke-linecap="round"/>')
    return w, h, p.text()


def cream_pot(mono=False):
    """A pink pot of whipped cream with a tall swirl."""
    w, h = 136, 150
    p = Pen(mono)
    p.ground(68, 140, 50)
    p.path(poly([(22, 78), (114, 78), (102, 136), (34, 136)]), "#FF8FB1")
    swirl = [(24, 80), (14, 66), (26, 52), (38, 56), (40, 40), (56, 32), (66, 38), (68, 20), (80, 10),
             (86, 24), (94, 36), (104, 42), (104, 56), (116, 60), (122, 72), (112, 82)]
    p.path(smooth_closed(swirl, 0.55), "#FFFFFF")
    p.shape("rect", "#FF8FB1", x=16, y=76, width=104, height=16, rx=8)
    p.detail('<path d="M 36 60 Q 60 70 92 58 M 52 42 Q 68 48 84 40" fill="none" stroke="#E8DCCF" '
             'stroke-width="4" stroke-linecap="round"/>')
    p.detail('<circle cx="52" cy="112" r="6" fill="#FFFFFF" fill-opacity="0.7"/>')
    p.detail('<circle cx="68" cy="118" r="6" fill="#FFFFFF" fill-opacity="0.7"/>')
    p.detail('<circle cx="84" cy="112" r="6" fill="#FFFFFF" fill-opacity="0.7"/>')
    p.detail('<rect class="shine" x="30" y="96" width="9" height="30" rx="4.5"/>')
    return w, h, p.text()


def cheese_wedge(mono=False):
    """A wedge of yellow cheese with round holes."""
    w, h = 160, 124
    p = Pen(mono)
    p.ground(80, 114, 68)
    p.path(poly([(18, 58), (130, 58), (130, 104), (18, 104)]), "#FFC53D")               # front
    p.path(poly([(130, 58), (146, 44), (146, 90), (130, 104)]), "#F0A81E")              # rind end
    p.path(poly([(18, 58), (128, 14), (146, 44), (130, 58)]), "#FFE07A")                # top
    for cx, cy, r in ((44, 80, 9), (80, 90, 7), (104, 74, 10), (66, 70, 5)):
        p.detail('<circle cx="%s" cy="%s" r="%s" fill="#E8A21A"/>' % (cx, cy, r))
    p.detail('<ellipse cx="96" cy="36" rx="10" ry="5" fill="#F0B73A"/>')
    p.detail('<ellipse cx="66" cy="46" rx="7" ry="3.5" fill="#F0B73A"/>')
    p.detail('<path class="shine" d="M 30 56 L 110 24 L 116 30 L 42 58 Z"/>')
    return w, h, p.text()


# ---- the market shelf's five ---------------------------------------------------------------------------

def flour_sack(mono=False):
    """A cream sack of flour, tied at the top, with an ear of wheat on it."""
    w, h = 140, 168
    p = Pen(mono)
    p.ground(70, 158, 56)
    sack = [(28, 50), (20, 90), (18, 130), (30, 152), (70, 156), (110, 152), (122, 130), (120, 90), (112, 50),
            (96, 40), (70, 44), (44, 40)]
    p.path(smooth_closed(sack, 0.5), "#FFF4E0")
    p.path(smooth_closed([(44, 42), (36, 20), (52, 12), (70, 22), (88, 12), (104, 20), (96, 42), (70, 36)], 0.5),
           "#FFF4E0")
    p.shape("rect", "#E8414F", x=40, y=34, width=60, height=12, rx=6)
    p.detail('<path d="M 70 134 L 70 72" stroke="#E0A54A" stroke-width="5" stroke-linecap="round"/>')
    for i, y in enumerate((80, 94, 108)):
        p.detail('<ellipse cx="60" cy="%s" rx="9" ry="5" fill="#FFC53D" stroke="#C98F2A" stroke-width="3" '
                 'transform="rotate(-35 60 %s)"/>' % (y, y))
        p.detail('<ellipse cx="80" cy="%s" rx="9" ry="5" fill="#FFC53D" stroke="#C98F2A" stroke-width="3" '
                 'transform="rotate(35 80 %s)"/>' % (y, y))
    p.detail('<ellipse cx="70" cy="68" rx="5" ry="9" fill="#FFC53D" stroke="#C98F2A" stroke-width="3"/>')
    p.detail('<path class="shine" d="M 34 70 Q 28 100 34 130 L 42 128 Q 38 100 42 72 Z"/>')
    p.detail('<circle cx="102" cy="140" r="4" fill="#FFFFFF"/><circle cx="112" cy="126" r="3" fill="#FFFFFF"/>')
    return w, h, p.text()


def sugar_jar(mono=False):
    """A glass jar of white sugar cubes with a pink lid."""
    w, h = 128, 160
    p = Pen(mono)
    p.ground(64, 150, 50)
    p.path(rrect(18, 40, 92, 108, 22), "#E6F6FF")
    p.detail('<rect x="26" y="78" width="76" height="62" rx="14" fill="#FFFFFF"/>')
    for x, y, r in ((30, 100, -8), (56, 96, 6), (82, 100, -4), (42, 120, 4), (70, 118, -6), (34, 80, 10),
                    (62, 76, -5), (86, 80, 8)):
        p.detail('<rect x="%s" y="%s" width="20" height="20" rx="4" fill="#FFFFFF" stroke="#BFAFA0" '
                 'stroke-width="3" transform="rotate(%s %s %s)"/>' % (x, y, r, x + 10, y + 10))
    p.detail('<path d="%s" fill="none" class="line"/>' % rrect(18, 40, 92, 108, 22))
    p.shape("rect", "#FF8FB1", x=26, y=18, width=76, height=28, rx=10)
    p.detail('<rect class="shine" x="34" y="22" width="36" height="8" rx="4"/>')
    p.detail('<rect class="shine" x="26" y="50" width="10" height="56" rx="5"/>')
    return w, h, p.text()


def egg_basket(mono=False):
    """Three eggs in a little wicker basket with a handle."""
    w, h = 160, 150
    p = Pen(mono)
    p.ground(80, 140, 64)
    p.path("M 26 80 Q 26 8 80 8 Q 134 8 134 80 L 122 80 Q 122 22 80 22 Q 38 22 38 80 Z", "#D99A5B")
    for cx, cy, fill in ((54, 70, "#FFF4E0"), (106, 70, "#F6D2A8"), (80, 60, "#FFFFFF")):
        p.shape("ellipse", fill, cx=cx, cy=cy, rx=21, ry=28)
    p.path("M 14 82 L 146 82 L 130 134 Q 128 138 122 138 L 38 138 Q 32 138 30 134 Z", "#E9B77C")
    p.detail('<path d="M 22 100 L 138 100 M 28 118 L 132 118" stroke="#C98F52" stroke-width="4" '
             'stroke-linecap="round"/>')
    for x in (46, 68, 92, 114):
        p.detail('<path d="M %s 86 L %s 134" stroke="#C98F52" stroke-width="3" stroke-linecap="round"/>' % (x, x - 2))
    p.detail('<ellipse class="shine" cx="72" cy="46" rx="6" ry="10" transform="rotate(-20 72 46)"/>')
    p.detail('<rect x="14" y="78" width="132" height="12" rx="6" fill="#F5CF9F" class="line"/>')
    return w, h, p.text()


def milk_bottle(mono=False):
    """A glass bottle of milk with a sky-blue cap and a cow-spot label."""
    w, h = 104, 176
    p = Pen(mono)
    p.ground(52, 166, 40)
    p.path("M 34 30 L 70 30 L 70 52 Q 88 66 88 92 L 88 150 Q 88 162 76 162 L 28 162 Q 16 162 16 150 "
           "L 16 92 Q 16 66 34 52 Z", "#FFFFFF")
    p.shape("rect", "#8FD3FF", x=30, y=12, width=44, height=24, rx=8)
    p.detail('<rect x="22" y="100" width="60" height="40" rx="10" fill="#8FD3FF" class="line" stroke-width="4"/>')
    p.detail('<path d="M 34 108 Q 42 104 46 112 Q 44 120 36 118 Q 30 114 34 108 Z" fill="#5B3A29"/>')
    p.detail('<path d="M 60 120 Q 70 116 72 126 Q 66 134 58 130 Q 54 124 60 120 Z" fill="#5B3A29"/>')
    p.detail('<rect class="shine" x="24" y="70" width="10" height="24" rx="5"/>')
    p.detail('<rect class="shine" x="36" y="16" width="20" height="6" rx="3"/>')
    return w, h, p.text()


def pumpkin(mono=False):
    """A round orange pumpkin with a curly stalk and a leaf."""
    w, h = 156, 140
    p = Pen(mono)
    p.ground(78, 130, 64)
    p.path(smooth_closed([(78, 34), (118, 30), (146, 62), (142, 104), (112, 126), (78, 122), (44, 126),
                          (14, 104), (10, 62), (38, 30)], 0.55), "#FF9F43")
    p.detail('<path d="M 78 36 Q 60 78 78 122 M 78 36 Q 96 78 78 122 M 46 34 Q 26 78 46 124 '
             'M 110 34 Q 130 78 110 124" fill="none" class="line" stroke-width="4"/>')
    p.path("M 72 36 Q 70 18 80 8 L 90 14 Q 82 22 84 36 Z", "#6CC04A")
    p.detail('<path d="M 90 26 Q 112 8 124 22 Q 110 36 90 26 Z" fill="#7ED6B3" class="line" stroke-width="4"/>')
    p.detail('<ellipse class="shine" cx="40" cy="60" rx="10" ry="16" transform="rotate(20 40 60)"/>')
    return w, h, p.text()


FRIDGE_ITEMS = [  # suffix, drawing
    ("milk", milk_carton), ("eggs", egg_tray), ("butter", butter_dish), ("cream", cream_pot),
    ("cheese", cheese_wedge),
]
MARKET_ITEMS = [flour_sack, sugar_jar, egg_basket, milk_bottle, pumpkin]  # item_1 .. item_5


def glove(mono=False):
    """The white gloved hint hand, pointing up; the fingertip is at (46, 6)."""
    w, h = 110, 140
    body = ('  <path class="line" fill="#FFFFFF" d="M 34 72 L 34 22 Q 34 6 46 6 Q 58 6 58 22 L 58 58 '
            'Q 66 50 76 56 Q 84 50 92 58 Q 102 56 102 70 L 102 98 Q 102 122 80 126 L 48 126 Q 28 120 20 102 '
            'L 8 80 Q 4 68 16 66 Q 26 64 34 80 Z"/>\n'
            '  <path d="M 76 56 L 76 76 M 92 58 L 92 78" fill="none" stroke="#5B3A29" stroke-width="4" '
            'stroke-linecap="round"/>\n'
            '  <rect class="line" x="42" y="118" width="52" height="18" rx="7" fill="#FF8FB1"/>\n'
            '  <ellipse cx="42" cy="24" rx="4" ry="9" fill="#8FD3FF" fill-opacity="0.6"/>\n')
    return w, h, body
