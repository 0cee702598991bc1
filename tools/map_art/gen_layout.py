"""Writes assets/layout/level_map.json and assets/layout/popups.json."""
import os
import json, sys
from recipes import *
from mappath import BADGES
from decor import DECOR, ANIMATED
from jsonfmt import dumps

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "layout") + os.sep
MAP_Y = -843.7

def key(frame, **kw):
    k = {"frame": frame}
    k.update(kw)
    return k

def layer(name, keys):
    return {"name": name, "keys": keys}

def r(v, n=2):
    v = round(v, n)
    return int(v) if v == int(v) else v

TEXT = lambda size, w, h, ow=5: {"font": "main", "size": size, "color": "#FFFFFF", "outline": "#5B3A29",
                                 "outlineWidth": ow, "align": "center", "width": w, "height": h}

# ------------------------------------------------------------------ level buttons
def level_button(n):
    kind = KIND[n]
    art = "badge_" + kind
    grey, colour = grey_params(n), colour_params(n)
    def a(prm, frame, **kw):
        k = key(frame, art=art, **kw)
        if prm:
            k["params"] = prm
        return k
    layers = [
        layer("grey", [a(grey, 1), key(19)]),
        layer("colour", [a(colour, 1, alpha=0), a(colour, 8, alpha=0, tween="linear"),
                         a(colour, 17, alpha=1, tween="quadOut"), a(colour, 20, scaleX=1.1, scaleY=1.1, tween="quadInOut"),
                         a(colour, 24, scaleX=1, scaleY=1)]),
        layer("ring", [key(1), key(16, art="badge_ring", scaleX=0.8, scaleY=0.8, tween="quadOut"),
                       key(23, art="badge_ring", scaleX=1.5, scaleY=1.5, alpha=0), key(24)]),
        layer("ribbon", [key(1), key(16, art="badge_ribbon", y=82, scaleX=0.2, scaleY=0.2, tween="quadOut"),
                         key(20, art="badge_ribbon", y=82, scaleX=1.15, scaleY=1.15, tween="quadInOut"),
                         key(23, art="badge_ribbon", y=82, scaleX=1, scaleY=1)]),
    ]
    # the number, scaled about the ribbon's middle (0, 80) with the ribbon
    def num(frame, s, **kw):
        return key(frame, text=str(n), name="num_txt", x=r(-40 * s), y=r(80 - 22 * s), scaleX=s, scaleY=s, **kw)
    nk = num(1, 0.2, visible=False, style=dict(TEXT(36, 80, 44, 5), font="main-bold"))
    layers.append(layer("number", [nk, num(16, 0.2, visible=True, tween="quadOut"), num(20, 1.15, tween="quadInOut"), num(23, 1)]))
    layers.append(layer("tag", [key(1, art="badge_tag", y=80), key(9, art="badge_tag", y=80, tween="quadIn"),
                                key(15, art="badge_tag", y=116, alpha=0), key(16)]))
    layers.append(layer("price", [
        key(1, text="", name="price_txt", x=-27, y=51, style=TEXT(40, 100, 52)),
        key(9, text="", name="price_txt", x=-27, y=51, tween="quadIn"),
        key(15, text="", name="price_txt", x=-27, y=87, alpha=0),
        key(16, text="", name="price_txt", x=-27, y=87, alpha=0, visible=False)]))
    lk = lambda f, **kw: key(f, art="badge_lock", x=56, y=-86, scaleX=0.66, scaleY=0.66, **kw)
    layers.append(layer("lock", [
        lk(1, tween="linear"), lk(3, rotation=-16, tween="linear"), lk(5, rotation=16, tween="linear"),
        lk(7, rotation=-12, tween="linear"), lk(9, rotation=6, tween="quadOut"),
        key(14, art="badge_lock", x=70, y=-160, rotation=24, scaleX=0.95, scaleY=0.95, alpha=0), key(15)]))
    layers.append(layer("sparkle", [key(1), key(13, art="badge_sparkle", scaleX=0.35, scaleY=0.35, tween="quadOut"),
                                    key(23, art="badge_sparkle", scaleX=1.25, scaleY=1.25, rotation=30, alpha=0), key(24)]))
    return {"frames": 24, "layers": layers}

# ------------------------------------------------------------------ map
def level_map():
    layers = [layer("landTop", [key(1, art="map_land_top")]), layer("landBottom", [key(1, art="map_land_bottom", y=1060)])]
    off = dict(mouseEnabled=False, mouseChildren=False)
    for i, d in enumerate(sorted(DECOR, key=lambda d: d["y"])):
        k = key(1, art=d["art"], x=d["x"], y=d["y"], scaleX=d["scale"], scaleY=d["scale"])
        if d.get("params"):
            k["params"] = d["params"]
        layers.append(layer("decor%d" % (i + 1), [k]))
    for i, a in enumerate(ANIMATED):
        s = a["scale"]
        layers.append(layer("anim%d" % (i + 1), [key(1, symbol=a["symbol"], x=a["x"], y=a["y"],
                                                      scaleX=-s if a.get("mirror") else s, scaleY=s, **off)]))
    for n, (x, y) in enumerate(BADGES, 1):
        layers.append(layer("lvl_%d" % n, [key(1, symbol="LevelButton%d" % n, name="lvl_%d" % n, x=x, y=y)]))
    return {"frames": 1, "layers": layers}

def level_select(counter_symbol="CoinCounterBack", music_symbol="MusicButton", popups=True):
    layers = [
        layer("sky", [key(1, art="map_sky")]),
        layer("bg", [key(1, symbol="MapLandscape", name="bg", y=MAP_Y)]),
        layer("scrollB", [key(1, symbol="MapScrollHandle", name="scrollB", y=MAP_Y)]),
        layer("topBar", [key(1, art="map_topbar")]),
        layer("counter", [key(1, symbol=counter_symbol, x=20, y=20)]),
        layer("coins", [key(1, text="0", name="coin_txt", x=110, y=30,
                            style={"font": "main", "size": 52, "color": "#FFFFFF", "outline": "#5B3A29",
                                   "outlineWidth": 7, "align": "left", "width": 220, "height": 70})]),
        layer("music", [key(1, symbol=music_symbol, name="music_button", x=720, y=70)]),
        layer("moreApps", [key(1, symbol="MoreAppsButton", name="moreApps", x=86, y=1192)]),
    ]
    if popups:
        layers += [layer("buyPop", [key(1, symbol="BuyPopupRecipe", name="buyPop")]),
                   layer("choosePop", [key(1, symbol="ChoosePopup", name="choosePop")]),
                   layer("minigPop", [key(1, symbol="MinigamePopup", name="minigPop")])]
    return {"class": "LevelMap", "frames": 1, "layers": layers}

def map_animations():
    cloud = {"frames": 300, "layers": [layer("cloud", [
        key(1, art="map_cloud", x=-30, tween="quadInOut"), key(150, art="map_cloud", x=30, tween="quadInOut"),
        key(300, art="map_cloud", x=-29.6)])]}
    sun = {"frames": 360, "layers": [
        layer("rays", [key(1, art="map_sun_rays", tween="linear"), key(360, art="map_sun_rays", rotation=89.75)]),
        layer("face", [key(1, art="map_sun", tween="quadInOut"), key(180, art="map_sun", scaleX=1.04, scaleY=0.97, tween="quadInOut"),
                       key(360, art="map_sun", scaleX=1.0002, scaleY=0.9998)])]}
    balloon = {"frames": 120, "layers": [layer("balloon", [
        key(1, art="map_balloon", tween="quadInOut"), key(60, art="map_balloon", y=-16, rotation=3, tween="quadInOut"),
        key(120, art="map_balloon", y=-0.1, rotation=0.02)])]}
    return {"MapCloudDrift": cloud, "MapSun": sun, "MapBalloon": balloon}

def map_art_table():
    art = {}
    for kind in ("cake", "donut", "cupcake"):
        art["badge_" + kind] = {"origin": [100, 98], "params": DEFAULTS[kind]}
    art["badge_lock"] = {"origin": [55, 22]}
    for n in ("badge_tag", "badge_ribbon", "badge_sparkle", "badge_ring", "map_cloud", "map_sun", "map_sun_rays", "map_balloon"):
        art[n] = {"origin": "center"}
    art["map_tree"] = {"origin": [55, 193], "params": {"candy": "#FF8FB1", "swirl": "#FFFFFF", "bow": "#8FD3FF"}}
    art["map_house"] = {"origin": [90, 194], "params": {"roof": "#FF8FB1", "roofDark": "#F26C93", "wall": "#FFD66B", "wallDark": "#F0B93F"}}
    art["map_cane"] = {"origin": [22, 148]}
    art["map_more_apps"] = {"origin": [70, 66]}
    return art

def level_map_layout(**kw):
    syms = {"LevelMap": level_select(**kw), "MapLandscape": level_map(), "MapScrollHandle": {"frames": 1}}
    syms["MoreAppsButton"] = {"frames": 1, "layers": [layer("art", [key(1, art="map_more_apps")])]}
    for n in range(1, 10):
        syms["LevelButton%d" % n] = level_button(n)
    syms.update(map_animations())
    return {"art": map_art_table(), "symbols": syms}

# ------------------------------------------------------------------ popups
OPEN = [(2, 0.3, 0, "linear"), (4, 0.72, 1, "quadOut"), (7, 1.06, 1, "quadInOut"), (10, 1.0, 1, None),
        (11, 1.0, 1, "quadOut"), (13, 1.05, 1, "quadIn"), (16, 0.62, 1, "linear"), (18, 0.3, 0, None)]

def popped(content, name, x, y, s, pivot, extra=None):
    """Keys of one child of a popup card: it scales with the card about the card's middle."""
    px, py = pivot
    keys = []
    def place(k, scale):
        k["x"] = r(px + (x - px) * scale)
        k["y"] = r(py + (y - py) * scale)
        k["scaleX"] = k["scaleY"] = r(s * scale, 4)
        return k
    first = place(key(1, **content), 0.3)
    if name:
        first["name"] = name
    first["visible"] = False
    first["alpha"] = 0
    if extra:
        first.update(extra)
    keys.append(first)
    for f, sc, al, tw in OPEN:
        k = place(key(f, **content), sc)
        if name:
            k["name"] = name
        k["alpha"] = al
        k["visible"] = f not in (18,)
        if tw:
            k["tween"] = tw
        keys.append(k)
    return keys

def dim_keys():
    d = {"art": "overlay_dim"}
    return [key(1, visible=False, alpha=0, **d), key(2, visible=True, alpha=0, tween="quadOut", **d), key(6, alpha=1, **d),
            key(11, alpha=1, tween="linear", **d), key(13, alpha=1, tween="quadIn", **d), key(18, alpha=0, visible=False, **d)]

def popup(children, pivot):
    layers = [layer("dim", dim_keys())]
    for lname, content, name, x, y, s, *extra in children:
        layers.append(layer(lname, popped(content, name, x, y, s, pivot, extra[0] if extra else None)))
    return {"frames": 18, "labels": {"aparut": 2, "open": 10, "close": 11}, "layers": layers}

def buy_popup():
    pivot = (400, 644)
    return popup([
        ("card", {"art": "overlay_card"}, None, 80, 276, 1),
        ("glow", {"symbol": "PopupGlow"}, None, 400, 592, 1),
        ("form", {"symbol": "RecipeForm"}, "form", 400, 584, 2.05),
        ("pricePill", {"art": "popup_price"}, None, 266, 874, 1),
        ("price", {"text": ""}, "price_txt", 228, 874 - 38, 1,
         {"style": {"font": "main", "size": 58, "color": "#FFFFFF", "outline": "#5B3A29", "outlineWidth": 7,
                    "align": "center", "width": 160, "height": 76}}),
        ("buy", {"symbol": "PopupBuyButton"}, "buy", 566, 866, 1),
        ("close", {"symbol": "PopupCloseButton"}, "close", 694, 298, 1),
    ], pivot)

def choose_popup():
    pivot = (400, 610)
    chip = lambda: {"style": {"font": "main", "size": 40, "color": "#FFFFFF", "outline": "#5B3A29", "outlineWidth": 5,
                              "align": "center", "width": 84, "height": 50}}
    return popup([
        ("card", {"art": "popup_card_choose"}, None, 80, 290, 1),
        ("piggy", {"symbol": "PopupPiggy"}, None, 400, 470, 0.95),
        ("minigames", {"symbol": "PopupGamesButton"}, "minigames", 272, 684, 1),
        ("watchvideo", {"symbol": "PopupVideoButton"}, "watchvideo", 528, 684, 1),
        ("chipGames", {"art": "popup_chip"}, None, 272, 826, 1),
        ("chipGamesTxt", {"text": "+10"}, None, 272 - 14, 826 - 25, 1, chip()),
        ("chipVideo", {"art": "popup_chip"}, None, 528, 826, 1),
        ("chipVideoTxt", {"text": "+20"}, None, 528 - 14, 826 - 25, 1, chip()),
        ("close", {"symbol": "PopupCloseButton"}, "close", 694, 312, 1),
    ], pivot)

def minig_popup():
    pivot = (400, 520)
    return popup([
        ("card", {"art": "popup_card_minig"}, None, 80, 170, 1),
        ("mg_1", {"symbol": "MinigameTile1"}, "mg_1", 280, 436, 1),
        ("mg_2", {"symbol": "MinigameTile2"}, "mg_2", 520, 436, 1),
        ("mg_3", {"symbol": "MinigameTile3"}, "mg_3", 280, 662, 1),
        ("mg_4", {"symbol": "MinigameTile4"}, "mg_4", 520, 662, 1),
        ("close", {"symbol": "PopupCloseButton"}, "close", 694, 192, 1),
    ], pivot)

def recipe_form():
    keys = []
    for n in range(1, 10):
        prm = product_params(n, "#FFF0C8")
        k = key(n, art="badge_" + KIND[n])
        if prm:
            k["params"] = prm
        keys.append(k)
    return {"frames": 9, "layers": [layer("product", keys)]}

def glow():
    return {"frames": 240, "layers": [
        layer("rays", [key(1, art="popup_rays", tween="linear"), key(240, art="popup_rays", rotation=44.8)]),
        layer("spot", [key(1, art="popup_spot")]),
        layer("sparkle", [key(1, art="badge_sparkle", scaleX=1.2, scaleY=1.2, tween="quadInOut"),
                          key(120, art="badge_sparkle", scaleX=1.3, scaleY=1.3, rotation=8, tween="quadInOut"),
                          key(240, art="badge_sparkle", scaleX=1.2, scaleY=1.2, rotation=0.07)])]}

def piggy():
    # the coin drops into the slot (art x 122, y 48 of the piggy, origin at its centre 118, 98) and the pig bounces
    cx, slot = 122 - 118, 48 - 98
    return {"frames": 60, "layers": [
        layer("pig", [key(1, art="popup_piggy"), key(22, art="popup_piggy", scaleX=1.05, scaleY=0.94, y=6, tween="quadOut"),
                      key(30, art="popup_piggy", tween="quadOut"), key(36, art="popup_piggy")]),
        layer("coin", [key(1, art="popup_coin", x=cx, y=slot - 90, alpha=0, tween="linear"),
                       key(6, art="popup_coin", x=cx, y=slot - 70, alpha=1, tween="quadIn"),
                       key(20, art="popup_coin", x=cx, y=slot - 6, scaleX=0.9, scaleY=0.9, tween="linear"),
                       key(22, art="popup_coin", x=cx, y=slot + 4, scaleX=0.6, scaleY=0.6, alpha=0), key(23)])]}

def button(art, **kw):
    return {"frames": 1, "layers": [layer("art", [key(1, art=art, **kw)])]}

def merge_tile():
    t = lambda txt, x, y: key(1, text=txt, x=x - 104 - 28, y=y - 104 - 26,
                              style={"font": "main", "size": 36, "color": "#FFFFFF", "outline": "#5B3A29",
                                     "outlineWidth": 5, "align": "center", "width": 56, "height": 52})
    # text boxes over the board's cells (cell centres in the art: 76, 76 / 144, 76 / 76, 144)
    return {"frames": 1, "layers": [layer("art", [key(1, art="popup_tile_merge")]),
                                    layer("n2", [t("2", 76, 76)]), layer("n4", [t("4", 144, 76)]),
                                    layer("n8", [t("8", 76, 144)])]}

def popups_layout():
    art = {n: {"origin": "center"} for n in ("popup_spot", "popup_rays", "popup_coin", "popup_btn_buy", "popup_price", "popup_piggy", "popup_btn_games",
                                              "popup_btn_video", "popup_chip", "popup_tile_merge", "popup_tile_memory",
                                              "popup_tile_whack", "popup_tile_cannon")}
    art["popup_btn_buy"] = {"origin": [95, 96]}
    art["popup_price"] = {"origin": [132, 52]}
    art["popup_btn_games"] = art["popup_btn_video"] = None
    art["popup_btn_games"] = {"origin": [120, 120]}
    art["popup_btn_video"] = {"origin": [120, 120]}
    art["popup_chip"] = {"origin": [70, 31]}
    for n in ("popup_tile_merge", "popup_tile_memory", "popup_tile_whack", "popup_tile_cannon"):
        art[n] = {"origin": [104, 104]}
    syms = {"BuyPopupRecipe": buy_popup(), "ChoosePopup": choose_popup(), "MinigamePopup": minig_popup(),
            "RecipeForm": recipe_form(), "PopupGlow": glow(), "PopupPiggy": piggy(),
            "PopupBuyButton": button("popup_btn_buy"),
            "PopupCloseButton": button("overlay_btn_no", scaleX=0.72, scaleY=0.72),
            "PopupGamesButton": button("popup_btn_games"), "PopupVideoButton": button("popup_btn_video"),
            "MinigameTile1": merge_tile(), "MinigameTile2": button("popup_tile_memory"),
            "MinigameTile3": button("popup_tile_whack"), "MinigameTile4": button("popup_tile_cannon")}
    return {"art": art, "symbols": syms}

if __name__ == "__main__":
    open(OUT + "level_map.json", "w").write(dumps(level_map_layout()))
    open(OUT + "popups.json", "w").write(dumps(popups_layout()))
    print("written")
