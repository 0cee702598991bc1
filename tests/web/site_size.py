#!/usr/bin/env python3
"""The web version's download: the game's .wasm, .js and data, gzipped as a host serves them, within budget.

    site_size.py SITE_DIR [--budget-mib N]

Prints each file's size and the total; exits 1 over the budget or when a file is missing.
"""
import argparse
import gzip
import pathlib
import sys

FILES = ("tovanix.wasm", "tovanix.js", "tovanix.data")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--budget-mib", type=float, default=5.0)
    args = ap.parse_args()
    site = pathlib.Path(args.site)
    total = 0
    for name in FILES:
        path = site / name
        if not path.is_file():
            print(f"site_size: {path} is missing (build it with ./dev.sh web)", file=sys.stderr)
            return 1
        raw = path.read_bytes()
        packed = len(gzip.compress(raw, compresslevel=9))
        total += packed
        print(f"{name}: {len(raw) / 2**20:.2f} MiB, {packed / 2**20:.2f} MiB gzipped")
    print(f"total gzipped: {total / 2**20:.2f} MiB (budget {args.budget_mib:g} MiB)")
    if total > args.budget_mib * 2**20:
        print("site_size: over budget", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
