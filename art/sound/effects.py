"""The sound effects. Those with a pitch are in the tune's key, since they play over it."""

import numpy as np

from dsp import (
    decay,
    glide,
    layer,
    noise,
    pitch,
    ring,
    soften,
    swept_noise,
    timeline,
    tone,
    with_room,
)
from instruments import bass, bell, drum, flute, kalimba, marimba, woodblock


def run(instrument, names, step, start=0.0, level=1.0):
    """Notes one after another, as parts for `layer`."""
    return [
        (start + index * step, level * instrument(name, step))
        for index, name in enumerate(names.split())
    ]


def chord(instrument, names, start, seconds, level):
    """Notes lightly strummed, as parts for `layer`."""
    return [
        (start + index * 0.012, level * instrument(name, seconds))
        for index, name in enumerate(names.split())
    ]


def blast(seconds, depth, brightness, seed):
    """A thump that falls to `depth` Hz under a burst that darkens, then falling rubble."""
    t = timeline(seconds)
    thump = tone(glide(t, 3.2 * depth, depth, 0.04)) * decay(t, seconds / 6)
    burst = swept_noise(glide(t, brightness, 220, seconds / 6), 0.9, seed) * decay(t, seconds / 5)
    parts = [(0, soften(np.tanh(1.3 * thump + 1.1 * burst), release=seconds / 3))]
    chance = np.random.RandomState(seed)
    for when in chance.uniform(0.2, 0.8, size=7):
        pebble = woodblock(chance.uniform(500, 1500))
        parts.append((when * seconds, 0.16 * (1 - when) * pebble))
    return layer(*parts)


def shootbar():
    """A stretched vine, rising two octaves in the 1.8 s that the power bar takes to fill."""
    t = timeline(1.8)
    filled = t / 1.8
    creak = 0.72 + 0.28 * tone(9 + 13 * filled)
    voice = tone(pitch("F3") * 4**filled, (1, 0.35, 0.15, 0.05))
    # Nothing stops it at the throw, so it eases off before the top.
    return soften(voice * creak * (1 - 0.45 * filled), attack=0.04, release=0.35)


def shoot_launch():
    t = timeline(0.34)
    swing = np.sin(np.pi * (t / 0.34) ** 0.6)
    air = swept_noise(450 + 1400 * swing, 3, seed=10) * swing**2
    whoop = 0.45 * tone(glide(t, 260, 800, 0.1)) * decay(t, 0.07)
    return soften(air + whoop, attack=0.008, release=0.06)


def shuriken_fly():
    """Twelve turns of the blades. Every frequency fits the one-second loop exactly."""
    t = timeline(1)
    turn = np.sin(np.pi * 12 * t) ** 2
    air = noise(1, 900, 2200, seed=11) * (0.08 + turn**2)
    blade = 0.3 * tone(1047 + 70 * np.sin(2 * np.pi * 12 * t), (1, 0.2)) * turn
    return air + blade


def bip_grenade():
    t = timeline(0.12)
    beep = tone(np.full_like(t, pitch("C6")), (1, 0.08, 0.05)) * decay(t, 0.07)
    return soften(beep, attack=0.005, release=0.05)


def timeout():
    """A slide whistle sinks in two steps."""

    def sigh(start, end, seconds):
        t = timeline(seconds)
        slide = pitch(start) * (pitch(end) / pitch(start)) ** (t / seconds) ** 2
        return soften(tone(slide, (1, 0.3, 0.22, 0.06)), attack=0.02, release=seconds / 2)

    return with_room(layer((0, sigh("C5", "Bb4", 0.22)), (0.25, sigh("A4", "D4", 0.55))), 0.3)


def weapon_impact0():
    return blast(0.65, depth=65, brightness=2000, seed=20)


def weapon_impact1():
    return blast(0.6, depth=78, brightness=2600, seed=21)


def weapon_impact():
    return blast(0.5, depth=72, brightness=1500, seed=22)


def weapon_impact_grenade():
    echo = 0.45 * blast(0.8, depth=58, brightness=1100, seed=24)
    return layer((0, blast(1.1, depth=48, brightness=3000, seed=23)), (0.11, echo))


def weapon_impact_girders():
    steel = [(1, 1, 0.24), (1.012, 0.5, 0.3), (2.76, 0.7, 0.16), (5.4, 0.35, 0.08), (8.9, 0.1, 0.04)]
    clang = soften(ring(pitch("F4"), steel, 0.9), attack=0.002, release=0.3)
    return layer((0, blast(0.4, depth=75, brightness=2000, seed=25)), (0.004, 0.5 * clang))


def weapon_impact_shuriken():
    """The blade bites, then quivers."""
    t = timeline(0.3)
    quiver = tone(pitch("F5") * (1 + 0.04 * np.sin(2 * np.pi * 34 * t)), (1, 0.3, 0.15))
    quiver = soften(quiver * decay(t, 0.075), release=0.08)
    return layer((0, 0.7 * drum(330, 0.025)), (0, 0.4 * woodblock(1750)), (0.012, 0.6 * quiver))


def btn_big():
    t = timeline(0.14)
    pop = tone(glide(t, 330, pitch("C5"), 0.012), (1, 0.15)) * decay(t, 0.045)
    return soften(pop, release=0.04)


def score_tween():
    """Points ticking up a scale. It ends before the popup cuts it at one second."""
    names = "F5 A5 G5 C6 A5 D6 C6 F6 D6 G6 F6 A6"
    return layer(*run(kalimba, names, 0.068))


def win():
    return with_room(
        layer(
            *run(marimba, "C5 F5 A5 C6", 0.11),
            *run(marimba, "A5 C6", 0.11, start=0.55),
            *chord(marimba, "F4 A4 C5 F6", 0.77, 0.3, level=0.45),
            (0.77, 0.4 * flute("F5", 0.6)),
            (0, 0.5 * bass("F2", 0.3)),
            (0.44, 0.5 * bass("C3", 0.25)),
            (0.77, 0.55 * bass("F2", 0.7)),
            (0.66, 0.35 * drum(262, 0.055)),
        ),
        0.4,
    )


def gameover():
    """A shrug rather than a dirge: a draw plays it too."""
    return with_room(
        layer(
            *run(marimba, "A4 G4 F4 E4", 0.2),
            *chord(marimba, "D4 F4", 0.85, 0.3, level=0.45),
            (0.85, 0.3 * flute("D4", 0.6)),
            (0.4, 0.45 * bass("A2", 0.35)),
            (0.85, 0.5 * bass("D2", 0.7)),
        ),
        0.4,
    )


def win_level():
    return with_room(
        layer(
            *run(bell, "F4 A4 C5 F5 A5 C6", 0.06, level=0.7),
            *chord(bell, "F5 A5 C6 F6", 0.42, 0.45, level=0.45),
        ),
        0.5,
    )


def notification():
    return with_room(layer(*run(bell, "C6 F6", 0.14), (0, 0.4 * marimba("F5", 0.1))), 0.3)
