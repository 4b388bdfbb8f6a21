#!/usr/bin/python3
"""Chains input scripts into one run of the whole game.

A chain is a list of stages. Each stage starts on the first frame, after the previous
stage's start, on which the trace shows its state; its events are written relative to
that frame. A level replay recorded with --start N (its setup served in frame 0) is a
stage that starts on the level's play state. Keys and buttons still held when a stage
starts are released on its first frame, so nothing carries from one screen to the next.

    /usr/bin/python3 tools/replay/chain.py CHAIN OUT.script [--binary build/tobrin]

CHAIN is a text file, one stage per line:

    <state> <budget-frames> <script-file or inline events separated by ';'>

for example

    2 60 10 mouse 575 325; 12 button 0 down; 13 button 0 up
    36 4000 tests/e2e/replays/level11.script

Script files are read relative to the repository root; the budget is how many frames the
stage may take before the next one must have started.
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def parse_events(text):
    events = []
    # Comments go first: a script's header may itself hold a ';'.
    lines = [line for line in text.splitlines() if not line.strip().startswith("#")]
    for line in ";".join(lines).split(";"):
        line = line.strip()
        if not line:
            continue
        frame, rest = line.split(None, 1)
        events.append((int(frame), rest))
    return events


def read_chain(path):
    stages = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            state, budget, body = line.split(None, 2)
            candidate = os.path.join(ROOT, body)
            if os.path.isfile(candidate):
                with open(candidate) as s:
                    events = parse_events(s.read())
            else:
                events = parse_events(body)
            stages.append(dict(state=int(state), budget=int(budget), events=events, line=number, source=body))
    return stages


def run(binary, script_lines, frames, save_dir):
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False) as f:
        f.write("\n".join(script_lines) + "\n")
        name = f.name
    try:
        out = subprocess.run(
            [binary, "--headless", "--no-render", "--data-dir", ROOT, "--save-dir", save_dir,
             "--frames", str(frames), "--script", name, "--trace", "-"],
            check=True, capture_output=True, text=True).stdout
    finally:
        os.unlink(name)
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def held_after(lines):
    """Keys and buttons down at the end of the script so far."""
    held = {}
    for line in lines:
        parts = line.split()
        if parts[1] in ("key", "button"):
            held[(parts[1], parts[2])] = parts[3] == "down"
    return [k for k, down in held.items() if down]


def chain(stages, binary):
    lines = []
    start = -1
    save_dir = tempfile.mkdtemp(prefix="tobrin-chain-")
    for i, stage in enumerate(stages):
        frames = max(start, 0) + (stages[i - 1]["budget"] if i else 1) + 2
        trace = run(binary, lines, frames, save_dir)
        found = next((t["frame"] for t in trace if t["frame"] > start and t["state"] == stage["state"]), None)
        if found is None:
            last = trace[-1] if trace else {}
            sys.exit(f"stage on line {stage['line']} ({stage['source'][:40]}): state {stage['state']} "
                     f"never came; last frame {last.get('frame')} in state {last.get('state')}")
        if start >= 0 and found - start > stages[i - 1]["budget"]:
            sys.exit(f"stage on line {stages[i - 1]['line']} took {found - start} frames, over its budget")
        start = found
        for kind, name in held_after(lines):
            lines.append(f"{start} {kind} {name} up")
        lines.extend(f"{start + frame} {rest}" for frame, rest in stage["events"])
        print(f"line {stage['line']}: state {stage['state']} from frame {start}", file=sys.stderr)
    return lines, start + stages[-1]["budget"]


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    binary = os.path.join(ROOT, "build", "tobrin")
    if "--binary" in argv:
        binary = argv[argv.index("--binary") + 1]
    stages = read_chain(argv[1])
    lines, end = chain(stages, binary)
    with open(argv[2], "w") as f:
        f.write(f"# Made by tools/replay/chain.py from {os.path.relpath(argv[1], ROOT)}; "
                f"the last stage ends by frame {end}.\n")
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
