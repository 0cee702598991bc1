"""The fruit station's props: the kitchen behind it, the sliding wooden shelf, the cutting board, the knife, the
shelf arrows, the pointing glove of the hints, the home button, the dashed cut line and the end card and balloon
that the station carries but never shows."""
import math

from fruit_shapes import pic, shadow, shine, fmt, circle_d

WOOD, WOOD_D, WOOD_L = "#E9B27A", "#C98B55", "#F7D9A8"


def background():
    stripes = "".join('<rect x="%d" y="0" width="50" height="700" fill="#FFE3D0"/>' % x for x in range(25, 800, 100))
    tiles = "".join('<rect class="thin" x="%d" y="%d" width="96" height="36" rx="8" fill="%s"/>' % (
        x + (0 if row == 0 else -50), 694 + row * 40, "#BFE6FF" if (x // 100 + row) % 2 else "#DDF3FF")
        for row in range(2) for x in range(0, 900, 100))
    planks = "".join('<path fill="none" stroke="#D9A066" stroke-width="4" stroke-linecap="round" d="M 0 %d L 800 %d"/>' % (
        y, y) for y in (880, 1000, 1130))
    knots = "".join('<ellipse cx="%d" cy="%d" rx="16" ry="6" fill="none" stroke="#D9A066" stroke-width="3"/>' % p
                    for p in ((140, 940), (610, 1060), (300, 1200), (700, 910)))
    scallop = "".join('<circle cx="%d" cy="0" r="26" fill="#FF8FB1"/>' % x for x in range(0, 826, 50))
    return pic(800, 1280, "Fruit station kitchen: a striped cream wall, a row of sky tiles and a warm wooden table.", [
        '<rect width="800" height="1280" fill="#FFF4E0"/>', stripes, scallop,
        '<rect x="0" y="690" width="800" height="84" fill="#FFFFFF"/>', tiles,
        '<rect x="0" y="770" width="800" height="510" fill="%s"/>' % WOOD, planks, knots,
        '<rect x="0" y="770" width="800" height="26" fill="%s"/>' % WOOD_D,
        '<path fill="none" stroke="#5B3A29" stroke-width="5" d="M 0 770 L 800 770 M 0 796 L 800 796"/>',
        '<rect x="0" y="796" width="800" height="14" fill="#5B3A29" fill-opacity="0.12"/>'],
        sw=5).replace("</style>", ".thin { stroke: #8FBEDD; stroke-width: 3; }\n  </style>")


def shelf():
    """The shelf that slides: a light wooden back with two planks, 1200 wide so that a 400 step shows the rest."""
    parts = ['<rect x="14" y="26" width="1172" height="486" rx="36" fill="#5B3A29" fill-opacity="0.18"/>',
             '<rect class="line" x="10" y="10" width="1172" height="486" rx="36" fill="%s"/>' % WOOD_L]
    for x in range(110, 1180, 170):
        parts.append('<path fill="none" stroke="#EBC48C" stroke-width="4" stroke-linecap="round" d="M %d 40 L %d 470"/>' % (x, x))
    for top in (210, 440):
        parts += ['<rect x="16" y="%d" width="1160" height="22" rx="6" fill="#5B3A29" fill-opacity="0.14"/>' % (top - 2),
                  '<rect class="line" x="0" y="%d" width="1192" height="44" rx="16" fill="%s"/>' % (top, WOOD),
                  '<rect x="8" y="%d" width="1176" height="14" rx="7" fill="%s"/>' % (top + 24, WOOD_D),
                  '<rect class="line" x="0" y="%d" width="1192" height="44" rx="16" fill="none"/>' % top,
                  '<rect class="shine" x="30" y="%d" width="500" height="8" rx="4"/>' % (top + 7)]
    return pic(1200, 520, "The wooden fruit shelf: a light back board with two planks; it slides in from the left.", parts)


def board():
    d = ("M 40 40 L 400 40 Q 430 40 436 64 L 444 96 Q 470 100 470 130 Q 470 160 444 164 L 436 196 Q 430 220 400 220 "
         "L 40 220 Q 12 220 12 192 L 12 68 Q 12 40 40 40 Z")
    grain = "".join('<path fill="none" stroke="#D9A066" stroke-width="3.5" stroke-linecap="round" d="M %d %d Q %d %d %d %d"/>' % (
        40, y, 200, y + 8, 380, y) for y in (82, 126, 172))
    return pic(480, 260, "A big wooden cutting board with a handle hole; the fruit is put on it and cut.", [
        '<ellipse cx="240" cy="232" rx="220" ry="22" fill="#5B3A29" fill-opacity="0.18"/>',
        '<path fill="#C98B55" d="%s" transform="translate(0 14)"/>' % d, '<path class="line" fill="none" d="%s" transform="translate(0 14)"/>' % d,
        '<path fill="#F2C48D" d="%s"/>' % d, grain, '<path class="shine" d="M 40 52 L 300 52 Q 310 58 300 62 L 40 62 Q 30 58 40 52 Z"/>',
        '<path class="line" fill="none" d="%s"/>' % d,
        '<ellipse class="line" cx="446" cy="130" rx="10" ry="16" fill="#C98B55"/>'])


def knife():
    blade = "M 14 52 Q 40 22 150 20 L 150 62 L 30 62 Q 12 62 14 52 Z"
    return pic(250, 96, "A friendly kitchen knife with a rounded silver blade and a red handle.", [
        '<path fill="#C9D3DA" d="%s"/>' % blade, '<path fill="#EEF3F6" d="M 22 50 Q 44 28 146 26 L 146 46 L 24 52 Z"/>',
        '<path class="line" fill="none" d="%s"/>' % blade,
        '<path fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" d="M 44 38 Q 80 28 120 27"/>',
        '<rect class="line" x="144" y="14" width="16" height="54" rx="7" fill="#8A99A6"/>',
        '<rect class="line" x="158" y="22" width="84" height="40" rx="20" fill="#E8414F"/>',
        '<rect x="164" y="46" width="72" height="12" rx="6" fill="#C92F3F"/>',
        '<rect class="shine" x="168" y="28" width="56" height="8" rx="4"/>',
        '<circle cx="184" cy="42" r="4.5" fill="#FFF4E0"/><circle cx="216" cy="42" r="4.5" fill="#FFF4E0"/>'])


def knife_shadow():
    return pic(80, 280, "The soft shadow of the knife lying on the table.", [
        '<ellipse cx="40" cy="140" rx="30" ry="130" fill="#5B3A29" fill-opacity="0.18"/>'])


def arrow():
    """A round mint button with a white arrow pointing right; the left one is the same picture mirrored."""
    return pic(120, 124, "A round mint shelf arrow button with a white arrow.", [
        shadow(60, 114, 42, 8), '<circle cx="60" cy="58" r="52" fill="#57BE97"/>', '<circle cx="58" cy="55" r="46" fill="#7ED6B3"/>',
        shine(38, 34, 14, 8), '<circle class="line" cx="60" cy="58" r="52" fill="none"/>',
        '<path d="M 40 58 L 80 58 M 64 38 L 84 58 L 64 78" fill="none" stroke="#5B3A29" stroke-width="22" '
        'stroke-linecap="round" stroke-linejoin="round"/>',
        '<path d="M 40 58 L 80 58 M 64 38 L 84 58 L 64 78" fill="none" stroke="#FFFFFF" stroke-width="11" '
        'stroke-linecap="round" stroke-linejoin="round"/>'])


def hand():
    """The hints' white glove, finger up; its registration point is the fingertip."""
    glove = ("M 38 10 Q 52 4 56 18 L 58 52 Q 66 42 76 48 Q 82 40 92 46 Q 100 40 108 50 Q 114 58 110 82 "
             "Q 106 112 84 126 L 46 126 Q 30 112 22 96 L 12 72 Q 8 60 20 60 Q 28 60 34 72 L 34 20 Q 34 12 38 10 Z")
    return pic(124, 160, "A white gloved hand pointing up: the hint that shows where to touch.", [
        '<path fill="#5B3A29" fill-opacity="0.2" d="%s" transform="translate(6 8)"/>' % glove,
        '<path fill="#E6E1F2" d="%s"/>' % glove, '<path fill="#FFFFFF" d="%s" transform="matrix(0.92 0 0 0.92 3 1)"/>' % glove,
        '<path class="line" fill="none" d="%s"/>' % glove,
        '<path fill="none" stroke="#5B3A29" stroke-width="4" stroke-linecap="round" d="M 58 54 L 60 76 M 77 50 L 78 72 M 93 48 L 94 70"/>',
        '<rect class="line" x="40" y="124" width="50" height="26" rx="10" fill="#8FD3FF"/>'])


def home():
    house = "M 60 34 L 92 62 L 84 62 L 84 88 L 36 88 L 36 62 L 28 62 Z"
    return pic(124, 128, "The home button: a round butter button with a little white house.", [
        shadow(62, 118, 44, 8), '<circle cx="62" cy="60" r="56" fill="#F0B93F"/>', '<circle cx="60" cy="57" r="50" fill="#FFD66B"/>',
        shine(40, 34, 15, 8), '<circle class="line" cx="62" cy="60" r="56" fill="none"/>',
        '<path class="line" stroke-width="5" fill="#FFFFFF" d="%s" transform="translate(2 0)"/>' % house,
        '<rect class="line" stroke-width="4" x="54" y="68" width="16" height="22" rx="4" fill="#E8414F"/>',
        '<rect class="line" stroke-width="4" x="72" y="38" width="10" height="16" rx="2" fill="#E8414F"/>'])


def lock_veil():
    """Lies over a locked fruit and takes its press: a pale frosted square, so the fruit shows faded through it."""
    return pic(156, 156, "A pale frosted veil over a locked fruit.", [
        '<rect x="8" y="8" width="140" height="140" rx="34" fill="#FFFFFF" fill-opacity="0.6"/>',
        '<rect x="8" y="8" width="140" height="140" rx="34" fill="none" stroke="#C9A7FF" stroke-width="5"/>'])


def cut_line():
    dashes = "".join('<rect class="line" stroke-width="4" x="4" y="%d" width="16" height="26" rx="8" fill="#FFFFFF"/>' % y
                     for y in range(6, 230, 40))
    return pic(24, 240, "A white dashed line over the fruit: where the knife will cut.", [dashes])


def zone():
    return pic(100, 100, "A plain square for target areas; the layout keeps it hidden.", ['<rect width="100" height="100" fill="#FFFFFF"/>'])


def end_card():
    return pic(560, 420, "A cream end card with a big gold star (the fruit station never shows it).", [
        '<rect x="14" y="22" width="532" height="384" rx="48" fill="#5B3A29" fill-opacity="0.2"/>',
        '<rect class="line" x="10" y="10" width="532" height="384" rx="48" fill="#FFF4E0"/>',
        '<path class="line" fill="#FFD66B" d="%s"/>' % star(276, 170, 110, 48)])


def star(cx, cy, ro, ri):
    p = []
    for i in range(10):
        r = ro if i % 2 == 0 else ri
        a = math.radians(-90 + i * 36)
        p.append("%s %s" % (fmt(cx + r * math.cos(a)), fmt(cy + r * math.sin(a))))
    return "M " + " L ".join(p) + " Z"


def balloon():
    d = "M 50 10 Q 90 10 90 56 Q 90 96 50 110 Q 10 96 10 56 Q 10 10 50 10 Z"
    return pic(100, 190, "A party balloon on a string (the colour is a parameter).", [
        '<path fill="none" stroke="#5B3A29" stroke-width="3" stroke-linecap="round" d="M 50 116 Q 40 150 54 184"/>',
        '<path class="line" fill="{{fill}}" d="%s"/>' % d, '<path class="line" stroke-width="4" fill="{{fill}}" d="M 44 110 L 56 110 L 50 120 Z"/>',
        shine(34, 40, 12, 20, 20)])


PROPS = {"bg": background, "shelf": shelf, "board": board, "knife": knife, "knife_shadow": knife_shadow, "arrow": arrow, "hand": hand,
         "home": home, "cut_line": cut_line, "lock_veil": lock_veil, "zone": zone, "end_card": end_card, "balloon": balloon}
