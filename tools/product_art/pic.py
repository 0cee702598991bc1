"""A small SVG builder that tracks what it draws, so every picture is cropped to its content and keeps the
product's registration point (0, 0) as its origin: all layers of a product then line up at x = y = 0."""
import math, re

LINE = "#5B3A29"
W = 7  # the outline width at decoration size: still about 3 px in the counter's bubble


def f(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def mat_mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def tf(x=0.0, y=0.0, rot=0.0, s=1.0, sy=None):
    """translate(x y) rotate(rot) scale(s sy) as a matrix."""
    sy = s if sy is None else sy
    c, n = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    return (c * s, n * s, -n * sy, c * sy, x, y)


_NUM = re.compile(r"-?\d+(?:\.\d+)?")


def pts(points):
    return " ".join("%s %s" % (f(x), f(y)) for x, y in points)


def poly(points, close=True):
    return "M " + pts(points[:1]) + " L " + pts(points[1:]) + (" Z" if close else "")


def smooth(points, closed=True, t=0.5):
    """Catmull-Rom spline through the points as cubic Beziers (absolute M and C only)."""
    n = len(points)
    d = "M %s %s" % (f(points[0][0]), f(points[0][1]))
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        if closed:
            p0, p1, p2, p3 = points[(i - 1) % n], points[i], points[(i + 1) % n], points[(i + 2) % n]
        else:
            p0, p1, p2, p3 = points[max(i - 1, 0)], points[i], points[i + 1], points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 3, p1[1] + (p2[1] - p0[1]) * t / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 3, p2[1] - (p3[1] - p1[1]) * t / 3)
        d += " C %s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + (" Z" if closed else "")


def ellipse_pts(cx, cy, rx, ry, n=48, a0=0.0, a1=360.0):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def _short(v, digits):
    s = ("%%.%df" % digits) % v
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Pic:
    def __init__(self, comment):
        self.comment = comment
        self.out = []
        self.stack = [(1, 0, 0, 1, 0, 0)]
        self.bb = [math.inf, math.inf, -math.inf, -math.inf]

    # ---- bounds
    def _grow(self, points, pad):
        m = self.stack[-1]
        sc = math.sqrt(abs(m[0] * m[3] - m[1] * m[2]))
        for x, y in points:
            X, Y = m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]
            p = pad * sc
            self.bb[0] = min(self.bb[0], X - p); self.bb[1] = min(self.bb[1], Y - p)
            self.bb[2] = max(self.bb[2], X + p); self.bb[3] = max(self.bb[3], Y + p)

    def _attrs(self, fill, stroke, sw, op, extra):
        a = ' fill="%s"' % (fill or "none")
        if stroke is True:  # the cocoa outline: colour and round joins come from the style block
            a += ' class="o" stroke-width="%s"' % f(sw)
        elif stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
        if op is not None:
            a += ' fill-opacity="%s"' % f(op) if fill else ' stroke-opacity="%s"' % f(op)
        return a + extra

    # ---- groups
    def push(self, m, opacity=None):
        self.stack.append(mat_mul(self.stack[-1], m))
        o = ' opacity="%s"' % f(opacity) if opacity is not None else ""
        self.out.append('<g transform="matrix(%s)"%s>' % (" ".join(_short(v, 3 if i < 4 else 1) for i, v in enumerate(m)), o))

    def pop(self):
        self.stack.pop()
        self.out.append('</g>')

    # ---- shapes (stroke=True: the cocoa outline; a colour string for another stroke; None for none)
    def path(self, d, fill=None, stroke=True, sw=W, op=None, extra=""):
        nums = [float(v) for v in _NUM.findall(d)]
        self._grow(list(zip(nums[0::2], nums[1::2])), sw / 2 + 1 if stroke else 1)
        self.out.append('<path d="%s"%s/>' % (d, self._attrs(fill, stroke, sw, op, extra)))

    def circle(self, cx, cy, r, fill=None, stroke=True, sw=W, op=None):
        self._grow([(cx - r, cy - r), (cx + r, cy + r), (cx - r, cy + r), (cx + r, cy - r)], sw / 2 + 1 if stroke else 1)
        self.out.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), self._attrs(fill, stroke, sw, op, "")))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=True, sw=W, op=None, rot=0):
        if rot:
            self.push(tf(cx, cy, rot)); self.ellipse(0, 0, rx, ry, fill, stroke, sw, op); self.pop()
            return
        self._grow([(cx - rx, cy - ry), (cx + rx, cy + ry), (cx - rx, cy + ry), (cx + rx, cy - ry)], sw / 2 + 1 if stroke else 1)
        self.out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (f(cx), f(cy), f(rx), f(ry), self._attrs(fill, stroke, sw, op, "")))

    def rect(self, x, y, w, h, r=0, fill=None, stroke=True, sw=W, op=None):
        self._grow([(x, y), (x + w, y + h), (x, y + h), (x + w, y)], sw / 2 + 1 if stroke else 1)
        self.out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (
            f(x), f(y), f(w), f(h), f(r), self._attrs(fill, stroke, sw, op, "")))

    def shine(self, cx, cy, rx, ry, rot=-35, op=0.4):
        self.ellipse(cx, cy, rx, ry, "#FFFFFF", None, op=op, rot=rot)

    def line(self, points, colour=LINE, sw=W, smooth_it=False, op=None):
        d = smooth(points, False) if smooth_it else poly(points, False)
        self.path(d, None, colour, sw, op)

    def empty(self):
        return not self.out

    # ---- output
    def svg(self):
        if self.empty():
            self.circle(0, 0, 1, "#FFFFFF", None, op=0)
        x0, y0 = math.floor(self.bb[0]) - 1, math.floor(self.bb[1]) - 1
        x1, y1 = math.ceil(self.bb[2]) + 1, math.ceil(self.bb[3]) + 1
        w, h = x1 - x0, y1 - y0
        text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '  <!-- %s -->\n  <style>.o { stroke: %s; stroke-linejoin: round; stroke-linecap: round; }</style>\n'
                '  <g transform="translate(%d %d)">\n    ' % (w, h, w, h, self.comment, LINE, -x0, -y0)
                + "\n    ".join(self.out) + "\n  </g>\n</svg>\n")
        return text, [-x0, -y0], (x0, y0, x1, y1)
