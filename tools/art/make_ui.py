"""The interface skin: nine-sliced buttons and panel, level-button marks, arrows,
sound and music toggles, and the five thumb controls (white glyphs on a dark disc,
meant to be shown at about half opacity)."""
from pixels import Canvas, write

B4 = (4, 4, 4, 4)


def button(face, lit, lip, pressed=False):
    c = Canvas(16, 16)
    top = 2 if pressed else 0
    c.rect(1, top + 1, 14, 14 - top - (1 if pressed else 3), face)
    c.light(face, lit, None)
    if not pressed:
        c.rect(1, 12, 14, 3, lip)
    c.outline('k')
    c.set(0, top, '.'); c.set(15, top, '.'); c.set(0, 15, '.'); c.set(15, 15, '.')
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
    W('ui_level_button_locked', button('n', 'N', 'K'), border=B4)
    W('ui_toggle_on', button('g', 'l', 'G'), border=B4)
    W('ui_toggle_on_pressed', button('g', 'l', 'G', True), border=B4)
    W('ui_toggle_off', button('n', 'N', 'K'), border=B4)
    W('ui_toggle_off_pressed', button('n', 'N', 'K', True), border=B4)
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
        g.disc(12, 12, 6.5, 'w', ring=2)
        g.rect(11, 4, 2, 8, 'w')
        g.rect(10, 4, 4, 2, '.') if False else None
    W('ui_pad_leave', glyph(leave))
    # the interface's first names, still used by the menu scenes, get the same art
    import shutil, os
    from pixels import SPRITES
    for old, new in (('button', 'ui_button'), ('button_pressed', 'ui_button_pressed'),
                     ('button_disabled', 'ui_button_disabled'), ('level_button', 'ui_level_button'),
                     ('level_button_pressed', 'ui_level_button_pressed'), ('level_button_lock', 'ui_level_button_locked'),
                     ('collectible_marker', 'ui_marker'), ('toggle_on', 'ui_toggle_on'),
                     ('toggle_on_pressed', 'ui_toggle_on_pressed'), ('toggle_off', 'ui_toggle_off'),
                     ('toggle_off_pressed', 'ui_toggle_off_pressed'), ('panel', 'ui_panel')):
        shutil.copyfile(os.path.join(SPRITES, new + '.txt'), os.path.join(SPRITES, old + '.txt'))
    return out


if __name__ == '__main__':
    print(' '.join(main()))
