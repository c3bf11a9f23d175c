"""Synthesises a .sound recipe into a mono WAV file. docs/kit.md describes the recipes."""

import re
import wave

import numpy as np

from files import ContentError

RATE = 44100
SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
SETTINGS = {"tempo": 60.0, "level": 0.5, "reverb": 0.1, "loop": 0.0}
OPTIONS = {"at": 0.0, "step": 1.0, "gain": 1.0, "bend": 0.0, "repeat": 1.0, "strum": 0.0, "swing": 0.0}
REVERB_SECONDS = 1.2
SILENCE = 0.002


def _times(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def _phase(frequency, times, length, bend):
    """The phase of a tone that slides by `bend` semitones over its length."""
    pitch = frequency * 2 ** (bend / 12 * np.minimum(times / length, 1))
    return 2 * np.pi * np.cumsum(pitch) / RATE


def _envelope(times, attack, length, release):
    return np.minimum(times / attack, 1) * np.clip((length + release - times) / release, 0, 1) ** 2


def _noise(count, frequency, octaves):
    """Noise in a band around the frequency, the same at every build."""
    spectrum = np.fft.rfft(np.random.default_rng(count).standard_normal(count))
    distance = np.log2(np.maximum(np.fft.rfftfreq(count, 1 / RATE), 1) / frequency) / octaves
    samples = np.fft.irfft(spectrum * np.exp(-distance**2), count)
    return samples / np.abs(samples).max()


def _overtones(partials, frequency):
    return [partial for partial in partials if partial[0] * frequency < RATE * 0.4]


def struck(partials, ring, attack=0.002):
    """An instrument that is hit or plucked. A partial is (frequency ratio, strength, seconds to fade)."""

    def play(frequency, length, bend):
        times = _times(length + ring)
        phase = _phase(frequency, times, length, bend)
        tones = [gain * np.sin(ratio * phase) * np.exp(-times / fade)
                 for ratio, gain, fade in _overtones(partials, frequency)]
        return sum(tones) * _envelope(times, attack, length, ring)

    return play


def held(partials, attack, release, vibrato):
    """An instrument that sounds for as long as its note. A partial is (frequency ratio, strength)."""

    def play(frequency, length, bend):
        times = _times(length + release)
        wobble = vibrato * frequency / 5 * np.sin(2 * np.pi * 5 * times) * np.minimum(times / 0.4, 1)
        phase = _phase(frequency, times, length, bend) + wobble
        tones = [gain * np.sin(ratio * phase) for ratio, gain in _overtones(partials, frequency)]
        return sum(tones) * _envelope(times, attack, length, release)

    return play


def burst(fade, octaves, attack):
    """A short noise whose colour is the note."""

    def play(frequency, length, bend):
        times = _times(fade * 7)
        return _noise(len(times), frequency, octaves) * np.minimum(times / attack, 1) * np.exp(-times / fade)

    return play


def whoosh(frequency, length, bend):
    """Air that swells and dies away, sliding by `bend` semitones."""
    progress = _times(length) / length
    start = _noise(len(progress), frequency, 0.9)
    end = _noise(len(progress), frequency * 2 ** (bend / 12), 0.9)
    return (start * (1 - progress) + end * progress) * np.sin(np.pi * progress) ** 2


def clack(frequency, length, bend):
    """One tile against another."""
    body = struck([(1, 0.7, 0.014), (1.58, 0.5, 0.009), (2.71, 0.35, 0.005), (0.24, 0.5, 0.02)], 0.1, 0.0003)
    samples = body(frequency, 0.02, 0)
    snap = burst(0.004, 1.0, 0.0002)(frequency * 2, length, 0)
    samples[: len(snap)] += 0.7 * snap
    return samples


INSTRUMENTS = {
    "bass": struck([(1, 1, 0.6), (2, 0.45, 0.3), (3, 0.15, 0.15), (4, 0.05, 0.08)], 0.08, 0.008),
    "bell": struck([(1, 1, 0.55), (2, 0.3, 0.3), (3, 0.1, 0.15), (4.2, 0.08, 0.06)], 1.3),
    "coin": struck([(1, 1, 0.09), (2.41, 0.4, 0.05), (3.87, 0.2, 0.025)], 0.35, 0.0005),
    "drum": struck([(1, 1, 0.11), (1.6, 0.3, 0.04), (2.3, 0.15, 0.02)], 0.35),
    "guitar": struck([(n, 1 / n**1.5, 0.6 / n**0.9) for n in range(1, 9)], 0.25, 0.003),
    "keys": struck([(1, 1, 1.2), (1.003, 0.3, 1.0), (2, 0.3, 0.5), (3, 0.08, 0.25), (7, 0.02, 0.05)], 0.3, 0.005),
    "marimba": struck([(1, 1, 0.22), (4, 0.3, 0.04), (9.2, 0.06, 0.012)], 0.6),
    "pop": struck([(1, 1, 0.05), (2, 0.1, 0.03)], 0.1),
    "vibes": struck([(1, 1, 0.9), (4, 0.14, 0.15), (10, 0.02, 0.03)], 0.7, 0.003),
    "wood": struck([(1, 1, 0.022), (2.3, 0.35, 0.01)], 0.1, 0.0005),
    "brass": held([(n, 0.6 / n**1.25) for n in range(1, 8)], 0.025, 0.14, 0.004),
    "flute": held([(1, 0.8), (2, 0.16), (3, 0.05)], 0.05, 0.15, 0.006),
    "pad": held([(1, 0.5), (1.004, 0.3), (2, 0.14), (1.994, 0.1), (3, 0.04)], 0.35, 0.7, 0.001),
    "brush": burst(0.06, 1.3, 0.008),
    "shaker": burst(0.022, 0.6, 0.006),
    "clack": clack,
    "whoosh": whoosh,
}


def _frequency(note):
    match = re.fullmatch(r"([A-G])([#b]?)(\d)", note)
    if not match:
        raise ValueError(f"'{note}' is not a note")
    semitones = SEMITONES[match[1]] + {"#": 1, "b": -1, "": 0}[match[2]] + 12 * (int(match[3]) - 4)
    return 440 * 2 ** (semitones / 12)


def _play_line(words, beat):
    """Yields (start in seconds, samples) for each note of an instrument's line."""
    if words[0] not in INSTRUMENTS:
        raise ValueError(f"unknown instrument '{words[0]}'")
    given = dict(word.split("=", 1) for word in words[1:] if "=" in word)
    if unknown := given.keys() - OPTIONS.keys():
        raise ValueError(f"unknown option '{min(unknown)}'")
    options = OPTIONS | {name: float(value) for name, value in given.items()}
    notes = [word for word in words[1:] if "=" not in word and word != "|"]

    steps_taken = 0.0
    for note in notes * int(options["repeat"]):
        chord, _, steps = note.partition(":")
        steps = float(steps or 1)
        delay = options["swing"] if steps_taken % 2 == 1 else 0
        start = (options["at"] + (steps_taken + delay) * options["step"]) * beat
        pitches = [] if chord == "." else chord.split("+")
        for position, pitch in enumerate(pitches):
            samples = INSTRUMENTS[words[0]](_frequency(pitch), steps * options["step"] * beat, options["bend"])
            yield start + position * options["strum"], samples * options["gain"] / len(pitches) ** 0.5
        steps_taken += steps


def _read(recipe):
    settings = dict(SETTINGS)
    notes = []
    # An indented line goes on from the one above it.
    text = re.sub(r"(?m)^\s*#.*$", "", recipe.read_text())
    for line in re.split(r"\n(?![ \t])", text):
        words = line.split()
        try:
            if len(words) == 2 and words[0] in SETTINGS:
                settings[words[0]] = float(words[1])
            elif words:
                notes += _play_line(words, 60 / settings["tempo"])
        except ValueError as error:
            raise ContentError(f"{recipe}: {error}") from error
    if not notes:
        raise ContentError(f"{recipe}: the recipe has no notes")
    return settings, notes


def _with_reverb(samples, amount):
    times = _times(REVERB_SECONDS)
    response = _noise(len(times), 900, 2.2) * np.exp(-6 * times / REVERB_SECONDS) * np.minimum(times / 0.03, 1)
    response *= amount / np.sqrt(np.sum(response**2)) * 0.5
    response[0] = 1
    count = len(samples) + len(response)
    size = 1 << count.bit_length()
    return np.fft.irfft(np.fft.rfft(samples, size) * np.fft.rfft(response, size))[:count]


def _looped(samples, count):
    """Folds what rings past the end back onto the start, so that the seam cannot be heard."""
    padded = np.pad(samples, (0, -len(samples) % count))
    return padded.reshape(-1, count).sum(axis=0)


def write_wave(recipe, path):
    settings, notes = _read(recipe)
    mix = np.zeros(max(int(start * RATE) + len(samples) for start, samples in notes))
    for start, samples in notes:
        mix[int(start * RATE) :][: len(samples)] += samples

    mix = _with_reverb(mix, settings["reverb"])
    if settings["loop"]:
        mix = _looped(mix, round(settings["loop"] * 60 / settings["tempo"] * RATE))
    else:
        mix = mix[: np.flatnonzero(np.abs(mix) > SILENCE * np.abs(mix).max())[-1] + 1]
    mix *= min(settings["level"], 1) / np.abs(mix).max()

    with wave.open(str(path), "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes((mix * 32767).astype("<i2").tobytes())
