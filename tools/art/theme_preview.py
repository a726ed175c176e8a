"""Writes tools/art/preview/theme_<tileset>.json: a small built level in each world's
tiles and backdrop with a few things standing on it, to judge the look at phone size."""
import json
import os

from pixels import ROOT

ROWS = [
    "#####################",
    "#.......######......#",
    "#........####.......#",
    "#...................#",
    "#..............###..#",
    "#...##..............#",
    "#.........#.........#",
    "#........###...#....#",
    "#####...#####..#..###",
    "#####...#####..#..###",
    "#####################",
]
WORLDS = ['ground', 'cave', 'ice', 'factory', 'sky']


def scene(tileset, things=()):
    back = 'Backdrop' + tileset.capitalize()
    objs = [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5.625}]},
            {"template": back},
            {"name": "Ground", "position": [-10.5, 5.5],
             "components": [{"type": "Tilemap", "rows": ROWS, "tileSet": tileset}]}]
    for name, x, y in things:
        objs.append({"name": name, "position": [x, y],
                     "components": [{"type": "SpriteRenderer", "sprite": name, "sortingOrder": 5}]})
    return {"objects": objs}


if __name__ == '__main__':
    import sys
    extra = json.loads(sys.argv[1]) if len(sys.argv) > 1 else []
    for w in WORLDS:
        path = os.path.join(ROOT, 'tools', 'art', 'preview', 'theme_%s.json' % w)
        json.dump(scene(w, [tuple(t) for t in extra]), open(path, 'w'), indent=1)
