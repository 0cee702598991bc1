"""Writes the three product drawings: assets/art/products/*.svg and assets/layout/products.json.
Run from anywhere with python3; every picture is written afresh and stale ones are removed."""
import json, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import layout as L  # noqa: E402
import cake_shapes, cake_items, donut, cupcake  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART_DIR = os.path.join(ROOT, "assets", "art", "products")
LAYOUT = os.path.join(ROOT, "assets", "layout", "products.json")


def pictures():
    """(stem, Pic) for every picture the layout shows."""
    for shape in L.CAKE_SHAPES:
        for v in range(1, L.BASE_VARIANTS + 1):
            yield L.art_stem("cake", "base", v, shape), cake_shapes.cake_base(shape, v)
    for c, (part, draw, count) in cake_items.CATEGORIES.items():
        assert (part.capitalize(), count) == L.CAKE_CATS[c]
        for i in range(1, count + 1):
            for shape in L.CAKE_SHAPES:
                yield L.art_stem("cake", part, i, shape), draw(shape, i)
    for d in range(1, L.DONUTS + 1):
        yield L.art_stem("donut", "body", d), donut.body(d)
    for c, (part, draw, count) in donut.CATEGORIES.items():
        assert (part.capitalize(), count) == L.DONUT_CATS[c]
        for i in range(1, count + 1):
            for d in range(1, L.DONUTS + 1):
                yield L.art_stem("donut", part, i, d), draw(d, i)
    yield "products/cupcake_base", cupcake.base()
    for c, (part, draw, count) in cupcake.CATEGORIES.items():
        assert (part.capitalize(), count) == L.CUPCAKE_CATS[c]
        for i in range(1, count + 1):
            yield L.art_stem("cupcake", part, i), draw(i)


def dumps(layout):
    """The layout file, readable in a diff: one art entry and one keyframe per line."""
    out = ['{', '  "art": {']
    art = list(layout["art"].items())
    out += ['    %s: %s%s' % (json.dumps(k), json.dumps(v), "," if i < len(art) - 1 else "") for i, (k, v) in enumerate(art)]
    out += ['  },', '  "symbols": {']
    syms = list(layout["symbols"].items())
    for si, (name, s) in enumerate(syms):
        out.append('    %s: { "frames": %d, "layers": [' % (json.dumps(name), s["frames"]))
        for li, layer in enumerate(s["layers"]):
            out.append('      { "name": %s, "keys": [' % json.dumps(layer["name"]))
            keys = layer["keys"]
            out += ['        %s%s' % (json.dumps(k), "," if ki < len(keys) - 1 else "") for ki, k in enumerate(keys)]
            out.append('      ] }%s' % ("," if li < len(s["layers"]) - 1 else ""))
        out.append('    ] }%s' % ("," if si < len(syms) - 1 else ""))
    out += ['  }', '}']
    return "\n".join(out) + "\n"


def main():
    os.makedirs(ART_DIR, exist_ok=True)
    art, written, bounds = {}, set(), {}
    for stem, pic in pictures():
        text, origin, bb = pic.svg()
        name = stem.split("/", 1)[1]
        with open(os.path.join(ART_DIR, name + ".svg"), "w") as f:
            f.write(text)
        written.add(name + ".svg")
        art[stem] = {"origin": origin}
        bounds[stem] = bb
    for old in os.listdir(ART_DIR):
        if old.endswith(".svg") and old not in written:
            os.remove(os.path.join(ART_DIR, old))
    symbols = L.build()
    used = {k["art"] for s in symbols.values() for l in s.get("layers", []) for k in l["keys"] if "art" in k}
    assert used == set(art), sorted(used ^ set(art))
    with open(LAYOUT, "w") as f:
        f.write(dumps({"art": dict(sorted(art.items())), "symbols": symbols}))
    for prod, prefix in (("cake", "products/cake_"), ("donut", "products/donut_"), ("cupcake", "products/cupcake_")):
        bbs = [b for s, b in bounds.items() if s.startswith(prefix)]
        print("%-8s footprint x %d..%d  y %d..%d" % (prod, min(b[0] for b in bbs), max(b[2] for b in bbs),
                                                    min(b[1] for b in bbs), max(b[3] for b in bbs)))
    print("%d pictures, %d symbols" % (len(art), len(symbols)))


if __name__ == "__main__":
    main()
