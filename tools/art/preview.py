"""Lays sprites side by side on a 1280x720 view and screenshots it with the game.

    python3 tools/art/preview.py OUT.png [--scale S] [--bg #rrggbb] NAME...
"""
import json
import os
import subprocess
import sys

from pixels import ROOT, SPRITES


def size_of(name):
    ppu, rows, in_px = 16, [], False
    for line in open(os.path.join(SPRITES, name + '.txt')):
        line = line.rstrip('\n')
        if in_px:
            if line:
                rows.append(line)
        elif line.startswith('pixels:'):
            in_px = True
        elif line.startswith('pixelsPerUnit'):
            ppu = int(line.split('=')[1].split(';')[0])
    return len(rows[0]) / ppu, len(rows) / ppu


def main(argv):
    out, scale, bg, names = argv[0], 3.0, '#6fb0c8', []
    i = 1
    while i < len(argv):
        if argv[i] == '--scale':
            scale = float(argv[i + 1]); i += 2
        elif argv[i] == '--bg':
            bg = argv[i + 1]; i += 2
        else:
            names.append(argv[i]); i += 1
    objs = [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5.625, "backgroundColor": bg}]}]
    x, y, rowh = -9.5, 5.2, 0
    for n in names:
        w, h = size_of(n)
        w, h = w * scale, h * scale
        if x + w > 9.8:
            x, y, rowh = -9.5, y - rowh - 0.4, 0
        objs.append({"name": n, "position": [x + w / 2, y - h / 2],  "scale": [scale, scale, 1],
                     "components": [{"type": "SpriteRenderer", "sprite": n}]})
        x += w + 0.4
        rowh = max(rowh, h)
    scene = os.path.join(ROOT, 'tools', 'art', 'preview', 'sheet.json')
    json.dump({"objects": objs}, open(scene, 'w'), indent=1)
    subprocess.run([os.path.join(ROOT, 'build', 'ci', 'app', 'warpling'), '--headless', '--scene-file', scene,
                    '--frames', '3', '--screenshot', '2:' + out, '--data-dir', '/tmp/art_data'], check=True)


if __name__ == '__main__':
    main(sys.argv[1:])
