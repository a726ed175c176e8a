"""The hero: 13x16 pixels (0.8 x 1 units), facing right; the game mirrors it to face left.

Drawn as a head-and-body blob with a warp scarf and two short legs. Frames share the
upper body; the legs and a one-pixel bob make the motion.
"""
from pixels import Canvas, write

# Upper body, rows 0..11, facing right. Eyes look where it runs.
UPPER = """
.............
....kkkkk....
..kkyyyook...
.kyyyoooook..
.kyooooowkwk.
.kyooooowkwk.
.kyooooooooOk
.kooooooooOOk
..kOoooooOOk.
.kvvvvvvvvvk.
kvpvvvvvvVVk.
.kkOooooOOk..
"""

LEGS = {
    'stand': """
...kOOOOOk...
...kKk.kKk...
...kkk.kkk...
""",
    'run0': """
...kOOOOOk...
..kKk...kKk..
..kk.....kk..
""",
    'run1': """
...kOOOOOk...
...kKkkKk....
...kk..kk....
""",
    'run2': """
...kOOOOOk...
....kKKk.....
....kkkk.....
""",
    'tuck': """
...kKOOOKk...
....kkkkk....
.............
""",
    'spread': """
..kKOOOOOKk..
..kKk...kKk..
..kk.....kk..
""",
}


def frame(legs, bob=0, scarf=None, squash=False):
    up = Canvas.of(UPPER).rows()
    if squash:                      # landing: one row less of body, one more of width
        up = up[:6] + up[7:]
        up = ['.' * 13] + up
    if bob:
        up = ['.' * 13] * bob + up[:-bob] if False else ['.' * 13] * bob + up[bob:]
    rows = up + Canvas.of(LEGS[legs]).rows()
    rows = ['.' * 13] * (16 - len(rows)) + rows      # a full 16 rows: 1 unit tall
    c = Canvas.of(rows[-16:] if len(rows) > 16 else rows)
    if scarf == 'up':               # falling: the tail flies up
        c.set(0, 10, '.'); c.set(1, 10, 'k'); c.set(0, 9, 'k'); c.set(1, 9, 'p')
    if scarf == 'down':             # rising: the tail trails below
        c.set(0, 10, '.'); c.set(1, 10, 'k'); c.set(1, 11, 'p'); c.set(0, 11, 'k'); c.set(1, 12, 'k')
    if scarf == 'wave':
        c.set(0, 10, '.'); c.set(0, 9, 'k'); c.set(1, 9, 'v')
    return c


def bob_down(c):
    """Sink the upper body a pixel, keeping the feet planted."""
    rows = c.rows()
    upper, legs = rows[:12], rows[12:]
    upper = ['.' * 13] + upper[:-1]
    # the lost row was the body bottom: keep the hips
    return Canvas.of(upper[:12] + legs)


def main():
    names = []
    idle0 = frame('stand')
    idle1 = bob_down(frame('stand'))
    idle2 = frame('stand')
    idle2.set(8, 4, 'o'); idle2.set(10, 4, 'o'); idle2.set(8, 5, 'k'); idle2.set(10, 5, 'k')   # blink
    names += [write('hero_idle0', idle0), write('hero_idle1', idle1), write('hero_idle2', idle2)]
    # contact, down, pass; then the same with the scarf tail lifted the other way
    runs = [frame('run0'), bob_down(frame('run1', scarf='wave')), frame('run2'),
            frame('run0', scarf='wave'), bob_down(frame('run1')), frame('run2', scarf='wave')]
    for i, c in enumerate(runs):
        names.append(write('hero_run%d' % i, c))
    names.append(write('hero_rise', frame('tuck', scarf='down')))
    names.append(write('hero_fall', frame('spread', scarf='up')))
    land = frame('spread')
    rows = land.rows()
    land = Canvas.of(['.' * 13] + rows[:6] + rows[7:])
    names.append(write('hero_land', land))
    # After-image: a flat pale silhouette the game tints and fades.
    ghost = idle0.copy()
    for y in range(ghost.h):
        for x in range(ghost.w):
            if ghost.p[y][x] != '.':
                ghost.p[y][x] = 'w' if ghost.p[y][x] != 'k' else 'm'
    names.append(write('hero_ghost', ghost))
    # Bloodshed: three small bits in the hero's colours, 4x4 and 3x3.
    names.append(write('hero_bit0', Canvas.of(['.kk.', 'kork', 'kRrk', '.kk.'])))
    names.append(write('hero_bit1', Canvas.of(['kk.', 'kok', '.kk'])))
    names.append(write('hero_bit2', Canvas.of(['.k.', 'krk', '.k.'])))
    return names


if __name__ == '__main__':
    print(' '.join(main()))
