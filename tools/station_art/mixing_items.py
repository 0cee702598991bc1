"""Things the child picks or is shown on the mixing station: the nine flavours of the shelf, the pieces of
each fruit that lie in the bowl, the hint hand, the home button, the end card and the balloons."""
import math
from mixing_art import SHADOW, FRUITS
from common import svg, fmt, sprinkle, star_path

ITEM_W, ITEM_H = 120, 140  # every shelf item stands on its bottom centre (60, 134)


def item_svg(comment, body):
    return svg(ITEM_W, ITEM_H, comment, "  " + SHADOW % (60, 132, 44, 7) + "\n" + body)


def chocolate():
    squares = "".join('<rect x="%s" y="%s" width="22" height="18" rx="5" fill="#9A6240"/>' % (38 + c * 24, 28 + r * 22)
                      for r in range(2) for c in range(2))
    return item_svg("Shelf item 1: a chocolate bar in a red wrapper.", """  <rect class="line" x="30" y="18" width="60" height="112" rx="12" fill="#7B4A2E"/>
  %s
  <rect class="line" x="26" y="72" width="68" height="58" rx="10" fill="#E8414F"/>
  <rect x="26" y="92" width="68" height="14" fill="#FFD66B"/>
  <rect x="34" y="78" width="10" height="44" rx="5" fill="#FFFFFF" fill-opacity="0.35"/>
""" % squares)


def vanilla():
    return item_svg("Shelf item 2: a little bottle of vanilla with two pods and a vanilla flower.", """  <path d="M 40 110 Q 30 60 44 14" fill="none" stroke="#5B3A29" stroke-width="12" stroke-linecap="round"/>
  <path d="M 40 110 Q 30 60 44 14" fill="none" stroke="#6B4226" stroke-width="6" stroke-linecap="round"/>
  <path d="M 50 110 Q 46 50 62 8" fill="none" stroke="#5B3A29" stroke-width="12" stroke-linecap="round"/>
  <path d="M 50 110 Q 46 50 62 8" fill="none" stroke="#6B4226" stroke-width="6" stroke-linecap="round"/>
  <rect class="line" x="50" y="24" width="26" height="18" rx="6" fill="#C98B5A"/>
  <path class="line" fill="#FFF4E0" d="M 54 40 L 72 40 L 72 54 Q 92 60 92 80 L 92 118 Q 92 130 80 130 L 46 130 Q 34 130 34 118 L 34 80 Q 34 60 54 54 Z"/>
  <circle class="line" cx="63" cy="96" r="16" fill="#FFD66B" stroke-width="4"/>
  <rect x="40" y="66" width="9" height="52" rx="4" fill="#FFFFFF" fill-opacity="0.6"/>
  %s
  <circle cx="96" cy="116" r="6" fill="#FFD66B"/>
""" % "".join('<ellipse class="line" stroke-width="3" cx="%s" cy="%s" rx="10" ry="6" fill="#FFFBEA" transform="rotate(%s %s %s)"/>'
             % (fmt(96 + 10 * math.cos(math.radians(a))), fmt(116 + 10 * math.sin(math.radians(a))), a,
                fmt(96 + 10 * math.cos(math.radians(a))), fmt(116 + 10 * math.sin(math.radians(a))))
             for a in range(-90, 270, 72)))


def honey():
    return item_svg("Shelf item 3: a jar of golden honey with a wooden dipper.", """  <path d="M 76 40 L 100 4" stroke="#5B3A29" stroke-width="14" stroke-linecap="round"/>
  <path d="M 76 40 L 100 4" stroke="#C98B5A" stroke-width="7" stroke-linecap="round"/>
  <rect class="line" x="22" y="52" width="76" height="78" rx="26" fill="#FFB52E"/>
  <rect class="line" x="28" y="34" width="64" height="24" rx="10" fill="#FF9F43"/>
  <path class="line" stroke-width="4" fill="#FFD66B" d="M 40 56 L 80 56 L 80 64 Q 80 76 74 76 Q 68 76 68 68 Q 62 84 54 72 Q 46 66 40 64 Z"/>
  <rect x="32" y="70" width="12" height="46" rx="6" fill="#FFFFFF" fill-opacity="0.4"/>
  <path class="line" stroke-width="4" fill="#FFE9A8" d="M 48 96 L 60 88 L 72 96 L 72 110 L 60 118 L 48 110 Z"/>
""")


def cinnamon():
    sticks = ""
    for x in (36, 60, 84):
        sticks += ('<rect class="line" x="%s" y="16" width="22" height="112" rx="9" fill="#B5651D"/>'
                   '<ellipse cx="%s" cy="20" rx="8" ry="5" fill="#7E4212"/>'
                   '<path d="M %s 20 Q %s 12 %s 20" fill="none" stroke="#E0A46A" stroke-width="3"/>'
                   '<rect x="%s" y="30" width="5" height="90" rx="2" fill="#FFFFFF" fill-opacity="0.3"/>' % (
                       x - 11, x, x - 5, x, x + 5, x - 7))
    return item_svg("Shelf item 4: three cinnamon sticks tied with a red ribbon.", """  %s
  <rect class="line" x="20" y="66" width="80" height="16" rx="8" fill="#E8414F" stroke-width="4"/>
  <path class="line" stroke-width="4" fill="#E8414F" d="M 60 74 Q 40 54 36 70 Q 38 86 60 74 Q 80 86 84 70 Q 80 54 60 74 Z"/>
""" % sticks)


def caramel():
    return item_svg("Shelf item 5: a squeeze bottle of caramel sauce dripping from its tip.", """  <path class="line" fill="#FFF4E0" d="M 52 34 L 56 8 Q 60 2 64 8 L 68 34 Z"/>
  <rect class="line" x="40" y="30" width="40" height="22" rx="8" fill="#FFF4E0"/>
  <path class="line" fill="#D98A2B" d="M 40 50 L 80 50 Q 94 56 94 74 L 94 118 Q 94 130 82 130 L 38 130 Q 26 130 26 118 L 26 74 Q 26 56 40 50 Z"/>
  <path class="line" stroke-width="4" fill="#F2B45A" d="M 40 50 L 80 50 L 80 58 Q 80 68 74 66 Q 70 78 62 66 Q 52 72 46 62 Q 40 66 40 58 Z"/>
  <path class="line" stroke-width="4" fill="#FFD66B" d="M 60 112 C 40 98 42 82 52 82 C 56 82 59 85 60 88 C 61 85 64 82 68 82 C 78 82 80 98 60 112 Z"/>
  <rect x="32" y="70" width="10" height="48" rx="5" fill="#FFFFFF" fill-opacity="0.35"/>
  <ellipse class="line" stroke-width="3" cx="60" cy="14" rx="5" ry="8" fill="#D98A2B" transform="translate(0 -2)"/>
""")


def cocoa():
    return item_svg("Shelf item 6: an open tin of cocoa powder with a cocoa bean on its label.", """  <rect class="line" x="24" y="40" width="72" height="90" rx="14" fill="#8FD3FF"/>
  <ellipse class="line" cx="60" cy="40" rx="36" ry="12" fill="#D9E2EC"/>
  <path class="line" fill="#7B4A2E" stroke-width="4" d="M 30 40 Q 44 16 60 22 Q 78 14 90 40 Q 60 50 30 40 Z"/>
  <rect class="line" x="24" y="70" width="72" height="36" fill="#FFF4E0" stroke-width="4"/>
  <ellipse class="line" cx="60" cy="88" rx="16" ry="11" fill="#7B4A2E" stroke-width="4"/>
  <path d="M 50 88 Q 60 80 70 88" fill="none" stroke="#C98B5A" stroke-width="3" stroke-linecap="round"/>
  <rect x="30" y="48" width="9" height="74" rx="4" fill="#FFFFFF" fill-opacity="0.35"/>
""")


def sprinkles():
    colours = ["#E8414F", "#FFD66B", "#7ED6B3", "#8FD3FF", "#C9A7FF", "#FF9F43", "#FF8FB1"]
    bits = []
    k = 0
    for row in range(4):
        for col in range(4):
            x = 36 + col * 16 + (8 if row % 2 else 0)
            y = 62 + row * 17
            if x > 88:
                continue
            bits.append(sprinkle(x, y, (k * 47) % 180, colours[k % len(colours)], w=15, h=6, sw=2))
            k += 1
    return item_svg("Shelf item 7: a glass jar full of rainbow sprinkles with a pink lid.", """  <rect class="line" x="24" y="44" width="72" height="86" rx="18" fill="#FFFFFF"/>
  %s
  <rect class="line" x="28" y="26" width="64" height="24" rx="10" fill="#FF8FB1"/>
  <rect x="32" y="52" width="9" height="70" rx="4" fill="#FFFFFF" fill-opacity="0.7"/>
""" % "".join(bits))


def nuts():
    nut = ""
    for x, y in ((40, 84), (62, 76), (84, 84), (50, 66), (74, 62)):
        nut += ('<ellipse class="line" stroke-width="4" cx="%s" cy="%s" rx="14" ry="13" fill="#B5651D"/>'
                '<path class="line" stroke-width="4" fill="#7E4212" d="M %s %s Q %s %s %s %s Z"/>'
                '<ellipse class="shine" cx="%s" cy="%s" rx="4" ry="3"/>' % (
                    x, y, x - 13, y - 5, x, y - 20, x + 13, y - 5, x - 5, y + 2))
    return item_svg("Shelf item 8: a little lilac bowl heaped with hazelnuts.", """  %s
  <path class="line" fill="#C9A7FF" d="M 18 90 L 102 90 Q 100 130 60 130 Q 20 130 18 90 Z"/>
  <path d="M 30 100 Q 40 118 60 120" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="6" stroke-linecap="round"/>
""" % nut)


def coconut():
    return item_svg("Shelf item 9: half a coconut, white inside, leaning on the whole other half.", """  <circle class="line" cx="78" cy="86" r="34" fill="#8B5A3C"/>
  <circle cx="70" cy="78" r="4" fill="#5B3A29"/><circle cx="84" cy="76" r="4" fill="#5B3A29"/><circle cx="77" cy="90" r="4" fill="#5B3A29"/>
  <path class="line" fill="#8B5A3C" d="M 14 92 L 90 92 Q 90 130 52 130 Q 14 130 14 92 Z"/>
  <path d="M 26 108 L 36 104 M 48 118 L 58 114 M 70 108 L 78 104" stroke="#5B3A29" stroke-width="3" stroke-linecap="round"/>
  <ellipse class="line" cx="52" cy="92" rx="38" ry="13" fill="#FFFFFF"/>
  <ellipse cx="52" cy="92" rx="26" ry="7" fill="#F4F0E8"/>
""")


ITEMS = [("chocolate", chocolate), ("vanilla", vanilla), ("honey", honey), ("cinnamon", cinnamon),
         ("caramel", caramel), ("cocoa", cocoa), ("sprinkles", sprinkles), ("nuts", nuts), ("coconut", coconut)]


# ---------------------------------------------------------------- fruit pieces, by fruit number

PIECE_SPOTS = [(60, 62, -20), (118, 44, 15), (178, 66, -5), (236, 46, 25), (150, 84, 40), (96, 86, 10), (212, 84, -30)]


def rot(x, y, a, inner):
    return '<g transform="translate(%s %s) rotate(%s)">%s</g>' % (fmt(x), fmt(y), fmt(a), inner)


def p_strawberry(i):
    seeds = "".join('<ellipse cx="%s" cy="%s" rx="2" ry="3" fill="#FFF4C2"/>' % (dx, dy) for dx, dy in ((-8, -4), (7, -5), (0, 6), (-5, 12), (6, 11)))
    return ('<path class="line" stroke-width="4" fill="#E8414F" d="M 0 22 C -22 8 -22 -16 -10 -18 C -5 -19 -2 -16 0 -13 C 2 -16 5 -19 10 -18 C 22 -16 22 8 0 22 Z"/>'
            '<path fill="#FF8FB1" d="M 0 14 C -12 4 -12 -10 -6 -10 C -3 -10 -1 -8 0 -6 C 1 -8 3 -10 6 -10 C 12 -10 12 4 0 14 Z"/>' + seeds)


def p_banana(i):
    return ('<circle class="line" stroke-width="4" cx="0" cy="0" r="19" fill="#FFF4C2"/><circle cx="0" cy="0" r="13" fill="#FFFBE0"/>'
            + "".join('<circle cx="%s" cy="%s" r="2.2" fill="#C9A66B"/>' % (fmt(5 * math.cos(a)), fmt(5 * math.sin(a))) for a in (0, 2.1, 4.2)))


def p_kiwi(i):
    seeds = "".join('<ellipse cx="%s" cy="%s" rx="1.6" ry="3" fill="#3A2A1A" transform="rotate(%s %s %s)"/>' % (
        fmt(9 * math.cos(math.radians(a))), fmt(9 * math.sin(math.radians(a))), a + 90,
        fmt(9 * math.cos(math.radians(a))), fmt(9 * math.sin(math.radians(a)))) for a in range(0, 360, 36))
    return ('<circle class="line" stroke-width="4" cx="0" cy="0" r="21" fill="#9C7A4B"/><circle cx="0" cy="0" r="17" fill="#7FC241"/>'
            '<circle cx="0" cy="0" r="11" fill="#B4DD6E"/>' + seeds + '<ellipse cx="0" cy="0" rx="5" ry="4" fill="#FFFBEA"/>')


def p_orange(i):
    lines = "".join('<path d="M 0 2 L %s %s" stroke="#FFD29A" stroke-width="2.5" stroke-linecap="round"/>' % (
        fmt(17 * math.cos(math.radians(a))), fmt(2 - 17 * math.sin(math.radians(a)))) for a in (30, 60, 90, 120, 150))
    return '<path class="line" stroke-width="4" fill="#FF9F43" d="M -22 4 A 22 22 0 0 1 22 4 Z"/><path fill="#FFC070" d="M -16 2 A 16 16 0 0 1 16 2 Z"/>' + lines


def p_cherry(i):
    return ('<path d="M 2 -14 Q 6 -28 16 -32" fill="none" stroke="#5B3A29" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M 2 -14 Q 6 -28 16 -32" fill="none" stroke="#6CC04A" stroke-width="3" stroke-linecap="round"/>'
            '<circle class="line" stroke-width="4" cx="0" cy="0" r="16" fill="#D2233C"/><ellipse class="shine" cx="-5" cy="-5" rx="5" ry="4"/>')


def p_blueberry(i):
    return ('<circle class="line" stroke-width="4" cx="0" cy="0" r="14" fill="#5B6EE1"/>'
            '<path d="M -4 -10 L 0 -6 L 4 -10" fill="none" stroke="#2E2A6B" stroke-width="3" stroke-linecap="round"/>'
            '<ellipse class="shine" cx="-5" cy="-3" rx="4" ry="3"/>')


def p_pineapple(i):
    return ('<path class="line" stroke-width="4" fill="#FFD84A" d="M -20 14 L 0 -20 L 20 14 Q 0 22 -20 14 Z"/>'
            '<path d="M -8 6 L 0 -8 L 8 6" fill="none" stroke="#FFF2A8" stroke-width="3" stroke-linecap="round"/>'
            '<path d="M -18 12 Q 0 20 18 12" fill="none" stroke="#E0A43A" stroke-width="4" stroke-linecap="round"/>')


def p_watermelon(i):
    return ('<path class="line" stroke-width="4" fill="#6CC04A" d="M -24 6 L 24 6 Q 24 18 0 18 Q -24 18 -24 6 Z"/>'
            '<path class="line" stroke-width="4" fill="#FF5A6A" d="M -22 6 L 0 -24 L 22 6 Z"/>'
            '<ellipse cx="-6" cy="-4" rx="2" ry="3" fill="#3A2A1A"/><ellipse cx="6" cy="-4" rx="2" ry="3" fill="#3A2A1A"/>'
            '<ellipse cx="0" cy="-14" rx="2" ry="3" fill="#3A2A1A"/>')


def p_peach(i):
    return ('<path class="line" stroke-width="4" fill="#FFCC99" d="M -22 -6 Q 0 -22 22 -6 Q 12 16 -22 -6 Z"/>'
            '<path d="M -18 -8 Q 0 -20 18 -8" fill="none" stroke="#FF8A5C" stroke-width="5" stroke-linecap="round"/>')


def p_grapes(i):
    return ('<circle class="line" stroke-width="4" cx="0" cy="0" r="14" fill="#9B59D0"/><ellipse class="shine" cx="-5" cy="-4" rx="4" ry="3"/>')


PIECES = [p_strawberry, p_banana, p_kiwi, p_orange, p_cherry, p_blueberry, p_pineapple, p_watermelon, p_peach, p_grapes]


def fruit_pieces(n):
    name = FRUITS[n - 1][0]
    spots = PIECE_SPOTS if n in (6, 10) else PIECE_SPOTS[:5]
    body = "  " + "\n  ".join(rot(x, y, a, PIECES[n - 1](k)) for k, (x, y, a) in enumerate(spots)) + "\n"
    return svg(300, 110, "Pieces of %s lying on the batter (fruit number %d)." % (name, n), body)


# ---------------------------------------------------------------- hint, buttons, end card

def hand():
    body = """  <path class="line" fill="#FFFFFF" d="M 30 12 Q 30 2 40 2 Q 50 2 50 12 L 50 56 Q 62 50 70 56 Q 82 52 88 60 Q 100 58 102 70 L 102 106 Q 102 140 70 146 L 52 146 Q 26 142 18 118 L 8 92 Q 4 80 14 76 Q 24 74 30 86 Z"/>
  <path d="M 50 60 L 50 88 M 70 60 L 70 88 M 88 64 L 88 90" fill="none" stroke="#5B3A29" stroke-width="4" stroke-linecap="round"/>
  <rect class="line" x="30" y="140" width="66" height="26" rx="10" fill="#E8414F"/>
  <ellipse cx="38" cy="24" rx="4" ry="9" fill="#E6EDF4"/>
"""
    return svg(110, 172, "Hint: a white gloved hand pointing up with its index finger (the tip is the picture's origin).", body)


def hint_ring():
    body = '  <circle cx="50" cy="50" r="40" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-opacity="0.9"/>\n' \
           '  <circle cx="50" cy="50" r="40" fill="none" stroke="#FFD66B" stroke-width="4"/>\n'
    return svg(100, 100, "Hint: a glowing ring where the finger presses.", body)


def home_button():
    body = """  %s
  <circle class="line" cx="60" cy="58" r="52" fill="#7ED6B3"/>
  <path class="shine" d="M 22 46 A 40 40 0 0 1 60 14 Q 66 18 60 22 A 34 34 0 0 0 30 50 Q 24 54 22 46 Z"/>
  <rect class="line" x="36" y="56" width="48" height="36" rx="6" fill="#FFF4E0" stroke-width="5"/>
  <path class="line" fill="#E8414F" stroke-width="5" d="M 28 60 L 60 30 L 92 60 Z"/>
  <rect class="line" x="52" y="68" width="16" height="24" rx="5" fill="#C98B5A" stroke-width="4"/>
""" % (SHADOW % (60, 114, 44, 6))
    return svg(120, 122, "Home button: a little house on a round mint button.", body)


def arrow_button():
    body = """  %s
  <circle class="line" cx="52" cy="52" r="46" fill="#FFD66B"/>
  <path class="shine" d="M 18 44 A 36 36 0 0 1 52 14 Q 58 18 52 22 A 30 30 0 0 0 26 48 Q 20 52 18 44 Z"/>
  <path d="M 62 28 L 36 52 L 62 76" fill="none" stroke="#5B3A29" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M 62 28 L 36 52 L 62 76" fill="none" stroke="#FF9F43" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>
""" % (SHADOW % (52, 104, 36, 5))
    return svg(104, 110, "Shelf arrow pointing left (mirrored by the layout for the other way).", body)


def end_card():
    body = """  <rect class="line" x="10" y="10" width="500" height="380" rx="48" fill="#FFF4E0"/>
  <path class="line" fill="#FFD66B" d="%s"/>
""" % star_path(260, 150, 110, 52)
    return svg(520, 400, "End card of the mixing station (never shown): a cream card with a big star.", body)


def balloon(fill):
    return svg(90, 200, "A balloon on a string.", """  <path d="M 45 110 Q 35 150 50 196" fill="none" stroke="#5B3A29" stroke-width="4" stroke-linecap="round"/>
  <ellipse class="line" cx="45" cy="56" rx="38" ry="48" fill="%s"/>
  <path class="line" stroke-width="4" fill="%s" d="M 38 106 L 52 106 L 45 114 Z"/>
  <ellipse class="shine" cx="32" cy="38" rx="10" ry="16" transform="rotate(20 32 38)"/>
""" % (fill, fill))
