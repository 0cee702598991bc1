"""Art and layout of the grown-up gate: a card over the whole game with four numbered buttons to press
from the smallest number to the biggest, a picture of rising steps that says "small to big" without a
word, and a close button. Writes assets/art/gate_*.svg and assets/layout/gate.json.

Run by hand from the repository: python3 tools/gate_art/gate_art.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "map_art"))
from common import svg, write, fmt  # noqa: E402

LAYOUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "layout", "gate.json")

# Where the four buttons sit (centres, design pixels): a 2 x 2 block in the card's middle, so that
# their reading order tells nothing about the order to press them in.
SLOTS = [(270, 650), (530, 650), (270, 870), (530, 870)]
BUTTON_R = 86


def number_button(done):
    """A round button for one number: butter to press, mint with a tick once pressed in order."""
    fill, lower = ("#7ED6B3", "#5FBF98") if done else ("#FFD66B", "#F2B93B")
    r = BUTTON_R
    c = r + 8
    body = """  <ellipse cx="%(c)s" cy="%(sy)s" rx="%(srx)s" ry="12" fill="#5B3A29" fill-opacity="0.18"/>
  <circle cx="%(c)s" cy="%(c)s" r="%(r)s" fill="%(fill)s"/>
  <path fill="%(lower)s" d="M %(l)s %(my)s A %(r)s %(r)s 0 0 0 %(rt)s %(my)s A %(r2)s %(r2)s 0 0 1 %(l)s %(my)s Z"/>
  <ellipse class="shine" cx="%(hx)s" cy="%(hy)s" rx="30" ry="16" transform="rotate(-35 %(hx)s %(hy)s)"/>
  <circle class="line" cx="%(c)s" cy="%(c)s" r="%(r)s" fill="none"/>
""" % dict(c=fmt(c), r=fmt(r), r2=fmt(r * 1.25), fill=fill, lower=lower, sy=fmt(c + r + 2), srx=fmt(r * 0.8),
           # the crescent's ends lie on the circle, so the darker lower part stays inside the outline
           l=fmt(c - math.sqrt(r * r - 16 * 16)), rt=fmt(c + math.sqrt(r * r - 16 * 16)), my=fmt(c + 16),
           hx=fmt(c - r * 0.45), hy=fmt(c - r * 0.52))
    if done:
        tx, ty = c + r * 0.62, c - r * 0.62
        body += """  <circle class="line" cx="%(x)s" cy="%(y)s" r="30" fill="#6CC04A"/>
  <path d="M %(a)s %(b)s L %(d)s %(e)s L %(f)s %(g)s" fill="none" stroke="#FFFFFF" stroke-width="10"
        stroke-linecap="round" stroke-linejoin="round"/>
""" % dict(x=fmt(tx), y=fmt(ty), a=fmt(tx - 14), b=fmt(ty + 1), d=fmt(tx - 4), e=fmt(ty + 11), f=fmt(tx + 14),
           g=fmt(ty - 10))
    size = 2 * c + (14 if done else 0)
    what = "pressed in order: mint, with a green tick" if done else "to press: butter yellow"
    return svg(size, 2 * c + 14, "A round button of the grown-up gate that carries a number, " + what + ".", body)


def steps_hint():
    """Four bars that rise from small to big under an arrow: press the smallest number first."""
    colours = ["#FF8FB1", "#FF9F43", "#8FD3FF", "#C9A7FF"]
    body = '  <rect x="6" y="10" width="368" height="170" rx="40" fill="#FBE3C1"/>\n'
    for i, col in enumerate(colours):
        h = 34 + 30 * i
        x = 36 + 82 * i
        body += ('  <rect x="%s" y="%s" width="62" height="%s" rx="16" fill="#5B3A29" fill-opacity="0.18"/>\n'
                 % (fmt(x + 3), fmt(162 - h + 5), fmt(h)))
        body += ('  <rect class="line" x="%s" y="%s" width="62" height="%s" rx="16" fill="%s"/>\n'
                 % (fmt(x), fmt(162 - h), fmt(h), col))
        body += '  <rect class="shine" x="%s" y="%s" width="14" height="%s" rx="7"/>\n' % (
            fmt(x + 10), fmt(162 - h + 8), fmt(max(h - 22, 8)))
    arrow = "M 52 96 Q 150 84 300 34"
    body += '  <path d="%s" fill="none" stroke="#5B3A29" stroke-width="22" stroke-linecap="round"/>\n' % arrow
    body += '  <path d="%s" fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round"/>\n' % arrow
    body += ('  <path class="line" fill="#FFFFFF" stroke-width="6" '
             'd="M 280 18 L 336 20 L 312 70 Z"/>\n')
    return svg(380, 190, "Bars rising from small to big under an arrow: smallest number first, biggest last.", body)


def key(**kw):
    d = {"frame": 1}
    d.update(kw)
    return d


def layer(name, keys):
    return {"name": name, "keys": keys}


def layout():
    number_style = {"font": "main-bold", "size": 80, "color": "#FFFFFF", "outline": "#5B3A29", "outlineWidth": 7,
                    "align": "center", "width": 180, "height": 100}
    gate_layers = [
        layer("dim", [key(art="overlay_dim")]),
        layer("card", [key(art="overlay_card", x=80, y=276)]),
        layer("grownUp", [key(art="title_parents", x=210, y=440, scaleX=0.9, scaleY=0.9, mouseEnabled=False)]),
        layer("hint", [key(art="gate_hint", x=480, y=440, mouseEnabled=False)]),
    ]
    for i, (x, y) in enumerate(SLOTS, start=1):
        name = "number_%d" % i
        gate_layers.append(layer(name, [key(symbol="GateNumberButton", name=name, x=x, y=y)]))
    gate_layers.append(layer("close", [key(symbol="OverlayCloseButton", name="close", x=690, y=306)]))
    return {
        "art": {
            "gate_hint": {"origin": "center"},
            "gate_number": {"origin": [BUTTON_R + 8, BUTTON_R + 8]},
            "gate_number_done": {"origin": [BUTTON_R + 8, BUTTON_R + 8]},
        },
        "symbols": {
            "GrownUpGate": {"class": "GrownUpGate", "frames": 1, "layers": gate_layers},
            "GateNumberButton": {
                "frames": 2,
                "layers": [
                    layer("art", [key(art="gate_number"), key(frame=2, art="gate_number_done")]),
                    layer("number", [key(text="10", name="number_txt", x=-90, y=-58, mouseEnabled=False,
                                         style=number_style)]),
                ],
            },
        },
    }


def main():
    write("gate_number", number_button(False))
    write("gate_number_done", number_button(True))
    write("gate_hint", steps_hint())
    with open(LAYOUT, "w") as f:
        json.dump(layout(), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
