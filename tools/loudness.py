#!/usr/bin/python3
"""Loudness of the game's sounds, weighted as ITU-R BS.1770 weighs it (the K filter: a
high shelf for the head, a high pass below 38 Hz), in LUFS.

- `integrated`: the gated loudness of a whole piece (400 ms blocks, absolute gate at
  -70 LUFS, relative gate 10 LU below): what the music is held to.
- `effect`: the loudness of the loudest 100 ms of a sound. Effects are short (a tap lasts
  30 ms), so a 400 ms or 3 s window would mostly measure the silence after them; the ear
  sums about a tenth of a second, and that is the window used here.

Usage: tools/loudness.py FILE... (WAV, or OGG decoded with oggdec) prints both figures.
"""
import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np
from scipy import signal


def k_filter(rate):
    """The two biquads of the K weighting for any sample rate (the analogue prototype put
    through the bilinear transform; at 48 kHz it gives the standard's coefficients)."""
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain_db / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf_b = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0]
    shelf_a = [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    high_b = [1.0, -2.0, 1.0]
    high_a = [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return np.array([shelf_b + shelf_a, high_b + high_a])


def _weighted(samples, rate):
    """K-weighted channels: samples is (n,) or (n, channels) in -1..1."""
    x = np.asarray(samples, dtype=np.float64)
    if x.ndim == 1:
        x = x[:, None]
    return signal.sosfilt(k_filter(rate), x, axis=0)


def _block_powers(z, rate, seconds, step):
    n = max(1, int(seconds * rate))
    if len(z) < n:
        z = np.vstack([z, np.zeros((n - len(z), z.shape[1]))])
    hop = max(1, int(step * rate))
    sq = np.concatenate([np.zeros((1, z.shape[1])), np.cumsum(z * z, axis=0)])
    starts = np.arange(0, len(z) - n + 1, hop)
    # Channels weigh 1 each (left, right, mono), summed as the standard sums them.
    return ((sq[starts + n] - sq[starts]) / n).sum(axis=1)


def _lufs(power):
    return -0.691 + 10 * np.log10(np.maximum(power, 1e-20))


def integrated(samples, rate):
    powers = _block_powers(_weighted(samples, rate), rate, 0.4, 0.1)
    powers = powers[_lufs(powers) > -70]
    if len(powers) == 0:
        return -math.inf
    relative = _lufs(powers.mean()) - 10
    kept = powers[_lufs(powers) > relative]
    return float(_lufs(kept.mean()))


def effect(samples, rate):
    return float(_lufs(_block_powers(_weighted(samples, rate), rate, 0.1, 0.01).max()))


def read(path):
    """(samples as (n, channels) floats, rate) of a WAV file, or of an OGG through oggdec."""
    if path.endswith(".ogg"):
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "decoded.wav")
            subprocess.run(["oggdec", "--quiet", "-o", wav, path], check=True)
            return read(wav)
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: only 16-bit files are read")
        raw = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
        return raw.reshape(-1, w.getnchannels()).astype(np.float64) / 32768, w.getframerate()


def main(paths):
    for path in paths:
        x, rate = read(path)
        print(f"{os.path.basename(path)}: {rate} Hz, {x.shape[1]} ch, {len(x) / rate:.2f} s, "
              f"effect {effect(x, rate):.1f} LUFS, integrated {integrated(x, rate):.1f} LUFS, "
              f"peak {20 * math.log10(max(1e-9, np.abs(x).max())):.1f} dBFS")


if __name__ == "__main__":
    main(sys.argv[1:])
