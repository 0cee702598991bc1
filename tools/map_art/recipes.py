"""The nine recipes' looks: which template, and its parameters in colour and greyed (locked)."""

KIND = {1: "cake", 2: "donut", 3: "cake", 4: "cupcake", 5: "donut", 6: "cake", 7: "cupcake", 8: "donut", 9: "cake"}

RIMS = {  # rim, rim shade, pastel inside
    1: ("#7ED6B3", "#5FBF98", "#E6F8F0"),
    2: ("#8FD3FF", "#6DB8EA", "#E8F6FF"),
    3: ("#FFD66B", "#F0B93F", "#FFF6D6"),
    4: ("#FF8FB1", "#F26C93", "#FFEAF1"),
    5: ("#C9A7FF", "#A883EE", "#F3ECFF"),
    6: ("#E8414F", "#C8323F", "#FFE9EB"),
    7: ("#6CC04A", "#58A63A", "#EAF7E3"),
    8: ("#FF9F43", "#E8842A", "#FFEFDD"),
    9: ("#8FD3FF", "#6DB8EA", "#F3ECFF"),
}

RAINBOW = {"sp1": "#FFFFFF", "sp2": "#8FD3FF", "sp3": "#FFD66B", "sp4": "#7ED6B3"}

DEFAULTS = {
    "cake": {"disc": 1, "rim": "#7ED6B3", "rimDark": "#5FBF98", "inner": "#E6F8F0", "line": "#5B3A29",
             "plate": "#FFFFFF", "sponge": "#FFE3A3", "spongeDark": "#F5C97A", "filling": "#FF8FB1",
             "cream": "#FF8FB1", "creamDark": "#F26C93", "fruit": "#E8414F", "fruitDark": "#B5292F",
             "fruitLight": "#FFE7A0", "leaf": "#6CC04A", "sp1": "#FFFFFF", "sp2": "#8FD3FF", "sp3": "#FFD66B",
             "sp4": "#7ED6B3", "sprinkles": 0, "strawberry": 1, "cherry": 0, "kiwi": 0, "berries": 0,
             "candle": 0, "candleColour": "#8FD3FF", "flame": "#FFB347", "dollops": 1, "dollop": "#FFFFFF"},
    "donut": {"disc": 1, "rim": "#8FD3FF", "rimDark": "#6DB8EA", "inner": "#E8F6FF", "line": "#5B3A29",
              "dough": "#F2B56B", "doughDark": "#D98E45", "glaze": "#FF8FB1", "glazeDark": "#F26C93",
              "hole": "#E8F6FF", "sp1": "#FFFFFF", "sp2": "#8FD3FF", "sp3": "#FFD66B", "sp4": "#7ED6B3",
              "sprinkles": 1, "pearls": 0, "drizzle": 0, "drizzleColour": "#FFFFFF"},
    "cupcake": {"disc": 1, "rim": "#FF8FB1", "rimDark": "#F26C93", "inner": "#FFEAF1", "line": "#5B3A29",
                "liner": "#8FD3FF", "linerDark": "#6DB8EA", "cream": "#C9A7FF", "creamDark": "#A883EE",
                "fruit": "#E8414F", "fruitDark": "#FF9F43", "fruitLight": "#FFF4E0", "leaf": "#6CC04A",
                "sp1": "#FFFFFF", "sp2": "#8FD3FF", "sp3": "#FFD66B", "sp4": "#7ED6B3", "sprinkles": 1,
                "cherry": 1, "orange": 0},
}

# What makes each recipe its own: frosting colour, fruit, sprinkles.
LOOK = {
    1: {"sponge": "#FFE3A3", "spongeDark": "#F5C97A", "filling": "#FF8FB1", "cream": "#FF8FB1", "creamDark": "#F26C93",
        "strawberry": 1, "dollops": 1, "sprinkles": 0},
    3: {"sponge": "#A0623A", "spongeDark": "#7B4A2E", "filling": "#FFF4E0", "cream": "#7B4A2E", "creamDark": "#5E3620",
        "strawberry": 0, "cherry": 1, "dollops": 0, "sprinkles": 1, "fruit": "#E8414F", "sp1": "#FF8FB1",
        "sp2": "#8FD3FF", "sp3": "#FFD66B", "sp4": "#7ED6B3"},
    6: {"sponge": "#FFE3A3", "spongeDark": "#F5C97A", "filling": "#7ED6B3", "cream": "#7ED6B3", "creamDark": "#57BE97",
        "strawberry": 0, "kiwi": 1, "dollops": 1, "sprinkles": 0, "fruit": "#9BD34A", "fruitDark": "#8A5A36",
        "fruitLight": "#F4F7D0"},
    9: {"sponge": "#FFC1D3", "spongeDark": "#F29DB7", "filling": "#C9A7FF", "cream": "#C9A7FF", "creamDark": "#A883EE",
        "strawberry": 0, "berries": 1, "candle": 1, "dollops": 0, "sprinkles": 1, "fruit": "#5B7FE0",
        "fruitDark": "#2F4A9E", "sp1": "#FFFFFF", "sp2": "#FFD66B", "sp3": "#FF8FB1", "sp4": "#8FD3FF"},
    2: {"glaze": "#FF8FB1", "glazeDark": "#F26C93", "sprinkles": 1, "pearls": 0, "drizzle": 0},
    5: {"glaze": "#7B4A2E", "glazeDark": "#5E3620", "sprinkles": 0, "pearls": 0, "drizzle": 1, "drizzleColour": "#FFF4E0"},
    8: {"glaze": "#8FD3FF", "glazeDark": "#6DB8EA", "sprinkles": 0, "pearls": 1, "drizzle": 0,
        "sp1": "#FF8FB1", "sp2": "#FFD66B", "sp3": "#FFFFFF", "sp4": "#E8414F"},
    4: {"cream": "#C9A7FF", "creamDark": "#A883EE", "liner": "#8FD3FF", "linerDark": "#6DB8EA", "cherry": 1, "orange": 0,
        "sprinkles": 1},
    7: {"cream": "#FF9F43", "creamDark": "#E8842A", "liner": "#FF8FB1", "linerDark": "#F26C93", "cherry": 0, "orange": 1,
        "sprinkles": 0, "fruit": "#FFB347", "fruitDark": "#FF9F43", "fruitLight": "#FFF4E0"},
}

GREY = {
    "cake": {"rim": "#D5CFC9", "rimDark": "#C2BBB4", "inner": "#F2EFEB", "line": "#6E635B", "plate": "#F2F0EE",
             "sponge": "#D9D3CC", "spongeDark": "#C4BDB6", "filling": "#BDB6AF", "cream": "#CFC9C3",
             "creamDark": "#B8B1AA", "fruit": "#A9A199", "fruitDark": "#8E867F", "fruitLight": "#DCD7D1",
             "leaf": "#9E978F", "sp1": "#F2F0EE", "sp2": "#BDB6AF", "sp3": "#D9D3CC", "sp4": "#ADA69F",
             "candleColour": "#C4BDB6", "flame": "#DCD7D1", "dollop": "#F2F0EE"},
    "donut": {"rim": "#D5CFC9", "rimDark": "#C2BBB4", "inner": "#F2EFEB", "line": "#6E635B", "dough": "#D9D3CC",
              "doughDark": "#BDB6AF", "glaze": "#CFC9C3", "glazeDark": "#B8B1AA", "hole": "#ECE8E3",
              "sp1": "#F2F0EE", "sp2": "#BDB6AF", "sp3": "#E3DFDA", "sp4": "#ADA69F", "drizzleColour": "#EFECE8"},
    "cupcake": {"rim": "#D5CFC9", "rimDark": "#C2BBB4", "inner": "#F2EFEB", "line": "#6E635B", "liner": "#D9D3CC",
                "linerDark": "#C4BDB6", "cream": "#CFC9C3", "creamDark": "#B8B1AA", "fruit": "#A9A199",
                "fruitDark": "#BDB6AF", "fruitLight": "#E3DFDA", "leaf": "#9E978F", "sp1": "#F2F0EE",
                "sp2": "#BDB6AF", "sp3": "#E3DFDA", "sp4": "#ADA69F"},
}

def colour_params(n):
    kind = KIND[n]
    rim, rimDark, inner = RIMS[n]
    prm = {"rim": rim, "rimDark": rimDark, "inner": inner}
    prm.update(LOOK[n])
    if kind == "donut":
        prm["hole"] = inner
    return changed(kind, prm)

def grey_params(n):
    kind = KIND[n]
    prm = dict(LOOK[n])
    prm.update(GREY[kind])
    return changed(kind, prm)

def product_params(n, backdrop):
    """The product alone (no badge disc), large, for the popup."""
    kind = KIND[n]
    prm = dict(LOOK[n])
    prm["disc"] = 0
    if kind == "donut":
        prm["hole"] = backdrop
    return changed(kind, prm)

def changed(kind, prm):
    d = DEFAULTS[kind]
    out = {}
    for k, v in prm.items():
        assert k in d, (kind, k)
        if str(d[k]) != str(v):
            out[k] = v
    return out

def full(kind, prm):
    d = dict(DEFAULTS[kind]); d.update(prm); return d
