"""Ground tiles for the five worlds, 16 variants each, and their backdrops.

A tile is drawn from which of its four neighbours are solid (mask: 1 above, 2 right,
4 below, 8 left). Open sides get the ink rim, a lit inner line on the top and left
and a shaded one on the bottom and right; an open top gets the world's cap (grass,
moss, snow, hazard plate, cloud fluff); two open sides meeting round the corner.
The inside texture repeats every 16 pixels and is kept quiet so the mass reads as one.
"""
import random

from pixels import Canvas, write

N = 16


def noise(seed):
    r = random.Random(seed)
    return [[r.random() for _ in range(N)] for _ in range(N)]


THEMES = {
    # tile set: inside colours (base, speck dark, speck light), rim lit/shade, cap rows, hanging bits
    'ground': dict(base='e', dark='E', light='b', lit='b', shade='E', deep='d',
                   cap=['k', 'l', 'g', 'g', 'G'], drip='gG', drip_p=0.45),
    'cave': dict(base='q', dark='Q', light='M', lit='M', shade='Q', deep='x',
                 cap=['k', 'M', 'q', 'Q'], drip='Q', drip_p=0.25, gem='v'),
    'ice': dict(base='J', dark='h', light='j', lit='j', shade='h', deep='H',
                cap=['k', 'w', 'j', 'j', 'J'], drip='jJ', drip_p=0.3),
    'factory': dict(base='t', dark='T', light='a', lit='a', shade='T', deep='z',
                    cap=['k', 'a', 'u', 'u', 'k'], drip='', drip_p=0, plate=True),
    'sky': dict(base='f', dark='F', light='w', lit='w', shade='F', deep='B',
                cap=['k', 'w', 'f', 'f'], drip='', drip_p=0, fluffy=True),
}


def inside(t, name):
    c = Canvas(N, N, t['base'])
    nz = noise(name)
    if t.get('plate'):
        # riveted plates: a seam round each tile, rivets in the corners
        for i in range(N):
            c.set(i, 15, 'T'); c.set(15, i, 'T'); c.set(i, 0, 'a'); c.set(0, i, 'a')
        for x, y in ((2, 2), (13, 2), (2, 13), (13, 13)):
            c.set(x, y, 'z'); c.set(x - 1, y - 1, 'a') if False else None
        for y in range(4, 12):
            c.set(5 + (y % 2), y, 'T') if y in (6, 9) else None
        c.rect(4, 6, 8, 1, 'T'); c.rect(4, 9, 8, 1, 'a')
        return c
    for y in range(N):
        for x in range(N):
            v = nz[y][x]
            if v < 0.07:
                c.set(x, y, t['dark'])
                if t['base'] == 'e':
                    c.set(x + 1, y, t['dark'])        # pebbles two wide
            elif v > 0.96:
                c.set(x, y, t['light'])
    if t.get('fluffy'):
        c = Canvas(N, N, 'f')
        for x, y in ((3, 6), (10, 11)):
            c.hline(x, x + 2, y, 'F')
    if t['base'] == 'J':                                 # ice: a long crack
        for i in range(6):
            c.set(3 + i, 9 - i // 2, 'h')
        c.set(11, 4, 'j'); c.set(12, 4, 'j'); c.set(12, 5, 'j')
    if t.get('gem'):
        c.set(11, 10, 'v'); c.set(12, 10, 'p'); c.set(11, 11, 'V')
    if t['base'] == 'e':                                 # earth strata
        for x in range(N):
            if (x * 7) % 5 != 0:
                c.set(x, 10 + (x // 6) % 2, 'E' if c.get(x, 10) == 'e' else c.get(x, 10))
    return c


def tile(t, name, mask):
    up, right, down, left = mask & 1, mask & 2, mask & 4, mask & 8
    c = inside(t, name)
    capd = 0
    if not left:
        c.vline(0, 0, N - 1, 'k'); c.vline(1, 0, N - 1, t['lit'])
    if not right:
        c.vline(N - 1, 0, N - 1, 'k'); c.vline(N - 2, 0, N - 1, t['shade'])
    if not down:
        c.hline(0, N - 1, N - 1, 'k'); c.hline(0, N - 1, N - 2, t['deep'])
        if not left: c.set(0, N - 1, '.'); c.set(1, N - 1, 'k'); c.set(0, N - 2, 'k'); c.set(1, N - 2, t['deep'])
        if not right: c.set(N - 1, N - 1, '.'); c.set(N - 2, N - 1, 'k'); c.set(N - 1, N - 2, 'k')
        if left: c.set(0, N - 2, t['deep'])
    if not up:
        cap = t['cap']
        capd = len(cap)
        for y, ch in enumerate(cap):
            c.hline(0, N - 1, y, ch)
        r = random.Random(name + 'drip')
        for x in range(N):                               # tufts and drips hanging from the cap
            if t['drip'] and r.random() < t['drip_p']:
                n = 1 + (r.random() < 0.4)
                for k in range(n):
                    c.set(x, capd + k, t['drip'][min(k, len(t['drip']) - 1)])
        if t.get('fluffy'):                               # cloud bumps rise above the line
            for x in range(N):
                if (x // 4) % 2 == 0:
                    pass
        if not left:
            c.vline(0, 0, capd - 1, 'k')
            c.set(0, 0, '.'); c.set(1, 0, 'k'); c.set(0, 1, 'k')
        if not right:
            c.vline(N - 1, 0, capd - 1, 'k')
            c.set(N - 1, 0, '.'); c.set(N - 2, 0, 'k'); c.set(N - 1, 1, 'k')
    if not left and up:
        pass
    return c


def backdrops():
    W = 160
    out = []

    def sky(name, bands):
        # a tall gradient strip kept on the screen; bands dithered into each other
        c = Canvas(8, 48)
        h = 48 // len(bands)
        for i, ch in enumerate(bands):
            c.rect(0, i * h, 8, h + 1, ch)
        out.append(write(name, c, ppu=4))

    def ridge(name, height_of, ch, top=None, h=64, extra=None):
        c = Canvas(W, h)
        for x in range(W):
            y0 = int(h - height_of(x))
            c.vline(x, max(y0, 0), h - 1, ch)
            if top and 0 <= y0 < h:
                c.set(x, y0, top)
        if extra:
            extra(c)
        out.append(write(name, c, ppu=8, pivot=('0.5', '0')))

    import math
    wave = lambda a, b, c_, d: (lambda x: a + b * math.sin(x * 2 * math.pi / W * c_) + d * math.sin(x * 2 * math.pi / W * (c_ * 3 + 1)))

    # world 1: meadow
    sky('bg_ground_sky', ['1', '1', '1', '2', '2', '2'])
    ridge('bg_ground_far', wave(34, 8, 2, 3), '3')
    ridge('bg_ground_near', wave(20, 5, 3, 2.5), '4', top='g')
    # world 2: cave
    sky('bg_cave_sky', ['5', '5', '5', '6', '6', '5'])

    def stalactites(c):
        r = random.Random(2)
        for x in range(3, W, 11):
            n = r.randint(4, 16)
            for k in range(n):
                w = int((n - k) / n * 2.5)
                c.hline(x - w, x + w, k, 'Q')
    ridge('bg_cave_far', wave(22, 6, 3, 4), '6', extra=None)
    cav = Canvas(W, 40)
    stalactites(cav)
    out.append(write('bg_cave_roof', cav, ppu=8, pivot=('0.5', '1')))
    ridge('bg_cave_near', wave(14, 4, 5, 2), 'Q', top='q')
    # world 3: ice
    sky('bg_ice_sky', ['7', '7', '2', '2', 'j', 'j'])
    ridge('bg_ice_far', lambda x: 30 + 16 * abs(((x * 3) % W) / W * 2 - 1) ** 1.0 + 4 * math.sin(x / 7.0), '8', top='j')
    ridge('bg_ice_near', wave(16, 5, 4, 2), 'J', top='w')
    # world 4: factory
    sky('bg_factory_sky', ['9', '9', '9', '9', '9', '9'])  # the far buildings are '0': the sky keeps off it

    def stepped(blocks, default):
        """A skyline: the height of the block [a, b) that holds x."""
        def height(x):
            for a, b, h in blocks:
                if a <= x < b:
                    return h
            return default
        return height

    chimneys = stepped([(0, 24, 30), (24, 40, 20), (40, 52, 44), (52, 80, 26), (80, 92, 38), (92, 124, 22),
                        (124, 132, 50), (132, 160, 28)], 20)

    def windows(c):
        # rows of dark windows inside the buildings, now and then a lit one
        for x in range(3, W, 6):
            for y in range(20, 60, 6):
                if all(c.get(x + i, y + j) == '0' for i in (-1, 0, 1, 2) for j in (-2, 0, 1, 3)):
                    c.rect(x, y, 2, 2, 'U' if (x * 7 + y * 3) % 11 == 0 else '9')
    ridge('bg_factory_far', chimneys, '0', extra=windows)
    # the near layer: machines of many heights with gaps between, no lit top line,
    # so that it never reads as a floor under the level's own
    machines = stepped([(0, 10, 22), (10, 14, 0), (14, 30, 14), (30, 34, 30), (34, 50, 10), (50, 56, 0), (56, 64, 26),
                        (64, 84, 16), (84, 88, 34), (88, 102, 12), (102, 108, 0), (108, 126, 20), (126, 130, 28),
                        (130, 146, 8), (146, 152, 0), (152, 160, 18)], 0)

    def rivets(c):
        for x in range(2, W, 8):
            for y in range(4, c.h, 8):
                if c.get(x, y) == 'z' and c.get(x, y - 3) == 'z':
                    c.set(x, y, 'T')
    ridge('bg_factory_near', machines, 'z', extra=rivets)
    # world 5: sky
    sky('bg_sky_sky', ['%', '%', 'B', '$', '$', '@'])

    def clouds(ch, lit, seed, ys):
        def draw(c):
            r = random.Random(seed)
            for i in range(7):
                x = r.randint(0, W)
                y = r.choice(ys)
                for k in range(3):
                    for dx in (-W, 0, W):
                        c.disc(x + dx + k * 6, y - (k % 2) * 3, 5 + r.random() * 3, ch)
            for y in range(1, c.h):
                for x in range(W):
                    if c.get(x, y) == ch and c.get(x, y - 1) == '.':
                        c.set(x, y, lit)
        return draw
    # dusk clouds: the level's own ground is the white cloud, so the sky's clouds keep
    # to the evening's violets and stand back from it
    ridge('bg_sky_far', lambda x: 0, '.', h=48, extra=clouds('B', 'F', 5, [20, 26, 32]))
    ridge('bg_sky_near', lambda x: 6 + 2 * math.sin(x / 9.0), '%', h=40, extra=clouds('%', 'B', 9, [30, 34]))
    return out


def main():
    names = []
    for name, t in THEMES.items():
        for mask in range(16):
            names.append(write('%s_%d' % (name, mask), tile(t, name, mask)))
        names.append(write(name, tile(t, name, 15)))
    names += backdrops()
    return names


if __name__ == '__main__':
    print(' '.join(main()))
