#!/usr/bin/python3
"""Synthesises every sound into data/sound/ and prints what a decoder makes of each."""

import subprocess
import sys
import tempfile
import wave
from pathlib import Path

sys.dont_write_bytecode = True

import numpy as np

import effects
from dsp import RATE, decibels, gain, loudness
from tune import tune

OUTPUT = Path(__file__).resolve().parents[2] / "data" / "sound"

# Loudness in dB. Blasts are mostly bass, which small speakers lose; whatever lasts or comes
# often sits below the rest.
BLAST = -13
EVENT = -16
BACKGROUND = -20

PEAK_LIMIT = -1  # dB, after decoding

SOUNDS = {
    "game/tamblor_game": (tune, BACKGROUND),
    "game/shuriken_fly": (effects.shuriken_fly, BACKGROUND),
    "game/shootbar": (effects.shootbar, BACKGROUND),
    "game/shoot_launch": (effects.shoot_launch, EVENT),
    "game/bip_grenade": (effects.bip_grenade, BACKGROUND),
    "game/timeout": (effects.timeout, EVENT),
    "game/weapon_impact": (effects.weapon_impact, BLAST),
    "game/weapon_impact0": (effects.weapon_impact0, BLAST),
    "game/weapon_impact1": (effects.weapon_impact1, BLAST),
    "game/weapon_impact_grenade": (effects.weapon_impact_grenade, BLAST),
    "game/weapon_impact_shuriken": (effects.weapon_impact_shuriken, EVENT),
    "game/weapon_impact_girders": (effects.weapon_impact_girders, EVENT),
    "ui/btn_big": (effects.btn_big, BACKGROUND),
    "ui/score_tween": (effects.score_tween, EVENT),
    "ui/win": (effects.win, EVENT),
    "ui/gameover": (effects.gameover, EVENT),
    "ui/win_level": (effects.win_level, EVENT),
    "ui/notification": (effects.notification, EVENT),
}


def encode(channels, scratch, path):
    with wave.open(str(scratch), "wb") as out:
        out.setparams((len(channels), 2, RATE, 0, "NONE", ""))
        out.writeframes(np.round(channels.T * 32767).astype("<i2").tobytes())
    # LAME's header records the encoder's delay and padding, and the decoder trims both by it:
    # the loops are gapless only as long as that header is written.
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-V", "3", scratch, path], check=True)


def decode(path, scratch):
    subprocess.run(["lame", "--quiet", "--decode", path, scratch], check=True)
    with wave.open(str(scratch), "rb") as source:
        data = np.frombuffer(source.readframes(source.getnframes()), "<i2")
        return data.reshape(-1, source.getnchannels()).T / 32768


def second_opinion(path):
    """The peak and RMS level in dB that another decoder finds: decoders round differently near the peak."""
    report = subprocess.run(["sox", path, "-n", "stats"], check=True, capture_output=True, text=True).stderr
    # One row per measure: its name, then the figure for all channels, then one for each channel.
    levels = {" ".join(words[:-1]): words[-1] for words in (line.split()[:4] for line in report.splitlines())}
    return float(levels["Pk lev dB"]), float(levels["RMS lev dB"])


def build(name, synthesise, level, scratch):
    channels = np.atleast_2d(synthesise())
    channels *= gain(level - loudness(channels))
    if np.abs(channels).max() >= 1:
        sys.exit(f"{name} clips")

    path = OUTPUT / f"{name}.mp3"
    path.parent.mkdir(parents=True, exist_ok=True)
    encode(channels, scratch, path)

    heard = decode(path, scratch)
    seconds, peak = heard.shape[1] / RATE, decibels(np.abs(heard).max())
    other_peak, rms = second_opinion(path)
    print(
        f"{name:28} {seconds:6.2f} s  peak {peak:5.1f} dB ({other_peak:5.1f} dB)  "
        f"loudness {loudness(heard):5.1f} dB  RMS {rms:5.1f} dB"
    )
    if max(peak, other_peak) >= PEAK_LIMIT:
        sys.exit(f"{name} peaks above {PEAK_LIMIT} dB")
    if heard.shape != channels.shape:
        sys.exit(f"{name} does not decode to its own length")


def main():
    with tempfile.TemporaryDirectory() as folder:
        for name, (synthesise, level) in SOUNDS.items():
            build(name, synthesise, level, Path(folder) / "sound.wav")


if __name__ == "__main__":
    main()
