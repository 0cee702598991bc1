"""The buy popup's item picture ("LockedItemPicture"): frame K draws the thing whose lock flag is K. One table for
every station that sells things; each adds the art of its flags here (flags as in stations/unlock_table.h)."""
from gen_layout import key, layer

LAST_FLAG = 82

# flag -> art stem (under assets/art/)
FLAG_ART = {
    # fruits 6..10 (fruit station)
    1: "fruit/whole_6", 2: "fruit/whole_7", 3: "fruit/whole_8", 4: "fruit/whole_9", 5: "fruit/whole_10",
    # decoration items 6..38 (cake 6..15, cupcake 16..25, donut 26..38): their product pictures, framed for the
    # popup by tools/station_art/decoration.py; the cake's blueberries share flag 1 with the fruit shelf
    6: "decoration/pop_6", 7: "decoration/pop_7", 8: "decoration/pop_8", 9: "decoration/pop_9",
    10: "decoration/pop_10", 11: "decoration/pop_11", 12: "decoration/pop_12", 13: "decoration/pop_13",
    14: "decoration/pop_14", 15: "decoration/pop_15", 16: "decoration/pop_16", 17: "decoration/pop_17",
    18: "decoration/pop_18", 19: "decoration/pop_19", 20: "decoration/pop_20", 21: "decoration/pop_21",
    22: "decoration/pop_22", 23: "decoration/pop_23", 24: "decoration/pop_24", 25: "decoration/pop_25",
    26: "decoration/pop_26", 27: "decoration/pop_27", 28: "decoration/pop_28", 29: "decoration/pop_29",
    30: "decoration/pop_30", 31: "decoration/pop_31", 32: "decoration/pop_32", 33: "decoration/pop_33",
    34: "decoration/pop_34", 35: "decoration/pop_35", 36: "decoration/pop_36", 37: "decoration/pop_37",
    38: "decoration/pop_38",
    # box swatches 39..48 (boxing station: the last two colours of each box category), drawn by boxing.py
    39: "boxing/pop_39",
    40: "boxing/pop_40",
    41: "boxing/pop_41",
    42: "boxing/pop_42",
    43: "boxing/pop_43",
    44: "boxing/pop_44",
    45: "boxing/pop_45",
    46: "boxing/pop_46",
    47: "boxing/pop_47",
    48: "boxing/pop_48",
}


def locked_item_picture():
    keys, shown = [], None
    for k in range(1, LAST_FLAG + 1):
        stem = FLAG_ART.get(k)
        if stem != shown:
            keys.append(key(k, art=stem) if stem else key(k))
            shown = stem
    if not keys or keys[0]["frame"] != 1:
        keys.insert(0, key(1))
    return {"frames": LAST_FLAG, "layers": [layer("item", keys)]}
