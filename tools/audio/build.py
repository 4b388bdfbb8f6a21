#!/usr/bin/python3
"""Render the game's music and effects, level them and write assets/audio/.

Masters (the exact float render, as 16-bit WAV) go to build/audio/ so the
loop checker can compare what SDL_mixer decodes with what was rendered.

    build.py [name ...]     only the named songs/effects (stems), default all
"""

import os
import subprocess
import sys
import wave
from multiprocessing import Pool

import numpy as np

from sfx import EFFECTS, LOUDNESS
from songs import SONGS
from synth import SR, loudest_lufs, lufs, soft_limit

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets", "audio")
MASTERS = os.path.join(ROOT, "build", "audio")

# Everything is levelled by K-weighted loudness (ITU-R BS.1770), which hears
# what small speakers play rather than the bass they cannot. Every piece sits
# at the same integrated loudness; each effect's loudest 0.1 s has its own
# target by how much it matters (sfx.LOUDNESS), and the looping power-up sits
# under the music.
MUSIC_LUFS = -17.0
LOOPING_EFFECT_LUFS = -21.0

LAME_STEREO = ["lame", "--quiet", "--noreplaygain", "-q", "2", "--cbr", "-b", "112", "-m", "j"]
LAME_MONO = ["lame", "--quiet", "--noreplaygain", "-q", "2", "--cbr", "-b", "96", "-m", "m"]


def to_pcm16(x):
    return np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")


def write_wav(path, x):
    """x: mono (n,) or stereo (2, n) floats in -1..1."""
    channels = 1 if x.ndim == 1 else x.shape[0]
    frames = to_pcm16(x if x.ndim == 1 else x.T.reshape(-1))
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(frames.tobytes())


def encode(wav, mp3, mono):
    subprocess.run((LAME_MONO if mono else LAME_STEREO) + [wav, mp3], check=True)


def build_song(stem):
    render, loops = SONGS[stem]
    x = render()
    mix = soft_limit(x * 10 ** ((MUSIC_LUFS - lufs(x, circular=loops)) / 20), 0.6, 0.8)
    master = os.path.join(MASTERS, f"{stem}.wav")
    write_wav(master, mix)
    encode(master, os.path.join(ASSETS, f"{stem}.mp3"), mono=False)
    return f"{stem}.mp3: {mix.shape[1] / SR:.2f} s, {lufs(mix, circular=loops):.1f} LUFS"


def build_effect(name):
    render, loops, _use = EFFECTS[name]
    x = render()
    # A mono effect plays from both speakers, so it is measured as two channels.
    if loops:
        x = soft_limit(x * 10 ** ((LOOPING_EFFECT_LUFS - lufs(np.stack([x, x]), circular=True)) / 20), 0.7, 0.89)
    else:
        x = soft_limit(x * 10 ** ((LOUDNESS[name] - loudest_lufs(x)) / 20), 0.75, 0.89)
    stem, ext = os.path.splitext(name)
    if ext == ".mp3":
        master = os.path.join(MASTERS, f"{stem}.wav")
        write_wav(master, x)
        encode(master, os.path.join(ASSETS, name), mono=True)
    else:
        write_wav(os.path.join(ASSETS, name), x)
        write_wav(os.path.join(MASTERS, name), x)
    return f"{name}: {len(x) / SR:.2f} s"


def build(job):
    kind, name = job
    return build_song(name) if kind == "song" else build_effect(name)


def main(argv):
    os.makedirs(ASSETS, exist_ok=True)
    os.makedirs(MASTERS, exist_ok=True)
    wanted = set(argv)
    jobs = [("song", s) for s in SONGS if not wanted or s in wanted]
    jobs += [("effect", e) for e in EFFECTS if not wanted or os.path.splitext(e)[0] in wanted]
    # Longest first so the two cores finish together.
    jobs.sort(key=lambda j: j[0] != "song")
    with Pool(2) as pool:
        for line in pool.imap(build, jobs):
            print(line, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
