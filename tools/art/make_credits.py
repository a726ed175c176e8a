"""The credits: who made the game and every library it ships with, with its licence,
rolling up over the sky world's sunset in the pixel font. Writes assets/scenes/Credit.json
and assets/animations/CreditRoll.json (the roll's climb, as long as the roll is tall, to
its end: the thanks and the logo held on the screen).
Edit the lines here and run this again."""
import json
import os

from pixels import ROOT

SPEED = 48            # reference pixels a second
END_BLOCK = 240       # the last lines' height: the thanks, a gap and the logo
START = 600           # the roll's top edge is this high on the screen when it begins
WIDTH = 680           # clear of the menu button in the corner

# (kind, text): kinds are styles below; 'gap' is space, 'logo' the title picture.
LINES = [
    ('logo', ''),
    ('small', 'A puzzle platformer with teleporters'),
    ('gap', 60),
    ('heading', 'Made by'),
    ('name', 'the Warpling team'),
    ('small', 'design, code, levels,'),
    ('small', 'pictures, sound and music'),
    ('gap', 60),
    ('heading', 'Built with'),
    ('gap', 10),
    ('name', 'SDL2 2.26'),
    ('small', 'Simple DirectMedia Layer'),
    ('small', '\u00a9 1997-2023 Sam Lantinga'),
    ('licence', 'zlib licence'),
    ('gap', 30),
    ('name', 'SDL2_mixer 2.6'),
    ('small', '\u00a9 1997-2022 Sam Lantinga'),
    ('licence', 'zlib licence'),
    ('gap', 30),
    ('name', 'SDL2_image 2.6'),
    ('small', '\u00a9 1997-2023 Sam Lantinga'),
    ('licence', 'zlib licence'),
    ('gap', 30),
    ('name', 'libpng'),
    ('small', '\u00a9 1995-2022 The PNG Reference'),
    ('small', 'Library Authors'),
    ('licence', 'PNG Reference Library License,'),
    ('licence', 'version 2'),
    ('gap', 30),
    ('name', 'zlib'),
    ('small', '\u00a9 1995-2022 Jean-loup Gailly'),
    ('small', 'and Mark Adler'),
    ('licence', 'zlib licence'),
    ('gap', 30),
    ('name', 'Box2D 2.4'),
    ('small', '\u00a9 2019 Erin Catto'),
    ('licence', 'MIT licence'),
    ('gap', 30),
    ('name', 'JSON for Modern C++ 3.11'),
    ('small', '\u00a9 2013-2022 Niels Lohmann'),
    ('licence', 'MIT licence'),
    ('gap', 30),
    ('name', 'The GNU C++ Library'),
    ('small', 'on the desktop'),
    ('small', '\u00a9 Free Software Foundation'),
    ('licence', 'GPL 3 with the GCC Runtime'),
    ('licence', 'Library Exception'),
    ('gap', 30),
    ('name', 'The GNU C Library'),
    ('small', 'on the desktop'),
    ('small', '\u00a9 Free Software Foundation'),
    ('licence', 'LGPL 2.1'),
    ('gap', 40),
    ('small', 'The licences in full come with the game'),
    ('small', '(THIRD-PARTY-LICENCES.md)'),
    ('gap', 80),
    ('heading', 'Thank you for playing'),
    ('gap', 20),
    ('logo', ''),
]   # the last three entries are END_BLOCK high

STYLES = {   # font size, box height, colour
    'heading': (56, 80, '#ffd23f'),
    'name': (44, 60, '#f4f4f0'),
    'small': (32, 44, '#f4f4f0'),
    'licence': (32, 44, '#c0faff'),
}
LOGO = (152 * 4, 31 * 4)


def main():
    children, y = [], 0
    for n, (kind, text) in enumerate(LINES):
        if kind == 'gap':
            y += text
            continue
        if kind == 'logo':
            w, h = LOGO
            children.append({"name": "Logo%d" % n, "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                 "offsetMin": [-w // 2, -y - h], "offsetMax": [w // 2, -y]},
                {"type": "Image", "sprite": "ui_logo", "raycastTarget": False}]})
            y += h + 16
            continue
        size, h, colour = STYLES[kind]
        children.append({"name": "Line%d" % n, "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
             "offsetMin": [0, -y - h], "offsetMax": [0, -y]},
            {"type": "TextLabel", "text": text, "fontSize": size, "color": colour, "outline": "#1a1626"}]})
        y += h
    height = y
    # The roll rises at one speed from START until its last lines (the thanks and
    # the logo) stand in the middle of a 16:9 screen, and stays there.
    end = height + (360 - END_BLOCK // 2)
    length = (end - START) / SPEED
    roll = {"defaultState": "Roll", "states": {"Roll": {"length": round(length, 3), "tracks": [
        {"property": "position", "keys": [[0, [0, START]], [round(length, 3), [0, end]]]}]}}}
    with open(os.path.join(ROOT, 'assets', 'animations', 'CreditRoll.json'), 'w') as f:
        f.write(json.dumps(roll, indent=1) + '\n')
    scene = {"objects": [
        {"template": "LevelServices"},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5.625, "backgroundColor": "#6a5aa8"}]},
        {"template": "BackdropSky"},
        {"name": "Clouds", "position": [-15, -3.625], "components": [{"type": "Tilemap", "tileSet": "sky", "rows":
            ["#" * 30] * 5}]},
        {"name": "ExitDoor", "position": [8.2, -2.625], "components": [
            {"type": "SpriteRenderer", "sprite": "mech_exit_open2", "sortingOrder": 1}]},
        {"name": "Hero", "position": [6.9, -3.125], "components": [
            {"type": "SpriteRenderer", "sprite": "hero_idle0", "sortingOrder": 5, "flipX": True},
            {"type": "Animator", "controller": "Player"}]},
        {"name": "Credit", "components": [{"type": "CreditManager"}, {"type": "CreditCanvasHandler"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Roll", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                 "offsetMin": [-WIDTH // 2, -height], "offsetMax": [WIDTH // 2, 0]},
                {"type": "Animator", "controller": "CreditRoll"}],
             "children": children},
            {"name": "menu", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [30, 30],
                 "offsetMax": [290, 120]},
                {"type": "Image", "sprite": "button"},
                {"type": "Button", "pressedSprite": "button_pressed", "disabledSprite": "button_disabled",
                 "onClick": [{"target": "Credit", "component": "CreditCanvasHandler", "operation": "SwitchScene"}]}],
             "children": [
                {"name": "menuText", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0],
                     "offsetMax": [0, 0]},
                    {"type": "TextLabel", "text": "Menu", "fontSize": 48}]}]}]}]}
    with open(os.path.join(ROOT, 'assets', 'scenes', 'Credit.json'), 'w', encoding='utf-8') as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + '\n')
    print('credits: %d px tall, %.1f s to their end' % (height, length))


if __name__ == '__main__':
    main()
