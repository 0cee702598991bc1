"""Recipe badges: a round badge with the recipe's product (cake, donut, cupcake) as SVG templates."""
import math
from common import *

P = "{{%s}}"
def p(name):
    return "{{%s}}" % name

# The badge disc, centred at (100, 98) of a 200 x 210 canvas; hidden with disc=0 for the large product.
def disc():
    studs = "".join('<circle cx="%s" cy="%s" r="3.6" fill="#FFFFFF" fill-opacity="0.55"/>' % (
        fmt(100 + 77 * math.cos(math.radians(a))), fmt(98 + 77 * math.sin(math.radians(a)))) for a in range(-90, 270, 30))
    return """  <g opacity="{{disc}}">
    <ellipse cx="100" cy="196" rx="64" ry="9" fill="#5B3A29" fill-opacity="0.18"/>
    <circle cx="100" cy="98" r="86" fill="{{rim}}"/>
    <path fill="{{rimDark}}" d="M 14 106 A 86 86 0 0 0 186 106 A 100 100 0 0 1 14 106 Z"/>
    %s
    <circle cx="100" cy="98" r="66" fill="{{inner}}"/>
    <circle class="line" cx="100" cy="98" r="66" fill="none" stroke-width="4"/>
    <ellipse class="shine" cx="46" cy="50" rx="22" ry="10" fill-opacity="0.45" transform="rotate(-45 46 50)"/>
    <circle class="line" cx="100" cy="98" r="86" fill="none"/>
  </g>
""" % studs

def group_open(scale, dy=104):
    return '  <g transform="translate(100 %s) scale(%s)">\n' % (fmt(dy), fmt(scale))

# ---------------------------------------------------------------- cake
def cake_frosting():
    rx, ry = 55.0, 16.0
    drips = [(-40, 12, 8), (-19, 21, 8.5), (5, 13, 8), (27, 23, 8.5), (45, 10, 7)]
    def edge(x):
        base = ry * math.sqrt(max(0.0, 1 - (x / rx) ** 2)) + 4
        bump = 0.0
        for dx, L, w in drips:
            u = (x - dx) / w
            if abs(u) < 1:
                bump = max(bump, L * math.sqrt(1 - u * u))
        return base + bump
    xs = [rx - i * 0.5 for i in range(int(2 * rx / 0.5) + 1)]
    bottom = [(x, edge(x)) for x in xs]
    d = "M %s 0 A %s %s 0 0 1 %s 0 L %s" % (fmt(-rx), fmt(rx), fmt(ry), fmt(rx), pts(bottom)) + " Z"
    # the darker rim along the drips
    inner = [(x, edge(x) - 4.5) for x in reversed(xs)]
    shade = "M " + pts(bottom[:1]) + " L " + pts(bottom[1:]) + " L " + pts(inner) + " Z"
    return d, shade

def cake():
    frost, shade = cake_frosting()
    sprinkles = "".join(sprinkle(x, y, r, p(c), 12, 4.4, 2) for x, y, r, c in [
        (-36, -2, -30, "sp1"), (-18, 7, 20, "sp2"), (2, 9, -60, "sp3"), (20, 6, 35, "sp4"), (38, 0, -15, "sp1"),
        (-30, 9, 70, "sp3"), (34, 8, 60, "sp2"), (-4, -9, 10, "sp4"), (14, -8, -40, "sp1"), (-22, -7, 50, "sp2")])
    def berry(x, y, s=1.0):
        seeds = "".join('<ellipse cx="%s" cy="%s" rx="1.2" ry="1.8" fill="{{fruitLight}}"/>' % (fmt(x + sx * s), fmt(y + sy * s))
                        for sx, sy in [(-5, -2), (3, -4), (6, 3), (-3, 5), (1, 10), (-7, 4)])
        return ('<g><path class="line" stroke-width="3.5" fill="{{fruit}}" d="M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z"/>'
                % tuple(fmt(v) for v in (x - 11 * s, y - 6 * s, x - 12 * s, y - 14 * s, x + 12 * s, y - 14 * s, x + 11 * s, y - 6 * s,
                                          x + 10 * s, y + 4 * s, x + 4 * s, y + 13 * s, x, y + 15 * s,
                                          x - 4 * s, y + 13 * s, x - 10 * s, y + 4 * s, x - 11 * s, y - 6 * s))
                + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" fill-opacity="0.45" transform="rotate(-30 %s %s)"/>'
                % (fmt(x - 5 * s), fmt(y - 3 * s), fmt(3 * s), fmt(4.5 * s), fmt(x - 5 * s), fmt(y - 3 * s))
                + seeds
                + '<path class="line" stroke-width="3" fill="{{leaf}}" d="M %s %s L %s %s L %s %s L %s %s L %s %s L %s %s L %s %s Z"/></g>'
                % tuple(fmt(v) for v in (x - 9 * s, y - 10 * s, x - 4 * s, y - 12 * s, x - 2 * s, y - 18 * s, x + 2 * s, y - 12 * s,
                                          x + 9 * s, y - 11 * s, x + 3 * s, y - 8 * s, x, y - 9 * s)))
    def cherry(x, y, lean):
        return ('<path class="line" stroke-width="3.5" fill="none" d="M %s %s Q %s %s %s %s"/>'
                % tuple(fmt(v) for v in (x, y - 9, x + lean * 0.3, y - 22, x + lean, y - 27))
                + '<circle class="line" stroke-width="3.5" cx="%s" cy="%s" r="11" fill="{{fruit}}"/>' % (fmt(x), fmt(y))
                + '<ellipse cx="%s" cy="%s" rx="4" ry="3" fill="#FFFFFF" fill-opacity="0.6" transform="rotate(-30 %s %s)"/>'
                % (fmt(x - 4), fmt(y - 4), fmt(x - 4), fmt(y - 4)))
    def kiwi(x, y):
        seeds = "".join('<ellipse cx="%s" cy="%s" rx="0.9" ry="1.6" fill="#3D2A1E" transform="rotate(%s %s %s)"/>' % (
            fmt(x + 6.5 * math.cos(math.radians(a))), fmt(y + 6.5 * math.sin(math.radians(a))), a + 90,
            fmt(x + 6.5 * math.cos(math.radians(a))), fmt(y + 6.5 * math.sin(math.radians(a)))) for a in range(0, 360, 36))
        return ('<circle class="line" stroke-width="3.5" cx="%s" cy="%s" r="13" fill="{{fruitDark}}"/>' % (fmt(x), fmt(y))
                + '<circle cx="%s" cy="%s" r="10.5" fill="{{fruit}}"/>' % (fmt(x), fmt(y))
                + '<circle cx="%s" cy="%s" r="4.5" fill="{{fruitLight}}"/>' % (fmt(x), fmt(y)) + seeds
                + '<ellipse cx="%s" cy="%s" rx="4" ry="2.5" fill="#FFFFFF" fill-opacity="0.45" transform="rotate(-35 %s %s)"/>'
                % (fmt(x - 5), fmt(y - 6), fmt(x - 5), fmt(y - 6)))
    def blueberry(x, y):
        return ('<circle class="line" stroke-width="3" cx="%s" cy="%s" r="7.5" fill="{{fruit}}"/>' % (fmt(x), fmt(y))
                + '<path fill="none" stroke="{{fruitDark}}" stroke-width="1.8" stroke-linecap="round" d="M %s %s L %s %s M %s %s L %s %s"/>'
                % tuple(fmt(v) for v in (x - 2.5, y - 4.5, x + 2.5, y - 1.5, x + 2.5, y - 4.5, x - 2.5, y - 1.5))
                + '<circle cx="%s" cy="%s" r="2" fill="#FFFFFF" fill-opacity="0.55"/>' % (fmt(x - 3), fmt(y + 1)))
    def dollop(x, y):
        return ('<path class="line" stroke-width="3" fill="{{dollop}}" d="M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z"/>'
                % tuple(fmt(v) for v in (x - 8, y + 3, x - 11, y - 4, x - 6, y - 12, x, y - 12, x + 6, y - 12, x + 11, y - 4, x + 8, y + 3))
                + '<ellipse cx="%s" cy="%s" rx="2.5" ry="1.6" fill="#FFFFFF" fill-opacity="0.6"/>' % (fmt(x - 3), fmt(y - 4)))
    body = disc() + group_open(1.0, 106) + """    <ellipse class="line" cx="0" cy="54" rx="64" ry="11" fill="{{plate}}" stroke-width="5"/>
    <ellipse cx="-18" cy="51" rx="26" ry="3.5" fill="#FFFFFF" fill-opacity="0.5"/>
    <path fill="{{sponge}}" d="M -52 0 L -52 44 A 52 13 0 0 0 52 44 L 52 0 Z"/>
    <path fill="{{spongeDark}}" d="M 33 0 L 33 54 A 52 13 0 0 0 52 44 L 52 0 Z"/>
    <path fill="{{filling}}" d="M -52 22 A 52 13 0 0 0 52 22 L 52 31 A 52 13 0 0 1 -52 31 Z"/>
    <rect class="shine" x="-47" y="12" width="8" height="36" rx="4"/>
    <path class="line" fill="none" stroke-width="5" d="M -52 0 L -52 44 A 52 13 0 0 0 52 44 L 52 0"/>
""" + """    <path fill="{{cream}}" d="%s"/>
    <path fill="{{creamDark}}" d="%s"/>
    <path class="line" fill="none" stroke-width="5" d="%s"/>
    <ellipse cx="-22" cy="-5" rx="20" ry="5" fill="#FFFFFF" fill-opacity="0.4"/>
""" % (frost, shade, frost) + """    <g opacity="{{sprinkles}}">%s</g>
    <g opacity="{{dollops}}">%s</g>
    <g opacity="{{strawberry}}">%s</g>
    <g opacity="{{cherry}}">%s</g>
    <g opacity="{{kiwi}}">%s</g>
    <g opacity="{{berries}}">%s</g>
    <g opacity="{{candle}}">
      <rect class="line" stroke-width="3.5" x="-6" y="-44" width="12" height="36" rx="4" fill="{{candleColour}}"/>
      <path fill="#FFFFFF" fill-opacity="0.7" d="M -4 -33 L 4 -39 L 4 -33 L -4 -27 Z M -4 -21 L 4 -27 L 4 -21 L -4 -15 Z"/>
      <path class="line" stroke-width="3" fill="{{flame}}" d="M 0 -66 C 8 -56 8 -48 0 -47 C -8 -48 -8 -56 0 -66 Z"/>
      <ellipse cx="0" cy="-52" rx="2.5" ry="4" fill="#FFFFFF" fill-opacity="0.7"/>
    </g>
  </g>
""" % (sprinkles,
       "".join(dollop(x, y) for x, y in [(-40, 2), (-20, 9), (20, 9), (40, 2), (-30, -8), (30, -8)]),
       berry(0, -16) + berry(-25, -6) + berry(25, -6),
       cherry(0, -18, 6) + cherry(-24, -8, -4) + cherry(24, -8, 8),
       kiwi(0, -15) + kiwi(-25, -6) + kiwi(25, -6),
       "".join(blueberry(x, y) for x, y in [(-8, -18), (8, -19), (-30, -5), (-16, -6), (0, -6), (16, -6), (30, -5)]))
    return svg(200, 210, "Recipe badge: a round badge with a layered cake; colours and toppings are parameters, disc=0 leaves the product alone.",
               body, "{{line}}")

# ---------------------------------------------------------------- donut
def donut():
    # glaze outline: an ellipse with drips outwards
    cx, cy, rx, ry = 0.0, 0.0, 52.0, 39.0
    bumps = [(20, 7, 14), (65, 10, 12), (110, 6, 13), (160, 9, 12), (205, 6, 14), (250, 8, 12), (295, 10, 13), (335, 6, 12)]
    ptsl = []
    for i in range(360):
        a = math.radians(i)
        k = 1.0
        for b, L, w in bumps:
            da = (i - b + 180) % 360 - 180
            if abs(da) < w:
                k = max(k, 1 + (L / 50.0) * math.sqrt(1 - (da / w) ** 2))
        ptsl.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    glaze = poly_path(ptsl)
    sprinkles = "".join(sprinkle(x, y, r, p(c), 11, 4.2, 2) for x, y, r, c in [
        (-36, -8, -30, "sp1"), (-26, 12, 30, "sp2"), (-4, 24, -70, "sp3"), (22, 18, 20, "sp4"), (38, 0, -60, "sp1"),
        (30, -18, 40, "sp2"), (8, -26, -10, "sp3"), (-18, -24, 60, "sp4"), (-44, 6, 80, "sp3"), (44, 14, -20, "sp2"),
        (-8, 34, 10, "sp1"), (14, 32, -45, "sp4")])
    pearls = "".join('<circle class="line" stroke-width="2.2" cx="%s" cy="%s" r="4.6" fill="%s"/>'
                     '<circle cx="%s" cy="%s" r="1.5" fill="#FFFFFF" fill-opacity="0.7"/>' % (
                         fmt(x), fmt(y), p(c), fmt(x - 1.5), fmt(y - 1.5)) for x, y, c in [
        (-38, -4, "sp1"), (-28, 16, "sp2"), (-6, 26, "sp3"), (18, 22, "sp4"), (38, 6, "sp1"), (34, -16, "sp2"),
        (12, -26, "sp3"), (-16, -25, "sp4"), (-44, 10, "sp2"), (2, 35, "sp1"), (26, 32, "sp3"), (-24, 30, "sp4")])
    # drizzle: a wavy ring round the hole
    dz = []
    for i in range(0, 360, 3):
        a = math.radians(i)
        r = 1 + 0.16 * math.sin(math.radians(i * 7))
        dz.append((34 * r * math.cos(a), 2 + 25 * r * math.sin(a)))
    drizzle = poly_path(dz)
    body = disc() + group_open(0.95, 102) + """    <ellipse class="line" cx="0" cy="10" rx="62" ry="50" fill="{{doughDark}}" stroke-width="5"/>
    <ellipse cx="0" cy="3" rx="60" ry="46" fill="{{dough}}"/>
    <path fill="{{glaze}}" d="%s"/>
    <path class="line" fill="none" stroke-width="4.5" d="%s"/>
    <path fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="6" stroke-linecap="round" d="M -44 -12 A 46 33 0 0 1 -8 -33"/>
    <g opacity="{{drizzle}}">
      <path fill="none" stroke="{{line}}" stroke-width="8" stroke-linejoin="round" d="%s"/>
      <path fill="none" stroke="{{drizzleColour}}" stroke-width="4.5" stroke-linejoin="round" d="%s"/>
    </g>
    <g opacity="{{sprinkles}}">%s</g>
    <g opacity="{{pearls}}">%s</g>
    <ellipse cx="0" cy="0" rx="21" ry="15" fill="{{dough}}" stroke="{{glazeDark}}" stroke-width="3"/>
    <ellipse class="line" cx="0" cy="1" rx="14" ry="9.5" fill="{{hole}}" stroke-width="4"/>
    <path fill="{{doughDark}}" d="M -14 1 A 14 9.5 0 0 1 14 1 A 14 6 0 0 0 -14 1 Z"/>
  </g>
""" % (glaze, glaze, drizzle, drizzle, sprinkles, pearls)
    return svg(200, 210, "Recipe badge: a round badge with a glazed donut; colours and toppings are parameters, disc=0 leaves the product alone.",
               body, "{{line}}")

# ---------------------------------------------------------------- cupcake (the mascot's shape, without a face)
def cupcake():
    sprinkles = "".join(sprinkle(x, y, r, p(c), 30, 11, 9) for x, y, r, c in [
        (130, 292, -30, "sp1"), (196, 300, 20, "sp2"), (262, 296, -60, "sp3"), (330, 292, 35, "sp4"), (378, 272, -15, "sp1"),
        (160, 236, 60, "sp3"), (236, 226, -20, "sp1"), (310, 236, 15, "sp2"), (206, 160, -45, "sp4"), (284, 170, 25, "sp3")])
    body = disc() + """  <g transform="translate(100 104) scale(0.29) translate(-240 -330)">
    <path class="l2" fill="{{liner}}" d="M 80 318 L 400 318 Q 414 318 412 332 L 384 506 Q 381 522 365 522 L 115 522 Q 99 522 96 506 L 68 332 Q 66 318 80 318 Z"/>
    <path fill="{{linerDark}}" d="M 118 322 L 146 322 L 156 518 L 134 518 Z"/>
    <path fill="{{linerDark}}" d="M 194 322 L 222 322 L 226 518 L 204 518 Z"/>
    <path fill="{{linerDark}}" d="M 258 322 L 286 322 L 276 518 L 254 518 Z"/>
    <path fill="{{linerDark}}" d="M 334 322 L 362 322 L 346 518 L 324 518 Z"/>
    <path class="shine" d="M 84 336 Q 82 328 92 328 L 102 328 Q 108 328 109 336 L 122 478 Q 123 488 114 488 Q 108 488 106 480 Z"/>
    <path class="l2" fill="none" d="M 80 318 L 400 318 Q 414 318 412 332 L 384 506 Q 381 522 365 522 L 115 522 Q 99 522 96 506 L 68 332 Q 66 318 80 318 Z"/>
    <path class="l2" fill="{{cream}}" d="M 64 300 C 40 240 110 205 170 215 C 210 192 270 192 310 215 C 370 205 440 240 416 300 Q 430 340 392 338 Q 362 362 332 338 Q 302 360 272 338 Q 240 360 208 338 Q 178 360 148 338 Q 118 362 88 338 Q 50 340 64 300 Z"/>
    <path fill="{{creamDark}}" d="M 96 324 Q 118 342 148 330 Q 178 350 208 330 Q 240 350 272 330 Q 302 350 332 330 Q 362 342 384 324 Q 392 334 392 338 Q 362 362 332 338 Q 302 360 272 338 Q 240 360 208 338 Q 178 360 148 338 Q 118 362 88 338 Q 88 330 96 324 Z"/>
    <path class="shine" d="M 84 268 C 84 240 120 226 150 230 C 160 232 158 244 146 246 C 120 248 104 262 100 278 C 96 290 84 286 84 268 Z"/>
    <path class="l2" fill="{{cream}}" d="M 110 250 C 90 200 140 160 190 168 C 220 150 260 150 290 168 C 340 160 390 200 370 250 Q 380 275 345 270 Q 318 288 290 270 Q 265 288 240 270 Q 215 288 190 270 Q 162 288 135 270 Q 100 275 110 250 Z"/>
    <path class="shine" d="M 126 220 C 130 196 156 184 180 186 C 190 187 188 198 178 200 C 158 202 146 212 142 226 C 138 236 124 234 126 220 Z"/>
    <path class="l2" fill="{{cream}}" d="M 168 180 C 150 140 190 110 225 116 C 250 92 300 108 305 140 C 332 150 330 186 310 190 Q 290 206 265 192 Q 240 206 215 192 Q 190 206 168 180 Z"/>
    <path class="shine" d="M 180 156 C 182 138 200 128 218 130 C 226 131 224 140 216 141 C 202 143 194 150 192 160 C 190 168 179 166 180 156 Z"/>
    <g opacity="{{sprinkles}}">%s</g>
    <g opacity="{{cherry}}">
      <path class="l2" fill="none" d="M 252 84 Q 256 50 286 30"/>
      <path class="l2" fill="{{leaf}}" stroke-width="12" d="M 280 36 Q 300 14 326 24 Q 308 46 280 36 Z"/>
      <circle class="l2" cx="248" cy="98" r="36" fill="{{fruit}}"/>
      <ellipse cx="235" cy="84" rx="13" ry="9" fill="#FFFFFF" fill-opacity="0.6" transform="rotate(-30 235 84)"/>
    </g>
    <g opacity="{{orange}}">
      <path class="l2" fill="{{fruitDark}}" d="M 170 128 A 72 72 0 0 1 314 128 Z" transform="rotate(-12 242 128)"/>
      <path fill="{{fruitLight}}" d="M 186 122 A 56 56 0 0 1 298 122 Z" transform="rotate(-12 242 128)"/>
      <path fill="{{fruit}}" d="M 242 122 L 196 116 A 48 48 0 0 1 214 84 Z M 242 122 L 220 80 A 48 48 0 0 1 264 80 Z M 242 122 L 270 84 A 48 48 0 0 1 288 116 Z" transform="rotate(-12 242 128)"/>
      <path class="l2" fill="none" stroke-width="12" d="M 170 128 A 72 72 0 0 1 314 128 Z" transform="rotate(-12 242 128)"/>
    </g>
  </g>
""" % sprinkles
    return svg(200, 210, "Recipe badge: a round badge with a cupcake; colours and toppings are parameters, disc=0 leaves the product alone.",
               body, "{{line}}", "    .l2 { stroke: {{line}}; stroke-width: 18; stroke-linejoin: round; stroke-linecap: round; }\n")

if __name__ == "__main__":
    write("badge_cake", cake())
    write("badge_donut", donut())
    write("badge_cupcake", cupcake())
