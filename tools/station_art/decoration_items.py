"""What the three decoration screens list: per product its categories, the product picture of every item (the
tiles show the very pictures the product layers draw), what a tile draws under the item so it reads as "on the
cake", the category pictures of the bar, and the locks as stations/unlock_table.h gives them."""
import json, os, re, sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "product_art"))
import layout as PL  # noqa: E402  (the product layout's category names and item counts)

PRODUCTS_JSON = os.path.join(ROOT, "assets", "layout", "products.json")
UNLOCK_TABLE = os.path.join(ROOT, "stations", "unlock_table.h")


def _origins():
    with open(PRODUCTS_JSON) as f:
        return {stem: entry["origin"] for stem, entry in json.load(f)["art"].items()}


ORIGINS = _origins()


def bbox(stem):
    """The picture's extent around the product's registration point: (x0, y0, x1, y1)."""
    with open(os.path.join(ROOT, "assets", "art", stem + ".svg")) as f:
        head = f.read(400)
    m = re.search(r'width="([\d.]+)" height="([\d.]+)"', head)
    w, h = float(m.group(1)), float(m.group(2))
    ox, oy = ORIGINS[stem]
    return -ox, -oy, w - ox, h - oy


def union(boxes):
    return min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes)


def locks(name):
    """{(category, item): flag} of one table of stations/unlock_table.h (kCakeLocks, kCupcakeLocks, kDonutLocks)."""
    with open(UNLOCK_TABLE) as f:
        text = f.read()
    body = re.search(name + r"\[\]\s*=\s*\{(.*?)\};", text, re.S).group(1)
    return {(int(a), int(b)): int(k) for a, b, k in re.findall(r"\{\s*(\d+),\s*(\d+),\s*(\d+)\s*\}", body)}


class Category:
    """One category of a screen: its item pictures, what a tile draws under them and the box the tile fits.
    What lies under an item is cut to the card by the tile's clip, but it still counts in the tile's bounds
    (where a press by path aims), so it must not spill far past the card."""

    def __init__(self, items, under=(), fit="item", max_scale=0.75):
        self.items = items          # product art stems of items 1..n
        self.under = list(under)    # product art stems drawn under the item in a tile
        self.fit = fit              # "item": the tile frames the item; "all": the item with what lies under it
        self.max_scale = max_scale  # a single small thing is not blown up past this

    def frame(self, stem):
        boxes = [bbox(stem)] + ([bbox(u) for u in self.under] if self.fit == "all" else [])
        return union(boxes)


def _cake():
    base = "products/cake_base_1_round"
    cats = {1: Category([PL.art_stem("cake", "base", v, "round") for v in range(1, PL.BASE_VARIANTS + 1)], max_scale=0.36)}
    fits = {2: 0.5, 3: 0.6, 4: 0.62, 5: 0.62, 6: 0.7}
    for c, (part, count) in PL.CAKE_CATS.items():
        # candles and figures stand tall: the cake under them would spill far past the tile's card
        cats[c] = Category([PL.art_stem("cake", part.lower(), i, "round") for i in range(1, count + 1)],
                           [base] if c <= 4 else [], max_scale=fits[c])
    return cats


def _donut():
    body = "products/donut_body_1"
    cats = {}
    for c, (part, count) in PL.DONUT_CATS.items():
        cats[c] = Category([PL.art_stem("donut", part.lower(), i, 1) for i in range(1, count + 1)], [body],
                           fit="all" if c == 1 else "item", max_scale=0.62)
    return cats


def _cupcake():
    base, cream = "products/cupcake_base", "products/cupcake_cream_1"
    under = {1: [base], 2: [base], 3: [base, cream], 4: [], 5: []}
    cats = {}
    for c, (part, count) in PL.CUPCAKE_CATS.items():
        cats[c] = Category([PL.art_stem("cupcake", part.lower(), i) for i in range(1, count + 1)], under[c],
                           fit="all" if c <= 2 else "item", max_scale=0.75)
    return cats


# The category buttons' pictures: stems drawn one over the other (product pictures, or "icon_sprinkles" and
# "icon_candy" of this station), framed together.
ICONS = {
    "CakeDecoration": {1: ["products/cake_base_1_round"], 2: ["products/cupcake_cream_1"], 3: ["icon_sprinkles"],
                4: ["products/cupcake_fruit_1"], 5: ["products/cake_candle_2_round"], 6: ["products/cake_figure_4_round"]},
    "CupcakeDecoration": {1: ["products/cupcake_wrapper_2"], 2: ["products/cupcake_cream_1"], 3: ["icon_sprinkles"],
                    4: ["products/cupcake_fruit_1"], 5: ["products/cupcake_topper_2"]},
    "DonutDecoration": {1: ["products/donut_body_1", "products/donut_glaze_1_1"], 2: ["icon_sprinkles"],
                  3: ["products/donut_body_1", "products/donut_drizzle_1_1"], 4: ["products/cupcake_fruit_1"],
                  5: ["icon_candy"], 6: ["products/donut_figure_1_1"]},
}

# screen -> (product symbol, where it stands, its categories, its locks); the cupcake with its tallest topper
# is the tallest product, so it stands a little smaller to stay clear of the coin counter
PRODUCT_SCALE = {"CakeDecoration": 1, "CupcakeDecoration": 0.92, "DonutDecoration": 1}
SCREENS = {
    "CakeDecoration": ("CakeProduct", (470, 680), _cake(), locks("kCakeLocks")),
    "CupcakeDecoration": ("CupcakeProduct", (470, 660), _cupcake(), locks("kCupcakeLocks")),
    "DonutDecoration": ("DonutProduct", (470, 680), _donut(), locks("kDonutLocks")),
}
