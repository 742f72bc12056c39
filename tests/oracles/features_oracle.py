#!/usr/bin/env python3
"""Works out again, with numpy in whole numbers, every Hough and Harris pane that
features_dump writes, and fails at the first number that differs.

    features_oracle.py FEATURES_DUMP
"""
import math
import pathlib
import subprocess
import sys
import tempfile

import numpy as np

TYPES = {"u1": np.uint8, "i4": "<i4", "i8": "<i8"}


def read(path):
    data = path.read_bytes()
    header, _, body = data.partition(b"\n")
    kind, w, h = header.decode().split()
    return np.frombuffer(body, dtype=TYPES[kind]).reshape(int(h), int(w))


def half_away(v):
    return int(math.copysign(math.floor(abs(v) + 0.5), v))


TABLE_C = np.array([half_away(4096 * math.cos(math.radians(t))) for t in range(180)], np.int64)
TABLE_S = np.array([half_away(4096 * math.sin(math.radians(t))) for t in range(180)], np.int64)


def scaled(values, largest):
    """255 × v / largest, rounded half away from zero, in Python's unbounded integers."""
    if largest <= 0:
        return np.zeros(values.shape, np.uint8)
    flat = [(510 * max(int(v), 0) + largest) // (2 * largest) for v in values.ravel()]
    return np.array(flat, np.uint8).reshape(values.shape)


def rhos(w, h, theta):
    ys, xs = np.mgrid[0:h, 0:w].astype(np.int64)
    return np.floor_divide(xs * TABLE_C[theta] + ys * TABLE_S[theta] + 2048, 4096)


def hough(folder, name):
    edges = read(folder / f"{name}.edges")
    grey = read(folder / f"{name}.grey")
    h, w = edges.shape
    reach = w + h
    votes = np.zeros((2 * reach + 1, 180), np.int64)
    ys, xs = np.nonzero(edges)
    for theta in range(180):
        rho = np.floor_divide(xs * TABLE_C[theta] + ys * TABLE_S[theta] + 2048, 4096)
        np.add.at(votes[:, theta], rho + reach, 1)
    largest = int(votes.max())
    check(name, "votes", votes, read(folder / f"{name}.votes"))
    check(name, "accumulator", scaled(votes, largest), read(folder / f"{name}.accumulator"))

    lines_file = (folder / f"{name}.lines").read_text().split("\n")
    least, count = map(int, lines_file[0].split())
    if least <= 0:
        least = max(1, (largest + 1) // 2)
    rows = votes.shape[0]
    padded = np.full((rows + 8, 188), -1, np.int64)
    padded[4:-4, 4:-4] = votes
    line = votes >= least
    for dr in range(-4, 5):
        for dt in range(-4, 5):
            other = padded[4 + dr:4 + dr + rows, 4 + dt:4 + dt + 180]
            line &= other <= votes
            if dr < 0 or (dr == 0 and dt < 0):
                line &= other != votes
    found = [(int(votes[r, t]), r * 180 + t, t, r - reach) for r, t in zip(*np.nonzero(line))]
    found.sort(key=lambda f: (-f[0], f[1]))
    expected = [(t, rho, v) for v, _, t, rho in found[:count]]
    written = [tuple(map(int, l.split())) for l in lines_file[1:] if l.strip()]
    check(name, "lines", np.array(expected).reshape(-1, 3), np.array(written).reshape(-1, 3))

    on = np.zeros((h, w), bool)
    for t, rho, _ in expected:
        on |= rhos(w, h, t) == rho
    planes = [np.where(on, colour, grey).astype(np.uint8) for colour in (255, 0, 0)]
    check(name, "lines pane", np.vstack(planes), read(folder / f"{name}.lines_pane"))


def harris(folder, name):
    grey = read(folder / f"{name}.grey").astype(np.int64)
    h, w = grey.shape
    window, k, threshold = map(int, (folder / f"{name}.corners").read_text().split("\n")[0].split())
    if h == 0 or w == 0:
        ixx = iyy = ixy = response = np.zeros((h, w), np.int64)
    else:
        g = np.pad(grey, 1, mode="edge")
        at = lambda dx, dy: g[1 + dy:1 + dy + h, 1 + dx:1 + dx + w]
        ix = (at(1, -1) + 2 * at(1, 0) + at(1, 1)) - (at(-1, -1) + 2 * at(-1, 0) + at(-1, 1))
        iy = (at(-1, 1) + 2 * at(0, 1) + at(1, 1)) - (at(-1, -1) + 2 * at(0, -1) + at(1, -1))
        ixx, iyy, ixy = ix * ix, iy * iy, ix * iy
        r = window // 2

        def window_sum(p):
            q = np.pad(p, r, mode="edge")
            return sum(q[r + dy:r + dy + h, r + dx:r + dx + w]
                       for dy in range(-r, r + 1) for dx in range(-r, r + 1))

        sxx, syy, sxy = window_sum(ixx), window_sum(iyy), window_sum(ixy)
        response = 100 * (sxx * syy - sxy * sxy) - k * (sxx + syy) * (sxx + syy)
    for product, values in (("ixx", ixx), ("iyy", iyy), ("ixy", ixy)):
        check(name, product, values, read(folder / f"{name}.{product}"))
    check(name, "response", response, read(folder / f"{name}.response"))
    largest = max(0, int(response.max())) if response.size else 0
    check(name, "R pane", scaled(response, largest), read(folder / f"{name}.r_pane"))

    corners = []
    for y in range(h):
        for x in range(w):
            v = int(response[y, x])
            if v <= 0 or 100 * v < threshold * largest:
                continue
            keep = True
            for ny in range(max(0, y - 1), min(h, y + 2)):
                for nx in range(max(0, x - 1), min(w, x + 2)):
                    other = int(response[ny, nx])
                    if other > v or ((ny, nx) < (y, x) and other == v):
                        keep = False
            if keep:
                corners.append((x, y, v))
    written = [tuple(map(int, l.split()))
               for l in (folder / f"{name}.corners").read_text().split("\n")[1:] if l.strip()]
    check(name, "corners", np.array(corners).reshape(-1, 3), np.array(written).reshape(-1, 3))


failures = []


def check(name, what, expected, written):
    if expected.shape != written.shape or not np.array_equal(expected, written):
        failures.append(f"{name}: {what} differs")


def main():
    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(scratch)
        subprocess.run([sys.argv[1], scratch], check=True)
        names = sorted({p.name.split(".")[0] for p in folder.iterdir()})
        for name in names:
            (hough if name.startswith("h_") else harris)(folder, name)
    for failure in failures:
        print(failure)
    print(f"{len(names)} pictures, {len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
