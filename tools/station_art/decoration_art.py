"""The decoration screens' own pictures: the decorating room behind the product, the cake stand, the category bar
and item panel with their caps, the buttons (categories, arrows, back, the big green tick, home), item tiles and
their lock veil, the check mark, two category icons, and the item pictures of the buy popup (the product pictures
themselves, centred and sized for the popup's card)."""
import os, re, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "product_art"))
from pic import Pic, poly, LINE, f  # noqa: E402
import food as F  # noqa: E402
import candy  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART_DIR = os.path.join(ROOT, "assets", "art", "decoration")
W = 6
ART = {}  # "decoration/<name>" -> its art table entry
WRITTEN = set()  # file names written by this run

PINK, BUTTER, MINT, SKY, LILAC, LEAF = "#FF8FB1", "#FFD66B", "#7ED6B3", "#8FD3FF", "#C9A7FF", "#6CC04A"
COLUMN = (8, 150, 204, 1030)   # the bar's and the panel's card: x, y, width, height (screen coordinates)
CAP_TOP, CAP_BOTTOM = 120, 110  # heights of the panel's opaque caps
CORNER = 16  # corner radius of the bar's and the panel's cards
TILE = (172, 148)
TABLE_Y = 880  # the table top's back edge


def _write(name, text):
    os.makedirs(ART_DIR, exist_ok=True)
    WRITTEN.add(name + ".svg")
    with open(os.path.join(ART_DIR, name + ".svg"), "w") as out:
        out.write(text)
    return "decoration/" + name


def remove_stale():
    """Pictures of an earlier run that this one no longer makes."""
    for old in os.listdir(ART_DIR):
        if old.endswith(".svg") and old not in WRITTEN:
            os.remove(os.path.join(ART_DIR, old))


def extent(name):
    """(x0, y0, x1, y1) of one of this station's pictures around its registration point."""
    with open(os.path.join(ART_DIR, name + ".svg")) as f_:
        m = re.search(r'width="([\d.]+)" height="([\d.]+)"', f_.read(400))
    w, h = float(m.group(1)), float(m.group(2))
    origin = ART["decoration/" + name].get("origin", [0, 0])
    ox, oy = (w / 2, h / 2) if origin == "center" else origin
    return -ox, -oy, w - ox, h - oy


def save(name, pic, origin=None, params=None):
    text, pic_origin, _ = pic.svg()
    stem = _write(name, text)
    ART[stem] = {"origin": origin or pic_origin}
    if params:
        ART[stem]["params"] = params
    return stem


def save_raw(name, w, h, comment, body, origin=None, params=None):
    stem = _write(name, '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
                        '  <!-- %s -->\n  <style>.o { stroke: %s; stroke-linejoin: round; stroke-linecap: round; }'
                        '</style>\n%s</svg>\n' % (f(w), f(h), f(w), f(h), comment, LINE, body))
    entry = {}
    if origin is not None:
        entry["origin"] = origin
    if params:
        entry["params"] = params
    if entry:
        ART[stem] = entry
    return stem


# ------------------------------------------------------------------ the room
def background():
    """A decorating room: a striped wall with bunting, a wainscot, the table top with a scalloped cloth. The wall's
    and the cloth's colours are parameters, so each product has its own room."""
    t = TABLE_Y
    cols = [PINK, BUTTER, MINT, SKY, LILAC, "#FF9F43"]
    b = ['<rect width="800" height="1280" fill="{{wall}}"/>']
    b += ['<rect x="%d" y="0" width="44" height="%d" fill="{{stripe}}"/>' % (x, t) for x in range(230, 800, 88)]
    # bunting over the product's part of the wall, on a rope sagging between two nails
    b.append('<path d="M 226 40 Q 440 122 640 52" fill="none" class="o" stroke-width="5"/>')
    for i in range(9):
        k = (i + 0.5) / 9
        x = (1 - k) ** 2 * 226 + 2 * k * (1 - k) * 440 + k * k * 640
        y = (1 - k) ** 2 * 40 + 2 * k * (1 - k) * 122 + k * k * 52
        b.append('<path d="M %s %s L %s %s L %s %s Z" fill="%s" class="o" stroke-width="4"/>' % (
            f(x - 20), f(y - 2), f(x + 20), f(y - 2), f(x), f(y + 40), cols[i % len(cols)]))
    # wainscot
    b.append('<rect x="0" y="%d" width="800" height="150" fill="#FFFFFF" fill-opacity="0.55"/>' % (t - 150))
    b += ['<path d="M %d %d L %d %d" class="o" stroke-width="3" stroke-opacity="0.25"/>' % (x, t - 150, x, t)
          for x in range(260, 800, 80)]
    b.append('<path d="M 0 %d L 800 %d" class="o" stroke-width="5"/>' % (t - 150, t - 150))
    # the table: its top edge, the wooden front and a cloth hanging over the edge behind the panel
    b.append('<rect x="0" y="%d" width="800" height="%d" fill="#F4C58E"/>' % (t, 1280 - t))
    b += ['<path d="M 0 %d L 800 %d" fill="none" stroke="#E3AC72" stroke-width="4"/>' % (y, y) for y in (t + 80, t + 170, t + 270)]
    b.append('<rect x="0" y="%d" width="800" height="40" fill="#E9B27A"/>' % t)
    b.append('<path d="M 0 %d L 800 %d M 0 %d L 800 %d" class="o" stroke-width="5"/>' % (t, t, t + 40, t + 40))
    b.append('<rect x="0" y="%d" width="800" height="16" fill="#5B3A29" fill-opacity="0.12"/>' % (t + 40))
    b.append('<rect x="220" y="%d" width="600" height="30" fill="{{cloth}}"/>' % (t + 10))
    b.append("".join('<circle cx="%d" cy="%d" r="22" fill="{{cloth}}" class="o" stroke-width="4"/>' % (x, t + 40)
                     for x in range(232, 820, 40)))
    b.append('<rect x="220" y="%d" width="600" height="32" fill="{{cloth}}"/>' % (t + 10))
    b.append('<path d="M 220 %d L 800 %d" class="o" stroke-width="4"/>' % (t + 10, t + 10))
    # sprinkles spilt on the table
    for i, (x, y, r) in enumerate([(262, 1050, 20), (700, 1000, -30), (610, 1150, 50), (330, 1215, -60), (520, 1040, 10),
                                    (748, 1120, 70), (420, 1130, -15), (290, 980, 40), (680, 1240, -45)]):
        b.append('<rect x="-11" y="-4.5" width="22" height="9" rx="4.5" fill="%s" class="o" stroke-width="3.5" '
                 'transform="translate(%d %d) rotate(%d)"/>' % (cols[i % len(cols)], x, y, r))
    return save_raw("bg", 800, 1280, "Decorating room: a striped wall with bunting, a wainscot and a wooden table.",
                    "\n".join(b) + "\n", params={"wall": "#FFE3EC", "stripe": "#FFD3E0", "cloth": "#FF8FB1"})


def stand():
    """The stand the product sits on: a pastel plate on a short foot, registration point = the plate's middle."""
    p = Pic("Decorating stand: a pastel plate on a short foot.")
    p.ellipse(0, 74, 130, 18, LINE, None, op=0.18)
    p.path(poly([(-44, 20), (44, 20), (70, 70), (-70, 70)]), "{{fill}}", True, W)
    p.ellipse(0, 70, 74, 12, "{{fill}}", True, W)
    p.ellipse(0, 10, 240, 38, "{{fill}}", True, W)
    p.ellipse(0, 0, 240, 36, "#FFFFFF", True, W)
    p.ellipse(-110, -12, 60, 8, "#FFFFFF", None, op=0.7)
    return save("stand", p, params={"fill": MINT})


# ------------------------------------------------------------------ the bar and the panel
def column_card(name, fill, inner, comment):
    """The card of the bar or the panel, its outline drawn inside its box: the panel's clip is this box, so
    nothing of the card is cut. Its corners stay small, so the list's tiles never show round them."""
    w, h = COLUMN[2], COLUMN[3]
    body = ('  <rect x="6" y="12" width="%d" height="%d" rx="%d" fill="#5B3A29" fill-opacity="0.18"/>\n'
            '  <rect x="3" y="3" width="%d" height="%d" rx="%d" fill="%s" class="o" stroke-width="6"/>\n'
            '  <rect x="16" y="16" width="%d" height="%d" rx="%d" fill="%s"/>\n' % (
                w - 8, h - 14, CORNER, w - 6, h - 6, CORNER, fill, w - 32, h - 32, CORNER - 8, inner))
    return save_raw(name, w, h, comment, body)


def _rounded(x, y, w, h, r, top, bottom):
    """A rectangle path with its top or bottom corners rounded."""
    rt, rb = (r if top else 0), (r if bottom else 0)
    return ("M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z" % tuple(
        f(v) for v in (x, y + rt, x, y, x + rt, y, x + w - rt, y, x + w, y, x + w, y + rt,
                       x + w, y + h - rb, x + w, y + h, x + w - rb, y + h, x + rb, y + h, x, y + h, x, y + h - rb)))


def caps(fill, inner, tag):
    """The panel's opaque top and bottom: the card's own ends, so the list passes under them unseen."""
    w, t, h = COLUMN[2], CAP_TOP, CAP_BOTTOM
    top = ('  <path d="%s" fill="%s" class="o" stroke-width="6"/>\n  <path d="%s" fill="%s"/>\n'
           '  <rect x="3" y="%d" width="%d" height="12" rx="6" fill="%s" class="o" stroke-width="5"/>\n' % (
               _rounded(3, 3, w - 6, t, CORNER, True, False), fill,
               _rounded(16, 16, w - 32, t - 16, CORNER - 8, True, False), inner, t - 8, w - 6, fill))
    bottom = ('  <path d="%s" fill="%s" class="o" stroke-width="6"/>\n  <path d="%s" fill="%s"/>\n'
              '  <rect x="3" y="0" width="%d" height="12" rx="6" fill="%s" class="o" stroke-width="5"/>\n' % (
                  _rounded(3, 6, w - 6, h - 9, CORNER, False, True), fill,
                  _rounded(16, 12, w - 32, h - 25, CORNER - 8, False, True), inner, w - 6, fill))
    return (save_raw("cap_top_" + tag, w, t + 6, "The item panel's top cap, over the list.", top),
            save_raw("cap_bottom_" + tag, w, h, "The item panel's bottom cap, over the list.", bottom))


def disc(name, r, comment, draw=None, fill="{{fill}}", params=None):
    p = Pic(comment)
    p.ellipse(0, r * 0.9, r * 0.8, r * 0.16, LINE, None, op=0.18)
    p.circle(0, 0, r, fill, True, W)
    p.circle(0, 0, r - 12, "#FFFFFF", None, op=0.35)
    p.shine(-r * 0.42, -r * 0.5, r * 0.3, r * 0.16, -35, 0.5)
    if draw:
        draw(p)
    return save(name, p, params=params)


def buttons():
    out = {}
    out["cat"] = disc("cat_disc", 62, "A category button: a round pastel disc; the category's picture sits on it.",
                      params={"fill": PINK})

    def tick(p, s=1.0, col="#FFFFFF"):
        p.path("M %s %s L %s %s L %s %s" % (f(-30 * s), f(2 * s), f(-8 * s), f(24 * s), f(32 * s), f(-22 * s)), None, LINE, 26 * s)
        p.path("M %s %s L %s %s L %s %s" % (f(-30 * s), f(2 * s), f(-8 * s), f(24 * s), f(32 * s), f(-22 * s)), None, col, 13 * s)

    out["done"] = disc("done", 70, "The finish button: a big green disc with a white tick.", lambda p: tick(p, 1.2), fill=LEAF)

    def chevron(up):
        def draw(p):
            k = -1 if up else 1
            d = "M -22 %s L 0 %s L 22 %s" % (f(-8 * k), f(14 * k), f(-8 * k))
            p.path(d, None, LINE, 22)
            p.path(d, None, "#FFFFFF", 10)
        return draw
    out["up"] = disc("arrow_up", 46, "Scroll arrow, up: a butter disc with a white chevron.", chevron(True), fill=BUTTER)
    out["down"] = disc("arrow_down", 46, "Scroll arrow, down: a butter disc with a white chevron.", chevron(False), fill=BUTTER)

    def back(p):
        d = "M 16 16 Q 22 -12 -4 -12 L -14 -12"
        p.path(d, None, LINE, 20)
        p.path(d, None, "#FFFFFF", 9)
        head = poly([(-26, -12), (-8, -28), (-8, 4)])
        p.path(head, "#FFFFFF", True, 5)
    out["back"] = disc("back", 46, "Closes the item panel: a mint disc with a white arrow turning back.", back, fill=MINT)

    def house(p):
        p.path(poly([(-30, -4), (0, -30), (30, -4)]), "#E8414F", True, 5)
        p.rect(-22, -6, 44, 34, 6, "#FFFFFF", True, 5)
        p.rect(-7, 8, 14, 20, 5, "#7B4A2E", True, 4)
        p.rect(14, -30, 9, 16, 3, "#E8414F", True, 4)
    out["home"] = disc("home", 56, "The home button: a sky disc with a little white house.", house, fill=SKY)

    check = Pic("Check mark of a category that was used: a green badge with a white tick.")
    check.circle(0, 3, 30, LINE, None, op=0.18)
    check.circle(0, 0, 30, LEAF, True, 5)
    check.shine(-10, -14, 8, 5, -35, 0.5)
    check.path("M -14 0 L -4 11 L 15 -10", None, "#FFFFFF", 8)
    out["check"] = save("check", check)
    return out


def tile():
    w, h = TILE
    t = Pic("An item tile: a rounded white card with a pastel inside; the item's picture is drawn on it.")
    t.rect(-w / 2 + 3, -h / 2 + 8, w, h, 26, LINE, None, op=0.18)
    t.rect(-w / 2, -h / 2, w, h, 26, "#FFFFFF", True, W)
    t.rect(-w / 2 + 9, -h / 2 + 9, w - 18, h - 18, 19, "{{fill}}", None)
    veil = Pic("A locked item: a frosted veil over its tile.")
    veil.rect(-w / 2, -h / 2, w, h, 26, "#FFFFFF", "#C9C2D6", W, op=0.62)
    return save("tile", t, params={"fill": "#FFF0F4"}), save("lock_veil", veil)


# ------------------------------------------------------------------ category icons drawn here
def icon_sprinkles():
    p = Pic("Sprinkles: a little heap of bright sugar strands.")
    F.ground_shadow(p, 0, 34, 62, 12)
    cols = [F.RED, F.SKY, F.BUTTER, F.LEAF, F.PINK, F.LILAC, F.ORANGE, "#FFFFFF"]
    spots = []
    for row, (y, half) in enumerate([(26, 56), (10, 46), (-6, 34), (-22, 20)]):
        n = 4 - row + 2
        for i in range(n):
            spots.append((-half + 2 * half * (i + 0.5) / n, y))
    for i, (x, y) in enumerate(spots):
        F.jimmy(p, x, y, (i * 53) % 180 - 90, cols[i % len(cols)], 1.3)
    return save("icon_sprinkles", p)


def icon_candy():
    p = Pic("Candy: a wrapped sweet and a gummy bear.")
    candy.gummy_bear(p, 22, 0, 1.5, F.RED, 12)
    candy.wrapped(p, -14, 18, 1.25, F.SKY, "#FFFFFF", -18)
    return save("icon_candy", p)


# ------------------------------------------------------------------ the buy popup's item pictures
def popup_picture(flag, stems, box_of):
    """The product pictures `stems` (drawn in order) framed in a 140 px square: the buy popup shows its picture
    2.1 times larger, centred on its registration point, like the fruit pictures beside it."""
    boxes = [box_of(s) for s in stems]
    x0, y0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
    x1, y1 = max(b[2] for b in boxes), max(b[3] for b in boxes)
    s = min(132 / (x1 - x0), 132 / (y1 - y0), 1.2)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    inner = []
    for stem in stems:
        text = open(os.path.join(ROOT, "assets", "art", stem + ".svg")).read()
        body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
        body = re.sub(r"<!--.*?-->", "", body, flags=re.S)
        ox, oy = -box_of(stem)[0], -box_of(stem)[1]
        inner.append('<g transform="translate(%s %s)">%s</g>' % (f(-ox), f(-oy), body))
    body = '  <g transform="translate(70 70) scale(%s) translate(%s %s)">\n%s\n  </g>\n' % (
        round(s, 4), f(-cx), f(-cy), "\n".join(inner))
    return save_raw("pop_%d" % flag, 140, 140, "Buy popup picture of flag %d: %s." % (flag, ", ".join(stems)), body,
                    origin="center")
