"""Signal building blocks.

A signal is an array of samples at RATE, with full scale at 1. Times are in seconds and
frequencies in hertz.
"""

import numpy as np

RATE = 44100

SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def samples(seconds):
    return round(seconds * RATE)


def timeline(seconds):
    """The time of each sample."""
    return np.arange(samples(seconds)) / RATE


def pitch(note):
    """The frequency of a note such as "A4" or "Bb2"."""
    semitone = SEMITONES[note[0]] - note.count("b") + 12 * int(note[-1])
    return 440 * 2 ** ((semitone - 57) / 12)


def gain(decibels):
    return 10 ** (decibels / 20)


def decibels(amplitude):
    return 20 * np.log10(amplitude)


def tone(frequency, harmonics=(1,)):
    """An oscillator. `frequency` has one value per sample, `harmonics` one level per multiple."""
    phase = 2 * np.pi * np.cumsum(frequency) / RATE
    return sum(level * np.sin(n * phase) for n, level in enumerate(harmonics, 1))


def glide(t, start, end, time_constant):
    """A value that leaves `start` quickly and settles on `end`."""
    return end + (start - end) * np.exp(-t / time_constant)


def decay(t, time_constant):
    return np.exp(-t / time_constant)


def soften(signal, attack=0.003, release=0.02):
    """Fades both ends, so that neither clicks."""
    t = np.arange(len(signal)) / RATE
    rise = np.minimum(t / attack, 1)
    fall = np.minimum(t[::-1] / release, 1)
    return signal * (np.sin(rise * np.pi / 2) * np.sin(fall * np.pi / 2)) ** 2


def equalise(signal, response):
    """Filters by a function from frequency to gain. The signal is taken as a loop."""
    length = signal.shape[-1]
    frequency = np.maximum(np.fft.rfftfreq(length, 1 / RATE), 1e-3)
    return np.fft.irfft(np.fft.rfft(signal) * response(frequency), length)


def band(low, high):
    """A response for `equalise` that falls 12 dB an octave on both sides."""
    return lambda f: ((1 + (low / f) ** 4) * (1 + (f / high) ** 4)) ** -0.5


def noise(seconds, low, high, seed):
    """A band of noise that loops, at about the level of a full-scale sine."""
    # RandomState, unlike default_rng, promises the same numbers in every release of NumPy.
    white = np.random.RandomState(seed).standard_normal(samples(seconds))
    shaped = equalise(white, band(low, high))
    return 0.5 * shaped / shaped.std()


def swept_noise(centre, resonance, seed):
    """Noise through a band-pass filter whose `centre` has one value per sample."""
    source = noise(len(centre) / RATE, 100, 5000, seed)
    low = mid = 0.0
    out = np.empty(len(centre))
    for i, step in enumerate(2 * np.sin(np.pi * centre / RATE)):
        low += step * mid
        mid += step * (source[i] - low - mid / resonance)
        out[i] = mid
    return 0.5 * out / out.std()


def ring(frequency, modes, seconds):
    """A struck object. Each mode is (frequency ratio, level, decay time)."""
    t = timeline(seconds)
    return sum(
        level * np.sin(2 * np.pi * frequency * ratio * t) * decay(t, time_constant)
        for ratio, level, time_constant in modes
    )


def layer(*parts):
    """Mixes (start time, signal) pairs."""
    out = np.zeros(max(samples(start) + len(signal) for start, signal in parts))
    for start, signal in parts:
        out[samples(start) :][: len(signal)] += signal
    return out


def reverberate(signal, seconds, seed):
    """The echo of a small, leafy room, without the direct sound. The signal is taken as a loop."""
    t = timeline(seconds)
    impulse = soften(noise(seconds, 250, 3500, seed) * decay(t, seconds / 6), attack=0.03)
    impulse /= np.abs(np.fft.rfft(impulse)).max()
    length = len(signal)
    return np.fft.irfft(np.fft.rfft(signal) * np.fft.rfft(impulse, length), length)


def with_room(signal, amount, seconds=0.35):
    """Adds a reverberation tail to a sound that plays once."""
    padded = np.pad(signal, (0, samples(seconds)))
    return soften(padded + amount * reverberate(padded, seconds, seed=1), attack=0.001)


def loudness(signal):
    """The level in dB of the loudest 150 ms, weighted roughly as the ear weighs frequencies."""
    window = samples(0.15)
    padded = np.pad(np.atleast_2d(signal), ((0, 0), (window, window)))
    heard = equalise(padded, lambda f: band(100, 16000)(f) * (1 + 0.6 / (1 + (1500 / f) ** 2)))
    energy = np.cumsum((heard**2).mean(axis=0))
    return decibels(np.sqrt((energy[window:] - energy[:-window]).max() / window))
