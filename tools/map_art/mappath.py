"""Geometry of the level map: badge places and the winding path through them."""
import math

BADGES = [(540, 1965), (265, 1785), (540, 1600), (265, 1385), (545, 1180), (265, 985), (540, 790), (270, 590), (505, 372)]
START = (650, 2180)
RIVER_Y = 1492

def segments():
    pts = [START] + BADGES
    segs = []
    for a, b in zip(pts, pts[1:]):
        h = 0.55 * abs(a[1] - b[1])
        segs.append((a, (a[0], a[1] - h), (b[0], b[1] + h), b))
    return segs

def bez(seg, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = seg
    u = 1 - t
    x = u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3
    y = u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3
    return x, y

def samples(step=4.0, segs=None):
    """Points along the path about `step` apart, with their unit direction."""
    out = []
    for seg in (segs or segments()):
        n = 400
        prev = bez(seg, 0)
        acc = 0.0
        for i in range(1, n + 1):
            p = bez(seg, i / n)
            d = math.hypot(p[0] - prev[0], p[1] - prev[1])
            acc += d
            if acc >= step:
                acc = 0.0
                dx, dy = (p[0] - prev[0]) / (d or 1), (p[1] - prev[1]) / (d or 1)
                out.append((p[0], p[1], dx, dy))
            prev = p
    return out

def path_d(segs):
    d = "M %.1f %.1f" % segs[0][0]
    for s in segs:
        d += " C %.1f %.1f %.1f %.1f %.1f %.1f" % (s[1] + s[2] + s[3])
    return d

_S = None
def dist_to_path(x, y):
    global _S
    if _S is None:
        _S = samples(6.0)
    return min(math.hypot(x - px, y - py) for px, py, _, _ in _S)
