"""The fridge station: writes its pictures to assets/art/fridge/ and its layout to assets/layout/st_fridge.json.
Run with python3 from anywhere, then rebuild so the assets are copied.

The screen, top to bottom: a smiling mint fridge whose door opens to the left, its five ingredients on the
shelves inside, and a wooden table in front with the grey silhouette of each ingredient."""
import math, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "map_art"))
from common import fmt, twinkle_path, star_path, smooth_closed, LINE  # noqa: E402
import jsonfmt  # noqa: E402
import pantry_art as P  # noqa: E402

FOLDER = "fridge"
LAYOUT = os.path.join(HERE, "..", "..", "assets", "layout", "st_fridge.json")

MINT, MINT_LIGHT, MINT_DARK = "#7ED6B3", "#9BE3C6", "#5FBF98"
ICE, ICE_DARK = "#E4F5FF", "#C9E7F8"

# Where things stand on the screen (design pixels).
SHELF_1, SHELF_2, DRAWER_TOP = 500, 670, 815
HINGE_X, DOOR_TOP, DOOR_BOTTOM = 150, 312, 872
TABLE_TOP = 905
# suffix: (position in the fridge, position on the table); positions are the item's centre.
ITEMS = {}


def place_items():
    sizes = {s: f()[:2] for s, f in P.FRIDGE_ITEMS}

    def centre(x, bottom, s):
        return (x, bottom - sizes[s][1] / 2 + 10)

    inside = {"milk": (262, SHELF_1), "cream": (495, SHELF_1), "butter": (280, SHELF_2),
              "cheese": (500, SHELF_2), "eggs": (400, DRAWER_TOP)}
    table = {"milk": (150, 1045), "cream": (400, 1045), "cheese": (650, 1045), "butter": (270, 1205),
             "eggs": (530, 1205)}
    for s, _ in P.FRIDGE_ITEMS:
        ITEMS[s] = (centre(*inside[s], s), centre(*table[s], s), sizes[s])


def picture(name, w, h, comment, body, ox=0, oy=0):
    """A picture drawn in screen coordinates: (ox, oy) is the screen point of its top left corner."""
    if ox or oy:
        body = '  <g transform="translate(%s %s)">\n%s  </g>\n' % (fmt(-ox), fmt(-oy), body)
    P.write(FOLDER, name, P.svg(w, h, comment, body))


def rr(x, y, w, h, r, fill, cls="line", extra=""):
    return '  <rect class="%s" x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>\n' % (
        cls, fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fill, extra)


def plain(x, y, w, h, r, fill, extra=""):
    return '  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>\n' % (
        fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fill, extra)


# ---- pictures ------------------------------------------------------------------------------------------

def background():
    b = '  <rect width="800" height="1280" fill="#FFF4E0"/>\n'
    for x in range(0, 800, 64):
        b += plain(x + 16, 0, 32, 900, 0, "#FFEAD2")
    # a picture of a cupcake on the wall, left
    b += rr(30, 170, 96, 104, 12, "#FFFFFF")
    b += rr(42, 182, 72, 80, 8, "#FFE3EC", "line", ' stroke-width="3"')
    b += ('  <path class="line" stroke-width="3" fill="#FF9F43" d="M 58 232 L 98 232 L 92 254 L 64 254 Z"/>\n'
          '  <path class="line" stroke-width="3" fill="#FF8FB1" d="M 56 234 Q 50 212 70 210 Q 78 196 90 206 '
          'Q 106 208 100 234 Z"/>\n'
          '  <circle class="line" stroke-width="3" cx="80" cy="200" r="6" fill="#E8414F"/>\n')
    # a window with the sky, right
    b += rr(676, 168, 104, 150, 18, "#FFFFFF")
    b += plain(688, 180, 80, 126, 10, "#BFE8FF")
    b += ('  <path fill="#FFFFFF" d="M 700 236 Q 700 222 714 224 Q 720 210 736 216 Q 752 214 752 230 '
          'Q 762 234 756 244 L 704 244 Q 694 242 700 236 Z"/>\n'
          '  <circle cx="746" cy="276" r="14" fill="#FFD66B"/>\n')
    b += '  <path d="M 728 180 L 728 306 M 688 243 L 768 243" stroke="#FFFFFF" stroke-width="8"/>\n'
    b += rr(676, 168, 104, 150, 18, "none")
    b += rr(666, 312, 124, 16, 8, "#F6CD98")
    # a potted plant on the floor, right
    b += '  <ellipse cx="728" cy="882" rx="56" ry="10" fill="#5B3A29" fill-opacity="0.18"/>\n'
    for d, fill in (("M 728 790 Q 676 748 690 690 Q 724 716 728 790 Z", "#6CC04A"),
                    ("M 728 790 Q 782 750 770 692 Q 734 718 728 790 Z", "#6CC04A"),
                    ("M 728 792 Q 716 720 730 660 Q 748 724 728 792 Z", "#8BD46A")):
        b += '  <path class="line" fill="%s" d="%s"/>\n' % (fill, d)
    b += '  <path class="line" fill="#FF9F43" d="M 684 786 L 772 786 L 760 878 Q 758 884 752 884 L 704 884 Q 698 884 696 878 Z"/>\n'
    b += rr(678, 778, 100, 22, 10, "#FFB766")
    # skirting and floor
    b += plain(0, 860, 800, 420, 0, "#F3D2B3")
    b += plain(0, 850, 800, 16, 0, "#E8B98F")
    for y in (930, 1010, 1100, 1200):
        b += '  <path d="M 0 %s L 800 %s" stroke="#E9C19B" stroke-width="4"/>\n' % (y, y)
    picture("bg", 800, 1280, "The kitchen wall with a window, a picture and a plant; the floor below.", b)


def body():
    ox, oy = 140, 128
    b = '  <ellipse cx="400" cy="888" rx="272" ry="16" fill="#5B3A29" fill-opacity="0.18"/>\n'
    for x in (186, 574):
        b += rr(x, 862, 40, 32, 12, "#7B4A2E")
    b += rr(150, 140, 500, 740, 44, MINT)
    b += '  <path fill="%s" d="M 612 170 Q 640 200 640 240 L 640 840 Q 640 866 612 870 Z"/>\n' % MINT_DARK
    # the freezer door with the fridge's face
    b += rr(164, 154, 472, 148, 32, MINT_LIGHT)
    b += '  <ellipse class="shine" cx="232" cy="186" rx="46" ry="14" transform="rotate(-12 232 186)"/>\n'
    for ex in (334, 466):
        b += '  <ellipse class="line" cx="%s" cy="218" rx="28" ry="32" fill="#FFFFFF"/>\n' % ex
        b += '  <circle cx="%s" cy="224" r="15" fill="#5B3A29"/>\n' % (ex + 4)
        b += '  <circle cx="%s" cy="216" r="6" fill="#FFFFFF"/>\n' % (ex + 9)
    for cx in (282, 518):
        b += '  <ellipse cx="%s" cy="262" rx="20" ry="11" fill="#FF8FB1" fill-opacity="0.7"/>\n' % cx
    b += '  <path class="line" fill="#E8414F" d="M 368 256 Q 400 290 432 256 Q 400 266 368 256 Z"/>\n'
    # the opening: rim, back wall, side walls, shelves, the crisper drawer and the lamp
    b += rr(164, 314, 472, 558, 28, MINT_DARK)
    b += ('  <defs><linearGradient id="wall" x1="0" y1="330" x2="0" y2="860" gradientUnits="userSpaceOnUse">'
          '<stop offset="0" stop-color="#F7FCFF"/><stop offset="1" stop-color="#D3EBFA"/></linearGradient></defs>\n')
    b += rr(178, 328, 444, 530, 20, "url(#wall)")
    b += '  <path fill="%s" d="M 180 340 L 214 358 L 214 826 L 180 850 Z"/>\n' % ICE_DARK
    b += '  <path fill="%s" d="M 620 340 L 586 358 L 586 826 L 620 850 Z"/>\n' % ICE_DARK
    b += '  <path d="M 214 358 L 586 358 M 214 826 L 586 826" stroke="%s" stroke-width="3"/>\n' % ICE_DARK
    for y in (SHELF_1, SHELF_2):
        b += '  <path fill="#FFFFFF" fill-opacity="0.6" d="M 214 %s L 586 %s L 620 %s L 180 %s Z"/>\n' % (
            y - 26, y - 26, y, y)
        b += rr(176, y, 448, 14, 7, "#B7E2F8")
        b += plain(188, y + 3, 120, 4, 2, "#FFFFFF", ' fill-opacity="0.8"')
    b += rr(192, DRAWER_TOP, 416, 44, 12, "#CDEBFB")
    b += rr(360, DRAWER_TOP + 14, 80, 14, 7, "#A9D9F3", "line", ' stroke-width="3"')
    b += rr(364, 332, 72, 14, 7, "#FFF6C8", "line", ' stroke-width="3"')
    b += rr(164, 314, 472, 558, 28, "none")
    picture("body", 520, 780, "The fridge: a smiling freezer door on top, the open cold room below it.", b, ox, oy)


def door_closed():
    ox, oy = 150, 304
    b = rr(154, 310, 492, 566, 30, MINT_LIGHT)
    b += '  <path fill="%s" d="M 604 322 Q 632 326 632 352 L 632 834 Q 632 862 604 864 Z"/>\n' % "#8AD8B9"
    b += '  <path class="shine" d="M 180 340 Q 176 330 188 330 L 214 330 L 214 620 Q 196 640 180 620 Z"/>\n'
    # the long handle on the free edge
    b += rr(588, 420, 28, 230, 14, "#FFFFFF")
    b += plain(594, 432, 8, 90, 4, "#E4F5FF")
    # magnets and a child's drawing of a sun
    b += ('  <path class="line" fill="#E8414F" d="M 262 428 C 250 408 222 414 226 436 C 228 452 246 462 262 476 '
          'C 278 462 296 452 298 436 C 302 414 274 408 262 428 Z"/>\n')
    b += '  <path class="line" fill="#FFD66B" d="%s"/>\n' % star_path(340, 520, 34, 16)
    b += '  <g transform="rotate(-6 420 700)">\n'
    b += rr(340, 620, 160, 150, 8, "#FFFFFF")
    b += '  <circle cx="420" cy="690" r="30" fill="#FFD66B"/>\n'
    for i in range(8):
        a = math.radians(i * 45)
        b += '  <path d="M %s %s L %s %s" stroke="#FF9F43" stroke-width="6" stroke-linecap="round"/>\n' % (
            fmt(420 + 40 * math.cos(a)), fmt(690 + 40 * math.sin(a)), fmt(420 + 54 * math.cos(a)),
            fmt(690 + 54 * math.sin(a)))
    b += '  <path d="M 404 696 Q 420 710 436 696" fill="none" stroke="#5B3A29" stroke-width="4" stroke-linecap="round"/>\n'
    b += '  <circle cx="410" cy="684" r="3.5" fill="#5B3A29"/><circle cx="430" cy="684" r="3.5" fill="#5B3A29"/>\n'
    b += '  <circle class="line" cx="420" cy="620" r="12" fill="#8FD3FF"/>\n'
    b += '  </g>\n'
    picture("door_closed", 500, 580, "The closed fridge door: a long white handle, magnets and a drawing.",
            b, ox, oy)


def door_open():
    """The inside of the door, swung open to the left; the hinge is at the canvas point (120, 306)."""
    ox, oy = 30, 290
    far_x, far_top, far_bottom = 38, 296, 892

    def at(t, edge):
        if edge == "hinge":
            return HINGE_X, DOOR_TOP + 6 + t * (DOOR_BOTTOM - DOOR_TOP - 12)
        return far_x, far_top + t * (far_bottom - far_top)

    def quad(t0, t1, fill, inset=0.0):
        (hx, hy0), (_, hy1) = at(t0, "hinge"), at(t1, "hinge")
        (fx, fy0), (_, fy1) = at(t0, "far"), at(t1, "far")
        return '  <path class="line" fill="%s" d="%s"/>\n' % (
            fill, P.poly([(hx - inset, hy0), (fx + inset, fy0), (fx + inset, fy1), (hx - inset, hy1)]))

    b = quad(0, 1, MINT_LIGHT)
    b += quad(0.03, 0.97, "#F4FBFF", 10)
    for t in (0.24, 0.52, 0.8):
        b += quad(t, t + 0.08, "#8FD3FF", 10)
        (hx, hy), (fx, fy) = at(t + 0.015, "hinge"), at(t + 0.015, "far")
        b += '  <path d="M %s %s L %s %s" stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.7" stroke-linecap="round"/>\n' % (
            fmt(hx - 18), fmt(hy), fmt(fx + 18), fmt(fy))
    picture("door_open", 126, 610, "The inside of the open door with three door shelves.", b, ox, oy)


def light():
    b = ('  <defs><radialGradient id="glow" cx="50%" cy="0%" r="100%">'
         '<stop offset="0" stop-color="#FFF8D6" stop-opacity="0.95"/>'
         '<stop offset="1" stop-color="#FFF8D6" stop-opacity="0"/></radialGradient></defs>\n'
         '  <ellipse cx="220" cy="0" rx="220" ry="300" fill="url(#glow)"/>\n')
    P.write(FOLDER, "light", P.svg(440, 300, "The fridge lamp's warm glow, falling down from the top.", b))


def twinkle():
    b = '  <path class="line" stroke-width="3" fill="#FFFFFF" d="%s"/>\n' % twinkle_path(20, 20, 17)
    P.write(FOLDER, "twinkle", P.svg(40, 40, "A cold sparkle inside the fridge.", b))


def ring():
    b = ('  <circle cx="40" cy="40" r="32" fill="#FFFFFF" fill-opacity="0.35" stroke="#FFFFFF" stroke-width="8"/>\n'
         '  <circle cx="40" cy="40" r="32" fill="none" stroke="#FFD66B" stroke-width="4"/>\n')
    P.write(FOLDER, "ring", P.svg(80, 80, "A glowing ring where the hint hand taps.", b))


def mist():
    b = ('  <path fill="#FFFFFF" fill-opacity="0.75" d="M 20 70 Q 0 70 4 52 Q 8 36 28 40 Q 32 16 58 18 '
         'Q 78 4 100 20 Q 126 16 130 40 Q 154 42 150 60 Q 148 74 128 72 Z"/>\n'
         '  <path fill="#DDF3FF" fill-opacity="0.6" d="M 30 66 Q 60 56 90 64 Q 118 56 136 66 Z"/>\n')
    P.write(FOLDER, "mist", P.svg(156, 80, "A puff of cold air rolling out of the open fridge.", b))


def table():
    ox, oy = 0, 890
    b = '  <path class="line" fill="#F6CD98" d="M -10 %s L 810 %s L 810 1216 L -10 1216 Z"/>\n' % (TABLE_TOP, TABLE_TOP)
    b += plain(0, TABLE_TOP + 4, 800, 10, 0, "#FFFFFF", ' fill-opacity="0.35"')
    for y in (990, 1080, 1160):
        b += '  <path d="M 0 %s L 800 %s" stroke="#E8B477" stroke-width="4"/>\n' % (y, y)
    for x, y0, y1 in ((210, 905, 990), (560, 990, 1080), (330, 1080, 1160), (690, 1160, 1216)):
        b += '  <path d="M %s %s L %s %s" stroke="#E8B477" stroke-width="4"/>\n' % (x, y0, x, y1)
    b += '  <path class="line" fill="#D9975B" d="M -10 1216 L 810 1216 L 810 1250 L -10 1250 Z"/>\n'
    b += plain(0, 1250, 800, 40, 0, "#E9C19B")
    for x in (40, 720):
        b += rr(x, 1244, 40, 60, 8, "#B9764A")
    picture("table", 800, 390, "The wooden table where the ingredients have their places.", b, ox, oy)


def round_button(name, fill, dark, comment, inner, folder=FOLDER):
    b = ('  <ellipse cx="62" cy="120" rx="44" ry="8" fill="#5B3A29" fill-opacity="0.18"/>\n'
         '  <circle cx="62" cy="60" r="56" fill="%s"/>\n'
         '  <path fill="%s" d="M 6 70 A 56 56 0 0 0 118 70 A 70 70 0 0 1 6 70 Z"/>\n'
         '  <ellipse class="shine" cx="40" cy="32" rx="20" ry="11" transform="rotate(-35 40 32)"/>\n'
         '  <circle class="line" cx="62" cy="60" r="56" fill="none"/>\n' % (fill, dark)) + inner
    P.write(folder, name, P.svg(124, 130, comment, b))


HOUSE = ('  <path class="line" fill="#FFFFFF" d="M 62 26 L 96 56 Q 98 60 94 60 L 88 60 L 88 88 Q 88 94 82 94 '
         'L 42 94 Q 36 94 36 88 L 36 60 L 30 60 Q 26 60 28 56 Z"/>\n'
         '  <path class="line" fill="#E8414F" d="M 54 94 L 54 74 Q 54 68 62 68 Q 70 68 70 74 L 70 94 Z"/>\n')


def end_card():
    b = ('  <ellipse cx="280" cy="440" rx="220" ry="14" fill="#5B3A29" fill-opacity="0.18"/>\n'
         + rr(10, 10, 540, 410, 48, "#FFF4E0")
         + rr(34, 34, 492, 362, 34, "#FFE3EC", "line", ' stroke-width="4"')
         + '  <path class="line" fill="#FFD66B" d="%s"/>\n' % star_path(280, 160, 96, 46)
         + '  <ellipse class="shine" cx="250" cy="120" rx="26" ry="12" transform="rotate(-30 250 120)"/>\n')
    P.write(FOLDER, "end_card", P.svg(560, 456, "The end card: a big star.", b))


def balloon():
    b = ('  <path d="M 40 106 Q 30 130 44 150 Q 54 168 40 190" fill="none" stroke="#5B3A29" stroke-width="3" '
         'stroke-linecap="round"/>\n'
         '  <ellipse class="line" cx="40" cy="54" rx="34" ry="44" fill="{{fill}}"/>\n'
         '  <path class="line" fill="{{fill}}" d="M 32 100 L 48 100 L 44 108 L 36 108 Z"/>\n'
         '  <ellipse class="shine" cx="26" cy="36" rx="8" ry="14" transform="rotate(20 26 36)"/>\n')
    P.write(FOLDER, "balloon", P.svg(80, 194, "A party balloon; its colour is a parameter.", b))


def hit_box():
    P.write(FOLDER, "hit_box", P.svg(100, 100, "The catch area of a place (hidden; only its box counts).",
                                     '  <rect width="100" height="100" fill="#FF8FB1"/>\n'))


def items():
    for suffix, draw in P.FRIDGE_ITEMS:
        w, h, b = draw()
        P.write(FOLDER, suffix, P.svg(w, h, "The %s, to carry from the fridge to the table." % suffix, b))
        w, h, b = draw(True)
        P.write(FOLDER, suffix + "_shadow", P.svg(w, h, "The grey silhouette where the %s belongs." % suffix, b))
    w, h, b = P.glove()
    P.write(FOLDER, "hand", P.svg(w, h, "The white gloved hint hand, pointing up.", b))


# ---- layout --------------------------------------------------------------------------------------------

def key(frame=1, **kw):
    k = {"frame": frame}
    k.update(kw)
    return k


def layer(name, *keys):
    return {"name": name, "keys": list(keys)}


def still(**kw):
    return dict(kw, mouseEnabled=False, mouseChildren=False)


def layout():
    art = {"fridge/hand": {"origin": [46, 6]},
           "fridge/home": {"origin": "center"},
           "fridge/door_open": {"origin": [120, 306]},
           "fridge/light": {"origin": [220, 0]},
           "fridge/twinkle": {"origin": "center"},
           "fridge/ring": {"origin": "center"},
           "fridge/mist": {"origin": "center"},
           "fridge/end_card": {"origin": "center"},
           "fridge/balloon": {"origin": [40, 54], "params": {"fill": "#E8414F"}},
           "fridge/hit_box": {"origin": "center"}}
    for s, _ in P.FRIDGE_ITEMS:
        art["fridge/" + s] = {"origin": "center"}
        art["fridge/" + s + "_shadow"] = {"origin": "center"}
    sym = {}

    # the items on the shelves, and their places on the table
    for s, _ in P.FRIDGE_ITEMS:
        name = "FridgeItem" + s.capitalize()
        sym[name] = {"frames": 1, "layers": [layer("art", key(art="fridge/" + s))]}
        (_, _), (_, _), (w, h) = ITEMS[s]
        hb = 0.4
        sym["FridgePlace" + s.capitalize()] = {
            "class": "Still", "frames": 2,
            "layers": [layer("art", key(1, art="fridge/" + s + "_shadow"), key(2, art="fridge/" + s)),
                       layer("hit", key(1, art="fridge/hit_box", name="hitBox", scaleX=round(w * hb / 100, 3),
                                        scaleY=round(h * hb / 100, 3), visible=False))]}
    sym["FridgeShelfItems"] = {"frames": 1, "layers": [
        layer(s, key(symbol="FridgeItem" + s.capitalize(), name="drag_" + s, x=ITEMS[s][0][0], y=ITEMS[s][0][1]))
        for s, _ in P.FRIDGE_ITEMS]}
    sym["FridgeTablePlaces"] = {"frames": 1, "layers": [
        layer(s, key(symbol="FridgePlace" + s.capitalize(), name="drop_" + s, x=ITEMS[s][1][0], y=ITEMS[s][1][1]))
        for s, _ in P.FRIDGE_ITEMS]}

    sym["FridgeClosedDoor"] = {"frames": 1, "layers": [layer("art", key(art="fridge/door_closed"))]}
    sym["FridgeOpenDoor"] = {"frames": 1, "layers": [layer("art", key(art="fridge/door_open"))]}

    # the lamp's glow breathing, with three sparkles taking turns
    light_layers = [layer("glow", key(1, art="fridge/light", alpha=0.8, tween="quadInOut"),
                          key(30, art="fridge/light", alpha=1, tween="quadInOut"),
                          key(60, art="fridge/light", alpha=0.8))]
    for i, (tx, ty) in enumerate(((-170, 60), (170, 220), (-60, 380))):
        f0 = 1 + i * 18
        keys = [] if f0 == 1 else [key(1)]
        keys += [key(f0, art="fridge/twinkle", x=tx, y=ty, scaleX=0.2, scaleY=0.2, alpha=0, tween="quadOut"),
                 key(f0 + 10, art="fridge/twinkle", x=tx, y=ty, scaleX=1, scaleY=1, rotation=45, alpha=1,
                     tween="quadIn"),
                 key(f0 + 20, art="fridge/twinkle", x=tx, y=ty, scaleX=0.2, scaleY=0.2, rotation=90, alpha=0)]
        if f0 + 20 < 60:
            keys.append(key(f0 + 21))
        light_layers.append(layer("twinkle%d" % (i + 1), *keys))
    sym["FridgeLight"] = {"class": "Still", "frames": 60, "layers": light_layers}

    # cold air rolling out over the bottom edge, three puffs taking turns
    mist_layers = []
    for i, (x0, x1) in enumerate(((-120, -190), (40, 10), (150, 230))):
        f0 = 1 + i * 22
        keys = [] if f0 == 1 else [key(1)]
        keys += [key(f0, art="fridge/mist", x=x0, y=-30, scaleX=0.6, scaleY=0.6, alpha=0, tween="quadOut"),
                 key(f0 + 15, art="fridge/mist", x=(x0 + x1) / 2, y=10, scaleX=1, scaleY=1, alpha=0.9,
                     tween="quadIn"),
                 key(f0 + 45, art="fridge/mist", x=x1, y=50, scaleX=1.4, scaleY=1.3, alpha=0)]
        if f0 + 45 < 90:
            keys.append(key(f0 + 46))
        mist_layers.append(layer("puff%d" % (i + 1), *keys))
    sym["FridgeMist"] = {"class": "Still", "frames": 90, "layers": mist_layers}

    # the hints: a tap on the handle, and a hand carrying the milk to its place
    sym["FridgeDoorHint"] = {"frames": 20, "layers": [
        layer("ring", key(1, art="fridge/ring", scaleX=0.4, scaleY=0.4, alpha=0, tween="quadOut"),
              key(10, art="fridge/ring", scaleX=1, scaleY=1, alpha=1, tween="quadIn"),
              key(20, art="fridge/ring", scaleX=1.5, scaleY=1.5, alpha=0)),
        layer("hand", key(1, art="fridge/hand", x=6, y=18, tween="quadInOut"),
              key(10, art="fridge/hand", x=0, y=0, scaleX=0.88, scaleY=0.88, tween="quadInOut"),
              key(20, art="fridge/hand", x=6, y=18))]}
    (mx, my), (px, py), _ = ITEMS["milk"]
    dx, dy = px - mx, py - my
    sym["FridgeCarryHint"] = {"frames": 66, "layers": [
        layer("ghost", key(1),
              key(8, art="fridge/milk", alpha=0, tween="quadInOut"),
              key(14, art="fridge/milk", alpha=0.7, tween="quadInOut"),
              key(44, art="fridge/milk", x=dx, y=dy, alpha=0.7, tween="quadIn"),
              key(52, art="fridge/milk", x=dx, y=dy, alpha=0),
              key(53)),
        layer("hand", key(1, art="fridge/hand", x=10, y=30, alpha=0, tween="quadOut"),
              key(8, art="fridge/hand", x=0, y=0, alpha=1, tween="quadOut"),
              key(12, art="fridge/hand", scaleX=0.88, scaleY=0.88, tween="quadInOut"),
              key(44, art="fridge/hand", x=dx, y=dy, scaleX=0.88, scaleY=0.88, tween="quadOut"),
              key(50, art="fridge/hand", x=dx + 8, y=dy + 24, alpha=1, tween="quadIn"),
              key(58, art="fridge/hand", x=dx + 8, y=dy + 24, alpha=0),
              key(59))]}

    sym["FridgeHome"] = {"frames": 1, "layers": [layer("art", key(art="fridge/home"))]}
    sym["FridgeEndPop"] = {"frames": 1, "layers": [
        layer("card", key(art="fridge/end_card")),
        layer("home", key(symbol="FridgeHome", name="home", y=120))]}
    balloons = []
    for i, (bx, fill) in enumerate(((-150, "#E8414F"), (0, "#FFD66B"), (150, "#8FD3FF"))):
        f0 = 1 + i * 6
        balloons.append(layer("balloon%d" % (i + 1),
                              key(1, art="fridge/balloon", params={"fill": fill}, x=bx, y=0, tween="quadInOut"),
                              key(20 + f0 % 7, art="fridge/balloon", params={"fill": fill}, x=bx + 8, y=-24,
                                  rotation=6, tween="quadInOut"),
                              key(40, art="fridge/balloon", params={"fill": fill}, x=bx, y=0)))
    sym["FridgeBalloons"] = {"frames": 40, "layers": balloons}

    sym["FridgeStation"] = {"class": "FridgeStation", "frames": 1, "layers": [
        layer("bg", key(art="fridge/bg")),
        layer("body", key(art="fridge/body", x=140, y=128)),
        layer("light", key(symbol="FridgeLight", name="frig", x=400, y=336, **still())),
        layer("table", key(art="fridge/table", x=0, y=890)),
        layer("places", key(symbol="FridgeTablePlaces", name="FoodShadows")),
        layer("mist", key(symbol="FridgeMist", name="frig2", x=400, y=872, **still())),
        layer("doorOpen", key(symbol="FridgeOpenDoor", name="doorOpen", x=HINGE_X, y=596, **still())),
        layer("items", key(symbol="FridgeShelfItems", name="DragableObjects")),
        layer("door", key(symbol="FridgeClosedDoor", name="FridgeDoor", x=150, y=304)),
        layer("hintDoor", key(symbol="FridgeDoorHint", name="hintDoor", x=602, y=560, **still())),
        layer("hint", key(symbol="FridgeCarryHint", name="hint_1", x=mx, y=my, **still())),
        layer("home", key(symbol="FridgeHome", name="home", x=76, y=76)),
        layer("music", key(symbol="MusicButton", name="music_button", x=720, y=70)),
        layer("balloons", key(symbol="FridgeBalloons", name="endBalloons", x=400, y=560, **still())),
        layer("endPop", key(symbol="FridgeEndPop", name="endPop", x=400, y=640)),
    ]}
    with open(LAYOUT, "w") as f:
        f.write(jsonfmt.dumps({"art": art, "symbols": sym}))


def main():
    place_items()
    background()
    body()
    door_closed()
    door_open()
    light()
    twinkle()
    ring()
    mist()
    table()
    round_button("home", "#8FD3FF", "#6BBCEB", "A big round sky-blue button with a little house: home.", HOUSE)
    end_card()
    balloon()
    hit_box()
    items()
    layout()


if __name__ == "__main__":
    main()
