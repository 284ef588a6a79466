"""The band. The tune and the jingles share it, so that they sound like one game.

A pitched instrument takes a note name and the seconds for which the note is held.
"""

import numpy as np

from dsp import decay, glide, noise, pitch, ring, soften, timeline, tone


def marimba(note, seconds):
    """A wooden bar, tuned to its fourth and tenth harmonics. Low bars ring longer."""
    frequency = pitch(note)
    sustain = 0.2 * (440 / frequency) ** 0.4
    modes = [(1, 1, sustain), (2, 0.05, 0.08), (4, 0.3, 0.04), (9.9, 0.05, 0.012)]
    return soften(ring(frequency, modes, seconds + 2.5 * sustain), attack=0.002, release=0.15)


def kalimba(note, seconds):
    """A metal tine, damped by the thumb."""
    modes = [(1, 1, 0.22), (2, 0.22, 0.1), (3, 0.08, 0.06), (5.9, 0.08, 0.018)]
    return soften(ring(pitch(note), modes, seconds + 0.1), release=0.14)


def bell(note, seconds):
    modes = [(1, 1, 0.25), (2, 0.25, 0.14), (3.01, 0.1, 0.07), (4.2, 0.04, 0.03)]
    return soften(ring(pitch(note), modes, seconds + 0.35), release=0.25)


def flute(note, seconds):
    """Bamboo: it scoops up to the note, and the vibrato comes in late."""
    frequency = pitch(note)
    length = seconds + 0.04
    t = timeline(length)
    vibrato = 0.005 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.15) / 0.3, 0, 1)
    body = tone(frequency * (glide(t, 0.98, 1, 0.025) + vibrato), (1, 0.2, 0.12, 0.03))
    breath = noise(length, frequency, 3 * frequency, seed=2) * glide(t, 0.2, 0.035, 0.04)
    return soften((body + breath) * glide(t, 1, 0.7, 0.4), attack=0.04, release=0.1)


def bass(note, seconds):
    """Plucked and round, with enough overtones to carry on a small speaker."""
    modes = [(1, 1, 0.5), (2, 0.55, 0.28), (3, 0.25, 0.16), (4, 0.12, 0.09), (5, 0.05, 0.06)]
    return soften(ring(pitch(note), modes, seconds), attack=0.008, release=0.07)


def drum(frequency, sustain):
    """A hand drum: the skin starts sharp and relaxes."""
    length = 5 * sustain
    t = timeline(length)
    bend = frequency * glide(t, 1.3, 1, 0.012)
    skin = tone(bend) * decay(t, sustain) + 0.3 * tone(1.59 * bend) * decay(t, sustain / 3)
    palm = 0.3 * noise(length, 700, 2500, seed=3) * decay(t, 0.007)
    return soften(skin + palm, attack=0.002)


def kick():
    t = timeline(0.25)
    return soften(tone(glide(t, 130, 55, 0.025)) * decay(t, 0.07), release=0.06)


def woodblock(frequency):
    return soften(ring(frequency, [(1, 1, 0.02), (2.4, 0.3, 0.008)], 0.11), attack=0.001)


def shaker(seed):
    t = timeline(0.13)
    return soften(noise(0.13, 4500, 8000, seed) * decay(t, 0.03), attack=0.014)


def bird():
    """Two rising whistles from somewhere in the canopy."""
    t = timeline(0.32)
    within_call = t % 0.16 / 0.16
    return tone(1900 + 1000 * within_call + 900 * t) * np.sin(np.pi * within_call) ** 4
