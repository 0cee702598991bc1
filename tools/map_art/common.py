"""Helpers shared by the art generators (they write assets/art/*.svg)."""
import os
import math, os, random

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
LINE = "#5B3A29"

STYLE = """  <style>
    .line { stroke: %s; stroke-width: 6; stroke-linejoin: round; stroke-linecap: round; }
    .shine { fill: #FFFFFF; fill-opacity: 0.35; }
  </style>
"""

def svg(w, h, comment, body, line=LINE, extra_style=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
            '  <!-- %s -->\n' % (fmt(w), fmt(h), fmt(w), fmt(h), comment)) + (STYLE % line).replace('  </style>', extra_style + '  </style>') + body + '</svg>\n'

def write(name, text):
    path = os.path.join(ART, name + ".svg")
    with open(path, "w") as f:
        f.write(text)
    return path

def fmt(v):
    if isinstance(v, str):
        return v
    s = ("%.1f" % v)
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s

# Shapes in the shared outline class ("line") unless told; "shine" is the soft highlight.
def rect(x, y, w, h, rx, fill, cls="line", extra=""):
    return '<rect class="%s" x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>' % (
        cls, fmt(x), fmt(y), fmt(w), fmt(h), fmt(rx), fill, extra)


def circle(cx, cy, r, fill, cls="line", extra=""):
    return '<circle class="%s" cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (cls, fmt(cx), fmt(cy), fmt(r), fill, extra)


def shine(cx, cy, rx, ry, rotation=-30):
    return '<ellipse class="shine" cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)"/>' % (
        fmt(cx), fmt(cy), fmt(rx), fmt(ry), fmt(rotation), fmt(cx), fmt(cy))


def pts(points):
    return " ".join("%s %s" % (fmt(x), fmt(y)) for x, y in points)

def poly_path(points, close=True):
    d = "M " + pts(points[:1]) + " L " + pts(points[1:])
    return d + (" Z" if close else "")

def sprinkle(x, y, rot, fill, w=22, h=8, sw=3):
    return ('<rect class="line" stroke-width="%s" x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" '
            'transform="translate(%s %s) rotate(%s)"/>' % (fmt(sw), fmt(-w / 2), fmt(-h / 2), fmt(w), fmt(h),
                                                           fmt(h / 2), fill, fmt(x), fmt(y), fmt(rot)))

def smooth_closed(points, tension=0.5):
    """Closed Catmull-Rom spline through points as cubic Bezier path data."""
    n = len(points)
    d = "M %s %s" % (fmt(points[0][0]), fmt(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[(i - 1) % n], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C %s %s %s %s %s %s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(p2[0]), fmt(p2[1]))
    return d + " Z"

def smooth_open(points, tension=0.5):
    n = len(points)
    d = "M %s %s" % (fmt(points[0][0]), fmt(points[0][1]))
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]; p1 = points[i]; p2 = points[i + 1]; p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C %s %s %s %s %s %s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(p2[0]), fmt(p2[1]))
    return d

def star_path(cx, cy, r_out, r_in, n=5, rot=-90):
    p = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return smooth_closed(p, 0.15)

def twinkle_path(cx, cy, r, k=0.28):
    """A four-pointed sparkle with concave sides."""
    q = r * k
    return ("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % tuple(fmt(v) for v in (
        cx, cy - r, cx + q, cy - q, cx + r, cy, cx + q, cy + q, cx, cy + r, cx - q, cy + q, cx - r, cy,
        cx - q, cy - q, cx, cy - r)))
