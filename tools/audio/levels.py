#!/usr/bin/python3
"""Print the peak and loudness of every file in assets/audio/ as a table.

Peak and RMS are sox's own `stats` figures for the whole file (all channels
together, decoded as the game decodes them). "Loudest 0.1 s" is the RMS of the
loudest 100 ms window, which is what decides whether a short effect is heard
over the music. With --readme the table replaces the one in README.md.
"""

import glob
import os
import re
import subprocess
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
AUDIO = os.path.join(HERE, "..", "..", "assets", "audio")


def sox_stats(path):
    out = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True).stderr
    figures = {}
    for line in out.splitlines():
        m = re.match(r"(Pk lev dB|RMS lev dB|Length s)\s+(\S+)", line)
        if m:
            figures[m.group(1)] = float(m.group(2))
    return figures


def loudest_window(path, seconds=0.1):
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", "44100", "-"],
                         capture_output=True, check=True).stdout
    x = np.frombuffer(raw, "<i2").astype(float) / 32768
    n = int(seconds * 44100)
    power = np.cumsum(np.concatenate([[0.0], x ** 2]))
    best = np.max(power[n:] - power[:-n]) / n if len(x) > n else np.mean(x ** 2)
    return 10 * np.log10(best + 1e-12)


def table():
    rows = ["| File | Kind | Length s | Peak dBFS | RMS dBFS | Loudest 0.1 s dBFS |",
            "|---|---|---|---|---|---|"]
    files = sorted(glob.glob(os.path.join(AUDIO, "*.mp3")) + glob.glob(os.path.join(AUDIO, "*.wav")),
                   key=lambda p: (not p.endswith(".mp3") or "jump" in p, os.path.basename(p).lower()))
    for path in files:
        name = os.path.basename(path)
        kind = "music" if name.endswith(".mp3") and name != "jump.mp3" else "effect"
        f = sox_stats(path)
        rows.append(f"| {name} | {kind} | {f['Length s']:.2f} | {f['Pk lev dB']:.1f} | "
                    f"{f['RMS lev dB']:.1f} | {loudest_window(path):.1f} |")
    return "\n".join(rows)


def main(argv):
    text = table()
    print(text)
    if "--readme" in argv:
        readme = os.path.join(HERE, "README.md")
        with open(readme, encoding="utf-8") as f:
            doc = f.read()
        doc = re.sub(r"(<!-- levels -->\n)(?:.*?\n)?(<!-- /levels -->)",
                     lambda m: m.group(1) + text + "\n" + m.group(2), doc, flags=re.S)
        with open(readme, "w", encoding="utf-8") as f:
            f.write(doc)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
