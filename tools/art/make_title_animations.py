"""The title screen's little story, as animation controllers: the hero idles on the left
hill, runs into a teleporter, comes out of the one on the right hill, hops, turns and goes
back the same way. The two teleporters spin and flare as the hero passes; the diamonds
turn and bob. Every controller is one looping state of the same length, so that they
stay in step. Writes assets/animations/TitleHero.json, TitlePortalLeft.json,
TitlePortalRight.json and TitleDiamond.json; scenes/Menu.json places the objects."""
import json
import math
import os

from pixels import ROOT

ANIMATIONS = os.path.join(ROOT, 'assets', 'animations')
GROUND = -1.625              # the hero's centre standing on a hill
LEFT, RIGHT = -6.0, 6.0      # the teleporters
SPEED = 4.5                  # units a second, about the game's run
WARP = 0.2                   # seconds to vanish into a teleporter, or come out


def add(track, t, value):
    """A key at time t; a key already at that time gives way (keys go strictly forward)."""
    t = round(t, 3)
    if track and track[-1][0] >= t:
        assert track[-1][0] == t, 'keys out of order'
        track.pop()
    track.append([t, value])


class Story:
    def __init__(self, x, facing):
        self.t, self.x, self.y, self.facing, self.size = 0.0, x, GROUND, facing, 1.0
        self.sprite, self.position, self.scale, self.flares = [], [], [], []
        self.key()

    def key(self):
        add(self.position, self.t, [round(self.x, 3), round(self.y, 3)])
        add(self.scale, self.t, [round(self.facing * self.size, 3), round(self.size, 3)])

    def frames(self, names, step, duration):
        n = 0
        while n * step < duration - 1e-6:
            add(self.sprite, self.t + n * step, names[n % len(names)])
            n += 1

    def idle(self, d):
        self.key()
        self.frames(['hero_idle0', 'hero_idle1', 'hero_idle0', 'hero_idle1', 'hero_idle2'], 0.25, d)
        self.t += d
        self.key()

    def run(self, to):
        self.key()
        d = abs(to - self.x) / SPEED
        self.frames(['hero_run%d' % i for i in range(6)], 0.05, d)
        self.t += d
        self.x = to
        self.key()

    def hop(self, height=1.6, d=0.6):
        self.key()
        add(self.sprite, self.t, 'hero_rise')
        add(self.sprite, self.t + d / 2, 'hero_fall')
        start = self.t
        for i in range(1, 13):
            f = i / 12
            self.t = start + f * d
            self.y = GROUND + height * 4 * f * (1 - f)
            self.key()
        self.y = GROUND
        add(self.sprite, self.t, 'hero_land')
        self.t += 0.12
        self.key()

    def turn(self):
        self.key()
        self.t += 0.01
        self.facing = -self.facing
        self.key()

    def warp(self, to):
        """Into the teleporter under the hero, out of the one at `to`."""
        self.key()
        self.flares.append((self.x, self.t))
        self.t += WARP
        self.size = 0.0
        self.key()
        self.t += 0.01
        self.x = to
        self.key()
        self.t += 0.15
        self.key()
        self.flares.append((self.x, self.t))
        self.t += WARP
        self.size = 1.0
        self.key()


def controller(length, tracks):
    return {"defaultState": "Play",
            "states": {"Play": {"length": round(length, 3), "loop": True, "tracks": tracks}}}


def write(name, doc):
    with open(os.path.join(ANIMATIONS, name + '.json'), 'w') as f:
        f.write(json.dumps(doc) + '\n')


def main():
    s = Story(-9.0, 1)
    s.idle(1.25)
    s.run(LEFT)
    s.warp(RIGHT)
    s.run(7.6)
    s.idle(0.5)
    s.hop()
    s.idle(0.75)
    s.turn()
    s.idle(0.5)
    s.run(RIGHT)
    s.warp(LEFT)
    s.run(-9.0)
    s.idle(0.5)
    s.turn()
    s.idle(0.5)
    length = s.t
    write('TitleHero', controller(length, [
        {"property": "sprite", "keys": s.sprite},
        {"property": "position", "keys": s.position},
        {"property": "scale", "keys": s.scale}]))
    # A teleporter spins all the time and flares up as the hero passes.
    for name, x in (('TitlePortalLeft', LEFT), ('TitlePortalRight', RIGHT)):
        spin = [[round(i * 0.1, 3), 'mech_teleporter%d' % (i % 4)] for i in range(int(length / 0.1))]
        scale = [[0, [1, 1]]]
        for fx, ft in s.flares:
            if fx == x:
                for dt, k in ((-0.05, 1.0), (0.1, 1.35), (0.45, 1.0)):
                    add(scale, ft + dt, [k, k])
        add(scale, length, [1, 1])
        write(name, controller(length, [{"property": "sprite", "keys": spin}, {"property": "scale", "keys": scale}]))
    # The diamonds turn and bob a quarter of a unit.
    frames = ['item_diamond0', 'item_diamond1', 'item_diamond2', 'item_diamond1']
    spin = [[round(i * 0.15, 3), frames[i % 4]] for i in range(int(length / 0.15))]
    bob = [[round(i * length / 16, 3), [0, round(0.12 * math.sin(i * math.pi / 4), 3)]] for i in range(17)]
    write('TitleDiamond', controller(length, [{"property": "sprite", "keys": spin},
                                              {"property": "position", "keys": bob}]))
    print('title story: %.2f s' % length)


if __name__ == '__main__':
    main()
