"""The game's sound effects, mono at 44.1 kHz.

Each function returns float samples; build.py levels them and writes them.
"""

import numpy as np

from synth import (SR, Song, bandpass, celesta, chord, fade_edges, glock, hz, kalimba, lowpass,
                   marimba, midi, one_pole_lowpass, partials, pizz, rng, seconds, soft_bass,
                   soft_square, square_lead)


def sweep_tone(f0, f1, n, weights=(1.0, 0.3, 0.12)):
    t = seconds(n)
    freq = f0 * (f1 / f0) ** (t / t[-1])
    phase = 2 * np.pi * np.cumsum(freq) / SR
    return sum(w * np.sin((k + 1) * phase) for k, w in enumerate(weights))


def explode():
    """A crayon-and-paper burst: thump, a papery body, a dark whoosh, crackles.

    The body (a pitched knock falling through the low midrange and a band of
    torn-paper noise) is what a laptop or phone speaker plays of it; the thump
    under 120 Hz is only felt on big ones.
    """
    n = int(0.85 * SR)
    t = seconds(n)
    r = rng("explode")
    thump = np.sin(2 * np.pi * np.cumsum(38 + 120 * np.exp(-t / 0.06)) / SR) * np.exp(-t / 0.16)
    noise = r.standard_normal(n)
    # Bright at the crack, darkening as the dust settles: blend two filtered copies.
    bright = bandpass(noise, 400, 7000) * np.exp(-t / 0.05)
    dark = lowpass(noise, 900) * np.exp(-t / 0.22)
    crackle = np.zeros(n)
    for pos in np.sort(r.integers(int(0.01 * SR), int(0.6 * SR), 70)):
        amp = np.exp(-(pos / SR) / 0.18) * r.uniform(0.3, 1.0)
        length = int(r.uniform(0.001, 0.004) * SR)
        crackle[pos:pos + length] += amp * r.standard_normal(length) * np.hanning(length)
    crackle = bandpass(crackle, 1500, 9000)
    knock = sweep_tone(420, 150, n, (1.0, 0.5, 0.3, 0.15)) * np.exp(-t / 0.09)
    body = bandpass(noise, 250, 2500) * np.exp(-t / 0.12)
    x = 0.55 * thump + 0.6 * knock + 1.1 * body + 0.7 * bright + 0.5 * dark + 0.8 * crackle
    x *= np.minimum(t / 0.002, 1)
    return fade_edges(x, 0.001, 0.08)


def jump():
    """A springy upward chirp, short enough to fire every hop."""
    n = int(0.2 * SR)
    t = seconds(n)
    tone = sweep_tone(240, 660, n, (1.0, 0.0, 0.3, 0.0, 0.12))
    env = np.minimum(t / 0.008, 1) * np.exp(-t / 0.07)
    return fade_edges(tone * env, 0.001, 0.03)


def invincible():
    """A bright arpeggio shimmer that loops for as long as the power lasts.

    Rendered on a ring like the music, so it repeats without a seam.
    """
    s = Song("invincible", 150, 4)
    s.line(celesta, 0, "C6 E6 G6 C7 G6 E6 C6 E6 D6 F6 A6 D7 A6 F6 D6 F6", step=0.25, vel=0.6, verb=0.3)
    s.line(square_lead, 0, "C5 - - - - - - - D5 - - - - - - -", step=0.25, vel=0.25, verb=0.2)
    s.line(glock, 0, "C7 . . . . . . . . . . . . . . .", step=0.25, vel=0.3, verb=0.4)
    mix = s.render(0.9, 7000)
    return mix.mean(axis=0)


def bebo_freed():
    """A Bebo pops out of its cage: a happy upward kalimba run and a sparkle."""
    song = Song("bebo", 300, 4, loop=False, tail=1.0)
    song.line(kalimba, 0, "G5 C6 E6 G6 C7", step=0.5, vel=0.8, verb=0.3)
    song.line(glock, 2, "C7 - - -", step=0.5, vel=0.5, verb=0.4)
    return fade_edges(song.render(0.8, 7000).mean(axis=0), 0.001, 0.1)


def click():
    """A pencil tap on a paper button."""
    n = int(0.07 * SR)
    t = seconds(n)
    tap = partials(1250, n, [(1.0, 1.0, 0.012), (2.7, 0.4, 0.006)], 1.0)
    paper = bandpass(rng("click").standard_normal(n), 2000, 8000) * np.exp(-t / 0.006)
    return fade_edges(tap + 0.5 * paper, 0.0005, 0.01)


def crayon_draw():
    """Wax dragged over paper: grainy noise shaped into two quick strokes."""
    n = int(0.2 * SR)
    t = seconds(n)
    r = rng("crayon")
    grain = bandpass(r.standard_normal(n), 1800, 6500)
    grit = (r.uniform(0, 1, n) > 0.985) * r.standard_normal(n) * 2.0
    strokes = np.sin(np.pi * np.clip(t / 0.09, 0, 1)) + 0.8 * np.sin(np.pi * np.clip((t - 0.1) / 0.09, 0, 1))
    return fade_edges((grain + bandpass(grit, 2000, 9000)) * strokes, 0.002, 0.02)


def block_fade():
    """A crayon block rubs itself out: a soft falling whoosh."""
    n = int(0.3 * SR)
    t = seconds(n)
    noise = rng("fade").standard_normal(n)
    low = bandpass(noise, 300, 1500)
    high = bandpass(noise, 1500, 5000)
    mix = np.clip(t / 0.3, 0, 1)
    env = np.sin(np.pi * np.clip(t / 0.3, 0, 1)) ** 1.5
    return fade_edges(((1 - mix) * high + mix * low) * env, 0.002, 0.03)


def powerup():
    """Picking up a power-up: a rising glitter of celesta over a swelling tone."""
    song = Song("powerup", 400, 8, loop=False, tail=0.8)
    song.line(celesta, 0, "C5 E5 G5 C6 E6 G6 C7 E7", step=0.5, vel=0.7, verb=0.35)
    n = int(0.6 * SR)
    swell = sweep_tone(hz("C4"), hz("C5"), n, (1.0, 0.4, 0.2)) * np.sin(np.pi * np.linspace(0, 1, n))
    song.add(0.25 * swell, 0, verb=0.2)
    return fade_edges(song.render(0.8, 7000).mean(axis=0), 0.001, 0.1)


def exit_open():
    """The last Bebo is free and the exit opens: two bells and a shimmer."""
    song = Song("exit", 160, 4, loop=False, tail=1.4)
    song.line(glock, 0, "G5 - C6 - - - - -", step=0.5, vel=0.75, verb=0.45)
    for m in chord("C", 5) + [midi("C7")]:
        song.note(celesta, 1.0, m, 1.5, 0.35, verb=0.5)
    return fade_edges(song.render(1.2, 6000).mean(axis=0), 0.001, 0.15)


def level_complete():
    """A little ta-da when a level is done."""
    song = Song("complete", 150, 8, loop=False, tail=1.2)
    song.line(marimba, 0, "G5 C6 E6 G6 - - E6 G6!", step=0.5, vel=0.8, verb=0.3)
    song.line(soft_square, 0, "G4 C5 E5 G5 - - E5 G5!", step=0.5, vel=0.45, verb=0.3)
    for m in chord("C", 4) + [midi("C6")]:
        song.note(celesta, 3.5, m, 2.0, 0.35, verb=0.45)
    song.note(soft_bass, 3.5, midi("C3"), 1.5, 0.6, verb=0.1)
    song.note(pizz, 0, midi("C3"), 0.5, 0.8, verb=0.1)
    song.note(pizz, 2, midi("G2"), 0.5, 0.8, verb=0.1)
    return fade_edges(song.render(1.2, 6000).mean(axis=0), 0.001, 0.2)


def extra_life():
    """An extra life: a quick square-wave climb."""
    song = Song("oneup", 300, 6, loop=False, tail=0.5)
    song.line(square_lead, 0, "E5 G5 E6 C6 D6 G6", step=0.5, vel=0.55, verb=0.25)
    return fade_edges(song.render(0.7, 7000).mean(axis=0), 0.001, 0.1)


# Loudness of each one-shot's loudest 0.1 s in LUFS, as played from both
# speakers, by how much it matters; the music sits at -17 LUFS integrated.
# The death is the loudest thing in the game; the fanfares carry good news
# but come often; the jump fires on every hop, the crayon on every block.
LOUDNESS = {
    "Explode.wav": -8.0,
    "level_complete.wav": -10.0,
    "exit_open.wav": -10.0,
    "bebo_freed.wav": -11.0,
    "powerup.wav": -11.0,
    "extra_life.wav": -11.0,
    "jump.mp3": -12.0,
    "click.wav": -13.0,
    "crayon_draw.wav": -14.0,
    "block_fade.wav": -15.0,
}

EFFECTS = {
    # file name: (render function, loops, what the game can use it for)
    "Explode.wav": (explode, False, "player death and an enemy bursting (sound 0)"),
    "jump.mp3": (jump, False, "the player's jump"),
    "invincible.wav": (invincible, True, "loops while the invincible power-up lasts"),
    "bebo_freed.wav": (bebo_freed, False, "a Bebo is freed from its cage"),
    "click.wav": (click, False, "a button is clicked"),
    "crayon_draw.wav": (crayon_draw, False, "a crayon block is drawn"),
    "block_fade.wav": (block_fade, False, "a crayon block fades away"),
    "powerup.wav": (powerup, False, "a power-up is picked up"),
    "exit_open.wav": (exit_open, False, "the last Bebo is freed and the level exit opens"),
    "level_complete.wav": (level_complete, False, "the level exit is reached"),
    "extra_life.wav": (extra_life, False, "the score earns an extra life"),
}
