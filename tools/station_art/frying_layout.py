"""Writes assets/layout/st_frying.json: the frying screen "FryingStation" and its clips (prefix "Fry"). Run frying.py,
which draws the pictures first and then calls this."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "map_art"))
from jsonfmt import dumps  # noqa: E402
from frying import DOUGH  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "layout", "st_frying.json")

FPS = 30
FRY_SECONDS = 10  # the timer runs as long as the frying lasts before the off button answers
TIMER_FRAMES = FRY_SECONDS * FPS + 1
OFF = {"mouseEnabled": False, "mouseChildren": False}

# Where things stand on the screen.
OIL = (400, 558)
SWITCH, ON_B, OFF_B = (250, 771), (400, 771), (550, 771)
TIMER = (400, 366)
TRAY = (400, 1062)  # clear of the bottom banner
# Donuts lying in the oil and on the tray, by kind: (x, y, rotation).
IN_OIL = {1: [(-140, -4, 0), (0, 6, 0), (140, -4, 0)], 2: [(-140, -6, 0), (0, 4, 0), (140, -6, 0)],
          3: [(-140, -2, -14), (0, 8, 8), (140, -2, -10)]}
ON_TRAY = {1: [(-112, -8, 0), (0, -8, 0), (112, -8, 0)], 2: [(-112, -10, 0), (0, -10, 0), (112, -10, 0)],
           3: [(-108, -10, -58), (0, -10, -58), (108, -10, -58)]}
ON_SKIMMER = {1: [(-82, -4, 0), (82, -4, 0), (0, -10, 0)], 2: [(-82, -6, 0), (82, -6, 0), (0, -12, 0)],
              3: [(-78, -4, -20), (78, -4, 20), (0, -14, 0)]}


def key(frame, **kw):
    k = {"frame": frame}
    k.update(kw)
    return k


def layer(name, keys):
    return {"name": name, "keys": keys}


def sym(frames, layers, cls=None, labels=None):
    s = {"frames": frames, "layers": layers}
    if cls:
        s["class"] = cls
    if labels:
        s["labels"] = labels
    return s


def art(pic, frame=1, **kw):
    return key(frame, art="frying/" + pic, **kw)


def donut(kind, state, frame, x, y, rot, **kw):
    k = art("donut_%d" % kind, frame, x=x, y=y, **kw)
    if rot:
        k["rotation"] = rot
    if state != "raw":
        k["params"] = DOUGH[state]
    return k


def donut_layers(kind, places, states):
    """One layer per donut; states[i] is the colour shown from frame i + 1."""
    return [layer("donut%d" % (n + 1), [donut(kind, s, f + 1, x, y, rot) for f, s in enumerate(states)])
            for n, (x, y, rot) in enumerate(places)]


def hint_symbol():
    hand = [art("hint_hand", 1, y=-10, tween="quadInOut"),
            art("hint_hand", 12, y=6, scaleX=0.92, scaleY=0.92, tween="quadInOut"),
            art("hint_hand", 24, y=-10, scaleX=1, scaleY=1)]
    ring = [key(1), art("hint_ring", 12, scaleX=0.3, scaleY=0.3, alpha=0.95, tween="quadOut"),
            art("hint_ring", 24, scaleX=1.25, scaleY=1.25, alpha=0)]
    return sym(24, [layer("ring", ring), layer("hand", hand)])


def bubbles_symbol():
    """The oil: calm on frame 1, where it waits until the fryer is switched on; bubbling and steaming after."""
    frames = 40
    layers = [layer("oil", [art("oil")])]
    spots = [(-150, -10, 2), (60, 24, 4), (-40, -30, 7), (170, 4, 9), (-110, 30, 12), (20, -8, 14), (110, -32, 17),
             (-190, 8, 19), (80, -14, 22), (-70, 14, 24), (200, -10, 27), (-10, 34, 29), (-160, -28, 31), (140, 28, 32)]
    for i, (x, y, s) in enumerate(spots):
        keys = [key(1), art("bubble", s, x=x, y=y, scaleX=0.3, scaleY=0.3, alpha=0, tween="quadOut"),
                art("bubble", s + 3, x=x, y=y - 4, scaleX=1, scaleY=1, alpha=1, tween="quadIn"),
                art("bubble", s + 7, x=x, y=y - 8, scaleX=1.35, scaleY=1.35, alpha=0)]
        if s + 8 <= frames:
            keys.append(key(s + 8))
        layers.append(layer("bubble%d" % (i + 1), keys))
    for i, (x, s) in enumerate([(-90, 2), (110, 16)]):
        layers.append(layer("steam%d" % (i + 1), [
            key(1), art("steam", s, x=x, y=-30, alpha=0, tween="linear"),
            art("steam", s + 8, x=x + 4, y=-60, alpha=0.7, tween="linear"),
            art("steam", s + 22, x=x + 8, y=-100, alpha=0)]))
    return sym(frames, layers)


def timer_symbol():
    layers = [layer("face", [art("timer_face")])]
    step = (TIMER_FRAMES - 1) // 12
    for i in range(12):
        layers.append(layer("wedge%d" % (i + 1), [key(1), art("timer_wedge", 1 + step * (i + 1), rotation=30 * i)]))
    layers.append(layer("hand", [art("timer_hand", 1, rotation=0, tween="linear"),
                                 art("timer_hand", TIMER_FRAMES, rotation=360)]))
    return sym(TIMER_FRAMES, layers, "FryTimer")


def build():
    s = {}
    s["FryHint"] = hint_symbol()
    s["FryOilBubbles"] = bubbles_symbol()
    s["FryOil"] = sym(1, [layer("bubbling", [key(1, symbol="FryOilBubbles", name="bubbling")])])
    s["FryDropZone"] = sym(1, [layer("zone", [art("zone_oil")])])
    s["FryTimer"] = timer_symbol()
    s["FrySwitch"] = sym(2, [layer("knob", [art("switch_off", 1), art("switch_on", 2)])], "Still")
    s["FryOnButton"] = sym(1, [layer("art", [art("btn_on")])])
    s["FryOffButton"] = sym(1, [layer("art", [art("btn_off")])])
    s["FrySpot"] = sym(1, [layer("cloth", [art("spot")])])
    s["FryHome"] = sym(1, [layer("art", [art("home")])])
    for k in (1, 2, 3):
        # The tray: frame 1 raw donuts, frame 2 fried ones.
        s["FryTray%d" % k] = sym(2, [layer("tray", [art("tray")])] + donut_layers(k, ON_TRAY[k], ["raw", "fried"]),
                                 "Still")
        # In the oil: frame 1 raw, 2 half fried, 3 fried.
        s["FryOilDonuts%d" % k] = sym(3, [layer("ripples", [art("ripples")])] +
                                      donut_layers(k, IN_OIL[k], ["raw", "half", "fried"]) +
                                      [layer("dips", [art("dips")])], "Still")
        # Lifted out on the skimmer.
        s["FryLifted%d" % k] = sym(1, [layer("skimmer", [art("skimmer")])] + donut_layers(k, ON_SKIMMER[k], ["fried"]))
    s["FryTrayHolder"] = sym(3, [layer("tray", [key(f, symbol="FryTray%d" % f, name="donuts") for f in (1, 2, 3)])],
                             "Still")
    s["FryInOil"] = sym(3, [layer("donuts", [key(f, symbol="FryOilDonuts%d" % f, name="donuts") for f in (1, 2, 3)])],
                        "Still")
    # The carrying cursor: frames 5..7 the raw tray, 9..11 the fried donuts on the skimmer, by donut number.
    item = [key(1), key(5, symbol="FryTray1"), key(6, symbol="FryTray2"), key(7, symbol="FryTray3"), key(8),
            key(9, symbol="FryLifted1"), key(10, symbol="FryLifted2"), key(11, symbol="FryLifted3")]
    s["FryCursor"] = sym(11, [layer("item", item), layer("hit", [art("hit", 1, name="hitZone")])])
    s["FryEndPop"] = sym(1, [layer("card", [art("end_card", 1, x=150, y=420)]),
                             layer("home", [key(1, symbol="FryHome", name="home", x=400, y=740)])])
    s["FryBalloons"] = sym(2, [layer("balloons", [art("balloons", 1, tween="quadInOut"),
                                                  art("balloons", 2, y=-8)])])

    hints = [(SWITCH[0] + 14, SWITCH[1] + 8), (TRAY[0] + 40, TRAY[1] - 10), (ON_B[0] + 14, ON_B[1] + 8),
             (OFF_B[0] + 14, OFF_B[1] + 8), (OIL[0] + 10, OIL[1] - 4)]
    L = [layer("bg", [art("bg")]),
         layer("fryer", [art("fryer", 1, x=80, y=255)]),
         layer("timerH", [key(1, symbol="FryTimer", name="timerH", x=TIMER[0], y=TIMER[1], **OFF)]),
         layer("oilOil", [key(1, symbol="FryOil", name="oilOil", x=OIL[0], y=OIL[1], **OFF)]),
         layer("dropZone", [key(1, symbol="FryDropZone", name="dropZone", x=OIL[0], y=OIL[1], **OFF)]),
         layer("inOil", [key(1, symbol="FryInOil", name="inOil", x=OIL[0], y=OIL[1])]),
         layer("intrerupator", [key(1, symbol="FrySwitch", name="intrerupator", x=SWITCH[0], y=SWITCH[1])]),
         layer("onB", [key(1, symbol="FryOnButton", name="onB", x=ON_B[0], y=ON_B[1])]),
         layer("offB", [key(1, symbol="FryOffButton", name="offB", x=OFF_B[0], y=OFF_B[1])]),
         layer("tava", [key(1, symbol="FrySpot", name="tava", x=TRAY[0], y=TRAY[1] + 6)]),
         layer("tavaG", [key(1, symbol="FryTrayHolder", name="tavaG", x=TRAY[0], y=TRAY[1])])]
    for i, (x, y) in enumerate(hints):
        L.append(layer("hint_%d" % (i + 1), [key(1, symbol="FryHint", name="hint_%d" % (i + 1), x=x, y=y,
                                                 rotation=20, scaleX=1.15, scaleY=1.15, **OFF)]))
    L += [layer("home", [key(1, symbol="FryHome", name="home", x=82, y=82)]),
          layer("music_button", [key(1, symbol="MusicButton", name="music_button", x=720, y=70)]),
          layer("endPop", [key(1, symbol="FryEndPop", name="endPop")]),
          layer("endBalloons", [key(1, symbol="FryBalloons", name="endBalloons", x=400, y=640, **OFF)]),
          layer("mouseC", [key(1, symbol="FryCursor", name="mouseC", **OFF)])]
    s["FryingStation"] = sym(1, L, "FryingStation")

    arts = {"frying/" + n: {"origin": "center"} for n in (
        "oil", "bubble", "tray", "spot", "ripples", "dips", "btn_on", "btn_off", "switch_off", "switch_on",
        "timer_face", "timer_wedge", "timer_hand", "hint_ring", "home", "balloons", "zone_oil", "hit")}
    for k in (1, 2, 3):
        arts["frying/donut_%d" % k] = {"origin": "center", "params": DOUGH["raw"]}
    arts["frying/steam"] = {"origin": [30, 105]}
    arts["frying/skimmer"] = {"origin": [200, 190]}
    arts["frying/hint_hand"] = {"origin": [68, 190]}
    # "FryingStation" first, then its clips in name order.
    ordered = {"FryingStation": s.pop("FryingStation")}
    ordered.update(sorted(s.items()))
    return {"art": dict(sorted(arts.items())), "symbols": ordered}


def main():
    text = dumps(build())
    json.loads(text)
    with open(OUT, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
