"""Decorations the layout places on the level map: art, bottom-centre place, scale, template parameters.
h is the drawn height (for keeping the scattered details clear of it), clear the radius kept clear."""
PINK = {"roof": "#FF8FB1", "roofDark": "#F26C93"}
TREE_ART = "map_tree"
HOUSE_ART = "map_house"

DECOR = [
    # meadow
    {"art": HOUSE_ART, "x": 652, "y": 1872, "scale": 0.9, "h": 184, "clear": 96,
     "params": {"roof": "#FF8FB1", "roofDark": "#F26C93", "wall": "#FFD66B", "wallDark": "#F0B93F"}},
    {"art": HOUSE_ART, "x": 128, "y": 1702, "scale": 0.85, "h": 174, "clear": 92,
     "params": {"roof": "#7ED6B3", "roofDark": "#57BE97", "wall": "#FF8FB1", "wallDark": "#F26C93"}},
    {"art": TREE_ART, "x": 108, "y": 1930, "scale": 0.9, "h": 180, "clear": 60,
     "params": {"candy": "#FFD66B", "swirl": "#FF9F43", "bow": "#E8414F"}},
    {"art": TREE_ART, "x": 742, "y": 2084, "scale": 0.95, "h": 190, "clear": 60,
     "params": {"candy": "#FF8FB1", "swirl": "#FFFFFF", "bow": "#8FD3FF"}},
    {"art": TREE_ART, "x": 728, "y": 1626, "scale": 0.9, "h": 180, "clear": 60,
     "params": {"candy": "#8FD3FF", "swirl": "#FFFFFF", "bow": "#FF8FB1"}},
    {"art": TREE_ART, "x": 372, "y": 2112, "scale": 0.82, "h": 164, "clear": 56,
     "params": {"candy": "#C9A7FF", "swirl": "#FFFFFF", "bow": "#FFD66B"}},
    # cream hills
    {"art": HOUSE_ART, "x": 682, "y": 1432, "scale": 0.85, "h": 174, "clear": 92,
     "params": {"roof": "#C9A7FF", "roofDark": "#A883EE", "wall": "#8FD3FF", "wallDark": "#6DB8EA"}},
    {"art": TREE_ART, "x": 148, "y": 1262, "scale": 0.9, "h": 180, "clear": 60,
     "params": {"candy": "#FF9F43", "swirl": "#FFD66B", "bow": "#7ED6B3"}},
    {"art": "map_cane", "x": 86, "y": 1420, "scale": 0.9, "h": 140, "clear": 40},
    {"art": HOUSE_ART, "x": 652, "y": 1042, "scale": 0.85, "h": 174, "clear": 92,
     "params": {"roof": "#7B4A2E", "roofDark": "#5E3620", "wall": "#FFF4E0", "wallDark": "#F5DDB8"}},
    {"art": TREE_ART, "x": 150, "y": 882, "scale": 0.9, "h": 180, "clear": 60,
     "params": {"candy": "#7ED6B3", "swirl": "#FFFFFF", "bow": "#C9A7FF"}},
    {"art": "map_cane", "x": 742, "y": 1230, "scale": 0.8, "h": 124, "clear": 36},
    # candy hills
    {"art": TREE_ART, "x": 706, "y": 646, "scale": 0.9, "h": 180, "clear": 60,
     "params": {"candy": "#E8414F", "swirl": "#FFFFFF", "bow": "#FFD66B"}},
    {"art": HOUSE_ART, "x": 532, "y": 646, "scale": 0.72, "h": 147, "clear": 76,
     "params": {"roof": "#FFD66B", "roofDark": "#F0B93F", "wall": "#C9A7FF", "wallDark": "#A883EE"}},
    {"art": TREE_ART, "x": 104, "y": 530, "scale": 0.85, "h": 170, "clear": 56,
     "params": {"candy": "#FF8FB1", "swirl": "#FFFFFF", "bow": "#7ED6B3"}},
    {"art": "map_cane", "x": 76, "y": 772, "scale": 0.85, "h": 130, "clear": 40},
]

# Animated pieces: symbol, place (centre), scale, mirrored.
ANIMATED = [
    {"symbol": "MapSun", "x": 118, "y": 128, "scale": 1.0},
    {"symbol": "MapBalloon", "x": 690, "y": 210, "scale": 0.9},
    {"symbol": "MapCloudDrift", "x": 300, "y": 96, "scale": 0.9},
    {"symbol": "MapCloudDrift", "x": 560, "y": 60, "scale": 0.7, "mirror": True},
    {"symbol": "MapCloudDrift", "x": 160, "y": 330, "scale": 0.75, "mirror": True},
    {"symbol": "MapCloudDrift", "x": 700, "y": 420, "scale": 0.65},
]
