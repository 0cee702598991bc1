"""The buy popup's item picture ("LockedItemPicture"): frame K draws the thing whose lock flag is K. One table for
every station that sells things; each adds the art of its flags here (flags as in stations/unlock_table.h)."""
from gen_layout import key, layer

LAST_FLAG = 82

# flag -> art stem (under assets/art/)
FLAG_ART = {
    # fruits 6..10 (fruit station)
    1: "fruit/whole_6", 2: "fruit/whole_7", 3: "fruit/whole_8", 4: "fruit/whole_9", 5: "fruit/whole_10",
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
