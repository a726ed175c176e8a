#!/usr/bin/env python3
"""Writes the placeholder sprites of the level mechanics into assets/sprites.

Plain shapes in distinct colours, so that a level reads before the art lands.
Run again after changing a shape; the art replaces these files later."""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sprites")


def write(name, w, h, colours, paint, ppu=16):
    rows = []
    for y in range(h):
        rows.append("".join(paint(x, y, w, h) for x in range(w)))
    with open(os.path.join(OUT, name + ".txt"), "w") as f:
        f.write("; placeholder art for the level mechanics (tools/make_mechanics_placeholders.py)\n")
        f.write(f"pixelsPerUnit = {ppu}\npalette:\n")
        for k, v in colours.items():
            f.write(f"{k} = {v}\n")
        f.write("pixels:\n" + "\n".join(rows) + "\n")


def box(edge="e", fill="f"):
    return lambda x, y, w, h: edge if x in (0, w - 1) or y in (0, h - 1) else fill


def disc(fill="f", edge="e"):
    def p(x, y, w, h):
        d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
        r = min(w, h) / 2
        return "." if d > r else (edge if d > r - 1.5 else fill)
    return p


def ring(fill="f"):
    def p(x, y, w, h):
        d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
        r = min(w, h) / 2
        return fill if r - 2 < d <= r else "."
    return p


def c(fill, edge):
    return {"f": fill, "e": edge}


write("teleporter", 16, 16, c("#b455ff", "#5a1f8c"), ring())
write("wall_teleporter", 8, 32, c("#d08bff", "#5a1f8c"), box())
write("no_tp_zone", 16, 16, c("#ff4f6d", "#8c1f33"), lambda x, y, w, h: "f" if (x + y) % 4 == 0 else ".")
write("diamond", 12, 12, c("#5ee8ff", "#1e7d8c"),
      lambda x, y, w, h: "f" if abs(x + 0.5 - w / 2) + abs(y + 0.5 - h / 2) <= w / 2 - 1 else ".")
for n in range(4):
    def door(x, y, w, h, n=n):
        if x in (0, w - 1) or y in (0, h - 1):
            return "e"
        for i in range(3):
            cy = 6 + i * 10
            if abs(x + 0.5 - w / 2) + abs(y + 0.5 - cy) <= 3:
                return "d" if i < n else "o"
        return "f"
    write(f"diamond_door_{n}", 16, 32, {"f": "#6b5a45", "e": "#2e261d", "d": "#5ee8ff", "o": "#3b3128"}, door)
write("door_panel", 8, 32, c("#9aa3ad", "#3d4249"), box())
write("door_frame", 16, 4, c("#55606b", "#2b3036"), box())
write("collectible", 12, 12, c("#ffd84a", "#8c6d12"), disc())
write("interruptor_up", 16, 6, c("#e84a4a", "#6b1d1d"), box())
write("interruptor_down", 16, 3, c("#4ae86b", "#1d6b2e"), box())
write("box", 16, 16, c("#b5813f", "#5c3e17"),
      lambda x, y, w, h: "e" if x in (0, w - 1) or y in (0, h - 1) or x == y or x == w - 1 - y else "f")
write("switch_block_on", 16, 16, c("#ff9f2e", "#8c4f0a"), box())
write("switch_block_off", 16, 16, c("#ff9f2e", "#8c4f0a"), box("e", "."))
write("switch_button_up", 16, 6, c("#ff9f2e", "#8c4f0a"), box())
write("switch_button_down", 16, 3, c("#ffd08c", "#8c4f0a"), box())
write("platform", 48, 8, c("#7a8c99", "#33404a"), box())
write("spiky_wheel", 16, 16, c("#c0c0c0", "#505050"),
      lambda x, y, w, h: "e" if (x + y) % 5 == 0 and disc()(x, y, w, h) != "." else disc()(x, y, w, h))
write("elevator", 48, 8, c("#4a7de8", "#1d336b"), box())
write("tower_left", 16, 32, c("#6b6b7a", "#2e2e36"), box())
write("tower_top", 16, 16, c("#6b6b7a", "#2e2e36"), box())
write("bullet", 6, 6, c("#ffef5e", "#8c7d12"), disc())
for n in range(3):
    def cracked(x, y, w, h, n=n):
        if x in (0, w - 1) or y in (0, h - 1):
            return "e"
        if n >= 1 and x == y:
            return "e"
        if n >= 2 and x == w - 1 - y:
            return "e"
        return "f"
    write(f"breakable_{n}", 16, 16, c("#a08060", "#40301f"), cracked)
write("chain_link", 4, 8, c("#8a8a8a", "#3a3a3a"), box())
write("trampoline", 16, 6, c("#3fd16b", "#1a5e2e"), box())
write("trampoline_pressed", 16, 3, c("#3fd16b", "#1a5e2e"), box())
write("orb", 16, 16, c("#ff5ec4", "#8c1f66"), disc())
write("wave", 32, 4, c("#ff9ee0", "#8c1f66"), box())
write("bubble", 8, 8, c("#9ee0ff", "#2e7d9e"), ring())
write("bubble_pop", 8, 8, c("#9ee0ff", "#2e7d9e"), lambda x, y, w, h: "f" if (x + y) % 3 == 0 else ".")
write("waypoint", 4, 4, c("#ffffff", "#888888"), box())
