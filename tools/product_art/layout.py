"""The symbols of the three products: which picture each frame of each layer shows.

CakeProduct: cat_1 (CakeBase, 9 frames, one per recipe; first child = a 4-frame clip of base variants),
cat_2 .. cat_6 (items, then an empty frame; on an item frame the first child is a 9-frame clip, one per recipe).
DonutProduct: body (3 donuts), cat_1 .. cat_6 (items, then empty; first child a 3-frame clip, one per donut).
CupcakeProduct: base, cat_1 .. cat_5 (items as plain pictures, then empty)."""

# recipe number -> cake shape; recipes that are not cakes show the round cake
CAKE_SHAPES = ["round", "square", "heart", "tiers"]
RECIPE_SHAPE = {1: "round", 2: "round", 3: "square", 4: "round", 5: "round", 6: "heart", 7: "round", 8: "round", 9: "tiers"}

CAKE_CATS = {2: ("Cream", 8), 3: ("Sprinkle", 8), 4: ("Fruit", 7), 5: ("Candle", 8), 6: ("Figure", 8)}
DONUT_CATS = {1: ("Glaze", 8), 2: ("Sprinkle", 12), 3: ("Drizzle", 8), 4: ("Fruit", 8), 5: ("Candy", 8), 6: ("Figure", 8)}
CUPCAKE_CATS = {1: ("Wrapper", 8), 2: ("Cream", 8), 3: ("Sprinkle", 8), 4: ("Fruit", 8), 5: ("Topper", 8)}
BASE_VARIANTS = 4
DONUTS = 3


def key(frame, **kw):
    k = {"frame": frame}
    k.update(kw)
    return k


def layer(name, keys):
    return {"name": name, "keys": keys}


def art_stem(kind, part, item, fit=None):
    """products/<kind>_<part>_<item>[_<fit>]: e.g. products/cake_cream_3_heart."""
    s = "products/%s_%s_%s" % (kind, part, item)
    return s + ("_" + str(fit) if fit is not None else "")


def build():
    sym = {}
    # ------------------------------------------------------------ cake
    for shape in CAKE_SHAPES:
        sym["CakeBase_" + shape] = {"frames": BASE_VARIANTS, "layers": [layer("cake", [
            key(v, art=art_stem("cake", "base", v, shape)) for v in range(1, BASE_VARIANTS + 1)])]}
    sym["CakeBase"] = {"frames": 9, "layers": [layer("variants", [
        key(r, symbol="CakeBase_" + RECIPE_SHAPE[r], name="variants", new=True) for r in range(1, 10)])]}
    cake_layers = [layer("cat_1", [key(1, symbol="CakeBase", name="cat_1")])]
    for c, (part, count) in CAKE_CATS.items():
        holder = "Cake%ss" % part
        for i in range(1, count + 1):
            sym["Cake%s_%d" % (part, i)] = {"frames": 9, "layers": [layer("fit", [
                key(r, art=art_stem("cake", part.lower(), i, RECIPE_SHAPE[r])) for r in range(1, 10)])]}
        sym[holder] = {"frames": count + 1, "layers": [layer("item", [
            key(i, symbol="Cake%s_%d" % (part, i), name="item") for i in range(1, count + 1)] + [key(count + 1)])]}
        cake_layers.append(layer("cat_%d" % c, [key(1, symbol=holder, name="cat_%d" % c)]))
    sym["CakeProduct"] = {"frames": 1, "layers": cake_layers}

    # ------------------------------------------------------------ donut
    sym["DonutBody"] = {"frames": DONUTS, "layers": [layer("donut", [
        key(d, art=art_stem("donut", "body", d)) for d in range(1, DONUTS + 1)])]}
    donut_layers = [layer("body", [key(1, symbol="DonutBody", name="body")])]
    for c, (part, count) in DONUT_CATS.items():
        holder = "Donut%ss" % part
        for i in range(1, count + 1):
            sym["Donut%s_%d" % (part, i)] = {"frames": DONUTS, "layers": [layer("fit", [
                key(d, art=art_stem("donut", part.lower(), i, d)) for d in range(1, DONUTS + 1)])]}
        sym[holder] = {"frames": count + 1, "layers": [layer("item", [
            key(i, symbol="Donut%s_%d" % (part, i), name="item") for i in range(1, count + 1)] + [key(count + 1)])]}
        donut_layers.append(layer("cat_%d" % c, [key(1, symbol=holder, name="cat_%d" % c)]))
    sym["DonutProduct"] = {"frames": 1, "layers": donut_layers}

    # ------------------------------------------------------------ cupcake
    cup_layers = [layer("base", [key(1, art="products/cupcake_base", name="base")])]
    for c, (part, count) in CUPCAKE_CATS.items():
        holder = "Cupcake%ss" % part
        sym[holder] = {"frames": count + 1, "layers": [layer("item", [
            key(i, art=art_stem("cupcake", part.lower(), i)) for i in range(1, count + 1)] + [key(count + 1)])]}
        cup_layers.append(layer("cat_%d" % c, [key(1, symbol=holder, name="cat_%d" % c)]))
    sym["CupcakeProduct"] = {"frames": 1, "layers": cup_layers}
    return sym
