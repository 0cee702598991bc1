"""Pictures of the mixing station (assets/art/mixing/): the kitchen, the stand mixer and its bowl, the
flavours on the shelf, the fruit pieces and fruit-coloured batter for each fruit number, the hint hand and
the buttons. mixing.py writes them together with the layout."""
import os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "map_art"))
from common import svg, fmt, twinkle_path  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "mixing")

SHADOW = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#5B3A29" fill-opacity="0.18"/>'

# Fruit numbers of the fruit shelf: name, batter colour, lighter swirl colour.
FRUITS = [
    ("strawberry", "#FF7E9A", "#FFC2D1"), ("banana", "#FFE27A", "#FFF4C2"), ("kiwi", "#A8D86A", "#DDF2B8"),
    ("orange", "#FFB04F", "#FFDDA8"), ("cherry", "#E2465E", "#FF9DAE"), ("blueberries", "#8F86F0", "#CCC7FF"),
    ("pineapple", "#FFD23F", "#FFEFA6"), ("watermelon", "#FF6F7D", "#FFB8BF"), ("peach", "#FFB98F", "#FFE1CC"),
    ("grapes", "#B57EDC", "#E2C8F5"),
]
CREAM_BATTER = ("#FFF0D2", "#FFFFFF")


def write(name, text):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def circle(cx, cy, r, fill, cls="line", extra=""):
    return '<circle class="%s" cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (cls, fmt(cx), fmt(cy), fmt(r), fill, extra)


# ---------------------------------------------------------------- kitchen and mixer

def background():
    tiles = []
    for row in range(9):
        for col in range(9):
            x = col * 96 - (48 if row % 2 else 0)
            y = 20 + row * 96
            tiles.append('<rect x="%s" y="%s" width="84" height="84" rx="18" fill="#FFFFFF" fill-opacity="0.28"/>' % (x, y))
    bunting = []
    for i in range(7):
        x = 200 + i * 62
        col = ["#E8414F", "#FFD66B", "#7ED6B3", "#8FD3FF", "#FF8FB1", "#C9A7FF", "#FF9F43"][i]
        bunting.append('<path class="line" stroke-width="4" fill="%s" d="M %s 62 L %s 62 L %s 112 Z"/>' % (
            col, fmt(x - 24), fmt(x + 24), fmt(x)))
    body = """  <defs>
    <linearGradient id="wall" x1="0" y1="0" x2="0" y2="860" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#D9F3EA"/><stop offset="1" stop-color="#FFF1DC"/>
    </linearGradient>
    <linearGradient id="cab" x1="0" y1="900" x2="0" y2="1280" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#FFE7C2"/><stop offset="1" stop-color="#FFD9A6"/>
    </linearGradient>
  </defs>
  <rect x="0" y="0" width="800" height="900" fill="url(#wall)"/>
  %s
  <path d="M 150 60 Q 400 96 650 60" fill="none" stroke="#5B3A29" stroke-width="4" stroke-linecap="round"/>
  %s
  <rect x="0" y="888" width="800" height="392" fill="url(#cab)"/>
  <rect class="line" x="-10" y="848" width="820" height="52" rx="14" fill="#FF8FB1"/>
  <rect x="10" y="856" width="780" height="12" rx="6" fill="#FFFFFF" fill-opacity="0.35"/>
  <rect x="0" y="900" width="800" height="18" fill="#5B3A29" fill-opacity="0.14"/>
  <rect class="line" x="40" y="926" width="340" height="72" rx="22" fill="#FFE9C9" stroke-width="4"/>
  <rect class="line" x="420" y="926" width="340" height="72" rx="22" fill="#FFE9C9" stroke-width="4"/>
  <rect class="line" x="170" y="952" width="80" height="20" rx="10" fill="#FFD66B" stroke-width="4"/>
  <rect class="line" x="550" y="952" width="80" height="20" rx="10" fill="#FFD66B" stroke-width="4"/>
  <rect class="line" x="-10" y="1168" width="820" height="34" rx="12" fill="#C98B5A"/>
  <rect x="6" y="1174" width="788" height="8" rx="4" fill="#FFFFFF" fill-opacity="0.3"/>
  <rect x="0" y="1202" width="800" height="14" fill="#5B3A29" fill-opacity="0.16"/>
  <path class="line" fill="#A8693E" d="M 120 1200 L 150 1200 L 150 1236 Q 136 1250 120 1236 Z" stroke-width="4"/>
  <path class="line" fill="#A8693E" d="M 650 1200 L 680 1200 L 680 1236 Q 666 1250 650 1236 Z" stroke-width="4"/>
""" % ("\n  ".join(tiles), "\n  ".join(bunting))
    return svg(800, 1280, "Mixing station kitchen: tiled wall with bunting, pink counter, cabinets, the flavour shelf board.", body)


def mixer_body():
    # Column and base of the stand mixer; the head, whisk and bowl are drawn by the animation above it.
    body = """  %s
  <rect class="line" x="400" y="210" width="110" height="580" rx="44" fill="#E8414F"/>
  <rect x="418" y="236" width="22" height="520" rx="11" fill="#FFFFFF" fill-opacity="0.35"/>
  <rect class="line" x="0" y="740" width="520" height="70" rx="34" fill="#E8414F"/>
  <rect x="26" y="750" width="300" height="14" rx="7" fill="#FFFFFF" fill-opacity="0.35"/>
  <circle class="line" cx="455" cy="560" r="22" fill="#FFD66B" stroke-width="5"/>
""" % (SHADOW % (260, 812, 270, 16))
    return svg(540, 830, "Stand mixer: the red column behind the bowl on the right and the base plate under it.", body)


def mixer_head():
    body = """  <path class="line" fill="#E8414F" d="M 40 70 Q 40 14 110 14 L 400 14 Q 470 14 470 80 L 470 110 Q 470 150 420 150 L 90 150 Q 40 150 40 110 Z"/>
  <path class="shine" d="M 70 44 Q 84 28 120 28 L 300 28 Q 310 36 300 42 L 120 46 Q 92 48 80 62 Z"/>
  <rect class="line" x="150" y="140" width="80" height="30" rx="12" fill="#D9E2EC" stroke-width="5"/>
  <circle cx="260" cy="70" r="15" fill="#5B3A29"/><circle cx="330" cy="70" r="15" fill="#5B3A29"/>
  <circle cx="265" cy="64" r="5" fill="#FFFFFF"/><circle cx="335" cy="64" r="5" fill="#FFFFFF"/>
  <ellipse cx="236" cy="100" rx="15" ry="9" fill="#FF8FB1"/><ellipse cx="354" cy="100" rx="15" ry="9" fill="#FF8FB1"/>
  <path d="M 278 98 Q 295 116 312 98" fill="none" stroke="#5B3A29" stroke-width="6" stroke-linecap="round"/>
"""
    return svg(510, 180, "Mixer head with a friendly face; the whisk hangs under its left socket.", body)


def whisk():
    loops = []
    for k in (1, 0.62, 0.26):
        w = 64 * k
        loops.append("M 70 64 C %s 104 %s 214 70 214 C %s 214 %s 104 70 64" % (
            fmt(70 + w), fmt(70 + w), fmt(70 - w), fmt(70 - w)))
    dark = "\n  ".join('<path d="%s" fill="none" stroke="#5B3A29" stroke-width="12" stroke-linecap="round"/>' % d for d in loops)
    light = "\n  ".join('<path d="%s" fill="none" stroke="#E6EDF4" stroke-width="5" stroke-linecap="round"/>' % d for d in loops)
    body = """  <rect class="line" x="60" y="0" width="20" height="74" rx="8" fill="#D9E2EC" stroke-width="5"/>
  %s
  %s
  <rect class="line" x="52" y="54" width="36" height="22" rx="10" fill="#FFD66B" stroke-width="5"/>
""" % (dark, light)
    return svg(140, 222, "Balloon whisk of the mixer; the animation squeezes it sideways to spin it.", body)


def bowl_back():
    body = """  <ellipse cx="240" cy="66" rx="226" ry="58" fill="#5FA9D9" stroke="#5B3A29" stroke-width="6"/>
  <ellipse cx="240" cy="74" rx="204" ry="46" fill="#4E93C2"/>
"""
    return svg(480, 130, "Inside of the mixing bowl seen from above, drawn under the batter.", body)


def bowl_front():
    body = """  <path class="line" fill="#8FD3FF" d="M 14 66 Q 240 150 466 66 Q 460 200 360 262 L 120 262 Q 20 200 14 66 Z"/>
  <path class="shine" d="M 44 96 Q 70 110 100 118 Q 96 190 150 240 Q 70 206 44 96 Z"/>
  <path d="M 40 84 Q 240 158 440 84" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="8" stroke-linecap="round"/>
  <circle cx="170" cy="180" r="14" fill="#FFFFFF" fill-opacity="0.7"/><circle cx="240" cy="196" r="14" fill="#FFFFFF" fill-opacity="0.7"/>
  <circle cx="310" cy="180" r="14" fill="#FFFFFF" fill-opacity="0.7"/>
  <rect class="line" x="130" y="256" width="220" height="30" rx="14" fill="#6FB7E6"/>
"""
    return svg(480, 296, "Front wall of the mixing bowl with polka dots and its foot; drawn over batter and whisk.", body)


def batter():
    # A template: the fill and the swirl colour follow the fruit.
    body = """  <ellipse class="line" cx="200" cy="48" rx="192" ry="40" fill="{{fill}}" stroke-width="4"/>
  <path d="M 70 46 Q 120 20 200 30 Q 290 40 300 56" fill="none" stroke="{{light}}" stroke-width="10" stroke-linecap="round"/>
  <path d="M 120 64 Q 200 76 270 60" fill="none" stroke="{{light}}" stroke-width="8" stroke-linecap="round"/>
  <ellipse cx="150" cy="36" rx="40" ry="9" fill="#FFFFFF" fill-opacity="0.35"/>
"""
    return svg(400, 96, "Batter in the bowl; its colours are template parameters (cream, or the chosen fruit's).", body)


def swirl():
    arms = []
    for i in range(3):
        a = i * 120
        arms.append('<path d="M 150 150 C 190 110 250 120 262 170 C 270 220 220 262 170 262" fill="none" stroke="#FFFFFF" '
                    'stroke-opacity="0.75" stroke-width="16" stroke-linecap="round" transform="rotate(%s 150 150)"/>' % a)
    body = "  " + "\n  ".join(arms) + "\n  <circle cx=\"150\" cy=\"150\" r=\"16\" fill=\"#FFFFFF\" fill-opacity=\"0.8\"/>\n"
    return svg(300, 300, "A three-armed swirl that turns in the batter (squashed flat by the layout).", body)


def splash():
    drops = []
    for i, (dx, dy, r) in enumerate([(-70, -30, 16), (-30, -62, 20), (20, -70, 18), (64, -40, 16), (0, -20, 22)]):
        drops.append(circle(110 + dx, 90 + dy, r, "#FFF4E0", extra=' stroke-width="4"'))
    body = "  " + "\n  ".join(drops) + "\n"
    return svg(220, 110, "Drops of batter flying up when an item plops into the bowl.", body)


def sparkle():
    body = '  <path class="line" stroke-width="4" fill="#FFD66B" d="%s"/>\n  <circle cx="34" cy="34" r="6" fill="#FFFFFF"/>\n' % twinkle_path(34, 34, 30)
    return svg(68, 68, "A yellow twinkle that pops around the bowl when the mix is ready.", body)


def heart():
    body = '  <path class="line" stroke-width="5" fill="#FF8FB1" d="M 36 60 C 6 40 6 12 22 10 C 30 9 35 15 36 20 C 37 15 42 9 50 10 C 66 12 66 40 36 60 Z"/>\n' \
           '  <ellipse class="shine" cx="24" cy="22" rx="7" ry="5"/>\n'
    return svg(72, 68, "A little heart that floats up from the finished mix.", body)
