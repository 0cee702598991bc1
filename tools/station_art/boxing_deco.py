"""The closed box's decorations, ten of each: the ribbon (four pieces, each loose and tied), the tape, the bow (two
pieces, loose and tied), the stickers and the gift tag; the swatch icons of the colour panel, the category button
pictures and the buy popup's pictures of the locked swatches.

Coloured pieces are templates with the parameters fill, dark, spot and dots (dots "1" draws polka dots of the spot
colour, "0" none); COLOURS gives them for colours 1 to 10. Stickers are ten different pictures."""
import math

from boxing_art import CX, LINE, LID_BACK, LID_FRONT, LID_L, LID_R, LID_BL, FLOOR_FRONT, f, lerp, poly, flat, shadow, shine, dots, save

# fill, dark, spot, dots
COLOURS = {
    1: ("#E8414F", "#B82C3A", "#FFFFFF", "0"), 2: ("#FF9F43", "#D97A22", "#FFFFFF", "0"),
    3: ("#FFD66B", "#E0AE3A", "#FFFFFF", "0"), 4: ("#6CC04A", "#4C9A31", "#FFFFFF", "0"),
    5: ("#8FD3FF", "#5AA9DD", "#FFFFFF", "0"), 6: ("#C9A7FF", "#9B78D9", "#FFFFFF", "0"),
    7: ("#FFFFFF", "#DCD3EA", "#FFFFFF", "0"), 8: ("#7B4A2E", "#5B3420", "#FFFFFF", "0"),
    9: ("#7ED6B3", "#4FB08B", "#FFFFFF", "1"), 10: ("#9B5DE5", "#7140B8", "#FFD66B", "1"),
}
SWATCHES = 10
GREY = ("#E2DBE8", "#C4BACF", "#FFFFFF", "0")  # the look of a category not open yet
PLACE = {"fill": "{{fill}}", "dark": "{{dark}}", "spot": "{{spot}}", "dots": "{{dots}}"}


def params(k):
    c = COLOURS[k] if k != "grey" else GREY
    return {"fill": c[0], "dark": c[1], "spot": c[2], "dots": c[3]}


DEFAULTS = params(1)


def bez(p0, p1, p2, p3, n=16):
    out = []
    for i in range(n + 1):
        t = i / float(n)
        a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


def band(points, p, edge=None):
    """A flat ribbon band: the colour, a darker strip along one side, the dots, the outline."""
    out = [poly(points, p["fill"], "none")]
    if edge:
        out.append(flat(edge, p["dark"]))
    out.append(dots(points, 20, 4, p["spot"], p["dots"]))
    out.append(poly(points, "none"))
    return out


def wavy(cx, cy, p, curl=False, w=26):
    """A loose piece of ribbon lying on the counter."""
    if curl:
        segs = [((cx - 58, cy + 16), (cx - 30, cy - 52), (cx + 36, cy - 40), (cx + 8, cy + 4)),
                ((cx + 8, cy + 4), (cx - 14, cy + 36), (cx + 34, cy + 42), (cx + 60, cy + 12))]
    else:
        segs = [((cx - 62, cy + 10), (cx - 34, cy - 36), (cx - 4, cy + 40), (cx + 24, cy + 2)),
                ((cx + 24, cy + 2), (cx + 40, cy - 20), (cx + 54, cy - 22), (cx + 64, cy - 10))]
    d = "M %s %s" % (f(segs[0][0][0]), f(segs[0][0][1])) + "".join(
        " C %s %s %s %s %s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1]), f(c[0]), f(c[1])) for _, a, b, c in segs)
    path = '<path fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" d="%s"/>'
    out = [shadow(cx + 4, cy + 30, 70, 12),
           path % (LINE, w + 10, d), path % (p["dark"], w, d), path % (p["fill"], w - 8, d)]
    for s in segs:
        for x, y in bez(*s, n=5)[1:-1]:
            out.append('<circle cx="%s" cy="%s" r="4" fill="%s" fill-opacity="%s"/>' % (f(x), f(y), p["spot"], p["dots"]))
    out.append(path.replace('stroke-width="%s"', 'stroke-opacity="0.4" stroke-width="%s"') % ("#FFFFFF", 4, d))
    return out


# ------------------------------------------------------------------ the ribbon, in screen coordinates
KNOT = (CX, 531)


def ribbon_on(j, p):
    def x_left(y):
        return LID_L + (LID_FRONT - y) * (LID_BL - LID_L) / float(LID_FRONT - LID_BACK)
    if j == 1:  # down the front, over the lid's rim
        pts_ = [(CX - 18, LID_FRONT - 2), (CX + 18, LID_FRONT - 2), (CX + 18, FLOOR_FRONT), (CX - 18, FLOOR_FRONT)]
        return band(pts_, p, [(CX + 8, LID_FRONT), (CX + 18, LID_FRONT), (CX + 18, FLOOR_FRONT), (CX + 8, FLOOR_FRONT)])
    if j == 2:  # over the lid, front to back
        pts_ = [(CX - 17, LID_FRONT), (CX + 17, LID_FRONT), (CX + 13, LID_BACK), (CX - 13, LID_BACK)]
        return band(pts_, p, [(CX + 9, LID_FRONT), (CX + 17, LID_FRONT), (CX + 13, LID_BACK), (CX + 7, LID_BACK)])
    if j == 3:  # over the lid, side to side
        y0, y1 = KNOT[1] - 12, KNOT[1] + 12
        def x_right(y):
            return 2 * CX - x_left(y)
        pts_ = [(x_left(y0), y0), (x_right(y0), y0), (x_right(y1), y1), (x_left(y1), y1)]
        return band(pts_, p, [(x_left(y1 - 6), y1 - 6), (x_right(y1 - 6), y1 - 6), (x_right(y1), y1), (x_left(y1), y1)])
    # the knot with two short tails
    cx, cy = KNOT
    out = []
    for s in (-1, 1):
        tail = [(cx + 6 * s, cy + 8), (cx + 20 * s, cy + 12), (cx + 46 * s, cy + 60), (cx + 30 * s, cy + 56), (cx + 22 * s, cy + 68)]
        out += [poly(tail, p["fill"]), flat([tail[1], tail[2], lerp(tail[2], tail[3], 0.5), lerp(tail[1], tail[0], 0.5)], p["dark"]),
                poly(tail, "none")]
    out += ['<rect class="line" x="%s" y="%s" width="52" height="38" rx="14" fill="%s"/>' % (f(cx - 26), f(cy - 19), p["fill"]),
            '<rect x="%s" y="%s" width="40" height="10" rx="5" fill="%s"/>' % (f(cx - 20), f(cy + 4), p["dark"]),
            '<circle cx="%s" cy="%s" r="4" fill="%s" fill-opacity="%s"/>' % (f(cx - 8), f(cy - 4), p["spot"], p["dots"]),
            '<circle cx="%s" cy="%s" r="4" fill="%s" fill-opacity="%s"/>' % (f(cx + 10), f(cy - 6), p["spot"], p["dots"]),
            shine(cx - 10, cy - 10, 10, 5, -10)]
    return out


RIBBON_ON_BOX = {1: (CX - 24, LID_FRONT - 8, CX + 24, FLOOR_FRONT + 6), 2: (CX - 22, LID_BACK - 6, CX + 22, LID_FRONT + 6),
                 3: (LID_L, KNOT[1] - 20, LID_R, KNOT[1] + 20), 4: (CX - 54, KNOT[1] - 26, CX + 54, KNOT[1] + 74)}
# where the loose pieces lie on the counter: left and right of the box
RIBBON_OFF = {1: (112, 935), 2: (706, 935), 3: (108, 770), 4: (710, 770)}
BOW_OFF = {1: (112, 852), 2: (706, 852)}


def ribbon_off(j, p):
    return wavy(RIBBON_OFF[j][0], RIBBON_OFF[j][1], p, curl=(j == 4))


def off_box(centre, below=50):
    return (centre[0] - 84, centre[1] - 66, centre[0] + 84, centre[1] + below)


# ------------------------------------------------------------------ the bow
BOW = (CX, 512)


def loop(cx, cy, s, p):
    """One loop of the bow, s = -1 to the left, 1 to the right of the knot at (cx, cy)."""
    a = [(cx, cy + 4), (cx + 40 * s, cy - 64), (cx + 118 * s, cy - 64), (cx + 112 * s, cy - 4)]
    b = [(cx + 112 * s, cy - 4), (cx + 108 * s, cy + 52), (cx + 40 * s, cy + 56), (cx, cy + 4)]
    d = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(f(v) for q in (a[0], a[1], a[2], a[3], b[1], b[2], b[3]) for v in q)
    outline = bez(*a, n=10) + bez(*b, n=10)[1:]
    hole = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(f(v) for v in (
        cx + 14 * s, cy + 2, cx + 44 * s, cy - 36, cx + 86 * s, cy - 36, cx + 88 * s, cy - 6,
        cx + 80 * s, cy - 18, cx + 44 * s, cy - 20, cx + 14 * s, cy + 2))
    tail = [(cx + 4 * s, cy + 10), (cx + 22 * s, cy + 14), (cx + 58 * s, cy + 84), (cx + 40 * s, cy + 78), (cx + 30 * s, cy + 92)]
    return [poly(tail, p["fill"]), flat([tail[1], tail[2], lerp(tail[2], tail[3], 0.5), lerp(tail[1], tail[0], 0.5)], p["dark"]),
            poly(tail, "none"),
            '<path fill="%s" d="%s"/>' % (p["fill"], d), '<path fill="%s" d="%s"/>' % (p["dark"], hole),
            dots(outline, 22, 4.5, p["spot"], p["dots"]),
            shine(cx + 70 * s, cy - 36, 16, 7, -20 * s), '<path class="line" fill="none" d="%s"/>' % d]


def bow_knot(cx, cy, p):
    return ['<rect class="line" x="%s" y="%s" width="44" height="44" rx="16" fill="%s"/>' % (f(cx - 22), f(cy - 20), p["fill"]),
            '<rect x="%s" y="%s" width="32" height="10" rx="5" fill="%s"/>' % (f(cx - 16), f(cy + 8), p["dark"]),
            shine(cx - 8, cy - 8, 9, 5, -10)]


def bow_on(j, p):
    cx, cy = BOW
    if j == 1:
        return loop(cx, cy, -1, p)
    return loop(cx, cy, 1, p) + bow_knot(cx, cy, p)


BOW_ON_BOX = {1: (BOW[0] - 126, BOW[1] - 72, BOW[0] + 8, BOW[1] + 98), 2: (BOW[0] - 26, BOW[1] - 72, BOW[0] + 126, BOW[1] + 98)}


def bow_off(j, p):
    cx, cy = BOW_OFF[j]
    s = -1 if j == 1 else 1
    parts = loop(0, 0, s, p) + (bow_knot(0, 0, p) if j == 2 else [])
    g = '<g transform="translate(%s %s) rotate(%s) scale(0.8)">%s</g>' % (f(cx - 46 * s), f(cy - 4), 16 * s, "".join(parts))
    return [shadow(cx, cy + 40, 70, 12), g]


# ------------------------------------------------------------------ tape, tag
def tape_strip(cx, cy, rot, p, w=104, h=40):
    hw, hh = w / 2.0, h / 2.0
    right = [(hw, -hh), (hw - 6, -hh / 2), (hw, 0), (hw - 6, hh / 2), (hw, hh)]
    left = [(-hw, hh), (-hw + 6, hh / 2), (-hw, 0), (-hw + 6, -hh / 2), (-hw, -hh)]
    shape = right + left
    stripes = []
    for i in range(-1, 2):
        x = i * 24
        stripes.append(flat([(x - 4, -hh + 3), (x + 8, -hh + 3), (x + 4, hh - 3), (x - 8, hh - 3)], p["dark"], ' fill-opacity="0.55"'))
    inner = ([poly(shape, p["fill"], "none", ' fill-opacity="0.94"')] + stripes +
             [dots(shape, 16, 3.5, p["spot"], p["dots"]), flat([(-hw + 8, -hh + 4), (hw - 8, -hh + 4), (hw - 8, -hh + 10), (-hw + 8, -hh + 10)], "#FFFFFF", ' fill-opacity="0.4"'),
              poly(shape, "none")])
    return '<g transform="translate(%s %s) rotate(%s)">%s</g>' % (f(cx), f(cy), f(rot), "".join(inner))


TAPE_AT = ((CX - 160, 620, -36), (CX + 160, 620, 36))
TAPE_BOX = (CX - 250, 560, CX + 250, 680)


def tape(p):
    return [tape_strip(x, y, r, p) for x, y, r in TAPE_AT]


def tag_shape(p, heart=True):
    d = "M 0 -60 L 38 -30 L 38 50 Q 38 60 28 60 L -28 60 Q -38 60 -38 50 L -38 -30 Z"
    out = ['<path fill="%s" d="%s"/>' % (p["fill"], d),
           '<path fill="%s" d="M 22 -30 L 38 -30 L 38 50 Q 38 60 28 60 L 22 60 Z"/>' % p["dark"],
           dots([(-30, -22), (20, -22), (20, 52), (-30, 52)], 18, 3.5, p["spot"], p["dots"]),
           '<path class="line" fill="none" d="%s"/>' % d,
           '<circle class="thin" cx="0" cy="-36" r="8" fill="#FFF4E0"/>']
    if heart:
        out.append('<path class="thin" fill="#FFFFFF" d="M 0 30 C -30 10 -22 -10 -8 -6 Q -2 -4 0 4 Q 2 -4 8 -6 C 22 -10 30 10 0 30 Z"/>')
    return out


TAG_AT, TAG_ROT = (CX + 236, 742), -14
TAG_BOX = (CX + 180, 600, CX + 300, 820)


def tag(p):
    a = math.radians(TAG_ROT)
    hx, hy = TAG_AT[0] + 36 * math.sin(a), TAG_AT[1] - 36 * math.cos(a)
    string = "M %s %s Q %s %s %s %s" % (f(LID_R - 6), f(LID_FRONT + 20), f(LID_R + 30), f(LID_FRONT + 30), f(hx), f(hy))
    return ['<path fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" d="%s"/>' % (LINE, string),
            '<g transform="translate(%s %s) rotate(%s)">%s</g>' % (f(TAG_AT[0]), f(TAG_AT[1]), TAG_ROT, "".join(tag_shape(p)))]


# ------------------------------------------------------------------ stickers, drawn about (0, 0), about 100 px
def sticker_outline(d):
    return ['<path fill="none" stroke="%s" stroke-width="22" stroke-linejoin="round" d="%s"/>' % (LINE, d),
            '<path fill="#FFFFFF" stroke="#FFFFFF" stroke-width="12" stroke-linejoin="round" d="%s"/>' % d]


def star_d(r_out, r_in, cx=0, cy=0, n=5):
    p = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(-90 + i * 180.0 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in p) + " Z"


HEART = "M 0 38 C -56 4 -42 -40 -12 -34 Q -2 -32 0 -20 Q 2 -32 12 -34 C 42 -40 56 4 0 38 Z"


def face(cx, cy, s=1.0):
    return ['<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx - 11 * s), f(cy - 4 * s), f(4.5 * s), LINE),
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx + 11 * s), f(cy - 4 * s), f(4.5 * s), LINE),
            '<path fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" d="M %s %s Q %s %s %s %s"/>' % (
                LINE, f(3.5 * s), f(cx - 9 * s), f(cy + 7 * s), f(cx), f(cy + 15 * s), f(cx + 9 * s), f(cy + 7 * s)),
            '<circle cx="%s" cy="%s" r="%s" fill="#FF8FB1" fill-opacity="0.8"/>' % (f(cx - 20 * s), f(cy + 6 * s), f(5 * s)),
            '<circle cx="%s" cy="%s" r="%s" fill="#FF8FB1" fill-opacity="0.8"/>' % (f(cx + 20 * s), f(cy + 6 * s), f(5 * s))]


def sticker(k):
    if k == 1:  # a smiling gold star
        d = star_d(46, 22)
        return sticker_outline(d) + ['<path fill="#FFD66B" d="%s"/>' % d, shine(-10, -16, 8, 5)] + face(0, 4, 0.7)
    if k == 2:  # a red heart
        return sticker_outline(HEART) + ['<path fill="#E8414F" d="%s"/>' % HEART, shine(-20, -16, 10, 6)]
    if k == 3:  # a pink flower
        petals = "".join('<circle cx="%s" cy="%s" r="18" fill="#FF8FB1"/>' % (f(24 * math.cos(math.radians(a))), f(24 * math.sin(math.radians(a))))
                         for a in range(-90, 270, 72))
        back = "".join('<circle cx="%s" cy="%s" r="19" fill="#FFFFFF" stroke="%s" stroke-width="14"/>' % (
            f(24 * math.cos(math.radians(a))), f(24 * math.sin(math.radians(a))), LINE) for a in range(-90, 270, 72))
        back2 = "".join('<circle cx="%s" cy="%s" r="19" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6"/>' % (
            f(24 * math.cos(math.radians(a))), f(24 * math.sin(math.radians(a)))) for a in range(-90, 270, 72))
        return [back, back2, petals, '<circle cx="0" cy="0" r="15" fill="#FFD66B"/>', shine(-4, -5, 5, 3)]
    if k == 4:  # a sunny smiley
        d = "M -38 0 A 38 38 0 1 1 38 0 A 38 38 0 1 1 -38 0 Z"
        return sticker_outline(d) + ['<path fill="#FFC93C" d="%s"/>' % d, shine(-14, -18, 10, 6)] + face(0, 2)
    if k == 5:  # two cherries
        stems = '<path fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" d="M -16 14 Q -8 -20 10 -38 M 18 18 Q 16 -14 10 -38"/>'
        leaf = "M 10 -38 Q 30 -48 40 -34 Q 24 -26 10 -38 Z"
        balls = "M -42 18 A 22 22 0 1 1 2 18 A 22 22 0 1 1 -42 18 Z M -6 22 A 22 22 0 1 1 38 22 A 22 22 0 1 1 -6 22 Z"
        return (sticker_outline(balls) + [stems % (LINE, 20), stems % ("#FFFFFF", 12), '<path fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linejoin="round" d="%s"/>' % leaf,
                                          stems % ("#4C9A31", 5), '<path fill="#6CC04A" d="%s"/>' % leaf,
                                          '<path fill="#E8414F" d="%s"/>' % balls, shine(-28, 10, 6, 4), shine(8, 14, 6, 4)])
    if k == 6:  # a rainbow
        arcs = [(40, "#E8414F"), (30, "#FF9F43"), (20, "#FFD66B"), (10, "#8FD3FF")]
        out = ['<path fill="none" stroke="%s" stroke-width="58" stroke-linecap="round" d="M -25 14 A 25 25 0 0 1 25 14"/>' % LINE,
               '<path fill="none" stroke="#FFFFFF" stroke-width="50" stroke-linecap="round" d="M -25 14 A 25 25 0 0 1 25 14"/>']
        for r, c in arcs:
            out.append('<path fill="none" stroke="%s" stroke-width="10" d="M %s 14 A %s %s 0 0 1 %s 14"/>' % (c, -r - 5 + 5, r, r, r))
        return out
    if k == 7:  # a cupcake
        case = "M -30 0 L 30 0 L 22 38 L -22 38 Z"
        cream = "M -36 4 Q -40 -22 -14 -24 Q -10 -46 8 -40 Q 30 -40 30 -20 Q 42 -12 36 4 Z"
        both = case + " " + cream
        return sticker_outline(both) + ['<path fill="#8FD3FF" d="%s"/>' % case, '<path fill="#FFB8CD" d="%s"/>' % cream,
                                        '<circle cx="4" cy="-44" r="8" fill="#E8414F"/>',
                                        '<path fill="none" stroke="#5AA9DD" stroke-width="3" d="M -12 6 L -9 34 M 0 6 L 0 34 M 12 6 L 9 34"/>',
                                        shine(-14, -16, 8, 4)]
    if k == 8:  # a sleepy moon
        d = "M 10 -40 A 40 40 0 1 0 36 22 A 30 30 0 1 1 10 -40 Z"
        return sticker_outline(d) + ['<path fill="#C9A7FF" d="%s"/>' % d, shine(-16, -14, 8, 5),
                                     '<path fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round" d="M -18 4 Q -12 10 -6 4"/>' % LINE,
                                     '<circle cx="-22" cy="16" r="4" fill="#FF8FB1"/>']
    if k == 9:  # a golden crown
        d = "M -42 26 L -42 -18 L -22 0 L 0 -34 L 22 0 L 42 -18 L 42 26 Z"
        return sticker_outline(d) + ['<path fill="#FFC93C" d="%s"/>' % d, '<rect x="-42" y="14" width="84" height="12" fill="#E0A21E"/>',
                                     '<circle cx="0" cy="2" r="7" fill="#E8414F"/>', '<circle cx="-24" cy="10" r="5" fill="#8FD3FF"/>',
                                     '<circle cx="24" cy="10" r="5" fill="#7ED6B3"/>', shine(-20, -4, 6, 4)]
    # 10: a sparkling gem
    d = "M -40 -12 L -20 -36 L 20 -36 L 40 -12 L 0 40 Z"
    return sticker_outline(d) + ['<path fill="#8FD3FF" d="%s"/>' % d,
                                 '<path fill="#C8ECFF" d="M -40 -12 L -20 -36 L -8 -12 Z M -8 -12 L 0 40 L -40 -12 Z"/>',
                                 '<path fill="#5AA9DD" d="M 8 -12 L 40 -12 L 0 40 Z"/>',
                                 '<path fill="none" stroke="#FFFFFF" stroke-width="3" stroke-opacity="0.8" d="M -40 -12 L 40 -12 M -8 -12 L 0 40 M 8 -12 L 0 40"/>']


STICKER_AT = ((CX - 108, 752), (CX + 108, 752))


# ------------------------------------------------------------------ small icons about (0, 0), for swatches and buttons
def icon(c, p):
    if c == 1:
        return ['<g transform="scale(0.72)">%s</g>' % "".join(wavy(0, -6, p, curl=True, w=24)[1:])]
    if c == 2:  # a roll of tape with its end pulled out
        ring = "M -36 0 A 36 36 0 1 1 36 0 A 36 36 0 1 1 -36 0 Z"
        end = [(8, 26), (44, 30), (40, 38), (46, 46), (4, 40)]
        return [poly(end, p["fill"]), '<path class="line" fill="%s" d="%s"/>' % (p["fill"], ring),
                dots([(-22, -22), (22, -22), (22, 22), (-22, 22)], 14, 3, p["spot"], p["dots"]),
                '<circle fill="none" stroke="%s" stroke-width="8" stroke-opacity="0.6" cx="0" cy="0" r="26"/>' % p["dark"],
                '<circle class="line" cx="0" cy="0" r="16" fill="#FFF4E0"/>', shine(-18, -20, 8, 4)]
    if c == 3:
        return ['<g transform="scale(0.5) translate(0 -12)">%s</g>' % "".join(loop(0, 0, -1, p) + loop(0, 0, 1, p) + bow_knot(0, 0, p))]
    if c == 4:
        d = star_d(40, 19)
        return sticker_outline(d) + ['<path fill="%s" d="%s"/>' % (p["fill"], d), shine(-8, -14, 7, 4)]
    return ['<g transform="scale(0.8) rotate(-10)">%s</g>' % "".join(tag_shape(p))]


def write_pieces():
    """Every decoration picture; returns their stems by role."""
    out = {"ribbon_on": {}, "ribbon_off": {}, "bow_on": {}, "bow_off": {}, "stickers": {}, "icons": {}}
    for j in range(1, 5):
        out["ribbon_on"][j] = save("ribbon_on_%d" % j, RIBBON_ON_BOX[j], "Ribbon piece %d tied round the box." % j,
                                   ribbon_on(j, PLACE), params=DEFAULTS)
        out["ribbon_off"][j] = save("ribbon_off_%d" % j, off_box(RIBBON_OFF[j]), "Ribbon piece %d lying loose beside "
                                    "the box (press it to tie it)." % j, ribbon_off(j, PLACE), params=DEFAULTS)
    for j in (1, 2):
        side = ("left", "right")[j - 1]
        out["bow_on"][j] = save("bow_on_%d" % j, BOW_ON_BOX[j], "The %s loop of the bow on the lid." % side,
                                bow_on(j, PLACE), params=DEFAULTS)
        out["bow_off"][j] = save("bow_off_%d" % j, off_box(BOW_OFF[j], 84), "The %s loop of the bow lying loose (press "
                                 "it to tie it)." % side, bow_off(j, PLACE), params=DEFAULTS)
    out["tape"] = save("tape", TAPE_BOX, "Two strips of sticky tape over the lid's front corners.", tape(PLACE), params=DEFAULTS)
    out["tag"] = save("tag", TAG_BOX, "A gift tag with a heart hanging from the lid's corner.", tag(PLACE), params=DEFAULTS)
    for k in range(1, SWATCHES + 1):
        out["stickers"][k] = save("sticker_%d" % k, (-56, -56, 56, 56), "Sticker %d for the front of the box." % k,
                                  sticker(k), origin=(0, 0))
    for c in (1, 2, 3, 4, 5):
        out["icons"][c] = save("icon_%d" % c, (-66, -66, 66, 66), "The picture of box category %d in a swatch or "
                               "button." % c, icon(c, PLACE), origin=(0, 0), params=DEFAULTS)
    return out


def substitute(text, p):
    for k, v in p.items():
        text = text.replace("{{%s}}" % k, v)
    return text


def popup_picture(flag, category, colour):
    """The buy popup's picture of a locked swatch: its category's picture in its colour, in a 140 px square."""
    if category == 4:
        parts = ['<g transform="scale(1.15)">%s</g>' % "".join(sticker(colour))]
    else:
        parts = ['<g transform="scale(1.5)">%s</g>' % substitute("".join(icon(category, PLACE)), params(colour))]
    return save("pop_%d" % flag, (-70, -70, 70, 70), "Buy popup picture of flag %d: box category %d, colour %d." % (
        flag, category, colour), parts, origin="center")

