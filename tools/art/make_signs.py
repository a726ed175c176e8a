"""Teaching signs: a wooden board on a post showing a control as a two-frame
picture (up, then pressed), one set for each kind of device: the keyboard's
keys, the gamepad's buttons, the on-screen touch controls.

sign_<control>_<device><frame>, control: move, jump, warp, nowarp;
device: key, pad, touch; frame 0 and 1. 34x30 pixels, pivot at the foot of
the post, so a sign placed at floor height + 0 stands on the floor.
"""
from pixels import Canvas, write

W, H = 34, 30
PANEL_H = 22

# 3x5 letters for the pictures
LETTERS = {
    'A': ['.k.', 'k.k', 'kkk', 'k.k', 'k.k'],
    'X': ['k.k', 'k.k', '.k.', 'k.k', 'k.k'],
    'C': ['.kk', 'k..', 'k..', 'k..', '.kk'],
}


def letter(c, ch, x, y, ink='k'):
    for j, row in enumerate(LETTERS[ch]):
        for i, p in enumerate(row):
            if p == 'k':
                c.set(x + i, y + j, ink)


def board():
    c = Canvas(W, H)
    # post
    c.rect(15, PANEL_H - 1, 4, H - PANEL_H + 1, 'e')
    c.vline(15, PANEL_H - 1, H - 1, 'b')
    c.vline(18, PANEL_H - 1, H - 1, 'E')
    # panel with planks
    c.rect(1, 1, W - 2, PANEL_H - 2, 'e')
    c.light('e', 'b', 'E')
    for y in (7, 14):
        c.hline(2, W - 3, y, 'E')
    c.outline('k')
    # a darker inset for the picture
    c.rect(3, 3, W - 6, PANEL_H - 6, 'E')
    return c


def key(w, h, pressed, draw=None):
    """A key cap: light face, a 2-pixel lip below that goes when pressed."""
    c = Canvas(w, h + 2)
    top = 2 if pressed else 0
    c.rect(0, top, w, h, 'm')
    c.light('m', 'w', 'N')
    if not pressed:
        c.rect(0, h, w, 2, 'n')
    g = Canvas(w, h)
    if draw:
        draw(g)
    c.blit(g, 0, top)
    return c


def framed(c):
    """Ink round the key's silhouette (after the glyph is on)."""
    out = Canvas(c.w + 2, c.h + 2)
    out.blit(c, 1, 1)
    return out.outline('k')


def arrow(left):
    """A solid triangle, its tip to the left or the right."""
    def draw(g):
        cx, mid = g.w // 2, (g.h - 1) / 2
        for y in range(g.h):
            half = 3 - abs(y - mid)
            if half < 0:
                continue
            n = int(half * 1.2) + 1
            if left:
                g.hline(cx + 2 - n + 1, cx + 2, y, 'k')
            else:
                g.hline(cx - 2, cx - 2 + n - 1, y, 'k')
    return draw


def place(sign, pic):
    """Centres a picture in the panel's inset."""
    x = (W - pic.w) // 2
    y = 3 + (PANEL_H - 6 - pic.h) // 2
    sign.blit(pic, x, y)
    return sign


def slash(sign):
    # a red bar from the inset's top-right to bottom-left, over the picture
    for i in range(14):
        x, y = 24 - i, 4 + i * 12 // 13
        for dx in (0, 1):
            sign.set(x + dx, y, 'r')
        sign.set(x - 1, y, 'R')
    return sign


# --- keyboard ---------------------------------------------------------------
def kb_move(f):
    a = framed(key(9, 9, f == 0, arrow(True)))
    b = framed(key(9, 9, f == 1, arrow(False)))
    pic = Canvas(a.w + b.w + 1, a.h)
    pic.blit(a, 0, 0)
    pic.blit(b, a.w + 1, 0)
    return pic


def kb_jump(f):
    def bar(g):
        g.hline(4, g.w - 5, g.h - 3, 'N')
    return framed(key(22, 7, f == 1, bar))


def kb_warp(f):
    return framed(key(9, 9, f == 1, lambda g: letter(g, 'C', 3, 2)))


# --- gamepad ----------------------------------------------------------------
def pad_move(f):
    c = Canvas(15, 15)
    c.rect(5, 1, 5, 13, 'n')
    c.rect(1, 5, 13, 5, 'n')
    lit = (1, 5) if f == 0 else (10, 5)
    c.rect(lit[0], lit[1], 4, 5, 'u')
    c.light('n', 'N', 'K')
    return c.outline('k')


def pad_button(face, lit, shade, ch, pressed):
    c = Canvas(15, 15)
    off = 1 if pressed else 0
    if not pressed:
        c.disc(7.5, 8.5, 6.5, shade)
    c.disc(7.5, 7.5 + off, 6.5, face)
    c.light(face, lit, shade)
    c.outline('k')
    letter(c, ch, 6, 5 + off, 'w')
    return c


def pad_jump(f):
    return pad_button('g', 'l', 'G', 'A', f == 1)


def pad_warp(f):
    return pad_button('v', 'p', 'V', 'X', f == 1)


# --- touch ------------------------------------------------------------------
def disc(draw, pressed):
    c = Canvas(16, 16)
    c.disc(8, 8, 7.5, 'n' if pressed else 'K')
    c.disc(8, 8, 7.5, 'p' if pressed else 'k', ring=1)
    g = Canvas(16, 16)
    draw(g)
    c.blit(g, 0, 0)
    return c


def finger(c, x, y):
    """A fingertip pressing at (x, y)."""
    tip = Canvas.of(['.bb.', 'bbbb', 'bbbb', 'bbbb', 'bbbb'])
    tip.light('b', 'Y', 'e').outline('k')
    c.blit(tip, x, y)
    return c


def t_left(g):
    for y in range(4, 12):
        g.hline(4 + int(abs(y - 7.5)), 10, y, 'w')


def t_jump(g):
    for y in range(3, 8):
        w = y - 3
        g.hline(8 - w, 7 + w, y, 'w')
    g.rect(6, 8, 4, 5, 'w')


def t_warp(g):
    g.disc(8, 8, 5, 'p', ring=2)
    g.disc(8, 8, 1.5, 'w')


def touch_one(draw, f):
    c = Canvas(20, 18)
    c.blit(disc(draw, f == 1), 0, 0)
    if f == 1:
        finger(c, 10, 11)
    return c


def touch_move(f):
    a = disc(t_left, f == 0)
    b = disc(lambda g: [g.set(15 - x, y, 'w') for y in range(16) for x in range(16) if _left.get(x, y) == 'w'], f == 1)
    c = Canvas(33, 18)
    c.blit(a, 0, 0)
    c.blit(b, 17, 0)
    finger(c, 9 if f == 0 else 26, 11)
    return c


_left = Canvas(16, 16)
t_left(_left)

PICTURES = {
    'move': {'key': kb_move, 'pad': pad_move, 'touch': touch_move},
    'jump': {'key': kb_jump, 'pad': pad_jump, 'touch': lambda f: touch_one(t_jump, f)},
    'warp': {'key': kb_warp, 'pad': pad_warp, 'touch': lambda f: touch_one(t_warp, f)},
    'nowarp': {'key': kb_warp, 'pad': pad_warp, 'touch': lambda f: touch_one(t_warp, f)},
}


def main():
    names = []
    for control, devices in PICTURES.items():
        for device, draw in devices.items():
            for f in (0, 1):
                sign = place(board(), draw(f))
                if control == 'nowarp':
                    slash(sign)
                name = 'sign_%s_%s%d' % (control, device, f)
                write(name, sign, pivot=(0.5, 0), note='%s: the %s control, %s' % (name, control, ('up', 'pressed')[f]))
                names.append(name)
    print('\n'.join(names))


if __name__ == '__main__':
    main()
