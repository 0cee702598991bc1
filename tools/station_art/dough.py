"""Writes the dough station: its pictures to assets/art/dough/ and its symbols to assets/layout/st_dough.json.
Run with python3 from anywhere, then rebuild so the assets are copied.

The bowl animation (DoughBowlAnimation, 219 frames) stands on frame 1 (the empty bowl); stretch k shows
ingredient k going in and ends on the frame the station's code waits for: 44, 87, 114, 152, 190 and 219."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "map_art"))
import dough_art as A  # noqa: E402
from jsonfmt import dumps  # noqa: E402

ROOT = os.path.join(HERE, "..", "..", "assets")
ART_DIR = os.path.join(ROOT, "art", "dough")

BOWL = (400, 720)                  # centre of the bowl's rim
DOUGH_AT = (400, 770)              # the dough's bottom centre
ITEMS = {1: (140, 560), 2: (660, 560), 3: (690, 880), 4: (560, 1130), 5: (240, 1130), 6: (110, 880)}
# fingertip and turn (degrees clockwise; 0 points up) of each hint
HINTS = {"hint_main": (400, 690, 180), "hint_1": (150, 614, 40), "hint_2": (640, 612, -35), "hint_3": (665, 935, -25),
         "hint_4": (612, 1130, -70), "hint_5": (188, 1130, 70), "hint_6": (140, 932, 30)}
STOPS = [1, 44, 87, 114, 152, 190, 219]  # stretch k runs from STOPS[k-1] + 1 to STOPS[k]


def key(frame, **kw):
    k = {"frame": frame}
    k.update({n: (round(v, 2) if isinstance(v, float) else v) for n, v in kw.items()})
    return k


def layer(name, keys):
    return {"name": name, "keys": keys}


def rot(p, deg):
    a = math.radians(deg)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


# ------------------------------------------------------------------ pictures
PICTURES = {
    "bg": (A.background, None), "bowl_back": (A.bowl_back, [220, 70]), "bowl_front": (A.bowl_front, [230, 70]),
    "flour_full": (lambda: A.flour("full"), "center"), "flour_open": (lambda: A.flour("open"), "center"),
    "flour_used": (lambda: A.flour("used"), "center"),
    "sugar_full": (lambda: A.sugar("full"), "center"), "sugar_used": (lambda: A.sugar("used"), "center"),
    "powder_full": (lambda: A.powder("full"), [66, 86]), "powder_used": (lambda: A.powder("used"), [66, 86]),
    "powder_pour": (lambda: A.powder("pour"), [66, 86]),
    "egg": (lambda: A.egg("table"), "center"), "egg_held": (lambda: A.egg("held"), "center"),
    "egg_shells": (lambda: A.egg("used"), "center"),
    "shell_left": (lambda: A.shell("left"), "center"), "shell_right": (lambda: A.shell("right"), "center"),
    "yolk": (A.yolk, "center"),
    "milk_full": (lambda: A.milk("full"), "center"), "milk_used": (lambda: A.milk("used"), "center"),
    "milk_pour": (lambda: A.milk("pour"), "center"),
    "stream": (A.stream, [20, 0], {"fill": "#FFFFFF", "edge": "#D8CFC2"}), "grains": (A.grains, [20, 0]),
    "powder_fall": (A.powder_fall, [20, 0]), "puff": (A.puff, "center", {"fill": "#FFFFFF", "edge": "#D8CFC2"}),
    "spoon": (A.spoon, [33, 212]), "hand": (A.hand, [40, 4]), "home": (A.home_button, [60, 56]),
    "end_card": (A.end_card, None), "balloon": (A.balloon, [45, 60], {"fill": "#E8414F"}),
    "hitbox": (A.hitbox, "center"), "drop_zone": (A.drop_zone, "center"), "twinkle": (A.sparkle_small, "center"),
}
for n in range(1, 7):
    PICTURES["dough_%d" % n] = ((lambda n=n: A.mound(n)), [170, 140])


def write_pictures():
    os.makedirs(ART_DIR, exist_ok=True)
    table = {}
    for stem, entry in PICTURES.items():
        make, origin = entry[0], entry[1]
        _, _, text = make()
        with open(os.path.join(ART_DIR, stem + ".svg"), "w") as f:
            f.write(text)
        art = {}
        if origin is not None:
            art["origin"] = origin
        if len(entry) > 2:
            art["params"] = entry[2]
        if art:
            table["dough/" + stem] = art
    return table


def d(stem):
    return "dough/" + stem


# ------------------------------------------------------------------ the bowl animation
def appear(name, art, frames, places, params=None, obj=None, until=None):
    """A layer showing `art` from frames[0] through the placements `places` (one per frame, each a dict), tweening
    between them with the easing each place names ("tween"); empty before, and from `until` on (by default the
    frame after the last place; past 219 it stays)."""
    keys = [key(1)] if frames[0] > 1 else []
    for f, p in zip(frames, places):
        k = key(f, art=art, **p)
        if params:
            k["params"] = params
        if obj:
            k["name"] = obj
        keys.append(k)
    end = until or frames[-1] + 1
    if end <= 219:
        keys.append(key(end))
    return layer(name, keys)


def pour(name, art, at, tilt, start, hold_end, leave, side):
    """An ingredient flying in above the bowl, tipping over, pouring, and going away (side -1: from the left)."""
    x, y = at
    return appear(name, art, [start, start + 6, hold_end, leave], [
        dict(x=x + 50 * side, y=y - 26, scaleX=0.8, scaleY=0.8, alpha=0, tween="quadOut"),
        dict(x=x, y=y, scaleX=1, scaleY=1, rotation=tilt, alpha=1),
        dict(x=x, y=y, rotation=tilt, alpha=1, tween="quadIn"),
        dict(x=x + 40 * side, y=y - 20, rotation=tilt * 0.5, alpha=0)])


def falling(name, art, top, start, full, end, params=None):
    """A stream growing down from `top`, then thinning away into the bowl."""
    x, y = top
    return appear(name, art, [start, full, end - 5, end], [
        dict(x=x, y=y, scaleY=0.05, tween="linear"), dict(x=x, y=y, scaleY=1), dict(x=x, y=y, scaleY=1, tween="quadIn"),
        dict(x=x, y=y + 60, scaleY=0.4, alpha=0)], params)


def puff(name, frm, to, start, dur, params=None):
    return appear(name, d("puff"), [start, start + dur], [
        dict(x=frm[0], y=frm[1], scaleX=0.3, scaleY=0.3, alpha=0.95, tween="quadOut"),
        dict(x=to[0], y=to[1], scaleX=1.35, scaleY=1.35, alpha=0)], params)


def twinkle(name, at, start):
    return appear(name, d("twinkle"), [start, start + 4, start + 8], [
        dict(x=at[0], y=at[1], scaleX=0.2, scaleY=0.2, alpha=0, tween="quadOut"),
        dict(x=at[0], y=at[1], scaleX=1, scaleY=1, rotation=45, alpha=1, tween="quadIn"),
        dict(x=at[0], y=at[1], scaleX=0.2, scaleY=0.2, rotation=90, alpha=0)])


def mouth(at, local, tilt):
    off = rot(local, tilt)
    return (round(at[0] + off[0]), round(at[1] + off[1]))


def dough_layers():
    """Each stage fades in over the one before, which goes once the new one is opaque."""
    fades = {1: (11, 30), 2: (56, 74), 3: (97, 108), 4: (134, 146), 5: (172, 184), 6: (200, 212)}
    layers = []
    for n in range(1, 7):
        a, b = fades[n]
        x, y = DOUGH_AT
        if n == 1:  # the first heap grows out of nothing
            places = [dict(x=x, y=y, scaleX=0.35, scaleY=0.2, tween="quadOut"), dict(x=x, y=y, scaleX=1.05, scaleY=1.05, tween="quadInOut"),
                      dict(x=x, y=y, scaleX=1, scaleY=1)]
            frames = [a, b, b + 6]
        elif n == 6:  # the finished dough swells a little and settles
            places = [dict(x=x, y=y, scaleX=0.94, scaleY=0.94, alpha=0, tween="quadOut"),
                      dict(x=x, y=y, scaleX=1.06, scaleY=1.06, alpha=1, tween="quadInOut"), dict(x=x, y=y, scaleX=1, scaleY=1)]
            frames = [a, b, b + 5]
        else:
            places = [dict(x=x, y=y, alpha=0, tween="linear"), dict(x=x, y=y, alpha=1)]
            frames = [a, b]
        # each ends once the next stage covers it; the last stays
        until = fades[n + 1][1] + 1 if n < 6 else 220
        layers.append(appear("dough_%d" % n, d("dough_%d" % n), frames, places, until=until))
    return layers


def egg_layers(k, s):
    """Egg k (4 or 5) over the bowl from frame s: it knocks on the rim, the shell opens, the yolk drops in."""
    x, y = BOWL
    return [
        appear("egg_%d" % k, d("egg_held"), [s, s + 6, s + 10, s + 12], [
            dict(x=x, y=y - 170, scaleX=0.6, scaleY=0.6, alpha=0, tween="quadOut"),
            dict(x=x, y=y - 120, scaleX=1, scaleY=1, rotation=-20, alpha=1, tween="quadIn"),
            dict(x=x, y=y - 82, rotation=0, tween="quadOut"), dict(x=x, y=y - 88)]),
        appear("shellL_%d" % k, d("shell_left"), [s + 13, s + 25], [
            dict(x=x - 20, y=y - 84, tween="quadOut"), dict(x=x - 110, y=y - 130, rotation=-60, alpha=0)]),
        appear("shellR_%d" % k, d("shell_right"), [s + 13, s + 25], [
            dict(x=x + 20, y=y - 84, tween="quadOut"), dict(x=x + 110, y=y - 130, rotation=60, alpha=0)]),
    ]


def yolk_layer(k, s):
    x, y = BOWL
    return appear("yolk_%d" % k, d("yolk"), [s + 13, s + 19, s + 27], [
        dict(x=x, y=y - 70, scaleX=0.6, scaleY=0.6, tween="quadIn"), dict(x=x, y=y - 12, scaleX=1, scaleY=0.9, tween="linear"),
        dict(x=x, y=y - 6, scaleX=1.1, scaleY=0.7, alpha=0)])


def spoon_layer(k, s):
    x, y = BOWL
    rots = [-28, 22, -22, 22, 0]
    places = [dict(x=x + 20, y=y + 30, rotation=r, alpha=0 if i in (0, 4) else 1) for i, r in enumerate(rots)]
    for p in places[:-1]:
        p["tween"] = "quadInOut"
    return appear("spoon_%d" % k, d("spoon"), [s + 3 * i for i in range(5)], places)


def bowl_animation():
    x, y = BOWL
    flour_at, flour_tilt = (300, 585), 125
    sugar_at, sugar_tilt = (505, 585), -115
    tin_at, tin_tilt = (488, 598), -130
    milk_at, milk_tilt = (525, 575), -120
    inside = [layer("bowl_back", [key(1, art=d("bowl_back"), x=x, y=y)])] + dough_layers()
    inside += [yolk_layer(4, 115), yolk_layer(5, 153)]
    inside += [
        falling("stream_1", d("stream"), mouth(flour_at, (0, -74), flour_tilt), 8, 12, 31),
        falling("grains_2", d("grains"), mouth(sugar_at, (-58, -6), sugar_tilt), 52, 56, 75),
        falling("powder_3", d("powder_fall"), mouth(tin_at, (0, -46), tin_tilt), 94, 98, 106),
        falling("stream_6", d("stream"), mouth(milk_at, (0, -92), milk_tilt), 196, 199, 211,
                {"fill": "#FFFFFF", "edge": "#BFDDF0"}),
        spoon_layer(4, 139), spoon_layer(5, 177), spoon_layer(6, 204),
    ]
    front = [layer("bowl_front", [key(1, art=d("bowl_front"), x=x, y=y)])]
    # the tin is shaken: it wobbles while it pours
    tin = appear("tin_3", d("powder_pour"), [88, 93, 96, 99, 102, 105, 111], [
        dict(x=tin_at[0] + 50, y=tin_at[1] - 26, scaleX=0.8, scaleY=0.8, alpha=0, tween="quadOut"),
        dict(x=tin_at[0], y=tin_at[1], scaleX=1, scaleY=1, rotation=tin_tilt, alpha=1, tween="quadInOut"),
        dict(x=tin_at[0], y=tin_at[1], rotation=tin_tilt - 15, tween="quadInOut"),
        dict(x=tin_at[0], y=tin_at[1], rotation=tin_tilt + 5, tween="quadInOut"),
        dict(x=tin_at[0], y=tin_at[1], rotation=tin_tilt - 15, tween="quadInOut"),
        dict(x=tin_at[0], y=tin_at[1], rotation=tin_tilt, tween="quadIn"),
        dict(x=tin_at[0] + 40, y=tin_at[1] - 20, rotation=-70, alpha=0)])
    above = [
        pour("sack_1", d("flour_open"), flour_at, flour_tilt, 2, 28, 36, -1),
        pour("sugar_2", d("sugar_full"), sugar_at, sugar_tilt, 45, 72, 80, 1),
        tin,
        pour("milk_6", d("milk_pour"), milk_at, milk_tilt, 191, 207, 214, 1),
    ] + egg_layers(4, 115) + egg_layers(5, 153)
    dust = {"fill": "#FFFFFF", "edge": "#D8CFC2"}
    lilac = {"fill": "#F4EEFF", "edge": "#C4B0EE"}
    above += [
        puff("puff_1a", (350, 700), (290, 640), 12, 18, dust), puff("puff_1b", (430, 696), (488, 630), 15, 18, dust),
        puff("puff_1c", (392, 704), (396, 610), 19, 18, dust), puff("puff_3", (400, 690), (420, 620), 99, 12, lilac),
        twinkle("twinkle_2", (452, 676), 76), twinkle("twinkle_6a", (356, 650), 210), twinkle("twinkle_6b", (470, 668), 206),
    ]
    return {"class": "DoughBowlAnimation", "frames": 219, "layers": inside + front + above}


# ------------------------------------------------------------------ the station
def still(art_full, art_used):
    return {"class": "Still", "frames": 2, "layers": [layer("art", [key(1, art=d(art_full)), key(2, art=d(art_used))])]}


def hint_symbol():
    return {"frames": 20, "layers": [layer("hand", [
        key(1, art=d("hand"), y=22, scaleX=0.95, scaleY=0.95, alpha=0.9, tween="quadInOut"),
        key(10, art=d("hand"), y=0, scaleX=1.08, scaleY=1.08, alpha=1, tween="quadInOut"),
        key(20, art=d("hand"), y=20, scaleX=0.96, scaleY=0.96, alpha=0.92)])]}


def cursor_symbol():
    held = [key(1), key(2, art=d("flour_full"), name="item_1", rotation=-18, scaleX=0.9, scaleY=0.9),
            key(3, art=d("sugar_full"), name="item_2", rotation=-12, scaleX=0.9, scaleY=0.9),
            key(4, art=d("powder_full"), rotation=-15, scaleX=0.9, scaleY=0.9),
            key(5, art=d("egg_held"), name="item_4_2", x=0.75), key(6, art=d("egg_held"), name="item_4_2", x=0.75),
            key(7, art=d("milk_pour"), rotation=-15, scaleX=0.9, scaleY=0.9)]
    return {"class": "DoughCursor", "frames": 7, "layers": [
        layer("hitBox", [key(1, art=d("hitbox"), name="hitBox", alpha=0)]), layer("held", held)]}


def station():
    layers = [layer("bg", [key(1, art=d("bg"))]),
              layer("mainAnimation", [key(1, symbol="DoughBowlAnimation", name="mainAnimation", mouseEnabled=False, mouseChildren=False)]),
              layer("dropZone", [key(1, art=d("drop_zone"), name="dropZone", x=400, y=712, alpha=0)])]
    kinds = {1: "DoughFlour", 2: "DoughSugar", 3: "DoughPowder", 4: "DoughEgg", 5: "DoughEgg", 6: "DoughMilk"}
    for n, (x, y) in ITEMS.items():
        layers.append(layer("item_%d" % n, [key(1, symbol=kinds[n], name="item_%d" % n, x=x, y=y)]))
    layers += [
        layer("hints", [key(1, symbol="DoughHints", name="hints", mouseEnabled=False, mouseChildren=False)]),
        layer("home", [key(1, symbol="DoughHomeButton", name="home", x=80, y=74)]),
        layer("music_button", [key(1, symbol="MusicButton", name="music_button", x=720, y=70)]),
        layer("mouseC", [key(1, symbol="DoughCursor", name="mouseC", x=400, y=300)]),
        layer("endBalloons", [key(1, symbol="DoughEndBalloons", name="endBalloons", x=400, y=560)]),
        layer("endPop", [key(1, symbol="DoughEndPop", name="endPop")]),
    ]
    return {"class": "DoughStation", "frames": 1, "layers": layers}


def symbols():
    hints = [layer(n, [key(1, symbol="DoughHint", name=n, x=x, y=y, rotation=r)]) for n, (x, y, r) in HINTS.items()]
    balloons = []
    for i, (bx, colour, phase) in enumerate([(-120, "#E8414F", 0), (0, "#FFD66B", 13), (120, "#8FD3FF", 26)]):
        ks = []
        for f in (1, 21, 40):
            up = ((f + phase) // 20) % 2
            k = key(f, art=d("balloon"), params={"fill": colour}, x=bx, y=-30 if up else 0)
            if f < 40:
                k["tween"] = "quadInOut"
            ks.append(k)
        balloons.append(layer("balloon_%d" % i, ks))
    return {
        "DoughStation": station(),
        "DoughBowlAnimation": bowl_animation(),
        "DoughCursor": cursor_symbol(),
        "DoughFlour": still("flour_full", "flour_used"), "DoughSugar": still("sugar_full", "sugar_used"),
        "DoughPowder": still("powder_full", "powder_used"), "DoughEgg": still("egg", "egg_shells"),
        "DoughMilk": still("milk_full", "milk_used"),
        "DoughHint": hint_symbol(),
        "DoughHints": {"frames": 1, "layers": hints},
        "DoughHomeButton": {"frames": 1, "layers": [layer("art", [key(1, art=d("home"))])]},
        "DoughEndHome": {"frames": 1, "layers": [layer("art", [key(1, art=d("home"))])]},
        "DoughEndPop": {"frames": 1, "layers": [layer("card", [key(1, art=d("end_card"), x=152, y=420)]),
                                                layer("home", [key(1, symbol="DoughEndHome", name="home", x=400, y=690)])]},
        "DoughEndBalloons": {"frames": 40, "layers": balloons},
    }


def main():
    layout = {"art": write_pictures(), "symbols": symbols()}
    text = dumps(layout)
    json.loads(text)
    with open(os.path.join(ROOT, "layout", "st_dough.json"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
