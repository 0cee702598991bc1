"""Writes the boxing station "BoxingStation": its pictures (assets/art/boxing/*.svg) and its layout
(assets/layout/st_boxing.json, symbols prefixed "Box"). Run with python3 from anywhere; then run fruit.py, which
writes the buy popup's item pictures, when the locked swatches change.

The screen: the open box in the middle of a shop counter with the product in it, the lid waiting above, the box
decoration over the closed box, and down the left edge the category panel and the colour panel, which the code
slides between x -300 and 0. The colour list holds ten swatches 150 px apart; its window shows five, so the five
steps of the arrows reach the last one. Which swatches are locked, and by which flag, is read from
stations/unlock_table.h (kBoxLocks)."""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "map_art"))
from gen_layout import key, layer, TEXT  # noqa: E402
from decoration import dumps  # noqa: E402  (the decoration screens' layout writer, which keeps "clip")
import boxing_art as A  # noqa: E402
import boxing_deco as D  # noqa: E402

LAYOUT = os.path.join(A.ROOT, "assets", "layout", "st_boxing.json")
UNLOCK_TABLE = os.path.join(A.ROOT, "stations", "unlock_table.h")

CATEGORIES = 5
PRODUCT_AT = (A.CX, 732)                    # the middle of the product's footprint, on the box floor
PRODUCT_SCALE = {"bodyEx": 0.64, "bodyEx2": 0.75, "bodyEx3": 0.56}
PRODUCT_SYMBOL = {"bodyEx": "CakeProduct", "bodyEx2": "DonutProduct", "bodyEx3": "CupcakeProduct"}
LID_WAIT = (270, -160)                      # the code drops it to y 250
HOME = (75, 75)
COUNTER, COIN_TXT = (446, 118), (536, 128)
PANEL_X = 109                               # the middle of both panels' column
CAT_Y0, CAT_STEP = 262, 170
PANEL_TOP, CAP_TOP, CAP_BOTTOM, PANEL_BOTTOM = 150, 270, 1020, 1272
LIST_SHOWN = 33.5                           # the list's y once it has slid in (as the code has it)
SWATCH_Y0, SWATCH_STEP = 345 - LIST_SHOWN, 150
UP_Y, DOWN_Y, OK_Y = 210, 1082, 1200
OFF = dict(mouseEnabled=False, mouseChildren=False)
A_LID_FRAME = 6                             # the cursor's frame that shows the carried lid
PRICE = "40"
CAT_LOOK = {1: ("#FF8FB1", "#E86F96", 1), 2: ("#FFD66B", "#E0AE3A", 5), 3: ("#8FD3FF", "#5AA9DD", 1),
            4: ("#7ED6B3", "#4FB08B", 3), 5: ("#C9A7FF", "#9B78D9", 2)}


def r(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v


def box_locks():
    """{(category, swatch): flag} from kBoxLocks in stations/unlock_table.h."""
    with open(UNLOCK_TABLE) as f:
        text = f.read()
    body = re.search(r"kBoxLocks\[\]\s*=\s*\{(.*?)\};", text, re.S).group(1)
    return {(int(a), int(b)): int(k) for a, b, k in re.findall(r"\{\s*(\d+),\s*(\d+),\s*(\d+)\s*\}", body)}


def art(stem, **kw):
    """A key showing a picture where the picture belongs (its registration point or its box's corner)."""
    x, y = A.AT[stem]
    kw.setdefault("x", r(x))
    kw.setdefault("y", r(y))
    return dict(art=stem, **kw)


def still(content, **kw):
    return {"frames": 1, "layers": [layer("art", [key(1, **content, **kw)])]}


# ------------------------------------------------------------------ small clips
def pulse(stem, frames=20, low=0.86):
    mid = frames // 2 + 1
    return {"frames": frames, "layers": [layer("hand", [
        key(1, art=stem, tween="quadInOut"), key(mid, art=stem, scaleX=low, scaleY=low, alpha=0.8, tween="quadInOut"),
        key(frames, art=stem, scaleX=0.99, scaleY=0.99, alpha=0.99)])]}


def cursor(p):
    return {"frames": A_LID_FRAME, "layers": [
        layer("item", [key(1), key(A_LID_FRAME, art=p["lid"])]),
        # the test box at the lid's middle: the lid lands when the finger brings its middle over the spot
        layer("hitZone", [key(1, art=p["zone"], name="hitZone", x=-20, y=-20, visible=False)])]}



def lock():
    style = dict(TEXT(34, 70, 42), align="center")
    return {"frames": 1, "layers": [
        layer("veil", [key(1, art="boxing/lock_veil")]),
        layer("padlock", [key(1, art="badge_lock", x=0, y=-44, scaleX=0.5, scaleY=0.5)]),
        layer("tag", [key(1, art="badge_tag", y=34, scaleX=0.62, scaleY=0.62)]),
        layer("price", [key(1, text=PRICE, name="price_txt", x=-16, y=13, style=style)])]}


def category_button(c, pieces):
    fill, dark, colour = CAT_LOOK[c]
    grey = D.params("grey")
    return {"class": "Still", "frames": 2, "layers": [
        layer("badge", [key(1, art="boxing/cat_badge", params={"fill": fill, "dark": dark}),
                        key(2, art="boxing/cat_badge", params={"fill": "#EEE8F2", "dark": "#D2C9DC"})]),
        layer("icon", [key(1, art=pieces["icons"][c], params=A.colour_of(pieces["icons"][c], D.params(colour))),
                       key(2, art=pieces["icons"][c], params=A.colour_of(pieces["icons"][c], grey), alpha=0.7)])]}


def swatch(c, k, pieces):
    if c == 4:
        pic = key(1, art=pieces["stickers"][k], scaleX=0.82, scaleY=0.82)
    else:
        pic = key(1, art=pieces["icons"][c], params=A.colour_of(pieces["icons"][c], D.params(k)), scaleX=0.86, scaleY=0.86)
    return {"frames": 1, "layers": [layer("plate", [key(1, art="boxing/swatch_base")]), layer("pic", [pic])]}


def page(c, locks):
    layers = [layer("hat_%d" % k, [key(1, symbol="BoxSwatch%d_%d" % (c, k), name="hat_%d" % k, x=PANEL_X,
                                       y=r(SWATCH_Y0 + (k - 1) * SWATCH_STEP))]) for k in range(1, D.SWATCHES + 1)]
    for (cat, k), flag in sorted(locks.items()):
        if cat == c:
            layers.append(layer("lock_%d" % flag, [key(1, symbol="BoxLock", name="lock_%d" % flag, x=PANEL_X,
                                                       y=r(SWATCH_Y0 + (k - 1) * SWATCH_STEP))]))
    return {"frames": 1, "layers": layers}


def colour_list():
    return {"frames": 1, "layers": [layer("color_%d" % c, [key(1, symbol="BoxColours%d" % c, name="color_%d" % c)])
                                    for c in range(1, CATEGORIES + 1)]}


def colour_panel():
    return {"frames": 1, "clip": [6, PANEL_TOP, 206, PANEL_BOTTOM - PANEL_TOP], "layers": [
        layer("back", [key(1, **art("boxing/panel_colours"))]),
        layer("colorContainer", [key(1, symbol="BoxColourList", name="colorContainer", y=-578.6)]),
        layer("capTop", [key(1, **art("boxing/cap_top"))]),
        layer("capBottom", [key(1, **art("boxing/cap_bottom"))]),
        layer("up", [key(1, symbol="BoxUp", name="up", x=PANEL_X, y=UP_Y)]),
        layer("down", [key(1, symbol="BoxDown", name="down", x=PANEL_X, y=DOWN_Y)]),
        layer("ok", [key(1, symbol="BoxOk", name="ok", x=PANEL_X, y=OK_Y)])]}


def category_panel():
    layers = [layer("back", [key(1, **art("boxing/panel_categories"))])]
    layers += [layer("cat_%d" % c, [key(1, symbol="BoxCat%d" % c, name="cat_%d" % c, x=PANEL_X, y=CAT_Y0 + (c - 1) * CAT_STEP)])
               for c in range(1, CATEGORIES + 1)]
    return {"frames": 1, "layers": layers}


# ------------------------------------------------------------------ the box decoration
def coloured(name, stem, **kw):
    """A layer of one picture per colour frame (frame K + 1 = colour K), each a new object."""
    return layer(name, [key(1)] + [key(k + 1, art=stem, params=A.colour_of(stem, D.params(k)), name=name, new=True, **kw)
                                   for k in range(1, D.SWATCHES + 1)])


def placed(stem):
    x, y = A.AT[stem]
    return dict(x=r(x), y=r(y))


def loose(name, prefix, j):
    """The loose pieces take presses, so each is a clip (one per colour: a clip shows no template parameters)."""
    return layer(name, [key(1)] + [key(k + 1, symbol="%s%d_%d" % (prefix, j, k), name=name, new=True)
                                   for k in range(1, D.SWATCHES + 1)])


def loose_piece(stem, k):
    return still(art(stem, params=A.colour_of(stem, D.params(k))))


def ribbon(pieces):
    layers = []
    for j in (2, 3, 1, 4):
        layers.append(coloured("on_%d" % j, pieces["ribbon_on"][j], visible=False, **OFF, **placed(pieces["ribbon_on"][j])))
    layers += [loose("off_%d" % j, "BoxRibbonOff", j) for j in range(1, 5)]
    return {"class": "Still", "frames": D.SWATCHES + 1, "layers": layers}


def bow(pieces):
    layers = [coloured("on_%d" % j, pieces["bow_on"][j], visible=False, **OFF, **placed(pieces["bow_on"][j])) for j in (1, 2)]
    layers += [loose("off_%d" % j, "BoxBowOff", j) for j in (1, 2)]
    return {"class": "Still", "frames": D.SWATCHES + 1, "layers": layers}


def one_picture(name, stem):
    return {"class": "Still", "frames": D.SWATCHES + 1, "layers": [coloured(name, stem, **OFF, **placed(stem))]}


def stickers(pieces):
    layers = []
    for i, (x, y) in enumerate(D.STICKER_AT):
        layers.append(layer("sticker%d" % (i + 1), [key(1)] + [
            key(k + 1, art=pieces["stickers"][k], x=x, y=y, rotation=(-8 if i == 0 else 8), new=True, **OFF)
            for k in range(1, D.SWATCHES + 1)]))
    return {"class": "Still", "frames": D.SWATCHES + 1, "layers": layers}


def decorations():
    order = (4, 2, 1, 3, 5)  # stickers and tape on the board, the ribbon over them, the bow on top, the tag hanging
    return {"frames": 1, "layers": [layer("cat_%d" % c, [key(1, symbol="Box%s" % ("Ribbon", "Tape", "Bow", "Stickers", "Tag")[c - 1],
                                                             name="cat_%d" % c)]) for c in order]}


# ------------------------------------------------------------------ the screen
def end_popup():
    return {"frames": 1, "layers": [layer("card", [key(1, art="boxing/end_card", x=120, y=400)]),
                                    layer("home", [key(1, symbol="BoxHome", name="home", x=400, y=760)])]}


def balloons():
    layers = []
    for i, c in enumerate(("#E8414F", "#FFD66B", "#8FD3FF")):
        x, y = 200 + i * 200, 500 + (i % 2) * 40
        b = lambda fr, dy, **kw: key(fr, art="boxing/balloon", params={"fill": c}, x=x, y=y + dy, **kw)
        layers.append(layer("b%d" % (i + 1), [b(1, 0, tween="quadInOut"), b(15, -14, tween="quadInOut"), b(30, 0)]))
    return {"frames": 30, "layers": layers}


def hint(name, x, y, rotation=0):
    kw = {"rotation": rotation} if rotation else {}
    return layer(name, [key(1, symbol="BoxHint", name=name, x=x, y=y, **kw, **OFF)])


def screen(p):
    coin_style = {"font": "main", "size": 52, "color": "#FFFFFF", "outline": "#5B3A29", "outlineWidth": 6,
                  "align": "left", "width": 220, "height": 70}
    # pictures lying over the controls sit in clips that let the pointer through (a bare picture would take it)
    L = [layer("bg", [key(1, **art(p["bg"]))]), layer("floor", [key(1, symbol="BoxFloor", **OFF)])]
    # the open sides lie around the floor; the back one leans behind the product, which lets presses through
    L += [layer("open_%d" % n, [key(1, symbol="BoxOpen%d" % n, name="open_%d" % n)]) for n in (4, 1, 3, 2)]
    L.append(layer("latura_4", [key(1, symbol="BoxWall4", name="latura_4", **OFF)]))
    for name in ("bodyEx", "bodyEx2", "bodyEx3"):
        s = PRODUCT_SCALE[name]
        L.append(layer(name, [key(1, symbol=PRODUCT_SYMBOL[name], name=name, x=PRODUCT_AT[0], y=PRODUCT_AT[1],
                                  scaleX=s, scaleY=s, **OFF)]))
    L += [layer("latura_%d" % n, [key(1, symbol="BoxWall%d" % n, name="latura_%d" % n, **OFF)]) for n in (1, 3, 2)]
    L += [layer("hitZone", [key(1, symbol="BoxLidSpot", name="hitZone", **OFF)]),
          layer("finalCapac", [key(1, symbol="BoxLid", name="finalCapac", x=A.LID_CENTRE[0], y=A.LID_CENTRE[1], **OFF)]),
          layer("body", [key(1, symbol="BoxDecorations", name="body")]),
          layer("capac", [key(1, symbol="BoxLid", name="capac", x=LID_WAIT[0], y=LID_WAIT[1])])]
    cx = A.CX
    L += [hint("hint_1", cx - 240, 800), hint("hint_2", cx, 950), hint("hint_3", cx + 240, 800),
          hint("hint_4", cx, 522, 180), hint("hint_5", LID_WAIT[0], 272), hint("hint_6", cx, 548)]
    L += [hint("hintDecoration_%d" % j, x, y + 12) for j, (x, y) in sorted(D.RIBBON_OFF.items())]
    L += [hint("hintDecoration2_%d" % j, x, y + 12) for j, (x, y) in sorted(D.BOW_OFF.items())]
    L += [layer("panelMain", [key(1, symbol="BoxCategoryPanel", name="panelMain", x=-300)]),
          layer("subPanel", [key(1, symbol="BoxColourPanel", name="subPanel", x=-300)]),
          layer("home", [key(1, symbol="BoxHome", name="home", x=HOME[0], y=HOME[1])]),
          layer("counter", [key(1, symbol="CoinCounterBack", x=COUNTER[0], y=COUNTER[1])]),
          layer("coins", [key(1, text="0", name="coin_txt", x=COIN_TXT[0], y=COIN_TXT[1], style=coin_style)]),
          layer("music", [key(1, symbol="MusicButton", name="music_button", x=720, y=70)]),
          layer("mouseC", [key(1, symbol="BoxCursor", name="mouseC", **OFF)]),
          layer("endBalloons", [key(1, symbol="BoxBalloons", name="endBalloons", **OFF)]),
          layer("endPop", [key(1, symbol="BoxEndPopup", name="endPop")]),
          layer("buyPop", [key(1, symbol="BuyPopupItem", name="buyPop")]),
          layer("choosePop", [key(1, symbol="ChoosePopup", name="choosePop")]),
          layer("minigPop", [key(1, symbol="MinigamePopup", name="minigPop")])]
    return {"class": "BoxingStation", "frames": 1, "layers": L}


def write():
    p = A.write_props()
    A.column_card("panel_categories", "#FFF4E0", "#FFFFFF", 160, 1090, "The category panel: a cream card down the left edge.")
    A.column_card("panel_colours", "#FFD3E0", "#FFF8EC", PANEL_TOP, PANEL_BOTTOM, "The colour panel's card, behind the swatches.")
    A.caps("#FFD3E0", "#FFFFFF", PANEL_TOP, CAP_TOP, CAP_BOTTOM, PANEL_BOTTOM)
    pieces = D.write_pieces()
    locks = box_locks()
    pops = {flag: D.popup_picture(flag, c, k) for (c, k), flag in sorted(locks.items())}
    A.remove_stale()

    syms = {"BoxingStation": screen(p)}
    for n in range(1, 5):
        syms["BoxOpen%d" % n] = still(art(p["open"][n]))
        syms["BoxWall%d" % n] = still(art(p["latura"][n]))
    syms["BoxFloor"] = still(art(p["floor"]))
    syms.update({
        "BoxLid": still({"art": p["lid"]}), "BoxLidSpot": still(art(p["lid_spot"])), "BoxCursor": cursor(p),
        "BoxDecorations": decorations(), "BoxRibbon": ribbon(pieces), "BoxBow": bow(pieces),
        "BoxTape": one_picture("tape", pieces["tape"]), "BoxTag": one_picture("tag", pieces["tag"]),
        "BoxStickers": stickers(pieces),
        "BoxCategoryPanel": category_panel(), "BoxColourPanel": colour_panel(), "BoxColourList": colour_list(),
        "BoxLock": lock(), "BoxHint": pulse(p["hand"]), "BoxHome": still({"art": p["home"]}),
        "BoxUp": still({"art": p["up"]}), "BoxDown": still({"art": p["down"]}), "BoxOk": still({"art": p["ok"]}),
        "BoxEndPopup": end_popup(), "BoxBalloons": balloons()})
    for c in range(1, CATEGORIES + 1):
        syms["BoxCat%d" % c] = category_button(c, pieces)
        syms["BoxColours%d" % c] = page(c, locks)
        for k in range(1, D.SWATCHES + 1):
            syms["BoxSwatch%d_%d" % (c, k)] = swatch(c, k, pieces)
    for k in range(1, D.SWATCHES + 1):
        for j in range(1, 5):
            syms["BoxRibbonOff%d_%d" % (j, k)] = loose_piece(pieces["ribbon_off"][j], k)
        for j in (1, 2):
            syms["BoxBowOff%d_%d" % (j, k)] = loose_piece(pieces["bow_off"][j], k)
    with open(LAYOUT, "w") as out:
        out.write(dumps({"art": dict(sorted(A.ART.items())), "symbols": syms}))
    return pops


if __name__ == "__main__":
    print("st_boxing.json written; the buy popup's pictures of the locked swatches:",
          ", ".join("%d %s" % kv for kv in sorted(write().items())))
