"""The bakery's own little cartoon, shown for the earn-coins video when no advert network is there: its
pictures (assets/art/cartoon/) and its layout (assets/layout/cartoon.json).

Fifteen seconds at 30 frames a second, all in one symbol "HouseCartoon" of 450 frames: the cupcake mascot
pops up on the worktop and whisks the batter in a bowl (flour puffs); it carries a tin to the oven, the
tin slides in and the door shuts; the oven glows and the cake rises behind the window; the bell, the door
opens and the finished cake comes out to the front with sparkles while the mascot cheers and hearts
float up. The mascot's poses are small looping symbols of their own. The close button shows from 5 s on.
Run: python3 tools/cartoon_art/cartoon.py [layout file]"""
import math, os, re, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "map_art"))
from common import svg, fmt, star_path, rect, circle, shine, LINE  # noqa: E402
from jsonfmt import dumps  # noqa: E402

ROOT = os.path.join(HERE, "..", "..")
OUT = os.path.join(ROOT, "assets", "art", "cartoon")
LAYOUT = os.path.join(ROOT, "assets", "layout", "cartoon.json")
MASCOT = os.path.join(ROOT, "assets", "art", "mascot_cupcake.svg")

FRAMES = 450        # 15 s
CLOSE_FROM = 150    # the close button from 5 s on
SHADOW = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#5B3A29" fill-opacity="0.18"/>'

# When things happen, in frames. The game plays the cartoon's sounds at frames of its own, listed in
# screens/house_cartoon.cpp: keep the two in step.
MASCOT_AT = (385, 420)  # where the mascot whisks, and where it stands by the oven
MIX_END = 120         # whisking ends; the tin appears in the mascot's hands
TIN_IN = (186, 206)   # the tin slides into the oven
DOOR_SHUT = 208
RISE = (225, 330)     # the cake rises behind the window
DOOR_OPEN = 345
CAKE_OUT = (350, 385)  # the finished cake comes out to the front
ENDING = 425          # from here the ending loops until the child closes the cartoon
THOUGHT = (22, 110)    # the mascot dreams of the cake it is about to bake
TIN_IN_HAND, TIN_SCALE = (255, -78), 0.8  # the tin carried to the oven's side, in the mascot's own pixels


def write(name, text):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


# ---------------------------------------------------------------- pictures

def kitchen():
    """The kitchen: striped wall, a window with the sun, a shelf, the worktop at y 980 and a tiled floor."""
    out = [rect(0, 0, 800, 1280, 0, "#FFF4E0", cls="")]
    for i in range(10):
        out.append(rect(i * 84 + 10, 0, 42, 1000, 0, "#FFE6EE", cls=""))
    out.append(rect(60, 150, 250, 230, 40, "#8FD3FF"))
    out.append(circle(240, 220, 36, "#FFD66B", extra=' stroke-width="5"'))
    out.append('<circle cx="120" cy="300" r="26" fill="#FFFFFF" fill-opacity="0.85"/>')
    out.append('<circle cx="152" cy="290" r="22" fill="#FFFFFF" fill-opacity="0.85"/>')
    out.append('<path d="M 185 156 L 185 374 M 66 265 L 304 265" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % LINE)
    out.append(rect(44, 130, 282, 36, 18, "#FF8FB1"))
    out.append(rect(470, 330, 280, 22, 10, "#B07246"))
    for i, (c, lid) in enumerate((("#FF8FB1", "#E8414F"), ("#FFD66B", "#7ED6B3"), ("#C9A7FF", "#8FD3FF"))):
        x = 520 + i * 90
        out.append(rect(x - 30, 250, 60, 80, 16, "#FFFFFF", extra=' fill-opacity="0.9"'))
        out.append(rect(x - 24, 272, 48, 50, 12, c, cls="", extra=' fill-opacity="0.9"'))
        out.append(rect(x - 34, 236, 68, 20, 8, lid))
    out.append(rect(0, 1000, 800, 280, 0, "#F6D2B4", cls=""))
    for r in range(4):
        for i in range(11):
            if (i + r) % 2 == 0:
                out.append(rect(i * 80 - 20, 1000 + r * 70, 80, 70, 0, "#EFC19C", cls=""))
    out.append(rect(-20, 960, 840, 48, 22, "#FFFFFF"))
    out.append(rect(-20, 1004, 840, 300, 0, "#7ED6B3"))
    for x in (20, 290, 560):
        out.append(rect(x, 1040, 220, 260, 30, "#E6F8F0"))
    return svg(800, 1280, "cartoon: the kitchen", "\n".join(out) + "\n")


def mascot_body():
    """The mascot without its arms (the poses give it arms of its own): the shared mascot picture with
    its two arms taken out."""
    with open(MASCOT) as f:
        text = f.read()
    a = text.index("<!-- arms")
    b = text.index("<!-- the paper liner")
    return text[:a] + text[b:]


# The mascot's picture is 480 x 560 with its feet at (240, 532); the arms hang from its shoulders.
M_FEET = (240, 532)
SHOULDERS = ((96, 420), (384, 424))


def arm(length=100, tool=None):
    """One mascot arm pointing right from its shoulder at (30, 40): yellow with a round hand; `tool` is
    "whisk" or None. 300 x 80."""
    x1 = 30 + length
    out = ['<line x1="30" y1="40" x2="%s" y2="40" stroke="%s" stroke-width="36" stroke-linecap="round"/>' % (x1, LINE),
           '<line x1="30" y1="40" x2="%s" y2="40" stroke="#FFD66B" stroke-width="24" stroke-linecap="round"/>' % x1]
    if tool == "whisk":
        out.append('<line x1="%s" y1="40" x2="%s" y2="40" stroke="%s" stroke-width="16" stroke-linecap="round"/>' % (
            x1, x1 + 40, LINE))
        out.append('<line x1="%s" y1="40" x2="%s" y2="40" stroke="#E8414F" stroke-width="8" stroke-linecap="round"/>' % (
            x1, x1 + 40))
        for dy in (-14, 0, 14):
            out.append('<path d="M %s 40 C %s %s, %s %s, %s 40" fill="none" stroke="#B8C4CF" stroke-width="5" '
                       'stroke-linecap="round"/>' % (x1 + 40, x1 + 70, 40 + dy * 1.6, x1 + 90, 40 + dy * 1.2, x1 + 96))
    out.append(circle(x1, 40, 19, "#FFD66B", extra=' stroke-width="5"'))
    out.append('<circle class="shine" cx="%s" cy="34" r="6"/>' % (x1 - 6))
    return svg(300, 80, "cartoon: the mascot's arm%s" % (" with a whisk" if tool else ""), "\n".join(out) + "\n")


def bowl():
    """A big mixing bowl, 320 x 200, its foot at (160, 196); the batter's top at y 40."""
    out = [SHADOW % (160, 194, 130, 10),
           '<path class="line" d="M 10 40 L 310 40 C 306 140, 240 188, 160 188 C 80 188, 14 140, 10 40 Z" fill="#8FD3FF"/>',
           '<path d="M 40 70 C 60 140, 110 166, 150 170" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="14" '
           'fill="none" stroke-linecap="round"/>',
           rect(4, 28, 312, 26, 13, "#5FB6EA"),
           '<path d="M 120 80 L 200 80" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>',
           circle(160, 80, 18, "#FF8FB1", extra=' stroke-width="5"')]
    return svg(320, 200, "cartoon: mixing bowl", "\n".join(out) + "\n")


def batter():
    """The batter seen from above, 280 x 60, centred, with a swirl; it turns while the mascot whisks."""
    out = ['<ellipse class="line" cx="140" cy="30" rx="134" ry="24" fill="#FFE3A3" stroke-width="5"/>',
           '<path d="M 80 30 C 90 14, 150 12, 170 24 C 186 34, 150 44, 126 36 C 110 30, 124 20, 140 24" '
           'stroke="#E9B95A" stroke-width="6" fill="none" stroke-linecap="round"/>']
    return svg(280, 60, "cartoon: batter", "\n".join(out) + "\n")


def puff():
    """A little cloud of flour, 120 x 90, centred."""
    out = [circle(40, 52, 28, "#FFFFFF", extra=' stroke-width="5"'), circle(70, 36, 30, "#FFFFFF", extra=' stroke-width="5"'),
           circle(88, 58, 24, "#FFFFFF", extra=' stroke-width="5"'),
           '<ellipse cx="64" cy="56" rx="40" ry="20" fill="#FFFFFF"/>']
    return svg(120, 90, "cartoon: flour puff", "\n".join(out) + "\n")


def tin(raw=True):
    """A round cake tin seen from the side, 220 x 110, centred, with the batter in it."""
    out = ['<path class="line" d="M 14 30 L 206 30 L 192 100 L 28 100 Z" fill="#C9D6E2"/>',
           rect(6, 18, 208, 22, 11, "#E6EEF5"),
           '<ellipse cx="110" cy="30" rx="92" ry="9" fill="#FFE3A3"/>' if raw else "",
           shine(40, 60, 8, 22, 10)]
    return svg(220, 110, "cartoon: cake tin with batter", "\n".join(p for p in out if p) + "\n")


def oven():
    """The oven on the worktop, 300 x 400, its foot at (150, 396); the window's centre at (150, 210)."""
    out = [SHADOW % (150, 394, 140, 10),
           rect(10, 20, 280, 372, 36, "#FF8FB1"),
           rect(24, 36, 252, 60, 20, "#FFF4E0"),
           circle(70, 66, 16, "#FFD66B", extra=' stroke-width="5"'), circle(130, 66, 16, "#7ED6B3", extra=' stroke-width="5"'),
           rect(190, 54, 70, 24, 12, "#5B3A29", cls="", extra=' fill-opacity="0.8"'),
           rect(40, 120, 220, 180, 30, "#5B3A29", extra=' fill-opacity="0.9"'),
           rect(60, 320, 180, 20, 10, "#FFF4E0"),
           shine(40, 150, 10, 40, 0)]
    return svg(300, 400, "cartoon: oven", "\n".join(out) + "\n")


def oven_glow():
    """The warm light inside the oven, 220 x 180, centred on the window."""
    out = ['<rect x="0" y="0" width="220" height="180" rx="30" fill="#FF9F43" fill-opacity="0.95"/>',
           '<rect x="20" y="20" width="180" height="140" rx="24" fill="#FFD66B" fill-opacity="0.85"/>',
           '<path d="M 30 160 Q 55 140 80 160 Q 105 140 130 160 Q 155 140 190 160" stroke="#E8414F" stroke-width="8" '
           'fill="none" stroke-linecap="round"/>']
    return svg(220, 180, "cartoon: oven glow", "\n".join(out) + "\n")


def oven_door():
    """The shut door's glass over the window, 230 x 190, centred: a frame with a see-through pane."""
    out = [rect(6, 6, 218, 178, 30, "#FFFFFF", extra=' fill-opacity="0.06" stroke-width="8"'),
           '<path d="M 40 40 L 90 40 M 40 60 L 70 60" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="8" '
           'stroke-linecap="round"/>',
           rect(65, 160, 100, 18, 9, "#FFF4E0")]
    return svg(230, 190, "cartoon: oven door", "\n".join(out) + "\n")


def rising_cake():
    """The cake rising in its tin behind the window, 180 x 130, its foot at (90, 126): the layout grows it
    upward from a flat batter."""
    out = ['<path class="line" d="M 20 126 L 20 60 C 20 8, 160 8, 160 60 L 160 126 Z" fill="#F2B35E"/>',
           '<path class="line" d="M 10 90 L 170 90 L 160 126 L 20 126 Z" fill="#C9D6E2"/>',
           shine(50, 40, 14, 8)]
    return svg(180, 130, "cartoon: rising cake", "\n".join(out) + "\n")


def finished_cake():
    """The finished cake on a plate, 340 x 340, its foot at (170, 330): two layers, pink icing, cream
    dots, strawberries and a candle."""
    out = [SHADOW % (170, 326, 150, 12),
           '<ellipse class="line" cx="170" cy="312" rx="160" ry="20" fill="#FFFFFF"/>',
           rect(50, 180, 240, 130, 34, "#F2B35E"),
           rect(50, 230, 240, 16, 8, "#FFF4E0", cls=""),
           '<path class="line" d="M 50 208 C 50 170, 290 170, 290 208 L 290 222 Q 270 246 250 222 Q 230 246 210 222 '
           'Q 190 246 170 222 Q 150 246 130 222 Q 110 246 90 222 Q 70 246 50 222 Z" fill="#FF8FB1"/>',
           rect(80, 110, 180, 90, 30, "#F2B35E"),
           '<path class="line" d="M 80 132 C 80 100, 260 100, 260 132 L 260 146 Q 242 166 224 146 Q 206 166 188 146 '
           'Q 170 166 152 146 Q 134 166 116 146 Q 98 166 80 146 Z" fill="#FF8FB1"/>',
           rect(160, 40, 20, 76, 8, "#8FD3FF", extra=' stroke-width="5"'),
           '<path class="line" d="M 170 6 C 186 24, 182 40, 170 42 C 158 40, 154 24, 170 6 Z" fill="#FFD66B" stroke-width="4"/>']
    for x in (110, 230):
        out.append('<path class="line" d="M %s 92 C %s 76, %s 76, %s 92 C %s 118, %s 122, %s 92 Z" fill="#E8414F" '
                   'stroke-width="4"/>' % (x, x - 4, x + 24, x + 22, x + 22, x, x))
        out.append('<path d="M %s 80 L %s 70 M %s 80 L %s 70" stroke="#6CC04A" stroke-width="5" stroke-linecap="round"/>' % (
            x + 8, x + 2, x + 12, x + 18))
    for i, x in enumerate(range(76, 290, 36)):
        out.append(circle(x, 270, 8, ["#FFFFFF", "#FFD66B", "#7ED6B3"][i % 3], extra=' stroke-width="3"'))
    out.append(shine(80, 200, 10, 20, 0))
    return svg(340, 340, "cartoon: the finished cake", "\n".join(out) + "\n")


def heart():
    d = "M 40 66 C 14 48, 4 34, 6 22 C 8 6, 30 0, 40 18 C 50 0, 72 6, 74 22 C 76 34, 66 48, 40 66 Z"
    return svg(80, 72, "cartoon: heart", '<path class="line" d="%s" fill="#E8414F" stroke-width="5"/>\n%s\n' % (
        d, shine(24, 20, 9, 5, -30)))


def star():
    return svg(90, 90, "cartoon: star", '<path class="line" d="%s" fill="#FFD66B" stroke-width="5"/>\n' % star_path(45, 47, 40, 18))


def thought():
    """A thought cloud, 400 x 330, centred on its round middle, with two little puffs trailing down to the
    right towards the mascot."""
    out = []
    for cx, cy, r in ((120, 120, 80), (210, 90, 90), (300, 130, 78), (250, 200, 80), (150, 200, 78)):
        out.append(circle(cx, cy, r, "#FFFFFF", extra=' stroke-width="6"'))
    out.append('<ellipse cx="210" cy="150" rx="160" ry="100" fill="#FFFFFF"/>')
    out.append(circle(300, 270, 22, "#FFFFFF", extra=' stroke-width="5"'))
    out.append(circle(330, 310, 12, "#FFFFFF", extra=' stroke-width="4"'))
    return svg(400, 330, "cartoon: thought cloud", "\n".join(out) + "\n")


def close_button():
    """The close button, 130 x 130, centred: a red round button with a white cross."""
    out = [circle(65, 71, 56, "#5B3A29", cls="", extra=' fill-opacity="0.18"'),
           circle(65, 65, 56, "#E8414F", extra=' stroke-width="6"'),
           '<ellipse class="shine" cx="44" cy="36" rx="16" ry="8"/>',
           '<path d="M 44 44 L 86 86 M 86 44 L 44 86" fill="none" stroke="#FFFFFF" stroke-width="15" stroke-linecap="round"/>']
    return svg(130, 130, "cartoon: close button", "\n".join(out) + "\n")


def write_pictures():
    write("kitchen", kitchen())
    write("mascot", mascot_body())
    write("arm", arm())
    write("arm_whisk", arm(110, tool="whisk"))
    write("thought", thought())
    write("bowl", bowl())
    write("batter", batter())
    write("puff", puff())
    write("tin", tin())
    write("oven", oven())
    write("oven_glow", oven_glow())
    write("oven_door", oven_door())
    write("rising_cake", rising_cake())
    write("cake", finished_cake())
    write("heart", heart())
    write("star", star())
    write("close", close_button())


# ---------------------------------------------------------------- layout

def layer(name, keys):
    return {"name": name, "keys": keys}


def key(frame=1, **kw):
    k = {"frame": frame}
    k.update(kw)
    return k


def loop(frames, fn, art, tween="quadInOut", **fixed):
    """Keys of a seamless loop: `fn(t)` gives the placement at t in [0, 1]; the last frame repeats the first,
    so the keys sample a whole cycle."""
    keys = []
    steps = [0, 0.25, 0.5, 0.75, 1]
    for i, t in enumerate(steps):
        f = 1 + round(t * (frames - 1))
        k = dict(key(f, art=art, **fixed), **fn(t))
        if i < len(steps) - 1:
            k["tween"] = tween
        keys.append(k)
    return keys


def pose(name, frames, body_bob, left, right, extra=None):
    """A looping pose of the mascot: its body bobbing and its two arms, each (art, base angle, swing) about
    its shoulder; angles in degrees, 0 pointing right, clockwise."""
    fx, fy = M_FEET

    def arm_keys(art, shoulder, base, swing, phase, mirrored):
        sx, sy = shoulder[0] - fx, shoulder[1] - fy
        return loop(frames, lambda t: {
            "x": sx, "y": round(sy + body_bob * abs(math.sin(math.pi * t * 2)), 1),
            "rotation": round(base + swing * math.sin(2 * math.pi * (t + phase)), 2),
            "scaleY": -1 if mirrored else 1}, art)

    layers = [
        layer("arm_l", arm_keys(left[0], SHOULDERS[0], left[1], left[2], 0, True)),
        layer("body", loop(frames, lambda t: {"y": round(body_bob * abs(math.sin(math.pi * t * 2)), 1),
                                              "scaleY": round(1 + 0.03 * math.sin(math.pi * t * 2) ** 2, 3)},
                           "cartoon/mascot")),
        layer("arm_r", arm_keys(right[0], SHOULDERS[1], right[1], right[2], 0.5, False)),
    ]
    if extra:  # held in the hand in front: under the arm that holds it
        layers.insert(2, extra)
    return {"frames": frames, "layers": layers}


def sparkle_keys(start, x, y, size):
    return [key(1),
            key(start, art="common_sparkle", x=x, y=y, scaleX=0.2, scaleY=0.2, alpha=0, tween="quadOut"),
            key(start + 8, art="common_sparkle", x=x, y=y, scaleX=size, scaleY=size, rotation=45, alpha=1, tween="quadIn"),
            key(start + 20, art="common_sparkle", x=x, y=y, scaleX=size * 0.3, scaleY=size * 0.3, rotation=90, alpha=0),
            key(start + 21)]


def layout():
    art = {"cartoon/mascot": {"origin": list(M_FEET)}, "cartoon/arm": {"origin": [30, 40]},
           "cartoon/arm_whisk": {"origin": [30, 40]}, "cartoon/bowl": {"origin": [160, 196]},
           "cartoon/batter": {"origin": "center"}, "cartoon/puff": {"origin": "center"},
           "cartoon/tin": {"origin": "center"}, "cartoon/oven": {"origin": [150, 396]},
           "cartoon/oven_glow": {"origin": "center"}, "cartoon/oven_door": {"origin": "center"},
           "cartoon/rising_cake": {"origin": [90, 126]}, "cartoon/cake": {"origin": [170, 330]},
           "cartoon/heart": {"origin": "center"}, "cartoon/star": {"origin": "center"},
           "cartoon/close": {"origin": "center"}, "cartoon/thought": {"origin": [210, 150]}}
    sym = {}
    # Poses: whisking (the left arm stirs into the bowl, fast), carrying the tin, waiting, cheering.
    sym["CartoonMascotMix"] = pose("mix", 13, -4, ("cartoon/arm_whisk", 210, 12), ("cartoon/arm", 60, 10))
    sym["CartoonMascotCarry"] = pose("carry", 15, -14, ("cartoon/arm", 150, 10), ("cartoon/arm", 12, 3),
                                     layer("tin", [key(1, art="cartoon/tin", x=TIN_IN_HAND[0], y=TIN_IN_HAND[1],
                                                       scaleX=TIN_SCALE, scaleY=TIN_SCALE)]))
    sym["CartoonMascotWait"] = pose("wait", 41, -6, ("cartoon/arm", 110, 6), ("cartoon/arm", 70, 6))
    sym["CartoonMascotCheer"] = pose("cheer", 17, -40, ("cartoon/arm", 240, 16), ("cartoon/arm", -60, 16))
    # The ending's loop: hearts rising from the mascot and sparkles round the cake, again and again.
    joy = []
    for i, (x, y, start, pic) in enumerate(((110, 880, 1, "cartoon/heart"), (200, 900, 20, "cartoon/star"),
                                            (90, 900, 38, "cartoon/star"))):
        joy.append(layer("rise_%d" % (i + 1), [
            key(1) if start > 1 else key(1, art=pic, x=x, y=y, scaleX=0.4, scaleY=0.4, alpha=0, tween="quadOut"),
            *([key(start, art=pic, x=x, y=y, scaleX=0.4, scaleY=0.4, alpha=0, tween="quadOut")] if start > 1 else []),
            key(start + 8, art=pic, x=x + 10, y=y - 90, scaleX=0.9, scaleY=0.9, alpha=1, tween="linear"),
            key(start + 20, art=pic, x=x + 25, y=y - 220, scaleX=1, scaleY=1, rotation=15, alpha=0),
            key(start + 21)]))
    for i, (x, y, start, size) in enumerate(((330, 830, 5, 1.4), (590, 860, 22, 1.2), (470, 740, 38, 1.6))):
        joy.append(layer("twinkle_%d" % (i + 1), sparkle_keys(start, x, y, size)))
    sym["CartoonJoyLoop"] = {"frames": 60, "layers": joy}
    sym["CartoonGlow"] = {"frames": 30, "layers": [layer("glow", loop(30, lambda t: {
        "alpha": round(0.9 + 0.1 * math.cos(2 * math.pi * t), 2)}, "cartoon/oven_glow"))]}
    sym["CartoonClose"] = {"frames": 30, "layers": [layer("button", loop(30, lambda t: {
        "scaleX": round(1 + 0.08 * math.sin(2 * math.pi * t), 3),
        "scaleY": round(1 + 0.08 * math.sin(2 * math.pi * t), 3)}, "cartoon/close"))]}

    bowl_x, oven_x, top = 135, 650, 980
    bowl_s, ms = 0.85, 0.6
    window = (oven_x, top - 186)
    L = []
    L.append(layer("kitchen", [key(art="cartoon/kitchen")]))
    L.append(layer("oven", [key(art="cartoon/oven", x=oven_x, y=top)]))
    L.append(layer("glow", [key(1), key(DOOR_SHUT, symbol="CartoonGlow", name="glow", x=window[0], y=window[1], alpha=0, tween="linear"),
                            key(DOOR_SHUT + 15, symbol="CartoonGlow", name="glow", x=window[0], y=window[1], alpha=1),
                            key(DOOR_OPEN + 20, symbol="CartoonGlow", name="glow", x=window[0], y=window[1], alpha=1, tween="linear"),
                            key(DOOR_OPEN + 40, symbol="CartoonGlow", name="glow", x=window[0], y=window[1], alpha=0),
                            key(DOOR_OPEN + 41)]))
    rise_y = window[1] + 80
    L.append(layer("rising", [key(1),
                              key(TIN_IN[1], art="cartoon/rising_cake", x=window[0], y=rise_y, scaleY=0.5),
                              key(RISE[0], art="cartoon/rising_cake", x=window[0], y=rise_y, scaleY=0.5, tween="quadInOut"),
                              key(RISE[1], art="cartoon/rising_cake", x=window[0], y=rise_y, scaleY=1.05, tween="quadOut"),
                              key(RISE[1] + 8, art="cartoon/rising_cake", x=window[0], y=rise_y, scaleY=1),
                              key(CAKE_OUT[0])]))
    # the tin, from the mascot's hands into the oven
    L.append(layer("tin", [key(1),
                           key(TIN_IN[0], art="cartoon/tin", x=MASCOT_AT[1] + ms * TIN_IN_HAND[0],
                               y=top + ms * TIN_IN_HAND[1], scaleX=ms * TIN_SCALE, scaleY=ms * TIN_SCALE, tween="quadIn"),
                           key(TIN_IN[1], art="cartoon/tin", x=window[0], y=window[1] + 60, scaleX=0.6, scaleY=0.6),
                           key(TIN_IN[1] + 1)]))
    L.append(layer("door", [key(1), key(DOOR_SHUT, art="cartoon/oven_door", x=window[0], y=window[1]),
                            key(DOOR_OPEN)]))
    # the bowl, with the batter turning while the mascot whisks; put away once the tin is filled
    L.append(layer("bowl", [key(1, art="cartoon/bowl", x=bowl_x, y=top, scaleX=bowl_s, scaleY=bowl_s),
                            key(MIX_END + 10, art="cartoon/bowl", x=bowl_x, y=top, tween="quadIn"),
                            key(MIX_END + 34, art="cartoon/bowl", x=-220, y=top),
                            key(MIX_END + 35)]))
    L.append(layer("batter", [key(1, art="cartoon/batter", x=bowl_x, y=top - bowl_s * 156, scaleX=bowl_s,
                                  scaleY=bowl_s, tween="linear"),
                              key(30, art="cartoon/batter", x=bowl_x, y=top - bowl_s * 156, rotation=3, scaleX=bowl_s * 0.96, tween="linear"),
                              key(60, art="cartoon/batter", x=bowl_x, y=top - bowl_s * 156, rotation=-3, scaleX=bowl_s * 1.02, tween="linear"),
                              key(90, art="cartoon/batter", x=bowl_x, y=top - bowl_s * 156, rotation=3, scaleX=bowl_s * 0.96, tween="linear"),
                              key(MIX_END, art="cartoon/batter", x=bowl_x, y=top - bowl_s * 156),
                              key(MIX_END + 1)]))
    for i, (start, dx) in enumerate(((24, -60), (58, 50), (92, -10))):
        L.append(layer("puff_%d" % (i + 1), [
            key(1), key(start, art="cartoon/puff", x=bowl_x + dx, y=top - 170, scaleX=0.3, scaleY=0.3, tween="quadOut"),
            key(start + 12, art="cartoon/puff", x=bowl_x + dx * 1.4, y=top - 250, scaleX=1, scaleY=1, tween="quadIn"),
            key(start + 24, art="cartoon/puff", x=bowl_x + dx * 1.6, y=top - 300, scaleX=1.2, scaleY=1.2, alpha=0),
            key(start + 25)]))
    # the mascot: pops up and whisks, carries the tin to the oven, waits, cheers by the finished cake
    mx, mx2 = MASCOT_AT
    L.append(layer("thought", [key(1),
                               key(THOUGHT[0], art="cartoon/thought", x=290, y=510, scaleX=0.1, scaleY=0.1, tween="bounceOut"),
                               key(THOUGHT[0] + 14, art="cartoon/thought", x=290, y=510, scaleX=1, scaleY=1),
                               key(THOUGHT[1], art="cartoon/thought", x=290, y=510, scaleX=1, scaleY=1, tween="quadIn"),
                               key(THOUGHT[1] + 8, art="cartoon/thought", x=290, y=510, scaleX=0.1, scaleY=0.1, alpha=0),
                               key(THOUGHT[1] + 9)]))
    L.append(layer("dream", [key(1),
                             key(THOUGHT[0] + 6, art="cartoon/cake", x=300, y=600, scaleX=0.05, scaleY=0.05,
                                 tween="bounceOut"),
                             key(THOUGHT[0] + 20, art="cartoon/cake", x=300, y=600, scaleX=0.62, scaleY=0.62),
                             key(THOUGHT[1], art="cartoon/cake", x=300, y=600, scaleX=0.62, scaleY=0.62, tween="quadIn"),
                             key(THOUGHT[1] + 8, art="cartoon/cake", x=300, y=600, scaleX=0.05, scaleY=0.05, alpha=0),
                             key(THOUGHT[1] + 9)]))
    L.append(layer("mascot", [
        key(1, symbol="CartoonMascotMix", x=mx, y=top, scaleX=0.05, scaleY=0.05, tween="bounceOut"),
        key(16, symbol="CartoonMascotMix", x=mx, y=top, scaleX=ms, scaleY=ms),
        key(MIX_END + 1, symbol="CartoonMascotCarry", x=mx, y=top, scaleX=ms, scaleY=ms, tween="quadInOut"),
        key(TIN_IN[0] - 6, symbol="CartoonMascotCarry", x=mx2, y=top, scaleX=ms, scaleY=ms),
        key(TIN_IN[0], symbol="CartoonMascotWait", x=mx2, y=top, scaleX=ms, scaleY=ms),
        key(CAKE_OUT[0], symbol="CartoonMascotCheer", x=mx2, y=top, scaleX=ms, scaleY=ms, tween="quadInOut"),
        key(CAKE_OUT[1], symbol="CartoonMascotCheer", x=150, y=top + 90, scaleX=0.68, scaleY=0.68)]))
    # the finished cake comes out of the oven to the front
    L.append(layer("cake", [key(1),
                            key(CAKE_OUT[0], art="cartoon/cake", x=window[0], y=rise_y, scaleX=0.45, scaleY=0.45,
                                tween="quadOut"),
                            key(CAKE_OUT[1], art="cartoon/cake", x=450, y=top + 200, scaleX=1.15, scaleY=1.15,
                                tween="bounceOut"),
                            key(CAKE_OUT[1] + 12, art="cartoon/cake", x=450, y=top + 200, scaleX=1.1, scaleY=1.1)]))
    # sparkles round the cake, again and again until the end
    spots = [(300, 820, 1.6), (600, 800, 1.3), (450, 700, 1.8), (640, 1000, 1.2), (270, 1000, 1.4), (520, 880, 1.0)]
    for i, (x, y, size) in enumerate(spots):
        starts = [CAKE_OUT[1] - 10 + i * 5 + r * 30 for r in range(3)]
        keys = [key(1)]
        for s0 in starts:
            if s0 + 21 <= FRAMES:
                keys += sparkle_keys(s0, x, y, size)[1:]
        L.append(layer("sparkle_%d" % (i + 1), keys))
    # hearts and stars rising over the happy ending, then a loop of them that lasts until the child closes
    for i, (x, start, pic) in enumerate(((120, 392, "cartoon/heart"), (230, 400, "cartoon/star"),
                                         (80, 408, "cartoon/star"), (200, 416, "cartoon/heart"))):
        L.append(layer("float_%d" % (i + 1), [
            key(1), key(start, art=pic, x=x, y=900, scaleX=0.4, scaleY=0.4, tween="quadOut"),
            key(start + 16, art=pic, x=x + 20, y=720, scaleX=1, scaleY=1, rotation=15, tween="quadIn"),
            key(start + 26, art=pic, x=x + 30, y=640, scaleX=1.1, scaleY=1.1, rotation=20, alpha=0),
            key(start + 27)]))
    L.append(layer("joy", [key(1), key(ENDING, symbol="CartoonJoyLoop")]))
    L.append(layer("close", [key(1, symbol="CartoonClose", name="close", x=700, y=100, visible=False),
                             key(CLOSE_FROM, symbol="CartoonClose", name="close", x=700, y=100, visible=True)]))
    # The loose tin leaves the mascot's hands in front of it.
    names = [l["name"] for l in L]
    L.insert(names.index("mascot"), L.pop(names.index("tin")))
    sym["HouseCartoon"] = {"class": "HouseCartoon", "frames": FRAMES, "labels": {"end": FRAMES}, "layers": L}
    return {"art": art, "symbols": sym}


def main():
    write_pictures()
    with open(sys.argv[1] if len(sys.argv) > 1 else LAYOUT, "w") as f:
        f.write(dumps(layout()))


if __name__ == "__main__":
    main()
