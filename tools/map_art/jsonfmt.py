"""Writes layout JSON readably: one keyframe per line."""
import json

ORDER = ["frame", "symbol", "art", "text", "name", "params", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible",
         "mouseEnabled", "mouseChildren", "style", "tween", "new"]

def ordered(key):
    return {k: key[k] for k in ORDER if k in key}

def dumps(layout):
    out = ['{']
    sections = []
    if "art" in layout:
        lines = ['  "art": {']
        items = list(layout["art"].items())
        for i, (k, v) in enumerate(items):
            lines.append('    %s: %s%s' % (json.dumps(k), json.dumps(v), "," if i < len(items) - 1 else ""))
        lines.append('  }')
        sections.append("\n".join(lines))
    lines = ['  "symbols": {']
    syms = list(layout["symbols"].items())
    for si, (name, s) in enumerate(syms):
        lines.append('    %s: {' % json.dumps(name))
        fields = []
        for f in ("class", "frames", "labels"):
            if f in s:
                fields.append('      %s: %s' % (json.dumps(f), json.dumps(s[f])))
        if s.get("layers"):
            ls = ['      "layers": [']
            for li, layer in enumerate(s["layers"]):
                ls.append('        { "name": %s, "keys": [' % json.dumps(layer["name"]))
                for ki, key in enumerate(layer["keys"]):
                    ls.append('          %s%s' % (json.dumps(ordered(key)), "," if ki < len(layer["keys"]) - 1 else ""))
                ls.append('        ] }%s' % ("," if li < len(s["layers"]) - 1 else ""))
            ls.append('      ]')
            fields.append("\n".join(ls))
        lines.append(",\n".join(fields))
        lines.append('    }%s' % ("," if si < len(syms) - 1 else ""))
    lines.append('  }')
    sections.append("\n".join(lines))
    out.append(",\n".join(sections))
    out.append('}')
    return "\n".join(out) + "\n"
