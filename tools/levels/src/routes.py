#!/usr/bin/python3
"""Checks the routes the design scripts declare, step by step, with the jump model.

    /usr/bin/python3 tools/levels/src/routes.py [MODULE ...]
"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import physics  # noqa: E402


def main(names):
    if not names:
        names = sorted(f[:-3] for f in os.listdir(HERE) if f.startswith("design_") and f.endswith(".py"))
    failures = 0
    for name in names:
        module = importlib.import_module(name)
        if not hasattr(module, "ROUTES"):
            continue
        m = module.MAKE()
        for label, route, high_from in module.ROUTES:
            bad = physics.check_route(m.solid, route, high_from)
            for a, b in bad:
                print(f"{name}: {label}: no jump from {a} to {b}")
            failures += len(bad)
    print(f"routes checked, {failures} steps failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
