"""Writes the mixing station: its pictures under assets/art/mixing/ and assets/layout/st_mixing.json.

Run from anywhere with python3, then rebuild so the assets are copied. The symbol "MixingStation" is the screen;
"MixingAnimation" is the mixer's animation of 185 frames (the station's code listens for its last frame),
"MixingCarriedItem" and the two fruit pictures pick their frame from the order when they appear.
"""
import os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "map_art"))
import mixing_art as art  # noqa: E402
import mixing_items as items  # noqa: E402
from jsonfmt import dumps  # noqa: E402

LAYOUT = os.path.join(HERE, "..", "..", "assets", "layout", "st_mixing.json")

ITEM_COUNT = len(items.ITEMS)
FRUIT_COUNT = len(art.FRUITS)
SHELF_Y, SHELF_FIRST_X, SHELF_SPACING = 1168, 150, 125
BOWL_X = 400
HEAD_REST, HEAD_DOWN = 186, 250  # y of the mixer head; the whisk hangs 154 below it
WHISK_BELOW_HEAD = 154
MIX_START, MIX_END, LAST = 34, 158, 185
HINT_Y = 1128  # the finger points at the lower half of the second flavour


def A(stem):
    return "mixing/" + stem


def write_art():
    art.write("bg", art.background())
    art.write("mixer_body", art.mixer_body())
    art.write("mixer_head", art.mixer_head())
    art.write("whisk", art.whisk())
    art.write("bowl_back", art.bowl_back())
    art.write("bowl_front", art.bowl_front())
    art.write("batter", art.batter())
    art.write("swirl", art.swirl())
    art.write("splash", art.splash())
    art.write("sparkle", art.sparkle())
    art.write("heart", art.heart())
    art.write("zone", art.svg(420, 260, "Test box of a target; the layout shows it fully transparent.",
                              '  <rect x="0" y="0" width="420" height="260" fill="#FFFFFF"/>\n'))
    for n, (name, draw) in enumerate(items.ITEMS, 1):
        art.write("item_%d" % n, draw())
    for n in range(1, FRUIT_COUNT + 1):
        art.write("pieces_%d" % n, items.fruit_pieces(n))
    art.write("hand", items.hand())
    art.write("hint_ring", items.hint_ring())
    art.write("home", items.home_button())
    art.write("arrow", items.arrow_button())
    art.write("end_card", items.end_card())
    for name, fill in (("balloon_red", "#E8414F"), ("balloon_sky", "#8FD3FF"), ("balloon_butter", "#FFD66B")):
        art.write(name, items.balloon(fill))


def layer(name, keys):
    return {"name": name, "keys": keys}


def one(name, key):
    key = dict(key)
    key.setdefault("frame", 1)
    return layer(name, [key])


def mixing_animation():
    """The mixer's animation: waits on frame 1 with the fruit pieces on cream batter; played, the flavour
    plops in, the head lowers, the whisk spins, the batter turns the fruit's colour, the head rises and
    the mix sparkles on the last frame."""
    L = []
    L.append(one("bowlBack", {"art": A("bowl_back"), "x": BOWL_X - 240, "y": 534}))
    L.append(one("batter", {"art": A("batter"), "params": {"fill": art.CREAM_BATTER[0], "light": art.CREAM_BATTER[1]},
                            "x": BOWL_X - 200, "y": 566}))
    L.append(layer("fruitBatter", [
        {"frame": 1, "symbol": "MixingFruitBatter", "name": "fruitBatter", "x": BOWL_X - 200, "y": 566, "alpha": 0, "tween": "linear"},
        {"frame": 44, "symbol": "MixingFruitBatter", "name": "fruitBatter", "alpha": 0, "tween": "quadInOut"},
        {"frame": 140, "symbol": "MixingFruitBatter", "name": "fruitBatter", "alpha": 1}]))
    L.append(layer("pieces", [
        {"frame": 1, "symbol": "MixingFruitPieces", "name": "pieces", "x": BOWL_X, "y": 606, "tween": "linear"},
        {"frame": MIX_START + 2, "symbol": "MixingFruitPieces", "name": "pieces", "rotation": 0, "tween": "quadIn"},
        {"frame": 100, "symbol": "MixingFruitPieces", "name": "pieces", "scaleX": 0.3, "scaleY": 0.3, "rotation": 240, "alpha": 0},
        {"frame": 101}]))
    L.append(layer("swirl", [
        {"frame": 1},
        {"frame": MIX_START + 2, "symbol": "MixingSwirl", "x": BOWL_X, "y": 614, "scaleX": 0.62, "scaleY": 0.17,
         "alpha": 0, "tween": "quadOut"},
        {"frame": 56, "symbol": "MixingSwirl", "alpha": 0.9, "tween": "linear"},
        {"frame": 150, "symbol": "MixingSwirl", "alpha": 0.9, "tween": "quadIn"},
        {"frame": 166, "symbol": "MixingSwirl", "alpha": 0},
        {"frame": 167}]))
    L.append(layer("flavour", [
        {"frame": 1},
        {"frame": 2, "symbol": "MixingCarriedItem", "name": "flavour", "x": 262, "y": 470, "scaleX": 0.9, "scaleY": 0.9, "rotation": -10,
         "tween": "quadIn"},
        {"frame": 20, "symbol": "MixingCarriedItem", "name": "flavour", "x": 330, "y": 700, "scaleX": 0.6, "scaleY": 0.6, "rotation": 50},
        {"frame": 21}]))
    whisk = [{"frame": 1, "art": A("whisk"), "x": BOWL_X, "y": HEAD_REST + WHISK_BELOW_HEAD, "tween": "quadInOut"},
             {"frame": 22, "art": A("whisk"), "tween": "quadInOut"},
             {"frame": MIX_START, "art": A("whisk"), "y": HEAD_DOWN + WHISK_BELOW_HEAD, "tween": "linear"}]
    head = [{"frame": 1, "art": A("mixer_head"), "x": BOWL_X - 190, "y": HEAD_REST, "tween": "quadInOut"},
            {"frame": 22, "art": A("mixer_head"), "tween": "quadInOut"},
            {"frame": MIX_START, "art": A("mixer_head"), "y": HEAD_DOWN, "tween": "linear"}]
    f, k = MIX_START + 3, 1
    while f < MIX_END:
        squeeze = k % 2 == 1
        whisk.append({"frame": f, "art": A("whisk"), "x": BOWL_X + (3 if squeeze else -3),
                      "scaleX": 0.3 if squeeze else 1, "tween": "linear"})
        head.append({"frame": f, "art": A("mixer_head"), "y": HEAD_DOWN + (3 if squeeze else 0), "tween": "linear"})
        f, k = f + 3, k + 1
    whisk.append({"frame": MIX_END, "art": A("whisk"), "x": BOWL_X, "scaleX": 1, "tween": "quadInOut"})
    whisk.append({"frame": 170, "art": A("whisk"), "y": HEAD_REST + WHISK_BELOW_HEAD})
    head.append({"frame": MIX_END, "art": A("mixer_head"), "y": HEAD_DOWN, "tween": "quadInOut"})
    head.append({"frame": 170, "art": A("mixer_head"), "y": HEAD_REST})
    L.append(layer("whisk", whisk))
    L.append(one("bowlFront", {"art": A("bowl_front"), "x": BOWL_X - 240, "y": 534}))
    L.append(layer("head", head))
    L.append(layer("splash", [
        {"frame": 1},
        {"frame": 17, "art": A("splash"), "x": BOWL_X - 40, "y": 610, "scaleX": 0.3, "scaleY": 0.3, "tween": "quadOut"},
        {"frame": 30, "art": A("splash"), "scaleX": 1.1, "scaleY": 1.1, "alpha": 0},
        {"frame": 31}]))
    for i, (x, y, start) in enumerate([(200, 560, 160), (600, 540, 166), (300, 500, 171), (520, 480, 175)]):
        L.append(layer("sparkle%d" % (i + 1), [
            {"frame": 1},
            {"frame": start, "art": A("sparkle"), "x": x, "y": y, "scaleX": 0.2, "scaleY": 0.2, "tween": "bounceOut"},
            {"frame": min(start + 8, LAST), "art": A("sparkle"), "scaleX": 1.1, "scaleY": 1.1, "rotation": 30}]))
    for i, (x, start) in enumerate([(340, 150), (460, 160)]):
        L.append(layer("heart%d" % (i + 1), [
            {"frame": 1},
            {"frame": start, "art": A("heart"), "x": x, "y": 600, "scaleX": 0.4, "scaleY": 0.4, "tween": "quadOut"},
            {"frame": LAST, "art": A("heart"), "y": 470, "scaleX": 1, "scaleY": 1}]))
    return {"class": "MixingAnimation", "frames": LAST, "layers": L}


def hint():
    to_bowl = (BOWL_X - (SHELF_FIRST_X + SHELF_SPACING), 630 - HINT_Y)
    return {"frames": 60, "layers": [
        layer("ring", [
            {"frame": 1, "art": A("hint_ring"), "scaleX": 0.5, "scaleY": 0.5, "tween": "quadOut"},
            {"frame": 14, "art": A("hint_ring"), "scaleX": 1.4, "scaleY": 1.4, "alpha": 0},
            {"frame": 15}]),
        layer("hand", [
            {"frame": 1, "art": A("hand"), "tween": "quadInOut"},
            {"frame": 6, "art": A("hand"), "scaleX": 0.86, "scaleY": 0.86, "tween": "quadInOut"},
            {"frame": 12, "art": A("hand"), "scaleX": 1, "scaleY": 1, "tween": "quadInOut"},
            {"frame": 36, "art": A("hand"), "x": to_bowl[0], "y": to_bowl[1], "tween": "linear"},
            {"frame": 42, "art": A("hand"), "scaleX": 1.12, "scaleY": 1.12, "tween": "quadIn"},
            {"frame": 48, "art": A("hand"), "scaleX": 1, "scaleY": 1, "alpha": 0},
            {"frame": 49, "art": A("hand"), "x": 0, "y": 0, "alpha": 0, "tween": "quadOut"},
            {"frame": 60, "art": A("hand"), "alpha": 1}])]}


def symbols():
    S = {}
    S["MixingStation"] = {"class": "MixingStation", "frames": 1, "layers": [
        one("bg", {"art": A("bg")}),
        one("mixerBody", {"art": A("mixer_body"), "x": 180, "y": 60}),
        one("mainAnim", {"symbol": "MixingAnimation", "name": "mainAnim"}),
        one("hitZone", {"art": A("zone"), "name": "hitZone", "x": BOWL_X - 210, "y": 500, "alpha": 0}),
        one("itemContainer", {"symbol": "MixingShelf", "name": "itemContainer", "y": SHELF_Y}),
        one("arrow_right", {"symbol": "MixingArrowRight", "name": "arrow_right", "x": 56, "y": 1096}),
        one("arrow_left", {"symbol": "MixingArrowLeft", "name": "arrow_left", "x": 744, "y": 1096}),
        one("hintFruit", {"symbol": "MixingHint", "name": "hintFruit", "x": SHELF_FIRST_X + SHELF_SPACING, "y": HINT_Y}),
        one("mouseC", {"symbol": "MixingCursor", "name": "mouseC", "x": BOWL_X, "y": 900}),
        one("home", {"symbol": "MixingHomeButton", "name": "home", "x": 80, "y": 78}),
        one("music_button", {"symbol": "MusicButton", "name": "music_button", "x": 720, "y": 70}),
        one("endBalloons", {"symbol": "MixingEndBalloons", "name": "endBalloons", "x": 400, "y": 380}),
        one("endPop", {"symbol": "MixingEndPop", "name": "endPop", "x": 140, "y": 440}),
    ]}
    S["MixingAnimation"] = mixing_animation()
    S["MixingShelf"] = {"frames": 1, "layers": [
        one("item_%d" % n, {"symbol": "MixingItem%d" % n, "name": "item_%d" % n,
                            "x": SHELF_FIRST_X + SHELF_SPACING * (n - 1)})
        for n in range(1, ITEM_COUNT + 1)]}
    for n in range(1, ITEM_COUNT + 1):
        S["MixingItem%d" % n] = {"frames": 1, "layers": [one("art", {"art": A("item_%d" % n)})]}
    S["MixingCarriedItem"] = {"class": "CarriedItemPicture", "frames": ITEM_COUNT, "layers": [
        layer("art", [{"frame": n, "art": A("item_%d" % n)} for n in range(1, ITEM_COUNT + 1)])]}
    S["MixingCursor"] = {"frames": ITEM_COUNT + 1, "layers": [
        one("hitZone", {"art": A("zone"), "name": "hitZone", "x": -21, "y": -13, "scaleX": 0.1, "scaleY": 0.1,
                        "alpha": 0}),
        # A fresh picture on every frame, so it reads the item picked at the moment the cursor shows it.
        layer("item", [{"frame": 1}] + [
            {"frame": n + 1, "symbol": "MixingCarriedItem", "name": "picture", "y": 74, "scaleX": 1.1, "scaleY": 1.1, "new": True}
            for n in range(1, ITEM_COUNT + 1)])]}
    S["MixingFruitPieces"] = {"class": "ChosenFruitPicture", "frames": FRUIT_COUNT, "layers": [
        layer("art", [{"frame": n, "art": A("pieces_%d" % n), "x": -150, "y": -55} for n in range(1, FRUIT_COUNT + 1)])]}
    S["MixingFruitBatter"] = {"class": "ChosenFruitPicture", "frames": FRUIT_COUNT, "layers": [
        layer("art", [{"frame": n, "art": A("batter"), "params": {"fill": fill, "light": light}}
                      for n, (_, fill, light) in enumerate(art.FRUITS, 1)])]}
    S["MixingSwirl"] = {"frames": 30, "layers": [layer("art", [
        {"frame": 1, "art": A("swirl"), "rotation": 0, "tween": "linear"},
        {"frame": 30, "art": A("swirl"), "rotation": 348}])]}
    S["MixingHint"] = hint()
    S["MixingArrowLeft"] = {"frames": 1, "layers": [one("art", {"art": A("arrow")})]}
    S["MixingArrowRight"] = {"frames": 1, "layers": [one("art", {"art": A("arrow"), "scaleX": -1})]}
    S["MixingHomeButton"] = {"frames": 1, "layers": [one("art", {"art": A("home")})]}
    S["MixingEndPop"] = {"frames": 1, "layers": [
        one("card", {"art": A("end_card")}),
        one("home", {"symbol": "MixingHomeButton", "name": "home", "x": 260, "y": 320})]}
    S["MixingEndBalloons"] = {"frames": 2, "layers": [
        layer("b%d" % i, [{"frame": 1, "art": A(stem), "x": x, "y": 0},
                          {"frame": 2, "art": A(stem), "x": x, "y": -12}])
        for i, (stem, x) in enumerate([("balloon_red", -150), ("balloon_sky", -45), ("balloon_butter", 60)])]}
    return S


def art_table():
    t = {A("item_%d" % n): {"origin": [60, 134]} for n in range(1, ITEM_COUNT + 1)}
    t[A("whisk")] = {"origin": [70, 0]}
    t[A("batter")] = {"origin": [0, 0], "params": {"fill": art.CREAM_BATTER[0], "light": art.CREAM_BATTER[1]}}
    t[A("swirl")] = {"origin": "center"}
    t[A("splash")] = {"origin": [110, 110]}
    t[A("sparkle")] = {"origin": "center"}
    t[A("heart")] = {"origin": "center"}
    t[A("hand")] = {"origin": [40, 0]}
    t[A("hint_ring")] = {"origin": "center"}
    t[A("home")] = {"origin": [60, 58]}
    t[A("arrow")] = {"origin": [52, 52]}
    return t


def main():
    write_art()
    with open(LAYOUT, "w") as f:
        f.write(dumps({"art": art_table(), "symbols": symbols()}))


if __name__ == "__main__":
    main()
