"""Renders docs/palette.png with the game's own screenshot path: one large swatch per
colour, ramps as rows, laid out from assets/sprites/palette.txt."""
import json
import os
import subprocess

from pixels import ROOT

if __name__ == '__main__':
    scene = {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5.625, "backgroundColor": "#1a1626"}]},
        # palette.txt is 13x13 pixels: each pixel a swatch of 0.8 units
        {"name": "Swatches", "position": [0, 0], "scale": [13, 13, 1],
         "components": [{"type": "SpriteRenderer", "sprite": "palette"}]}]}
    path = os.path.join(ROOT, 'tools', 'art', 'preview', 'palette.json')
    json.dump(scene, open(path, 'w'), indent=1)
    subprocess.run([os.path.join(ROOT, 'build', 'ci', 'app', 'warpling'), '--headless', '--scene-file', path,
                    '--frames', '3', '--screenshot', '2:' + os.path.join(ROOT, 'docs', 'palette.png'),
                    '--data-dir', '/tmp/art_data'], check=True)
