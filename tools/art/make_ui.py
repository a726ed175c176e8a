"""The interface skin: nine-sliced buttons and panel, level-button marks, arrows,
sound and music toggles, and the five thumb controls (white glyphs on a dark disc,
meant to be shown at about half opacity)."""
from pixels import Canvas, write

B4 = (4, 4, 4, 4)


def button(face, lit, lip, pressed=False, w=16, h=16):
    c = Canvas(w, h)
    top = 2 if pressed else 0
    c.rect(1, top + 1, w - 2, h - 2 - top - (1 if pressed else 3), face)
    c.light(face, lit, None)
    if not pressed:
        c.rect(1, h - 4, w - 2, 3, lip)
    c.outline('k')
    c.set(0, top, '.'); c.set(w - 1, top, '.'); c.set(0, h - 1, '.'); c.set(w - 1, h - 1, '.')
    return c


def locked_level_button():
    """A grey level button with a padlock on it, 24x24 and not nine-sliced, so that the
    lock keeps its shape on the square button; the level number sits on the lock's body."""
    c = button('n', 'N', 'K', w=24, h=24)
    lock = Canvas(24, 24)
    lock.hline(8, 15, 3, 'a')
    lock.set(7, 4, 'a'); lock.hline(8, 15, 4, 't'); lock.set(16, 4, 'T')
    for y in range(5, 7):
        lock.set(7, y, 'a'); lock.set(8, y, 't'); lock.set(15, y, 't'); lock.set(16, y, 'T')
    lock.rect(4, 7, 16, 10, 'u')
    lock.light('u', 'Y', 'U')
    lock.outline('k')
    c.blit(lock, 0, 0)
    return c


def toggle(face, lit, lip, lamp, pressed=False):
    """A switch 36x16 (the shape of the menu's toggles, not nine-sliced) with a lamp at
    its left end: lit gold when on, dark when off."""
    c = button(face, lit, lip, pressed, w=36, h=16)
    rows = (['.kkkk.', 'kYYuuk', 'kYuuuk', 'kuuuUk', 'kuuUUk', '.kkkk.'] if lamp == 'on' else
            ['.kkkk.', 'knnKKk', 'knKKKk', 'kKKKxk', 'kKKxxk', '.kkkk.'])
    c.blit(Canvas.of(rows), 3, 6 if pressed else 4)
    return c


def glyph(draw, size=24):
    c = Canvas(size, size)
    c.disc(size / 2, size / 2, size / 2 - 0.5, 'K'); c.disc(size / 2, size / 2, size / 2 - 0.5, 'k', ring=1)
    g = Canvas(size, size)
    draw(g)
    g.outline('k')
    c.blit(g, 0, 0)
    return c


def main():
    out = []
    W = lambda *a, **k: out.append(write(*a, **k))
    W('ui_button', button('v', 'p', 'V'), border=B4)
    W('ui_button_pressed', button('v', 'p', 'V', True), border=B4)
    W('ui_button_disabled', button('n', 'N', 'K'), border=B4)
    W('ui_level_button', button('c', 'i', 'C'), border=B4)
    W('ui_level_button_pressed', button('c', 'i', 'C', True), border=B4)
    W('ui_level_button_locked', locked_level_button())
    W('ui_toggle_on', toggle('g', 'l', 'G', 'on'))
    W('ui_toggle_on_pressed', toggle('g', 'l', 'G', 'on', True))
    W('ui_toggle_off', toggle('n', 'N', 'K', 'off'))
    W('ui_toggle_off_pressed', toggle('n', 'N', 'K', 'off', True))
    # panel: a dark slab with a lit rim
    p = Canvas(16, 16); p.rect(1, 1, 14, 14, 'K'); p.light('K', 'n', 'x'); p.outline('k')
    p.set(0, 0, '.'); p.set(15, 0, '.'); p.set(0, 15, '.'); p.set(15, 15, '.')
    W('ui_panel', p, border=B4)
    # lock 10x12 and collectible marker 8x8
    lock = Canvas.of("""
...kkkk...
..kNkkNk..
..kNk.kNk.
..kNk.kNk.
.kkkkkkkkk
.kuuuuuuuk
.kuYukuuUk
.kuuukuuUk
.kuuuuuuUk
.kUUUUUUUk
.kkkkkkkkk
..........
""")
    W('ui_lock', lock)
    W('ui_marker', Canvas.of(['..kkkk..', '.kuYuuk.', 'kuYuuuUk', 'kuuUUuUk', 'kuuUUuUk', 'kuuuuuUk', '.kUUUUk.', '..kkkk..']))
    W('ui_marker_empty', Canvas.of(['..kkkk..', '.kKKKKk.', 'kKnnnnKk', 'kKnKKnKk', 'kKnKKnKk', 'kKnnnnKk', '.kKKKKk.', '..kkkk..']))
    # a finished level's tick 9x8, and the level select's page dots 6x6 (this page lit)
    W('ui_done', Canvas.of(['.......kk', '......klk', 'kk...klGk', 'klk.klGk.', 'kglkgGk..', '.kggGk...', '..kGGk...', '...kk....']))
    W('ui_dot_on', Canvas.of(['.kkkk.', 'kYuuuk', 'kuuuUk', 'kuuuUk', 'kuUUUk', '.kkkk.']))
    W('ui_dot_off', Canvas.of(['.kkkk.', 'kNnnnk', 'knnnKk', 'knnnKk', 'knKKKk', '.kkkk.']))
    # arrows 16x16
    a = Canvas(16, 16)
    for y in range(2, 14):
        w = 7 - abs(y - 7.5) + 0.5
        a.hline(4, 4 + int(w), y, 'w')
    a.light('w', None, 'm'); a.outline('k')
    W('ui_arrow_right', a); W('ui_arrow_left', a.flip_x())
    # icons for the toggles, 16x16: a note and a speaker; "off" gets a red slash
    note = Canvas.of("""
................
.......wwwwww...
.......wwwwww...
.......w....w...
.......w....w...
.......w....w...
.......w....w...
.......w....w...
.......w....w...
....www...www...
...wwww..wwww...
...wwww..wwww...
....ww....ww....
................
................
................
""")
    speaker = Canvas.of("""
................
................
.......ww.......
......www...w...
.....wwww....w..
..wwwwwww..w.w..
..wwwwwww...w.w.
..wwwwwww...w.w.
..wwwwwww...w.w.
..wwwwwww..w.w..
.....wwww....w..
......www...w...
.......ww.......
................
................
................
""")
    for name, icon in (('music', note), ('sound', speaker)):
        on = icon.copy().light('w', None, 'm').outline('k')
        W('ui_%s_on' % name, on)
        off = icon.copy().replace('w', 'N').outline('k')
        for i in range(2, 14):
            off.set(i, i, 'r'); off.set(i + 1, i, 'r'); off.set(i - 1, i, 'k') if off.get(i - 1, i) == '.' else None
        W('ui_%s_off' % name, off)
    # pause icon
    pz = Canvas(16, 16); pz.rect(4, 3, 3, 10, 'w'); pz.rect(9, 3, 3, 10, 'w'); pz.outline('k')
    W('ui_pause', pz)
    # thumb controls, 24x24 (shown large: the picture is stretched over its rectangle)
    def left(g):
        for y in range(6, 18):
            g.hline(7 + int(abs(y - 11.5)), 15, y, 'w')
    W('ui_pad_left', glyph(left))
    W('ui_pad_right', glyph(left).flip_x())

    def jump(g):
        for y in range(5, 12):
            w = y - 5
            g.hline(12 - w, 11 + w, y, 'w')
        g.rect(10, 12, 4, 7, 'w')
    W('ui_pad_jump', glyph(jump))

    def warp(g):
        g.disc(12, 12, 6.5, 'p', ring=2)
        g.disc(12, 12, 2, 'w')
    W('ui_pad_warp', glyph(warp))

    def leave(g):
        # a way back: an arrow heading left out of an open doorway
        g.rect(12, 5, 6, 14, 'w'); g.rect(14, 7, 2, 10, '.')
        g.rect(9, 11, 6, 2, 'w')
        for d in range(4):
            g.vline(5 + d, 11 - d, 12 + d, 'w')
    W('ui_pad_leave', glyph(leave))
    # drawn opaque round every thumb control whatever its opacity: a dark and a light
    # ring, so one of them stands out on any ground (at least 4:1 either way)
    ring = Canvas(24, 24)
    ring.disc(12, 12, 11.5, 'k', ring=1)
    ring.disc(12, 12, 10.5, 'w', ring=1.2)
    W('ui_pad_ring', ring)
    # the "turn your phone" screen: a phone held upright, an arrow, the same phone sideways
    W('ui_turn_phone', Canvas.of("""
................................
..kkkkkkkk......................
.kwwwwwwwwk.....................
.kwkkkkkkwk.....................
.kwkNNNNkwk.......kkk...........
.kwkNNNNkwk......kyyyk..........
.kwkNNNNkwk.....kyk.kyk.........
.kwkNNNNkwk.....kyk..kyk........
.kwkNNNNkwk.....kk....kyk.......
.kwkNNNNkwk............kyk......
.kwkNNNNkwk...........kkykk.....
.kwkNNNNkwk..........kyyyyyk....
.kwkNNNNkwk...........kyyyk.....
.kwkNNNNkwk............kyk......
.kwkNNNNkwk.............k.......
.kwkkkkkkwk.....................
.kwwwkkwwwk..kkkkkkkkkkkkkkkkk..
.kwwwwwwwwk.kwwwwwwwwwwwwwwwwwk.
..kkkkkkkk..kwkkkkkkkkkkkkkkkwk.
............kwkNNNNNNNNNNNNNkwk.
............kwkNNNNNNNNNNNNNkwk.
............kwkkkkkkkkkkkkkkkwk.
............kwwwwwwwwwwwwwwwwwk.
.............kkkkkkkkkkkkkkkkk..
"""))
    # keyboard and gamepad focus: a light frame nine-sliced round the focused button,
    # drawn two pixels outside it
    W('ui_focus', Canvas.of("""
.kkkkkkkk.
kwwwwwwwmk
kwkkkkkkNk
kwk....kNk
kwk....kNk
kwk....kNk
kwk....kNk
kwkkkkkkNk
kmNNNNNNNk
.kkkkkkkk.
"""), border=(3, 3, 3, 3))
    # the interface's first names, still used by the menu scenes, get the same art
    import shutil, os
    from pixels import SPRITES
    for old, new in (('button', 'ui_button'), ('button_pressed', 'ui_button_pressed'),
                     ('button_disabled', 'ui_button_disabled'), ('level_button', 'ui_level_button'),
                     ('level_button_pressed', 'ui_level_button_pressed'), ('level_button_lock', 'ui_level_button_locked'),
                     ('collectible_marker', 'ui_marker'), ('toggle_on', 'ui_toggle_on'),
                     ('toggle_on_pressed', 'ui_toggle_on_pressed'), ('toggle_off', 'ui_toggle_off'),
                     ('toggle_off_pressed', 'ui_toggle_off_pressed')):
        shutil.copyfile(os.path.join(SPRITES, new + '.txt'), os.path.join(SPRITES, old + '.txt'))
    return out


if __name__ == '__main__':
    print(' '.join(main()))
