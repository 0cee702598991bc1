"""Writes the baking station: its pictures under assets/art/baking/ and its layout assets/layout/st_baking.json
(symbol "BakingStation" and its clips, the oven door, timer and heat and the pour into the tin). Run from anywhere with python3; then rebuild so the
assets are copied."""
import math, os
from baking_common import (Pic, poly, smooth, save, hit_box, ART, ROOT, RECIPE_SHAPE, W, SHADOW, LINE, CREAM,
                           STRAWBERRY, PINK, BUTTER, ORANGE, MINT, SKY, LILAC, LEAF, CHOC)
import baking_tins as tins
import baking_oven as oven
from jsonfmt import dumps


# A key that continues an object starts from the previous key's placement: every key of a moving object
# names each property it sets back.
def key(frame, **kw):
    k = {"frame": frame}
    k.update(kw)
    return k


def layer(name, keys):
    return {"name": name, "keys": keys}


def still(name, art, **kw):
    return layer(name, [key(1, art=art, **kw)])


# ---------------------------------------------------------------- pictures of the room
def background():
    pic = Pic("the bakery kitchen: a tiled wall with bunting and a window, a wall shelf, a wooden floor")
    pic.rect(0, 0, 800, 1280, 0, "#FFF1D6", None)
    for x in range(0, 800, 80):
        pic.rect(x + 40, 0, 40, 1000, 0, "#FFE7C2", None, op=0.55)
    pic.rect(0, 1000, 800, 130, 0, MINT, None, op=0.45)
    pic.path(poly([(0, 1000), (800, 1000)], False), None, LINE, 5)
    pic.rect(0, 1124, 800, 156, 0, "#E8B87E", None)
    for y in (1160, 1210, 1255):
        pic.path(poly([(0, y), (800, y)], False), None, "#C98F5A", 4)
    for i, x in enumerate(range(60, 800, 150)):
        y = 1160 + 50 * (i % 2)
        pic.path(poly([(x, y), (x, y + 50)], False), None, "#C98F5A", 4)
    pic.path(poly([(0, 1124), (800, 1124)], False), None, LINE, 6)
    # bunting between the corner buttons
    flags = [STRAWBERRY, BUTTER, MINT, SKY, PINK, LILAC, ORANGE]
    rope = [(150, 96), (400, 150), (650, 96)]
    pic.path(smooth(rope, False), None, LINE, 4)
    for i in range(9):
        t = (i + 0.5) / 9
        x = 150 + 500 * t
        y = 96 + 54 * math.sin(math.pi * t) - 4
        pic.path(poly([(x - 22, y), (x + 22, y), (x, y + 40)]), flags[i % len(flags)], True, 4)
    # window with curtains, left
    pic.rect(60, 450, 300, 260, 40, "#FFFFFF", True, W)
    pic.rect(80, 470, 260, 220, 28, "#BFE6FF", None)
    pic.circle(290, 530, 30, BUTTER, True, 4)
    cloud = [(104, 606), (100, 586), (116, 572), (134, 574), (146, 554), (172, 548), (192, 562), (200, 578),
             (222, 580), (234, 596), (226, 610)]
    pic.path(smooth(cloud), "#FFFFFF", True, 4)
    pic.path(poly([(210, 470), (210, 690)], False), None, "#FFFFFF", 10)
    pic.rect(80, 470, 260, 220, 28, None, True, 4)
    for x0, sgn in ((50, 1), (370, -1)):
        pic.path(smooth([(x0, 440), (x0 + sgn * 70, 440), (x0 + sgn * 40, 560), (x0 + sgn * 56, 720),
                         (x0, 720)]), PINK, True, W)
    pic.rect(40, 430, 340, 24, 12, STRAWBERRY, True, W)
    # the wall shelf the tins and the bowl stand on
    for x in (120, 680):
        pic.path(poly([(x - 14, 396), (x + 14, 396), (x + 14, 430), (x - 14, 412)]), "#C98F5A", True, 4)
    pic.rect(-10, 368, 820, 30, 10, "#E8B87E", True, W)
    pic.rect(0, 372, 800, 8, 4, "#FFFFFF", None, op=0.35)
    return save("bg", pic)


def table():
    pic = Pic("a wooden table with a checked cloth, on the left")
    pic.ellipse(225, 1150, 220, 22, LINE, None, op=SHADOW)
    for x in (52, 372):
        pic.rect(x, 950, 34, 200, 12, "#C98F5A", True, W)
    pic.path(poly([(30, 884), (420, 884), (438, 944), (12, 944)]), "#E8B87E", True, W)
    pic.path(poly([(12, 944), (438, 944), (438, 976), (12, 976)]), "#C98F5A", True, W)
    # the cloth's scalloped hem along the front edge
    hem = [(12, 944)]
    for i in range(10):
        x = 12 + 42.6 * (i + 0.5)
        hem += [(x - 14, 968), (x, 976), (x + 14, 968)]
    hem += [(438, 944)]
    pic.path(smooth(hem + [(438, 930), (12, 930)]), "#FFFFFF", True, 4)
    for i in range(10):
        x = 12 + 42.6 * i
        pic.rect(x + 4, 946, 20, 16, 5, STRAWBERRY, None, op=0.8)
    return save("table", pic)


def hint_hand():
    pic = Pic("the hint: a white gloved hand pointing up; the fingertip is the registration point")
    pic.path("M -12 4 L -12 44 Q -26 38 -36 48 Q -44 58 -36 70 L -14 104 Q -2 118 20 118 L 50 118 Q 72 114 74 90 "
             "L 74 62 Q 74 48 62 48 Q 56 36 44 40 Q 36 28 24 34 L 12 34 L 12 4 Q 12 -10 0 -10 Q -12 -10 -12 4 Z",
             "#FFFFFF", True, W)
    pic.path(poly([(24, 36), (24, 60)], False), None, LINE, 4)
    pic.path(poly([(44, 42), (44, 64)], False), None, LINE, 4)
    pic.rect(-8, 112, 80, 26, 10, SKY, True, W)
    pic.ellipse(-4, 10, 4, 8, "#D8E8F5", None)
    return save("hint_hand", pic)


def home_button():
    pic = Pic("home button: a little house")
    pic.ellipse(3, 56, 48, 10, LINE, None, op=SHADOW)
    pic.circle(0, 0, 56, SKY, True, W)
    pic.shine(-20, -28, 18, 10)
    pic.rect(-26, -6, 52, 40, 6, "#FFFFFF", True, 5)
    pic.path(poly([(-38, -2), (0, -36), (38, -2)]), STRAWBERRY, True, 5)
    pic.rect(-9, 10, 18, 24, 5, CHOC, True, 4)
    return save("home", pic)


def end_popup_art():
    dim = Pic("a dim over the screen")
    dim.rect(0, 0, 800, 1280, 0, LINE, None, op=0.5)
    card = Pic("the end card: a big star of a good bake")
    card.rect(-260, -200, 520, 400, 48, CREAM, True, W)
    pts = []
    for i in range(10):
        r = 110 if i % 2 == 0 else 50
        a = math.radians(-90 + 36 * i)
        pts.append((r * math.cos(a), -40 + r * math.sin(a)))
    card.path(poly(pts), BUTTER, True, W)
    balloon = {}
    for name, colour in (("balloon_red", STRAWBERRY), ("balloon_blue", SKY), ("balloon_green", LEAF)):
        b = Pic("a balloon")
        b.path(smooth([(0, 0), (4, 40), (-4, 80), (2, 110)], False), None, LINE, 3)
        b.ellipse(0, -50, 40, 50, colour, True, W)
        b.path(poly([(-8, 4), (8, 4), (0, -4)]), colour, True, 4)
        b.shine(-14, -66, 10, 16, rot=20)
        balloon[name] = save(name, b)
    return save("dim", dim, [0, 0]), save("end_card", card), balloon


# ---------------------------------------------------------------- layout
def build_layout(t, o):
    sym = {}
    tin_art = lambda shape, state: t[(shape, state)]
    frame_shape = lambda fr: "cups" if fr == 10 else RECIPE_SHAPE[fr]
    sym["CookShelfTin"] = {"frames": 10, "layers": [layer("tin", [
        key(fr, art=tin_art(frame_shape(fr), "empty")) for fr in range(1, 11)])]}
    sym["CookShelf"] = {"frames": 1, "layers": [layer("tava_1", [key(1, symbol="CookShelfTin", name="tava_1", x=400,
                                                                        y=300)])]}
    sym["CookBowl"] = {"frames": 1, "layers": [still("bowl", t["bowl"])]}
    for shape in ("round", "square", "heart", "tiers", "cups"):
        sym["CookPour_" + shape] = pour(shape, t)
        sym["CookBaked_" + shape] = {"class": "Still", "frames": 2, "layers": [layer("tin", [
            key(1, art=tin_art(shape, "batter")), key(2, art=tin_art(shape, "baked"))])]}
    sym["CookBody"] = {"frames": 11, "layers": [
        layer("tin", [key(fr, art=tin_art(frame_shape(fr), "empty")) for fr in range(1, 11)] + [key(11)]),
        layer("anim", [key(fr, symbol="CookPour_" + frame_shape(fr), name="anim", new=True) for fr in range(1, 11)]
              + [key(11)]),
        layer("hitZone", [key(1, art=hit_box("tin_zone", 250, 150), name="hitZone", y=10)])]}
    items = {fr: tin_art(RECIPE_SHAPE[fr], "empty") for fr in range(1, 10)}
    items[10] = t["bowl"]
    items.update({10 + r: tin_art(RECIPE_SHAPE[r], "batter") for r in range(1, 10)})
    items[20], items[21] = tin_art("cups", "empty"), tin_art("cups", "batter")
    sym["CookCursor"] = {"frames": 21, "layers": [
        layer("item", [key(fr, art=items[fr]) for fr in range(1, 22)]),
        layer("hitZone", [key(1, art=hit_box("cursor_zone", 70, 70), name="hitZone")])]}
    sym["CookOvenTin"] = {"frames": 11, "layers": [layer("tin", [
        key(fr, symbol="CookBaked_" + frame_shape(fr), new=True) for fr in range(1, 11)] + [key(11)])]}
    sym.update(oven_symbols(o))
    sym["CookHint"] = {"frames": 20, "layers": [layer("hand", [
        key(1, art="baking/hint_hand", alpha=0.85, tween="quadInOut"),
        key(10, art="baking/hint_hand", y=-12, scaleX=1.12, scaleY=1.12, alpha=1, tween="quadInOut"),
        key(20, art="baking/hint_hand", y=0, scaleX=1, scaleY=1, alpha=0.85)])]}
    sym["CookHome"] = {"frames": 1, "layers": [still("art", "baking/home")]}
    return sym


def pour(shape, t):
    """The dough pouring into a tin: the bowl tips over it, a ribbon of batter runs, the batter spreads
    in each container; the clip rests on its first and last frames."""
    layers = []
    for i, (art, x, y) in enumerate(t["puddles"][shape]):
        d = 3 * i if shape == "cups" else 8 * i
        layers.append(layer("fill_%d" % (i + 1), [
            key(1), key(14 + d, art=art, x=round(x, 1), y=round(y, 1), scaleX=0.15, scaleY=0.12, tween="quadOut"),
            key(72 + d, art=art, x=round(x, 1), y=round(y, 1), scaleX=1, scaleY=1)]))
    lip = (-10, -196) if shape != "tiers" else (-10, -240)
    bowl_at = (lip[0] - 100, lip[1] - 56)
    layers.append(layer("stream", [
        key(1), key(10, art=t["stream"], x=lip[0], y=lip[1], scaleY=0.05, tween="quadOut"),
        key(18, art=t["stream"], x=lip[0], y=lip[1], scaleY=1, tween="linear"),
        key(76, art=t["stream"], x=lip[0], y=lip[1], tween="quadIn"),
        key(86, art=t["stream"], x=lip[0], y=lip[1] + 150, scaleX=0.4, scaleY=0.05, alpha=0), key(87)]))
    layers.append(layer("bowl", [
        key(1), key(2, art=t["bowl_lifted"], x=bowl_at[0], y=bowl_at[1] - 30, alpha=0, tween="quadOut"),
        key(10, art=t["bowl_lifted"], x=bowl_at[0], y=bowl_at[1], rotation=40, alpha=1),
        key(78, art=t["bowl_lifted"], x=bowl_at[0], y=bowl_at[1], rotation=40, tween="quadIn"),
        key(92, art=t["bowl_lifted"], x=bowl_at[0] - 40, y=bowl_at[1] - 60, rotation=0, alpha=0), key(93)]))
    return {"class": "TinPour", "frames": 100, "layers": layers}


def oven_symbols(o):
    sym = {}
    door = o["door"]
    sym["OvenDoor"] = {"class": "OvenDoor", "frames": 15, "labels": {"Open": 8}, "layers": [
        layer("press", [key(1, art=hit_box("door_zone", 316, oven.DOOR_H), name="pressZone", x=158)]),
        layer("door", [
            key(1, art=door, scaleX=-0.3),
            key(2, art=door, scaleX=-0.3, tween="quadIn"),
            key(7, art=door, scaleX=1),
            key(8, art=door, scaleX=1, tween="quadOut"),
            key(14, art=door, scaleX=-0.3),
            key(15, art=door, scaleX=1)])]}
    n = oven.TIMER_FRAMES
    sym["OvenTimer"] = {"class": "OvenTimer", "frames": n, "layers": [
        still("face", o["face"]),
        layer("hot", [key(1, art=o["hot"], alpha=0), key(n - 60, art=o["hot"], alpha=0, tween="linear"),
                      key(n, art=o["hot"], alpha=1)]),
        layer("hand", [key(1, art=o["hand"], tween="linear"), key(n, art=o["hand"], rotation=oven.TIMER_SWEEP)])]}
    sym["OvenHeat"] = {"class": "OvenHeat", "frames": 31, "labels": {"glow": 2}, "layers": [
        layer("glow", [key(1), key(2, art=o["heat_glow"], y=-6, alpha=0.65, tween="quadInOut"),
                       key(16, art=o["heat_glow"], y=-10, alpha=1, tween="quadInOut"),
                       key(31, art=o["heat_glow"], y=-6, alpha=0.65)]),
        layer("coil", [key(1, art=o["heat_off"]), key(2, art=o["heat_on"])])]}
    smoke = o["smoke"]

    def puff(frame, phase, x, **kw):
        # a puff's life: rising from the cake (0), thickest (1), gone above the oven (2)
        y, scale, alpha = [(-70, 0.5, 0), (-170, 1.1, 1), (-300, 1.7, 0)][phase]
        return key(frame, art=smoke, x=x + 10 * phase, y=y, scaleX=scale, scaleY=scale, alpha=alpha, **kw)
    puffs = []
    for i, start in enumerate((1, 13, 25)):
        x = -60 + 50 * i
        keys = ([key(1)] if start > 1 else []) + [puff(start, 0, x, tween="quadOut"),
                                                  puff(start + 11, 1, x, tween="quadIn"), puff(start + 23, 2, x)]
        if start + 23 < 48:
            keys.append(key(start + 24))
        puffs.append(layer("smoke_%d" % (i + 1), keys))
    # the fourth puff starts at the end of the loop and finishes at its beginning, so the smoke never stops
    puffs.append(layer("smoke_4", [puff(1, 1, 90, tween="quadIn"), puff(12, 2, 90), key(13),
                                   puff(37, 0, 90, tween="quadOut"), puff(48, 1, 90)]))
    sym["CookBurned"] = {"frames": 48, "layers": [layer("cake", [
        key(1, art=o["burned"], rotation=-3, tween="quadInOut"), key(24, art=o["burned"], rotation=3, tween="quadInOut"),
        key(48, art=o["burned"], rotation=-2.8)])] + puffs}
    sym["CookOnButton"] = {"frames": 1, "layers": [still("art", o["on"])]}
    sym["CookOffButton"] = {"frames": 1, "layers": [still("art", o["off"])]}
    return sym


def screen(o):
    hint = lambda name, x, y, rot: layer(name, [key(1, symbol="CookHint", name=name, x=x, y=y, rotation=rot,
                                                    mouseEnabled=False, mouseChildren=False)])
    cx, cy = oven.CAVITY[0] + oven.CAVITY[2] / 2, oven.CAVITY[1] + oven.CAVITY[3] / 2
    return {"class": "BakingStation", "frames": 1, "layers": [
        still("bg", "baking/bg"),
        layer("table", [key(1, art="baking/table", name="table")]),
        still("oven", o["body"], x=oven.OVEN[0], y=oven.OVEN[1]),
        # a picture takes the pointer for the screen, so the oven's target lies under the door
        layer("dropZone", [key(1, art=o["drop"], name="dropZone", x=cx, y=cy)]),
        layer("bakeCake", [key(1, symbol="CookOvenTin", name="bakeCake", x=cx, y=864)]),
        # over the tin, so that its glow warms the tin too
        layer("heat", [key(1, symbol="OvenHeat", name="heat", x=cx, y=966)]),
        layer("door", [key(1, symbol="OvenDoor", name="door", x=oven.HINGE[0], y=oven.HINGE[1])]),
        layer("burned", [key(1, symbol="CookBurned", name="burned", x=cx, y=862, mouseEnabled=False,
                               mouseChildren=False)]),
        layer("On", [key(1, symbol="CookOnButton", name="On", x=500, y=518)]),
        layer("icon", [key(1, symbol="OvenTimer", name="icon", x=615, y=518, mouseEnabled=False,
                             mouseChildren=False)]),
        layer("Off", [key(1, symbol="CookOffButton", name="Off", x=730, y=518)]),
        layer("tavi", [key(1, symbol="CookShelf", name="tavi", x=870)]),
        layer("aluat", [key(1, symbol="CookBowl", name="aluat", x=-260, y=290)]),
        layer("body", [key(1, symbol="CookBody", name="body", x=225, y=858)]),
        hint("hint_tava", 530, 300, -90),
        hint("hint_1", 270, 915, -20),
        hint("hint_2", 410, 790, 25),
        hint("hint_3", 515, 552, -20),
        hint("hint_4", 718, 556, 20),
        layer("home", [key(1, symbol="CookHome", name="home", x=80, y=80)]),
        layer("music_button", [key(1, symbol="MusicButton", name="music_button", x=720, y=70)]),
        layer("mouseC", [key(1, symbol="CookCursor", name="mouseC", x=-400, y=-400)]),
        layer("endPop", [key(1, symbol="CookEndPop", name="endPop")]),
        layer("endBalloons", [key(1, symbol="CookBalloons", name="endBalloons", x=400, y=900)])]}


def popups(dim, card, balloons):
    sym = {"CookEndPop": {"frames": 1, "layers": [
        still("dim", dim), still("card", card, x=400, y=640),
        layer("home", [key(1, symbol="CookHome", name="home", x=400, y=760)])]}}
    layers = []
    for i, (name, art) in enumerate(sorted(balloons.items())):
        x = -180 + 180 * i
        layers.append(layer(name, [key(1, art=art, x=x, y=60 * (i % 2), tween="quadInOut"),
                                   key(30, art=art, x=x + 20, y=-80 + 60 * (i % 2), tween="quadInOut"),
                                   key(60, art=art, x=x, y=60 * (i % 2))]))
    sym["CookBalloons"] = {"frames": 60, "layers": layers}
    return sym


def main():
    t = tins.build()
    o = oven.build()
    background()
    table()
    hint_hand()
    home_button()
    dim, card, balloons = end_popup_art()
    sym = {"BakingStation": screen(o)}
    sym.update(build_layout(t, o))
    sym.update(popups(dim, card, balloons))
    art = {k: ART[k] for k in sorted(ART)}
    with open(os.path.join(ROOT, "layout", "st_baking.json"), "w") as out:
        out.write(dumps({"art": art, "symbols": sym}))


if __name__ == "__main__":
    main()
