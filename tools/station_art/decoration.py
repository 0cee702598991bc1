"""Writes the three decoration screens (cake "CakeDecoration", cupcake "CupcakeDecoration", donut "DonutDecoration"): their pictures
(assets/art/decoration/*.svg) and their layout (assets/layout/st_decoration.json). Run with python3 from anywhere,
after tools/product_art/gen_products.py (the item tiles are framed from the product pictures' sizes) and before
fruit.py (the buy popup's pictures of these items are made here).

The panel's geometry: the bar and the panel share a column x 0..220, y 150..1180; the list window between the
panel's caps holds five 160 px slots, so every scroll limit of the code reaches the last item of its list."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "map_art"))
from gen_layout import key, layer, TEXT  # noqa: E402
import jsonfmt  # noqa: E402
import decoration_art as A  # noqa: E402
from decoration_items import SCREENS, ICONS, PRODUCT_SCALE, bbox, union  # noqa: E402

LAYOUT = os.path.join(A.ROOT, "assets", "layout", "st_decoration.json")

PANEL_X, COLUMN_Y, COLUMN_H = 110, 150, 1030
SLOT0, SLOT = 350, 160                    # centre of item 1 in its list, and the step between items
TOP_Y, BOTTOM_Y = 210, 1127                # centres of the controls on the caps
HOME = (72, 76)
COUNTER, COIN_TXT = (452, 190), (542, 200)
OFF = dict(mouseEnabled=False, mouseChildren=False)
PRICE = "40"

KIND = {"CakeDecoration": "Cake", "CupcakeDecoration": "Cupcake", "DonutDecoration": "Donut"}
ROOM = {  # wall, stripe, cloth; the tile's inside; the panel's colour and its inside
    "CakeDecoration": ({"wall": "#FFE3EC", "stripe": "#FFD3E0", "cloth": "#FF8FB1"}, "#FFF8EC", ("#FF8FB1", "#FFD3E0")),
    "CupcakeDecoration": ({"wall": "#EFE6FF", "stripe": "#E4D7FF", "cloth": "#C9A7FF"}, "#FFF8EC", ("#C9A7FF", "#E9DDFF")),
    "DonutDecoration": ({"wall": "#E2F7EE", "stripe": "#D0F0E2", "cloth": "#7ED6B3"}, "#FFF8EC", ("#7ED6B3", "#D0F2E4")),
}
STAND = {"CakeDecoration": "#7ED6B3", "CupcakeDecoration": "#FFD66B", "DonutDecoration": "#FF8FB1"}
CAT_COLOURS = ["#FF8FB1", "#FFD66B", "#8FD3FF", "#7ED6B3", "#C9A7FF", "#FF9F43"]


def r(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v


def cat_y(n, count):
    """Centre of category button n on the bar."""
    return 226 + (n - 1) * 145 if count == 6 else 240 + (n - 1) * 160


def done_y(count):
    return 1100 if count == 6 else 1060


def framed(stems, box, inner_w, inner_h, max_scale, **extra):
    """Keys (one per layer, frame 1) drawing the product pictures `stems` scaled to fit `box` in the given size,
    centred on the registration point. Every product picture shares the product's registration point, so the
    same place and scale line them up as the product does."""
    x0, y0, x1, y1 = box
    s = min(inner_w / (x1 - x0), inner_h / (y1 - y0), max_scale)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return [layer("pic%d" % i, [key(1, art=stem if "/" in stem else "decoration/" + stem, x=r(-cx * s), y=r(-cy * s),
                                    scaleX=round(s, 4), scaleY=round(s, 4), **extra)])
            for i, stem in enumerate(stems)]


def box_of(stem):
    """Extent of a product picture or of one of this station's pictures around its registration point."""
    if "/" in stem:
        return bbox(stem)
    return A.extent(stem)


def extent(stems):
    return union([box_of(s) for s in stems])


def dumps(layout):
    """The map's layout writer, with the "clip" of the clipped symbols added after their frame count."""
    text = jsonfmt.dumps(layout)
    for name, sym in layout["symbols"].items():
        if "clip" in sym:
            head = '    %s: {\n' % json.dumps(name)
            at = text.index(head) + len(head)
            frames = text.index('"frames": %d,\n' % sym["frames"], at) + len('"frames": %d,\n' % sym["frames"])
            text = text[:frames] + '      "clip": %s,\n' % json.dumps(sym["clip"]) + text[frames:]
    return text


# ------------------------------------------------------------------ shared small symbols
def still(content, **kw):
    return {"frames": 1, "layers": [layer("art", [key(1, **content, **kw)])]}


def pulse(art_stem, frames=30, high=1.08):
    mid = frames // 2 + 1
    return {"frames": frames, "layers": [layer("art", [
        key(1, art=art_stem, tween="quadInOut"), key(mid, art=art_stem, scaleX=high, scaleY=high, tween="quadInOut"),
        key(frames, art=art_stem, scaleX=1.005, scaleY=1.005)])]}


def lock():
    """A locked item: the frosted veil takes the press; a padlock in the corner and the price tag below."""
    h = A.TILE[1]
    style = dict(TEXT(40, 100, 52), align="center")
    return {"frames": 1, "layers": [
        layer("veil", [key(1, art="decoration/lock_veil")]),
        layer("padlock", [key(1, art="badge_lock", x=0, y=-44, scaleX=0.56, scaleY=0.56)]),
        layer("tag", [key(1, art="badge_tag", y=h / 2 - 22, scaleX=0.74, scaleY=0.74)]),
        layer("price", [key(1, text=PRICE, name="price_txt", x=-20, y=h / 2 - 22 - 25, style=style)])]}


# ------------------------------------------------------------------ one screen's parts
def category_button(screen, n):
    icon = ICONS[screen][n]
    return {"frames": 1, "layers": [
        layer("disc", [key(1, art="decoration/cat_disc", params={"fill": CAT_COLOURS[n - 1]})])] +
        framed(icon, extent(icon), 92, 84, 0.62, **OFF)}


def tile(screen, c, i):
    """An item tile: the card, and over it the window with the item's picture."""
    kind = KIND[screen]
    return {"frames": 1, "layers": [
        layer("card", [key(1, art="decoration/tile", params={"fill": ROOM[screen][1]})]),
        layer("window", [key(1, symbol="DecoTilePic%s_%d_%d" % (kind, c, i))])]}


def tile_window(screen, c, i):
    """The item with what lies under it on the product, framed on the item; the clip keeps what lies under it
    inside the card's pastel window."""
    cat = SCREENS[screen][2][c]
    stem = cat.items[i - 1]
    w, h = A.TILE
    inner_w, inner_h = w - 18, h - 18
    return {"frames": 1, "clip": [r(-inner_w / 2), r(-inner_h / 2), inner_w, inner_h],
            "layers": framed(cat.under + [stem], cat.frame(stem), inner_w - 14, inner_h - 14, cat.max_scale)}


def item_list(screen, c):
    kind = KIND[screen]
    cat, locks = SCREENS[screen][2][c], SCREENS[screen][3]
    layers = []
    for i in range(1, len(cat.items) + 1):
        layers.append(layer("sub_%d_%d" % (c, i), [key(1, symbol="DecoTile%s_%d_%d" % (kind, c, i), name="sub_%d_%d" % (c, i),
                                                       x=PANEL_X, y=SLOT0 + (i - 1) * SLOT)]))
    for (lc, li), flag in sorted(locks.items()):
        if lc == c:
            layers.append(layer("lock_%d" % flag, [key(1, symbol="DecoLock", name="lock_%d" % flag,
                                                        x=PANEL_X, y=SLOT0 + (li - 1) * SLOT)]))
    return {"frames": 1, "layers": layers}


def bar(screen):
    count = len(SCREENS[screen][2])
    kind = KIND[screen]
    layers = [layer("back", [key(1, art="decoration/bar", x=A.COLUMN[0], y=COLUMN_Y)])]
    for n in range(1, count + 1):
        layers.append(layer("cat_%d" % n, [key(1, symbol="DecoCat%s_%d" % (kind, n), name="cat_%d" % n,
                                                x=PANEL_X, y=cat_y(n, count))]))
    layers.append(layer("done", [key(1, symbol="DecoDone", name="done", x=PANEL_X, y=done_y(count))]))
    return {"frames": 1, "layers": layers}


def panel(screen):
    """Seven pages: page c lists category c, the last page is blank; caps and controls span every page."""
    count = len(SCREENS[screen][2])
    kind = KIND[screen]
    cap_top, cap_bottom = ("decoration/cap_top_" + kind.lower(), "decoration/cap_bottom_" + kind.lower())
    holder = [key(c, symbol="%sList_%d" % (screen, c), name="holder") for c in range(1, count + 1)] + [key(count + 1)]
    badge = [key(c, symbol="DecoCat%s_%d" % (kind, c), x=58, y=BOTTOM_Y, scaleX=0.7, scaleY=0.7, **OFF)
             for c in range(1, count + 1)] + [key(count + 1)]
    x0 = A.COLUMN[0]
    # the clip is the card's box, so nothing of the list shows beside or beyond the caps
    return {"frames": 7, "clip": [x0, COLUMN_Y, A.COLUMN[2], COLUMN_H], "layers": [
        layer("back", [key(1, art="decoration/panel_" + kind.lower(), x=x0, y=COLUMN_Y)]),
        layer("holder", holder),
        layer("capTop", [key(1, art=cap_top, x=x0, y=COLUMN_Y)]),
        layer("capBottom", [key(1, art=cap_bottom, x=x0, y=COLUMN_Y + COLUMN_H - A.CAP_BOTTOM)]),
        layer("badge", badge),
        layer("up", [key(1, symbol="DecoArrowUp", name="up", x=158, y=TOP_Y)]),
        layer("down", [key(1, symbol="DecoArrowDown", name="down", x=158, y=BOTTOM_Y)]),
        layer("done", [key(1, symbol="DecoBack", name="done", x=58, y=TOP_Y)])]}


def screen_symbol(screen):
    product, (px, py), cats, _ = SCREENS[screen]
    count = len(cats)
    kind = KIND[screen]
    ps = PRODUCT_SCALE[screen]
    foot = {"Cake": "products/cake_base_1_round", "Cupcake": "products/cupcake_base", "Donut": "products/donut_body_1"}[kind]
    coin_style = {"font": "main", "size": 52, "color": "#FFFFFF", "outline": "#5B3A29", "outlineWidth": 6,
                  "align": "left", "width": 220, "height": 70}
    layers = [
        layer("bg", [key(1, art="decoration/bg", params=ROOM[screen][0])]),
        layer("stand", [key(1, art="decoration/stand", params={"fill": STAND[screen]}, x=px,
                             y=r(py + (bbox(foot)[3] - 18) * ps))]),
        layer("body", [key(1, symbol=product, name="body", x=px, y=py, scaleX=ps, scaleY=ps)]),
        layer("buttons", [key(1, symbol="DecoBar" + kind, name="buttons")])]
    for n in range(1, 7):
        # at the button's lower right, where the panel's card covers it while the panel is open
        y = cat_y(n, count) + 40 if n <= count else done_y(count) + 40
        layers.append(layer("bifat_%d" % n, [key(1, symbol="DecoCheck", name="bifat_%d" % n, x=172, y=y, **OFF)]))
    layers.append(layer("subPanel", [key(1, symbol="DecoPanel" + kind, name="subPanel", x=-220)]))
    if screen != "CupcakeDecoration":
        layers.append(layer("home", [key(1, symbol="DecoHome", name="home", x=HOME[0], y=HOME[1])]))
    layers += [
        layer("counter", [key(1, symbol="CoinCounterBack", x=COUNTER[0], y=COUNTER[1])]),
        layer("coins", [key(1, text="0", name="coin_txt", x=COIN_TXT[0], y=COIN_TXT[1], style=coin_style)]),
        layer("music", [key(1, symbol="MusicButton", name="music_button", x=720, y=70)])]
    if screen != "CupcakeDecoration":
        # never shown: the fruit station's end card and balloons serve
        layers += [layer("endBalloons", [key(1, symbol="FruitBalloons", name="endBalloons", **OFF)]),
                   layer("endPop", [key(1, symbol="FruitEndPopup", name="endPop")])]
    layers += [layer("buyPop", [key(1, symbol="BuyPopupItem", name="buyPop")]),
               layer("choosePop", [key(1, symbol="ChoosePopup", name="choosePop")]),
               layer("minigPop", [key(1, symbol="MinigamePopup", name="minigPop")])]
    return {"class": screen, "frames": 1, "layers": layers}


# ------------------------------------------------------------------ the buy popup's pictures of these items
def popup_pictures():
    """flag -> stem of its buy popup picture, for tools/station_art/locked_items.py (the cake's blueberries keep
    the fruit shelf's picture: they share its flag)."""
    out = {}
    for screen, (_, _, cats, locks) in SCREENS.items():
        for (c, i), flag in locks.items():
            if flag in out or flag <= 5:
                continue
            out[flag] = A.popup_picture(flag, [cats[c].items[i - 1]], box_of)
    return out


def write():
    A.background()
    A.stand()
    A.buttons()
    A.tile()
    A.icon_sprinkles()
    A.icon_candy()
    A.column_card("bar", "#FFF4E0", "#FFFFFF", "The category bar: a cream card down the left edge.")
    for screen, kind in KIND.items():
        fill, inner = ROOM[screen][2]
        A.column_card("panel_" + kind.lower(), fill, inner, "The item panel's card, behind the scrolling list.")
        A.caps(fill, inner, kind.lower())
    pops = popup_pictures()

    syms = {}
    for screen, kind in KIND.items():
        cats = SCREENS[screen][2]
        syms[screen] = screen_symbol(screen)
        syms["DecoBar" + kind] = bar(screen)
        syms["DecoPanel" + kind] = panel(screen)
        for c, cat in cats.items():
            syms["DecoCat%s_%d" % (kind, c)] = category_button(screen, c)
            syms["%sList_%d" % (screen, c)] = item_list(screen, c)
            for i in range(1, len(cat.items) + 1):
                syms["DecoTile%s_%d_%d" % (kind, c, i)] = tile(screen, c, i)
                syms["DecoTilePic%s_%d_%d" % (kind, c, i)] = tile_window(screen, c, i)
    syms.update({"DecoLock": lock(), "DecoDone": pulse("decoration/done"), "DecoArrowUp": still({"art": "decoration/arrow_up"}),
                 "DecoArrowDown": still({"art": "decoration/arrow_down"}), "DecoBack": still({"art": "decoration/back"}),
                 "DecoHome": still({"art": "decoration/home"}), "DecoCheck": still({"art": "decoration/check"})})
    A.remove_stale()
    with open(LAYOUT, "w") as out:
        out.write(dumps({"art": dict(sorted(A.ART.items())), "symbols": syms}))
    return pops


if __name__ == "__main__":
    pops = write()
    print("written; buy popup pictures:", ", ".join("%d: %r" % kv for kv in sorted(pops.items())))
