"""Decorations of the level map: lollipop tree, cupcake house, candy cane, cloud, sun, balloon, more-apps button."""
import math
from common import *

def tree():
    spiral = []
    for i in range(0, 200):
        t = i / 199.0
        a = t * 2.6 * 2 * math.pi
        r = 4 + 38 * t
        spiral.append((55 + r * math.cos(a), 60 + r * math.sin(a)))
    d = "M " + " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in spiral)
    body = """  <ellipse cx="55" cy="193" rx="30" ry="7" fill="#5B3A29" fill-opacity="0.18"/>
  <rect class="line" x="48" y="92" width="14" height="100" rx="7" fill="#FFF4E0" stroke-width="5"/>
  <rect class="shine" x="51" y="100" width="4" height="80" rx="2"/>
  <path class="line" stroke-width="4" fill="{{bow}}" d="M 55 122 L 34 110 Q 28 122 34 134 Z M 55 122 L 76 110 Q 82 122 76 134 Z"/>
  <circle class="line" stroke-width="4" cx="55" cy="122" r="6" fill="{{bow}}"/>
  <circle cx="55" cy="60" r="50" fill="{{candy}}"/>
  <path fill="none" stroke="{{swirl}}" stroke-width="11" stroke-linecap="round" d="%s"/>
  <ellipse class="shine" cx="34" cy="36" rx="16" ry="9" fill-opacity="0.5" transform="rotate(-40 34 36)"/>
  <circle class="line" cx="55" cy="60" r="50" fill="none"/>
""" % d
    return svg(110, 200, "A lollipop tree of the level map; candy, swirl and bow colours are parameters.", body)

def house():
    pleats = "".join('<path fill="{{wallDark}}" d="M %s 104 L %s 104 L %s 188 L %s 188 Z"/>' % (
        fmt(x), fmt(x + 12), fmt(90 + (x + 10 - 90) * 0.88), fmt(90 + (x - 90) * 0.88)) for x in (44, 78, 112, 140) if x < 150)
    sprinkles = "".join(sprinkle(x, y, r, c, 14, 5, 2.5) for x, y, r, c in [
        (48, 88, -30, "#FFFFFF"), (72, 70, 25, "#8FD3FF"), (100, 62, -50, "#FFD66B"), (126, 80, 40, "#7ED6B3"),
        (88, 92, 10, "#FFFFFF"), (140, 94, -20, "#FFD66B"), (60, 54, 60, "#7ED6B3")])
    body = """  <ellipse cx="90" cy="194" rx="72" ry="8" fill="#5B3A29" fill-opacity="0.18"/>
  <path fill="{{wall}}" d="M 26 102 L 154 102 L 144 190 L 36 190 Z"/>
  %s
  <path class="shine" d="M 34 108 L 42 108 L 50 184 L 44 184 Z"/>
  <path class="line" fill="none" d="M 26 102 L 154 102 L 144 190 L 36 190 Z"/>
  <path class="line" fill="#7B4A2E" d="M 72 190 L 72 158 A 18 18 0 0 1 108 158 L 108 190 Z" stroke-width="5"/>
  <circle cx="100" cy="172" r="3.5" fill="#FFD66B"/>
  <circle class="line" cx="50" cy="138" r="13" fill="#8FD3FF" stroke-width="5"/>
  <path fill="none" stroke="#5B3A29" stroke-width="3.5" d="M 50 126 L 50 150 M 38 138 L 62 138"/>
  <circle class="line" cx="130" cy="138" r="13" fill="#8FD3FF" stroke-width="5"/>
  <path fill="none" stroke="#5B3A29" stroke-width="3.5" d="M 130 126 L 130 150 M 118 138 L 142 138"/>
  <path class="line" fill="{{roof}}" d="M 18 96 C 6 60 44 40 70 44 C 84 22 120 24 130 46 C 160 42 178 70 162 96 Q 166 112 146 110 Q 132 122 118 110 Q 104 122 90 110 Q 76 122 62 110 Q 48 122 34 110 Q 14 112 18 96 Z"/>
  <path fill="{{roofDark}}" d="M 30 100 Q 48 112 62 102 Q 76 114 90 102 Q 104 114 118 102 Q 132 114 146 102 Q 156 104 158 100 Q 164 110 146 110 Q 132 122 118 110 Q 104 122 90 110 Q 76 122 62 110 Q 48 122 34 110 Q 22 112 30 100 Z"/>
  <path class="shine" d="M 28 82 C 28 62 48 52 66 54 C 72 55 70 62 64 63 C 48 64 40 74 38 86 C 36 94 28 92 28 82 Z"/>
  <path class="line" fill="none" d="M 18 96 C 6 60 44 40 70 44 C 84 22 120 24 130 46 C 160 42 178 70 162 96 Q 166 112 146 110 Q 132 122 118 110 Q 104 122 90 110 Q 76 122 62 110 Q 48 122 34 110 Q 14 112 18 96 Z"/>
  <g>%s</g>
  <path class="line" fill="none" stroke-width="5" d="M 96 20 Q 100 6 114 2"/>
  <circle class="line" cx="94" cy="30" r="14" fill="#E8414F" stroke-width="5"/>
  <ellipse cx="89" cy="25" rx="5" ry="3.5" fill="#FFFFFF" fill-opacity="0.6" transform="rotate(-30 89 25)"/>
""" % (pleats, sprinkles)
    return svg(180, 204, "A cupcake house of the level map; roof and wall colours are parameters.", body)

def cane():
    stripes = "".join('<rect x="-8" y="-4.5" width="16" height="9" fill="#E8414F" transform="translate(22 %s) rotate(-35)"/>' % fmt(y)
                      for y in range(58, 146, 20))
    body = """  <ellipse cx="22" cy="148" rx="18" ry="5" fill="#5B3A29" fill-opacity="0.18"/>
  <path d="M 22 146 L 22 40 A 19 19 0 0 1 60 40 L 60 52" fill="none" stroke="#5B3A29" stroke-width="22" stroke-linecap="round"/>
  <path d="M 22 146 L 22 40 A 19 19 0 0 1 60 40 L 60 52" fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round"/>
  %s
  <path d="M 22 40 A 19 19 0 0 1 41 21" fill="none" stroke="#E8414F" stroke-width="11" stroke-dasharray="9 9"/>
  <path d="M 60 40 L 60 52" fill="none" stroke="#E8414F" stroke-width="11" stroke-linecap="round"/>
""" % stripes
    return svg(76, 156, "A candy cane stuck in a hill of the level map.", body)

def cloud():
    puffs = [(-78, 14, 34), (-40, -6, 44), (8, -18, 50), (56, -4, 42), (88, 16, 30), (-20, 22, 36), (34, 22, 36)]
    cx, cy = 130, 70
    s = "".join('  <circle cx="%s" cy="%s" r="%s" fill="#5B3A29" fill-opacity="0.0"/>\n' % (fmt(cx + x), fmt(cy + y), fmt(r)) for x, y, r in puffs[:0])
    s += "".join('  <circle cx="%s" cy="%s" r="%s" fill="#B9C9EE"/>\n' % (fmt(cx + x), fmt(cy + y + 6), fmt(r + 4)) for x, y, r in puffs)
    s += "".join('  <circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>\n' % (fmt(cx + x), fmt(cy + y), fmt(r)) for x, y, r in puffs)
    s += '  <ellipse cx="%s" cy="%s" rx="20" ry="9" fill="#FFFFFF" fill-opacity="0.9" transform="rotate(-20 %s %s)"/>\n' % (
        fmt(cx - 30), fmt(cy - 30), fmt(cx - 30), fmt(cy - 30))
    return svg(260, 140, "A soft cloud drifting over the level map.", s)

def sun_face():
    body = """  <circle cx="80" cy="80" r="58" fill="#FFD66B"/>
  <path fill="#F7C04A" d="M 24 92 A 58 58 0 0 0 136 92 A 70 70 0 0 1 24 92 Z"/>
  <ellipse class="shine" cx="56" cy="50" rx="18" ry="10" fill-opacity="0.55" transform="rotate(-35 56 50)"/>
  <circle class="line" cx="80" cy="80" r="58" fill="none"/>
  <ellipse cx="62" cy="76" rx="7" ry="9" fill="#4A2C1E"/>
  <ellipse cx="98" cy="76" rx="7" ry="9" fill="#4A2C1E"/>
  <circle cx="60" cy="72" r="3" fill="#FFFFFF"/>
  <circle cx="96" cy="72" r="3" fill="#FFFFFF"/>
  <ellipse cx="48" cy="94" rx="9" ry="5.5" fill="#FF7FA3" fill-opacity="0.8"/>
  <ellipse cx="112" cy="94" rx="9" ry="5.5" fill="#FF7FA3" fill-opacity="0.8"/>
  <path class="line" fill="none" stroke-width="5" d="M 68 96 Q 80 106 92 96"/>
"""
    return svg(160, 160, "The smiling sun of the level map's sky.", body)

def sun_rays():
    rays = ""
    for i in range(12):
        a = i * 30
        r = 92 if i % 2 == 0 else 86
        rx = 20 if i % 2 == 0 else 14
        x, y = 120 + r * math.cos(math.radians(a)), 120 + r * math.sin(math.radians(a))
        rays += '  <ellipse class="line" stroke-width="5" cx="%s" cy="%s" rx="%s" ry="9" fill="%s" transform="rotate(%s %s %s)"/>\n' % (
            fmt(x), fmt(y), rx, "#FFD66B" if i % 2 == 0 else "#FFB347", a, fmt(x), fmt(y))
    return svg(240, 240, "The sun's rays, turned slowly by the layout.", rays)

def balloon():
    body = """  <path fill="none" stroke="#5B3A29" stroke-width="3" d="M 34 104 L 48 148 M 94 104 L 80 148"/>
  <path class="line" fill="#FF8FB1" d="M 64 8 C 20 8 6 42 12 70 C 18 96 40 108 50 122 L 78 122 C 88 108 110 96 116 70 C 122 42 108 8 64 8 Z"/>
  <path fill="#FFFFFF" d="M 64 10 C 48 12 40 40 42 70 C 44 94 52 110 56 122 L 72 122 C 76 110 84 94 86 70 C 88 40 80 12 64 10 Z"/>
  <path fill="#FFD66B" d="M 12 66 C 30 72 98 72 116 66 C 116 72 115 76 114 80 C 96 86 32 86 14 80 C 13 76 12 72 12 66 Z"/>
  <ellipse class="shine" cx="34" cy="36" rx="12" ry="18" transform="rotate(25 34 36)"/>
  <path class="line" fill="none" d="M 64 8 C 20 8 6 42 12 70 C 18 96 40 108 50 122 L 78 122 C 88 108 110 96 116 70 C 122 42 108 8 64 8 Z"/>
  <rect class="line" stroke-width="5" x="46" y="146" width="36" height="26" rx="6" fill="#C98A52"/>
  <path fill="none" stroke="#A26A43" stroke-width="3" d="M 50 156 L 78 156 M 50 164 L 78 164"/>
"""
    return svg(128, 178, "A little balloon that bobs in the level map's sky.", body)

def more_apps():
    body = """  <ellipse cx="70" cy="130" rx="48" ry="9" fill="#5B3A29" fill-opacity="0.18"/>
  <circle cx="70" cy="66" r="60" fill="#C9A7FF"/>
  <path fill="#A883EE" d="M 12 78 A 60 60 0 0 0 128 78 A 74 74 0 0 1 12 78 Z"/>
  <ellipse class="shine" cx="44" cy="34" rx="20" ry="11" transform="rotate(-35 44 34)"/>
  <circle class="line" cx="70" cy="66" r="60" fill="none"/>
  <rect class="line" stroke-width="5" x="38" y="62" width="64" height="44" rx="7" fill="#FF8FB1"/>
  <rect class="line" stroke-width="5" x="32" y="48" width="76" height="20" rx="7" fill="#FF8FB1"/>
  <rect x="63" y="48" width="14" height="58" fill="#FFD66B"/>
  <path fill="none" stroke="#5B3A29" stroke-width="4" d="M 63 50 L 63 104 M 77 50 L 77 104"/>
  <path class="line" stroke-width="5" fill="#FFD66B" d="M 70 48 C 56 26 36 30 44 44 C 48 50 60 50 70 48 Z M 70 48 C 84 26 104 30 96 44 C 92 50 80 50 70 48 Z"/>
  <rect class="shine" x="42" y="66" width="16" height="6" rx="3"/>
"""
    return svg(140, 142, "The more-apps button of the level map: a gift box on a lilac button.", body)

def counter():
    body = """  <rect x="8" y="16" width="270" height="80" rx="40" fill="#5B3A29" fill-opacity="0.22"/>
  <rect x="6" y="8" width="270" height="80" rx="40" fill="#FFF4E0"/>
  <rect class="line" x="6" y="8" width="270" height="80" rx="40" fill="none"/>
  %s
"""
    from badge_parts import coin
    return svg(286, 100, "Stand-in coin counter backdrop: a cream pill with a coin.", body % coin(48, 48, 40))

def topbar():
    # frosting bar across the top with drips, like the popup cards' tops
    drips = [(40, 16), (120, 26), (210, 14), (300, 30), (390, 18), (470, 28), (560, 16), (650, 30), (740, 18)]
    pts = []
    for i in range(0, 801, 4):
        x = float(i)
        y = 150.0 + 6 * math.sin(x / 30.0)
        for dx, L in drips:
            u = (x - dx) / 13.0
            if abs(u) < 1:
                y = max(y, 150 + L * math.sqrt(1 - u * u))
        pts.append((x, y))
    edge = " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts)
    area = "M -10 -10 L 810 -10 L 810 %s L %s Z" % (fmt(pts[-1][1]), edge[::1] if False else " L ".join(
        "%s %s" % (fmt(x), fmt(y)) for x, y in reversed(pts)))
    shade = "M " + " L ".join("%s %s" % (fmt(x), fmt(y - 10)) for x, y in pts) + " L " + " L ".join(
        "%s %s" % (fmt(x), fmt(y)) for x, y in reversed(pts)) + " Z"
    line = "M " + edge
    sprinkles = "".join(sprinkle(x, y, r, c, 20, 7.5, 3) for x, y, r, c in [
        (36, 128, -30, "#7ED6B3"), (118, 136, 20, "#FFFFFF"), (268, 130, -55, "#FFD66B"), (330, 122, 30, "#8FD3FF"),
        (430, 136, -15, "#C9A7FF"), (508, 126, 50, "#FFFFFF"), (580, 134, -40, "#7ED6B3"), (790, 128, 20, "#FFD66B")])
    body = """  <path fill="#5B3A29" fill-opacity="0.18" d="%s" transform="translate(0 10)"/>
  <path fill="#FF8FB1" d="%s"/>
  <path fill="#F26C93" d="%s"/>
  <rect x="0" y="0" width="800" height="10" fill="#FFFFFF" fill-opacity="0.3"/>
  <path class="line" fill="none" d="%s"/>
  <g>%s</g>
""" % (area, area, shade, line, sprinkles)
    return svg(800, 190, "Top bar of the level map: strawberry frosting with drips, behind the coin counter and the music button.", body)

def sky():
    body = """  <rect width="800" height="240" fill="#9CD8FF"/>
"""
    return svg(800, 240, "Sky behind the top of the level map, where the map stops when scrolled to its top.", body)

if __name__ == "__main__":
    write("map_tree", tree())
    write("map_house", house())
    write("map_cane", cane())
    write("map_cloud", cloud())
    write("map_sun", sun_face())
    write("map_sun_rays", sun_rays())
    write("map_balloon", balloon())
    write("map_more_apps", more_apps())
    write("map_topbar", topbar())
    write("map_sky", sky())
