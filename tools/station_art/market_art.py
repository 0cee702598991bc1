"""The vegetables station: writes its pictures to assets/art/vegetables/ and its layout to
assets/layout/st_market.json. Run with python3 from anywhere, then rebuild so the assets are copied.

The screen: a market stall under a striped awning with a wooden shelf of five things for the donut dough
(flour, sugar, eggs, milk, a pumpkin), a pink shopping cart below that fills as they go in, and beside it
the step guide: a glowing card with the cart, an arrow into it and five pips counting the things in."""
import os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "map_art"))
from common import fmt, star_path  # noqa: E402
import jsonfmt  # noqa: E402
import pantry_art as P  # noqa: E402
from fridge_art import rr, plain, round_button, HOUSE, key, layer, still  # noqa: E402

FOLDER = "vegetables"
LAYOUT = os.path.join(HERE, "..", "..", "assets", "layout", "st_market.json")

PLANK_1, PLANK_2 = 470, 700
# item number: (x, bottom) on the shelf; (x, y) centre in the cart, relative to the cart's origin.
SHELF = {1: (200, PLANK_1), 2: (400, PLANK_1), 4: (600, PLANK_1), 3: (290, PLANK_2), 5: (510, PLANK_2)}
IN_CART = {1: (-100, -152), 2: (-8, -158), 4: (84, -158), 3: (-56, -118), 5: (52, -114)}
CART_AT = (330, 960)
CART_SCALE = 0.78
GUIDE_AT = (644, 950)


def write(name, w, h, comment, body):
    P.write(FOLDER, name, P.svg(w, h, comment, body))


def background():
    b = ('  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="760" gradientUnits="userSpaceOnUse">'
         '<stop offset="0" stop-color="#BFE8FF"/><stop offset="1" stop-color="#EAF7FF"/></linearGradient></defs>\n'
         '  <rect width="800" height="1280" fill="url(#sky)"/>\n')
    # the stall's back wall of boards
    b += plain(40, 190, 720, 590, 0, "#FFE2B8")
    for x in range(40, 760, 80):
        b += '  <path d="M %s 190 L %s 780" stroke="#F4CD97" stroke-width="4"/>\n' % (x + 40, x + 40)
    # posts
    for x in (18, 742):
        b += rr(x, 150, 40, 640, 14, "#D9975B")
        b += plain(x + 8, 170, 8, 600, 4, "#FFFFFF", ' fill-opacity="0.3"')
    # the striped awning with scallops
    b += plain(0, 0, 800, 150, 0, "#FFF4E0")
    for i in range(10):
        if i % 2 == 0:
            b += plain(i * 80, 0, 80, 150, 0, "#6CC04A")
    scallop = "M 0 150"
    for i in range(10):
        x = i * 80
        scallop += " Q %s 206 %s 150" % (x + 40, x + 80)
    b += '  <path fill="#FFF4E0" d="%s L 800 140 L 0 140 Z"/>\n' % scallop
    for i in range(10):
        if i % 2 == 0:
            x = i * 80
            b += '  <path fill="#6CC04A" d="M %s 140 L %s 150 Q %s 206 %s 150 L %s 140 Z"/>\n' % (x, x, x + 40, x + 80, x + 80)
    b += '  <path class="line" fill="none" d="%s"/>\n' % scallop
    b += plain(0, 0, 800, 10, 0, "#5B3A29", ' fill-opacity="0.15"')
    # bunting of little flags under the awning
    for i in range(9):
        x = 60 + i * 85
        fill = ("#E8414F", "#FFD66B", "#8FD3FF", "#C9A7FF")[i % 4]
        b += '  <path class="line" stroke-width="4" fill="%s" d="M %s 222 L %s 222 L %s 256 Z"/>\n' % (
            fill, x - 22, x + 22, x)
    b += '  <path d="M 30 220 Q 400 236 770 220" fill="none" stroke="#5B3A29" stroke-width="4"/>\n'
    # the ground: paving
    b += plain(0, 780, 800, 500, 0, "#F7E3C6")
    b += plain(0, 772, 800, 14, 0, "#E8C79A")
    for y in (880, 1000, 1140):
        b += '  <path d="M 0 %s L 800 %s" stroke="#EBCFA8" stroke-width="4"/>\n' % (y, y)
    for row, (y0, y1) in enumerate(((786, 880), (880, 1000), (1000, 1140), (1140, 1280))):
        for x in range(0 if row % 2 else 80, 800, 160):
            b += '  <path d="M %s %s L %s %s" stroke="#EBCFA8" stroke-width="4"/>\n' % (x, y0, x, y1)
    write("bg", 800, 1280, "The market stall: a green awning with bunting, the boards behind, the paving.", b)


def shelf():
    """The wooden shelf in screen coordinates (placed at 0, 0)."""
    b = '  <ellipse cx="400" cy="772" rx="330" ry="12" fill="#5B3A29" fill-opacity="0.18"/>\n'
    b += rr(80, 290, 24, 480, 10, "#B9764A")
    b += rr(696, 290, 24, 480, 10, "#B9764A")
    for y in (PLANK_1, PLANK_2):
        b += rr(64, y, 672, 30, 12, "#E8A867")
        b += plain(80, y + 6, 640, 6, 3, "#FFFFFF", ' fill-opacity="0.35"')
        b += '  <path d="M 100 %s L 100 %s M 700 %s L 700 %s" stroke="#C9864E" stroke-width="4"/>\n' % (
            y + 30, y + 52, y + 30, y + 52)
    body = '  <g transform="translate(-60 -280)">\n%s  </g>\n' % b
    write("shelf", 680, 510, "The market shelf: two planks on two posts.", body)


def cart_parts():
    # back: the inside of the basket and the handle (drawn behind the things in it)
    b = ('  <path class="line" fill="#7B4A2E" d="M 48 56 L 6 12 Q 0 4 10 2 Q 18 2 22 10 L 62 52 Z"/>\n'
         + rr(0, 0, 40, 22, 11, "#E8414F")
         + '  <path class="line" fill="#FFD6E2" d="M 50 60 L 390 60 L 350 220 L 72 220 Z"/>\n')
    write("cart_back", 400, 230, "The back of the shopping cart: the handle and the inside of the basket.", b)
    # front: the wire basket wall, the rim, the frame and the wheels
    f = '  <ellipse cx="200" cy="262" rx="170" ry="12" fill="#5B3A29" fill-opacity="0.18"/>\n'
    f += '  <path class="line" fill="#FF8FB1" d="M 50 60 L 390 60 L 350 220 L 72 220 Z"/>\n'
    for i in range(1, 8):
        x_top, x_bot = 50 + i * 340 / 8, 72 + i * 278 / 8
        f += '  <path d="M %s 66 L %s 214" stroke="#FFFFFF" stroke-width="5" stroke-opacity="0.8" stroke-linecap="round"/>\n' % (
            fmt(x_top), fmt(x_bot))
    for t in (0.33, 0.66):
        y = 60 + t * 160
        f += '  <path d="M %s %s L %s %s" stroke="#FFFFFF" stroke-width="5" stroke-opacity="0.8" stroke-linecap="round"/>\n' % (
            fmt(50 + t * 22 + 6), fmt(y), fmt(390 - t * 40 - 6), fmt(y))
    f += '  <path class="line" fill="none" d="M 50 60 L 390 60 L 350 220 L 72 220 Z"/>\n'
    f += rr(36, 46, 366, 24, 12, "#E8414F")
    f += plain(52, 50, 150, 6, 3, "#FFFFFF", ' fill-opacity="0.45"')
    f += '  <path class="line" fill="none" stroke-width="8" d="M 80 220 L 96 240 L 330 240 L 344 220"/>\n'
    for cx in (110, 310):
        f += '  <circle class="line" cx="%s" cy="246" r="18" fill="#5B3A29"/>\n' % cx
        f += '  <circle cx="%s" cy="246" r="7" fill="#D9D0C7"/>\n' % cx
    write("cart_front", 410, 276, "The front of the shopping cart: the pink wire basket, the rim and the wheels.", f)


def guide_parts():
    glow = ('  <defs><radialGradient id="g" cx="50%" cy="50%" r="50%">'
            '<stop offset="0.45" stop-color="#FFE07A" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#FFE07A" stop-opacity="0"/></radialGradient></defs>\n'
            '  <circle cx="150" cy="150" r="150" fill="url(#g)"/>\n')
    write("guide_glow", 300, 300, "The warm glow behind the step guide.", glow)
    card = (rr(6, 6, 188, 228, 34, "#FFF4E0", "line", ' stroke-width="6"')
            + rr(18, 18, 164, 150, 24, "#FFFFFF", "line", ' stroke-width="4"'))
    write("guide_card", 200, 240, "The step guide's card.", card)
    mini = ('  <path class="line" stroke-width="4" fill="#7B4A2E" d="M 24 30 L 4 8 L 12 2 L 32 26 Z"/>\n'
            '  <path class="line" stroke-width="4" fill="#FF8FB1" d="M 24 28 L 124 28 L 112 78 L 34 78 Z"/>\n'
            '  <path d="M 50 34 L 54 74 M 74 34 L 74 74 M 98 34 L 94 74" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>\n'
            + rr(18, 22, 112, 12, 6, "#E8414F", "line", ' stroke-width="4"')
            + '  <circle class="line" stroke-width="4" cx="46" cy="90" r="9" fill="#5B3A29"/>\n'
              '  <circle class="line" stroke-width="4" cx="102" cy="90" r="9" fill="#5B3A29"/>\n')
    write("guide_cart", 136, 104, "A small cart: what the guide asks to fill.", mini)
    arrow = '  <path class="line" fill="#6CC04A" d="M 20 4 L 44 4 L 44 30 L 60 30 L 32 60 L 4 30 L 20 30 Z"/>\n'
    write("guide_arrow", 64, 64, "An arrow down into the cart.", arrow)
    write("pip_done", 34, 34, "A counted thing: a green dot with a tick.",
          '  <circle class="line" stroke-width="4" cx="17" cy="17" r="13" fill="#6CC04A"/>\n'
          '  <path d="M 10 17 L 15 22 L 24 11" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>\n')
    write("pip_now", 34, 34, "The thing being fetched: a glowing butter dot.",
          '  <circle class="line" stroke-width="4" cx="17" cy="17" r="13" fill="#FFD66B"/>\n'
          '  <circle cx="13" cy="12" r="4" fill="#FFFFFF" fill-opacity="0.7"/>\n')
    write("pip_empty", 34, 34, "A thing still to fetch: an empty dot.",
          '  <circle cx="17" cy="17" r="11" fill="#FFFFFF" stroke="#C9B8A8" stroke-width="4"/>\n')


def items():
    for n, draw in enumerate(P.MARKET_ITEMS, 1):
        w, h, b = draw()
        write("item_%d" % n, w, h, "Market item %d: %s." % (n, draw.__doc__.strip().rstrip(".")), b)
    write("hit_zone", 100, 100, "The cursor's catch area (hidden; only its box counts).",
          '  <rect width="100" height="100" fill="#FF8FB1"/>\n')


def layout():
    art = {"vegetables/home": {"origin": "center"},
           "vegetables/cart_back": {"origin": [220, 140]},
           "vegetables/cart_front": {"origin": [220, 140]},
           "vegetables/guide_glow": {"origin": "center"},
           "vegetables/guide_card": {"origin": "center"},
           "vegetables/guide_cart": {"origin": "center"},
           "vegetables/guide_arrow": {"origin": "center"},
           "vegetables/pip_done": {"origin": "center"},
           "vegetables/pip_now": {"origin": "center"},
           "vegetables/pip_empty": {"origin": "center"},
           "vegetables/hit_zone": {"origin": "center"}}
    sizes = {}
    for n, draw in enumerate(P.MARKET_ITEMS, 1):
        art["vegetables/item_%d" % n] = {"origin": "center"}
        sizes[n] = draw()[:2]
    sym = {}

    # shelf items: each waits, then gives a little hop now and then (not all at once) to invite a touch
    for n in range(1, 6):
        hop = 40 + n * 14
        sym["VegShelfItem%d" % n] = {"frames": 150, "layers": [layer("art",
            key(1, art="vegetables/item_%d" % n),
            key(hop, art="vegetables/item_%d" % n, tween="quadOut"),
            key(hop + 5, art="vegetables/item_%d" % n, y=-16, scaleY=1.04, tween="bounceOut"),
            key(hop + 16, art="vegetables/item_%d" % n, y=0, scaleY=1))]}
    shelf_layers = [layer("shelf", key(art="vegetables/shelf", x=60, y=280))]
    for n in (1, 2, 4, 3, 5):
        x, bottom = SHELF[n]
        shelf_layers.append(layer("item%d" % n, key(symbol="VegShelfItem%d" % n, name="item_%d" % n, x=x,
                                                    y=bottom - sizes[n][1] / 2 + 10)))
    sym["VegShelf"] = {"frames": 1, "layers": shelf_layers}

    cart_layers = [layer("back", key(art="vegetables/cart_back"))]
    for n in (1, 2, 4, 3, 5):
        x, y = IN_CART[n]
        cart_layers.append(layer("item%d" % n, key(art="vegetables/item_%d" % n, name="item_%d" % n, x=x, y=y,
                                                   scaleX=CART_SCALE, scaleY=CART_SCALE, visible=False)))
    cart_layers.append(layer("front", key(art="vegetables/cart_front")))
    sym["VegCart"] = {"frames": 1, "layers": cart_layers}

    sym["VegCursor"] = {"class": "Still", "frames": 5, "layers": [
        layer("art", *[key(n, art="vegetables/item_%d" % n, scaleX=1.08, scaleY=1.08) for n in range(1, 6)]),
        layer("hit", key(1, art="vegetables/hit_zone", name="hitZone", scaleX=0.5, scaleY=0.5, visible=False))]}

    # the guide: frame N counts N - 1 things in the cart and asks for one more
    sym["VegGuideGlow"] = {"frames": 40, "layers": [layer("glow",
        key(1, art="vegetables/guide_glow", scaleX=0.9, scaleY=0.9, alpha=0.7, tween="quadInOut"),
        key(20, art="vegetables/guide_glow", scaleX=1.05, scaleY=1.05, alpha=1, tween="quadInOut"),
        key(40, art="vegetables/guide_glow", scaleX=0.9, scaleY=0.9, alpha=0.7))]}
    sym["VegGuideArrow"] = {"frames": 24, "layers": [layer("arrow",
        key(1, art="vegetables/guide_arrow", y=-14, tween="quadIn"),
        key(12, art="vegetables/guide_arrow", y=4, tween="quadOut"),
        key(24, art="vegetables/guide_arrow", y=-14))]}
    sym["VegPipNow"] = {"frames": 30, "layers": [layer("pip",
        key(1, art="vegetables/pip_now", tween="quadInOut"),
        key(15, art="vegetables/pip_now", scaleX=1.3, scaleY=1.3, tween="quadInOut"),
        key(30, art="vegetables/pip_now"))]}
    pips = []
    for i in range(1, 6):
        px = -72 + (i - 1) * 36
        keys = []
        for step in range(1, 6):
            if i < step:
                keys.append(key(step, art="vegetables/pip_done", x=px, y=90))
            elif i == step:
                keys.append(key(step, symbol="VegPipNow", x=px, y=90))
            else:
                keys.append(key(step, art="vegetables/pip_empty", x=px, y=90))
        pips.append(layer("pip%d" % i, *keys))
    sym["VegGuide"] = {"class": "Still", "frames": 5, "layers": [
        layer("glow", key(symbol="VegGuideGlow", y=-10)),
        layer("card", key(art="vegetables/guide_card")),
        layer("cart", key(art="vegetables/guide_cart", y=-8)),
        layer("arrow", key(symbol="VegGuideArrow", y=-74)),
    ] + pips}

    sym["VegHome"] = {"frames": 1, "layers": [layer("art", key(art="vegetables/home"))]}
    sym["MarketStation"] = {"class": "MarketStation", "frames": 1, "layers": [
        layer("bg", key(art="vegetables/bg")),
        layer("body", key(symbol="VegShelf", name="body")),
        layer("cart", key(symbol="VegCart", name="cart", x=CART_AT[0], y=CART_AT[1])),
        layer("guide", key(symbol="VegGuide", name="itemContainer", x=GUIDE_AT[0], y=GUIDE_AT[1], **still())),
        layer("home", key(symbol="VegHome", name="home", x=76, y=76)),
        layer("music", key(symbol="MusicButton", name="music_button", x=720, y=70)),
        layer("cursor", key(symbol="VegCursor", name="mouseC", x=400, y=640, visible=False, **still())),
    ]}
    with open(LAYOUT, "w") as f:
        f.write(jsonfmt.dumps({"art": art, "symbols": sym}))


def main():
    background()
    shelf()
    cart_parts()
    guide_parts()
    items()
    round_button("home", "#6CC04A", "#58A83A", "A big round leaf-green button with a little house: home.", HOUSE,
                 FOLDER)
    layout()


if __name__ == "__main__":
    main()
