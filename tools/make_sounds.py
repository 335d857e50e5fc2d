#!/usr/bin/env python3
"""Writes the game's sounds into content/Audio/: the effects as WAV (mono, 22050 Hz,
16 bit) and a calm music loop as OGG Vorbis. Everything is synthesised here from sine
waves, noise and simple filters; nothing is recorded or downloaded. The output is the
same on every run (fixed seeds), so the files only change when this script does.

The music needs `oggenc` (Debian: vorbis-tools). Usage: tools/make_sounds.py [content-dir]
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
OUT = os.path.join(CONTENT, "Audio")
RATE = 22050
TAU = 2 * math.pi


# --- building blocks: a sound is a list of floats in -1..1 -------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def rng(name):
    # A seed from the name, so every sound has its own noise and the same on every run.
    return random.Random(zlib.crc32(name.encode()))


def tone(freq, seconds, decay=None, attack=0.002, partials=((1, 1.0),), vibrato=0.0):
    """A note of summed partials (multiple, level); exponential decay in seconds to 1/e."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        f = freq * (1 + vibrato * math.sin(TAU * 5 * t))
        out[i] = env * sum(level * math.sin(TAU * f * mult * t) for mult, level in partials)
    return out


def sweep(f0, f1, seconds, decay=None):
    """A sine gliding from f0 to f1 (exponentially)."""
    n = int(seconds * RATE)
    out, phase = [0.0] * n, 0.0
    for i in range(n):
        t = i / RATE
        f = f0 * (f1 / f0) ** (i / max(1, n - 1))
        phase += TAU * f / RATE
        env = min(1.0, t / 0.003) * (math.exp(-t / decay) if decay else 1.0)
        out[i] = env * math.sin(phase)
    return out


def noise(r, seconds):
    return [r.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def lowpass(x, cutoff):
    a = 1 - math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, lo, hi):
    return lowpass(highpass(x, lo), hi)


def envelope(x, attack, decay):
    """Linear attack, then exponential decay (to 1/e in `decay` seconds)."""
    out = []
    for i, v in enumerate(x):
        t = i / RATE
        e = min(1.0, t / attack) if attack > 0 else 1.0
        out.append(v * e * math.exp(-t / decay))
    return out


def gain(x, g):
    return [v * g for v in x]


def mix(*parts):
    """Sums (offset seconds, sound) pairs into one sound."""
    end = max(int(off * RATE) + len(s) for off, s in parts)
    out = [0.0] * end
    for off, s in parts:
        o = int(off * RATE)
        for i, v in enumerate(s):
            out[o + i] += v
    return out


def finish(x, peak=0.7, fade=0.004):
    """Scales to the peak level and fades both ends, so no effect starts or stops in a click."""
    top = max(1e-9, max(abs(v) for v in x))
    x = [v * peak / top for v in x]
    f = int(fade * RATE)
    for i in range(min(f, len(x))):
        x[i] *= i / f
        x[-1 - i] *= i / f
    return x


def bell(freq, seconds, decay, level=1.0):
    # Slightly inharmonic partials: a small bell or a glass.
    return gain(tone(freq, seconds, decay=decay, partials=((1, 1.0), (2.01, 0.35), (3.02, 0.12), (4.17, 0.05))), level)


def click(r, seconds=0.02, lo=1500, hi=8000, decay=0.004):
    return envelope(bandpass(noise(r, seconds), lo, hi), 0.0005, decay)


# --- the effects -------------------------------------------------------------------------

def tap():
    r = rng("tap")
    return finish(mix((0, click(r, 0.03, 1200, 7000, 0.005)), (0, tone(1900, 0.04, decay=0.008, attack=0.0005))), 0.5)


def level_door():
    # A knock on wood: two dull thumps.
    r = rng("level_door")

    def knock():
        body = tone(190, 0.12, decay=0.025, attack=0.001, partials=((1, 1.0), (2.3, 0.4), (3.9, 0.15)))
        return mix((0, body), (0, gain(click(r, 0.02, 400, 3000, 0.006), 0.6)))
    return finish(mix((0, knock()), (0.11, gain(knock(), 0.8))), 0.6)


def lead_on():
    # A rising chime: C, E, G, C.
    notes = [523.25, 659.25, 783.99, 1046.5]
    return finish(mix(*[(i * 0.11, bell(f, 1.1 - i * 0.11, 0.35, 1.0 - i * 0.08)) for i, f in enumerate(notes)]), 0.6)


def hint():
    return finish(mix((0, bell(880, 0.7, 0.25)), (0.09, bell(1318.5, 0.6, 0.22, 0.8))), 0.45)


def door_open():
    # A creak: stick-slip pulses at a wandering rate, each ringing the door's wooden body.
    r = rng("door_open")
    seconds = 0.95
    ring = mix((0, tone(720, 0.012, decay=0.003, attack=0.0002)),
               (0, gain(tone(1530, 0.012, decay=0.002, attack=0.0002), 0.6)))
    pulses = []
    t = 0.0
    while t < seconds - 0.02:
        rate = 70 + 50 * math.sin(TAU * 0.8 * t) + 30 * math.sin(TAU * 2.1 * t + 1) + r.uniform(-8, 8)
        level = min(1.0, t / 0.1) * min(1.0, (seconds - t) / 0.3) * r.uniform(0.7, 1.0)
        pulses.append((t, gain(ring, level)))
        t += 1.0 / max(25.0, rate)
    return finish(mix(*pulses), 0.55)


def pick_up():
    return finish(mix((0, sweep(420, 820, 0.09, decay=0.06)), (0, gain(click(rng("pick_up"), 0.015, 2000, 8000), 0.3))), 0.4)


def drop():
    return finish(mix((0, sweep(640, 300, 0.12, decay=0.07)),
                      (0.08, tone(140, 0.1, decay=0.025, partials=((1, 1.0), (2.5, 0.3))))), 0.4)


def snap():
    r = rng("snap")
    return finish(mix((0, click(r, 0.02, 2500, 9000, 0.003)),
                      (0.004, tone(1250, 0.09, decay=0.02, attack=0.0005, partials=((1, 1.0), (2.7, 0.3)))),
                      (0.01, tone(320, 0.08, decay=0.02, partials=((1, 1.0),)))), 0.55)


def keypad_key():
    # A soft electronic beep, a little hollow (odd partials).
    return finish(tone(1046.5, 0.08, decay=0.05, attack=0.002, partials=((1, 1.0), (3, 0.15), (5, 0.05))), 0.35)


def key_turn():
    # The key's teeth passing the pins: three small metallic ticks.
    r = rng("key_turn")

    def tick(level):
        return gain(mix((0, click(r, 0.02, 3000, 9000, 0.003)),
                        (0, tone(3100, 0.05, decay=0.01, attack=0.0005, partials=((1, 1.0), (1.53, 0.5))))), level)
    return finish(mix((0, tick(0.7)), (0.14, tick(0.85)), (0.28, tick(1.0))), 0.5)


def unlock():
    # The bolt going back: a firm clack with a short metallic ring.
    r = rng("unlock")
    return finish(mix((0, gain(click(r, 0.04, 800, 6000, 0.008), 0.8)),
                      (0, tone(210, 0.15, decay=0.03, partials=((1, 1.0), (2.2, 0.3)))),
                      (0.005, tone(2400, 0.25, decay=0.06, partials=((1, 0.4), (1.41, 0.25), (2.76, 0.1))))), 0.65)


def search():
    # Something lifted aside: a soft swish.
    r = rng("search")
    x = bandpass(noise(r, 0.28), 600, 3500)
    n = len(x)
    return finish([v * math.sin(math.pi * i / n) ** 2 for i, v in enumerate(x)], 0.35)


def found():
    notes = [1174.7, 1568.0, 2093.0]
    return finish(mix((0, search()), *[(0.06 + i * 0.07, bell(f, 0.5, 0.15, 0.7)) for i, f in enumerate(notes)]), 0.5)


def wrong():
    # A soft low buzz, twice: a square wave with its edges rounded off.
    def buzz():
        sq = [1.0 if math.sin(TAU * 150 * i / RATE) >= 0 else -1.0 for i in range(int(0.11 * RATE))]
        return envelope(lowpass(sq, 700), 0.005, 0.08)
    return finish(mix((0, buzz()), (0.15, buzz())), 0.3)


def saw():
    # Strokes of a saw: rasping noise swelling on each push and pull.
    r = rng("saw")
    seconds = 1.2
    x = bandpass(noise(r, seconds), 1500, 5000)
    teeth = [0.6 + 0.4 * math.sin(TAU * 140 * i / RATE) for i in range(len(x))]
    strokes = [abs(math.sin(math.pi * 3.2 * i / RATE)) ** 1.5 for i in range(len(x))]
    return finish([v * a * b for v, a, b in zip(x, teeth, strokes)], 0.5)


def glass_break():
    r = rng("glass_break")
    crash = envelope(highpass(noise(r, 0.5), 2500), 0.001, 0.08)
    shards = [(r.uniform(0.01, 0.45), bell(r.uniform(2500, 6000), 0.4, r.uniform(0.03, 0.09), r.uniform(0.2, 0.6)))
              for _ in range(14)]
    return finish(mix((0, crash), *shards), 0.6)


def blast():
    r = rng("blast")
    rumble = envelope(lowpass(lowpass(noise(r, 1.4), 400), 300), 0.004, 0.3)
    thump = sweep(90, 35, 0.5, decay=0.15)
    crack = envelope(bandpass(noise(r, 0.15), 800, 5000), 0.0005, 0.03)
    return finish(mix((0, gain(rumble, 1.0)), (0, gain(thump, 0.9)), (0, gain(crack, 0.5))), 0.75)


def ball_roll():
    # A ball rolling on boards: low rumble with the joints ticking past.
    r = rng("ball_roll")
    seconds = 1.1
    x = lowpass(lowpass(noise(r, seconds), 500), 400)
    n = len(x)
    body = [v * (0.7 + 0.3 * math.sin(TAU * 7 * i / RATE)) * math.sin(math.pi * i / n) for i, v in enumerate(x)]
    joints = [(0.12 + k * 0.19, gain(tone(180, 0.05, decay=0.012), 0.15)) for k in range(5)]
    return finish(mix((0, body), *joints), 0.5)


def chain_pull():
    # Links clinking one after another.
    r = rng("chain_pull")
    clinks = []
    t = 0.0
    for _ in range(6):
        f = r.uniform(2200, 3400)
        clinks.append((t, gain(tone(f, 0.15, decay=0.03, attack=0.0005,
                                    partials=((1, 1.0), (1.37, 0.6), (2.11, 0.3))), r.uniform(0.5, 1.0))))
        clinks.append((t, gain(click(r, 0.015, 3000, 9000, 0.003), 0.4)))
        t += r.uniform(0.07, 0.13)
    return finish(mix(*clinks), 0.5)


EFFECTS = [tap, level_door, lead_on, hint, door_open, pick_up, drop, snap, keypad_key, key_turn, unlock,
           search, found, wrong, saw, glass_break, blast, ball_roll, chain_pull]


# --- the music ---------------------------------------------------------------------------

def music(seconds=16.0):
    """Four bars of slow chords (A minor, F, C, G) with a soft plucked arpeggio on top.
    Made a little longer than the loop; the tail is folded back onto the start, so the
    loop runs on without a seam."""
    bar = seconds / 4
    chords = [[220.0, 261.63, 329.63], [174.61, 220.0, 261.63], [130.81, 196.0, 261.63], [196.0, 246.94, 293.66]]
    tail = 2.0
    n = int((seconds + tail) * RATE)
    out = [0.0] * n

    def add(at, sound):
        o = int(at * RATE)
        for i, v in enumerate(sound):
            if o + i < n:
                out[o + i] += v

    for b, chord in enumerate(chords):
        for f in chord:
            # A pad: two slightly detuned sines that swell in and fade out over the bar.
            length = bar + 1.0
            pad = tone(f, length, partials=((1, 1.0), (1.003, 0.8), (2, 0.15)), attack=0.9)
            pad = [v * min(1.0, (length - i / RATE) / 1.2) for i, v in enumerate(pad)]
            add(b * bar, gain(pad, 0.10))
        # The arpeggio: eight plucks a bar, up and down the chord an octave higher.
        order = [0, 1, 2, 1, 0, 1, 2, 1]
        for k, idx in enumerate(order):
            f = chord[idx] * 2
            add(b * bar + k * bar / 8, gain(tone(f, 1.2, decay=0.35, attack=0.004,
                                                 partials=((1, 1.0), (2, 0.3), (3, 0.08))), 0.12))
        bass = tone(chord[0] / 2, bar, decay=1.5, attack=0.02)
        bass = [v * min(1.0, (bar - i / RATE) / 0.3) for i, v in enumerate(bass)]  # fades out before the next
        add(b * bar, gain(bass, 0.18))
    loop = out[:int(seconds * RATE)]
    for i, v in enumerate(out[int(seconds * RATE):]):
        loop[i] += v
    top = max(abs(v) for v in loop)
    return [v * 0.5 / top for v in loop]


# --- files -------------------------------------------------------------------------------

def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples))


def main():
    os.makedirs(OUT, exist_ok=True)
    for make in EFFECTS:
        path = os.path.join(OUT, make.__name__ + ".wav")
        write_wav(path, make())
        print("wrote", os.path.relpath(path, CONTENT), os.path.getsize(path), "bytes")
    oggenc = shutil.which("oggenc")
    if not oggenc:
        sys.exit("make_sounds: the music needs oggenc (sudo apt-get install vorbis-tools)")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "music.wav")
        write_wav(wav, music())
        path = os.path.join(OUT, "music.ogg")
        # A fixed stream serial number, so the file is the same on every run.
        subprocess.run([oggenc, "--quiet", "--serial", "1", "-q", "2", "-o", path, wav], check=True)
        print("wrote", os.path.relpath(path, CONTENT), os.path.getsize(path), "bytes")


if __name__ == "__main__":
    main()
