"""The match music: a calypso in F, in three sections of eight bars.

A bar is eight quavers. In a phrase a note starts, "-" holds it and "." rests.
"""

import numpy as np

import instruments as band
from dsp import reverberate, samples

BEATS_PER_MINUTE = 112
QUAVER = 30 / BEATS_PER_MINUTE
BAR = 8 * QUAVER
SWING = 0.06 * QUAVER  # how late the off-beat semiquavers fall

# Each chord's bass root and fifth, and the notes that the kalimba plays.
CHORDS = {
    "F": ("F2", "C3", ("A3", "C4", "F4")),
    "Bb": ("Bb2", "F2", ("Bb3", "D4", "F4")),
    "C": ("C3", "G2", ("G3", "C4", "E4")),
    "Dm": ("D3", "A2", ("A3", "D4", "F4")),
    "Gm": ("G2", "D3", ("Bb3", "D4", "G4")),
}

THEME_CHORDS = "F Bb F C F Bb C F".split()
THEME = """
    C5 .  A4 C5 .  F5 .  C5     D5 .  F5 D5 .  Bb4 .  .
    A4 .  C5 A4 .  F4 G4 A4     G4 .  .  E4 G4 .   .  .
    C5 .  A4 C5 .  F5 .  G5     F5 .  D5 F5 .  G5  F5 D5
    C5 .  E5 G5 .  E5 D5 E5     F5 .  .  C5 F4 .   .  .
"""
# Under the theme's return, the flute answers in its rests.
ANSWER = """
    .  .  .  .  .  .  .  .      .  .  .  .  .  .  F5 G5
    A5 -  -  -  -  -  .  .      .  .  .  .  .  C5 D5 E5
    F5 -  -  -  A5 -  -  -      Bb5 - -  -  -  -  A5 -
    G5 -  -  -  Bb5 - -  -      A5 -  -  -  -  .  .  .
"""

BRIDGE_CHORDS = "Dm Bb F C Dm Bb Gm C".split()
BRIDGE = """
    A5 -  -  F5  -  -  D5 E5    F5  -  -  -  -  .  D5 F5
    A5 -  -  G5  -  -  F5 -     G5  -  -  -  -  -  .  .
    D5 -  -  F5  -  -  A5 -     Bb5 -  -  A5 -  -  F5 -
    G5 -  -  D5  -  -  F5 G5    E5  -  -  -  C5 -  -  .
"""

# Drum patterns have sixteen steps to the bar; the digit is the force of the stroke.
KICK = "9.......7......."
SHAKER = "6.935.936.935.94"
CLAVE = "9.....8.....8..."
HIGH_CONGA = "....7..4....9..."
LOW_CONGA = "..........5...8."
HIGH_FILL = "....7...869....."
LOW_FILL = "...........68.9."


class Loop:
    """A stereo mix in which whatever rings past the end sounds at the start."""

    def __init__(self, seconds):
        self._dry = np.zeros((2, samples(seconds)))
        self._send = np.zeros(samples(seconds))

    def add(self, start, signal, pan=0.0, room=0.0):
        """`pan` runs from -1 (left) to 1; `room` is the share sent to the reverberation."""
        where = (samples(start) + np.arange(len(signal))) % len(self._send)
        angle = (pan + 1) * np.pi / 4
        self._dry[:, where] += np.outer([np.cos(angle), np.sin(angle)], signal)
        self._send[where] += room * signal

    def mix(self):
        return self._dry + [reverberate(self._send, 1.3, seed) for seed in (4, 5)]


def notes(phrase):
    """Yields (quaver, note, quavers held)."""
    steps = phrase.split()
    for index, step in enumerate(steps):
        if step not in ("-", "."):
            held = 1
            while steps[index + held : index + held + 1] == ["-"]:
                held += 1
            yield index, step, held


def play(loop, bar, instrument, phrase, level, **placing):
    for quaver, note, held in notes(phrase):
        accent = 1 if quaver % 8 in (0, 3, 6) else 0.82  # three, three, two
        sound = level * accent * instrument(note, held * QUAVER)
        loop.add(bar * BAR + quaver * QUAVER, sound, **placing)


def strike(loop, bar, sound, pattern, **placing):
    for step, force in enumerate(pattern):
        if force != ".":
            start = bar * BAR + step * QUAVER / 2 + step % 2 * SWING
            loop.add(start, sound * int(force) / 9, **placing)


def play_bass(loop, bar, chord):
    root, fifth, _ = CHORDS[chord]
    play(loop, bar, band.bass, f"{root} - . {root} {fifth} - {root} .", 0.42)


def play_off_beats(loop, bar, chord):
    for voice, note in enumerate(CHORDS[chord][2]):
        phrase = f". {note} . {note} . {note} . {note}"
        play(loop, bar, band.kalimba, phrase, 0.1, pan=-0.6 + 0.15 * voice, room=0.4)


def play_arpeggio(loop, bar, chord):
    low, middle, high = CHORDS[chord][2]
    phrase = f"{low} {middle} {high} {low} {middle} {high} {middle} {high}"
    play(loop, bar, band.marimba, phrase, 0.22, pan=-0.35, room=0.4)


def play_drums(loop, bar):
    ends_section = bar % 8 == 7
    high, low = (HIGH_FILL, LOW_FILL) if ends_section else (HIGH_CONGA, LOW_CONGA)
    strike(loop, bar, 0.36 * band.kick(), KICK)
    strike(loop, bar, 0.14 * band.shaker(seed=bar), SHAKER, pan=0.45, room=0.2)
    strike(loop, bar, 0.26 * band.drum(262, 0.055), high, pan=0.4, room=0.3)
    strike(loop, bar, 0.28 * band.drum(175, 0.08), low, pan=0.2, room=0.3)
    if bar >= 8 and not ends_section:
        strike(loop, bar, 0.1 * band.woodblock(1397), CLAVE, pan=-0.5, room=0.6)


def tune():
    sections = [
        (THEME_CHORDS, play_off_beats),
        (BRIDGE_CHORDS, play_arpeggio),
        (THEME_CHORDS, play_off_beats),
    ]
    bars = [(chord, accompany) for chords, accompany in sections for chord in chords]
    loop = Loop(len(bars) * BAR)
    for bar, (chord, accompany) in enumerate(bars):
        play_bass(loop, bar, chord)
        accompany(loop, bar, chord)
        play_drums(loop, bar)

    play(loop, 0, band.marimba, THEME, 0.5, room=0.5)
    play(loop, 8, band.flute, BRIDGE, 0.23, pan=0.15, room=0.7)
    play(loop, 16, band.marimba, THEME, 0.48, pan=-0.1, room=0.5)
    play(loop, 16, band.flute, ANSWER, 0.12, pan=0.35, room=0.8)
    for bar, pan in ((3.7, 0.8), (11.7, -0.8)):
        loop.add(bar * BAR, 0.05 * band.bird(), pan=pan, room=1.5)
    return loop.mix()
