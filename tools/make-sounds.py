#!/usr/bin/env python3
# Synthesises the game's sound effects and music loops into content/audio/*.ogg and prints a
# listening report (duration, peak, loudness, energy per band) for each. Python standard library
# plus `oggenc` (Debian package vorbis-tools); the OGG files are committed, so the build never
# runs this. Usage: tools/make-sounds.py [--report-only]
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 32000
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "audio")
rng = random.Random(7)  # the same files on every run


def note(name):
    """Frequency of a note name like 'C5' or 'F#4' (A4 = 440 Hz)."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    return 440.0 * 2 ** ((names[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


def buffer(seconds):
    return [0.0] * int(seconds * RATE)


def add_tone(buf, start, length, freq, amp, attack=0.005, decay=None, shape="sine", freq_end=None,
             vibrato=0.0, wrap=False):
    """Adds one enveloped voice. decay: seconds to fall by 1/e (exponential); else linear release."""
    n0, n = int(start * RATE), int(length * RATE)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if freq_end is None else freq + (freq_end - freq) * (i / n)
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            s = math.sin(phase)
        elif shape == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:  # soft saw: a few harmonics only, so it stays mellow
            s = sum(math.sin(k * phase) / k for k in range(1, 6)) * 0.6
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay) if decay else max(0.0, 1 - i / n)
        env *= min(1.0, (n - i) / (0.004 * RATE))  # no click at the end
        k = n0 + i
        if wrap:
            k %= len(buf)
        elif k >= len(buf):
            break
        buf[k] += amp * env * s


def add_noise(buf, start, length, amp, cutoff, decay, wrap=False):
    n0, n = int(start * RATE), int(length * RATE)
    a = math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    for i in range(n):
        y = (1 - a) * rng.uniform(-1, 1) + a * y
        env = math.exp(-(i / RATE) / decay) * min(1.0, (n - i) / (0.004 * RATE))
        k = n0 + i
        if wrap:
            k %= len(buf)
        elif k >= len(buf):
            break
        buf[k] += amp * env * y * 3


def lowpass(buf, cutoff):
    a = math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    out = []
    for s in buf:
        y = (1 - a) * s + a * y
        out.append(y)
    return out


def finish(buf, peak):
    m = max(1e-9, max(abs(s) for s in buf))
    return [math.tanh(s / m * 1.2) / math.tanh(1.2) * peak for s in buf]


def write(name, buf):
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in buf))
        subprocess.run(["oggenc", "-Q", "-q", "3", "-o", os.path.join(OUT, name + ".ogg"), wav], check=True)
    report(name, buf)


def report(name, buf):
    """Duration, peak, RMS and the share of energy per octave band (Goertzel bins)."""
    peak = max(abs(s) for s in buf)
    rms = math.sqrt(sum(s * s for s in buf) / len(buf))
    bands = [125, 250, 500, 1000, 2000, 4000, 8000]
    # Three full-rate excerpts stand for a long clip (decimating would fold the highs down).
    span = min(len(buf), 6000)
    x = []
    for k in range(3):
        at = (len(buf) - span) * k // 3
        x += buf[at:at + span]
    rate = RATE
    energy = []
    for f in bands:
        e = 0.0
        for j in range(8):  # log-spaced bins across the octave around f
            fj = f * 2 ** ((j - 3.5) / 8)
            if fj >= rate / 2:
                continue
            c = 2 * math.cos(2 * math.pi * fj / rate)
            s1 = s2 = 0.0
            for v in x:
                s1, s2 = v + c * s1 - s2, s1
            e += s1 * s1 + s2 * s2 - c * s1 * s2
        energy.append(e)
    total = sum(energy) or 1
    shares = " ".join(f"{b}:{e / total:4.0%}" for b, e in zip(bands, energy))
    print(f"{name:18s} {len(buf) / RATE:5.2f}s peak {20 * math.log10(peak):5.1f} dBFS "
          f"rms {20 * math.log10(max(rms, 1e-9)):5.1f} dBFS | {shares}")


# ---- Effects: short, soft, rounded tones ------------------------------------------------------

def click():
    b = buffer(0.06)
    add_tone(b, 0, 0.06, 1300, 0.6, attack=0.001, decay=0.012, freq_end=900)
    add_noise(b, 0, 0.01, 0.08, 4000, 0.003)
    return finish(b, 0.45)


def move():
    b = buffer(0.18)
    add_tone(b, 0, 0.18, 420, 0.5, attack=0.01, decay=0.05, shape="triangle", freq_end=620)
    add_noise(b, 0, 0.16, 0.1, 1500, 0.06)
    return finish(b, 0.4)


def eat():
    b = buffer(0.22)
    add_tone(b, 0, 0.09, 330, 0.7, attack=0.003, decay=0.04, freq_end=560)
    add_tone(b, 0.08, 0.12, 440, 0.6, attack=0.003, decay=0.05, freq_end=740)
    return finish(lowpass(b, 3000), 0.5)


def crystal():
    b = buffer(0.5)
    for i, n in enumerate(["E6", "B6"]):
        for h, a in [(1, 0.6), (2.01, 0.2), (3.02, 0.08)]:
            add_tone(b, i * 0.07, 0.43, note(n) * h, a, attack=0.002, decay=0.12)
    return finish(b, 0.4)


def gate():
    b = buffer(0.55)
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        add_tone(b, i * 0.07, 0.3, note(n), 0.5, attack=0.004, decay=0.1, shape="triangle")
    return finish(b, 0.45)


def hit():
    b = buffer(0.25)
    add_tone(b, 0, 0.25, 180, 0.9, attack=0.002, decay=0.06, freq_end=70)
    add_noise(b, 0, 0.08, 0.25, 1200, 0.02)
    return finish(lowpass(b, 2000), 0.55)


def break_():
    b = buffer(0.4)
    for i in range(6):
        add_noise(b, i * 0.045 + rng.uniform(0, 0.01), 0.15, 0.5 * (1 - i * 0.12), 1800 - i * 150, 0.03)
    add_tone(b, 0, 0.2, 140, 0.5, attack=0.002, decay=0.05, freq_end=60)
    return finish(lowpass(b, 3500), 0.5)


def evolve():
    b = buffer(1.1)
    add_tone(b, 0, 0.9, note("C4"), 0.4, attack=0.05, decay=0.5, shape="triangle", freq_end=note("C5"))
    for i, n in enumerate(["C5", "E5", "G5", "C6", "E6", "G6"]):
        add_tone(b, 0.1 + i * 0.11, 0.5, note(n), 0.3, attack=0.003, decay=0.18)
    return finish(b, 0.45)


def roar():
    b = buffer(0.8)
    add_tone(b, 0, 0.8, 95, 0.8, attack=0.06, decay=0.35, shape="saw", freq_end=70, vibrato=0.04)
    add_tone(b, 0, 0.8, 142, 0.4, attack=0.08, decay=0.3, shape="saw", freq_end=105, vibrato=0.05)
    add_noise(b, 0, 0.7, 0.2, 600, 0.25)
    return finish(lowpass(b, 900), 0.5)


def coin():
    b = buffer(0.4)
    add_tone(b, 0, 0.08, note("B5"), 0.5, attack=0.002, decay=0.05)
    add_tone(b, 0.07, 0.33, note("E6"), 0.5, attack=0.002, decay=0.12)
    add_tone(b, 0.07, 0.33, note("E7"), 0.08, attack=0.002, decay=0.06)
    return finish(b, 0.4)


def win():
    b = buffer(1.6)
    for i, n in enumerate(["C5", "E5", "G5"]):
        add_tone(b, i * 0.13, 0.3, note(n), 0.5, attack=0.005, decay=0.12, shape="triangle")
    for n in ["C5", "E5", "G5", "C6"]:
        add_tone(b, 0.42, 1.15, note(n), 0.3, attack=0.01, decay=0.45, shape="triangle")
    return finish(b, 0.5)


def lose():
    b = buffer(1.5)
    for i, n in enumerate(["G4", "E4", "C4"]):
        add_tone(b, i * 0.3, 0.45, note(n), 0.5, attack=0.01, decay=0.2, shape="triangle")
    add_tone(b, 0.9, 0.6, note("C4"), 0.5, attack=0.01, decay=0.25, shape="triangle", freq_end=note("A3"))
    return finish(lowpass(b, 2500), 0.45)


# ---- Music: seamless loops (tails wrap to the start) --------------------------------------------

def music(bpm, chords, melody, bass_pattern, arpeggio, drums, pad_amp):
    beat = 60 / bpm
    bars = len(chords)
    b = buffer(bars * 4 * beat)
    for bar, chord in enumerate(chords):
        t0 = bar * 4 * beat
        for n in chord:  # soft pad
            add_tone(b, t0, 4 * beat, note(n), pad_amp, attack=0.3, decay=3.0, shape="triangle", wrap=True)
        for k, step in enumerate(bass_pattern):
            if step:
                add_tone(b, t0 + k * beat / 2, beat / 2, note(chord[0][:-1] + "2"), 0.25, attack=0.01,
                         decay=0.25, shape="triangle", wrap=True)
        if arpeggio:
            for k in range(8):
                n = chord[k % len(chord)]
                add_tone(b, t0 + k * beat / 2, beat / 2, note(n[:-1] + str(int(n[-1]) + 1)), 0.12,
                         attack=0.005, decay=0.12, wrap=True)
        if drums:
            for k in range(4):
                add_tone(b, t0 + k * beat, 0.18, 110, 0.22, attack=0.002, decay=0.04, freq_end=50, wrap=True)
                add_noise(b, t0 + k * beat + beat / 2, 0.05, 0.05, 6000, 0.012, wrap=True)
    for start, length, n in melody:  # pluck melody, in beats
        add_tone(b, start * beat, length * beat, note(n), 0.3, attack=0.01, decay=0.35, wrap=True)
    return finish(lowpass(b, 5000), 0.5)


def menu_music():
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]] * 2
    melody = [(0, 1, "E5"), (1, 1, "G5"), (2, 2, "C6"), (4, 1, "A5"), (5, 1, "G5"), (6, 2, "E5"),
              (8, 1, "F5"), (9, 1, "A5"), (10, 2, "C6"), (12, 2, "B5"), (14, 2, "G5"),
              (16, 1, "E5"), (17, 1, "G5"), (18, 2, "C6"), (20, 1, "A5"), (21, 1, "C6"), (22, 2, "E6"),
              (24, 1, "D6"), (25, 1, "C6"), (26, 2, "A5"), (28, 3, "G5")]
    return music(84, chords, melody, [1, 0, 0, 0, 1, 0, 0, 0], False, False, 0.12)


def gameplay_music():
    chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]] * 2
    melody = [(0, 0.5, "E5"), (0.5, 0.5, "A5"), (1, 1, "C6"), (2, 1, "B5"), (3, 1, "A5"),
              (4, 0.5, "F5"), (4.5, 0.5, "A5"), (5, 1, "C6"), (6, 2, "A5"),
              (8, 0.5, "G5"), (8.5, 0.5, "C6"), (9, 1, "E6"), (10, 1, "D6"), (11, 1, "C6"),
              (12, 1, "B5"), (13, 1, "D6"), (14, 2, "G5"),
              (16, 0.5, "E5"), (16.5, 0.5, "A5"), (17, 1, "C6"), (18, 1, "E6"), (19, 1, "C6"),
              (20, 0.5, "A5"), (20.5, 0.5, "C6"), (21, 1, "F6"), (22, 2, "C6"),
              (24, 1, "E6"), (25, 1, "D6"), (26, 1, "C6"), (27, 1, "B5"), (28, 2, "B5"), (30, 2, "D6")]
    return music(120, chords, melody, [1, 0, 1, 0, 1, 0, 1, 1], True, True, 0.08)


SOUNDS = {
    "click": click, "move": move, "eat": eat, "crystal": crystal, "gate": gate, "hit": hit, "break": break_,
    "evolve": evolve, "roar": roar, "coin": coin, "win": win, "lose": lose,
    "music-menu": menu_music, "music-gameplay": gameplay_music,
}

if __name__ == "__main__":
    for name, make in SOUNDS.items():
        buf = make()
        if "--report-only" in sys.argv:
            report(name, buf)
        else:
            write(name, buf)
