#!/usr/bin/python3
"""Writes the game's sounds into content/Audio/: the effects (mono) and two pieces of music
(stereo), at 44.1 kHz, as Ogg Vorbis. Everything is synthesised here from band-limited
oscillators, seeded noise and proper (Butterworth) filters; nothing is recorded or
downloaded. The output is the same on every run, so the files only change when this
script does.

Loudness is set here, not by ear on the day: every effect is brought to its level in
LUFS over its loudest 100 ms (tools/loudness.py), within 2 LU of -16 for a phone's speaker
(a heavier event a little above, a key press a little below), and each piece of music to
-25 LUFS integrated, well under the effects.

Needs Debian's python3-numpy, python3-scipy and vorbis-tools (oggenc).
Usage: tools/make_sounds.py [content-dir]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np
from scipy import signal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import loudness  # noqa: E402

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
OUT = os.path.join(CONTENT, "Audio")
RATE = 44100
NYQUIST = RATE / 2
# Partials are kept below this, so nothing folds back as a stray tone.
HIGHEST_PARTIAL = 0.45 * RATE
EFFECT_TARGET = -16.0   # LUFS over the loudest 100 ms
MUSIC_TARGET = -25.0    # LUFS integrated
PEAK = 10 ** (-1.0 / 20)  # -1 dBFS: room for the decoder's overshoot
TAU = 2 * np.pi


# --- building blocks: a sound is a float array in -1..1 (mono (n,), stereo (n, 2)) ------

def times(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def silence(seconds):
    return np.zeros(int(round(seconds * RATE)))


def rng(name):
    # A seed from the name, so every sound has its own noise and the same on every run.
    return np.random.default_rng(zlib.crc32(name.encode()))


def ramp_envelope(t, attack, decay=None):
    env = np.minimum(1.0, t / attack) if attack > 0 else np.ones_like(t)
    if decay:
        env = env * np.exp(-t / decay)
    return env


def tone(freq, seconds, decay=None, attack=0.002, partials=((1, 1.0),), vibrato=0.0):
    """A note of summed partials (multiple, level) with exponential decay (to 1/e in
    `decay` s). Partials above HIGHEST_PARTIAL are left out: the oscillator is band-limited."""
    t = times(seconds)
    f = freq * (1 + vibrato * np.sin(TAU * 5 * t))
    phase = TAU * np.cumsum(f) / RATE
    out = np.zeros_like(t)
    for mult, level in partials:
        if freq * mult * (1 + vibrato) < HIGHEST_PARTIAL:
            out += level * np.sin(phase * mult)
    return out * ramp_envelope(t, attack, decay)


def sweep(f0, f1, seconds, decay=None):
    """A sine gliding from f0 to f1 (exponentially)."""
    t = times(seconds)
    f = f0 * (f1 / f0) ** (np.arange(len(t)) / max(1, len(t) - 1))
    return np.sin(TAU * np.cumsum(f) / RATE) * ramp_envelope(t, 0.003, decay)


def noise(r, seconds):
    return r.uniform(-1, 1, int(round(seconds * RATE)))


def _filter(x, kind, cutoff, order=4):
    sos = signal.butter(order, cutoff, btype=kind, fs=RATE, output="sos")
    return signal.sosfilt(sos, x, axis=0)


def lowpass(x, cutoff, order=4):
    return _filter(x, "lowpass", cutoff, order)


def highpass(x, cutoff, order=4):
    return _filter(x, "highpass", cutoff, order)


def bandpass(x, lo, hi, order=4):
    return _filter(x, "bandpass", [lo, hi], order)


def envelope(x, attack, decay):
    return x * ramp_envelope(times(len(x) / RATE)[:len(x)], attack, decay)


def mix(*parts):
    """Sums (offset seconds, sound) pairs into one sound."""
    end = max(int(round(off * RATE)) + len(s) for off, s in parts)
    out = np.zeros(end)
    for off, s in parts:
        o = int(round(off * RATE))
        out[o:o + len(s)] += s
    return out


def fade_ends(x, fade=0.004):
    f = min(int(fade * RATE), len(x) // 2)
    ramp = np.arange(f) / max(1, f)
    x = x.copy()
    x[:f] *= ramp
    x[len(x) - f:] *= ramp[::-1]
    return x


def soft_limit(x, ceiling=PEAK):
    """Keeps peaks under the ceiling with a smooth knee instead of a hard clip."""
    knee = 0.7 * ceiling
    over = np.abs(x) > knee
    y = x.copy()
    y[over] = np.sign(x[over]) * (knee + (ceiling - knee) * np.tanh((np.abs(x[over]) - knee) / (ceiling - knee)))
    return y


def finish(x, target=EFFECT_TARGET):
    """Fades both ends (no click) and brings the effect to its loudness, limiting peaks."""
    x = fade_ends(np.asarray(x, dtype=np.float64))
    for _ in range(6):  # limiting takes a little loudness away: a few rounds settle it
        x = soft_limit(x * 10 ** ((target - loudness.effect(x, RATE)) / 20))
        if abs(loudness.effect(x, RATE) - target) < 0.2:
            break
    return x


def bell(freq, seconds, decay, level=1.0):
    # Slightly inharmonic partials: a small bell or a glass.
    return level * tone(freq, seconds, decay=decay, partials=((1, 1.0), (2.01, 0.35), (3.02, 0.12), (4.17, 0.05)))


def click(r, seconds=0.02, lo=1500, hi=8000, decay=0.004):
    return envelope(bandpass(noise(r, seconds), lo, hi), 0.0005, decay)


# --- the effects: each returns (sound, loudness target) ---------------------------------

def tap():
    r = rng("tap")
    return mix((0, click(r, 0.03, 1200, 6000, 0.005)), (0, tone(1500, 0.04, decay=0.008, attack=0.0005))), -17.5


def level_door():
    # A knock on wood: two dull thumps.
    r = rng("level_door")

    def knock():
        body = tone(190, 0.12, decay=0.025, attack=0.001, partials=((1, 1.0), (2.3, 0.4), (3.9, 0.15)))
        return mix((0, body), (0, 0.6 * click(r, 0.02, 400, 3000, 0.006)))
    return mix((0, knock()), (0.11, 0.8 * knock())), -16.5


def lead_on():
    # A rising chime: C, E, G, C.
    notes = [523.25, 659.25, 783.99, 1046.5]
    return mix(*[(i * 0.11, bell(f, 1.1 - i * 0.11, 0.35, 1.0 - i * 0.08)) for i, f in enumerate(notes)]), -15.0


def hint():
    return mix((0, bell(880, 0.7, 0.25)), (0.09, bell(1318.5, 0.6, 0.22, 0.8))), -16.0


def door_open():
    # A creak: stick-slip pulses at a wandering rate, each ringing the door's wooden body,
    # over a low thud of the door swinging free.
    r = rng("door_open")
    seconds = 0.95
    ring = mix((0, tone(720, 0.012, decay=0.003, attack=0.0002)),
               (0, 0.6 * tone(1530, 0.012, decay=0.002, attack=0.0002)))
    pulses = []
    t = 0.0
    while t < seconds - 0.02:
        rate = 70 + 50 * np.sin(TAU * 0.8 * t) + 30 * np.sin(TAU * 2.1 * t + 1) + r.uniform(-8, 8)
        level = min(1.0, t / 0.1) * min(1.0, (seconds - t) / 0.3) * r.uniform(0.7, 1.0)
        pulses.append((t, level * ring))
        t += 1.0 / max(25.0, rate)
    thud = 0.5 * tone(85, 0.5, decay=0.12, attack=0.004, partials=((1, 1.0), (2.1, 0.3)))
    return mix(*pulses, (0.72, thud)), -14.5


def pick_up():
    return mix((0, sweep(420, 820, 0.09, decay=0.06)), (0, 0.3 * click(rng("pick_up"), 0.015, 2000, 7000))), -17.0


def drop():
    return mix((0, sweep(640, 300, 0.12, decay=0.07)),
               (0.08, tone(140, 0.1, decay=0.025, partials=((1, 1.0), (2.5, 0.3))))), -17.0


def snap():
    r = rng("snap")
    return mix((0, click(r, 0.02, 2500, 8000, 0.003)),
               (0.004, tone(1250, 0.09, decay=0.02, attack=0.0005, partials=((1, 1.0), (2.7, 0.3)))),
               (0.01, tone(320, 0.08, decay=0.02))), -16.5


def keypad_key():
    # A soft, low wooden-ish blip rather than a bare beep: the key pressed a hundred times.
    return tone(660, 0.07, decay=0.03, attack=0.003, partials=((1, 1.0), (2, 0.25), (3, 0.06))), -17.5


def key_turn():
    # The key's teeth passing the pins: three small metallic ticks.
    r = rng("key_turn")

    def tick(level):
        return level * mix((0, click(r, 0.02, 3000, 8000, 0.003)),
                           (0, tone(3100, 0.05, decay=0.01, attack=0.0005, partials=((1, 1.0), (1.53, 0.5)))))
    return mix((0, tick(0.7)), (0.14, tick(0.85)), (0.28, tick(1.0))), -16.5


def unlock():
    # The bolt going back: a firm clack with a short metallic ring.
    r = rng("unlock")
    return mix((0, 0.8 * click(r, 0.04, 800, 6000, 0.008)),
               (0, tone(210, 0.15, decay=0.03, partials=((1, 1.0), (2.2, 0.3)))),
               (0.005, tone(2400, 0.25, decay=0.06, partials=((1, 0.4), (1.41, 0.25), (2.76, 0.1))))), -15.5


def _swish(r, seconds=0.28):
    x = bandpass(noise(r, seconds), 600, 3500)
    return x * np.sin(np.pi * np.arange(len(x)) / len(x)) ** 2


def search():
    # Something lifted aside: a soft swish.
    return _swish(rng("search")), -17.0


def found():
    notes = [1174.7, 1568.0, 2093.0]
    return mix((0, 0.6 * _swish(rng("found"))), *[(0.06 + i * 0.07, bell(f, 0.5, 0.15, 0.7))
                                                   for i, f in enumerate(notes)]), -15.5


def wrong():
    # A soft low buzz, twice: a band-limited square (odd partials under the limit), rounded.
    def buzz():
        partials = tuple((k, 1.0 / k) for k in range(1, 40, 2))
        return lowpass(tone(150, 0.11, attack=0.005, decay=0.08, partials=partials), 900)
    return mix((0, buzz()), (0.15, buzz())), -17.5


def saw():
    # Strokes of a saw: rasping noise swelling on each push and pull, kept to the band a
    # saw's teeth ring in (steep filters, nothing hissing up to the top).
    r = rng("saw")
    seconds = 1.2
    x = bandpass(noise(r, seconds), 1200, 4500, order=6)
    t = times(seconds)[:len(x)]
    teeth = 0.6 + 0.4 * np.sin(TAU * 140 * t)
    strokes = np.abs(np.sin(np.pi * 3.2 * t)) ** 1.5
    return x * teeth * strokes, -16.0


def glass_break():
    r = rng("glass_break")
    crash = envelope(bandpass(noise(r, 0.5), 2500, 9000, order=6), 0.001, 0.08)
    # Shards ring at 2.5-4.5 kHz: every partial of the bell stays under the limit.
    shards = [(r.uniform(0.01, 0.45), bell(r.uniform(2500, 4500), 0.4, r.uniform(0.03, 0.09), r.uniform(0.2, 0.6)))
              for _ in range(14)]
    return mix((0, crash), *shards), -15.5


def blast():
    r = rng("blast")
    rumble = envelope(lowpass(noise(r, 1.4), 250, order=4), 0.004, 0.3)
    thump = sweep(90, 35, 0.5, decay=0.15)
    crack = envelope(bandpass(noise(r, 0.15), 800, 5000), 0.0005, 0.03)
    # Debris settling after the bang.
    debris = envelope(bandpass(noise(r, 0.8), 1500, 5000), 0.05, 0.25) * 0.15
    return mix((0, 3.0 * rumble), (0, 0.9 * thump), (0, 0.5 * crack), (0.15, debris)), -14.0


def ball_roll():
    # A ball rolling on boards: low rumble with the joints ticking past.
    r = rng("ball_roll")
    seconds = 1.1
    x = lowpass(noise(r, seconds), 450)
    t = times(seconds)[:len(x)]
    body = x * (0.7 + 0.3 * np.sin(TAU * 7 * t)) * np.sin(np.pi * t / seconds)
    joints = [(0.12 + k * 0.19, 0.05 * tone(180, 0.05, decay=0.012)) for k in range(5)]
    return mix((0, body), *joints), -16.5


def chain_pull():
    # Links clinking one after another.
    r = rng("chain_pull")
    clinks = []
    t = 0.0
    for _ in range(6):
        f = r.uniform(2200, 3400)
        clinks.append((t, r.uniform(0.5, 1.0) * tone(f, 0.15, decay=0.03, attack=0.0005,
                                                      partials=((1, 1.0), (1.37, 0.6), (2.11, 0.3)))))
        clinks.append((t, 0.4 * click(r, 0.015, 3000, 8000, 0.003)))
        t += r.uniform(0.07, 0.13)
    return mix(*clinks), -16.0


EFFECTS = [tap, level_door, lead_on, hint, door_open, pick_up, drop, snap, keypad_key, key_turn, unlock,
           search, found, wrong, saw, glass_break, blast, ball_roll, chain_pull]


# --- the music ---------------------------------------------------------------------------
# A piece is a chord progression played by a pad, a plucked arpeggio, a bass and a slow
# melody. The melody is drawn from the chord tones by a seeded walk and every section
# varies what the instruments do, so no two bars of a piece sound alike until it loops.

def _pan(sound, where):
    """Mono to stereo; where in -1 (left) .. 1 (right), equal power."""
    angle = (where + 1) * np.pi / 4
    return np.stack([sound * np.cos(angle), sound * np.sin(angle)], axis=1)


def _pad(freq, seconds, level):
    # Two detuned voices, one a little left, one right: a slow chorus.
    rise = min(0.9, seconds / 3)
    left = tone(freq, seconds, attack=rise, partials=((1, 1.0), (2, 0.12)))
    right = tone(freq * 1.003, seconds, attack=rise, partials=((1, 1.0), (2, 0.12)))
    t = times(seconds)[:len(left)]
    tail = np.minimum(1.0, (seconds - t) / 1.2)
    return np.stack([left * tail, right * tail], axis=1) * level


def _pluck(freq, level, seconds=1.4):
    return level * tone(freq, seconds, decay=0.35, attack=0.004, partials=((1, 1.0), (2, 0.3), (3, 0.08)))


def _voice(freq, seconds, level):
    # The melody: a soft flute-like tone with a slow vibrato.
    return level * tone(freq, seconds, attack=0.08, decay=seconds * 0.9, partials=((1, 1.0), (2, 0.2), (3, 0.05)),
                        vibrato=0.003)


def piece(name, chords, bar, sections):
    """Renders `sections` (lists of flags per section) over the chord progression, loops
    it (the tail folded onto the start) and brings it to MUSIC_TARGET."""
    r = rng(name)
    bars = [(s, chords[i % len(chords)]) for s in sections for i in range(len(chords))]
    seconds = bar * len(bars)
    tail = 3.0
    n = int(round((seconds + tail) * RATE))
    out = np.zeros((n, 2))

    def add(at, sound):
        o = int(round(at * RATE))
        sound = sound if sound.ndim == 2 else _pan(sound, 0.0)
        end = min(n, o + len(sound))
        out[o:end] += sound[:end - o]

    melody_step = r.integers(0, 3)
    for b, (section, chord) in enumerate(bars):
        start = b * bar
        for k, f in enumerate(chord):
            add(start, _pad(f, bar + 1.0, 0.07))
        if "arp" in section:
            pattern = [0, 1, 2, 1, 0, 1, 2, 1] if section.get("arp") == "up" else [2, 1, 0, 1, 2, 0, 1, 2]
            for k, idx in enumerate(pattern):
                f = chord[idx] * 2
                add(start + k * bar / 8, _pan(_pluck(f, 0.06 + 0.02 * r.random()), 0.5 * np.sin(k * 0.8)))
        if "bass" in section:
            bass = tone(chord[0] / 2, bar, decay=1.5, attack=0.02)
            bass *= np.minimum(1.0, (bar - times(bar)[:len(bass)]) / 0.3)
            add(start, 0.16 * bass)
        if "melody" in section:
            # Two or three long notes a bar, chord tones an octave up, walking up or down.
            count = 2 + int(r.integers(0, 2))
            for k in range(count):
                melody_step = int(np.clip(melody_step + r.integers(-1, 2), 0, len(chord) * 2 - 1))
                f = chord[melody_step % len(chord)] * (4 if melody_step >= len(chord) else 2)
                length = bar / count
                add(start + k * length, _pan(_voice(f, length + 0.3, 0.05), -0.3))
    loop = out[:int(round(seconds * RATE))].copy()
    folded = out[int(round(seconds * RATE)):]
    loop[:len(folded)] += folded
    level = loudness.integrated(loop, RATE)
    loop *= 10 ** ((MUSIC_TARGET - level) / 20)
    top = np.abs(loop).max()
    return loop * min(1.0, PEAK / top)


# Am F C G | Dm Am E Am, bars of 4 s: sections of 8 bars, 12 sections... kept to about 100 s.
A3, C4, D4, E4, F3, G3, B3, A2 = 220.0, 261.63, 293.66, 329.63, 174.61, 196.0, 246.94, 110.0
TITLE_CHORDS = [[220.0, 261.63, 329.63], [174.61, 220.0, 261.63], [130.81, 196.0, 261.63], [196.0, 246.94, 293.66],
                [146.83, 174.61, 220.0], [220.0, 261.63, 329.63], [164.81, 207.65, 246.94], [220.0, 261.63, 329.63]]
ROOM_CHORDS = [[146.83, 220.0, 293.66], [130.81, 196.0, 261.63], [174.61, 220.0, 261.63], [146.83, 220.0, 293.66],
               [196.0, 246.94, 293.66], [174.61, 220.0, 261.63], [130.81, 164.81, 196.0], [146.83, 220.0, 293.66]]

MUSIC = {
    # The title: brighter, with the arpeggio going from the start.
    "music_title": dict(chords=TITLE_CHORDS, bar=3.2, sections=[
        {"arp": "up"}, {"arp": "up", "bass": 1}, {"arp": "down", "bass": 1, "melody": 1}, {"bass": 1, "melody": 1}]),
    # The rooms: slower and sparser, to think over.
    "music_rooms": dict(chords=ROOM_CHORDS, bar=4.0, sections=[
        {}, {"bass": 1}, {"arp": "up", "bass": 1}, {"melody": 1}]),
}


# --- files -------------------------------------------------------------------------------

def write_wav(path, samples):
    x = np.asarray(samples)
    channels = 1 if x.ndim == 1 else x.shape[1]
    pcm = np.clip(np.round(x * 32767), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def write_ogg(path, samples, quality):
    oggenc = shutil.which("oggenc")
    if not oggenc:
        sys.exit("make_sounds: needs oggenc (sudo apt-get install vorbis-tools)")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        write_wav(wav, samples)
        # A fixed stream serial number, so the file is the same on every run.
        subprocess.run([oggenc, "--quiet", "--serial", "1", "-q", str(quality), "-o", path, wav], check=True)
    print("wrote", os.path.relpath(path, CONTENT), os.path.getsize(path), "bytes")


def main():
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):  # the files of an older set (WAV effects, one loop)
        if old.endswith(".wav") or old == "music.ogg":
            os.remove(os.path.join(OUT, old))
    for make in EFFECTS:
        sound, target = make()
        write_ogg(os.path.join(OUT, make.__name__ + ".ogg"), finish(sound, target), 0)
    for name, recipe in MUSIC.items():
        write_ogg(os.path.join(OUT, name + ".ogg"), piece(name, **recipe), -1)


if __name__ == "__main__":
    main()
