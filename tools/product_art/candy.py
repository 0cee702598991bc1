"""Candies for the donut: gummy bears, jelly beans, lollipops, candy buttons, wrapped sweets, marshmallows,
candy canes and gumdrops, each drawn at a point with a size factor."""
import math
from pic import tf, smooth, poly, LINE, W
import food as F


def gummy_bear(pic, x, y, s, col, rot=0):
    pic.push(tf(x, y, rot, s))
    for dx in (-1, 1):
        pic.circle(dx * 9, -20, 6, col, True, 4 / s)
        pic.ellipse(dx * 14, 12, 7, 9, col, True, 4 / s)
        pic.ellipse(dx * 15, -2, 6, 7, col, True, 4 / s)
    pic.ellipse(0, 4, 14, 16, col, True, 4 / s)
    pic.circle(0, -14, 12, col, True, 4 / s)
    for dx in (-1, 1):
        pic.circle(dx * 4.5, -15, 2, LINE, None)
    pic.shine(-5, -2, 4, 7, -10, 0.5)
    pic.pop()


def jelly_bean(pic, x, y, s, col, rot=0):
    pic.push(tf(x, y, rot, s))
    pic.path(smooth([(-18, -4), (-10, -12), (4, -8), (16, -10), (20, 2), (10, 12), (-8, 10), (-18, 6)], True, 0.5), col, True, 4.5 / s)
    pic.path("M -12 -4 Q -4 -8 2 -5", None, "#FFFFFF", 3.5, op=0.6)
    pic.pop()


def lollipop(pic, x, y, s, col, col2, rot=0):
    pic.push(tf(x, y, rot, s))
    pic.rect(-3.5, 0, 7, 46, 3.5, "#FFFFFF", True, 4 / s)
    pic.circle(0, -4, 24, col, True, W / s)
    pts = []
    for i in range(60):
        a = math.radians(i * 12)
        r = 3 + i * 0.32
        pts.append((r * math.cos(a), -4 + r * math.sin(a)))
    pic.path(smooth(pts, False), None, col2, 6)
    pic.circle(0, -4, 24, None, True, W / s)
    pic.shine(-9, -14, 7, 4, -35, 0.55)
    pic.pop()


def button(pic, x, y, s, col):
    pic.push(tf(x, y, 0, s))
    pic.ellipse(0, 3, 15, 9, col, True, 4.5 / s)
    pic.ellipse(0, 0, 15, 9, col, True, 4.5 / s)
    pic.ellipse(-5, -2.5, 5, 2.6, "#FFFFFF", None, op=0.6)
    pic.pop()


def wrapped(pic, x, y, s, col, stripe, rot=0):
    pic.push(tf(x, y, rot, s))
    for dx in (-1, 1):
        pic.path(poly([(dx * 14, 0), (dx * 32, -13), (dx * 28, 0), (dx * 32, 13)]), col, True, 4.5 / s)
    pic.ellipse(0, 0, 17, 14, col, True, 5 / s)
    pic.path("M -8 -12 Q -2 0 -8 12 M 2 -13 Q 8 0 2 13", None, stripe, 4)
    pic.ellipse(0, 0, 17, 14, None, True, 5 / s)
    pic.shine(-7, -6, 5, 3, -30, 0.6)
    pic.pop()


def marshmallow(pic, x, y, s, col, rot=0):
    pic.push(tf(x, y, rot, s))
    pic.rect(-16, -10, 32, 26, 9, col, True, 4.5 / s)
    pic.ellipse(0, -10, 16, 6, "#FFFFFF", True, 4 / s)
    pic.rect(-12, -4, 5, 14, 2.5, "#FFFFFF", None, op=0.5)
    pic.pop()


def cane(pic, x, y, s, rot=0):
    pic.push(tf(x, y, rot, s))
    d = "M 0 30 L 0 -14 C 0 -30 24 -30 24 -14"
    pic.path(d, None, LINE, 16)
    pic.path(d, None, "#FFFFFF", 9)
    for k in range(4):
        yy = 24 - k * 12
        pic.path("M -4 %s L 4 %s" % (yy + 3, yy - 3), None, F.RED, 4)
    pic.path("M 4 -22 L 9 -26 M 18 -26 L 22 -20", None, F.RED, 4)
    pic.pop()


def gumdrop(pic, x, y, s, col):
    pic.push(tf(x, y, 0, s))
    pic.path("M -16 10 C -18 -6 -10 -18 0 -18 C 10 -18 18 -6 16 10 Q 0 16 -16 10 Z", col, True, 4.5 / s)
    for sx, sy in [(-6, -6), (4, -10), (8, 2), (-8, 4), (0, 0)]:
        pic.circle(sx, sy, 1.6, "#FFFFFF", None, op=0.8)
    pic.shine(-6, -9, 4, 2.5, -35, 0.6)
    pic.pop()
