"""Writes the fruit station: its pictures (assets/art/fruit/*.svg), its layout (assets/layout/st_fruit.json) and the
stations' buy popup with the locked-item picture (assets/layout/popup_items.json). Run with python3 from anywhere.

Fruit numbers and lock flags follow stations/unlock_table.h (the test of the layout checks that they agree)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "map_art"))
import gen_layout  # noqa: E402  (the level map's popups: the item popup reuses their card and animation)
from gen_layout import key, layer  # noqa: E402
from jsonfmt import dumps  # noqa: E402
from fruit_shapes import FRUITS  # noqa: E402
from fruit_props import PROPS  # noqa: E402
from locked_items import locked_item_picture  # noqa: E402

ROOT = os.path.join(HERE, "..", "..")
ART_DIR = os.path.join(ROOT, "assets", "art", "fruit")
LAYOUT_DIR = os.path.join(ROOT, "assets", "layout")

LOCKS = {6: 1, 7: 2, 8: 3, 9: 4, 10: 5}  # fruit -> flag, as in stations/unlock_table.h
PRICE = "40"

# Places in design pixels. The shelf is 1200 wide and sits at x 0: one 400 step left shows its right part.
SHELF_Y = 200
ROW_Y = {1: SHELF_Y + 152, 2: SHELF_Y + 382}         # fruit centres, standing on the two planks
COL_X = [130, 360, 590, 820, 1050]
BOARD = (110, 800)                                   # top left of the board picture
BOARD_MID = (350, 915)                               # where the fruit lies on it
KNIFE = (690, 960)
HOME = (78, 1196)
FRUIT_SCALE = 1.5                                    # the fruit on the board
HALF_SCALE, PIECE_SCALE = 1.3, 1.3
OFF = dict(mouseEnabled=False, mouseChildren=False)


def fruit_place(n):
    return COL_X[(n - 1) % 5], ROW_Y[1 if n <= 5 else 2]


def art(name, **kw):
    return dict(art="fruit/" + name, **kw)


# ------------------------------------------------------------------ small symbols
def still(content, **kw):
    return {"frames": 1, "layers": [layer("art", [key(1, **content, **kw)])]}


def fruit_picture():
    return {"frames": 10, "layers": [layer("fruit", [key(n, **art("whole_%d" % n)) for n in range(1, 11)])]}


def fruit_lock():
    """A locked fruit: a pale veil over it that takes the press, a padlock and the price tag of the level map."""
    style = dict(gen_layout.TEXT(40, 100, 52), align="center")
    return {"frames": 1, "layers": [
        layer("veil", [key(1, **art("lock_veil"))]),
        layer("padlock", [key(1, art="badge_lock", x=0, y=-62, scaleX=0.62, scaleY=0.62)]),
        layer("tag", [key(1, art="badge_tag", y=56, scaleX=0.8, scaleY=0.8)]),
        layer("price", [key(1, text=PRICE, name="price_txt", x=-22, y=56 - 25, style=style)])]}


def cursor():
    keys = [key(1)] + [key(n + 1, **art("whole_%d" % n), y=-40) for n in range(1, 11)]
    keys.append(key(12, **art("knife"), y=75, rotation=-90))
    return {"frames": 12, "layers": [
        layer("item", keys),
        # the kit's cursor wants a hit child; the fruit station tests the whole cursor, so it is small and inside
        layer("hitZone", [key(1, **art("zone"), name="hitZone", x=-10, y=-10, scaleX=0.2, scaleY=0.2, visible=False)])]}


def pulse(frames=20, low=0.86):
    mid = frames // 2 + 1
    return {"frames": frames, "layers": [layer("hand", [
        key(1, **art("hand"), tween="quadInOut"), key(mid, **art("hand"), scaleX=low, scaleY=low, alpha=0.8, tween="quadInOut"),
        key(frames, **art("hand"), scaleX=0.99, scaleY=0.99, alpha=0.99)])]}


def hint_pick():
    """The glove touches a fruit on the shelf, then glides down to the board: pick one and bring it there."""
    sx, sy = COL_X[1], ROW_Y[1] + 20
    bx, by = BOARD_MID[0], BOARD_MID[1] + 10
    h = lambda f, x, y, s=1.0, a=1.0, **kw: key(f, **art("hand"), x=x, y=y, scaleX=s, scaleY=s, alpha=a, **kw)
    return {"frames": 64, "layers": [layer("hand", [
        h(1, sx, sy, 1, 0, tween="quadOut"), h(6, sx, sy, 1, 1, tween="quadInOut"), h(12, sx, sy, 0.84, tween="quadInOut"),
        h(18, sx, sy, tween="quadInOut"), h(42, bx, by, tween="quadInOut"), h(48, bx, by, 0.84, tween="quadInOut"),
        h(54, bx, by, tween="quadIn"), h(64, bx, by, 1, 0)])]}


def knife():
    """The knife lying on the table beside the board, blade up."""
    return {"frames": 1, "layers": [layer("shadow", [key(1, **art("knife_shadow"), x=12, y=6)]),
                                    layer("knife", [key(1, **art("knife"), rotation=90)])]}


def home_button():
    return still(art("home"))


def end_popup():
    return {"frames": 1, "layers": [
        layer("card", [key(1, **art("end_card"), x=120, y=400)]),
        layer("home", [key(1, symbol="FruitHomeButton", name="home", x=400, y=760)])]}


def balloons():
    cols = ("#E8414F", "#FFD66B", "#8FD3FF")
    layers = []
    for i, c in enumerate(cols):
        x, y = 200 + i * 200, 500 + (i % 2) * 40
        b = lambda f, dy, **kw: key(f, **art("balloon"), params={"fill": c}, x=x, y=y + dy, **kw)
        layers.append(layer("b%d" % (i + 1), [b(1, 0, tween="quadInOut"), b(15, -14, tween="quadInOut"), b(30, 0)]))
    return {"frames": 30, "layers": layers}


# ------------------------------------------------------------------ the shelf
def shelf():
    layers = [layer("shelf", [key(1, **art("shelf"), y=SHELF_Y)])]
    for n in range(1, 11):
        x, y = fruit_place(n)
        layers.append(layer("item_%d" % n, [key(1, symbol="FruitItem%d" % n, name="item_%d" % n, x=x, y=y)]))
    for n, flag in LOCKS.items():
        x, y = fruit_place(n)
        layers.append(layer("lock_%d" % flag, [key(1, symbol="FruitLock", name="lock_%d" % flag, x=x, y=y)]))
    return {"frames": 1, "layers": layers}


# ------------------------------------------------------------------ the cutting animation
def cut(n):
    """One fruit cut twice on the board. Frames 1 and 2 stand (whole; ready with a dashed line), 3 to 63 the first
    cut (the halves fall apart), 64 stands (ready, a line on each half), 65 to 121 the second cut into pieces."""
    whole, half, piece = art("whole_%d" % n), art("half_%d" % n), art("piece_%d" % n)
    s, hs, ps = FRUIT_SCALE, HALF_SCALE, PIECE_SCALE
    L = []
    L.append(layer("whole", [key(1, **whole, scaleX=s, scaleY=s), key(12)]))

    def half_keys(side, gone):
        m = -1 if side < 0 else 1  # the right half is the left one mirrored
        hk = lambda f, x, rot, **kw: key(f, **half, x=x, y=6, scaleX=-hs * m, scaleY=hs, rotation=rot, **kw)
        return [key(1), hk(12, 6 * side, 0, tween="quadOut"), hk(22, 80 * side, 10 * side, tween="quadInOut"),
                hk(28, 72 * side, 6 * side), key(gone)]
    L.append(layer("halfL", half_keys(-1, 73)))
    L.append(layer("halfR", half_keys(1, 85)))

    spread = [(-150, -20, -30), (-86, 44, 20), (-40, -36, 50), (36, 40, -40), (98, -30, 25), (160, 26, -15)]
    for i, (x, y, rot) in enumerate(spread):
        start, side = (73, -72) if i < 3 else (85, 72)
        pk = lambda f, px, py, r, **kw: key(f, **piece, x=px, y=py, scaleX=ps, scaleY=ps, rotation=r, **kw)
        L.append(layer("piece%d" % (i + 1), [key(1), pk(start, side, 0, 0, tween="quadOut"),
                                             pk(start + 14, x * 1.08, y * 1.1 - 6, rot * 1.2, tween="quadInOut"),
                                             pk(start + 21, x, y, rot)]))

    line = lambda f, x, sc: key(f, **art("cut_line"), x=x, scaleX=sc, scaleY=sc)
    L.append(layer("cutLine", [key(1), line(2, 0, 0.95), key(12), line(64, -72, 0.7), key(73)]))
    L.append(layer("cutLine2", [key(1), line(64, 72, 0.7), key(85)]))

    kn = lambda f, x, y, a=1.0, **kw: key(f, **art("knife"), x=x, y=y, rotation=-90, alpha=a, **kw)
    L.append(layer("knife", [
        key(1), kn(3, 0, -300, 0, tween="quadOut"), kn(6, 0, -260, tween="quadIn"), kn(12, 0, -40, tween="quadOut"),
        kn(18, 14, -220, tween="quadIn"), kn(24, 24, -290, 0), key(25),
        kn(65, -72, -300, 0, tween="quadOut"), kn(68, -72, -260, tween="quadIn"), kn(73, -72, -50, tween="quadOut"),
        kn(78, 0, -250, tween="quadInOut"), kn(80, 72, -260, tween="quadIn"), kn(85, 72, -50, tween="quadOut"),
        kn(93, 92, -290, 0), key(94)]))

    def spark(at, x):
        sk = lambda f, sc, a, **kw: key(f, art="common_sparkle", x=x, y=-30, scaleX=sc, scaleY=sc, alpha=a, **kw)
        return [sk(at, 0.6, 1, tween="quadOut"), sk(at + 12, 1.9, 0, rotation=40), key(at + 13)]
    for i, (at, x) in enumerate(((12, 0), (73, -72), (85, 72))):
        L.append(layer("spark%d" % (i + 1), [key(1)] + spark(at, x)))
    L.append(layer("hitZone", [key(1, **art("zone"), name="hitZone", x=-150, y=-100, scaleX=3, scaleY=1.9, visible=False)]))
    return {"class": "FruitCut", "frames": 121, "layers": L}


def cuts():
    return {"frames": 1, "layers": [layer("anim_%d" % n, [key(1, symbol="FruitCut%d" % n, name="anim_%d" % n,
                                                              x=BOARD_MID[0], y=BOARD_MID[1])]) for n in range(1, 11)]}


# ------------------------------------------------------------------ the screen
def dog():
    coin_style = {"font": "main", "size": 52, "color": "#FFFFFF", "outline": "#5B3A29", "outlineWidth": 6,
                  "align": "left", "width": 220, "height": 70}
    return {"class": "FruitStation", "frames": 1, "layers": [
        layer("bg", [key(1, **art("bg"))]),
        layer("item_container", [key(1, symbol="FruitShelf", name="item_container")]),
        layer("arrow_right", [key(1, symbol="FruitArrow", name="arrow_right", x=62, y=SHELF_Y + 300, scaleX=-1)]),
        layer("arrow_left", [key(1, symbol="FruitArrow", name="arrow_left", x=738, y=SHELF_Y + 300)]),
        layer("board", [key(1, **art("board"), x=BOARD[0], y=BOARD[1])]),
        layer("dropZone", [key(1, **art("zone"), name="dropZone", x=BOARD[0] + 50, y=BOARD[1] + 40, scaleX=3.6,
                               scaleY=1.6, visible=False)]),
        layer("anim_container", [key(1, symbol="FruitCuts", name="anim_container")]),
        layer("knife", [key(1, symbol="FruitKnife", name="knife", x=KNIFE[0], y=KNIFE[1])]),
        layer("home", [key(1, symbol="FruitHomeButton", name="home", x=HOME[0], y=HOME[1])]),
        layer("counter", [key(1, symbol="CoinCounterBack", x=20, y=20)]),
        layer("coins", [key(1, text="0", name="coin_txt", x=110, y=30, style=coin_style)]),
        layer("music", [key(1, symbol="MusicButton", name="music_button", x=720, y=70)]),
        layer("hintFruit", [key(1, symbol="FruitHintPick", name="hintFruit", **OFF)]),
        layer("hintKnife", [key(1, symbol="FruitHintPulse", name="hintKnife", x=KNIFE[0], y=KNIFE[1] + 30, **OFF)]),
        layer("mouseC", [key(1, symbol="FruitCursor", name="mouseC", **OFF)]),
        layer("endBalloons", [key(1, symbol="FruitBalloons", name="endBalloons", **OFF)]),
        layer("endPop", [key(1, symbol="FruitEndPopup", name="endPop")]),
        layer("buyPop", [key(1, symbol="BuyPopupItem", name="buyPop")]),
        layer("choosePop", [key(1, symbol="ChoosePopup", name="choosePop")]),
        layer("minigPop", [key(1, symbol="MinigamePopup", name="minigPop")])]}


def station_layout():
    centred = ["whole_%d" % n for n in range(1, 11)] + ["half_%d" % n for n in range(1, 11)] + \
              ["piece_%d" % n for n in range(1, 11)] + ["knife", "knife_shadow", "arrow", "cut_line", "lock_veil", "home"]
    table = {"fruit/" + a: {"origin": "center"} for a in centred}
    table["fruit/hand"] = {"origin": [46, 8]}
    table["fruit/balloon"] = {"origin": [50, 60], "params": {"fill": "#E8414F"}}
    syms = {"FruitStation": dog(), "FruitPicture": fruit_picture(), "FruitShelf": shelf(), "FruitLock": fruit_lock(),
            "FruitCuts": cuts(), "FruitCursor": cursor(), "FruitHintPick": hint_pick(), "FruitHintPulse": pulse(),
            "FruitArrow": still(art("arrow")), "FruitKnife": knife(), "FruitHomeButton": home_button(),
            "FruitEndPopup": end_popup(), "FruitBalloons": balloons()}
    for n in range(1, 11):
        syms["FruitItem%d" % n] = still(art("whole_%d" % n))
        syms["FruitCut%d" % n] = cut(n)
    return {"art": table, "symbols": syms}


# ------------------------------------------------------------------ the stations' buy popup
def buy_popup_item():
    """The level map's purchase card with the thing bought shown by "fruct" instead of the recipe "form"."""
    pop = gen_layout.buy_popup()
    for L in pop["layers"]:
        if L["name"] == "form":
            L["name"] = "fruct"
            L["keys"] = gen_layout.popped({"symbol": "LockedItemPicture"}, "fruct", 400, 584, 2.1, (400, 644))
    return pop


def popup_items_layout():
    return {"symbols": {"BuyPopupItem": buy_popup_item(), "LockedItemPicture": locked_item_picture()}}


def write_art():
    os.makedirs(ART_DIR, exist_ok=True)
    pictures = {}
    for n, (_, whole, half, piece) in FRUITS.items():
        pictures.update({"whole_%d" % n: whole, "half_%d" % n: half, "piece_%d" % n: piece})
    pictures.update(PROPS)
    for name, draw in pictures.items():
        with open(os.path.join(ART_DIR, name + ".svg"), "w") as f:
            f.write(draw())


if __name__ == "__main__":
    write_art()
    with open(os.path.join(LAYOUT_DIR, "st_fruit.json"), "w") as f:
        f.write(dumps(station_layout()))
    with open(os.path.join(LAYOUT_DIR, "popup_items.json"), "w") as f:
        f.write(dumps(popup_items_layout()))
    print("written")
