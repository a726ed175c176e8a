"""Writes assets/sprites/palette.txt: the game's palette as ramps, one ramp a row.

Run once after changing a colour here; every other art script reads the result.
"""
import os

from pixels import SPRITES

RAMPS = [
    ('ink and greys', [('k', '#1a1626', 'ink (outline)'), ('K', '#3a3350', 'shadow'), ('n', '#5d5a7a', 'slate'),
                       ('N', '#8a8aa6', 'stone'), ('m', '#c3c7d9', 'mist'), ('w', '#f4f4f0', 'white')]),
    ('hero', [('O', '#b84c1c', 'ember'), ('o', '#ff8a3d', 'hero orange'), ('y', '#ffc27a', 'hero glow')]),
    ('warp', [('V', '#5a2aa0', 'deep warp'), ('v', '#a14cff', 'warp'), ('p', '#e2a8ff', 'warp light')]),
    ('gem', [('C', '#1f7fa0', 'deep gem'), ('c', '#3fd6e8', 'gem'), ('i', '#c0faff', 'gem light')]),
    ('danger', [('R', '#8c1c3a', 'blood'), ('r', '#e8384f', 'danger red'), ('s', '#ff9aa0', 'danger pink')]),
    ('gold', [('U', '#c0801a', 'amber'), ('u', '#ffd23f', 'gold'), ('Y', '#fff2a8', 'pale gold')]),
    ('grass', [('G', '#2f7a3a', 'deep grass'), ('g', '#5fbf46', 'grass'), ('l', '#a8e860', 'leaf light')]),
    ('earth', [('d', '#4a2e24', 'deep earth'), ('E', '#6e4630', 'earth shade'), ('e', '#9a6a44', 'earth'),
               ('b', '#c99a66', 'sand')]),
    ('cave', [('x', '#2a2340', 'cave deep'), ('Q', '#463a63', 'cave shade'), ('q', '#6b5a8a', 'cave rock'),
              ('M', '#9a88c0', 'cave light')]),
    ('ice', [('H', '#2f5e8c', 'ice deep'), ('h', '#5e9fd0', 'ice'), ('J', '#a8dcf2', 'ice light'),
             ('j', '#e6f7ff', 'snow')]),
    ('metal', [('z', '#40444f', 'metal deep'), ('T', '#666c7a', 'metal shade'), ('t', '#9aa2ae', 'metal'),
               ('a', '#d0d6de', 'metal light'), ('A', '#b0603a', 'rust')]),
    ('cloud', [('B', '#9878c8', 'dusk'), ('F', '#e8b8d8', 'cloud shade'), ('f', '#fff0f6', 'cloud')]),
    ('backdrops', [('1', '#8fd3f0', 'day sky'), ('2', '#c8eef8', 'day horizon'), ('3', '#6fb0c8', 'far hills'),
                   ('4', '#4f8f6a', 'far forest'), ('5', '#171226', 'cave void'), ('6', '#2a2240', 'cave far'),
                   ('7', '#cfe9f7', 'ice sky'), ('8', '#8fc0dc', 'ice far'), ('9', '#22242e', 'factory void'),
                   ('0', '#363a48', 'factory far'), ('@', '#ffb890', 'sunset'), ('$', '#ff8fa8', 'sunset pink'),
                   ('%', '#6a5aa8', 'dusk high')]),
]

if __name__ == '__main__':
    width = max(len(r) for _, r in RAMPS)
    lines = ['; the palette of Warpling: every drawn sprite takes its colours from here',
             '; one ramp a row, dark to light (docs/ART-STYLE.md); written by tools/art/make_palette.py',
             'palette:']
    for group, ramp in RAMPS:
        lines.append('; -- %s' % group)
        for ch, hexv, name in ramp:
            lines.append(';   %s' % name)
            lines.append('%s = %s' % (ch, hexv))
    lines.append('pixels:')
    for _, ramp in RAMPS:
        lines.append(''.join(ch for ch, _, _ in ramp).ljust(width, '.'))
    with open(os.path.join(SPRITES, 'palette.txt'), 'w') as f:
        f.write('\n'.join(lines) + '\n')
