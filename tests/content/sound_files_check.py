#!/usr/bin/python3
"""Checks every sound file of content/Audio as a listener would be let down by it: the
rate the mixer opens at, headroom (no sample at full scale), effects within 2 LU of the
phone-speaker target and a heavy event not quieter than a key press, the music well under
the effects, long enough not to tire and looping without a click; and that the synthesis
puts no partial above the limit, where it would fold back as a stray tone.

Usage: sound_files_check.py AUDIO_DIR TOOLS_DIR. Prints "N passed, N failed".
"""
import os
import re
import sys

import numpy as np

audio_dir, tools_dir = sys.argv[1], sys.argv[2]
sys.path.insert(0, tools_dir)
import loudness  # noqa: E402
import make_sounds  # noqa: E402

passed, failed = 0, 0


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAILED:", what)


names = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "audio",
                          "sound_names.h")).read()
effects = re.findall(r'inline constexpr std::string_view k\w+ = "(\w+)";', names)
pieces = [n for n in effects if n.startswith("music_")]
effects = [n for n in effects if not n.startswith("music_")]
check(len(effects) >= 19 and len(pieces) >= 2, f"sound_names.h lists the effects and pieces ({effects}, {pieces})")

levels = {}
for name in effects + pieces:
    path = os.path.join(audio_dir, name + ".ogg")
    if not os.path.isfile(path):
        check(False, f"{name}.ogg exists")
        continue
    x, rate = loudness.read(path)
    check(rate == make_sounds.RATE, f"{name}: {rate} Hz, the mixer opens at {make_sounds.RATE}")
    peak = np.abs(x).max()
    check(peak < 10 ** (-0.5 / 20), f"{name}: peak {20 * np.log10(peak):.2f} dBFS leaves headroom")
    if name in pieces:
        seconds = len(x) / rate
        level = loudness.integrated(x, rate)
        levels[name] = level
        check(seconds >= 90, f"{name}: {seconds:.1f} s before it repeats (at least 90)")
        check(abs(level - make_sounds.MUSIC_TARGET) <= 1.5, f"{name}: {level:.1f} LUFS integrated")
        # The loop's seam: the step from the last sample to the first is no larger than
        # the music's own steps, so the loop does not click.
        steps = np.abs(np.diff(x, axis=0)).max()
        seam = np.abs(x[0] - x[-1]).max()
        check(seam <= steps, f"{name}: loop seam {seam:.4f} within the music's steps {steps:.4f}")
    else:
        level = loudness.effect(x, rate)
        levels[name] = level
        check(abs(level - make_sounds.EFFECT_TARGET) <= 2.0, f"{name}: {level:.1f} LUFS, target "
                                                             f"{make_sounds.EFFECT_TARGET} within 2")

if all(n in levels for n in ("blast", "door_open", "keypad_key", "tap")):
    for heavy in ("blast", "door_open"):
        for light in ("keypad_key", "tap"):
            check(levels[heavy] > levels[light], f"{heavy} ({levels[heavy]:.1f}) louder than {light} "
                                                 f"({levels[light]:.1f})")
effect_levels = [levels[n] for n in effects if n in levels]
for piece in pieces:
    if piece in levels and effect_levels:
        gap = np.median(effect_levels) - levels[piece]
        check(8 <= gap <= 11, f"{piece}: {gap:.1f} LU under the effects (8 to 11)")

# The oscillator leaves out partials above the limit: a tone whose upper partials would
# pass it carries nothing at their fold-back frequencies.
rate = make_sounds.RATE
for freq, partials in [(3000, ((1, 1.0), (4.17, 0.5), (8, 0.5))), (6000, ((1, 1.0), (2, 0.5), (4.17, 0.2))),
                       (150, tuple((k, 1.0 / k) for k in range(1, 400, 2)))]:
    x = make_sounds.tone(freq, 0.5, partials=partials)
    spectrum = np.abs(np.fft.rfft(x * np.hanning(len(x))))
    bins = np.fft.rfftfreq(len(x), 1 / rate)
    allowed = np.zeros_like(bins, dtype=bool)
    for mult, _ in partials:
        f = freq * mult
        if f < make_sounds.HIGHEST_PARTIAL:
            allowed |= np.abs(bins - f) < 30
    stray = spectrum[~allowed].max() / spectrum.max()
    check(stray < 1e-3, f"tone {freq} Hz: stray energy {20 * np.log10(stray):.0f} dB where a partial folded back")

print(f"sound files: {passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
