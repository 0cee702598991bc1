"""Art of the purchase, earn-coins and minigame-picker popups."""
import math, re
from common import *
from badge_parts import coin

def card(height, band_y, band_h, comment):
    """The popup card of the overlays (cream, pink frosting top), at another height, with a warm tray."""
    src = open(ART + "/overlay_card.svg").read()
    drip = re.findall(r'd="(M 10 66 A[^"]*)"', src)[0]
    sprinkles = src[src.index('<g class="line" stroke-width="3">'):src.index('</g>') + 4]
    body = """  <rect x="14" y="26" width="620" height="%(h)s" rx="56" fill="#2E1A10" fill-opacity="0.35"/>
  <rect class="line" x="10" y="10" width="620" height="%(h)s" rx="56" fill="#FFF4E0"/>
  <rect x="36" y="%(by)s" width="568" height="%(bh)s" rx="40" fill="#FBE3C1"/>
  <path fill="#5B3A29" fill-opacity="0.16" d="%(drip)s" transform="translate(0 9)"/>
  <path class="line" fill="#FF8FB1" d="%(drip)s"/>
  <path class="shine" d="M 26 70 A 40 40 0 0 1 66 30 L 210 30 Q 220 34 210 40 Q 70 44 40 80 Z"/>
  %(spr)s
""" % dict(h=height, by=band_y, bh=band_h, drip=drip, spr=sprinkles)
    return svg(640, height + 36, comment, body)

def rays():
    s = ""
    for i in range(16):
        a0, a1 = math.radians(i * 22.5 - 5), math.radians(i * 22.5 + 5)
        s += '  <path fill="#FFE3A0" fill-opacity="0.6" d="M 180 180 L %s %s A 176 176 0 0 1 %s %s Z"/>\n' % (
            fmt(180 + 176 * math.cos(a0)), fmt(180 + 176 * math.sin(a0)), fmt(180 + 176 * math.cos(a1)), fmt(180 + 176 * math.sin(a1)))
    return svg(360, 360, "Warm rays behind the recipe shown large on the purchase card; the layout turns them.", s)

def spot():
    body = """  <circle cx="130" cy="130" r="124" fill="#FFE9B0" fill-opacity="0.6"/>
  <circle cx="130" cy="130" r="106" fill="#FFF0C8"/>
"""
    return svg(260, 260, "A warm round light behind the recipe shown large on the purchase card.", body)

def popup_coin():
    return svg(60, 60, "A coin that drops into the piggy bank.", "  " + coin(30, 30, 25) + "\n")

def buy_button():
    body = """  <ellipse cx="95" cy="178" rx="64" ry="12" fill="#5B3A29" fill-opacity="0.18"/>
  <circle cx="95" cy="96" r="80" fill="#6CC04A"/>
  <path fill="#58A63A" d="M 16 112 A 80 80 0 0 0 174 112 A 100 100 0 0 1 16 112 Z"/>
  <ellipse class="shine" cx="60" cy="56" rx="28" ry="15" transform="rotate(-35 60 56)"/>
  <circle class="shine" cx="32" cy="92" r="5.5"/>
  <circle class="line" cx="95" cy="96" r="80" fill="none"/>
  <path d="M 56 98 L 84 126 L 134 70" fill="none" stroke="#5B3A29" stroke-width="38" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M 56 98 L 84 126 L 134 70" fill="none" stroke="#FFFFFF" stroke-width="25" stroke-linecap="round" stroke-linejoin="round"/>
  %s
""" % coin(156, 34, 28)
    return svg(196, 196, "Buy: a big green button with a white tick and a coin.", body)

def price_pill():
    body = """  <rect x="8" y="18" width="252" height="84" rx="42" fill="#5B3A29" fill-opacity="0.22"/>
  <rect x="6" y="10" width="252" height="84" rx="42" fill="#E8414F"/>
  <path fill="#C8323F" d="M 6 58 L 258 58 L 258 52 A 42 42 0 0 1 216 94 L 48 94 A 42 42 0 0 1 6 52 Z"/>
  <rect class="shine" x="80" y="20" width="150" height="13" rx="6.5" fill-opacity="0.4"/>
  <rect class="line" x="6" y="10" width="252" height="84" rx="42" fill="none"/>
  %s
""" % coin(50, 52, 38)
    return svg(266, 108, "The price on the purchase card: a strawberry pill with a coin, like the price tags of the map.", body)

def piggy():
    body = """  <ellipse cx="118" cy="182" rx="84" ry="10" fill="#5B3A29" fill-opacity="0.18"/>
  <rect class="line" x="58" y="140" width="30" height="40" rx="12" fill="#F26C93" stroke-width="5"/>
  <rect class="line" x="148" y="140" width="30" height="40" rx="12" fill="#F26C93" stroke-width="5"/>
  <path class="line" fill="none" stroke-width="5" d="M 206 110 Q 226 100 220 86 Q 214 76 206 88"/>
  <ellipse cx="118" cy="112" rx="92" ry="66" fill="#FF8FB1"/>
  <path fill="#F26C93" d="M 28 124 A 92 66 0 0 0 208 124 A 100 80 0 0 1 28 124 Z"/>
  <path class="line" fill="#FF8FB1" stroke-width="5" d="M 60 62 L 52 26 L 88 48 Z"/>
  <path class="line" fill="#FF8FB1" stroke-width="5" d="M 150 50 L 178 24 L 178 62 Z"/>
  <ellipse class="shine" cx="70" cy="78" rx="28" ry="14" fill-opacity="0.5" transform="rotate(-25 70 78)"/>
  <ellipse class="line" cx="118" cy="112" rx="92" ry="66" fill="none"/>
  <ellipse class="line" cx="36" cy="118" rx="22" ry="18" fill="#FFB3C8" stroke-width="5"/>
  <ellipse cx="30" cy="118" rx="4" ry="6" fill="#5B3A29"/>
  <ellipse cx="43" cy="118" rx="4" ry="6" fill="#5B3A29"/>
  <ellipse cx="74" cy="98" rx="8" ry="10" fill="#4A2C1E"/>
  <circle cx="71" cy="94" r="3.5" fill="#FFFFFF"/>
  <ellipse cx="82" cy="126" rx="11" ry="6" fill="#E8414F" fill-opacity="0.35"/>
  <rect x="96" y="48" width="52" height="10" rx="5" fill="#5B3A29"/>
"""
    return svg(236, 196, "A pink piggy bank with a coin dropping in: more coins are needed.", body)

def tile_back(w, h, fill, dark, r=44):
    return """  <rect x="%(x1)s" y="%(y1)s" width="%(w)s" height="%(h)s" rx="%(r)s" fill="#5B3A29" fill-opacity="0.2"/>
  <rect x="6" y="6" width="%(w)s" height="%(h)s" rx="%(r)s" fill="%(fill)s"/>
  <path fill="%(dark)s" d="M 6 %(yd)s L %(xr)s %(yd)s L %(xr)s %(yb)s A %(r)s %(r)s 0 0 1 %(xe)s %(ye)s L %(xs)s %(ye)s A %(r)s %(r)s 0 0 1 6 %(yb)s Z"/>
  <rect class="shine" x="22" y="16" width="%(sw)s" height="14" rx="7" fill-opacity="0.45"/>
  <circle class="shine" cx="22" cy="46" r="5" fill-opacity="0.45"/>
""" % dict(x1=9, y1=15, w=w, h=h, r=r, fill=fill, dark=dark, yd=fmt(6 + h * 0.78), xr=fmt(6 + w),
           yb=fmt(6 + h - r), xe=fmt(6 + w - r), ye=fmt(6 + h), xs=fmt(6 + r), sw=fmt(w * 0.55))

def tile_line(w, h, r=44):
    return '  <rect class="line" x="6" y="6" width="%s" height="%s" rx="%s" fill="none"/>\n' % (w, h, r)

def games_button():
    body = tile_back(228, 228, "#7ED6B3", "#5FBF98") + """  <ellipse cx="120" cy="188" rx="80" ry="9" fill="#5B3A29" fill-opacity="0.18"/>
  <path class="line" fill="#C9A7FF" d="M 60 76 L 180 76 C 214 76 226 120 220 152 C 214 184 186 188 168 166 L 154 148 L 86 148 L 72 166 C 54 188 26 184 20 152 C 14 120 26 76 60 76 Z"/>
  <path fill="#A883EE" d="M 24 160 C 30 180 52 182 66 170 L 80 154 L 160 154 L 174 170 C 188 182 210 180 216 160 C 212 178 190 190 168 166 L 154 148 L 86 148 L 72 166 C 50 190 28 178 24 160 Z"/>
  <path class="shine" d="M 52 88 L 120 88 Q 126 92 120 96 L 48 98 Q 42 94 52 88 Z"/>
  <path class="line" fill="none" d="M 60 76 L 180 76 C 214 76 226 120 220 152 C 214 184 186 188 168 166 L 154 148 L 86 148 L 72 166 C 54 188 26 184 20 152 C 14 120 26 76 60 76 Z"/>
  <path class="line" stroke-width="5" fill="#FFF4E0" d="M 58 96 L 74 96 L 74 108 L 86 108 L 86 124 L 74 124 L 74 136 L 58 136 L 58 124 L 46 124 L 46 108 L 58 108 Z"/>
  <circle class="line" stroke-width="5" cx="170" cy="100" r="10" fill="#E8414F"/>
  <circle class="line" stroke-width="5" cx="192" cy="120" r="10" fill="#FFD66B"/>
  <circle class="line" stroke-width="5" cx="148" cy="120" r="10" fill="#8FD3FF"/>
  <circle class="line" stroke-width="5" cx="170" cy="140" r="10" fill="#6CC04A"/>
  <path class="line" stroke-width="5" fill="#FFD66B" d="%s"/>
  <path class="line" stroke-width="4" fill="#FFFFFF" d="%s"/>
""" % (star_path(44, 44, 20, 9), twinkle_path(200, 54, 14)) + tile_line(228, 228)
    return svg(246, 252, "Earn coins by playing: a lilac game controller on a mint tile.", body)

def video_button():
    body = tile_back(228, 228, "#8FD3FF", "#6DB8EA") + """  <ellipse cx="120" cy="196" rx="76" ry="9" fill="#5B3A29" fill-opacity="0.18"/>
  <path class="line" stroke-width="5" fill="none" d="M 92 56 L 120 76 L 148 56"/>
  <rect class="line" x="32" y="72" width="176" height="118" rx="26" fill="#FF9F43"/>
  <rect x="48" y="86" width="144" height="90" rx="16" fill="#4A3B7A"/>
  <path fill="#6A5AA8" d="M 48 140 Q 120 118 192 140 L 192 160 A 16 16 0 0 1 176 176 L 64 176 A 16 16 0 0 1 48 160 Z"/>
  <rect class="line" x="48" y="86" width="144" height="90" rx="16" fill="none" stroke-width="5"/>
  <path class="shine" d="M 58 96 L 110 96 Q 114 100 110 104 L 58 112 Z" fill-opacity="0.3"/>
  <path d="M 106 104 L 146 131 L 106 158 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="12" stroke-linejoin="round"/>
  <circle cx="92" cy="48" r="9" fill="#5B3A29"/>
  <circle cx="148" cy="48" r="9" fill="#5B3A29"/>
  <rect class="shine" x="40" y="78" width="60" height="6" rx="3" fill-opacity="0.5"/>
""" + tile_line(228, 228)
    return svg(246, 252, "Earn coins by watching a film: a television with a big play sign on a sky tile.", body)

def chip():
    body = """  <rect x="6" y="10" width="132" height="54" rx="27" fill="#5B3A29" fill-opacity="0.2"/>
  <rect x="4" y="4" width="132" height="54" rx="27" fill="#6CC04A"/>
  <path fill="#58A63A" d="M 4 34 L 136 34 L 136 31 A 27 27 0 0 1 109 58 L 31 58 A 27 27 0 0 1 4 31 Z"/>
  <rect class="shine" x="56" y="10" width="70" height="9" rx="4.5" fill-opacity="0.4"/>
  <rect class="line" x="4" y="4" width="132" height="54" rx="27" fill="none" stroke-width="5"/>
  %s
""" % coin(31, 31, 22)
    return svg(142, 68, "A little green pill with a coin, for how many coins a choice brings.", body)

def tile_merge():
    cells = [(50, 50, "#FFF4E0", "#EADBC3"), (118, 50, "#FFB36B", "#F09544"), (50, 118, "#FF8FB1", "#F26C93"), (118, 118, "#EBD8BF", "#EBD8BF")]
    s = tile_back(196, 196, "#FFD66B", "#F0B93F") + """  <rect class="line" x="34" y="34" width="152" height="152" rx="24" fill="#B9885F"/>
"""
    for x, y, f, d in cells:
        s += '  <rect x="%s" y="%s" width="56" height="56" rx="12" fill="%s"/>' % (x - 2, y - 2, f)
        s += '<rect x="%s" y="%s" width="56" height="12" rx="6" fill="%s"/>' % (x - 2, y + 42, d)
        s += '<rect x="%s" y="%s" width="56" height="56" rx="12" fill="none" stroke="#5B3A29" stroke-width="4"/>\n' % (x - 2, y - 2)
    return svg(214, 220, "Minigame tile: a board of number tiles; the numbers are text fields.", s + tile_line(196, 196))

def mini_cupcake(x, y, s):
    return ("""<g transform="translate(%s %s) scale(%s)">
    <path class="line" stroke-width="6" fill="#8FD3FF" d="M -22 0 L 22 0 L 16 26 L -16 26 Z"/>
    <path class="line" stroke-width="6" fill="#FF8FB1" d="M -26 2 C -34 -14 -18 -26 -8 -24 C -4 -38 14 -36 16 -24 C 30 -26 36 -10 26 2 Z"/>
    <circle class="line" stroke-width="5" cx="2" cy="-34" r="7" fill="#E8414F"/>
  </g>""" % (fmt(x), fmt(y), fmt(s)))

def tile_memory():
    s = tile_back(196, 196, "#FF8FB1", "#F26C93")
    def card_face(cx, cy, rot, back):
        g = '  <g transform="translate(%s %s) rotate(%s)">' % (fmt(cx), fmt(cy), fmt(rot))
        g += '<rect x="-34" y="-44" width="68" height="90" rx="12" fill="#5B3A29" fill-opacity="0.2" transform="translate(3 6)"/>'
        if back:
            g += '<rect class="line" stroke-width="5" x="-34" y="-44" width="68" height="90" rx="12" fill="#C9A7FF"/>'
            g += '<rect x="-24" y="-34" width="48" height="70" rx="8" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.8"/>'
            g += '<path fill="#FFFFFF" fill-opacity="0.9" d="%s"/>' % star_path(0, 1, 15, 7)
        else:
            g += '<rect class="line" stroke-width="5" x="-34" y="-44" width="68" height="90" rx="12" fill="#FFFFFF"/>'
            g += mini_cupcake(0, 4, 0.9)
        return g + '</g>\n'
    s += card_face(110, 84, 0, True) + card_face(70, 132, -10, False) + card_face(150, 132, 10, False)
    s += '  <path class="line" stroke-width="4" fill="#FFD66B" d="%s"/>\n' % twinkle_path(178, 44, 14)
    return svg(214, 220, "Minigame tile: memory cards, two alike face up and one face down.", s + tile_line(196, 196))

def tile_whack():
    s = tile_back(196, 196, "#9EDB7E", "#7FC65E") + """  <ellipse class="line" stroke-width="5" cx="110" cy="162" rx="72" ry="25" fill="#A26A43"/>
  <ellipse cx="96" cy="152" rx="40" ry="6" fill="#FFFFFF" fill-opacity="0.25"/>
  <ellipse cx="110" cy="160" rx="56" ry="16" fill="#3B2418"/>
  <path fill="#5B3A29" d="M 56 152 Q 110 126 164 152 L 164 160 Q 110 146 56 160 Z" fill-opacity="0.0"/>
  <path class="line" stroke-width="5" fill="#9A6BE0" d="M 110 30 C 118 58 128 86 150 112 L 70 112 C 88 90 98 64 104 40 Q 106 30 110 30 Z"/>
  <path fill="#7C50C8" d="M 136 96 C 140 102 145 107 150 112 L 70 112 C 74 107 78 102 82 96 Z"/>
  <path fill="#FFD66B" stroke="#5B3A29" stroke-width="4" stroke-linejoin="round" d="%s"/>
  <path class="shine" d="M 102 52 Q 106 40 108 40 Q 104 60 96 74 Q 96 66 102 52 Z"/>
  <ellipse class="line" stroke-width="5" cx="110" cy="114" rx="62" ry="13" fill="#9A6BE0"/>
  <path fill="#FF9F43" stroke="#5B3A29" stroke-width="4" d="M 76 106 Q 110 114 144 106 L 144 98 Q 110 106 76 98 Z" fill-opacity="1"/>
  <ellipse cx="94" cy="140" rx="12" ry="13" fill="#FFFFFF" stroke="#5B3A29" stroke-width="4"/>
  <ellipse cx="126" cy="140" rx="12" ry="13" fill="#FFFFFF" stroke="#5B3A29" stroke-width="4"/>
  <circle cx="97" cy="142" r="5.5" fill="#4A2C1E"/>
  <circle cx="123" cy="142" r="5.5" fill="#4A2C1E"/>
  <circle cx="95.5" cy="140" r="1.8" fill="#FFFFFF"/>
  <circle cx="121.5" cy="140" r="1.8" fill="#FFFFFF"/>
  <path fill="none" stroke="#4E9A3A" stroke-width="4" stroke-linecap="round" d="M 30 190 L 26 176 M 38 190 L 40 174 M 182 190 L 186 176 M 190 190 L 196 178"/>
  <g class="line" stroke-width="3"><circle cx="36" cy="62" r="7" fill="#FFFFFF"/><circle cx="46" cy="56" r="7" fill="#FFFFFF"/><circle cx="48" cy="68" r="7" fill="#FFFFFF"/><circle cx="38" cy="74" r="7" fill="#FFFFFF"/><circle cx="30" cy="68" r="7" fill="#FFFFFF"/><circle cx="40" cy="65" r="5" fill="#FFD66B"/></g>
""" % star_path(112, 82, 13, 6)
    return svg(214, 220, "Minigame tile: a silly witch's hat peeking out of a garden hole.", s + tile_line(196, 196))

def tile_cannon():
    s = tile_back(196, 196, "#8FD3FF", "#6DB8EA") + """  <path fill="none" stroke="#5B3A29" stroke-width="3" d="M 14 34 Q 70 56 120 40 Q 160 28 204 44"/>
  <path class="line" stroke-width="3.5" fill="#E8414F" d="M 30 40 L 50 46 L 36 62 Z"/>
  <path class="line" stroke-width="3.5" fill="#FFD66B" d="M 66 48 L 88 48 L 76 66 Z"/>
  <path class="line" stroke-width="3.5" fill="#7ED6B3" d="M 104 44 L 126 40 L 118 60 Z"/>
  <path class="line" stroke-width="3.5" fill="#C9A7FF" d="M 146 34 L 168 34 L 160 54 Z"/>
  <path fill="none" stroke="#5B3A29" stroke-width="3" stroke-linecap="round" d="M 172 136 Q 164 122 174 104"/>
  <ellipse class="line" stroke-width="5" cx="176" cy="84" rx="21" ry="25" fill="#E8414F"/>
  <path class="line" stroke-width="4" fill="#E8414F" d="M 170 107 L 182 107 L 176 115 Z"/>
  <ellipse cx="168" cy="74" rx="6" ry="9" fill="#FFFFFF" fill-opacity="0.55" transform="rotate(-25 168 74)"/>
  <ellipse cx="96" cy="190" rx="66" ry="8" fill="#5B3A29" fill-opacity="0.2"/>
  <g transform="rotate(-38 88 150)">
    <rect class="line" x="60" y="126" width="86" height="46" rx="20" fill="#E8414F"/>
    <rect x="136" y="122" width="20" height="54" rx="8" fill="#FFD66B" stroke="#5B3A29" stroke-width="5"/>
    <rect x="96" y="127" width="14" height="44" fill="#FFD66B"/>
    <path fill="none" stroke="#5B3A29" stroke-width="4" d="M 96 128 L 96 170 M 110 128 L 110 170"/>
    <rect class="shine" x="70" y="134" width="60" height="8" rx="4"/>
  </g>
  <path class="line" fill="#7B4A2E" d="M 52 186 L 60 150 L 118 150 L 126 186 Z"/>
  <circle class="line" cx="88" cy="160" r="26" fill="#FFD66B"/>
  <circle class="line" cx="88" cy="160" r="8" fill="#FF9F43" stroke-width="4"/>
  <path fill="none" stroke="#5B3A29" stroke-width="4" d="M 88 136 L 88 184 M 64 160 L 112 160"/>
  <path class="line" stroke-width="4" fill="#FFFFFF" d="%s"/>
""" % twinkle_path(130, 80, 11)
    return svg(214, 220, "Minigame tile: a fairground cannon aiming at a balloon under bunting.", s + tile_line(196, 196))

if __name__ == "__main__":
    write("popup_card_choose", card(600, 250, 326, "Earn-coins card: the popup card with a warm tray for the two choices."))
    write("popup_card_minig", card(672, 128, 508, "Minigame picker card: the popup card with a warm tray for the four tiles."))
    write("popup_spot", spot())
    write("popup_rays", rays())
    write("popup_coin", popup_coin())
    write("popup_btn_buy", buy_button())
    write("popup_price", price_pill())
    write("popup_piggy", piggy())
    write("popup_btn_games", games_button())
    write("popup_btn_video", video_button())
    write("popup_chip", chip())
    write("popup_tile_merge", tile_merge())
    write("popup_tile_memory", tile_memory())
    write("popup_tile_whack", tile_whack())
    write("popup_tile_cannon", tile_cannon())
