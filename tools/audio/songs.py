"""The game's music, written out note by note.

Melodies are step strings for Song.line ('-' holds, '.' rests, '!' accents);
one string is one bar. Chords are named per bar and drive the bass, the
comping and the arpeggios.
"""

from synth import (SR, Song, brush, celesta, chord, doum, glock, harp, hat, kalimba, kick,
                   marimba, midi, ocarina, organ, oud, pad, pizz, reed, shaker, sleigh, snare,
                   soft_bass, soft_square, square_lead, synth_bass, tambourine, tek, woodblock)
import numpy as np


def melody(song, inst, start, bars, step=0.5, beats_per_bar=4, **kw):
    for i, bar in enumerate(bars):
        song.line(inst, start + i * beats_per_bar, bar, step, **kw)


def split(chords):
    """'G Em | C D' style: bars separated by spaces; 'Am/D' is two halves."""
    return [c.split("/") for c in chords.split()]


def pad_chords(song, inst, start, chords, octave=4, beats_per_bar=4, vel=0.5, **kw):
    for i, halves in enumerate(split(chords)):
        each = beats_per_bar / len(halves)
        for h, sym in enumerate(halves):
            for m in chord(sym, octave):
                song.note(inst, start + i * beats_per_bar + h * each, m, each * 0.97, vel, **kw)


def arpeggio(song, inst, start, chords, pattern, octave=4, step=0.5, beats_per_bar=4,
             vel=0.55, **kw):
    """pattern indexes chord tones (7 = next octave's root) per step; '.' rests."""
    for i, halves in enumerate(split(chords)):
        steps = int(beats_per_bar / step)
        for s in range(steps):
            idx = pattern[s % len(pattern)]
            if idx == ".":
                continue
            sym = halves[min(len(halves) - 1, s * len(halves) // steps)]
            tones = chord(sym, octave)
            k = int(idx)
            m = tones[k % len(tones)] + 12 * (k // len(tones))
            song.note(inst, start + i * beats_per_bar + s * step, m, step * 1.6, vel, **kw)


def bass_line(song, inst, start, chords, figure, octave=2, beats_per_bar=4, vel=0.8, **kw):
    """figure: [(beat, what, length)] per bar; what is 'R' root, '5' fifth,
    'O' octave, '3' third, 'A' a semitone below the next bar's root."""
    bars = split(chords)
    for i, halves in enumerate(bars):
        nxt = bars[(i + 1) % len(bars)][0]
        for beat, what, length in figure:
            sym = halves[min(len(halves) - 1, int(beat * len(halves) // beats_per_bar))]
            tones = chord(sym, octave)
            root = tones[0]
            m = {"R": root, "5": root + 7, "O": root + 12, "3": tones[1],
                 "A": chord(nxt, octave)[0] - 1}[what]
            song.note(inst, start + i * beats_per_bar + beat, m, length, vel, **kw)


# ------------------------------------------------------------------- grassy

def grassy():
    """G major, 128 bpm: marimba tune, pizzicato bounce, light kit.

    A, A, B, A, then a breakdown (C), C rebuilt, B and A again: each return of
    a tune brings another voice, a counter-line or a register, so a level of a
    few minutes never hears the same eight bars played the same way twice.
    """
    s = Song("grassy", 128, 256)
    a_chords = "G Em C D G Em Am/D G"
    b_chords = "C D Bm Em C D Am D7"
    c_chords = "Em C G D Em C Am D"
    a_tune = ["D5 . G5 A5 B5 - G5 .", "E5 . G5 A5 B5 - - .", "C6 - B5 A5 G5 - E5 .",
              "F#5 - A5 - D5 - - .", "D5 . G5 A5 B5 - D6 .", "E6 - D6 B5 G5 - E5 .",
              "A5 - C6 B5 A5 - F#5 .", "G5 - - - . . D5 ."]
    b_tune = ["E5 - G5 - C6 - B5 A5", "F#5 - A5 - D6 - C6 B5", "B5 - A5 F#5 D5 - F#5 .",
              "G5 - - E5 B4 - - .", "C5 E5 G5 C6 E6 - D6 C6", "D6 - C6 B5 A5 - F#5 .",
              "A5 - B5 C6 B5 - A5 G5", "F#5 - A5 - D5 . D5 ."]
    # The breakdown's tune: long notes, room to breathe before the build.
    c_tune = ["B5 - - - - - A5 G5", "E5 - - - G5 - - -", "D5 - - - - - B4 D5",
              "F#5 - - - A5 - - -", "G5 - - - - - F#5 E5", "E5 - - - G5 - C6 -",
              "B5 - A5 - G5 - E5 -", "F#5 - - - A5 - D5 ."]
    # Counter-lines in half notes, moving against the tunes.
    a_counter = ["B4 - - - D5 - - -", "G4 - - - B4 - - -", "E5 - - - C5 - - -",
                 "D5 - - - A4 - - -", "B4 - - - D5 - - -", "G4 - - - B4 - - -",
                 "C5 - - - D5 - - -", "B4 - - - - - . ."]
    b_counter = ["G4 - - - E4 - - -", "A4 - - - F#4 - - -", "D5 - - - B4 - - -",
                 "E5 - - - B4 - - -", "G4 - - - C5 - - -", "A4 - - - D5 - - -",
                 "E5 - - - C5 - - -", "D5 - - - C5 - - -"]
    # Bars 0-31: A, A with the square lead, B, A with both.
    melody(s, marimba, 0, a_tune, vel=0.75, pan=-0.15, verb=0.25)
    melody(s, soft_square, 32, a_tune, vel=0.55, pan=0.1, verb=0.3)
    arpeggio(s, marimba, 32, a_chords, [0, 1, 2, 3, 2, 1, 0, 1], octave=4, vel=0.3, pan=-0.4)
    melody(s, kalimba, 64, b_tune, vel=0.75, pan=0.15, verb=0.3)
    arpeggio(s, pizz, 64, b_chords, [0, ".", 2, ".", 1, ".", 2, "."], octave=4, vel=0.45, pan=-0.35)
    melody(s, marimba, 96, a_tune, vel=0.75, pan=-0.15, verb=0.25)
    melody(s, soft_square, 96, a_tune, vel=0.4, pan=0.2, verb=0.3, transpose=-12)
    # Bars 32-47: the breakdown on the glockenspiel, then the same tune rebuilt.
    melody(s, glock, 128, c_tune, vel=0.5, pan=0.2, verb=0.45)
    pad_chords(s, pad, 128, c_chords, octave=3, vel=0.28, verb=0.5)
    arpeggio(s, kalimba, 128, c_chords, [0, ".", ".", 2, ".", ".", 1, "."], octave=4, vel=0.35,
             pan=-0.35, verb=0.4)
    melody(s, marimba, 160, c_tune, vel=0.75, pan=-0.15, verb=0.25)
    melody(s, glock, 160, c_tune, vel=0.3, pan=0.3, verb=0.45, transpose=12)
    arpeggio(s, kalimba, 160, c_chords, [0, 1, 2, 1, 0, 1, 2, 4], octave=4, vel=0.3, pan=0.4,
             verb=0.35)
    # Bars 48-63: B on the square lead over a celesta counter-line, then A an
    # octave up on the kalimba with the square answering underneath.
    melody(s, soft_square, 192, b_tune, vel=0.5, pan=0.1, verb=0.3)
    melody(s, celesta, 192, b_counter, vel=0.45, pan=-0.3, verb=0.4)
    melody(s, kalimba, 224, a_tune, vel=0.7, pan=0.15, verb=0.3, transpose=12)
    melody(s, marimba, 224, a_tune, vel=0.7, pan=-0.15, verb=0.25)
    melody(s, soft_square, 224, a_counter, vel=0.4, pan=-0.3, verb=0.3)
    sections = ((0, a_chords), (32, a_chords), (64, b_chords), (96, a_chords), (128, c_chords),
                (160, c_chords), (192, b_chords), (224, a_chords))
    for start, chords in sections:
        if start == 128:
            # The breakdown keeps only a held bass under the pad.
            bass_line(s, soft_bass, start, chords, [(0, "R", 3.5)], vel=0.5, verb=0.05)
            continue
        bass_line(s, pizz, start, chords, [(0, "R", 1), (1.5, "5", 0.5), (2, "O", 1), (3, "5", 0.5),
                                           (3.5, "A", 0.5)], vel=0.9, verb=0.05)
        bass_line(s, soft_bass, start, chords, [(0, "R", 1.5), (2, "R", 1.5)], vel=0.45, verb=0)
        if start not in (64, 160):
            # Off-beat chord chops keep it bouncing.
            arpeggio(s, pizz, start, chords, [".", "0", ".", "1", ".", "2", ".", "1"], octave=4,
                     vel=0.28, pan=0.35)
    groove = {kick: ("x... .... x.x. ....", 0.8, 0), snare: (".... x... .... x...", 0.45, 0.05),
              hat: ("x.o. x.o. x.o. x.oo", 0.35, 0.3), shaker: ("oooo oooo oooo oooo", 0.3, -0.3)}
    s.drums(0, 7, {kick: groove[kick], hat: groove[hat]})
    s.drums(28, 1, {kick: groove[kick], snare: (".... x... ..x. x.xx", 0.4, 0.05), hat: groove[hat]})
    s.drums(32, 23, groove)
    s.drums(124, 1, {kick: groove[kick], snare: (".... x... x.x. xxxx", 0.42, 0.05), hat: groove[hat]})
    # The breakdown: the shaker alone, a snare build into the half-time return.
    s.drums(128, 7, {shaker: groove[shaker]})
    s.drums(156, 1, {shaker: groove[shaker], snare: ("x... x... x.x. xxxx", 0.35, 0.05)})
    s.drums(160, 8, {kick: ("x... .... .... ....", 0.75, 0), snare: (".... .... x... ....", 0.4, 0.05),
                     hat: groove[hat]})
    # The last sixteen bars push a little harder: a busier kick, more hats.
    push = {kick: ("x... ..x. x.x. ....", 0.8, 0), snare: groove[snare],
            hat: ("x.o. x.oo x.o. x.o.", 0.35, 0.3), shaker: groove[shaker]}
    s.drums(192, 15, push)
    # A fill in the last bar hands back to the kick-and-hat intro.
    s.drums(252, 1, {kick: groove[kick], snare: (".... x... x.x. xxxx", 0.42, 0.05), hat: groove[hat]})
    return s.render(1.4, 6000)


# ------------------------------------------------------------------- desert

def desert():
    """D Phrygian dominant, 100 bpm: reed and oud over a baladi hand-drum beat.

    A B A, then the drums thin out for an oud solo over the drone (C), B comes
    back on the reed over a maqsum rhythm, and the oud takes the A tune home
    under a reed counter-line.
    """
    s = Song("desert", 100, 192)
    a_chords = "D D Eb D Gm Cm Eb D"
    b_chords = "Cm Cm D D Gm Eb D D"
    c_chords = "D Eb D Cm Gm Eb Cm D"
    a_tune = ["A4 . D5 Eb5 F#5 - Eb5 D5", "Eb5 - D5 C5 D5 - - .", "Eb5 . G5 Bb5 A5 - G5 F#5",
              "F#5 - Eb5 - D5 - - .", "D5 . G5 A5 Bb5 - A5 G5", "G5 - Eb5 - C5 - Eb5 D5",
              "Eb5 - G5 - F#5 Eb5 D5 C5", "D5 - - - . . . ."]
    b_tune = ["C5 Eb5 G5 Eb5 C5 Eb5 G5 C6", "Bb5 - G5 - Eb5 - G5 -", "A5 - F#5 - D5 F#5 A5 D6",
              "C6 - Bb5 A5 Bb5 - A5 .", "G5 - Bb5 - D6 - C6 Bb5", "Bb5 - G5 - Eb5 - F#5 G5",
              "A5 - G5 F#5 Eb5 - D5 C5", "D5 - - - - - . ."]
    # The oud's solo over the drone: low, free-sounding, climbing and falling.
    c_tune = ["D4 - Eb4 - F#4 - G4 -", "G4 - - - Bb4 - G4 Eb4", "F#4 - - - D4 - - .",
              "C4 - Eb4 - D4 - C4 Bb3", "Bb3 - D4 - G4 - A4 Bb4", "Bb4 - G4 - Eb4 - - .",
              "Eb4 - D4 C4 Eb4 - D4 C4", "D4 - - - - - . ."]
    # Long reed notes moving against the tune when the oud carries it.
    a_counter = ["F#4 - - - A4 - - -", "D4 - - - F#4 - - -", "G4 - - - Bb4 - - -",
                 "A4 - - - - - . .", "Bb4 - - - D5 - - -", "C5 - - - Eb5 - - -",
                 "Bb4 - - - G4 - - -", "F#4 - - - - - . ."]
    # The tune carries the piece: the doum and the bass sit under it, not over it.
    melody(s, reed, 0, a_tune, vel=0.85, pan=0.1, verb=0.3)
    melody(s, oud, 32, b_tune, vel=1.0, pan=-0.1, verb=0.25)
    melody(s, reed, 64, a_tune, vel=0.85, pan=0.1, verb=0.3)
    melody(s, oud, 64, a_tune, vel=0.5, pan=-0.3, verb=0.25, transpose=-12)
    melody(s, oud, 96, c_tune, vel=1.0, pan=-0.1, verb=0.35)
    melody(s, reed, 128, b_tune, vel=0.85, pan=0.1, verb=0.3)
    melody(s, reed, 128, b_tune[4:], vel=0.4, pan=0.35, verb=0.35, transpose=-12)
    melody(s, oud, 160, a_tune, vel=1.0, pan=-0.1, verb=0.25)
    melody(s, reed, 160, a_counter, vel=0.6, pan=0.3, verb=0.35)
    for start, chords in ((0, a_chords), (32, b_chords), (64, a_chords), (96, c_chords),
                          (128, b_chords), (160, a_chords)):
        if start != 96:
            pattern = [0, ".", 2, 1, 0, ".", 2, 4] if start < 128 else [0, 2, ".", 1, 4, ".", 2, "."]
            arpeggio(s, oud, start, chords, pattern, octave=3, vel=0.45,
                     pan=-0.4 if start not in (32, 160) else 0.35)
            bass_line(s, soft_bass, start, chords, [(0, "R", 1.5), (1.5, "R", 0.5), (2, "5", 1.5)],
                      vel=0.4, verb=0)
        else:
            bass_line(s, soft_bass, start, chords, [(0, "R", 3.5)], vel=0.35, verb=0.05)
        # The drone: a low D held under everything, breathing with the bar.
        for bar in range(8):
            s.note(organ, start + bar * 4, midi("D3"), 3.9, 0.22, pan=0, verb=0.3)
            s.note(organ, start + bar * 4, midi("A3"), 3.9, 0.14, pan=0, verb=0.3)
    baladi = {doum: ("x.x. ..x. x... ..x.", 0.45, 0.0), tek: ("...x ..x. ..x. x..o", 0.6, 0.25),
              tambourine: ("o.x. o.x. o.x. o.xo", 0.5, -0.3)}
    fill = {doum: baladi[doum], tek: ("x.xx x.xx x.x. xxxx", 0.5, 0.25), tambourine: baladi[tambourine]}
    s.drums(0, 7, baladi)
    s.drums(28, 1, fill)
    s.drums(32, 16, baladi)
    # Under the solo only a doum on the one and a soft tambourine.
    s.drums(96, 7, {doum: ("x... .... .... ....", 0.4, 0.0), tambourine: ("o... o... o... o.o.", 0.4, -0.3)})
    s.drums(124, 1, {doum: ("x... .... x... ....", 0.4, 0.0), tek: ("..x. ..x. x.xx xxxx", 0.45, 0.25)})
    # A maqsum for the returning B, the baladi for the last A.
    s.drums(128, 8, {doum: ("x... .... x... ....", 0.45, 0.0), tek: ("..x. ..x. .... x.o.", 0.6, 0.25),
                     tambourine: baladi[tambourine]})
    s.drums(160, 7, baladi)
    s.drums(188, 1, fill)
    return s.render(1.8, 4500)


# -------------------------------------------------------------------- snowy

def snowy():
    """E minor, 84 bpm: celesta and glockenspiel over a soft pad and harp.

    A, A, B, then a quiet G-major interlude with only sleigh bells (C); the
    harp takes the A tune under a celesta counter-line, and the glockenspiel
    leads B home.
    """
    s = Song("snowy", 84, 192)
    a_chords = "Em Cmaj7 G D Em Cmaj7 Am B7"
    b_chords = "C D Bm Em C D Am B"
    c_chords = "G D Em Bm C G Am B7"
    a_tune = ["B5 - - - G5 - E5 -", "G5 - F#5 - E5 - B4 -", "D5 - - - B5 - A5 G5",
              "F#5 - - - A5 - - -", "B5 - - - E6 - D6 B5", "C6 - B5 G5 E5 - G5 -",
              "A5 - C6 - B5 - A5 -", "F#5 - - - D#5 - - -"]
    b_tune = ["E5 - G5 - C6 - B5 -", "A5 - F#5 - D5 - - -", "F#5 - B5 - D6 - B5 -",
              "G5 - - - E5 - - -", "E6 - D6 - C6 - B5 -", "A5 - B5 - C6 - D6 -",
              "E6 - - - C6 - A5 -", "B5 - - - D#6 - - -"]
    c_tune = ["D6 - - - B5 - G5 -", "A5 - - - F#5 - D5 -", "E5 - G5 - B5 - - -",
              "F#5 - - - D5 - - -", "E5 - - - G5 - C6 -", "B5 - - - G5 - D5 -",
              "C5 - E5 - A5 - - -", "B5 - - - A5 - F#5 -"]
    a_counter = ["G4 - - - - - B4 -", "E4 - - - - - G4 -", "B4 - - - - - D5 -",
                 "A4 - - - - - F#4 -", "G4 - - - - - B4 -", "E5 - - - - - G4 -",
                 "C5 - - - - - E5 -", "D#5 - - - - - B4 -"]
    b_counter = ["G4 - - - E4 - - -", "F#4 - - - A4 - - -", "B4 - - - D5 - - -",
                 "B4 - - - G4 - - -", "G4 - - - E5 - - -", "F#5 - - - D5 - - -",
                 "C5 - - - E5 - - -", "F#5 - - - - - - -"]
    melody(s, celesta, 0, a_tune, vel=0.8, pan=-0.1, verb=0.45)
    melody(s, glock, 32, a_tune, vel=0.55, pan=0.2, verb=0.5)
    melody(s, celesta, 32, a_tune, vel=0.5, pan=-0.2, verb=0.45, transpose=-12)
    melody(s, celesta, 64, b_tune, vel=0.8, pan=-0.1, verb=0.45)
    melody(s, glock, 64, b_tune, vel=0.35, pan=0.3, verb=0.5, transpose=12)
    melody(s, glock, 96, c_tune, vel=0.5, pan=0.25, verb=0.55)
    melody(s, harp, 128, a_tune, vel=0.8, pan=0.15, verb=0.4)
    melody(s, celesta, 128, a_counter, vel=0.55, pan=-0.3, verb=0.45)
    melody(s, glock, 160, b_tune, vel=0.55, pan=0.2, verb=0.5)
    melody(s, celesta, 160, b_counter, vel=0.55, pan=-0.3, verb=0.45)
    for start, chords in ((0, a_chords), (32, a_chords), (64, b_chords), (96, c_chords),
                          (128, a_chords), (160, b_chords)):
        pad_chords(s, pad, start, chords, octave=3, vel=0.3, pan=0, verb=0.5)
        if start == 96:
            # The interlude: a slow harp under long bass notes.
            arpeggio(s, harp, start, chords, [0, ".", 1, ".", 2, ".", 4, "."], octave=3, vel=0.35,
                     pan=-0.3, verb=0.45)
            bass_line(s, soft_bass, start, chords, [(0, "R", 3.5)], vel=0.5, verb=0.1)
            continue
        pattern = [0, 1, 2, 4, 5, 4, 2, 1] if start != 128 else [0, 2, 4, 2, 5, 2, 4, 2]
        arpeggio(s, harp if start != 128 else celesta, start, chords, pattern, octave=3,
                 vel=0.4 if start != 128 else 0.25, pan=0.3, verb=0.4)
        bass_line(s, soft_bass, start, chords, [(0, "R", 2.5), (2.5, "5", 1.5)], vel=0.6, verb=0.1)
    bells = {sleigh: (".. x. .. x. .. x. .. xo", 0.45, 0.35)}
    s.drums(0, 8, {kick: ("x... .... .... ....", 0.45, 0)})
    s.drums(32, 16, {kick: ("x... .... x... ....", 0.5, 0), brush: (".... x... .... x...", 0.6, -0.1),
                     **bells})
    s.drums(96, 7, {sleigh: ("x... .... x... ....", 0.3, 0.35)})
    s.drums(124, 1, {kick: ("x... .... .... ....", 0.4, 0), brush: (".... x... x.x. x.xx", 0.5, -0.1)})
    s.drums(128, 8, {kick: ("x... .... x... ....", 0.5, 0), brush: (".... x..o .... x.o.", 0.6, -0.1)})
    s.drums(160, 8, {kick: ("x... .... x... ....", 0.5, 0), brush: (".... x... .... x...", 0.6, -0.1),
                     **bells})
    return s.render(2.6, 5000)


# ---------------------------------------------------------------- overworld

def overworld():
    """F major, 104 bpm: ocarina over a walking pizzicato bass and a tick-tock block.

    A B A, a quieter D-minor bridge on the kalimba over the block alone (C),
    B again on the ocarina with a kalimba line above it, and the A tune on the
    marimba under an ocarina counter-line.
    """
    s = Song("overworld", 104, 192)
    a_chords = "F Dm Bb C F Am Bb/C F"
    b_chords = "Bb C Am Dm Gm C F C7"
    c_chords = "Dm Am Bb F Gm Dm Bb C"
    a_tune = ["C5 - F5 - A5 - G5 F5", "D5 - F5 - A5 - - .", "Bb5 - A5 G5 F5 - D5 -",
              "E5 - G5 - C5 - - .", "C5 - F5 - A5 - C6 -", "C6 - A5 - E5 - A5 -",
              "D6 - C6 Bb5 A5 - G5 -", "F5 - - - . . C5 ."]
    b_tune = ["D5 - F5 - Bb5 - - A5", "G5 - E5 - C5 - - .", "E5 - A5 - C6 - A5 -",
              "F5 - - - D5 - - .", "Bb5 - A5 - G5 - D5 -", "E5 - G5 - C6 - Bb5 -",
              "A5 - G5 - F5 - A5 -", "G5 - - - E5 - C5 ."]
    c_tune = ["A5 - - - F5 - D5 -", "E5 - - - C5 - - .", "D5 - F5 - Bb5 - A5 -",
              "A5 - - - F5 - - .", "G5 - Bb5 - D6 - - C6", "A5 - - - F5 - D5 -",
              "F5 - - - D5 - Bb4 -", "C5 - E5 - G5 - - ."]
    a_counter = ["A4 - - - C5 - - -", "F4 - - - A4 - - -", "D5 - - - F5 - - -",
                 "E5 - - - G4 - - -", "A4 - - - C5 - - -", "E5 - - - C5 - - -",
                 "D5 - - - E5 - - -", "C5 - - - - - . ."]
    b_counter = ["F5 - - - D5 - - -", "E5 - - - G5 - - -", "C6 - - - E6 - - -",
                 "A5 - - - F5 - - -", "D6 - - - Bb5 - - -", "C6 - - - E6 - - -",
                 "A5 - - - C6 - - -", "Bb5 - - - - - . ."]
    melody(s, ocarina, 0, a_tune, vel=0.75, pan=0.1, verb=0.3)
    melody(s, marimba, 32, b_tune, vel=0.75, pan=-0.15, verb=0.25)
    melody(s, ocarina, 64, a_tune, vel=0.7, pan=0.1, verb=0.3)
    melody(s, kalimba, 64, a_tune, vel=0.4, pan=-0.3, verb=0.3, transpose=12)
    melody(s, kalimba, 96, c_tune, vel=0.75, pan=0.15, verb=0.35)
    melody(s, ocarina, 128, b_tune, vel=0.7, pan=0.1, verb=0.3)
    melody(s, kalimba, 128, b_counter, vel=0.4, pan=-0.3, verb=0.35)
    melody(s, marimba, 160, a_tune, vel=0.75, pan=-0.15, verb=0.25)
    melody(s, ocarina, 160, a_counter, vel=0.55, pan=0.25, verb=0.3)
    for start, chords in ((0, a_chords), (32, b_chords), (64, a_chords), (96, c_chords),
                          (128, b_chords), (160, a_chords)):
        if start == 96:
            # The bridge: a pad and a slow bass instead of the walk.
            pad_chords(s, pad, start, chords, octave=3, vel=0.25, verb=0.5)
            bass_line(s, pizz, start, chords, [(0, "R", 0.9), (2, "5", 0.9)], vel=0.8, verb=0.1)
            continue
        bass_line(s, pizz, start, chords, [(0, "R", 0.9), (1, "3", 0.9), (2, "5", 0.9), (3, "A", 0.9)],
                  vel=0.95, verb=0.05)
        bass_line(s, soft_bass, start, chords, [(0, "R", 0.8), (2, "5", 0.8)], vel=0.4, verb=0)
        arpeggio(s, marimba if start != 160 else kalimba, start, chords, [".", 1, ".", 2, ".", 1, ".", 2],
                 octave=4, vel=0.3, pan=-0.35 if start not in (32, 128) else 0.35)
    walk = {woodblock: ("x... o... x... o...", 0.45, 0.25), shaker: ("..o. ..o. ..o. ..oo", 0.35, -0.3)}
    s.drums(0, 24, walk)
    s.drums(32, 8, {kick: ("x... .... x... ....", 0.45, 0)})
    s.drums(96, 8, {woodblock: ("x... .... x... ....", 0.35, 0.25)})
    s.drums(128, 16, walk)
    s.drums(128, 8, {kick: ("x... .... x... ....", 0.45, 0)})
    s.drums(160, 8, {kick: ("x... ..x. x... ....", 0.45, 0)})
    return s.render(1.4, 5500)


# -------------------------------------------------------------------- match

def match():
    """D minor, 152 bpm: square lead over a driving eighth-note bass and full kit.

    A A B A, then a half-time breakdown on the glockenspiel over a pad and a
    held bass (C), the same tune driven home on the square lead, then the A
    tune on the marimba under a square counter-line over a busier kit, B on
    the square lead over a celesta line, and a last A an octave down with
    kalimba sixteenths, so no return of a tune sounds as it did before.
    """
    s = Song("match", 152, 288)
    a_chords = "Dm Bb C Am Dm Bb C A"
    b_chords = "Gm Dm Bb C Gm Dm Bb A"
    c_chords = "Bb F C Dm Bb F Gm A"
    a_tune = ["D5 - F5 - A5 - D6 -", "C6 - Bb5 - A5 - F5 -", "G5 - E5 - C5 - E5 G5",
              "A5 - - - E5 - - -", "D5 F5 A5 D6 F6 - E6 D6", "D6 - C6 - Bb5 - A5 -",
              "G5 - A5 - Bb5 - C6 -", "C#6 - - - A5 - E5 -"]
    b_tune = ["Bb5 - - A5 G5 - D5 -", "F5 - - E5 D5 - A4 -", "Bb4 - D5 - F5 - Bb5 -",
              "C6 - Bb5 - A5 - G5 -", "G5 - Bb5 - D6 - - C6", "A5 - - F5 D5 - F5 A5",
              "Bb5 - A5 - G5 - F5 -", "E5 - G5 - A5 - C#6 -"]
    # The breakdown's tune: long notes over the relative major, turning back to A.
    c_tune = ["D6 - - - - - C6 Bb5", "A5 - - - F5 - - -", "G5 - - - E5 - C5 -",
              "D5 - - - - - - .", "F5 - - - Bb5 - - -", "A5 - - - C6 - - -",
              "Bb5 - - - A5 - G5 -", "A5 - - - C#6 - E6 -"]
    # Counter-lines in half notes under the tunes.
    a_counter = ["A4 - - - D5 - - -", "F4 - - - D4 - - -", "E4 - - - G4 - - -",
                 "C5 - - - A4 - - -", "A4 - - - F4 - - -", "D4 - - - F4 - - -",
                 "E4 - - - G4 - - -", "E4 - - - C#5 - - -"]
    b_counter = ["D5 - - - G4 - - -", "F4 - - - A4 - - -", "F4 - - - D4 - - -",
                 "E4 - - - G4 - - -", "Bb4 - - - D5 - - -", "A4 - - - F4 - - -",
                 "D4 - - - F4 - - -", "C#5 - - - E4 - - -"]
    # Bars 0-31: A, A over the marimba an octave down, B, A under the kalimba.
    melody(s, square_lead, 0, a_tune, vel=0.6, pan=0.1, verb=0.2)
    melody(s, square_lead, 32, a_tune, vel=0.6, pan=0.1, verb=0.2)
    melody(s, marimba, 32, a_tune, vel=0.5, pan=-0.3, verb=0.2, transpose=-12)
    melody(s, marimba, 64, b_tune, vel=0.8, pan=-0.1, verb=0.25)
    melody(s, soft_square, 64, b_tune, vel=0.35, pan=0.3, verb=0.3, transpose=-12)
    melody(s, square_lead, 96, a_tune, vel=0.6, pan=0.1, verb=0.2)
    melody(s, kalimba, 96, a_tune, vel=0.45, pan=-0.35, verb=0.25, transpose=12)
    # Bars 32-47: the breakdown in half time, then its tune on the lead at full drive.
    melody(s, glock, 128, c_tune, vel=0.5, pan=0.2, verb=0.4)
    pad_chords(s, pad, 128, c_chords, octave=3, vel=0.18, verb=0.5)
    arpeggio(s, kalimba, 128, c_chords, [0, ".", 2, ".", 1, ".", 4, "."], octave=4, vel=0.25,
             pan=-0.35, verb=0.35)
    melody(s, square_lead, 160, c_tune, vel=0.65, pan=0.1, verb=0.2)
    melody(s, marimba, 160, c_tune, vel=0.55, pan=-0.3, verb=0.2, transpose=-12)
    pad_chords(s, pad, 160, c_chords, octave=3, vel=0.2, verb=0.5)
    # Bars 48-71: A on the marimba under a square counter-line, B on the lead
    # over a celesta line, and A an octave down.
    melody(s, marimba, 192, a_tune, vel=0.8, pan=-0.15, verb=0.25)
    melody(s, kalimba, 192, a_tune, vel=0.3, pan=0.3, verb=0.25, transpose=12)
    melody(s, soft_square, 192, a_counter, vel=0.45, pan=0.25, verb=0.3)
    melody(s, square_lead, 224, b_tune, vel=0.6, pan=0.1, verb=0.2)
    melody(s, celesta, 224, b_counter, vel=0.5, pan=-0.3, verb=0.35, transpose=12)
    melody(s, square_lead, 256, a_tune, vel=0.65, pan=0.1, verb=0.2, transpose=-12)
    melody(s, marimba, 256, a_counter, vel=0.5, pan=-0.25, verb=0.25, transpose=12)
    arpeggio(s, kalimba, 256, a_chords, [0, 1, 2, 4, 2, 1, 0, 1], octave=5, step=0.25, vel=0.22,
             pan=0.35, verb=0.25)
    eighths = [(0, "R", 0.4), (0.5, "R", 0.4), (1, "O", 0.4), (1.5, "R", 0.4), (2, "R", 0.4),
               (2.5, "R", 0.4), (3, "O", 0.4), (3.5, "5", 0.4)]
    octaves = [(0, "R", 0.4), (0.5, "O", 0.4), (1, "R", 0.4), (1.5, "O", 0.4), (2, "R", 0.4),
               (2.5, "O", 0.4), (3, "5", 0.4), (3.5, "O", 0.4)]
    approach = eighths[:5] + [(2.5, "5", 0.4), (3, "O", 0.4), (3.5, "A", 0.4)]
    sections = ((0, a_chords, eighths), (32, a_chords, eighths), (64, b_chords, eighths),
                (96, a_chords, eighths), (128, c_chords, None), (160, c_chords, eighths),
                (192, a_chords, octaves), (224, b_chords, approach), (256, a_chords, approach))
    for start, chords, figure in sections:
        if figure is None:
            # The breakdown keeps only a held bass under the pad.
            bass_line(s, synth_bass, start, chords, [(0, "R", 3.6)], vel=0.35, verb=0.05)
            bass_line(s, soft_bass, start, chords, [(0, "R", 3.6)], vel=0.3, verb=0)
            continue
        bass_line(s, synth_bass, start, chords, figure, vel=0.85, verb=0)
        pattern = [0, 1, 2, 1, 0, 1, 2, 4] if start < 192 else [0, 2, 1, 2, 4, 2, 1, 2]
        arpeggio(s, pizz, start, chords, pattern, octave=4, step=0.5, vel=0.3,
                 pan=-0.4 if start != 224 else 0.4)
    beat = {kick: ("x... x... x... x...", 0.85, 0), snare: (".... x... .... x...", 0.6, 0.05),
            hat: ("xoxo xoxo xoxo xoxx", 0.35, 0.3)}
    fill = {kick: beat[kick], snare: (".... x... x.xx xxxx", 0.5, 0.05)}
    roll = {kick: beat[kick], snare: ("x.x. x.x. xxxx xxxx", 0.5, 0.05)}
    s.drums(0, 7, {kick: beat[kick], hat: beat[hat]})
    s.drums(28, 1, fill)
    s.drums(32, 23, beat)
    s.drums(124, 1, roll)
    # The breakdown: a kick on the one, soft hats and a shaker, a snare build.
    s.drums(128, 6, {kick: ("x... .... .... ....", 0.75, 0), hat: ("..o. ..o. ..o. ..o.", 0.35, 0.3),
                     shaker: ("oooo oooo oooo oooo", 0.3, -0.3)})
    s.drums(152, 1, {kick: ("x... .... x... ....", 0.75, 0), snare: ("x... x... x... x...", 0.4, 0.05),
                     shaker: ("oooo oooo oooo oooo", 0.3, -0.3)})
    s.drums(156, 1, {kick: beat[kick], snare: ("x.x. x.x. xxxx xxxx", 0.45, 0.05)})
    s.drums(160, 7, {**beat, shaker: ("oooo oooo oooo oooo", 0.3, -0.3)})
    s.drums(188, 1, fill)
    # The second half drives harder: an off-beat kick and sixteenth hats.
    push = {kick: ("x... x..x x... x.x.", 0.85, 0), snare: beat[snare],
            hat: ("xooo xooo xooo xoxo", 0.35, 0.3)}
    s.drums(192, 8, push)
    s.drums(224, 7, {**beat, hat: ("x.xo x.xo x.xo x.xx", 0.35, 0.3)})
    s.drums(252, 1, fill)
    s.drums(256, 7, {**beat, shaker: ("oooo oooo oooo oooo", 0.3, -0.3)})
    # A roll in the last bar hands back to the kick-and-hat opening.
    s.drums(284, 1, roll)
    return s.render(1.2, 6000)


# --------------------------------------------------------------------- wave

def wave():
    """B-flat major in a rocking 6/8: kalimba ripples, marimba tune, brushes.

    A, A on the harp over a marimba counter-line, B on the kalimba, then a quiet G-minor
    interlude on the celesta over a harp and the shaker alone (C); the A tune
    comes back on the ocarina over harp ripples, B on the marimba over a
    kalimba line, C at full sway under an ocarina line, and the celesta leads
    A home over the marimba.
    """
    s = Song("wave", 198, 384)  # one beat = one eighth; 64 bars of six
    a_chords = "Bb Gm Eb F Bb Gm Cm F"
    b_chords = "Eb F Dm Gm Eb F Cm F"
    c_chords = "Gm Eb Bb F Gm Eb Cm F"
    a_tune = ["F5 - - D5 - Bb4", "D5 - G5 - - -", "G5 - - Eb5 - G5", "F5 - - - C5 -",
              "F5 - - Bb5 - D6", "D6 - C6 Bb5 - G5", "Eb5 - G5 C6 - Bb5", "A5 - - - - -"]
    b_tune = ["G5 - Bb5 Eb6 - D6", "C6 - A5 F5 - -", "F5 - A5 D6 - C6", "Bb5 - - G5 - -",
              "Eb6 - D6 C6 - Bb5", "A5 - C6 F5 - -", "G5 - Eb5 C5 - Eb5", "F5 - - - - ."]
    # The interlude's tune: slower steps, leaning on G minor, turning to F.
    c_tune = ["D5 - - G5 - -", "G5 - F5 Eb5 - -", "D5 - - F5 - -", "C5 - - - - .",
              "Bb4 - D5 G5 - A5", "Bb5 - - G5 - Eb5", "Eb5 - D5 C5 - G5", "F5 - - Eb5 - C5"]
    # Counter-lines in dotted quarters.
    a_counter = ["Bb4 - - D5 - -", "G4 - - Bb4 - -", "G4 - - Bb4 - -", "A4 - - C5 - -",
                 "D5 - - F4 - -", "Bb4 - - G4 - -", "G4 - - Eb4 - -", "C5 - - A4 - -"]
    b_counter = ["G4 - - Bb4 - -", "A4 - - C5 - -", "F4 - - A4 - -", "G4 - - D5 - -",
                 "Eb5 - - Bb4 - -", "C5 - - A4 - -", "Eb4 - - G4 - -", "A4 - - - - -"]
    c_counter = ["Bb4 - - D5 - -", "Bb4 - - G4 - -", "F4 - - D5 - -", "A4 - - C5 - -",
                 "G4 - - Bb4 - -", "G4 - - Bb4 - -", "G4 - - Eb5 - -", "A4 - - - - -"]
    six = dict(step=1, beats_per_bar=6)
    # Bars 0-23: A, A on the harp over a marimba line, B on the kalimba.
    melody(s, marimba, 0, a_tune, vel=0.7, pan=-0.1, verb=0.35, **six)
    melody(s, harp, 48, a_tune, vel=0.75, pan=0.1, verb=0.4, **six)
    melody(s, marimba, 48, a_counter, vel=0.55, pan=-0.3, verb=0.35, **six)
    melody(s, kalimba, 96, b_tune, vel=0.8, pan=0.1, verb=0.35, **six)
    # Bars 24-31: the interlude.
    melody(s, celesta, 144, c_tune, vel=0.7, pan=0.15, verb=0.5, **six)
    # Bars 32-63: A on the ocarina, B on the marimba over a kalimba line, C
    # under an ocarina line, and the celesta leads A home over the marimba.
    melody(s, ocarina, 192, a_tune, vel=0.65, pan=0.1, verb=0.35, **six)
    melody(s, marimba, 240, b_tune, vel=0.7, pan=-0.1, verb=0.35, **six)
    melody(s, kalimba, 240, b_counter, vel=0.5, pan=0.3, verb=0.35, **six)
    melody(s, marimba, 288, c_tune, vel=0.7, pan=-0.1, verb=0.35, **six)
    melody(s, ocarina, 288, c_counter, vel=0.45, pan=0.3, verb=0.4, **six)
    melody(s, celesta, 336, a_tune, vel=0.55, pan=0.15, verb=0.45, **six)
    melody(s, marimba, 336, a_counter, vel=0.45, pan=-0.25, verb=0.35, **six)
    sway = [(0, "R", 2), (2, "3", 0.9), (3, "5", 2), (5, "O", 0.9)]
    for start, chords in ((0, a_chords), (48, a_chords), (96, b_chords), (144, c_chords),
                          (192, a_chords), (240, b_chords), (288, c_chords), (336, a_chords)):
        # The harp's A sits on a higher, thinner pad and ripples an octave up.
        pad_chords(s, pad, start, chords, octave=3 if start != 48 else 4, beats_per_bar=6,
                   vel=0.22 if start != 48 else 0.16, verb=0.5)
        if start == 144:
            # The interlude: a slow harp and long bass notes under the celesta.
            arpeggio(s, harp, start, chords, [0, ".", 2, ".", 4, "."], octave=3, step=1,
                     beats_per_bar=6, vel=0.4, pan=-0.3, verb=0.45)
            bass_line(s, soft_bass, start, chords, [(0, "R", 5.5)], beats_per_bar=6, vel=0.5, verb=0.1)
            continue
        if start in (192, 240):
            arpeggio(s, harp, start, chords, [0, 1, 2, 4, 2, 1], octave=3, step=1, beats_per_bar=6,
                     vel=0.35, pan=-0.35 if start == 192 else 0.35, verb=0.4)
        else:
            arpeggio(s, kalimba, start, chords, [0, 1, 2, 4, 2, 1] if start != 48 else [0, 2, 4, 5, 4, 2],
                     octave=4 if start != 48 else 5, step=1, beats_per_bar=6,
                     vel=0.35, pan=0.35 if start != 96 else -0.35, verb=0.35)
        bass_line(s, soft_bass, start, chords,
                  sway if start == 48 or start >= 240 else [(0, "R", 2.5), (3, "5", 2.5)], beats_per_bar=6,
                  vel=0.6, verb=0.05)
    rock = {brush: ("x..o..", 0.6, -0.1), shaker: (".o.oo.", 0.3, 0.3)}
    s.drums(0, 24, rock, step=1, beats_per_bar=6)
    # The interlude keeps only a soft shaker; a brush pickup brings the rock back.
    s.drums(144, 7, {shaker: ("o..o..", 0.3, 0.3)}, step=1, beats_per_bar=6)
    s.drums(186, 1, {shaker: ("o..o..", 0.3, 0.3), brush: ("...xox", 0.5, -0.1)}, step=1,
            beats_per_bar=6)
    s.drums(192, 8, rock, step=1, beats_per_bar=6)
    s.drums(240, 8, {brush: ("x..x.o", 0.6, -0.1), shaker: ("oooooo", 0.3, 0.3)}, step=1,
            beats_per_bar=6)
    # C comes back with a soft kick under the rock.
    s.drums(288, 8, {**rock, kick: ("x.....", 0.4, 0)}, step=1, beats_per_bar=6)
    s.drums(336, 8, {brush: ("x..o.o", 0.6, -0.1), shaker: rock[shaker]}, step=1, beats_per_bar=6)
    return s.render(2.0, 5000)


# -------------------------------------------------------------------- title

# The last chord's bells ring until they have died away (some six seconds)
# instead of being cut where a running tune would strike the next note.
def ringing_celesta(f, held, vel=1.0):
    return celesta(f, held, vel, length=6.0)


def ringing_glock(f, held, vel=1.0):
    return glock(f, held, vel, length=6.0)


def title():
    """C major, 116 bpm, plays once: the game's theme, ending on a cadence.

    The theme's last phrase turns through A-flat and B-flat to a C chord that
    is struck once by the whole band and left to ring out on its own.
    """
    s = Song("title", 116, 68, loop=False, tail=4.4)
    chords = "C Am F G C Am Dm/G C F G Em Am F G F/G Ab/Bb"
    tune = ["E5 - G5 - C6 - - G5", "A5 - C6 - E6 - D6 C6", "C6 - A5 - F5 - A5 C6",
            "B5 - - - G5 - - .", "E5 - G5 - C6 - E6 -", "E6 - D6 C6 A5 - C6 -",
            "D6 - F6 - B5 - D6 -", "C6 - - - . . G5 .", "A5 - C6 - F6 - E6 D6",
            "D6 - B5 - G5 - - .", "G5 - B5 - E6 - D6 -", "C6 - A5 - E5 - - .",
            "F5 - A5 - C6 - A5 -", "B5 - D6 - G6 - F6 -", "E6 - D6 - C6 - B5 -",
            "C6 - Eb6 - D6 - F6 -"]
    melody(s, marimba, 0, tune, vel=0.75, pan=-0.15, verb=0.25)
    melody(s, soft_square, 32, tune[8:], vel=0.5, pan=0.15, verb=0.3)
    bars = chords.split()
    bass_line(s, pizz, 0, " ".join(bars[:15]), [(0, "R", 1), (1.5, "5", 0.5), (2, "O", 1), (3, "5", 0.5)],
              vel=0.9, verb=0.05)
    bass_line(s, soft_bass, 0, " ".join(bars[:15]), [(0, "R", 1.5), (2, "R", 1.5)], vel=0.45, verb=0)
    arpeggio(s, pizz, 0, " ".join(bars[:15]), [".", 0, ".", 1, ".", 2, ".", 1], octave=4, vel=0.3,
             pan=0.35)
    # The turn home: A-flat and B-flat borrowed from C minor, each struck on
    # the beat with the bass and a pad, so the last chord arrives as a landing.
    bass_line(s, pizz, 60, bars[15], [(0, "R", 1.5), (2, "R", 1.5)], vel=0.9, verb=0.05)
    bass_line(s, soft_bass, 60, bars[15], [(0, "R", 1.8), (2, "R", 1.8)], vel=0.5, verb=0)
    pad_chords(s, pad, 60, bars[15], octave=3, vel=0.3, verb=0.5)
    # The last chord: struck once by everyone, C in the bass and G on top, then
    # nothing more is played; the bells and the room decay.
    for m in chord("C", 4) + [midi("C5"), midi("E5"), midi("G5")]:
        s.note(ringing_celesta, 64, m, 3.0, 0.4, pan=0.2, verb=0.5)
    s.note(marimba, 64, midi("G6"), 1.0, 0.75, pan=-0.15, verb=0.3)
    s.note(ringing_glock, 64, midi("C6"), 2.0, 0.45, pan=0.25, verb=0.5)
    s.note(soft_bass, 64, midi("C2"), 2.5, 0.7, verb=0.1)
    s.note(pizz, 64, midi("C3"), 1.0, 0.9, verb=0.1)
    groove = {kick: ("x... .... x.x. ....", 0.8, 0), snare: (".... x... .... x...", 0.45, 0.05),
              hat: ("x.o. x.o. x.o. x.oo", 0.35, 0.3)}
    s.drums(0, 7, {kick: groove[kick], hat: groove[hat]})
    s.drums(28, 1, {kick: groove[kick], snare: (".... x... ..x. x.xx", 0.4, 0.05), hat: groove[hat]})
    s.drums(32, 6, groove)
    s.drums(56, 1, {kick: groove[kick], snare: ("x... x... x.x. xxxx", 0.45, 0.05)})
    s.drums(60, 1, {kick: ("x... .... x... ....", 0.85, 0), snare: ("x... .... x... ..xx", 0.45, 0.05)})
    s.hit(kick, 64, 0.9)
    s.hit(snare, 64, 0.5)
    # No fade: the tail is long enough for every note and the reverb to die away.
    return s.render(1.6, 6000)


# -------------------------------------------------------------------- intro

def intro():
    """D major, 72 bpm, about 14 s: kalimba ripples waking up into a bell chord."""
    s = Song("intro", 72, 14, loop=False, tail=2.34)
    ripples = "Dadd9 Bm G"
    arpeggio(s, kalimba, 0, ripples, [0, 1, 2, 3, 2, 1, 2, 3], octave=4, step=0.5, vel=0.55, pan=-0.3,
             verb=0.45)
    arpeggio(s, kalimba, 12, "A", [0, 1, 2, 4], octave=4, step=0.5, beats_per_bar=2, vel=0.5,
             pan=0.2, verb=0.45)
    pad_chords(s, pad, 0, ripples, octave=3, vel=0.3, verb=0.5)
    pad_chords(s, pad, 12, "A", octave=3, beats_per_bar=2, vel=0.3, verb=0.5)
    melody(s, glock, 4, ["F#5 - - - A5 - - -", "B5 - - - D6 - - -"], vel=0.4, pan=0.3, verb=0.55)
    s.line(glock, 12, "C#6 - - .", vel=0.4, pan=0.3, verb=0.55)
    for beat, note in ((0, "D2"), (4, "B1"), (8, "G1"), (12, "A1")):
        s.note(soft_bass, beat, midi(note), 1.8 if beat == 12 else 3.8, 0.55, verb=0.1)
    for m in chord("D", 4) + [midi("D5"), midi("F#5"), midi("A5"), midi("D6")]:
        s.note(celesta, 14, m, 2.0, 0.35, pan=0.1, verb=0.55)
        s.note(pad, 14, m - 12, 1.8, 0.25, verb=0.5)
    s.note(soft_bass, 14, midi("D2"), 1.8, 0.6, verb=0.1)
    mix = s.render(2.2, 5000)
    # The intro hands over to the menu at 14 s: fade the last second and a half.
    n = int(1.5 * SR)
    mix[:, -n:] *= np.linspace(1, 0, n) ** 2
    return mix


SONGS = {
    # file stem: (render function, loops)
    "Intro": (intro, False),
    "Title": (title, False),
    "wave": (wave, True),
    "grassy": (grassy, True),
    "desert": (desert, True),
    "snowy": (snowy, True),
    "overworld": (overworld, True),
    "match": (match, True),
}
