"""The counter's four customers (assets/art/counter/kid<k>_*.svg) and their body animations.

Each figure is four pictures that turn about their joints: the torso about the hips, the head (and the
closed-eye lids drawn over it for a blink) about the neck, each arm about its shoulder. The body symbol
places them frame by frame from pose(): a bouncing walk from the label "mers"; from "idle", a wave, a
slow sway with breathing and a few blinks; from "joy", the finished box held in both hands with a beaming
face and a little hop; from "carry", the same happy walk with the box. Every segment loops seamlessly: the script on a segment's last
frame sends it back before that frame is drawn, so the last frame repeats the first, and every motion has
a whole number of cycles in between. Coordinates are relative to the figure's registration point, the chest."""
import math, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "map_art"))
from common import svg, fmt, LINE  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "counter")

# (walk end, idle end) by figure: the walk is frames 1..walk end, the wait the frames after it.
LOOPS = {1: (22, 292), 2: (27, 323), 3: (29, 253), 4: (43, 240)}
# After the wait: the happy hop with the box ("joy") and the happy walk with it ("carry"), the same length for
# every figure.
JOY_FRAMES, CARRY_FRAMES = 31, 25


def segments(k):
    """(label, first frame, last frame) of each looping segment of figure k."""
    walk_end, idle_end = LOOPS[k]
    joy_end = idle_end + JOY_FRAMES
    return [("mers", 1, walk_end), ("idle", walk_end + 1, idle_end), ("joy", idle_end + 1, joy_end),
            ("carry", joy_end + 1, joy_end + CARRY_FRAMES)]


def segment_of(k, frame):
    for label, a, b in segments(k):
        if a <= frame <= b:
            return label, a, b
    raise ValueError("frame %d is past figure %d's body" % (frame, k))

HIP = (0.0, 200.0)      # torso pivot (chest-local)
NECK = (0.0, -45.0)     # head pivot
SHOULDER = 92.0         # arms hang from (+-92, -25)
SHOULDER_Y = -25.0

KIDS = {
    1: dict(skin="#FFDCC2", skinDark="#F2B899", hair="#E07A3F", hairDark="#B85A28", shirt="#FF8FB1",
            shirtDark="#F26C93", trim="#FFFFFF", cheek="#FF7FA0", extra="#FFD66B"),
    2: dict(skin="#8D5A3B", skinDark="#6E4129", hair="#2E1F18", hairDark="#1E140F", shirt="#7ED6B3",
            shirtDark="#5FBF98", trim="#FFD66B", cheek="#E8586E", extra="#FFD66B"),
    3: dict(skin="#C98B5B", skinDark="#A86E45", hair="#3A2418", hairDark="#24160F", shirt="#C9A7FF",
            shirtDark="#A883EE", trim="#FFD66B", cheek="#F0607A", extra="#FFD66B"),
    4: dict(skin="#F1C9A0", skinDark="#DCA77C", hair="#F2C14E", hairDark="#D9A22E", shirt="#FFD66B",
            shirtDark="#F0B93F", trim="#8FD3FF", cheek="#FF7FA0", extra="#E8414F"),
}


def write(name, text):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


# ---------------------------------------------------------------- pictures
# Head: 340 x 360, neck pivot at (170, 335), face centre (170, 225), radius 105.
HEAD_W, HEAD_H, HEAD_PIVOT = 340, 360, (170, 335)
FACE_C, FACE_R = (170, 225), 105
EYE_DX, EYE_Y = 40, 232


def face(k):
    c = KIDS[k]
    cx, cy = FACE_C
    out = []
    for s in (-1, 1):
        out.append('<circle class="line" cx="%s" cy="%s" r="22" fill="%s"/>' % (fmt(cx + s * 100), fmt(cy + 12), c["skin"]))
    out.append('<circle class="line" cx="%s" cy="%s" r="%s" fill="%s"/>' % (cx, cy, FACE_R, c["skin"]))
    out.append('<ellipse class="shine" cx="%s" cy="%s" rx="34" ry="18" transform="rotate(-30 %s %s)"/>' % (
        cx - 52, cy - 50, cx - 52, cy - 50))
    for s in (-1, 1):
        ex = cx + s * EYE_DX
        out.append('<ellipse cx="%s" cy="%s" rx="18" ry="23" fill="#3A2318"/>' % (ex, EYE_Y))
        out.append('<circle cx="%s" cy="%s" r="7.5" fill="#FFFFFF"/>' % (ex - 6, EYE_Y - 9))
        out.append('<circle cx="%s" cy="%s" r="3.5" fill="#FFFFFF"/>' % (ex + 7, EYE_Y + 9))
        out.append('<path class="line" d="M %s %s Q %s %s %s %s" fill="none" stroke-width="5"/>' % (
            ex - 15, EYE_Y - 34, ex, EYE_Y - 44 - (2 if s > 0 else 0), ex + 15, EYE_Y - 34))
        out.append('<ellipse cx="%s" cy="%s" rx="21" ry="12" fill="%s" fill-opacity="0.6"/>' % (
            cx + s * 70, cy + 45, c["cheek"]))
    out.append('<path class="line" d="M 163 262 Q 170 268 177 262" fill="none" stroke-width="5"/>')
    out.append('<path class="line" d="M 144 280 Q 170 312 196 280 Q 170 290 144 280 Z" fill="#C9384A"/>')
    out.append('<path d="M 158 294 Q 170 303 182 294 Q 170 290 158 294 Z" fill="#FF8FB1"/>')
    return "\n".join(out)


def hair_back(k):
    c = KIDS[k]
    if k == 1:  # two pigtails with bows
        out = []
        for s in (-1, 1):
            x = 170 + s * 128
            out.append('<ellipse class="line" cx="%s" cy="262" rx="36" ry="64" fill="%s" transform="rotate(%s %s 262)"/>' % (
                x, c["hair"], -s * 18, x))
            out.append('<path d="M %s 230 Q %s 262 %s 300" stroke="%s" stroke-width="6" fill="none" stroke-linecap="round"/>' % (
                x - s * 6, x + s * 6, x, c["hairDark"]))
        return "\n".join(out)
    if k == 3:  # two round buns on top and long hair behind
        out = ['<path class="line" d="M 62 240 C 40 320, 70 352, 112 344 L 228 344 C 270 352, 300 320, 278 240 Z" fill="%s"/>' % c["hair"]]
        for s in (-1, 1):
            x = 170 + s * 92
            out.append('<circle class="line" cx="%s" cy="118" r="44" fill="%s"/>' % (x, c["hair"]))
            out.append('<path d="M %s 100 Q %s 86 %s 104" stroke="%s" stroke-width="6" fill="none" stroke-linecap="round"/>' % (
                x - 22, x, x + 22, c["hairDark"]))
        return "\n".join(out)
    return ""


def hair_front(k):
    c = KIDS[k]
    if k == 1:
        out = ['<path class="line" d="M 64 238 C 52 118, 140 86, 170 88 C 200 86, 288 118, 276 238 '
               'C 264 200, 252 180, 234 170 Q 214 194 190 178 Q 170 198 150 178 Q 126 194 106 170 '
               'C 88 182, 76 204, 64 238 Z" fill="%s"/>' % c["hair"],
               '<ellipse class="shine" cx="128" cy="118" rx="34" ry="12" transform="rotate(-24 128 118)"/>']
        for s in (-1, 1):  # bows on the pigtails
            x, y = 170 + s * 112, 196
            for d in (-1, 1):
                out.append('<path class="line" d="M %s %s L %s %s Q %s %s %s %s Z" fill="%s"/>' % (
                    x, y, x + d * 34, y - 20, x + d * 42, y + 4, x + d * 32, y + 22, "#FF8FB1"))
            out.append('<circle class="line" cx="%s" cy="%s" r="11" fill="%s"/>' % (x, y + 1, "#E8414F"))
        return "\n".join(out)
    if k == 2:  # short curls
        out = ['<path class="line" d="M 68 222 C 58 112, 282 112, 272 222 C 250 178, 90 178, 68 222 Z" fill="%s"/>' % c["hair"]]
        for i in range(9):
            a = math.radians(196 + i * 18.5)
            out.append('<circle class="line" cx="%s" cy="%s" r="27" fill="%s"/>' % (
                fmt(170 + 98 * math.cos(a)), fmt(212 + 98 * math.sin(a)), c["hair"]))
        out.append('<ellipse class="shine" cx="128" cy="128" rx="26" ry="10" transform="rotate(-28 128 128)"/>')
        return "\n".join(out)
    if k == 3:  # side-swept fringe under a yellow hairband
        return ('<path class="line" d="M 66 240 C 58 118, 150 96, 190 100 C 252 104, 288 160, 274 240 '
                'C 252 192, 206 160, 152 166 C 112 170, 82 196, 66 240 Z" fill="%s"/>\n'
                '<path d="M 76 172 C 110 112, 230 112, 264 172" stroke="%s" stroke-width="24" fill="none" stroke-linecap="round"/>\n'
                '<path d="M 76 172 C 110 112, 230 112, 264 172" stroke="%s" stroke-width="13" fill="none" stroke-linecap="round"/>\n'
                '<ellipse class="shine" cx="122" cy="132" rx="22" ry="6" transform="rotate(-30 122 132)"/>'
                % (c["hair"], LINE, c["extra"]))
    # 4: blond tufts under a sky-blue cap, round glasses
    out = []
    for x, d in ((62, 1), (278, -1)):  # blond locks over the ears
        out.append('<path class="line" d="M %s 188 C %s 226, %s 258, %s 266 C %s 246, %s 222, %s 196 Z" fill="%s"/>' % (
            x, x - d * 4, x + d * 14, x + d * 30, x + d * 30, x + d * 40, x + d * 52, c["hair"]))
    out.append('<path class="line" d="M 62 196 C 60 86, 280 86, 278 196 Z" fill="#8FD3FF"/>')
    out.append('<path d="M 170 100 L 170 194" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % "#5FB6EA")
    out.append('<ellipse class="line" cx="170" cy="196" rx="124" ry="20" fill="#5FB6EA"/>')
    out.append('<circle class="line" cx="170" cy="96" r="11" fill="#E8414F"/>')
    out.append('<ellipse class="shine" cx="118" cy="128" rx="30" ry="11" transform="rotate(-30 118 128)"/>')
    return "\n".join(out)


def glasses(k):
    if k != 4:
        return ""
    out = []
    for s in (-1, 1):
        out.append('<circle cx="%s" cy="%s" r="31" fill="#FFFFFF" fill-opacity="0.22" stroke="%s" stroke-width="6"/>' % (
            170 + s * EYE_DX, EYE_Y, "#E8414F"))
    out.append('<path d="M 160 228 Q 170 220 180 228" stroke="#E8414F" stroke-width="6" fill="none" stroke-linecap="round"/>')
    return "\n".join(out)


def head_svg(k):
    body = "\n".join(p for p in (hair_back(k), face(k), hair_front(k), glasses(k)) if p)
    return svg(HEAD_W, HEAD_H, "customer %d: head" % k, body + "\n")


def lids_svg(k):
    """Closed eyes over the open ones, for a blink: the same size and pivot as the head."""
    c = KIDS[k]
    out = []
    for s in (-1, 1):
        ex = 170 + s * EYE_DX
        out.append('<ellipse cx="%s" cy="%s" rx="22" ry="27" fill="%s"/>' % (ex, EYE_Y, c["skin"]))
        out.append('<path class="line" d="M %s %s Q %s %s %s %s" fill="none" stroke-width="6"/>' % (
            ex - 17, EYE_Y - 2, ex, EYE_Y + 12, ex + 17, EYE_Y - 2))
    return svg(HEAD_W, HEAD_H, "customer %d: closed eyes" % k, "\n".join(out) + glasses(k) + "\n")


def joy_svg(k):
    """The beaming face over the everyday one: eyes closed in two happy arcs, rosier cheeks and a wide open
    smile. The same size and pivot as the head, so it follows the head's placement exactly."""
    c = KIDS[k]
    cx, cy = FACE_C
    out = []
    for s in (-1, 1):
        ex = cx + s * EYE_DX
        out.append('<ellipse cx="%s" cy="%s" rx="22" ry="27" fill="%s"/>' % (ex, EYE_Y, c["skin"]))
        out.append('<path class="line" d="M %s %s Q %s %s %s %s" fill="none" stroke-width="7"/>' % (
            ex - 18, EYE_Y + 6, ex, EYE_Y - 16, ex + 18, EYE_Y + 6))
        out.append('<ellipse cx="%s" cy="%s" rx="24" ry="14" fill="%s" fill-opacity="0.85"/>' % (
            cx + s * 70, cy + 42, c["cheek"]))
    out.append('<ellipse cx="170" cy="292" rx="34" ry="22" fill="%s"/>' % c["skin"])
    out.append('<path class="line" d="M 136 270 Q 170 274 204 270 Q 202 322 170 324 Q 138 322 136 270 Z" '
               'fill="#C9384A" stroke-width="5"/>')
    out.append('<path d="M 146 276 Q 170 279 194 276 L 192 286 Q 170 289 148 286 Z" fill="#FFFFFF"/>')
    out.append('<path d="M 152 308 Q 170 298 188 308 Q 180 318 170 318 Q 160 318 152 308 Z" fill="#FF8FB1"/>')
    return svg(HEAD_W, HEAD_H, "customer %d: beaming" % k, "\n".join(out) + glasses(k) + "\n")


# The finished box held in both hands in front of the chest, with the arms that hold it: drawn in chest-local
# coordinates shifted by BOX_SHIFT, turned about the hip like the torso. Skin and sleeve are parameters, so
# one picture serves the four figures.
BOX_W, BOX_H, BOX_SHIFT = 300, 250, (150, 75)
BOX_PIVOT = (HIP[0] + BOX_SHIFT[0], HIP[1] + BOX_SHIFT[1])


def carried_box_svg():
    ox, oy = BOX_SHIFT

    oy -= 28  # the box held high enough to show over the counter

    def p(x, y):
        return "%s %s" % (fmt(x + ox), fmt(y + oy))

    out = []
    for s in (-1, 1):  # upper arms from the shoulders out to the elbows, forearms in to the box's sides
        sh, el, ha = (s * SHOULDER, SHOULDER_Y + 4 + 28), (s * 126, 40), (s * 98, 58)
        path = "M %s L %s L %s" % (p(*sh), p(*el), p(*ha))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="42" stroke-linecap="round" '
                   'stroke-linejoin="round"/>' % (path, LINE))
        out.append('<path d="M %s L %s" fill="none" stroke="{{shirt}}" stroke-width="30" stroke-linecap="round"/>' % (
            p(*sh), p(s * 116, 30)))
        out.append('<path d="M %s L %s" fill="none" stroke="{{skin}}" stroke-width="26" stroke-linecap="round"/>' % (
            p(s * 122, 44), p(*ha)))
    # the box: a cream bakery box with a strawberry ribbon and a bow on its lid
    out.append('<rect class="line" x="%s" y="%s" width="176" height="128" rx="16" fill="#FFF4E0" stroke-width="6"/>' % (
        fmt(-88 + ox), fmt(-6 + oy)))
    out.append('<rect x="%s" y="%s" width="164" height="14" rx="6" fill="#F6D2B4"/>' % (fmt(-82 + ox), fmt(22 + oy)))
    out.append('<rect class="line" x="%s" y="%s" width="192" height="34" rx="12" fill="#FFFFFF" stroke-width="6"/>' % (
        fmt(-96 + ox), fmt(-20 + oy)))
    out.append('<rect x="%s" y="%s" width="26" height="160" fill="#E8414F"/>' % (fmt(-13 + ox), fmt(-20 + oy)))
    out.append('<path d="M %s L %s M %s L %s" stroke="%s" stroke-width="5" fill="none"/>' % (
        p(-13, -17), p(-13, 119), p(13, -17), p(13, 119), LINE))
    for s in (-1, 1):  # the bow's loops
        out.append('<path class="line" d="M %s C %s, %s, %s Z" fill="#FF8FB1" stroke-width="5"/>' % (
            p(0, -24), p(s * 46, -64), p(s * 60, -16), p(0, -24)))
    out.append('<circle class="line" cx="%s" cy="%s" r="13" fill="#E8414F" stroke-width="5"/>' % (fmt(ox), fmt(-24 + oy)))
    out.append('<ellipse class="shine" cx="%s" cy="%s" rx="30" ry="8"/>' % (fmt(-52 + ox), fmt(-4 + oy)))
    for s in (-1, 1):  # the hands over the box's sides
        out.append('<circle class="line" cx="%s" cy="%s" r="25" fill="{{skin}}"/>' % (fmt(s * 96 + ox), fmt(58 + oy)))
        out.append('<ellipse class="shine" cx="%s" cy="%s" rx="8" ry="5"/>' % (fmt(s * 96 - 8 + ox), fmt(50 + oy)))
    return svg(BOX_W, BOX_H, "customer: the finished box in both hands", "\n".join(out) + "\n")


# Torso: 280 x 380, hip pivot at (140, 280); shoulders at y 40, the neck from y 14.
TORSO_W, TORSO_H, TORSO_PIVOT = 280, 380, (140, 280)


def torso_svg(k):
    c = KIDS[k]
    out = ['<rect class="line" x="116" y="10" width="48" height="56" rx="18" fill="%s"/>' % c["skin"],
           '<path class="line" d="M 46 72 C 48 46, 78 38, 104 38 L 176 38 C 202 38, 232 46, 234 72 '
           'L 252 372 L 28 372 Z" fill="%s"/>' % c["shirt"],
           '<path d="M 200 60 C 214 120, 222 250, 226 360 L 244 360 L 232 80 Z" fill="%s" fill-opacity="0.55"/>' % c["shirtDark"],
           '<ellipse class="shine" cx="84" cy="100" rx="22" ry="44" transform="rotate(8 84 100)"/>']
    if k == 1:  # white round collar and a heart pocket
        for s in (-1, 1):
            out.append('<path class="line" d="M 140 44 Q %s 46 %s 66 Q %s 92 140 70 Z" fill="#FFFFFF"/>' % (
                140 + s * 48, 140 + s * 52, 140 + s * 22))
        out.append('<path class="line" d="M 140 156 C 120 138, 104 158, 122 174 L 140 190 L 158 174 '
                   'C 176 158, 160 138, 140 156 Z" fill="#E8414F"/>')
    elif k == 2:  # a yellow star on the T-shirt
        pts = []
        for i in range(10):
            r = 40 if i % 2 == 0 else 17
            a = math.radians(-90 + i * 36)
            pts.append("%s %s" % (fmt(140 + r * math.cos(a)), fmt(150 + r * math.sin(a))))
        out.append('<path class="line" d="M 128 40 Q 140 62 152 40" fill="none"/>')
        out.append('<path class="line" d="M %s Z" fill="%s" stroke-width="5"/>' % (" L ".join(pts), c["trim"]))
    elif k == 3:  # yellow collar and buttons
        out.append('<path class="line" d="M 104 40 Q 140 84 176 40 Z" fill="%s"/>' % c["trim"])
        for y in (110, 160, 210):
            out.append('<circle class="line" cx="140" cy="%s" r="9" fill="%s" stroke-width="4"/>' % (y, c["trim"]))
    else:  # sky-blue dungarees with two buttons
        out.append('<path class="line" d="M 74 150 L 206 150 L 214 372 L 66 372 Z" fill="%s"/>' % c["trim"])
        for s in (-1, 1):
            out.append('<path d="M %s 42 L %s 152" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % (
                140 + s * 50, 140 + s * 46, LINE))
            out.append('<path d="M %s 42 L %s 152" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % (
                140 + s * 50, 140 + s * 46, c["trim"]))
            out.append('<circle class="line" cx="%s" cy="158" r="10" fill="#FFD66B" stroke-width="4"/>' % (140 + s * 44))
        out.append('<rect class="line" x="112" y="196" width="56" height="44" rx="12" fill="#5FB6EA" stroke-width="5"/>')
    return svg(TORSO_W, TORSO_H, "customer %d: torso" % k, "\n".join(out) + "\n")


# Arm: 90 x 210, shoulder pivot at (45, 26); hanging straight down, the hand at (45, 172).
ARM_W, ARM_H, ARM_PIVOT = 90, 210, (45, 26)


def arm_svg(k):
    c = KIDS[k]
    sleeve = {1: 60, 2: 64, 3: 142, 4: 70}[k]
    out = ['<rect class="line" x="29" y="40" width="32" height="122" rx="16" fill="%s"/>' % c["skin"],
           '<rect class="line" x="15" y="6" width="60" height="%s" rx="26" fill="%s"/>' % (sleeve, c["shirt"]),
           '<circle class="line" cx="45" cy="172" r="26" fill="%s"/>' % c["skin"],
           '<path class="line" d="M 30 160 Q 26 150 36 148" fill="none" stroke-width="5"/>',
           '<ellipse class="shine" cx="36" cy="164" rx="9" ry="6"/>']
    if k == 3:
        out.insert(2, '<rect class="line" x="19" y="%s" width="52" height="16" rx="8" fill="%s"/>' % (sleeve - 14, c["trim"]))
    return svg(ARM_W, ARM_H, "customer %d: arm" % k, "\n".join(out) + "\n")


def write_pictures():
    for k in KIDS:
        write("kid%d_head" % k, head_svg(k))
        write("kid%d_lids" % k, lids_svg(k))
        write("kid%d_torso" % k, torso_svg(k))
        write("kid%d_arm" % k, arm_svg(k))
        write("kid%d_joy" % k, joy_svg(k))
    write("carried_box", carried_box_svg())


def art_table():
    t = {}
    for k in KIDS:
        t["counter/kid%d_head" % k] = {"origin": list(HEAD_PIVOT)}
        t["counter/kid%d_lids" % k] = {"origin": list(HEAD_PIVOT)}
        t["counter/kid%d_torso" % k] = {"origin": list(TORSO_PIVOT)}
        t["counter/kid%d_arm" % k] = {"origin": list(ARM_PIVOT)}
        t["counter/kid%d_joy" % k] = {"origin": list(HEAD_PIVOT)}
    t["counter/carried_box"] = {"origin": list(BOX_PIVOT), "params": box_params(1)}
    return t


def box_params(k):
    return {"skin": KIDS[k]["skin"], "shirt": KIDS[k]["shirt"]}


# ---------------------------------------------------------------- motion

def rot(p, deg):
    a = math.radians(deg)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


def smooth(u, a, b):
    """0 before a, 1 after b, eased between."""
    if u <= a:
        return 0.0
    if u >= b:
        return 1.0
    t = (u - a) / (b - a)
    return t * t * (3 - 2 * t)


WAVE_FRAMES = 48


def pose(k, frame):
    """Placements (x, y, rotation, scaleX, scaleY) of each part on one frame of figure k's body."""
    walk_end, idle_end = LOOPS[k]
    label, first, last = segment_of(k, frame)
    bob = sway = breath = head_tilt = 0.0
    arm_l = arm_r = 8.0  # how far each arm points outward, degrees
    if label == "joy":  # two little hops of delight, the head rocking
        t = (frame - first) / (last - first)
        bob = -16 * abs(math.sin(2 * math.pi * t))
        sway = 1.5 * math.sin(2 * math.pi * t)
        head_tilt = 5 * math.sin(2 * math.pi * t)
    elif label == "carry":  # the walk, carefully: smaller steps, no swinging arms
        t = (frame - first) / (last - first)
        bob = -12 * abs(math.sin(2 * math.pi * t))
        sway = 2.5 * math.sin(2 * math.pi * t)
        head_tilt = 3 * math.sin(2 * math.pi * t)
    elif frame <= walk_end:
        t = (frame - 1) / (walk_end - 1)
        s = math.sin(2 * math.pi * t)
        bob = -18 * abs(math.sin(2 * math.pi * t))
        sway = 3.5 * s
        head_tilt = -2.5 * s
        arm_l, arm_r = 8 + 16 * s, 8 - 16 * s
    else:
        n = idle_end - walk_end - 1
        u = frame - walk_end - 1
        cycles = max(1, round(n / 100))
        sway = 2.2 * math.sin(2 * math.pi * cycles * u / n)
        head_tilt = 3.0 * math.sin(2 * math.pi * cycles * u / n + math.pi / 3) - 1.5 * math.sin(math.pi / 3)
        breath = 0.018 * math.sin(2 * math.pi * max(1, round(n / 60)) * u / n)
        # A hello wave at the start of every wait.
        up = smooth(u, 2, 12) * (1 - smooth(u, WAVE_FRAMES - 10, WAVE_FRAMES))
        arm_r = 8 + up * (140 + 16 * math.sin(2 * math.pi * u / 12))
        head_tilt += up * -4
    sy = 1 + breath

    def attach(p, extra):
        rel = (p[0] - HIP[0], (p[1] - HIP[1]) * sy)
        q = rot(rel, sway)
        return (HIP[0] + q[0], HIP[1] + bob + q[1], sway + extra)

    hx, hy, hr = attach(NECK, head_tilt)
    lx, ly, lr = attach((-SHOULDER, SHOULDER_Y), arm_l)
    rx, ry, rr = attach((SHOULDER, SHOULDER_Y), -arm_r)
    return {
        "torso": (HIP[0], HIP[1] + bob, sway, 1.0, sy),
        "arm_l": (lx, ly, lr, -1.0, 1.0),
        "head": (hx, hy, hr, 1.0, 1.0),
        "arm_r": (rx, ry, rr, 1.0, 1.0),
    }


def blink_frames(k):
    walk_end, idle_end = LOOPS[k]
    n = idle_end - walk_end
    starts = [u for u in (WAVE_FRAMES + 20, WAVE_FRAMES + 110, WAVE_FRAMES + 190) if u + 5 < n]
    return [walk_end + 1 + u for u in starts]


TOL = (0.4, 0.4, 0.25, 0.002, 0.002)


def simplify(samples):
    """Keeps the frames where linear steps between kept frames stay within TOL of every sample."""
    keep = [0]
    i = 0
    while i < len(samples) - 1:
        j = i + 1
        while j + 1 < len(samples):
            ok = True
            f0, v0 = samples[i]
            f1, v1 = samples[j + 1]
            for m in range(i + 1, j + 1):
                fm, vm = samples[m]
                t = (fm - f0) / (f1 - f0)
                if any(abs(v0[c] + (v1[c] - v0[c]) * t - vm[c]) > TOL[c] for c in range(5)):
                    ok = False
                    break
            if not ok:
                break
            j += 1
        keep.append(j)
        i = j
    return [samples[m] for m in keep]


def placement(v):
    """Every field, always: a key that continues an object starts from the previous key's placement."""
    x, y, r, sx, sy = v
    return {"x": round(x, 1), "y": round(y, 1), "rotation": round(r, 2) + 0.0, "scaleX": round(sx, 4),
            "scaleY": round(sy, 4)}


def body_symbol(k):
    segs = segments(k)
    everyday = [(a, b) for label, a, b in segs if label in ("mers", "idle")]
    happy = [(a, b) for label, a, b in segs if label in ("joy", "carry")]

    def follow(part, art, spans, params=None, name=None):
        """Keys that place `art` as `part` is placed over the frames of `spans`."""
        keys = []
        for a, b in spans:
            kept = simplify([(f, pose(k, f)[part]) for f in range(a, b + 1)])
            for i, (f, v) in enumerate(kept):
                key = dict({"frame": f, "art": art}, **placement(v))
                if name:
                    key["name"] = name
                if params:
                    key["params"] = params
                if i < len(kept) - 1:
                    key["tween"] = "linear"
                keys.append(key)
        return keys

    layers = []
    for part in ("torso", "box", "arm_l", "head", "lids", "joy", "arm_r"):
        if part == "lids":
            keys = [{"frame": 1}]
            for b in blink_frames(k):
                for f in range(b, b + 4):
                    keys.append(dict({"frame": f, "art": "counter/kid%d_lids" % k}, **placement(pose(k, f)["head"])))
                keys.append({"frame": b + 4})
        elif part == "box":  # held only when happy, turning with the torso
            keys = [{"frame": 1}] + follow("torso", "counter/carried_box", happy, box_params(k), "box")
        elif part == "joy":  # the beaming face over the head, only when happy
            keys = [{"frame": 1}] + follow("head", "counter/kid%d_joy" % k, happy, name="joy")
        elif part == "torso":
            keys = follow(part, "counter/kid%d_torso" % k, everyday + happy)
        elif part == "head":
            keys = follow(part, "counter/kid%d_head" % k, everyday + happy)
        else:  # the arms hang free while the hands are empty; the box picture draws them while they hold it
            keys = follow(part, "counter/kid%d_arm" % k, everyday) + [{"frame": happy[0][0]}]
        layers.append({"name": part, "keys": keys})
    return {"class": "CustomerBody%d" % k, "frames": segs[-1][2], "labels": {label: a for label, a, _ in segs},
            "layers": layers}
