"""The customer counter: its pictures (assets/art/counter/) and its layout (assets/layout/st_counter.json).

A shop interior with a counter across the lower third; the customer stands behind it at x 400 with the
speech bubble above the head, which draws the wanted product from the shared product symbols
(assets/layout/products.json). Run: python3 tools/station_art/counter.py [layout file]"""
import json, math, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "map_art"))
sys.path.insert(0, HERE)
from common import svg, fmt, smooth_closed, star_path, rect, circle, shine, LINE  # noqa: E402
from jsonfmt import dumps  # noqa: E402
import counter_people as people  # noqa: E402

ROOT = os.path.join(HERE, "..", "..")
LAYOUT = os.path.join(ROOT, "assets", "layout", "st_counter.json")
PRODUCTS = os.path.join(ROOT, "assets", "layout", "products.json")

CHARS_AT = (1021, 820)     # off to the right until the first walk-in; the walk ends at x 400
BUBBLE_AT = (0, -500)      # the ask bubble's centre, relative to the customer's chest
# The products are drawn at decoration size; these fit the tallest of each kind (a two-tier cake with a
# topper, a cupcake with a topper) inside the bubble, centred on it.
PRODUCT_SCALE = {"CakeProduct": 0.55, "DonutProduct": 0.68, "CupcakeProduct": 0.56}
PRODUCT_Y = {"CakeProduct": 32, "DonutProduct": 0, "CupcakeProduct": 17}
SHADOW = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#5B3A29" fill-opacity="0.18"/>'


def write(name, text):
    people.write(name, text)


# ---------------------------------------------------------------- shop

def bread(x, y, s=1.0):
    """A loaf with three cuts, standing on a shelf at (x, y)."""
    return ('<path class="line" d="M %s %s C %s %s, %s %s, %s %s Z" fill="#E9A55A"/>\n' % (
        fmt(x - 46 * s), fmt(y), fmt(x - 50 * s), fmt(y - 70 * s), fmt(x + 50 * s), fmt(y - 70 * s), fmt(x + 46 * s), fmt(y)) +
        "".join('<path d="M %s %s Q %s %s %s %s" stroke="#C47A34" stroke-width="5" fill="none" stroke-linecap="round"/>\n' % (
            fmt(x + dx * s - 8 * s), fmt(y - 36 * s), fmt(x + dx * s), fmt(y - 46 * s), fmt(x + dx * s + 8 * s), fmt(y - 30 * s))
            for dx in (-22, 0, 22)) +
        shine(x - 22 * s, y - 40 * s, 12 * s, 6 * s))


def jar(x, y, fill, lid):
    return (rect(x - 30, y - 78, 60, 78, 16, "#FFFFFF", extra=' fill-opacity="0.9"') + "\n" +
            rect(x - 24, y - 56, 48, 48, 12, fill, cls="", extra=' fill-opacity="0.9"') + "\n" +
            rect(x - 34, y - 94, 68, 20, 8, lid) + "\n" + shine(x - 14, y - 50, 6, 16, 0) + "\n")


def croissant(x, y):
    return ('<path class="line" d="M %s %s C %s %s, %s %s, %s %s C %s %s, %s %s, %s %s Z" fill="#F2B35E"/>\n' % (
        x - 52, y, x - 40, y - 56, x + 40, y - 56, x + 52, y, x + 30, y - 14, x - 30, y - 14, x - 52, y) +
        "".join('<path d="M %s %s L %s %s" stroke="#C47A34" stroke-width="4" stroke-linecap="round"/>\n' % (
            x + d, y - 40, x + d * 1.2, y - 16) for d in (-18, 0, 18)))


def background():
    out = [rect(0, 0, 800, 1280, 0, "#FFEBD9", cls="")]
    for i in range(11):  # wallpaper stripes
        out.append(rect(i * 80 + 20, 0, 40, 1280, 0, "#FFE0C9", cls=""))
    out.append(rect(0, 820, 800, 460, 0, "#F6D2B4", cls=""))  # skirting behind the counter
    # bunting under the top bar
    pts = [(x, 150 + 22 * math.sin(math.pi * x / 800)) for x in range(-20, 840, 20)]
    out.append('<path d="M %s" stroke="%s" stroke-width="5" fill="none" stroke-linecap="round"/>' % (
        " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts), LINE))
    colours = ["#E8414F", "#FFD66B", "#7ED6B3", "#8FD3FF", "#C9A7FF", "#FF9F43", "#FF8FB1"]
    for i, x in enumerate(range(10, 800, 66)):
        y = 150 + 22 * math.sin(math.pi * x / 800)
        out.append('<path class="line" d="M %s %s L %s %s L %s %s Z" fill="%s" stroke-width="5"/>' % (
            fmt(x), fmt(y), fmt(x + 48), fmt(y + 3), fmt(x + 24), fmt(y + 52), colours[i % len(colours)]))
    # left: a window with the sky and a shelf of jars
    out.append(rect(22, 250, 130, 170, 30, "#8FD3FF"))
    out.append('<circle cx="70" cy="300" r="22" fill="#FFFFFF" fill-opacity="0.8"/>')
    out.append('<circle cx="96" cy="292" r="18" fill="#FFFFFF" fill-opacity="0.8"/>')
    out.append('<path d="M 87 256 L 87 414 M 28 335 L 146 335" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % LINE)
    out.append(rect(8, 236, 158, 30, 15, "#FF8FB1"))
    out.append(shine(52, 372, 14, 30, 20))
    out.append(rect(10, 612, 160, 20, 8, "#B07246"))
    out.append(jar(50, 610, "#FF8FB1", "#E8414F"))
    out.append(jar(126, 610, "#FFD66B", "#7ED6B3"))
    # right: a cupcake picture and a shelf of bread
    out.append(rect(652, 248, 128, 150, 22, "#FFFFFF"))
    out.append(rect(666, 262, 100, 122, 14, "#FFF4E0", cls="", extra=' stroke="#C9A7FF" stroke-width="5"'))
    out.append('<path class="line" d="M 686 334 L 746 334 L 736 372 L 696 372 Z" fill="#8FD3FF"/>')
    out.append('<path class="line" d="M 680 336 C 668 300, 700 290, 716 300 C 730 284, 764 296, 752 336 Z" fill="#FF8FB1"/>')
    out.append(circle(716, 292, 9, "#E8414F"))
    out.append(rect(630, 612, 160, 20, 8, "#B07246"))
    out.append(bread(672, 610, 0.8))
    out.append(bread(748, 610, 0.8))
    return svg(800, 1280, "counter: shop interior", "\n".join(out) + "\n")


def counter():
    """The counter, 800 x 540, its y 120 placed at y 860 of the screen: its top, its front down to the
    bottom of the screen and two things on it."""
    out = []
    # cash register, right
    out.append(SHADOW % (700, 62, 84, 12))
    out.append('<path class="line" d="M 622 60 L 640 -40 L 760 -40 L 778 60 Z" fill="#FF8FB1"/>')
    out.append(rect(652, -32, 96, 40, 10, "#FFF4E0"))
    for i, c in enumerate(["#FFD66B", "#7ED6B3", "#8FD3FF"]):
        out.append(circle(668 + i * 32, 34, 11, c, extra=' stroke-width="4"'))
    out.append(rect(664, -84, 72, 48, 12, "#E8414F"))
    out.append(shine(660, -10, 8, 22, 12))
    # cake under a glass dome, left
    out.append(SHADOW % (110, 62, 90, 12))
    out.append('<path class="line" d="M 44 56 L 176 56 L 150 38 L 70 38 Z" fill="#FFFFFF"/>')
    out.append('<path class="line" d="M 110 38 L 110 20" fill="none"/>')
    out.append(rect(60, -46, 100, 66, 20, "#FFE3A3"))
    out.append('<path class="line" d="M 60 -20 Q 75 -4 90 -20 Q 105 -4 120 -20 Q 135 -4 160 -20 L 160 -34 '
               'C 160 -46, 60 -46, 60 -34 Z" fill="#FF8FB1"/>')
    out.append(circle(110, -58, 14, "#E8414F"))
    out.append('<path d="M 40 40 C 30 -120, 190 -120, 180 40" stroke="%s" stroke-width="6" fill="#DFF4FF" '
               'fill-opacity="0.35" stroke-linecap="round"/>' % LINE)
    out.append(circle(110, -92, 10, "#FFFFFF"))
    out.append(shine(72, -40, 10, 36, 10))
    # top and front
    out.append(rect(-20, 50, 840, 54, 26, "#FFF4E0"))
    out.append(rect(-10, 58, 820, 14, 7, "#FFFFFF", cls="", extra=' fill-opacity="0.7"'))
    out.append(rect(-20, 100, 840, 340, 0, "#7ED6B3"))
    out.append(rect(-20, 100, 840, 26, 0, "#5FBF98", cls=""))
    scallop = "M -20 104 " + " ".join("Q %s %s %s 104" % (fmt(x + 25), fmt(146), fmt(x + 50)) for x in range(-20, 820, 50)) + " Z"
    out.append('<path class="line" d="%s" fill="#FF8FB1" stroke-width="5"/>' % scallop)
    for x in (30, 290, 550):  # panels; the home button sits on the first, the banner may cover their feet
        out.append(rect(x, 170, 220, 260, 34, "#E6F8F0"))
        out.append(rect(x + 18, 188, 184, 224, 24, "#FFFFFF", cls="", extra=' fill-opacity="0.45"'))
    for x, c in ((400, "#E8414F"), (660, "#8FD3FF")):
        out.append('<path class="line" d="%s" fill="%s" stroke-width="5"/>' % (star_path(x, 250, 40, 18), c))
    body = '<g transform="translate(0 120)">\n' + "\n".join(out) + "\n</g>\n"
    return svg(800, 540, "counter: the counter with a cash register and a cake under a dome", body)


# ---------------------------------------------------------------- bubble, hint, controls

BUBBLE_W, BUBBLE_H = 480, 340


def bubble():
    """The speech bubble: 520 x 440, centre of its body at (260, 190), the tail pointing down at the face."""
    cx, cy = 260, 190
    x0, y0, x1, y1, r = cx - BUBBLE_W / 2, cy - BUBBLE_H / 2, cx + BUBBLE_W / 2, cy + BUBBLE_H / 2, 90
    d = ("M %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s L %s %s L %s %s L %s %s "
         "Q %s %s %s %s L %s %s Q %s %s %s %s Z" % tuple(fmt(v) for v in (
             x0 + r, y0, x1 - r, y0, x1, y0, x1, y0 + r, x1, y1 - r, x1, y1, x1 - r, y1,
             cx + 34, y1, cx - 10, y1 + 62, cx - 30, y1, x0 + r, y1, x0, y1, x0, y1 - r, x0, y0 + r, x0, y0, x0 + r, y0)))
    out = ['<path d="%s" fill="#5B3A29" fill-opacity="0.16" transform="translate(8 10)"/>' % d,
           '<path class="line" d="%s" fill="#FFFFFF" stroke-width="8"/>' % d,
           '<ellipse cx="%s" cy="%s" rx="170" ry="120" fill="#FFF4E0"/>' % (cx, cy + 8),
           shine(x0 + 70, y0 + 46, 44, 16, -18),
           circle(x1 - 44, y0 + 40, 9, "#FFD66B", cls="", extra=' fill-opacity="0.9"'),
           circle(x1 - 70, y0 + 26, 5, "#FF8FB1", cls="")]
    return svg(520, 440, "counter: speech bubble", "\n".join(out) + "\n")


def glove():
    """A white gloved hand pointing down, 120 x 150; the fingertip at (60, 146)."""
    out = [rect(30, 4, 64, 30, 12, "#8FD3FF"),
           '<path class="line" d="M 28 30 C 20 60, 24 86, 40 96 L 50 140 C 52 152, 70 152, 70 140 L 70 98 '
           'C 84 100, 100 88, 98 70 L 96 30 Z" fill="#FFFFFF"/>',
           '<path class="line" d="M 28 58 C 10 60, 8 80, 26 86" fill="#FFFFFF"/>',
           '<path d="M 72 44 L 72 80 M 86 44 L 86 78" stroke="%s" stroke-width="4" stroke-linecap="round" fill="none"/>' % "#C9D6E2",
           shine(44, 60, 8, 18, 0)]
    return svg(120, 150, "counter: pointing glove", "\n".join(out) + "\n")


def people_icon():
    """Two little customers, 96 x 80."""
    out = []
    for cx, fill, s in ((34, "#C9A7FF", 1.0), (66, "#FF9F43", 0.92)):
        out.append('<path class="line" d="M %s 76 C %s 44, %s 44, %s 76 Z" fill="%s" stroke-width="5"/>' % (
            fmt(cx - 24 * s), fmt(cx - 22 * s), fmt(cx + 22 * s), fmt(cx + 24 * s), fill))
        out.append(circle(cx, 30, 18 * s, "#FFDCC2", extra=' stroke-width="5"'))
        out.append(circle(cx - 6, 30, 2.6, LINE, cls=""))
        out.append(circle(cx + 6, 30, 2.6, LINE, cls=""))
    return svg(96, 80, "counter: customers to go", "\n".join(out) + "\n")


def badge():
    return svg(190, 96, "counter: badge of the customers to go",
               rect(5, 5, 180, 86, 43, "#C9A7FF", extra=' stroke-width="6"') + "\n" +
               rect(18, 14, 110, 20, 10, "#FFFFFF", cls="", extra=' fill-opacity="0.35"') + "\n")


def home_button():
    """A round home button, 130 x 130, centred."""
    out = [circle(65, 69, 58, "#5B3A29", cls="", extra=' fill-opacity="0.18"'),
           circle(65, 63, 58, "#8FD3FF", extra=' stroke-width="6"'),
           '<path class="line" d="M 28 66 L 65 32 L 102 66" fill="none" stroke-width="7"/>',
           '<path class="line" d="M 38 62 L 65 38 L 92 62 L 92 96 L 38 96 Z" fill="#FFD66B"/>',
           '<path class="line" d="M 24 66 L 65 28 L 106 66 Z" fill="#E8414F"/>',
           rect(56, 72, 20, 24, 6, "#B07246", extra=' stroke-width="4"'),
           shine(42, 40, 16, 8)]
    return svg(130, 130, "counter: home button", "\n".join(out) + "\n")


def end_card():
    out = [rect(6, 6, 488, 388, 60, "#FFF4E0", extra=' stroke-width="8"'),
           rect(40, 40, 420, 40, 20, "#FFFFFF", cls="", extra=' fill-opacity="0.6"')]
    for i, c in enumerate(["#E8414F", "#FFD66B", "#7ED6B3"]):
        out.append('<path class="line" d="%s" fill="%s"/>' % (star_path(150 + i * 100, 150, 40 - 6 * (i % 2), 18), c))
    return svg(500, 400, "counter: end card", "\n".join(out) + "\n")


def heart(fill):
    """A heart of delight, 80 x 72, centred; the customers' hearts float up when an order comes back."""
    d = "M 40 66 C 14 48, 4 34, 6 22 C 8 6, 30 0, 40 18 C 50 0, 72 6, 74 22 C 76 34, 66 48, 40 66 Z"
    return svg(80, 72, "counter: heart", '<path class="line" d="%s" fill="%s" stroke-width="5"/>\n%s\n' % (
        d, fill, shine(24, 20, 9, 5, -30)))


# Where each heart starts (around the beaming head), how far it drifts sideways as it rises, its colour and
# the frame it starts on.
HEARTS = [(-150, 20, -40, "heart_red", 2), (150, -10, 40, "heart_pink", 6), (-80, -70, -20, "heart_pink", 10),
          (100, 50, 30, "heart_red", 14)]
HEART_RISE, HEART_FRAMES = 24, 40


def hearts_symbol():
    layers = []
    for i, (x, y, dx, art, start) in enumerate(HEARTS):
        a = "counter/" + art
        layers.append(layer("heart_%d" % (i + 1), [
            key(1),
            key(start, art=a, x=x, y=y, scaleX=0.4, scaleY=0.4, tween="quadOut"),
            key(start + HEART_RISE // 2, art=a, x=x + dx * 0.6, y=y - 110, scaleX=1, scaleY=1, rotation=dx / 5,
                tween="linear"),
            key(start + HEART_RISE, art=a, x=x + dx, y=y - 190, scaleX=1.1, scaleY=1.1, rotation=-dx / 5, alpha=0),
            key(start + HEART_RISE + 1)]))
    return {"frames": HEART_FRAMES, "layers": layers}


def write_pictures():
    people.write_pictures()
    write("heart_red", heart("#E8414F"))
    write("heart_pink", heart("#FF8FB1"))
    write("bg", background())
    write("counter", counter())
    write("bubble", bubble())
    write("glove", glove())
    write("people", people_icon())
    write("badge", badge())
    write("home", home_button())
    write("end_card", end_card())


# ---------------------------------------------------------------- layout

def products_ready():
    """The bubble draws the shared products only once their file defines them."""
    try:
        with open(PRODUCTS) as f:
            syms = json.load(f).get("symbols", {})
    except (OSError, ValueError):
        return False
    return all(name in syms for name in PRODUCT_SCALE)


def layer(name, keys):
    return {"name": name, "keys": keys}


def key(frame=1, **kw):
    k = {"frame": frame}
    k.update(kw)
    return k


def layout(with_products):
    art = {"counter/bubble": {"origin": [260, 190]}, "counter/glove": {"origin": [60, 146]},
           "counter/home": {"origin": [65, 63]}, "counter/people": {"origin": [48, 40]},
           "counter/counter": {"origin": [0, 120]}, "counter/heart_red": {"origin": "center"},
           "counter/heart_pink": {"origin": "center"}}
    art.update(people.art_table())
    sym = {}
    sym["CounterStation"] = {"class": "CounterStation", "frames": 1, "layers": [
        layer("bg", [key(art="counter/bg")]),
        layer("chars", [key(symbol="CounterChars", name="chars", x=CHARS_AT[0], y=CHARS_AT[1])]),
        layer("counter", [key(art="counter/counter", y=860)]),
        layer("txtHolder", [key(symbol="CounterTxtHolder", name="txtHolder", x=440, y=24)]),
        layer("coinBack", [key(symbol="CoinCounterBack", x=20, y=20)]),
        layer("coins", [key(text="0", name="coin_txt", x=110, y=30, style={
            "font": "main", "size": 52, "color": "#FFFFFF", "outline": "#5B3A29", "outlineWidth": 7,
            "align": "left", "width": 220, "height": 70})]),
        layer("music", [key(symbol="MusicButton", name="music_button", x=720, y=70)]),
        layer("home", [key(symbol="CounterHomeButton", name="home", x=92, y=1080)]),
        layer("endPop", [key(symbol="CounterEndPopup", name="endPop")]),
    ]}
    sym["CounterChars"] = {"frames": 4, "layers": [
        layer("figure", [key(k, symbol="CounterBody%d" % k, name="figure") for k in range(1, 5)]),
        layer("hearts", [key(symbol="CounterHearts", name="hearts", x=0, y=-200)]),
        layer("askB", [key(symbol="CounterAskBubble", name="askB", x=BUBBLE_AT[0], y=BUBBLE_AT[1])]),
    ]}
    for k in range(1, 5):
        sym["CounterBody%d" % k] = people.body_symbol(k)
    sym["CounterHearts"] = hearts_symbol()
    products = []
    if with_products:
        for f, name in enumerate(("CakeProduct", "DonutProduct", "CupcakeProduct"), start=1):
            s = PRODUCT_SCALE[name]
            products.append(key(f, symbol=name, name="body", y=PRODUCT_Y[name], scaleX=s, scaleY=s))
    sym["CounterAskBubble"] = {"frames": 3, "layers": [
        layer("back", [key(symbol="CounterBubbleBack")]),
        layer("body", products or [key()]),
        layer("tapHint", [key(symbol="CounterTapHint", name="tapHint", x=150, y=250, rotation=50)]),
    ]}
    sym["CounterBubbleBack"] = {"frames": 50, "layers": [layer("art", [
        key(1, art="counter/bubble", tween="quadInOut"),
        key(25, art="counter/bubble", scaleX=1.025, scaleY=1.025, tween="quadInOut"),
        key(50, art="counter/bubble", scaleX=1.001, scaleY=1.001)])]}
    sym["CounterTapHint"] = {"frames": 24, "layers": [layer("hand", [
        key(1, art="counter/glove", tween="quadInOut"),
        key(12, art="counter/glove", y=16, scaleX=0.9, scaleY=0.9, tween="quadInOut"),
        key(24, art="counter/glove", y=1, scaleX=0.995, scaleY=0.995)])]}
    sym["CounterTxtHolder"] = {"frames": 1, "layers": [layer("holder", [key(symbol="CounterCustomersBadge", name="holder")])]}
    sym["CounterCustomersBadge"] = {"frames": 1, "layers": [
        layer("badge", [key(art="counter/badge")]),
        layer("icon", [key(art="counter/people", x=58, y=48)]),
        layer("count", [key(text="3", name="customers_txt", x=100, y=12, style={
            "font": "main", "size": 58, "color": "#FFFFFF", "outline": "#5B3A29", "outlineWidth": 7,
            "align": "center", "width": 80, "height": 72})]),
    ]}
    sym["CounterHomeButton"] = {"frames": 1, "layers": [layer("art", [key(art="counter/home")])]}
    sym["CounterEndPopup"] = {"frames": 1, "layers": [
        layer("dim", [key(art="overlay_dim")]),
        layer("card", [key(art="counter/end_card", x=150, y=420)]),
        layer("home", [key(symbol="CounterHomeButton", name="home", x=400, y=700)]),
    ]}
    return {"art": art, "symbols": sym}


def main():
    write_pictures()
    ready = products_ready()
    with open(sys.argv[1] if len(sys.argv) > 1 else LAYOUT, "w") as f:
        f.write(dumps(layout(ready)))
    if not ready:
        print("products.json has no product symbols yet: the bubble is drawn empty")


if __name__ == "__main__":
    main()
