#!/usr/bin/python3
"""Turns a route of steering commands into an input script, by playing it in the game.

Each command is tried in the real binary, headless, from the start of the level: the
trace says on which frame its condition first holds, and the keys it pressed are let go
on the next frame. The game is deterministic, so the script written is exactly the run
that was watched.

    /usr/bin/python3 tools/replay/steer.py ROUTE OUT.script [--binary build/tobrin]

A route file holds one command a line; '#' starts a comment:

    start 37                      the state request the script is played from (--start)
    hold RIGHT until x >= 1200    keys down now, up on the frame after the condition holds
    hold RIGHT UP for 20          ... or after so many frames
    press UP / release UP         a key down or up now, for keys held across commands
    wait 30 / wait until landed   let frames pass
    draw 1200 640 [1232 640 ...]  crayon blocks under these world points, one per frame
    expect bebos == 2             stop with an error unless the condition holds now
    show                          print where the player is now
    snap FILE.png                 save the last frame played as a picture
    script FILE.script            go on from a script written earlier (work on the end of
                                  a long route without steering its beginning again)

Conditions are Python expressions over the player's x, y, vx, vy, dead, the state,
bebos (freed), total (Bebos in the level), used (crayon blocks), camx, camy, frame and
landed (standing still vertically for two frames).
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LOOKAHEAD = 1800


class RouteError(Exception):
    pass


def run(binary, start, lines, frames, shots=()):
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False) as f:
        f.write("\n".join(lines) + "\n")
        name = f.name
    with tempfile.TemporaryDirectory() as saves:
        try:
            render = [a for frame, path in shots for a in ("--screenshot", f"{frame}:{path}")]
            out = subprocess.run(
                [binary, "--headless", "--data-dir", ROOT, "--save-dir", saves,
                 "--start", str(start), "--frames", str(frames), "--script", name,
                 "--trace", "-"] + (render or ["--no-render"]),
                check=True, capture_output=True, text=True).stdout
        finally:
            os.unlink(name)
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def context(trace, k):
    f = trace[k]
    p = f.get("player") or {}
    prev = (trace[k - 1].get("player") or {}) if k > 0 else {}
    return dict(
        frame=f["frame"], state=f["state"], x=p.get("x", 0.0), y=p.get("y", 0.0),
        vx=p.get("vx", 0.0), vy=p.get("vy", 0.0), dead=p.get("dead", False),
        bebos=f["bebos"][0], total=f["bebos"][1], used=f["crayon"][0],
        camx=f["camera"][0], camy=f["camera"][1],
        landed=bool(p) and p.get("vy") == 0 and prev.get("vy") == 0)


def describe(trace, k):
    c = context(trace, k)
    return (f"frame {c['frame']}: state {c['state']} x {c['x']:.1f} y {c['y']:.1f} "
            f"vy {c['vy']:.2f} bebos {c['bebos']}/{c['total']} crayon {c['used']}")


class Steer:
    def __init__(self, binary):
        self.binary = binary
        self.start = None
        self.lines = []
        self.t = 0          # the next frame an event can go on
        self.held = set()
        self.trace = []

    def emit(self, frame, text):
        self.lines.append(f"{frame} {text}")

    def watch(self, extra, horizon):
        self.trace = run(self.binary, self.start, self.lines + extra, horizon)
        return self.trace

    def first(self, cond, since, extra, limit):
        trace = self.watch(extra, since + limit)
        for k in range(since, len(trace)):
            ctx = context(trace, k)
            if ctx["dead"] and "dead" not in cond:
                raise RouteError(f"the player died: {describe(trace, k)}")
            if eval(cond, {}, ctx):
                return k
        raise RouteError(f"'{cond}' never held within {limit} frames; last "
                         f"{describe(trace, len(trace) - 1)}")

    def command(self, words):
        op = words[0]
        if op == "start":
            self.start = int(words[1])
            return
        if self.start is None:
            raise RouteError("the route must begin with 'start N'")
        if op in ("hold", "wait"):
            keys, rest = [], words[1:]
            while rest and rest[0] not in ("until", "for"):
                keys.append(rest.pop(0))
            if op == "wait" and keys:
                rest = ["for"] + keys
                keys = []
            if not rest:
                raise RouteError(f"'{op}' needs 'until COND' or 'for N'")
            pressed = [k for k in keys if k not in self.held]
            for key in pressed:
                self.emit(self.t, f"key {key} down")
            if rest[0] == "for":
                end = self.t + int(rest[1])
                self.watch([], end + 1)
                if end - 1 >= len(self.trace):
                    raise RouteError("the run ended early")
                last = end - 1
            else:
                last = self.first(" ".join(rest[1:]), self.t, [], LOOKAHEAD)
                end = last + 1
            for key in pressed:
                self.emit(end, f"key {key} up")
            self.t = end
            print(f"  {' '.join(words)}  ->  {describe(self.trace, last)}")
        elif op == "press":
            for key in words[1:]:
                self.emit(self.t, f"key {key} down")
                self.held.add(key)
        elif op == "release":
            for key in words[1:]:
                self.emit(self.t, f"key {key} up")
                self.held.discard(key)
        elif op == "draw":
            points = [(float(words[i]), float(words[i + 1])) for i in range(1, len(words), 2)]
            trace = self.watch([], self.t + 1)
            before = context(trace, self.t - 1)
            for i, (wx, wy) in enumerate(points):
                self.emit(self.t + i, f"mouse {int(wx - before['camx'])} {int(wy - before['camy'])}")
                if i == 0:
                    self.emit(self.t, "button 0 down")
            self.t += len(points)
            self.emit(self.t, "button 0 up")
            self.t += 1
            trace = self.watch([], self.t + 1)
            after = context(trace, self.t - 1)
            if after["camx"] != before["camx"] or after["camy"] != before["camy"]:
                raise RouteError("the camera moved while drawing: stand still first")
            drawn = after["used"] - before["used"]
            print(f"  draw {len(points)} -> {drawn} blocks ({describe(trace, self.t - 1)})")
            if drawn != len(points):
                raise RouteError(f"drew {drawn} of {len(points)} blocks")
        elif op == "script":
            with open(words[1]) as f:
                events = [line.strip() for line in f if line.strip() and not line.startswith("#")]
            self.lines += events
            self.t = max((int(e.split(" ", 1)[0]) for e in events), default=self.t) + 1
            trace = self.watch([], self.t + 1)
            print(f"  script {words[1]} -> {describe(trace, self.t - 1)}")
        elif op == "snap":
            path = os.path.abspath(words[1])
            run(self.binary, self.start, self.lines, self.t, [(self.t - 1, path)])
            print(f"  snap -> {path}")
        elif op == "show":
            trace = self.watch([], self.t + 1)
            print(f"  show -> {describe(trace, self.t - 1)}")
        elif op == "expect":
            trace = self.watch([], self.t + 1)
            if not eval(" ".join(words[1:]), {}, context(trace, self.t - 1)):
                raise RouteError(f"expected {' '.join(words[1:])}: {describe(trace, self.t - 1)}")
        else:
            raise RouteError(f"unknown command '{op}'")


def tidy(lines):
    """Drops a key let go and pressed again on one frame: it never left the key down."""
    out = []
    for line in lines:
        frame, rest = line.split(" ", 1)
        if rest.endswith(" down"):
            release = f"{frame} {rest[:-5]} up"
            same_frame = [i for i in range(len(out)) if out[i].split(" ", 1)[0] == frame]
            if release in (out[i] for i in same_frame):
                out.remove(release)
                continue
        out.append(line)
    return out


def main(argv):
    args = [a for a in argv if not a.startswith("--binary")]
    binary = os.path.join(ROOT, "build", "tobrin")
    for a in argv:
        if a.startswith("--binary="):
            binary = a.split("=", 1)[1]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    route, out = args
    steer = Steer(binary)
    with open(route) as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            try:
                steer.command(shlex.split(line))
            except RouteError as e:
                print(f"{route}:{number}: {e}", file=sys.stderr)
                with open(out, "w") as s:
                    s.write("\n".join(steer.lines) + "\n")
                return 1
    for key in sorted(steer.held):
        steer.emit(steer.t, f"key {key} up")
    lines = tidy(steer.lines)
    name = os.path.relpath(route, ROOT)
    with open(out, "w") as s:
        s.write(f"# Played with --start {steer.start}; made by tools/replay/steer.py from {name}.\n")
        s.write("\n".join(lines) + "\n")
    print(f"wrote {out}: {len(lines)} events, ends on frame {steer.t}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
