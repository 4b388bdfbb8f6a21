#!/usr/bin/python3
"""Checks the music's score and the encoded loops without rendering a note.

1. The sequencer refuses a drum pattern that runs past a looping song's end.
2. Every song's drum parts stay inside the song and no drum is struck twice on
   the same sample (a part laid over another that already plays there).
3. Every looping file in assets/audio/, decoded as the game decodes it, is as
   long as the song the score describes, to the frame.

Exit status 0 when all hold, 1 when one fails, 77 (skipped) when numpy or a C
compiler with SDL2_mixer is missing.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

try:
    import numpy as np
except ImportError:
    print("numpy is missing: skipped")
    sys.exit(77)

import synth  # noqa: E402
from synth import Song  # noqa: E402


class Score:
    """Stands in for rendering: records drum hits and the length of each song."""

    def __init__(self):
        self.hits = {}
        self.lengths = {}
        self.failures = []

    def install(self):
        score = self

        def hit(song, drum, beat, vel=0.8, pan=0.0, gain=1.0, verb=0.1):
            pos = song.at(beat)
            key = (song.name, drum.__name__, pos % song.length if song.loop else pos)
            if key in score.hits:
                score.failures.append(f"{song.name}: {drum.__name__} struck twice at beat {beat} "
                                      f"(also at beat {score.hits[key]})")
            score.hits[key] = beat

        def render(song, *args, **kwargs):
            score.lengths[song.name] = song.length
            return np.zeros(song.dry.shape)

        Song.hit = hit
        Song.note = lambda *args, **kwargs: None
        Song.render = render


def refuses_wrapping():
    song = Song("check", 120, 16)
    pattern = {synth.kick: ("x...", 1.0, 0.0)}
    song.drums(12, 1, pattern)  # the last bar fits
    try:
        song.drums(12, 2, pattern)
    except ValueError:
        return []
    return ["Song.drums accepted a pattern past a looping song's end"]


def decoded_frames(path):
    decoder = os.path.join(ROOT, "build", "audio-decode")
    source = os.path.join(ROOT, "engine", "platform", "tools", "audio-decode.c")
    if not os.path.exists(decoder) or os.path.getmtime(decoder) < os.path.getmtime(source):
        os.makedirs(os.path.dirname(decoder), exist_ok=True)
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "SDL2_mixer", "sdl2"],
                               capture_output=True, text=True)
        built = flags.returncode == 0 and subprocess.run(
            ["cc", "-O2", "-o", decoder, source] + flags.stdout.split()).returncode == 0
        if not built:
            print("cannot build the SDL2_mixer decoder: skipped")
            sys.exit(77)
    raw = subprocess.run([decoder, path], check=True, capture_output=True,
                         env=dict(os.environ, SDL_AUDIODRIVER="dummy")).stdout
    return len(raw) // 4


def main():
    failures = refuses_wrapping()
    score = Score()
    score.install()
    import songs
    for stem, (render, loops) in songs.SONGS.items():
        name_before = set(score.lengths)
        try:
            render()
        except ValueError as e:
            failures.append(str(e))
            continue
        if loops:
            (song_name,) = set(score.lengths) - name_before
            path = os.path.join(ROOT, "assets", "audio", f"{stem}.mp3")
            frames = decoded_frames(path)
            if frames != score.lengths[song_name]:
                failures.append(f"{stem}.mp3 decodes to {frames} frames; the score is "
                                f"{score.lengths[song_name]} long")
    failures += score.failures
    for f in failures:
        print(f)
    print(f"{len(score.hits)} drum hits, {len(score.lengths)} songs: "
          + ("ok" if not failures else f"{len(failures)} failures"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
