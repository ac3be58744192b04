#!/usr/bin/env python3
"""Rebuilds every sound of the game: effects, spoken praise and the background tune.

Every layer is made by sox (synth plus effects) or espeak-ng; this script only places
layers in time, shapes their loudness, mixes them and closes the loops. Output is
22050 Hz mono 16-bit WAV under content/sounds/, plus content/sounds/README.md.

The build is repeatable byte for byte: sox runs with -R (fixed noise seed) and -D (no
dither), random placements come from seeded generators, and espeak-ng is deterministic.

    python3 tools/sounds/make_sounds.py          # rebuild everything
    python3 tools/sounds/make_sounds.py --check  # rebuild, then print the measures
"""
import array
import math
import os
import random
import subprocess
import sys
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "sounds"))

# ---------------------------------------------------------------- sox plumbing

RAW = ["-t", "f32", "-r", str(RATE), "-c", "1"]


def sox_synth(seconds, *generator, fx=()):
    """One sox synth layer, as float samples. generator: e.g. ("sine", "440")."""
    cmd = (["sox", "-R", "-D", "-n"] + RAW + ["-"]
           + ["synth", "%.5f" % seconds] + [str(g) for g in generator]
           + [str(f) for f in fx])
    out = subprocess.run(cmd, check=True, stdout=subprocess.PIPE).stdout
    a = array.array("f")
    a.frombytes(out)
    return a


def peak_of(buf):
    return max((abs(v) for v in buf), default=0.0)


def headroom(buf, target=0.25):
    """sox clips float samples at full scale, so a mix goes in well below it."""
    p = peak_of(buf)
    g = target / p if p > 0 else 1.0
    return scale(buf, g), g


def sox_fx(buf, *fx):
    """Runs sox effects over a buffer (reverb, filters, ...); the level is kept."""
    quiet, g = headroom(buf)
    cmd = ["sox", "-R", "-D"] + RAW + ["-"] + RAW + ["-"] + [str(f) for f in fx]
    out = subprocess.run(cmd, check=True, input=quiet.tobytes(),
                         stdout=subprocess.PIPE).stdout
    a = array.array("f")
    a.frombytes(out)
    return scale(a, 1.0 / g)


def sox_file(path, *fx):
    """Reads a file through sox (converted to our rate, mono) with optional effects."""
    cmd = ["sox", "-R", "-D", path] + RAW + ["-"] + [str(f) for f in fx]
    out = subprocess.run(cmd, check=True, stdout=subprocess.PIPE).stdout
    a = array.array("f")
    a.frombytes(out)
    return a


def write_wav(buf, rel, peak_db, *fx):
    """Writes 16-bit WAV, normalised so the loudest sample sits at peak_db dBFS."""
    path = os.path.join(OUT, rel + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    cmd = (["sox", "-R", "-D"] + RAW + ["-", "-b", "16", "-e", "signed-integer", path]
           + [str(f) for f in fx] + ["gain", "-n", str(peak_db)])
    subprocess.run(cmd, check=True, input=headroom(buf, 0.5)[0].tobytes())
    return path


# ---------------------------------------------------------------- buffer helpers

def n(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return array.array("f", bytes(4 * n(seconds)))


def mix_into(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at `at` seconds; grows dst when needed."""
    start = n(at)
    end = start + len(src)
    if end > len(dst):
        dst.extend(array.array("f", bytes(4 * (end - len(dst)))))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def envelope(buf, attack=0.002, decay=None, release=0.005):
    """Soft attack, optional exponential decay (time constant, s), soft release."""
    na, nr, total = max(1, n(attack)), max(1, n(release)), len(buf)
    out = array.array("f", buf)
    for i in range(total):
        g = 1.0
        if i < na:
            g *= math.sin(0.5 * math.pi * i / na)
        if decay:
            g *= math.exp(-i / (decay * RATE))
        left = total - 1 - i
        if left < nr:
            g *= math.sin(0.5 * math.pi * left / nr)
        out[i] *= g
    return out


def swell(buf):
    """Half-sine loudness over the whole buffer: rises, peaks mid-way, falls."""
    total = len(buf)
    out = array.array("f", buf)
    for i in range(total):
        out[i] *= math.sin(math.pi * i / max(1, total - 1))
    return out


def scale(buf, g):
    return array.array("f", (v * g for v in buf))


def wrap_add(buf, loop_seconds):
    """Folds everything past the loop length back onto the start (for ringing notes)."""
    ln = n(loop_seconds)
    out = array.array("f", buf[:ln])
    if len(out) < ln:
        out.extend(array.array("f", bytes(4 * (ln - len(out)))))
    for i in range(ln, len(buf)):
        out[(i - ln) % ln] += buf[i]
    return out


def wrap_crossfade(buf, loop_seconds, fade_seconds):
    """Closes a steady texture into a loop: the part after the loop end fades out over
    the start while the start fades in (equal power), so the last sample runs straight
    on into the first."""
    ln, nf = n(loop_seconds), n(fade_seconds)
    assert len(buf) >= ln + nf
    out = array.array("f", buf[:ln])
    for i in range(nf):
        t = i / nf
        out[i] = buf[i] * math.sin(0.5 * math.pi * t) + buf[ln + i] * math.cos(0.5 * math.pi * t)
    return out


def start_at_crossing(buf):
    """Turns a seamless loop so it begins where the wave passes through zero; the loop
    stays seamless, and both its ends sit near silence."""
    best, at = None, 0
    for i in range(len(buf)):
        a, b = buf[i - 1], buf[i]
        if (a <= 0.0 < b) or (a >= 0.0 > b) or a == b == 0.0:
            score = abs(a) + abs(b)
            if best is None or score < best:
                best, at = score, i
    return buf[at:] + buf[:at]


def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def hz(name):
    """'C5', 'F#4', 'Bb3' -> frequency."""
    letter, rest = name[0], name[1:]
    semis = NOTE[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return midi(12 * (int(rest) + 1) + semis)


# ---------------------------------------------------------------- clicks

def click_pop():
    body = envelope(sox_synth(0.08, "sine", "1100:350"), 0.001, 0.018, 0.01)
    air = envelope(sox_synth(0.006, "pinknoise", fx=("lowpass", 4000)), 0.0005, None, 0.004)
    return mix_into(body, air, 0, 0.25)


def click_tick():
    a = envelope(sox_synth(0.04, "sine", 2600), 0.0005, 0.006, 0.004)
    b = envelope(sox_synth(0.04, "sine", 5200), 0.0005, 0.004, 0.004)
    return mix_into(a, b, 0, 0.3)


def click_bubble():
    rise = envelope(sox_synth(0.055, "sine", "520:1700"), 0.004, 0.03, 0.012)
    tail = envelope(sox_synth(0.03, "sine", 1900), 0.001, 0.008, 0.01)
    return mix_into(rise, tail, 0.045, 0.5)


def click_wood():
    out = envelope(sox_synth(0.12, "sine", 850), 0.0008, 0.028, 0.01)
    mix_into(out, envelope(sox_synth(0.12, "sine", 1930), 0.0008, 0.014, 0.01), 0, 0.45)
    mix_into(out, envelope(sox_synth(0.12, "sine", 2610), 0.0008, 0.008, 0.01), 0, 0.2)
    knock = envelope(sox_synth(0.008, "whitenoise", fx=("bandpass", 1500, "1.5q")), 0.0005, None, 0.005)
    return mix_into(out, knock, 0, 0.3)


def click_chime():
    out = silence(0)
    for f, g, d in ((hz("G6"), 1.0, 0.14), (hz("D7"), 0.45, 0.10), (hz("G7"), 0.2, 0.06)):
        mix_into(out, envelope(sox_synth(0.45, "sine", "%.2f" % f), 0.002, d, 0.05), 0, g)
    return sox_fx(out, "reverb", 20, 50, 30, "gain", -3)


def click_boop():
    body = envelope(sox_synth(0.15, "triangle", "430:250", fx=("lowpass", 1400)), 0.006, 0.06, 0.04)
    return body


# ---------------------------------------------------------------- effects

def shutter():
    """A camera shutter: a short bright snap, then the softer return of the blades."""
    def blade(seconds, lo, hi, decay):
        burst = sox_synth(seconds, "whitenoise", fx=("highpass", lo, "lowpass", hi))
        return envelope(burst, 0.0005, decay, 0.004)
    out = blade(0.03, 1800, 7000, 0.006)
    mix_into(out, envelope(sox_synth(0.03, "sine", "2400:900"), 0.0005, 0.005, 0.004), 0, 0.3)
    mix_into(out, blade(0.05, 900, 4500, 0.012), 0.07, 0.6)
    return out


def sparkle():
    rng = random.Random(7)
    notes = ["C6", "E6", "G6", "A6", "C7", "E7", "G7", "C8"]
    out = silence(1.3)
    for i, name in enumerate(notes):
        f = hz(name)
        ping = envelope(sox_synth(0.5, "sine", "%.2f" % f, fx=("tremolo", 17, 35)), 0.002, 0.16, 0.1)
        shine = envelope(sox_synth(0.3, "sine", "%.2f" % (f * 2.01)), 0.002, 0.06, 0.08)
        at = 0.065 * i
        mix_into(out, ping, at, 0.8 - 0.04 * i)
        mix_into(out, shine, at, 0.15)
    # a few faint glints in the tail
    for k in range(6):
        f = hz(rng.choice(notes[3:])) * 2
        glint = envelope(sox_synth(0.12, "sine", "%.2f" % f), 0.001, 0.03, 0.05)
        mix_into(out, glint, 0.45 + 0.09 * k + rng.uniform(0, 0.03), 0.25 - 0.03 * k)
    out = sox_fx(out, "highpass", 600, "reverb", 45, 50, 60)
    return envelope(out[:n(1.3)], 0.001, None, 0.25)


def bubble_pops(rng, length, count, f_lo, f_hi, level):
    """Tiny upward chirps scattered over `length` seconds (wrapping)."""
    out = silence(length + 0.1)
    for _ in range(count):
        f = rng.uniform(f_lo, f_hi)
        d = rng.uniform(0.008, 0.026)
        pop = envelope(sox_synth(d, "sine", "%.1f:%.1f" % (f, f * rng.uniform(1.4, 2.0))), 0.002, d / 2, 0.004)
        mix_into(out, pop, rng.uniform(0, length), level * rng.uniform(0.3, 1.0))
    return wrap_add(out, length)


def soap_foam():
    length, xf = 2.0, 0.4
    bed = sox_synth(length + xf, "pinknoise",
                    fx=("highpass", 400, "lowpass", 2600, "tremolo", 3, 40))
    bed = wrap_crossfade(scale(bed, 0.18), length, xf)
    pops = bubble_pops(random.Random(11), length, 70, 1600, 5200, 0.5)
    fizz = bubble_pops(random.Random(12), length, 120, 5000, 8000, 0.12)
    return start_at_crossing(mix_into(mix_into(bed, pops), fizz))


def water():
    length, xf = 2.0, 0.4
    rush = sox_synth(length + xf, "pinknoise",
                     fx=("highpass", 500, "lowpass", 5500, "tremolo", 6, 30))
    deep = sox_synth(length + xf, "brownnoise", fx=("bandpass", 350, "1q"))
    bed = mix_into(scale(rush, 0.35), deep, 0, 0.25)
    bed = sox_fx(bed, "reverb", 30, 50, 40)[:n(length + xf)]
    bed = wrap_crossfade(bed, length, xf)
    gurgle = bubble_pops(random.Random(21), length, 90, 350, 1300, 0.35)
    return start_at_crossing(mix_into(bed, gurgle))


def towel_rub():
    out = silence(1.0)
    for k, at in enumerate((0.0, 0.24, 0.48, 0.72)):
        centre = 900 if k % 2 == 0 else 1300
        stroke = sox_synth(0.28, "pinknoise", fx=("bandpass", centre, "0.8q", "lowpass", 3000))
        grain = sox_synth(0.28, "brownnoise", fx=("highpass", 150))
        mix_into(stroke, grain, 0, 0.5)
        mix_into(out, swell(stroke), at, 0.9 if k % 2 == 0 else 0.75)
    return envelope(out[:n(1.0)], 0.01, None, 0.08)


def nail_clip():
    out = envelope(sox_synth(0.006, "whitenoise", fx=("highpass", 2500)), 0.0003, None, 0.004)
    mix_into(out, envelope(sox_synth(0.08, "sine", 3400), 0.0003, 0.01, 0.01), 0, 0.6)
    mix_into(out, envelope(sox_synth(0.05, "sine", 950), 0.0005, 0.012, 0.01), 0, 0.5)
    snip = envelope(sox_synth(0.004, "whitenoise", fx=("highpass", 4000)), 0.0003, None, 0.003)
    mix_into(out, snip, 0.032, 0.55)
    mix_into(out, envelope(sox_synth(0.05, "sine", 4300), 0.0003, 0.006, 0.01), 0.032, 0.3)
    return mix_into(out, silence(0.14))[:n(0.14)]


def file_stroke():
    scrape = sox_synth(0.4, "whitenoise", fx=("bandpass", 4200, "1.2q", "tremolo", 55, 60))
    body = sox_synth(0.4, "pinknoise", fx=("highpass", 1800, "lowpass", 7000))
    out = mix_into(scale(scrape, 0.8), body, 0, 0.4)
    return envelope(out, 0.05, None, 0.14)


def bite_layers(rng, level=1.0):
    out = envelope(sox_synth(0.12, "sine", "180:70"), 0.001, 0.03, 0.02)
    out = scale(out, 0.7 * level)
    at = 0.0
    for k in range(7):
        d = rng.uniform(0.008, 0.022)
        crack = envelope(sox_synth(d, "whitenoise", fx=("highpass", 700, "lowpass", 3800)), 0.0005, d / 3, 0.003)
        mix_into(out, crack, at, level * (1.0 - 0.11 * k) * rng.uniform(0.7, 1.0))
        at += rng.uniform(0.015, 0.04)
    return out


def bite():
    out = bite_layers(random.Random(31))
    return mix_into(out, silence(0.32))[:n(0.32)]


def whoosh():
    length, grains = 0.6, 16
    out = silence(length)
    for k in range(grains):
        t = k / (grains - 1)
        centre = 400 + 1900 * math.sin(math.pi * t) ** 1.5
        g = sox_synth(0.12, "pinknoise", fx=("bandpass", "%.0f" % centre, "1.4q"))
        mix_into(out, swell(g), t * (length - 0.12), 0.3 + 0.7 * math.sin(math.pi * t))
    return envelope(out[:n(length)], 0.02, None, 0.1)


def brass(name, seconds, decay=None):
    f = "%.2f" % hz(name)
    tone = sox_synth(seconds, "sawtooth", f, fx=("lowpass", 2400, "lowpass", 3200))
    mix_into(tone, sox_synth(seconds, "square", "%.2f" % (hz(name) * 2), fx=("lowpass", 2000)), 0, 0.12)
    return envelope(tone, 0.012, decay, 0.06)


def fanfare():
    out = silence(1.5)
    for i, name in enumerate(("C5", "E5", "G5")):
        mix_into(out, brass(name, 0.14), 0.13 * i, 0.6)
    for name, g in (("C6", 0.55), ("G5", 0.35), ("E5", 0.35), ("C5", 0.35)):
        mix_into(out, brass(name, 1.0, 0.7), 0.42, g)
    for i, name in enumerate(("E7", "G7", "C8")):
        bell = envelope(sox_synth(0.4, "sine", "%.2f" % hz(name)), 0.002, 0.08, 0.1)
        mix_into(out, bell, 0.46 + 0.07 * i, 0.12)
    out = sox_fx(out, "reverb", 30, 50, 50)
    return envelope(out[:n(1.5)], 0.002, None, 0.3)


def spin():
    whirr = sox_synth(0.8, "sine", "480:1100", fx=("tremolo", 14, 60))
    mix_into(whirr, sox_synth(0.8, "triangle", "960:2200", fx=("tremolo", 14, 80)), 0, 0.15)
    air = sox_synth(0.8, "pinknoise", fx=("bandpass", 1500, "1q"))
    out = mix_into(scale(whirr, 0.6), swell(air), 0, 0.25)
    out = sox_fx(envelope(out, 0.12, None, 0.35), "reverb", 20, 50, 30)
    return envelope(out[:n(0.85)], 0.001, None, 0.05)


def pour():
    length = 1.3
    stream = sox_synth(length, "pinknoise", fx=("bandpass", 1400, "0.9q", "tremolo", 9, 30))
    low = sox_synth(length, "brownnoise", fx=("bandpass", 500, "1q"))
    out = mix_into(scale(stream, 0.5), low, 0, 0.35)
    rng = random.Random(41)
    glugs = 14
    for k in range(glugs):
        # the vessel fills, so the gurgle climbs in pitch
        f = 330 + 600 * k / (glugs - 1) + rng.uniform(-30, 30)
        d = rng.uniform(0.03, 0.05)
        glug = envelope(sox_synth(d, "sine", "%.1f:%.1f" % (f, f * 1.5)), 0.003, d / 2, 0.006)
        mix_into(out, glug, 0.08 + k * 0.075 + rng.uniform(0, 0.02), 0.5)
    out = sox_fx(out, "reverb", 25, 50, 30)
    return envelope(out[:n(length)], 0.08, None, 0.3)


# ---------------------------------------------------------------- voice

ESPEAK = ["espeak-ng", "-v", "en-us+f3", "-p", "72", "-s", "150", "-a", "120"]

PRAISE = [
    ("great_job", "Great job!"),
    ("nice_work", "Nice work!"),
    ("amazing", "Amazing!"),
    ("amazing_you_did_it", "Amazing, you did it!"),
    ("fantastic", "Fantastic!"),
    ("very_good", "Very good!"),
    ("outstanding", "Outstanding!"),
    ("splendid", "Splendid!"),
]

# cut espeak-ng's leading and trailing silence, gently at the end so final consonants stay
TRIM = ("silence", 1, 0.005, "0.2%", "reverse", "silence", 1, 0.005, "0.05%", "reverse")


def spoken(text, tmp):
    subprocess.run(ESPEAK + ["-w", tmp, text], check=True)
    out = sox_file(tmp, "highpass", 90, "treble", 2, *TRIM)
    return mix_into(silence(0.02), envelope(out, 0.008, None, 0.04), 0.02)


def hum(seconds):
    """A closed-mouth 'mmm': a buzzy tone heard through the lips, pitch gliding up."""
    tone = sox_synth(seconds, "sawtooth", "250:330", fx=("lowpass", 500, "lowpass", 700))
    mix_into(tone, sox_synth(seconds, "sine", "250:330"), 0, 0.4)
    return envelope(swell(tone), 0.03, None, 0.08)


def eating(tmp):
    out = bite_layers(random.Random(51))
    mix_into(out, bite_layers(random.Random(52), 0.7), 0.3)
    mix_into(out, hum(0.5), 0.62, 0.45)
    subprocess.run(ESPEAK[:4] + ["78", "-s", "175", "-a", "120", "-w", tmp, "nom nom"], check=True)
    nom = envelope(sox_file(tmp, "highpass", 120, *TRIM), 0.005, None, 0.04)
    mix_into(out, nom, 1.12, 0.9)
    return mix_into(out, silence(0.05), len(out) / RATE)


# ---------------------------------------------------------------- music

BPM = 96
BEAT = 60.0 / BPM
BARS = 24                       # 24 bars of 4/4 at 96 bpm: exactly 60 s
LOOP = BARS * 4 * BEAT

# Two twelve-bar halves: the tune, then a gentler answer that leads back to its start.
CHORDS = ["C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G",
          "F", "C", "G", "Am", "F", "C", "Dm", "G", "Am", "F", "Dm", "G"]
TRIADS = {"C": ("C4", "E4", "G4"), "G": ("B3", "D4", "G4"),
          "Am": ("A3", "C4", "E4"), "F": ("A3", "C4", "F4"), "Dm": ("A3", "D4", "F4")}
ROOTS = {"C": "C3", "G": "G2", "Am": "A2", "F": "F2", "Dm": "D3"}

# (beat within the bar, note, length in beats); one line per bar
TUNE = [
    [(0, "E5", 1), (1, "G5", 1), (2, "A5", 1), (3, "G5", 1)],
    [(0, "D5", 1), (1, "G5", 1), (2, "B5", 2)],
    [(0, "C6", 1), (1, "A5", 1), (2, "E5", 1), (3, "A5", 1)],
    [(0, "A5", 1), (1, "G5", 1), (2, "F5", 2)],
    [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1), (3, "G5", 1)],
    [(0, "A5", 1), (1, "G5", 0.5), (1.5, "E5", 0.5), (2, "D5", 2)],
    [(0, "C5", 1), (1, "D5", 1), (2, "F5", 1), (3, "A5", 1)],
    [(0, "G5", 2), (3, "D5", 1)],
    [(0, "E5", 1), (1, "A5", 1), (2, "C6", 2)],
    [(0, "C6", 1), (1, "A5", 1), (2, "F5", 2)],
    [(0, "E5", 1), (1, "G5", 1), (2, "E5", 1), (3, "C5", 1)],
    [(0, "D5", 2), (3, "G5", 1)],
    # the answer: lower, slower steps
    [(0, "A5", 2), (2, "F5", 1), (3, "C5", 1)],
    [(0, "E5", 1.5), (1.5, "D5", 0.5), (2, "C5", 2)],
    [(0, "D5", 1), (1, "G5", 1), (2, "B4", 2)],
    [(0, "C5", 1), (1, "E5", 1), (2, "A5", 2)],
    [(0, "F5", 1), (1, "A5", 1), (2, "C6", 1), (3, "A5", 1)],
    [(0, "G5", 2), (2, "E5", 1), (3, "C5", 1)],
    [(0, "D5", 1), (1, "F5", 1), (2, "A5", 2)],
    [(0, "G5", 1), (1, "F5", 1), (2, "D5", 2)],
    [(0, "C5", 1), (1, "E5", 1), (2, "A5", 1), (3, "C6", 1)],
    [(0, "A5", 2), (2, "F5", 2)],
    [(0, "F5", 1), (1, "E5", 1), (2, "D5", 2)],
    [(0, "B4", 1), (1, "D5", 1), (2, "G5", 1), (3, "D5", 1)],
]


def music_box(name, beats):
    f = hz(name)
    seconds = beats * BEAT + 0.6
    tone = sox_synth(seconds, "pluck", "%.2f" % f, fx=("lowpass", 3500))
    mix_into(tone, envelope(sox_synth(seconds, "sine", "%.2f" % (f * 2)), 0.002, 0.15, 0.05), 0, 0.15)
    return envelope(tone, 0.004, 0.45, 0.25)


def pad(name, seconds):
    f = hz(name)
    tone = sox_synth(seconds, "sine", "%.2f" % f)
    mix_into(tone, sox_synth(seconds, "triangle", "%.2f" % (f * 2), fx=("lowpass", 1200)), 0, 0.12)
    return envelope(tone, 0.35, None, 0.6)


def bass(name):
    f = hz(name)
    tone = sox_synth(1.2, "sine", "%.2f" % f)
    mix_into(tone, sox_synth(1.2, "triangle", "%.2f" % (f * 2), fx=("lowpass", 600)), 0, 0.2)
    return envelope(tone, 0.01, 0.35, 0.2)


def bg_tune():
    bar = 4 * BEAT
    out = silence(LOOP + 3.0)
    for b, chord in enumerate(CHORDS):
        t0 = b * bar
        # Every bar, the last too, holds into the next: what rings past the loop's end is
        # folded onto its start, so the tune runs on at an even level with no seam.
        for name in TRIADS[chord]:
            mix_into(out, pad(name, bar + 0.3), t0, 0.10)
        mix_into(out, bass(ROOTS[chord]), t0, 0.32)
        mix_into(out, bass(ROOTS[chord]), t0 + 2 * BEAT, 0.22)
        for beat, name, beats in TUNE[b]:
            mix_into(out, music_box(name, beats), t0 + beat * BEAT, 0.42)
    out = sox_fx(out, "reverb", 35, 50, 60)
    return wrap_add(out, LOOP)


# ---------------------------------------------------------------- build

SFX = [
    ("click_1", click_pop, -6, "soft pop"),
    ("click_2", click_tick, -8, "light high tick"),
    ("click_3", click_bubble, -6, "bubble pop (rising chirp)"),
    ("click_4", click_wood, -6, "wood block knock"),
    ("click_5", click_chime, -7, "small bell chime"),
    ("click_6", click_boop, -5, "low round boop"),
    ("shutter", shutter, -6, "camera shutter: snap and return"),
    ("sparkle", sparkle, -4, "twinkling rising arpeggio"),
    ("soap_foam", soap_foam, -8, "soft bubbly foam, loop"),
    ("water", water, -6, "running water, loop"),
    ("towel_rub", towel_rub, -6, "soft towel rubbing, four strokes"),
    ("nail_clip", nail_clip, -5, "crisp clipper snip"),
    ("file_stroke", file_stroke, -8, "one nail-file scrape"),
    ("bite", bite, -4, "crunchy bite"),
    ("whoosh", whoosh, -5, "scrolling whoosh"),
    ("fanfare", fanfare, -3, "happy success fanfare"),
    ("spin", spin, -7, "gentle rising whirr"),
    ("pour", pour, -6, "liquid pouring with rising glugs"),
]

# The goodbye screen's lullaby: slow waltz time, music box over soft chords, no bass beat.
LULLABY_BPM = 66
LULLABY_BEAT = 60.0 / LULLABY_BPM
LULLABY_CHORDS = ["C", "Am", "G", "C", "F", "G", "G", "C",
                  "C", "F", "Am", "Am", "Dm", "C", "G", "C"]
# (beat within the bar of three, note, length in beats); one line per bar
LULLABY_TUNE = [
    [(0, "E5", 2), (2, "G5", 1)], [(0, "C5", 3)], [(0, "D5", 2), (2, "E5", 1)], [(0, "G4", 3)],
    [(0, "A4", 1), (1, "C5", 1), (2, "E5", 1)], [(0, "D5", 3)], [(0, "C5", 2), (2, "B4", 1)], [(0, "C5", 3)],
    [(0, "G5", 2), (2, "E5", 1)], [(0, "F5", 3)], [(0, "E5", 2), (2, "C5", 1)], [(0, "A4", 3)],
    [(0, "D5", 1), (1, "E5", 1), (2, "F5", 1)], [(0, "E5", 3)], [(0, "D5", 2), (2, "G4", 1)], [(0, "C5", 3)],
]


def lullaby():
    bar = 3 * LULLABY_BEAT
    loop = len(LULLABY_CHORDS) * bar
    out = silence(loop + 3.0)
    for b, chord in enumerate(LULLABY_CHORDS):
        t0 = b * bar
        for name in TRIADS[chord]:
            mix_into(out, pad(name, bar + 0.4), t0, 0.08)
        for beat, name, beats in LULLABY_TUNE[b]:
            mix_into(out, music_box(name, beats * LULLABY_BEAT / BEAT), t0 + beat * LULLABY_BEAT, 0.34)
    out = sox_fx(out, "lowpass", 2600, "reverb", 50, 50, 80)
    return wrap_add(out, loop)


LOOPS = {"sfx/soap_foam", "sfx/water", "music/bg_tune", "music/lullaby"}


def build():
    tmp = os.path.join(OUT, ".tmp_voice.wav")
    made = []
    try:
        for name, make, peak, what in SFX:
            made.append((write_wav(make(), "sfx/" + name, peak), what))
        made.append((write_wav(eating(tmp), "sfx/eating", -3), "crunch, 'mmm', then a tiny 'nom nom'"))
        for name, text in PRAISE:
            made.append((write_wav(spoken(text, tmp), "voice/" + name, -1.5), 'says "%s"' % text.rstrip("!").replace(",", "")))
        made.append((write_wav(bg_tune(), "music/bg_tune", -10), "calm looping tune: melody and its answer, soft chords, bass (96 bpm, 24 bars)"))
        made.append((write_wav(lullaby(), "music/lullaby", -14), "goodbye screen's lullaby, loop: music box over soft chords (66 bpm, 16 bars of 3/4)"))
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)
    write_readme(made)
    return [p for p, _ in made]


def measure(path):
    with wave.open(path) as w:
        frames = w.getnframes()
        data = array.array("h")
        data.frombytes(w.readframes(frames))
    if sys.byteorder == "big":
        data.byteswap()
    peak = max(abs(v) for v in data) / 32768.0
    edge = n(0.01)
    def rms(seg):
        return math.sqrt(sum(v * v for v in seg) / max(1, len(seg))) / 32768.0
    steps = [abs(data[i] - data[i - 1]) for i in range(1, len(data))]
    return {"seconds": frames / RATE, "peak": peak,
            "jump": abs(data[0] - data[-1]) / 32768.0,
            "mean_step": sum(steps) / max(1, len(steps)) / 32768.0,
            "first": data[0] / 32768.0, "last": data[-1] / 32768.0,
            "head_rms": rms(data[:edge]), "tail_rms": rms(data[-edge:])}


def write_readme(made):
    lines = [
        "# Sounds",
        "",
        "Every file here is generated by `tools/sounds/make_sounds.py` (sox and espeak-ng);",
        "do not edit them by hand, change the script and run it again:",
        "",
        "    python3 tools/sounds/make_sounds.py",
        "",
        "All files are 22050 Hz, mono, 16-bit WAV. Clips are named by their path without the",
        "extension, e.g. `sfx/click_1`. Files marked *loop* are built to repeat seamlessly.",
        "",
        "| file | what it is | length |",
        "|---|---|---|",
    ]
    for path, what in made:
        rel = os.path.relpath(path, OUT)
        lines.append("| %s | %s | %.2f s |" % (rel, what, measure(path)["seconds"]))
    lines.append("")
    with open(os.path.join(OUT, "README.md"), "w") as f:
        f.write("\n".join(lines))


def main():
    paths = build()
    if "--check" in sys.argv:
        total = 0
        for p in paths:
            m = measure(p)
            rel = os.path.relpath(p, OUT)[:-4]
            total += os.path.getsize(p)
            extra = ""
            if rel in LOOPS:
                extra = ("  loop: first %+.4f last %+.4f jump %.4f (mean step %.4f)"
                         "  edge rms %.4f / %.4f" % (
                             m["first"], m["last"], m["jump"], m["mean_step"],
                             m["head_rms"], m["tail_rms"]))
            flag = "  CLIPPING" if m["peak"] >= 0.95 else ""
            print("%-26s %6.3f s  peak %.3f%s%s" % (rel, m["seconds"], m["peak"], flag, extra))
        print("total %.2f MB" % (total / 1e6))


if __name__ == "__main__":
    main()
