"""The level map's landscape, 800 x 2130, in two halves (map_land_top, map_land_bottom)."""
import math, random
from common import *
from mappath import *

W, H = 800, 2130
rnd = random.Random(7)

def band(points, fill, shade=None, line_op=0.35):
    top = smooth_open(points)
    last = points[-1]; first = points[0]
    area = top + " L %s %s L %s %s Z" % (fmt(last[0]), H + 20, fmt(first[0]), H + 20)
    s = '  <path fill="%s" d="%s"/>\n' % (fill, area)
    if shade:
        s += '  <path fill="%s" d="%s" transform="translate(0 26)"/>\n' % (shade, area)
        s += '  <path fill="%s" d="%s" transform="translate(0 30)"/>\n' % (fill, area)
    s += '  <path fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="7" stroke-linecap="round" d="%s" transform="translate(0 8)"/>\n' % top
    s += '  <path fill="none" stroke="#5B3A29" stroke-opacity="%s" stroke-width="5" stroke-linecap="round" d="%s"/>\n' % (line_op, top)
    return s

def free(x, y, path_gap=62, badge_gap=112, keep=()):
    if dist_to_path(x, y) < path_gap:
        return False
    for bx, by in BADGES:
        if math.hypot(x - bx, y - by) < badge_gap:
            return False
    for kx, ky, kr in keep:
        if math.hypot(x - kx, y - ky) < kr:
            return False
    return True

# Places kept clear for the decorations the layout puts on the map (trees, houses ...), see decor.py.
from decor import DECOR
KEEP = [(d["x"], d["y"] - d.get("h", 100) / 2, d.get("clear", 60)) for d in DECOR]

def scatter(n, y0, y1, fn, gap=62, tries=4000):
    out = []
    placed = []
    for _ in range(tries):
        if len(placed) >= n:
            break
        x, y = rnd.uniform(20, W - 20), rnd.uniform(y0, y1)
        if not free(x, y, gap, keep=KEEP):
            continue
        if any(math.hypot(x - px, y - py) < 46 for px, py in placed):
            continue
        placed.append((x, y))
        out.append(fn(x, y))
    return "".join(out)

def flower(x, y):
    petal = rnd.choice(["#FFFFFF", "#FF8FB1", "#FFD66B", "#C9A7FF"])
    s = '  <g class="line" stroke-width="2.5">'
    for i in range(5):
        a = math.radians(i * 72 - 90)
        s += '<circle cx="%s" cy="%s" r="5.5" fill="%s"/>' % (fmt(x + 6.5 * math.cos(a)), fmt(y + 6.5 * math.sin(a)), petal)
    s += '<circle cx="%s" cy="%s" r="4" fill="%s"/></g>\n' % (fmt(x), fmt(y), "#FF9F43" if petal != "#FFD66B" else "#E8414F")
    return s

def tuft(x, y):
    return ('  <path fill="none" stroke="#4E9A3A" stroke-opacity="0.55" stroke-width="3.5" stroke-linecap="round" '
            'd="M %s %s L %s %s M %s %s L %s %s M %s %s L %s %s"/>\n' % tuple(fmt(v) for v in (
                x - 7, y, x - 11, y - 10, x, y, x, y - 13, x + 7, y, x + 11, y - 10)))

def gumdrop(x, y):
    c, d = rnd.choice([("#FF8FB1", "#F26C93"), ("#7ED6B3", "#57BE97"), ("#FFD66B", "#F0B93F"), ("#8FD3FF", "#6DB8EA"),
                       ("#C9A7FF", "#A883EE")])
    r = rnd.uniform(13, 19)
    return ('  <ellipse cx="%s" cy="%s" rx="%s" ry="4" fill="#5B3A29" fill-opacity="0.16"/>'
            '<path class="line" stroke-width="4" fill="%s" d="M %s %s A %s %s 0 0 1 %s %s Z"/>'
            '<ellipse class="shine" cx="%s" cy="%s" rx="%s" ry="%s" fill-opacity="0.5"/>\n' % (
                fmt(x), fmt(y + 1), fmt(r * 1.1), c, fmt(x - r), fmt(y), fmt(r), fmt(r * 1.1), fmt(x + r), fmt(y),
                fmt(x - r * 0.35), fmt(y - r * 0.7), fmt(r * 0.3), fmt(r * 0.16)))

def hill_sprinkle(x, y):
    c = rnd.choice(["#FF8FB1", "#8FD3FF", "#FFD66B", "#7ED6B3", "#FFFFFF", "#C9A7FF"])
    return "  " + sprinkle(x, y, rnd.uniform(-80, 80), c, 18, 6.5, 2.5) + "\n"

def ripple(x, y):
    w = rnd.uniform(14, 26)
    return ('  <path fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="4" stroke-linecap="round" '
            'd="M %s %s Q %s %s %s %s"/>\n' % tuple(fmt(v) for v in (x - w, y, x, y - 6, x + w, y)))

def river():
    top = [(x, RIVER_Y - 42 + 10 * math.sin(x / 95.0 + 1.0)) for x in range(-60, 861, 30)]
    bot = [(x, RIVER_Y + 40 + 9 * math.sin(x / 80.0 + 2.0)) for x in range(-60, 861, 30)]
    t = smooth_open(top)
    b = smooth_open(list(reversed(bot)))
    area = t + " L" + b[1:] + " Z"
    s = '  <path fill="#8A5634" d="%s"/>\n' % area
    # a lighter middle current
    mid = [(x, RIVER_Y - 6 + 8 * math.sin(x / 70.0)) for x in range(-60, 861, 30)]
    s += '  <path fill="none" stroke="#A26A43" stroke-width="22" stroke-linecap="round" d="%s"/>\n' % smooth_open(mid)
    s += '  <path fill="none" stroke="#6E4127" stroke-width="10" d="%s" transform="translate(0 6)"/>\n' % t
    s += '  <path fill="none" stroke="#5B3A29" stroke-opacity="0.6" stroke-width="5" d="%s"/>\n' % t
    s += '  <path fill="none" stroke="#5B3A29" stroke-opacity="0.6" stroke-width="5" d="%s"/>\n' % smooth_open(bot)
    for i in range(14):
        x = 30 + i * 55 + rnd.uniform(-10, 10)
        y = RIVER_Y + rnd.uniform(-24, 24)
        if dist_to_path(x, y) > 60:
            s += ripple(x, y)
    return s, bot

def meadow_edge(bot):
    # the meadow starts at the river's lower bank
    return [(x, y + 4) for x, y in bot]

def road(segs, with_dots=True):
    d = path_d(segs)
    s = '  <path fill="none" stroke="#5B3A29" stroke-opacity="0.18" stroke-width="80" stroke-linecap="round" stroke-linejoin="round" d="%s" transform="translate(0 9)"/>\n' % d
    s += '  <path fill="none" stroke="#5B3A29" stroke-width="78" stroke-linecap="round" stroke-linejoin="round" d="%s"/>\n' % d
    s += '  <path fill="none" stroke="#F7CF8E" stroke-width="66" stroke-linecap="round" stroke-linejoin="round" d="%s"/>\n' % d
    s += '  <path fill="none" stroke="#FFE7B3" stroke-width="54" stroke-linecap="round" stroke-linejoin="round" d="%s" transform="translate(-2 -3)"/>\n' % d
    if with_dots:
        cols = ["#FF8FB1", "#8FD3FF", "#7ED6B3", "#FFD66B", "#C9A7FF"]
        pts = samples(40.0, segs)
        for i, (x, y, dx, dy) in enumerate(pts):
            if abs(y - RIVER_Y) < 70:
                continue  # the bridge is there
            if any(math.hypot(x - bx, y - by) < 96 for bx, by in BADGES):
                continue
            s += '  <circle cx="%s" cy="%s" r="7" fill="%s" stroke="#5B3A29" stroke-width="2.5"/>\n' % (fmt(x), fmt(y), cols[i % 5])
    return s

def rainbow(seg):
    d = path_d([seg])
    s = '  <path fill="none" stroke="#5B3A29" stroke-opacity="0.16" stroke-width="82" stroke-linecap="round" d="%s" transform="translate(0 10)"/>\n' % d
    s += '  <path fill="none" stroke="#5B3A29" stroke-width="80" stroke-linecap="round" d="%s"/>\n' % d
    for w, c in [(68, "#E8414F"), (57, "#FF9F43"), (46, "#FFD66B"), (35, "#6CC04A"), (24, "#8FD3FF"), (13, "#C9A7FF")]:
        s += '  <path fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" d="%s"/>\n' % (c, w, d)
    s += '  <path fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="6" stroke-linecap="round" d="%s" transform="translate(-22 -4)"/>\n' % d
    return s

def bridge(segs):
    pts = [p for p in samples(3.0, segs) if abs(p[1] - RIVER_Y) < 64]
    if not pts:
        return ""
    s = ""
    # shadow on the water
    s += '  <path fill="none" stroke="#5B3A29" stroke-opacity="0.3" stroke-width="96" stroke-linecap="butt" d="%s" transform="translate(0 14)"/>\n' % (
        "M " + " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y, _, _ in pts))
    planks = ""
    for i, (x, y, dx, dy) in enumerate(pts):
        if i % 6:
            continue
        ang = math.degrees(math.atan2(dy, dx))
        planks += ('  <rect x="-9" y="-46" width="18" height="92" rx="6" fill="%s" stroke="#5B3A29" stroke-width="3.5" '
                   'transform="translate(%s %s) rotate(%s)"/>\n' % ("#E0A96A" if (i // 6) % 2 else "#D49456", fmt(x), fmt(y), fmt(ang)))
    s += planks
    for side in (-1, 1):
        rail = [(x - dy * 46 * side, y + dx * 46 * side) for x, y, dx, dy in pts]
        d = "M " + " L ".join("%s %s" % (fmt(a), fmt(b)) for a, b in rail)
        s += '  <path fill="none" stroke="#5B3A29" stroke-width="16" stroke-linecap="round" stroke-linejoin="round" d="%s"/>\n' % d
        s += '  <path fill="none" stroke="#FF8FB1" stroke-width="8" stroke-linecap="round" stroke-linejoin="round" d="%s"/>\n' % d
        for j in (0, len(rail) // 2, len(rail) - 1):
            s += '  <circle cx="%s" cy="%s" r="11" fill="#FFF4E0" stroke="#5B3A29" stroke-width="4"/>\n' % (fmt(rail[j][0]), fmt(rail[j][1]))
    return s

def cloud_island(cx, cy):
    puffs = [(-150, 18, 42), (-105, -8, 55), (-45, -26, 66), (25, -30, 70), (90, -14, 60), (145, 10, 46),
             (-80, 30, 50), (0, 34, 56), (80, 30, 52)]
    s = '  <ellipse cx="%s" cy="%s" rx="190" ry="22" fill="#8FA6D9" fill-opacity="0.25"/>\n' % (fmt(cx), fmt(cy + 80))
    s += "".join('  <circle cx="%s" cy="%s" r="%s" fill="#5B3A29"/>\n' % (fmt(cx + x), fmt(cy + y), fmt(r + 5)) for x, y, r in puffs)
    s += "".join('  <circle cx="%s" cy="%s" r="%s" fill="#E4E8FF"/>\n' % (fmt(cx + x), fmt(cy + y), fmt(r)) for x, y, r in puffs)
    s += "".join('  <circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>\n' % (fmt(cx + x - 4), fmt(cy + y - 9), fmt(r - 6)) for x, y, r in puffs)
    s += '  <ellipse class="shine" cx="%s" cy="%s" rx="26" ry="12" fill-opacity="0.8" transform="rotate(-20 %s %s)"/>\n' % (
        fmt(cx - 70), fmt(cy - 40), fmt(cx - 70), fmt(cy - 40))
    return s

def body():
    s = """  <defs>
    <linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="560">
      <stop offset="0" stop-color="#9CD8FF"/>
      <stop offset="0.6" stop-color="#D4EFFF"/>
      <stop offset="1" stop-color="#FFE4EF"/>
    </linearGradient>
  </defs>
  <rect x="0" y="0" width="800" height="2130" fill="url(#sky)"/>
"""
    s += band([(-60, 530), (40, 480), (150, 440), (250, 490), (340, 462), (445, 418), (550, 478), (650, 446), (750, 414), (860, 470)],
              "#DCCBFF", "#CDB8FA", 0.28)
    s += band([(-60, 705), (70, 655), (190, 628), (310, 676), (430, 648), (540, 612), (660, 660), (770, 628), (860, 650)],
              "#FFD3E2", "#FBC0D4", 0.3)
    s += scatter(16, 470, 900, hill_sprinkle, 58)
    s += band([(-60, 905), (80, 866), (220, 904), (360, 856), (490, 884), (620, 846), (760, 884), (860, 866)],
              "#FFF4E0", "#FBE8CB", 0.32)
    s += band([(-60, 1128), (100, 1086), (250, 1134), (400, 1094), (560, 1136), (700, 1086), (860, 1114)],
              "#FCE4C2", "#F7D6AA", 0.34)
    s += scatter(10, 900, 1400, gumdrop, 70)
    s += band([(-60, 1300), (120, 1262), (300, 1302), (460, 1272), (620, 1312), (780, 1270), (860, 1290)],
              "#FFEFC4", "#FBE0A6", 0.34)
    s += scatter(12, 1300, 1420, hill_sprinkle, 58)
    r, bot = river()
    s += r
    s += band(meadow_edge(bot), "#C9EFCB", None, 0.35)
    s += band([(-60, 1772), (150, 1742), (350, 1782), (560, 1744), (760, 1770), (860, 1760)], "#B6E7BC", "#A6DDAE", 0.3)
    s += band([(-60, 2012), (170, 1990), (380, 2022), (600, 1992), (860, 2010)], "#A6DEAD", "#96D39E", 0.3)
    s += scatter(26, 1545, 2120, flower, 60)
    s += scatter(30, 1545, 2120, tuft, 56)
    segs = segments()
    s += cloud_island(BADGES[8][0], BADGES[8][1] + 58)
    s += road(segs[:-1])
    s += bridge(segs)
    s += rainbow(segs[-1])
    return s

if __name__ == "__main__":
    b = body()
    top = svg(800, 1070, "Level map, upper half: sky, cotton-candy hills and cream hills with the path.", b).replace(
        'viewBox="0 0 800 1070"', 'viewBox="0 0 800 1070"')
    bottom = svg(800, 1070, "Level map, lower half: cream hills, the chocolate river with its bridge and the meadow.", b).replace(
        'viewBox="0 0 800 1070"', 'viewBox="0 1060 800 1070"')
    write("map_land_top", top)
    write("map_land_bottom", bottom)
    full = svg(800, 2130, "whole map (preview only)", b)
    print(len(top))
