#!/usr/bin/env python3
"""Start-up beside a plain SDL2 program, in the same run: process start to the first drawn frame of
build/tovanix --startup-probe and of plain_sdl_first_frame.cpp, timed from outside over several runs,
in a window (when DISPLAY is set, e.g. under Xvfb) and headless. The two programs take turns, run by run,
so that a shared machine's load drifting during the run weighs on both alike. Prints medians and their
ratio.

    python3 tools/startup/compare.py [build-folder] [runs]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def build_plain(out):
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], check=True, capture_output=True,
                           text=True).stdout.split()
    subprocess.run(["g++", "-O2", "-std=c++20", os.path.join(HERE, "plain_sdl_first_frame.cpp"), "-o", out] + flags,
                   check=True)


def first_frame_ms(argv, env):
    t0 = time.monotonic()
    p = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    line = p.stdout.readline()
    ms = (time.monotonic() - t0) * 1000
    p.stdout.read()
    if p.wait() != 0 or "startup-probe" not in line:
        raise RuntimeError(" ".join(argv) + " did not report its first frame")
    return ms


def medians_ms(programs, env, runs):
    for argv in programs:
        first_frame_ms(argv, env)  # warms the disk and shader caches
    times = [[] for _ in programs]
    for _ in range(runs):
        for argv, mine in zip(programs, times):
            mine.append(first_frame_ms(argv, env))
    return [statistics.median(t) for t in times]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    game = os.path.join(build, "tovanix")
    with tempfile.TemporaryDirectory() as tmp:
        plain = os.path.join(tmp, "plain")
        build_plain(plain)
        data = ["--data-dir", os.path.join(tmp, "data")]
        modes = []
        if os.environ.get("DISPLAY"):
            env = dict(os.environ)
            env.pop("SDL_VIDEODRIVER", None)
            modes.append(("window 500x800", [game, "--startup-probe", "--size", "500x800"] + data,
                          [plain, "500", "800"], env))
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        modes.append(("headless 800x1280", [game, "--startup-probe", "--headless"] + data, [plain, "800", "1280"], env))
        for name, ours, base, env in modes:
            a, b = medians_ms([ours, base], env, runs)
            print(f"{name}: game {a:.1f} ms, plain SDL2 {b:.1f} ms, ratio {a / b:.2f} (target <= 1.2)")


if __name__ == "__main__":
    main()
