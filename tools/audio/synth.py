"""A small additive / plucked-string synthesiser and step sequencer.

Everything renders into float64 numpy arrays at 44.1 kHz. Looping songs are
rendered on a ring: a note (or reverb tail) that runs past the loop's end is
added back onto its start, so the last sample leads into the first exactly as
any sample leads into the next, and the seam cannot click.

Randomness comes only from generators seeded by name, so the same source
always renders the same samples.
"""

import zlib

import numpy as np

SR = 44100
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def rng(name):
    return np.random.default_rng(zlib.crc32(name.encode()))


def midi(name):
    """'C4' -> 60, 'F#3' -> 54, 'Bb5' -> 82."""
    semis = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return semis + 12 * (int(rest) + 1)


def hz(note):
    m = midi(note) if isinstance(note, str) else note
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def seconds(n):
    return np.arange(int(n)) / SR


# ---------------------------------------------------------------- envelopes

def adsr(n, attack, decay, sustain, release, held):
    """Envelope of n samples; the note is held for `held` seconds."""
    t = seconds(n)
    env = np.where(t < attack, t / max(attack, 1e-6),
                   sustain + (1 - sustain) * np.exp(-(t - attack) / max(decay, 1e-6)))
    off = max(held, attack)
    level_at_off = np.interp(off, t, env) if n else 0.0
    tail = t >= off
    env[tail] = level_at_off * np.exp(-(t[tail] - off) / max(release, 1e-6))
    return env


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    """Short raised-cosine ramps so a one-shot never starts or stops on a step."""
    x = x.copy()
    a = min(len(x), max(1, int(fade_in * SR)))
    b = min(len(x), max(1, int(fade_out * SR)))
    x[:a] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    x[len(x) - b:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, b))
    return x


# ---------------------------------------------------------------- filtering

def smooth(n):
    """True if n has no prime factor above 13 (FFTs of such sizes are fast)."""
    for p in (2, 3, 5, 7, 11, 13):
        while n % p == 0:
            n //= p
    return n == 1


def fast_len(n):
    while not smooth(n):
        n += 1
    return n


def shape_spectrum(x, gain_of_hz, circular=False):
    """Zero-phase filter: multiply the spectrum by gain_of_hz(frequencies).

    circular filters x as one period of a loop (its length must then be a
    fast FFT size); otherwise x is zero-padded.
    """
    n = len(x)
    size = n if circular else fast_len(n + min(n, 4096))
    spectrum = np.fft.rfft(x, size)
    spectrum *= gain_of_hz(np.fft.rfftfreq(size, 1.0 / SR))
    return np.fft.irfft(spectrum, size)[:n]


def lowpass(x, cutoff, order=2, circular=False):
    return shape_spectrum(x, lambda f: 1.0 / np.sqrt(1 + (f / cutoff) ** (2 * order)), circular)


def highpass(x, cutoff, order=2, circular=False):
    return shape_spectrum(x, lambda f: 1.0 / np.sqrt(1 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order)),
                          circular)


def bandpass(x, low, high, order=2):
    return highpass(lowpass(x, high, order), low, order)


def one_pole_lowpass(x, cutoff):
    """Causal smoothing for short one-shots (keeps attacks where they are)."""
    a = np.exp(-2 * np.pi * cutoff / SR)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1 - a) * v + a * acc
        y[i] = acc
    return y


# -------------------------------------------------------------- instruments
# Each instrument takes (frequency, held seconds, velocity 0..1) and returns a
# mono array that includes its own release tail.

def partials(f, n, overtones, vel):
    """Sum of decaying sines: overtones is [(ratio, amplitude, decay seconds)]."""
    t = seconds(n)
    out = np.zeros(n)
    for ratio, amp, tau in overtones:
        if f * ratio < SR * 0.45:
            out += amp * np.sin(2 * np.pi * f * ratio * t) * np.exp(-t / tau)
    return out * vel


def marimba(f, held, vel=1.0):
    n = int(SR * 1.3)
    scale = 1.0 / (1.0 + f / 700.0)
    x = partials(f, n, [(1.0, 1.0, 0.55 * scale + 0.12), (3.93, 0.22, 0.09 * scale + 0.02),
                        (9.2, 0.05, 0.02)], vel)
    mallet = rng(f"mallet{f:.1f}").standard_normal(int(0.006 * SR)) * np.hanning(int(0.006 * SR))
    x[:len(mallet)] += 0.06 * vel * lowpass(mallet, 2500)
    return fade_edges(x, 0.0015, 0.05)


def kalimba(f, held, vel=1.0):
    n = int(SR * 1.6)
    x = partials(f, n, [(1.0, 1.0, 0.7), (2.0, 0.06, 0.3), (5.95, 0.28, 0.05), (11.8, 0.05, 0.015)], vel)
    return fade_edges(x, 0.001, 0.08)


def celesta(f, held, vel=1.0, length=2.2):
    n = int(SR * length)
    x = partials(f, n, [(1.0, 1.0, 1.1), (2.0, 0.25, 0.45), (3.0, 0.06, 0.2), (4.16, 0.05, 0.08)], vel)
    return fade_edges(x, 0.002, 0.1)


def glock(f, held, vel=1.0, length=2.0):
    n = int(SR * length)
    x = partials(f, n, [(1.0, 1.0, 0.9), (2.76, 0.28, 0.25), (5.40, 0.1, 0.08), (8.93, 0.04, 0.03)], vel)
    return fade_edges(x, 0.001, 0.1)


def pluck(f, held, vel=1.0, decay=0.996, bright=0.5, length=1.2, name="pluck"):
    """Karplus-Strong string, computed one period at a time.

    The loop is a delay of p samples and a filter that averages two neighbours
    (half a sample more); a linear blend of two such averages adds the rest, so
    the whole loop is exactly SR / f samples long and the string plays in tune.
    """
    n = int(SR * length)
    period = SR / f
    p = int(period - 0.5)
    frac = period - 0.5 - p
    noise = rng(f"{name}{f:.2f}").uniform(-1, 1, p + 3)
    noise = lowpass(np.concatenate([noise] * 4), 800 + 7000 * bright)[:p + 3]
    buf = np.zeros(n + p + 3)
    buf[:p + 3] = noise
    start = p + 3
    # y[i] = decay * ((1 - frac) * avg(y[i-p], y[i-p-1]) + frac * avg(y[i-p-1], y[i-p-2]))
    while start < len(buf):
        end = min(start + p, len(buf))
        k = np.arange(start, end)
        a = buf[k - p]
        b = buf[k - p - 1]
        c = buf[k - p - 2]
        buf[start:end] = decay * 0.5 * ((1 - frac) * (a + b) + frac * (b + c))
        start = end
    x = buf[p + 3:p + 3 + n] * vel
    hold = min(n, int((held + 0.06) * SR))
    damp = np.ones(n)
    damp[hold:] = np.exp(-seconds(n - hold) / 0.07)
    return fade_edges(x * damp, 0.0008, 0.03)


def pizz(f, held, vel=1.0):
    return pluck(f, min(held, 0.18), vel, decay=0.993, bright=0.35, length=0.8, name="pizz")


def oud(f, held, vel=1.0):
    return pluck(f, held, vel, decay=0.997, bright=0.7, length=1.4, name="oud")


def harp(f, held, vel=1.0):
    return pluck(f, held + 0.6, vel, decay=0.998, bright=0.45, length=1.8, name="harp")


def additive(f, n, weights, vib_depth=0.0, vib_rate=5.5, vib_delay=0.15, name="add"):
    """Harmonic tone with delayed vibrato; weights[k] is harmonic k+1's level."""
    t = seconds(n)
    vib = vib_depth * np.clip((t - vib_delay) / 0.25, 0, 1) * np.sin(2 * np.pi * vib_rate * t)
    phase = 2 * np.pi * np.cumsum(f * (1 + vib)) / SR
    out = np.zeros(n)
    for k, w in enumerate(weights, start=1):
        if w and f * k < 9000:
            out += w * np.sin(k * phase)
    return out


def square_lead(f, held, vel=1.0):
    n = int(SR * (held + 0.15))
    w = [1.0 / k ** 1.25 if k % 2 else 0.0 for k in range(1, 16)]
    x = additive(f, n, w, vib_depth=0.004) * adsr(n, 0.012, 0.15, 0.65, 0.06, held)
    return fade_edges(0.55 * vel * x, 0.001, 0.02)


def soft_square(f, held, vel=1.0):
    n = int(SR * (held + 0.2))
    w = [1.0 / k ** 1.8 if k % 2 else 0.08 / k ** 2 for k in range(1, 12)]
    x = additive(f, n, w, vib_depth=0.005) * adsr(n, 0.02, 0.25, 0.6, 0.08, held)
    return fade_edges(0.7 * vel * x, 0.001, 0.02)


def reed(f, held, vel=1.0):
    n = int(SR * (held + 0.15))
    w = [0.6, 1.0, 0.8, 0.55, 0.3, 0.18, 0.1, 0.06, 0.04]
    x = additive(f, n, w, vib_depth=0.006, vib_rate=5.0) * adsr(n, 0.035, 0.2, 0.75, 0.07, held)
    return fade_edges(0.42 * vel * x, 0.001, 0.02)


def ocarina(f, held, vel=1.0):
    n = int(SR * (held + 0.15))
    x = additive(f, n, [1.0, 0.12, 0.05, 0.02], vib_depth=0.005, vib_rate=5.2)
    breath = bandpass(rng(f"breath{f:.1f}").standard_normal(n), f * 0.8, f * 3) * 0.06
    x = (x + breath) * adsr(n, 0.04, 0.2, 0.8, 0.07, held)
    return fade_edges(0.8 * vel * x, 0.001, 0.02)


def pad(f, held, vel=1.0):
    n = int(SR * (held + 0.9))
    w = [1.0 / k ** 1.6 for k in range(1, 9)]
    x = sum(additive(f * 2 ** (c / 1200), n, w) for c in (-7, 0, 7)) / 3
    x *= adsr(n, 0.35, 0.8, 0.8, 0.5, held)
    return fade_edges(0.5 * vel * x, 0.001, 0.05)


def organ(f, held, vel=1.0):
    n = int(SR * (held + 0.2))
    x = additive(f, n, [1.0, 0.5, 0.0, 0.25, 0.0, 0.1]) * adsr(n, 0.015, 0.2, 0.85, 0.08, held)
    return fade_edges(0.45 * vel * x, 0.001, 0.02)


def soft_bass(f, held, vel=1.0):
    n = int(SR * (held + 0.25))
    x = additive(f, n, [1.0, 0.35, 0.12, 0.05]) * adsr(n, 0.006, 0.25, 0.55, 0.06, held)
    return fade_edges(0.9 * vel * x, 0.001, 0.02)


def synth_bass(f, held, vel=1.0):
    n = int(SR * (held + 0.15))
    w = [1.0 / k ** 1.3 if k % 2 else 0.3 / k ** 1.5 for k in range(1, 14)]
    x = additive(f, n, w) * adsr(n, 0.004, 0.12, 0.45, 0.04, held)
    return fade_edges(0.6 * vel * x, 0.001, 0.02)


# -------------------------------------------------------------------- drums

def kick(vel=1.0):
    n = int(0.35 * SR)
    t = seconds(n)
    freq = 48 + 110 * np.exp(-t / 0.035)
    x = np.sin(2 * np.pi * np.cumsum(freq) / SR) * np.exp(-t / 0.12)
    click = rng("kick").standard_normal(n) * np.exp(-t / 0.003) * 0.15
    return fade_edges((x + lowpass(click, 3000)) * vel, 0.0005, 0.02)


def snare(vel=1.0):
    n = int(0.3 * SR)
    t = seconds(n)
    noise = bandpass(rng("snare").standard_normal(n), 1200, 7000) * np.exp(-t / 0.07)
    tone = np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.04)
    return fade_edges((0.7 * noise + 0.5 * tone) * vel, 0.0005, 0.02)


def hat(vel=1.0, open_=False):
    n = int((0.35 if open_ else 0.09) * SR)
    t = seconds(n)
    x = highpass(rng("hat").standard_normal(n), 7000) * np.exp(-t / (0.12 if open_ else 0.018))
    return fade_edges(0.5 * x * vel, 0.0005, 0.01)


def shaker(vel=1.0):
    n = int(0.12 * SR)
    t = seconds(n)
    env = np.minimum(t / 0.012, 1) * np.exp(-t / 0.035)
    x = bandpass(rng("shaker").standard_normal(n), 4000, 10000) * env
    return fade_edges(0.45 * x * vel, 0.001, 0.01)


def tambourine(vel=1.0):
    n = int(0.25 * SR)
    t = seconds(n)
    jingles = sum(np.sin(2 * np.pi * fr * t + ph) for fr, ph in
                  ((5310, 0.1), (6870, 1.3), (7920, 2.2), (9140, 0.7)))
    x = (0.25 * jingles + bandpass(rng("tamb").standard_normal(n), 5000, 11000)) * np.exp(-t / 0.06)
    return fade_edges(0.35 * x * vel, 0.001, 0.01)


def woodblock(vel=1.0, pitch=1.0):
    n = int(0.12 * SR)
    t = seconds(n)
    x = (np.sin(2 * np.pi * 880 * pitch * t) + 0.35 * np.sin(2 * np.pi * 2290 * pitch * t)) * np.exp(-t / 0.025)
    return fade_edges(0.5 * x * vel, 0.0005, 0.01)


def doum(vel=1.0):
    n = int(0.45 * SR)
    t = seconds(n)
    freq = 95 + 40 * np.exp(-t / 0.05)
    x = np.sin(2 * np.pi * np.cumsum(freq) / SR) * np.exp(-t / 0.22)
    return fade_edges(0.9 * x * vel, 0.0008, 0.02)


def tek(vel=1.0):
    n = int(0.12 * SR)
    t = seconds(n)
    x = (np.sin(2 * np.pi * 420 * t) * 0.6 + bandpass(rng("tek").standard_normal(n), 1500, 6000)) * np.exp(-t / 0.03)
    return fade_edges(0.55 * x * vel, 0.0005, 0.01)


def sleigh(vel=1.0):
    n = int(0.3 * SR)
    t = seconds(n)
    r = rng("sleigh")
    bells = sum(np.sin(2 * np.pi * fr * t + r.uniform(0, 6)) * np.exp(-t / r.uniform(0.04, 0.12))
                for fr in r.uniform(4200, 9000, 8))
    x = 0.12 * bells + 0.5 * bandpass(r.standard_normal(n), 6000, 12000) * np.exp(-t / 0.05)
    return fade_edges(0.35 * x * vel * np.minimum(t / 0.006, 1), 0.001, 0.01)


def brush(vel=1.0):
    n = int(0.25 * SR)
    t = seconds(n)
    env = np.minimum(t / 0.03, 1) * np.exp(-t / 0.08)
    x = bandpass(rng("brush").standard_normal(n), 2000, 8000) * env
    return fade_edges(0.5 * x * vel, 0.001, 0.01)


# ---------------------------------------------------------------- sequencer

CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
                "m7": (0, 3, 7, 10), "sus4": (0, 5, 7), "sus2": (0, 2, 7), "dim": (0, 3, 6),
                "add9": (0, 4, 7, 14), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9)}


def chord(symbol, octave=4):
    """'Am7' -> midi notes from the root in the given octave."""
    root = symbol[0]
    rest = symbol[1:]
    if rest[:1] in ("#", "b"):
        root += rest[0]
        rest = rest[1:]
    base = midi(f"{root}{octave}")
    return [base + i for i in CHORD_SHAPES[rest]]


class Song:
    """Stereo buses of a piece `beats` long at `bpm`.

    A looping song wraps everything into exactly its own length; a one-shot
    song keeps `tail` seconds after the last beat for notes to ring out.
    """

    def __init__(self, name, bpm, beats, loop=True, tail=0.0, swing=0.0):
        self.name = name
        self.spb = 60.0 / bpm * SR
        if loop:
            # A whole number of samples per beat with only small prime
            # factors: notes land on exact samples and the ring's FFTs stay
            # fast. The tempo moves by a fraction of a percent.
            whole = int(round(self.spb))
            self.spb = float(min((w for w in range(whole - 400, whole + 401) if smooth(w * beats)),
                                 key=lambda w: abs(w - self.spb)))
        self.beats = beats
        self.loop = loop
        self.swing = swing
        self.length = int(round(beats * self.spb))
        total = self.length if loop else self.length + int(tail * SR)
        self.dry = np.zeros((2, total))
        self.wet = np.zeros((2, total))
        self._cache = {}

    def at(self, beat):
        """Sample position of a beat; swung off-beat eighths land late."""
        if self.swing:
            whole, frac = divmod(beat, 1.0)
            if abs(frac - 0.5) < 1e-9:
                frac += self.swing
            beat = whole + frac
        return int(round(beat * self.spb))

    def add(self, sig, start, pan=0.0, gain=1.0, verb=0.2):
        left = np.cos((pan + 1) * np.pi / 4)
        right = np.sin((pan + 1) * np.pi / 4)
        total = self.dry.shape[1]
        sig = sig * gain
        for bus, amount in ((self.dry, 1.0), (self.wet, verb)):
            if not amount:
                continue
            for ch, g in ((0, left), (1, right)):
                s = sig * (g * amount * np.sqrt(2))
                if self.loop:
                    pos = start % total
                    while len(s):
                        take = min(len(s), total - pos)
                        bus[ch, pos:pos + take] += s[:take]
                        s = s[take:]
                        pos = 0
                else:
                    take = min(len(s), total - start)
                    if take > 0:
                        bus[ch, start:start + take] += s[:take]

    def note(self, inst, beat, pitch, beats=1.0, vel=0.8, pan=0.0, gain=1.0, verb=0.2):
        held = beats * self.spb / SR
        key = (inst.__name__, round(hz(pitch), 3), round(held, 4), round(vel, 3))
        if key not in self._cache:
            self._cache[key] = inst(hz(pitch), held, vel)
        self.add(self._cache[key], self.at(beat), pan, gain, verb)

    def hit(self, drum, beat, vel=0.8, pan=0.0, gain=1.0, verb=0.1):
        key = (drum.__name__, round(vel, 3))
        if key not in self._cache:
            self._cache[key] = drum(vel)
        self.add(self._cache[key], self.at(beat), pan, gain, verb)

    def line(self, inst, beat, text, step=0.5, vel=0.8, pan=0.0, gain=1.0, verb=0.2, transpose=0):
        """Play a step string: 'C5 - E5 . G5!' -- '-' holds, '.' rests, '!' accents."""
        tokens = text.split()
        i = 0
        while i < len(tokens):
            tok = tokens[i]
            length = 1
            while i + length < len(tokens) and tokens[i + length] == "-":
                length += 1
            if tok not in (".", "-"):
                accent = tok.endswith("!")
                names = tok.rstrip("!").split("+")
                for name in names:
                    self.note(inst, beat + i * step, midi(name) + transpose, length * step * 0.92,
                              min(1.0, vel * (1.25 if accent else 1.0)), pan, gain, verb)
            i += length
        return beat + len(tokens) * step

    def drums(self, beat, bars, pattern, step=0.25, beats_per_bar=4, gain=1.0):
        """pattern: {drum: (string of x/o/. per step, vel, pan)}; 'x' loud, 'o' soft.

        A looping song refuses a pattern that runs past its end: wrapped round to
        the start, the hits would land a second time on whatever plays there.
        """
        end = beat + bars * beats_per_bar
        if self.loop and (beat < 0 or end > self.beats + 1e-9):
            raise ValueError(f"{self.name}: drums from beat {beat} for {bars} bars end at beat {end}, "
                             f"past the loop's {self.beats} beats")
        for b in range(bars):
            base = beat + b * beats_per_bar
            for drum, (steps, vel, pan) in pattern.items():
                for i, c in enumerate(steps.replace(" ", "")):
                    if c in "xo":
                        self.hit(drum, base + i * step, vel * (1.0 if c == "x" else 0.55), pan, gain)

    def render(self, reverb_seconds=1.6, reverb_tone=5000, width=1.0):
        wet = reverb(self.wet, reverb_seconds, reverb_tone, self.loop, self.name)
        mix = self.dry + wet
        if width != 1.0:
            mid = (mix[0] + mix[1]) / 2
            side = (mix[0] - mix[1]) / 2 * width
            mix = np.stack([mid + side, mid - side])
        # Low rumble costs loudness and says nothing on small speakers.
        return np.stack([highpass(ch, 35, 2, circular=self.loop) for ch in mix])


def reverb(wet, seconds_, tone, circular, name):
    """Convolution with decaying noise; circular for loops, so tails wrap."""
    n_ir = int(seconds_ * SR)
    t = seconds(n_ir)
    r = rng("verb" + name)
    out = np.zeros_like(wet)
    for ch in range(2):
        ir = r.standard_normal(n_ir) * np.exp(-t * 6.9 / seconds_)
        ir = lowpass(ir, tone, 1)
        ir[:int(0.012 * SR)] = 0  # pre-delay keeps attacks clear
        ir /= np.sqrt(np.sum(ir ** 2)) * 2.2
        n = wet.shape[1]
        if circular:
            size = n
            ir_ring = np.zeros(n)
            ir_ring[:min(n_ir, n)] = ir[:n]
            out[ch] = np.fft.irfft(np.fft.rfft(wet[ch]) * np.fft.rfft(ir_ring), size)
        else:
            size = fast_len(n + n_ir)
            out[ch] = np.fft.irfft(np.fft.rfft(wet[ch], size) * np.fft.rfft(ir, size), size)[:n]
    return out


# ------------------------------------------------------------------ loudness
# ITU-R BS.1770: K-weighting, then the mean square summed over channels.

def biquad_gain(f, b, a):
    z = np.exp(-2j * np.pi * f / SR)
    return np.abs((b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z))


def k_weighting(f):
    """|H(f)| of the BS.1770 pre-filter (high shelf, then RLB high-pass) at 44.1 kHz."""
    g, q, fc = 3.99984385397, 0.7071752369554193, 1681.9744509555319
    k = np.tan(np.pi * fc / SR)
    vh = 10 ** (g / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = biquad_gain(f, [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
                        [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    q, fc = 0.5003270373253953, 38.13547087613982
    k = np.tan(np.pi * fc / SR)
    a0 = 1 + k / q + k * k
    high = biquad_gain(f, [1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return shelf * high


def block_loudness(w, block, hop):
    """Loudness of every block of `block` samples every `hop` (channels summed, as BS.1770)."""
    power = np.cumsum(np.concatenate([np.zeros((w.shape[0], 1)), w ** 2], axis=1), axis=1)
    if w.shape[1] < block:
        return np.array([-0.691 + db(np.sum(power[:, -1]) / block)])
    starts = np.arange(0, w.shape[1] - block + 1, hop)
    energy = np.sum(power[:, starts + block] - power[:, starts], axis=0) / block
    return -0.691 + db(energy)


def integrated(w):
    blocks = block_loudness(w, int(0.4 * SR), int(0.1 * SR))
    blocks = blocks[blocks > -70]
    if not len(blocks):
        return -70.0
    relative = db(np.mean(10 ** (blocks / 10))) - 10
    kept = blocks[blocks > relative]
    return float(db(np.mean(10 ** (kept / 10))))



def db(x):
    return 10 * np.log10(np.maximum(x, 1e-20))


def k_weighted(x):
    """K-weighted copy of a one-shot, mono (n,) or (channels, n)."""
    x2 = np.atleast_2d(x)
    n = x2.shape[1]
    size = fast_len(n + 8192)
    spectrum = np.fft.rfft(x2, size, axis=1) * k_weighting(np.fft.rfftfreq(size, 1 / SR))
    return np.fft.irfft(spectrum, size, axis=1)[:, :n]


def loudest_lufs(x, window=0.1):
    """Loudness of the loudest `window` seconds as the game plays it: a mono effect comes
    out of both speakers, so it counts twice."""
    w = k_weighted(x)
    if w.shape[0] == 1:
        w = np.concatenate([w, w])
    return float(np.max(block_loudness(w, int(window * SR), 441)))


def lufs(x, circular=False):
    """Integrated loudness of (channels, n)."""
    n = x.shape[1]
    size = n if circular else fast_len(n + 8192)
    spectrum = np.fft.rfft(x, size, axis=1) * k_weighting(np.fft.rfftfreq(size, 1 / SR))
    return integrated(np.fft.irfft(spectrum, size, axis=1)[:, :n])


# ----------------------------------------------------------------- mastering

def soft_limit(x, threshold=0.7, ceiling=0.89):
    """Stateless soft knee above `threshold`; never exceeds `ceiling`.

    Stateless on purpose: a gain-riding limiter would carry state across the
    loop seam, a waveshaper cannot.
    """
    a = np.abs(x)
    over = a > threshold
    room = ceiling - threshold
    y = x.copy()
    y[over] = np.sign(x[over]) * (threshold + room * np.tanh((a[over] - threshold) / room))
    return y


def rms_db(x):
    return 20 * np.log10(np.sqrt(np.mean(np.square(x))) + 1e-12)


def normalise(x, target_rms_db, threshold=0.7, ceiling=0.89):
    gain = 10 ** ((target_rms_db - rms_db(x)) / 20)
    return soft_limit(x * gain, threshold, ceiling)
