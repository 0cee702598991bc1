"""Padlock, price tag, number ribbon and sparkles of the level badges."""
import math
from common import *

def coin(cx, cy, r):
    """A gold coin with an embossed star, light from the top left."""
    return ("""<circle cx="%(cx)s" cy="%(cy)s" r="%(r)s" fill="#F0B93F"/>
    <circle cx="%(cx)s" cy="%(cy2)s" r="%(r)s" fill="#FFD66B"/>
    <circle cx="%(cx)s" cy="%(cy2)s" r="%(ri)s" fill="none" stroke="#F0B93F" stroke-width="%(sw)s"/>
    <path fill="#F0B93F" d="%(star)s"/>
    <ellipse class="shine" cx="%(hx)s" cy="%(hy)s" rx="%(hrx)s" ry="%(hry)s" fill-opacity="0.6" transform="rotate(-40 %(hx)s %(hy)s)"/>
    <circle class="line" cx="%(cx)s" cy="%(cy)s" r="%(r)s" fill="none" stroke-width="%(lw)s"/>""" % dict(
        cx=fmt(cx), cy=fmt(cy), cy2=fmt(cy - r * 0.08), r=fmt(r), ri=fmt(r * 0.72), sw=fmt(r * 0.12),
        star=star_path(cx, cy - r * 0.08, r * 0.45, r * 0.2), hx=fmt(cx - r * 0.38), hy=fmt(cy - r * 0.42),
        hrx=fmt(r * 0.3), hry=fmt(r * 0.16), lw=fmt(max(3.5, r * 0.16))))

def lock():
    body = """  <ellipse cx="55" cy="128" rx="40" ry="6" fill="#5B3A29" fill-opacity="0.18"/>
  <path d="M 31 66 L 31 46 A 24 24 0 0 1 79 46 L 79 66" fill="none" stroke="#5B3A29" stroke-width="22" stroke-linecap="round"/>
  <path d="M 31 66 L 31 46 A 24 24 0 0 1 79 46 L 79 66" fill="none" stroke="#C9D3DA" stroke-width="11" stroke-linecap="round"/>
  <path d="M 31 56 L 31 46 A 24 24 0 0 1 48 23" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="4" stroke-linecap="round"/>
  <rect x="12" y="58" width="86" height="66" rx="18" fill="#FFD66B"/>
  <path fill="#F0B93F" d="M 12 98 L 98 98 L 98 106 A 18 18 0 0 1 80 124 L 30 124 A 18 18 0 0 1 12 106 Z"/>
  <rect class="shine" x="20" y="65" width="44" height="12" rx="6" fill-opacity="0.5"/>
  <circle class="shine" cx="78" cy="71" r="4" fill-opacity="0.5"/>
  <rect class="line" x="12" y="58" width="86" height="66" rx="18" fill="none"/>
  <circle cx="55" cy="85" r="10" fill="#5B3A29"/>
  <rect x="50" y="86" width="10" height="22" rx="5" fill="#5B3A29"/>
"""
    return svg(110, 136, "Padlock of a locked recipe: a butter-gold lock with a silver shackle.", body)

def tag():
    body = """  <rect x="6" y="10" width="160" height="52" rx="26" fill="#5B3A29" fill-opacity="0.22"/>
  <rect x="4" y="4" width="160" height="52" rx="26" fill="#E8414F"/>
  <path fill="#C8323F" d="M 4 34 L 164 34 L 164 30 A 26 26 0 0 1 138 56 L 30 56 A 26 26 0 0 1 4 30 Z"/>
  <rect class="shine" x="48" y="10" width="100" height="10" rx="5" fill-opacity="0.4"/>
  <rect class="line" x="4" y="4" width="160" height="52" rx="26" fill="none" stroke-width="5"/>
  %s
""" % coin(32, 30, 25)
    return svg(172, 66, "Price tag of a locked recipe: a strawberry pill with a coin; the price is a text field on it.", body)

def ribbon():
    body = """  <path class="line" stroke-width="5" fill="#C8323F" d="M 28 16 L 4 18 L 16 33 L 4 48 L 34 46 Z"/>
  <path class="line" stroke-width="5" fill="#C8323F" d="M 122 16 L 146 18 L 134 33 L 146 48 L 116 46 Z"/>
  <path fill="#8E1F2A" d="M 26 40 L 36 48 L 36 40 Z M 124 40 L 114 48 L 114 40 Z"/>
  <path fill="#E8414F" d="M 24 8 Q 75 0 126 8 L 126 42 Q 75 34 24 42 Z"/>
  <path fill="#FFFFFF" fill-opacity="0.35" d="M 30 12 Q 75 5 120 12 L 120 18 Q 75 11 30 18 Z"/>
  <path class="line" stroke-width="5" fill="none" d="M 24 8 Q 75 0 126 8 L 126 42 Q 75 34 24 42 Z"/>
"""
    return svg(150, 56, "Number ribbon under an open recipe badge; the number is a text field on it.", body)

def sparkle():
    parts = []
    for i in range(8):
        a = math.radians(-90 + i * 45 + 12)
        big = i % 2 == 0
        r = 118 if big else 98
        x, y = 150 + r * math.cos(a), 150 + r * math.sin(a)
        s = 26 if big else 17
        fill = "#FFD66B" if big else "#FFFFFF"
        parts.append('<path class="line" stroke-width="3.5" fill="%s" d="%s"/>' % (fill, twinkle_path(x, y, s)))
        parts.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.8"/>' % (fmt(x), fmt(y), fmt(s * 0.22)))
    for i in range(8):
        a = math.radians(-90 + i * 45 + 34)
        x, y = 150 + 128 * math.cos(a), 150 + 128 * math.sin(a)
        parts.append('<circle class="line" stroke-width="2.5" cx="%s" cy="%s" r="5.5" fill="%s"/>' % (
            fmt(x), fmt(y), ["#FF8FB1", "#8FD3FF", "#7ED6B3", "#C9A7FF"][i % 4]))
    return svg(300, 300, "Sparkles round a recipe badge as it opens.", "  " + "\n  ".join(parts) + "\n")

def ring():
    body = """  <circle cx="110" cy="110" r="96" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-opacity="0.9"/>
  <circle cx="110" cy="110" r="96" fill="none" stroke="#FFD66B" stroke-width="5"/>
"""
    return svg(220, 220, "A light ring that spreads from a badge as its colour comes back.", body)

if __name__ == "__main__":
    write("badge_lock", lock())
    write("badge_tag", tag())
    write("badge_ribbon", ribbon())
    write("badge_sparkle", sparkle())
    write("badge_ring", ring())
