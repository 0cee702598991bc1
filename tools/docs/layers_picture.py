#!/usr/bin/env python3
"""Draws docs/layers.svg from the source tree: one box per folder, lowest layer at the bottom, and an arrow
for every pair of folders where the upper one includes the lower one, labelled with the number of includes.
Run from anywhere with python3 after moving files between folders; the picture is checked in."""
import collections
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
# Bottom to top; folders on one row stand side by side and never include each other.
ROWS = [["runtime"], ["sound"], ["core"], ["services"], ["props"], ["screens"], ["stations", "minigames"],
        ["app"], ["monkey"], ["program"]]
WHAT = {
    "runtime": "platform layer and its sdl/ and headless/ backends",
    "sound": "the sound registry, sounds and their switches",
    "core": "Screen base, GameHost interface, progress, order",
    "services": "adverts, promotion feeds, house adverts, analytics names",
    "props": "small clips with frame scripts: coins, buttons, pictures",
    "screens": "title, level map, purchase popups, minigame picker",
    "stations": "kitchen stations, their kit",
    "minigames": "the five overlay games",
    "app": "the root document, the screen host, class bindings",
    "monkey": "random-event tester over the whole game",
    "program": "main(): options and run mode",
}
FOLDER_OF = {f: f for row in ROWS for f in row}


def includes():
    counts = collections.Counter()
    for folder in FOLDER_OF:
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                with open(os.path.join(base, name), encoding="utf-8") as f:
                    for m in re.finditer(r'^#include "([a-z_]+)/', f.read(), re.M):
                        to = m.group(1)
                        if to in FOLDER_OF and to != folder:
                            counts[(folder, to)] += 1
    return counts


def main():
    order = [f for row in ROWS for f in row]  # bottom first
    box_w, box_h, gap_y, left, top = 360, 50, 14, 30, 60
    height = top + len(ROWS) * (box_h + gap_y) + 70
    cell, mx = 40, left + box_w + 130
    width = mx + cell * len(order) + 30
    counts = includes()
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" font-family="sans-serif" '
           'font-size="12">', f'<rect width="{width}" height="{height}" fill="#fff8ec"/>',
           f'<text x="{left}" y="28" font-size="16" font-weight="bold" fill="#4a2f22">Layers: each folder includes '
           'only its own files and the folders below it</text>']
    ys = {}
    for r, row in enumerate(ROWS):
        y = top + (len(ROWS) - 1 - r) * (box_h + gap_y)
        w = (box_w - 12 * (len(row) - 1)) / len(row)
        for i, folder in enumerate(row):
            x = left + i * (w + 12)
            ys[folder] = y
            out.append(f'<rect x="{x:.0f}" y="{y}" width="{w:.0f}" height="{box_h}" rx="11" fill="#ffd9a8" '
                       'stroke="#4a2f22" stroke-width="2.5"/>')
            out.append(f'<text x="{x + 10:.0f}" y="{y + 20}" font-size="14" font-weight="bold" fill="#4a2f22">'
                       f'{folder}/</text>')
            text = WHAT[folder]
            out.append(f'<text x="{x + 10:.0f}" y="{y + 38}" font-size="10.5" fill="#4a2f22">{text[:62]}</text>')
    # The matrix: row = the folder that includes, column = the folder included, cell = number of #include lines.
    top_order = list(reversed(order))
    out.append(f'<text x="{mx}" y="{top - 12}" font-size="11" fill="#4a2f22">#include lines: row includes column'
               '</text>')
    for c, folder in enumerate(order):
        x = mx + c * cell + cell / 2
        out.append(f'<text transform="translate({x:.0f},{height - 30}) rotate(-40)" font-size="10.5" '
                   f'fill="#4a2f22">{folder}</text>')
    row_h = (len(ROWS) * (box_h + gap_y) - gap_y) / len(top_order)
    for r, a in enumerate(top_order):
        y = top + r * row_h - (box_h - row_h) / 2
        out.append(f'<text x="{mx - 8}" y="{y + box_h / 2 + 4:.0f}" font-size="11" text-anchor="end" fill="#4a2f22">'
                   f'{a}</text>')
        for c, b in enumerate(order):
            x = mx + c * cell
            n = counts.get((a, b), 0)
            below = order.index(b) < order.index(a) and not any(a in row and b in row for row in ROWS)
            fill = "#ffffff" if a == b else ("#f3e6d6" if below else "#e9e9e9")
            if n:
                fill = "#9fd8a6" if below else "#ff8f8f"
            out.append(f'<rect x="{x}" y="{y + (box_h - row_h) / 2 + 2:.0f}" width="{cell - 3}" height="{row_h - 4:.0f}" fill="{fill}" '
                       'stroke="#d8c4ad"/>')
            if n:
                out.append(f'<text x="{x + cell / 2 - 1:.0f}" y="{y + box_h / 2 + 4:.0f}" text-anchor="middle" '
                           f'font-size="12" fill="#1f3b22">{n}</text>')
    out.append("</svg>")
    path = os.path.join(ROOT, "docs", "layers.svg")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print(path)


if __name__ == "__main__":
    main()
