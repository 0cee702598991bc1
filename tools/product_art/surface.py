"""Outlines of the products' tops as point lists: evenly spaced rim points, inset rings, scatter points
inside, and the extruded silhouette of a top (the side wall a viewer sees from slightly above)."""
import math, random


def area(points):
    return 0.5 * sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
                     for i in range(len(points)))


def resample(points, n, closed=True):
    """n points evenly spaced by arc length along the outline."""
    segs = list(zip(points, points[1:] + (points[:1] if closed else [])))
    lens = [math.dist(a, b) for a, b in segs]
    total = sum(lens)
    out, i, acc = [], 0, 0.0
    for k in range(n):
        s = total * k / (n if closed else max(n - 1, 1))
        while i < len(lens) - 1 and acc + lens[i] < s:
            acc += lens[i]; i += 1
        t = 0 if lens[i] == 0 else (s - acc) / lens[i]
        a, b = segs[i]
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def scaled(points, k, c, ky=None):
    ky = k if ky is None else ky
    return [(c[0] + (x - c[0]) * k, c[1] + (y - c[1]) * ky) for x, y in points]


def inside(points, x, y):
    n, c = len(points), False
    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            c = not c
    return c


def scatter(points, n, seed, hole=None, min_gap=26, box=None):
    """n points inside the outline (and outside hole), kept apart; deterministic for a seed."""
    rnd = random.Random(seed)
    xs = [p[0] for p in points]; ys = [p[1] for p in points]
    out, tries = [], 0
    gap = min_gap
    while len(out) < n and tries < 20000:
        tries += 1
        if tries % 2000 == 0:
            gap *= 0.85
        x, y = rnd.uniform(min(xs), max(xs)), rnd.uniform(min(ys), max(ys))
        if not inside(points, x, y) or (hole and inside(hole, x, y)):
            continue
        if all(math.hypot(x - a, (y - b) * 1.4) >= gap for a, b in out):
            out.append((x, y))
    return out


def _normals_y(points):
    pos = area(points) > 0  # y down: a positive area runs clockwise on screen
    n = len(points)
    ny = []
    for i in range(n):
        a, b = points[i - 1], points[(i + 1) % n]
        dx, dy = b[0] - a[0], b[1] - a[1]
        # outward normal of the edge direction (dx, dy)
        nx_, ny_ = (dy, -dx) if pos else (-dy, dx)
        ny.append(ny_ / (math.hypot(nx_, ny_) or 1))
    return ny


def front(points):
    """The contiguous run of outline points that face the viewer (outward normal pointing down the screen),
    from left to right."""
    ny = _normals_y(points)
    n = len(points)
    start = next(i for i in range(n) if ny[i] > 0 and ny[i - 1] <= 0)
    run = []
    i = start
    while ny[i % n] > 0 and len(run) < n:
        run.append(points[i % n]); i += 1
    if run[0][0] > run[-1][0]:
        run.reverse()
    return run


def extrude(points, h):
    """Silhouette of the top outline swept down by h (a number, or a function of the point): the outline,
    with every front-facing point moved down."""
    hf = h if callable(h) else (lambda p: h)
    ny = _normals_y(points)
    out = []
    n = len(points)
    for i in range(n):
        p = points[i]
        q = (p[0], p[1] + hf(p))
        was, now = ny[i - 1] > 0, ny[i] > 0
        if now and not was:
            out += [p, q]
        elif was and not now:
            out += [(points[i - 1][0], points[i - 1][1] + hf(points[i - 1])), p]
        else:
            out.append(q if now else p)
    return out


def band(front_pts, h1, h2):
    """The strip of the side wall between depths h1 and h2 below the front edge."""
    return [(x, y + h1) for x, y in front_pts] + [(x, y + h2) for x, y in reversed(front_pts)]
