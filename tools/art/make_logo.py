"""The title logo: "Warpling" in the font's letters at twice their size, "Warp" in warp
violet and "ling" in the hero's orange, lit along their top and left edges, standing on a dark
extrusion with one ink outline round the whole; the dot of the i is a small teleporter.
Writes assets/sprites/ui_logo.txt (shown at a whole multiple of its size)."""
from pixels import Canvas, write
import make_font

SCALE = 3
DEPTH = 2          # pixels of extrusion under the letters
RAMPS = {'warp': ('p', 'v', 'V'), 'hero': ('y', 'o', 'O')}


def letter(ch, ramp):
    top, rows = make_font.G[ch]
    lit, face, shade = RAMPS[ramp]
    h = (top + len(rows)) * SCALE
    c = Canvas(len(rows[0]) * SCALE, h)
    for j, row in enumerate(rows):
        for i, p in enumerate(row):
            if p != '#':
                continue
            for dy in range(SCALE):
                y = (top + j) * SCALE + dy
                # The lower part of every letter, and its descender, in shade.
                k = face if y < 5 * SCALE else shade
                for dx in range(SCALE):
                    c.set(i * SCALE + dx, y, k)
    return c.light(face, lit, None).light(shade, None, None)


def main():
    word = [('W', 'warp'), ('a', 'warp'), ('r', 'warp'), ('p', 'warp'),
            ('l', 'hero'), ('i', 'hero'), ('n', 'hero'), ('g', 'hero')]
    letters = [(ch, letter(ch, ramp)) for ch, ramp in word]
    pad = 4   # room for the outline, the extrusion and the teleporter above the i
    w = sum(c.w for _, c in letters) + SCALE * (len(letters) - 1) + 2 * pad
    h = max(c.h for _, c in letters) + DEPTH + 1 + pad
    face = Canvas(w, h)
    x = pad
    for ch, c in letters:
        if ch == 'i':
            c.rect(0, 0, c.w, SCALE, '.')   # the dot becomes a teleporter
        face.blit(c, x, pad)
        if ch == 'i':
            ring = Canvas.of(['..vvvv..', '.vpppvV.', 'vp.ww.VV', 'vpwyywVV', 'vpwyywVV', 'vV.ww.VV', '.VVVVVV.', '..VVVV..'])
            face.blit(ring, x + c.w // 2 - 4, pad - 4)
        x += c.w + SCALE
    # The extrusion: the silhouette repeated below in shadow.
    out = Canvas(w, h)
    for d in range(DEPTH, 0, -1):
        for y in range(h):
            for i in range(w):
                if face.get(i, y) != '.':
                    out.set(i, y + d, 'K')
    out.blit(face, 0, 0)
    out.outline('k')
    write('ui_logo', out, note='ui_logo: the title logo')
    print('ui_logo: %dx%d' % (w, h))


if __name__ == '__main__':
    main()
