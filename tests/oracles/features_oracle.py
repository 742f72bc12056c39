#!/usr/bin/env python3
"""Works out again, with numpy in whole numbers, every Hough and Harris pane that
features_dump writes, and fails at the first number that differs. The corners' panes and the
pipeline's accumulator and lines are checked as the export writes them; given edgelab, its own
--export runs on the photograph are checked too, their PNGs read by PIL where it is installed.

    features_oracle.py FEATURES_DUMP [EDGELAB]
"""
import math
import os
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
    if kind == "rgb":
        return np.frombuffer(body, dtype=np.uint8).reshape(int(h), int(w), 3)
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


def accumulate(edges):
    """The votes of every edge pixel (non-zero), 2D + 1 rows of 180, row 0 at ρ = −D."""
    h, w = edges.shape
    reach = w + h
    votes = np.zeros((2 * reach + 1, 180), np.int64)
    ys, xs = np.nonzero(edges)
    for theta in range(180):
        rho = np.floor_divide(xs * TABLE_C[theta] + ys * TABLE_S[theta] + 2048, 4096)
        np.add.at(votes[:, theta], rho + reach, 1)
    return votes


def peaks(votes, least, count):
    """The lines kept, (θ, ρ, votes), strongest first; `least` 0 for the default."""
    reach = (votes.shape[0] - 1) // 2
    largest = int(votes.max())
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
    return [(t, rho, v) for v, _, t, rho in found[:count]]


def drawn_lines(grey, kept):
    """The grey source with every pixel on a kept line red: three planes, red first."""
    h, w = grey.shape
    on = np.zeros((h, w), bool)
    for t, rho, _ in kept:
        on |= rhos(w, h, t) == rho
    return [np.where(on, colour, grey).astype(np.uint8) for colour in (255, 0, 0)]


def hough(folder, name):
    edges = read(folder / f"{name}.edges")
    grey = read(folder / f"{name}.grey")
    votes = accumulate(edges)
    largest = int(votes.max())
    check(name, "votes", votes, read(folder / f"{name}.votes"))
    check(name, "accumulator", scaled(votes, largest), read(folder / f"{name}.accumulator"))

    lines_file = (folder / f"{name}.lines").read_text().split("\n")
    least, count = map(int, lines_file[0].split())
    expected = peaks(votes, least, count)
    written = [tuple(map(int, l.split())) for l in lines_file[1:] if l.strip()]
    check(name, "lines", np.array(expected).reshape(-1, 3), np.array(written).reshape(-1, 3))
    check(name, "lines pane", np.vstack(drawn_lines(grey, expected)),
          read(folder / f"{name}.lines_pane"))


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


def sobel_products(grey):
    """Ixx, Iyy and Ixy of the 3 × 3 Sobel sums, the edge pixel repeated."""
    h, w = grey.shape
    if h == 0 or w == 0:
        return [np.zeros((h, w), np.int64)] * 3
    g = np.pad(grey.astype(np.int64), 1, mode="edge")
    at = lambda dx, dy: g[1 + dy:1 + dy + h, 1 + dx:1 + dx + w]
    ix = (at(1, -1) + 2 * at(1, 0) + at(1, 1)) - (at(-1, -1) + 2 * at(-1, 0) + at(-1, 1))
    iy = (at(-1, 1) + 2 * at(0, 1) + at(1, 1)) - (at(-1, -1) + 2 * at(0, -1) + at(1, -1))
    return [ix * ix, iy * iy, ix * iy]


def response_of(products, window, k):
    """R · 100 from the products summed over the window, the edge repeated."""
    h, w = products[0].shape
    if h == 0 or w == 0:
        return np.zeros((h, w), np.int64)
    r = window // 2

    def window_sum(p):
        q = np.pad(p, r, mode="edge")
        return sum(q[r + dy:r + dy + h, r + dx:r + dx + w]
                   for dy in range(-r, r + 1) for dx in range(-r, r + 1))

    sxx, syy, sxy = (window_sum(p) for p in products)
    return 100 * (sxx * syy - sxy * sxy) - k * (sxx + syy) * (sxx + syy)


def corners_at(response, threshold):
    """Where the corners are: R > 0, at least the threshold, no larger R among the 3 × 3 and no
    equal one before it, row by row."""
    h, w = response.shape
    largest = max(0, int(response.max())) if response.size else 0
    low = np.iinfo(np.int64).min
    padded = np.full((h + 2, w + 2), low, np.int64)
    padded[1:-1, 1:-1] = response
    # 100 · R against t · the largest in Python's integers: the two may leave 64 bits.
    at = np.array([100 * int(v) >= threshold * largest for v in response.ravel()],
                  bool).reshape(h, w)
    at &= response > 0
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            other = padded[1 + dy:1 + dy + h, 1 + dx:1 + dx + w]
            at &= other <= response
            if dy < 0 or (dy == 0 and dx < 0):
                at &= other != response
    return at


def mapped(mapping, values):
    """A product made a byte, as the lab maps a sum, then cut to 0 … 255."""
    if mapping == "abs":
        m = np.abs(values)
    elif mapping == "clamp":
        m = np.maximum(values, 0)
    elif mapping == "offset":
        m = values + 128
    else:
        low, high = (int(values.min()), int(values.max())) if values.size else (0, 0)
        span = high - low
        m = (np.zeros(values.shape, np.int64) if span == 0
             else (2 * (values - low) * 255 + span) // (2 * span))
    return np.clip(m, 0, 255).astype(np.uint8)


def as_rgb(*planes):
    """One plane for a grey pane, or three, as the pane's three bytes a pixel."""
    if len(planes) == 1:
        planes = planes * 3
    return np.stack(planes, axis=2).astype(np.uint8)


def grey_of(source):
    c = source.astype(np.int64)
    return (c[..., 0] + c[..., 1] + c[..., 2] + 1) // 3


def corners_panes(name, panes, setup, chosen, captions):
    """Every pane of the corners as the export writes it, from its source pane."""
    window, k, threshold = map(int, setup[:3])
    source = panes["source"]
    grey = grey_of(source)
    products = sobel_products(grey)
    for key, values in zip(("ixx", "iyy", "ixy"), products):
        check(name, key, as_rgb(mapped(setup[3], values)), panes[key])
    response = response_of(products, window, k)
    largest = max(0, int(response.max())) if response.size else 0
    check(name, "r", as_rgb(scaled(response, largest)), panes["r"])
    at = corners_at(response, threshold)
    marked = as_rgb(*(np.where(at, colour, grey) for colour in (255, 0, 0)))
    check(name, "corners", marked, panes["corners"])
    count = int(at.sum())
    check_text(name, "chosen", [f"corners {count}"], chosen)
    if captions is not None:
        check_text(name, "caption", f"Corners: {count:,}", captions.get("corners"))


def lines_panes(name, panes, setup, chosen, captions):
    """The pipeline's accumulator and lines as the export writes them, from its edges and
    source panes."""
    least, count = map(int, setup[:2])
    edges = panes["edges"]
    if not (np.array_equal(edges[..., 0], edges[..., 1]) and np.isin(edges, (0, 255)).all()):
        failures.append(f"{name}: edges are not black and white")
    votes = accumulate(edges[..., 0])
    largest = int(votes.max())
    check(name, "accumulator", as_rgb(scaled(votes, largest)), panes["accumulator"])
    kept = peaks(votes, least, count)
    check(name, "lines", as_rgb(*drawn_lines(grey_of(panes["source"]), kept)), panes["lines"])
    if captions is not None:
        check_text(name, "caption", f"Lines ({len(kept):,} kept)", captions.get("lines"))
        scale = captions.get("accumulator", "")
        if f"255 = {largest:,}" not in scale:
            failures.append(f"{name}: the accumulator's caption {scale!r} is not of {largest}")


def dumped_panes(folder, name):
    """A case of the panes as the dump wrote them: the panes, the setup, the chosen lines and
    the captions; the source is first held to the picture given, and each pane made pixel by
    pixel to the pane made whole."""
    lines = (folder / f"{name}.setup").read_text().split("\n")
    setup = lines[0].split()[1:]
    chosen = [l[len("chosen "):] for l in lines if l.startswith("chosen ")]
    captions = dict(l[len("caption "):].split(" ", 1) for l in lines if l.startswith("caption "))
    panes = {p.suffix[1:]: read(p) for p in folder.glob(f"{name}.*") if p.suffix != ".setup"}
    check(name, "source", panes["picture"], panes["source"])
    for key in [k for k in panes if k.startswith("pixels-")]:
        check(name, key, panes[key[len("pixels-"):]], panes[key])
    return panes, setup, chosen, captions


failures = []


def check(name, what, expected, written):
    if expected.shape != written.shape:
        failures.append(f"{name}: {what} is {written.shape}, not {expected.shape}")
    elif not np.array_equal(expected, written):
        y, x = (int(i) for i in np.argwhere(expected != written)[0][:2])
        failures.append(f"{name}: {what} differs first at x {x}, y {y}: expected "
                        f"{expected[y, x].tolist()}, written {written[y, x].tolist()}")


def check_text(name, what, expected, written):
    if expected != written:
        failures.append(f"{name}: {what} is {written!r}, not {expected!r}")


# The program's own exports of the photograph, each with its setup as the oracle reads it, and
# the dumped case it must equal pane for pane.
EXPORTS = [
    ("corners", [], ["3", "4", "1", "stretch"], "p_photograph_0"),
    ("corners", ["--window", "7", "--k", "1", "--corner-threshold", "1"],
     ["7", "1", "1", "stretch"], "p_photograph_6"),
    ("corners", ["--window", "5", "--k", "25", "--corner-threshold", "100"],
     ["5", "25", "100", "stretch"], None),
    ("canny", ["--hough"], ["0", "10"], "l_photograph_default"),
    ("canny", ["--hough", "--votes", "3", "--lines", "2"], ["3", "2"], "l_photograph_given"),
]


def exports(edgelab, folder, scratch):
    try:
        from PIL import Image
    except ImportError:
        print("PIL not found (Debian's python3-pil): the program's own PNGs are not read")
        return 0
    for i, (kind, options, setup, same_as) in enumerate(EXPORTS):
        name = f"export {kind} {' '.join(options)}".strip()
        out = pathlib.Path(scratch) / f"export{i}"
        run = subprocess.run([edgelab, "--export", kind, *options, "--out", str(out)],
                             check=True, capture_output=True, text=True, env=OFFSCREEN)
        panes = {p.stem: np.array(Image.open(p).convert("RGB")) for p in out.glob("*.png")}
        check(name, "source", read(folder / "p_photograph_0.picture"), panes["source"])
        chosen = run.stdout.split("\n")[:-1]
        if kind == "corners":
            corners_panes(name, panes, setup, chosen, None)
        else:
            lines_panes(name, panes, setup, chosen, None)
        if same_as:
            for key, pane in panes.items():
                if (folder / f"{same_as}.{key}").exists():
                    check(name, f"{key} against {same_as}", read(folder / f"{same_as}.{key}"), pane)
    return len(EXPORTS)


# The dump and the program need no display.
OFFSCREEN = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def main():
    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(scratch) / "dump"
        folder.mkdir()
        subprocess.run([sys.argv[1], str(folder)], check=True, env=OFFSCREEN)
        names = sorted({p.name.split(".")[0] for p in folder.iterdir()})
        for name in names:
            if name.startswith("h_"):
                hough(folder, name)
            elif name.startswith("c_"):
                harris(folder, name)
            else:
                (corners_panes if name.startswith("p_") else lines_panes)(
                    name, *dumped_panes(folder, name))
        exported = exports(sys.argv[2], folder, scratch) if len(sys.argv) > 2 else 0
    for failure in failures:
        print(failure)
    print(f"{len(names)} cases, {exported} exports, {len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
