"""The oven of the baking station: its body with the window'd door, the heat coil and its glow, the round
timer, the "On" and "Off" switches, and the burned cake with its smoke. Positions are the oven's own; the
layout places the body's top left corner at OVEN."""
import math
from baking_common import (Pic, poly, smooth, save, f, hit_box, W, SHADOW, LINE, CREAM, STRAWBERRY,
                           PINK, BUTTER, ORANGE, MINT, SKY, LEAF, CHOC)

OVEN = (430, 440)              # top left corner of the body on the screen
CAVITY = (464, 612, 292, 376)  # the inside, on the screen: x, y, width, height
HINGE = (452, 800)             # the door turns about its left edge
DOOR_H = 400
TIMER_FRAMES = 285             # 9.5 s at 30 frames a second
TIMER_SWEEP = 330              # degrees the hand turns from the start to the last frame
WARN_FRAME = 106               # 3.5 s after the timer starts: "Off" is offered
PINK_DARK = "#F26C93"


def body():
    pic = Pic("the oven: body, control panel, the dark inside with its rack, the drawer")
    pic.ellipse(180, 664, 200, 22, LINE, None, op=SHADOW)
    for x in (36, 284):
        pic.rect(x, 620, 40, 44, 12, CHOC, True, W)
    pic.rect(0, 0, 360, 648, 40, PINK, True, W)
    pic.rect(300, 24, 44, 604, 20, PINK_DARK, None, op=0.6)
    pic.rect(14, 24, 26, 560, 13, "#FFFFFF", None, op=0.3)
    pic.rect(16, 12, 328, 140, 28, CREAM, True, W)
    pic.rect(28, 20, 120, 14, 7, "#FFFFFF", None, op=0.6)
    x, y, w, h = CAVITY[0] - OVEN[0], CAVITY[1] - OVEN[1], CAVITY[2], CAVITY[3]
    pic.rect(x - 12, y - 12, w + 24, h + 24, 30, PINK_DARK, True, W)
    pic.rect(x, y, w, h, 20, "#5E3620", True, W)
    pic.rect(x + 14, y + 14, w - 28, h - 60, 14, "#7B4A2E", None)
    pic.circle(x + w / 2, y + 30, 12, BUTTER, True, 4)
    pic.ellipse(x + w / 2, y + 30, 40, 18, BUTTER, None, op=0.25)
    rack = y + h - 56
    pic.path(poly([(x + 10, rack), (x + w - 10, rack)], False), None, "#C9B8A8", 8)
    for i in range(7):
        rx = x + 30 + i * (w - 60) / 6
        pic.path(poly([(rx, rack - 4), (rx - 8, rack + 14)], False), None, "#C9B8A8", 5)
    pic.rect(22, 584, 316, 40, 18, PINK_DARK, True, W)
    pic.rect(140, 596, 80, 14, 7, CHOC, True, 4)
    return save("oven_body", pic)


def door():
    pic = Pic("the oven door, hinged on its left edge: a frame, a big window, a handle")
    h = DOOR_H / 2
    # the frame is a ring around the window, so the tin inside shows through the glass
    frame = rounded(0, -h, 316, DOOR_H, 30) + " " + rounded(28, -h + 30, 232, DOOR_H - 60, 26)
    pic.path(frame, "#FFB3C9", True, W, extra=' fill-rule="evenodd"')
    pic.rect(6, -h + 30, 14, DOOR_H - 60, 7, "#FFFFFF", None, op=0.35)
    pic.rect(28, -h + 30, 232, DOOR_H - 60, 26, SKY, None, op=0.12)
    pic.path(poly([(70, -h + 48), (110, -h + 48), (52, -h + 170), (42, -h + 130)]), "#FFFFFF", None, op=0.55)
    pic.path(poly([(128, -h + 48), (146, -h + 48), (80, -h + 190), (70, -h + 176)]), "#FFFFFF", None, op=0.45)
    pic.rect(28, -h + 30, 232, DOOR_H - 60, 26, None, True, W)
    pic.rect(272, -80, 26, 160, 13, CHOC, True, W)
    pic.rect(277, -70, 8, 60, 4, "#FFFFFF", None, op=0.35)
    for y in (-h + 40, h - 40):
        pic.rect(-8, y - 22, 16, 44, 6, "#C9B8A8", True, 4)
    return save("door", pic)


def rounded(x, y, w, h, r):
    """Path data of a rounded rectangle (corners as quadratic curves)."""
    return ("M %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z"
            % tuple(f(v) for v in (x + r, y, x + w - r, y, x + w, y, x + w, y + r, x + w, y + h - r, x + w, y + h,
                                   x + w - r, y + h, x + r, y + h, x, y + h, x, y + h - r, x, y + r, x, y, x + r, y)))


def coil(colour, core):
    pic = Pic("the heat coil at the bottom of the oven")
    pts = [(-134 + i * 8, 8 * math.sin(i * 0.75)) for i in range(34)]
    pic.path(smooth(pts, False), None, LINE, 20)
    pic.path(smooth(pts, False), None, colour, 11)
    if core:
        pic.path(smooth(pts, False), None, core, 4)
    for x in (-140, 140):
        pic.rect(x - 8, -10, 16, 20, 6, "#C9B8A8", True, 4)
    return pic


def heat():
    off = save("heat_off", coil("#9E4A3A", None))
    on = save("heat_on", coil(ORANGE, "#FFE08A"))
    pic = Pic("the warm glow inside the oven while it heats")
    w, h = CAVITY[2] - 8, CAVITY[3] - 8
    pic.rect(-w / 2, -h + 40, w, h, 18, ORANGE, None, op=0.7)
    pic.ellipse(0, -10, 150, 70, "#FFB347", None, op=0.7)
    pic.ellipse(0, 0, 120, 34, "#FFE08A", None, op=0.7)
    for x in (-90, 0, 90):  # heat shimmering up
        pic.path(smooth([(x, -60), (x + 10, -90), (x - 6, -120), (x + 8, -150)], False), None, "#FFE08A", 6, op=0.7)
    return off, on, save("heat_glow", pic)


def _polar(r, deg):
    a = math.radians(deg - 90)
    return (r * math.cos(a), r * math.sin(a))


def timer():
    """The dial: a green zone from the moment "Off" may be pressed to just before the end, where a little black
    cloud says burned; the hand sweeps TIMER_SWEEP degrees over the timer's frames."""
    face = Pic("the oven timer's dial")
    face.ellipse(3, 8, 60, 58, LINE, None, op=SHADOW)
    face.rect(-14, -74, 28, 22, 8, CHOC, True, 4)
    face.circle(0, 0, 58, BUTTER, True, W)
    face.circle(0, 0, 44, "#FFFFFF", True, 4)
    warn = WARN_FRAME - 1
    a0 = TIMER_SWEEP * warn / (TIMER_FRAMES - 1)
    a1 = TIMER_SWEEP - 14
    zone = [(0, 0)] + [_polar(42, a0 + (a1 - a0) * i / 24) for i in range(25)]
    face.path(poly(zone), MINT, None)
    for i in range(12):
        p, q = _polar(44, i * 30), _polar(36, i * 30)
        face.path(poly([p, q], False), None, LINE, 4)
    bx, by = _polar(33, TIMER_SWEEP)
    face.path(smooth([(bx - 11, by + 4), (bx - 8, by - 6), (bx, by - 10), (bx + 9, by - 6), (bx + 11, by + 4),
                      (bx, by + 8)]), "#3A2A24", True, 3)
    face.shine(-22, -26, 14, 8)
    hand = Pic("the oven timer's hand")
    hand.path(poly([(-6, 4), (0, -40), (6, 4)]), CHOC, True, 4)
    hand.circle(0, 0, 9, STRAWBERRY, True, 4)
    hot = Pic("red ring of a timer about to run out")
    hot.circle(0, 0, 58, None, STRAWBERRY, 10)
    return save("timer_face", face), save("timer_hand", hand), save("timer_hot", hot)


def switch(name, fill, dark, mark):
    pic = Pic("oven switch: %s" % name)
    pic.ellipse(2, 46, 46, 12, LINE, None, op=SHADOW)
    pic.circle(0, 0, 50, dark, True, W)
    pic.circle(0, -5, 44, fill, None)
    pic.shine(-16, -24, 16, 9)
    mark(pic)
    pic.circle(0, 0, 50, None, True, W)
    return save(name, pic)


def _flame(pic):
    pic.path(smooth([(0, -30), (14, -10), (20, 8), (10, 24), (-10, 24), (-20, 8), (-12, -6), (-4, 2)]),
             "#FFFFFF", True, 4)
    pic.path(smooth([(2, -2), (9, 10), (4, 20), (-5, 20), (-8, 10)]), BUTTER, None)


def _stop(pic):
    pic.rect(-20, -22, 40, 40, 10, "#FFFFFF", True, 4)


def burned():
    cake = Pic("a burned cake: comically black, wide-eyed, a little embarrassed")
    cake.ellipse(0, 66, 130, 18, LINE, None, op=SHADOW)
    cake.path(smooth([(-126, 62), (-130, 6), (-104, -56), (-44, -94), (20, -98), (86, -72), (124, -16), (128, 40),
                      (116, 66), (0, 76)]), "#3A2A24", True, W)
    cake.path(smooth([(-92, -42), (-44, -72), (8, -78)], False), None, "#6E5A50", 8)
    for x, y in ((-80, 36), (70, 40), (96, 6), (-30, 52)):
        cake.circle(x, y, 6, ORANGE, None)
    for x in (-36, 36):
        cake.ellipse(x, -8, 24, 28, "#FFFFFF", True, 4)
        cake.circle(x + 4, -16, 10, LINE, None)
        cake.circle(x + 8, -20, 4, "#FFFFFF", None)
    cake.path(smooth([(-16, 34), (-8, 28), (0, 34), (8, 28), (16, 34)], False), None, "#FFFFFF", 5)
    for x in (-62, 62):
        cake.ellipse(x, 22, 12, 7, PINK, None, op=0.6)
    puff = Pic("a puff of smoke")
    puff.path(smooth([(-40, 14), (-44, -6), (-24, -24), (0, -30), (24, -22), (42, -4), (36, 16), (0, 22)]),
              "#D9D2DE", True, 4)
    puff.shine(-14, -12, 12, 6)
    return save("burned_cake", cake), save("smoke", puff)


def build():
    names = {"body": body(), "door": door(), "drop": hit_box("drop_zone", CAVITY[2], CAVITY[3])}
    names["heat_off"], names["heat_on"], names["heat_glow"] = heat()
    names["face"], names["hand"], names["hot"] = timer()
    names["on"] = switch("switch_on", LEAF, "#58A63A", _flame)
    names["off"] = switch("switch_off", STRAWBERRY, "#C8323F", _stop)
    names["burned"], names["smoke"] = burned()
    return names

