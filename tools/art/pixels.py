"""Small pixel canvas and sprite-file writer shared by the art scripts.

The palette lives in assets/sprites/palette.txt (a sprite in its own right:
its palette block is the game's palette, its pixels are the swatch sheet).
Every picture the scripts write uses those characters and colours only.
"""
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPRITES = os.path.join(ROOT, 'assets', 'sprites')


def load_palette():
    pal, names = {}, {}
    path = os.path.join(SPRITES, 'palette.txt')
    if not os.path.exists(path):
        return pal, names
    with open(path) as f:
        in_pal = False
        for line in f:
            if line.startswith('palette:'):
                in_pal = True
                continue
            if line.startswith('pixels:'):
                break
            if in_pal and line.startswith(';   '):
                name = line[4:].strip()
            elif in_pal and '=' in line:
                m = re.match(r'(\S) = (#[0-9a-f]{6})$', line.strip())
                if m:
                    pal[m.group(1)] = m.group(2)
                    names[m.group(1)] = name
    return pal, names


PALETTE, NAMES = load_palette()


class Canvas:
    def __init__(self, w, h, fill='.'):
        self.w, self.h = w, h
        self.p = [[fill] * w for _ in range(h)]

    @staticmethod
    def of(rows):
        rows = [r for r in rows if r.strip() != ''] if isinstance(rows, list) else \
            [r.strip() for r in rows.strip('\n').split('\n')]
        w = len(rows[0])
        for i, r in enumerate(rows):
            assert len(r) == w, 'row %d is %d wide, not %d: %r' % (i, len(r), w, r)
        c = Canvas(w, len(rows))
        c.p = [list(r) for r in rows]
        return c

    def copy(self):
        c = Canvas(self.w, self.h)
        c.p = [row[:] for row in self.p]
        return c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.p[y][x]
        return '.'

    def set(self, x, y, ch):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[y][x] = ch

    def rect(self, x, y, w, h, ch):
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.set(i, j, ch)

    def hline(self, x0, x1, y, ch):
        for i in range(x0, x1 + 1):
            self.set(i, y, ch)

    def vline(self, x, y0, y1, ch):
        for j in range(y0, y1 + 1):
            self.set(x, j, ch)

    def disc(self, cx, cy, r, ch, ring=None):
        """Filled circle about a centre in pixel coordinates (may be x.5)."""
        for j in range(self.h):
            for i in range(self.w):
                d = ((i + 0.5 - cx) ** 2 + (j + 0.5 - cy) ** 2) ** 0.5
                if d <= r and (ring is None or d > r - ring):
                    self.set(i, j, ch)

    def blit(self, other, x, y):
        for j in range(other.h):
            for i in range(other.w):
                if other.p[j][i] != '.':
                    self.set(x + i, y + j, other.p[j][i])

    def replace(self, a, b):
        for row in self.p:
            for i, ch in enumerate(row):
                if ch == a:
                    row[i] = b
        return self

    def outline(self, ch='k'):
        """Ink round the silhouette: every empty pixel touching a filled one."""
        add = []
        for y in range(self.h):
            for x in range(self.w):
                if self.p[y][x] != '.':
                    continue
                if any(self.get(x + dx, y + dy) not in '.' + ch for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    add.append((x, y))
        for x, y in add:
            self.p[y][x] = ch
        return self

    def light(self, base, lit, shade, ink='k'):
        """Light from the top-left: pixels of `base` next to the edge on the top or left
        take `lit`, on the bottom or right `shade`."""
        out = self.copy()
        for y in range(self.h):
            for x in range(self.w):
                if self.p[y][x] != base:
                    continue
                edge = lambda dx, dy: self.get(x + dx, y + dy) in '.' + ink
                if lit and (edge(0, -1) or edge(-1, 0)):
                    out.p[y][x] = lit
                elif shade and (edge(0, 1) or edge(1, 0)):
                    out.p[y][x] = shade
        self.p = out.p
        return self

    def flip_x(self):
        c = self.copy()
        c.p = [row[::-1] for row in c.p]
        return c

    def rows(self):
        return [''.join(r) for r in self.p]


def write(name, canvas, pivot=None, border=None, ppu=16, note=None):
    rows = canvas.rows() if isinstance(canvas, Canvas) else Canvas.of(canvas).rows()
    used = sorted({ch for r in rows for ch in r if ch != '.'})
    for ch in used:
        assert ch in PALETTE, '%s: %r is not in the palette' % (name, ch)
    lines = ['; %s' % (note or name), '; drawn in tools/art, colours from the palette (docs/ART-STYLE.md)']
    if ppu != 16:
        lines.append('pixelsPerUnit = %d' % ppu)
    if pivot:
        lines.append('pivot = %s %s' % pivot)
    if border:
        lines.append('border = %d %d %d %d' % border)
    lines.append('palette:')
    for ch in used:
        lines.append('%s = %s' % (ch, PALETTE[ch]))
    lines.append('pixels:')
    lines += rows
    with open(os.path.join(SPRITES, name + '.txt'), 'w') as f:
        f.write('\n'.join(lines) + '\n')
    return name
