"""Every item, mechanism and effect, at the sizes the game's templates expect.
Ink outline round each object, light from the top-left."""
from pixels import Canvas, write


def outlined(w, h, draw):
    c = Canvas(w, h)
    draw(c)
    return c.outline('k')


def main():
    out = []
    W = lambda *a, **k: out.append(write(*a, **k))

    # teleporter: a warp ring, spinning highlight (4 frames) and the arming look (pulsing, pale)
    for f in range(4):
        c = Canvas(16, 16)
        c.disc(8, 8, 7, 'V'); c.disc(8, 8, 6, 'v'); c.disc(8, 8, 3.6, 'V'); c.disc(8, 8, 2.6, 'p')
        for k, (x, y) in enumerate([(8, 2), (13, 8), (8, 13), (2, 8)]):
            if k == f:
                c.set(x, y, 'w'); c.set(x - 1 if k % 2 == 0 else x, y if k % 2 == 0 else y - 1, 'p')
        c.outline('k')
        W('mech_teleporter%d' % f, c)
    for f in range(2):
        c = Canvas(16, 16)
        c.disc(8, 8, 7, 'p' if f else 'v', ring=2); c.disc(8, 8, 3 + f, 'w' if f else 'p')
        c.outline('k')
        W('mech_teleporter_arm%d' % f, c)
    # wall teleporter: a slot 8x32 with a warp glow, two frames
    # It is as tall as its volume (3 units) and its pivot lies 1 unit to its right, so the
    # slot stands across the wall face where the volume is (the pair's Right is mirrored).
    for f in range(2):
        c = Canvas(8, 48)
        c.rect(1, 1, 6, 46, 'T'); c.rect(2, 2, 4, 44, 'V')
        for y in range(3, 45, 4):
            c.rect(3, y + (2 if f else 0), 2, 2, 'p' if (y // 4) % 2 else 'v')
        c.vline(1, 1, 46, 'a')
        c.outline('k'); W('mech_wall_teleporter%d' % f, c, pivot=(2.5, 0.5))
    # no-teleporter zone: a faint red hatch, see-through. The template scales it by 4 (its
    # volume is 4 x 4), so it is drawn 64 pixels a unit: 16 a unit on screen like the rest.
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            if (x + y) % 12 in (0, 1):
                c.set(x, y, 'r')
    c.rect(0, 0, 64, 2, 'R'); c.rect(0, 62, 64, 2, 'R'); c.rect(0, 0, 2, 64, 'R'); c.rect(62, 0, 2, 64, 'R')
    c.rect(2, 2, 60, 1, 'r'); c.rect(2, 2, 1, 60, 'r')
    W('mech_no_tp_zone', c, ppu=64)
    # diamond 12x12, a glint that runs across (3 frames)
    for f in range(3):
        c = Canvas(12, 12)
        for y in range(1, 11):
            half = (y - 1) + 1 if y <= 4 else (10 - y) * 4 // 6 + 1
            half = min(half, 5)
            c.hline(6 - half, 5 + half, y, 'c')
        c.light('c', 'i', 'C')
        c.hline(3, 8, 4, 'C')
        gx = [3, 5, 7][f]
        c.set(gx, 2 if f != 1 else 3, 'w'); c.set(gx, 3 if f != 1 else 2, 'w')
        c.outline('k'); W('item_diamond%d' % f, c)
    # diamond door 16x32: four counter lamps, and opening frames
    def gem_door(lit, open_rows=0):
        c = Canvas(16, 32)
        c.rect(1, 1, 14, 30, 'z'); c.rect(2, 2, 12, 28, 'T')
        c.light('T', 't', 'z')
        for i in range(3):
            y = 6 + i * 7
            c.rect(5, y, 6, 5, 'k')
            c.rect(6, y + 1, 4, 3, 'c' if i < lit else 'K')
            if i < lit:
                c.set(6, y + 1, 'i')
        c.rect(6, 27, 4, 2, 'u' if lit == 3 else 'U')
        if open_rows:
            c.rect(2, 31 - open_rows, 12, open_rows - 1, 'k') if False else None
            for y in range(2, 2 + open_rows):
                c.hline(2, 13, y, '.')
        c.outline('k')
        return c
    for n in range(4):
        W('mech_gem_door_%d' % n, gem_door(n))
    # opening: the door slides up into the ceiling
    for f, rows in enumerate([8, 16, 24]):
        c = gem_door(3)
        moved = Canvas(16, 32)
        for y in range(32 - rows):
            for x in range(16):
                moved.p[y][x] = c.p[y + rows][x]
        moved.rect(0, 0, 16, 1, 'k') if False else None
        W('mech_gem_door_open%d' % f, moved)
    # sliding door: frame 16x4, panel 8x32 with hazard stripes
    c = Canvas(16, 4); c.rect(0, 0, 16, 4, 'T'); c.hline(0, 15, 0, 'a'); c.hline(0, 15, 3, 'k'); c.rect(0, 0, 1, 4, 'k'); c.rect(15, 0, 1, 4, 'k')
    W('mech_slide_frame', c)
    c = Canvas(8, 32); c.rect(1, 0, 6, 32, 't'); c.light('t', 'a', 'T')
    for y in range(0, 32, 4):
        c.hline(2, 5, y + 1, 'u'); c.set(2 + (y // 4) % 4, y + 1, 'k')
    c.rect(0, 0, 1, 32, 'k'); c.rect(7, 0, 1, 32, 'k'); c.hline(0, 7, 31, 'k')
    W('mech_slide_panel', c)
    # collectible: a gold star coin 12x12, two frames (turning)
    for f in range(2):
        c = Canvas(12, 12)
        if f == 0:
            c.disc(6, 6, 5, 'u')
        else:
            c.rect(3, 1, 6, 10, 'u'); c.rect(2, 3, 8, 6, 'u')
        c.light('u', 'Y', 'U')
        star = [(6, 3), (5, 4), (6, 4), (7, 4), (4, 5), (5, 5), (6, 5), (7, 5), (8, 5), (5, 6), (6, 6), (7, 6), (5, 7), (7, 7)]
        for x, y in star:
            c.set(x if f == 0 else 6 + (x - 6) // 2, y + 1 if False else y, 'U')
        c.outline('k'); W('item_relic%d' % f, c)
    # pressure buttons: 16x6 up, 16x3 down
    def pad(h, cap):
        if h == 3:                 # pressed: the cap sunk to one row on its base
            c = Canvas(16, 3)
            c.hline(2, 13, 0, 'k'); c.hline(3, 12, 1, 'R' if cap == 'r' else 'U'); c.set(2, 1, 'k'); c.set(13, 1, 'k')
            c.hline(0, 15, 2, 'k'); c.hline(1, 14, 1, 'T') if False else None
            c.set(1, 1, 'k'); c.set(14, 1, 'k'); c.set(0, 2, 'k')
            return c
        c = Canvas(16, h)
        c.rect(1, h - 2, 14, 2, 'T')
        c.rect(3, 1, 10, h - 3, cap)
        c.light(cap, 's' if cap == 'r' else 'Y', 'R' if cap == 'r' else 'U')
        c.hline(0, 15, h - 1, 'k'); c.rect(0, h - 2, 1, 2, 'k'); c.rect(15, h - 2, 1, 2, 'k')
        c.hline(2, 13, 0, 'k'); c.vline(2, 0, h - 3, 'k'); c.vline(13, 0, h - 3, 'k')
        return c
    W('mech_pad_up', pad(6, 'r')); W('mech_pad_down', pad(3, 'r'))
    W('mech_switch_pad_up', pad(6, 'u')); W('mech_switch_pad_down', pad(3, 'u'))
    # box: a wooden crate
    c = Canvas(16, 16); c.rect(1, 1, 14, 14, 'e'); c.light('e', 'b', 'E')
    c.rect(3, 3, 10, 10, 'E'); c.rect(4, 4, 8, 8, 'e')
    for i in range(8):
        c.set(4 + i, 11 - i, 'b'); c.set(5 + i, 11 - i, 'E') if i < 7 else None
    c.outline('k'); W('mech_crate', c)
    # switch blocks: solid on, dashed ghost off
    c = Canvas(16, 16); c.rect(1, 1, 14, 14, 'u'); c.light('u', 'Y', 'U'); c.rect(5, 5, 6, 6, 'U'); c.rect(6, 6, 4, 4, 'Y')
    c.outline('k'); W('mech_switch_on', c)
    c = Canvas(16, 16)
    for i in range(16):
        if i % 4 < 2:
            for x, y in ((i, 0), (i, 15), (0, i), (15, i)):
                c.set(x, y, 'U')
    c.rect(6, 6, 4, 4, 'U')
    W('mech_switch_off', c)
    # platform 48x8 and elevator 48x8
    def slab(kind):
        c = Canvas(48, 8)
        c.rect(1, 1, 46, 6, 't'); c.light('t', 'a', 'T')
        for x in range(4, 46, 8):
            c.set(x, 3, 'z'); c.set(x, 4, 'T')
        if kind == 'lift':
            for x in range(2, 46, 4):
                c.set(x, 5, 'u'); c.set(x + 1, 5, 'k')
            c.rect(22, 2, 4, 3, 'r' if False else 'c')
        c.outline('k')
        return c
    W('mech_platform', slab('plain')); W('mech_lift', slab('lift'))
    c = Canvas(4, 4); c.rect(1, 1, 2, 2, 'N'); c.outline('K'); W('mech_rail_dot', c)
    # spiked wheel 16x16, two frames
    for f in range(2):
        c = Canvas(16, 16)
        import math
        for k in range(8):
            a = (k + 0.5 * f) * math.pi / 4
            for r in (6, 7):
                c.set(int(8 + r * math.cos(a)), int(8 + r * math.sin(a)), 'm')
        c.disc(8, 8, 5, 'T'); c.disc(8, 8, 3.5, 't'); c.disc(8, 8, 1.5, 'r')
        c.light('t', 'a', None)
        c.outline('k'); W('mech_saw%d' % f, c)
    # towers: left-firing 16x32, top-firing 16x16; bullet 6x6
    c = Canvas(16, 32); c.rect(2, 2, 12, 28, 'T'); c.light('T', 't', 'z')
    c.rect(0, 12, 6, 7, 'z'); c.rect(1, 13, 2, 5, 'k')
    c.rect(6, 4, 6, 3, 'r'); c.rect(6, 25, 6, 3, 'U')
    c.outline('k')
    c2 = Canvas(16, 32); c2.blit(c, 0, 0); W('mech_tower_left', c2)
    c = Canvas(16, 16); c.rect(2, 4, 12, 11, 'T'); c.light('T', 't', 'z'); c.rect(5, 0, 6, 5, 'z'); c.rect(6, 0, 4, 2, 'k')
    c.rect(5, 9, 6, 3, 'r'); c.outline('k'); W('mech_tower_top', c)
    c = Canvas(6, 6); c.disc(3, 3, 2, 'r'); c.set(2, 2, 's'); c.outline('k'); W('mech_shot', c)
    # breakable block, three damage stages
    for n in range(3):
        c = Canvas(16, 16); c.rect(1, 1, 14, 14, 'b'); c.light('b', 'Y', 'e')
        c.hline(1, 14, 8, 'e'); c.vline(8, 1, 7, 'e'); c.vline(4, 9, 14, 'e'); c.vline(11, 9, 14, 'e')
        cracks = [[], [(5, 3), (6, 4), (6, 5), (7, 6)], [(5, 3), (6, 4), (6, 5), (7, 6), (10, 10), (9, 11), (9, 12), (12, 4), (11, 5), (3, 11), (4, 12)]]
        for x, y in cracks[n]:
            c.set(x, y, 'k')
        if n == 2:
            c.set(14, 14, '.'); c.set(1, 1, '.'); c.set(13, 14, '.')
        c.outline('k'); W('mech_crumble_%d' % n, c)
    # chain link 4x8
    c = Canvas(4, 8); c.rect(0, 0, 4, 8, 'k'); c.rect(1, 1, 2, 6, 'N'); c.vline(1, 1, 6, 'm'); c.rect(2, 3, 1, 2, 'k')
    W('mech_link', c)
    # trampoline 16x6 up, 16x3 pressed
    c = Canvas(16, 6); c.hline(1, 14, 1, 'r'); c.hline(1, 14, 0, 'k'); c.hline(2, 13, 2, 'R')
    for x in (2, 6, 9, 13):
        c.set(x, 3, 'm'); c.set(x + (1 if x < 8 else -1), 4, 'N')
    c.hline(1, 14, 5, 'T'); c.set(0, 1, 'k'); c.set(15, 1, 'k'); c.set(0, 5, 'k'); c.set(15, 5, 'k')
    W('mech_spring_up', c)
    c = Canvas(16, 3); c.hline(0, 15, 0, 'k'); c.hline(1, 14, 0, 'r'); c.hline(1, 14, 1, 'R'); c.hline(0, 15, 2, 'T'); c.set(0, 1, 'k'); c.set(15, 1, 'k')
    W('mech_spring_down', c)
    # repulsor orb 16x16 (two frames) and its wave 32x4
    for f in range(2):
        c = Canvas(16, 16); c.disc(8, 8, 6, 'C'); c.disc(8, 8, 5 - f, 'c'); c.disc(7, 7, 2, 'i'); c.set(6, 6, 'w')
        c.outline('k'); W('mech_orb%d' % f, c)
    c = Canvas(32, 4)
    for x in range(32):
        y = 1 + (1 if (x // 4) % 2 else 0)
        c.set(x, y, 'i'); c.set(x, y + (1 if y == 1 else -1), 'c')
    W('mech_pulse', c)
    # bubble 8x8 and its pop
    c = Canvas(8, 8); c.disc(4, 4, 3.5, 'J', ring=1); c.set(2, 2, 'w'); c.set(3, 2, 'w'); c.set(2, 3, 'w'); W('mech_bubble', c)
    c = Canvas(8, 8)
    for x, y in ((0, 0), (7, 0), (0, 7), (7, 7), (3, 0), (0, 4), (7, 3), (4, 7)):
        c.set(x, y, 'J')
    W('mech_bubble_pop', c)
    # spikes 16x8; spear 4x16 and its socket 16x4
    c = Canvas(16, 8)
    for k in range(4):
        x0 = k * 4
        for y in range(1, 7):
            half = (y + 1) // 3
            c.hline(x0 + 2 - half, x0 + 1 + half, y, 'm')
        c.set(x0 + 1, 1, 'w'); c.vline(x0 + 1, 2, 5, 'w')
    c.hline(0, 15, 7, 'T'); c.outline('k')
    W('mech_spikes', c)
    c = Canvas(4, 16); c.rect(1, 0, 2, 4, 'm'); c.set(1, 0, 'w'); c.rect(1, 4, 2, 12, 'e'); c.vline(1, 4, 15, 'b')
    c2 = Canvas(4, 16); c2.blit(c, 0, 0); c2.outline('k'); W('mech_spear', c2)
    c = Canvas(16, 4); c.rect(0, 0, 16, 4, 'z'); c.hline(0, 15, 0, 'T'); c.rect(6, 0, 4, 2, 'k'); c.hline(0, 15, 3, 'k'); W('mech_spear_socket', c)
    # the socket's face glowing while a sprung spear arms: the tell before it strikes
    c = Canvas(16, 2); c.rect(0, 0, 16, 2, 'r'); c.hline(1, 14, 0, 's'); c.rect(6, 0, 4, 2, 'R'); W('mech_spear_warn', c)
    # shield 12x12: a pale gem bubble
    c = Canvas(12, 12); c.disc(6, 6, 5.5, 'c', ring=1.2); c.disc(6, 6, 4.3, 'i', ring=0.8); c.set(3, 3, 'w'); c.set(4, 2, 'w')
    W('item_shield', c)
    # exit door 16x32: closed, then three opening frames (light spilling out)
    def exit_door(open_w):
        c = Canvas(16, 32)
        c.rect(1, 3, 14, 28, 'E'); c.rect(3, 0, 10, 3, 'E')
        c.rect(3, 5, 10, 26, 'd')
        if open_w:
            c.rect(3, 5, 10, 26, 'Y'); c.rect(3, 5, 10, 2, 'u')
            c.rect(3, 5, 10 - open_w, 26, 'e'); c.vline(12 - open_w, 5, 30, 'k')
        else:
            c.rect(3, 5, 10, 26, 'e'); c.light('e', 'b', 'E')
            c.rect(10, 17, 2, 2, 'u')
        c.hline(0, 15, 31, 'k')
        c.outline('k')
        return c
    W('mech_exit_closed', exit_door(0))
    for f, w in enumerate([3, 6, 9]):
        W('mech_exit_open%d' % f, exit_door(w))
    # effects
    W('fx_dust', Canvas.of(['.m.', 'mwm', '.m.']))
    W('fx_bit', Canvas.of(['bE', 'Ed']))
    W('fx_spark', Canvas.of(['.p.', 'pwp', '.p.']))
    # a teleporter refused (inside a no-teleporter zone): a small warp ring struck through in red
    c = Canvas(14, 14)
    c.disc(7, 7, 6, 'v', ring=2)
    for i in range(2, 12):
        c.set(i, 13 - i, 'r'); c.set(i + 1, 13 - i, 'r')
    c.set(1, 12, 'R'); c.set(12, 1, 's')
    c.outline('k'); W('fx_refused', c)
    W('fx_burst', Canvas.of(['r..r.r', '.s..s.', 'r.ww..', '..ww.r', '.s..s.', 'r.r..r']))
    # the open switch block's first name, still written in levels built open, is the drawn block
    import os, shutil
    from pixels import SPRITES
    for old, new in (('switch_block_off', 'mech_switch_off'),):
        shutil.copyfile(os.path.join(SPRITES, new + '.txt'), os.path.join(SPRITES, old + '.txt'))
    return out


if __name__ == '__main__':
    print(' '.join(main()))
