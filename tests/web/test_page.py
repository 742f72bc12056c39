#!/usr/bin/python3
"""The page in headless Chromium, opened from disk as a learner opens it: its panes against the
desktop's `edgelab --export` PNGs pixel for pixel, for presets on patterns, a picture of the
learner's own and the pipeline at two settings; Persian right to left with the kernel grid left
to right; a photo's EXIF orientation; and no request leaving the page.
Usage: test_page.py EDGELAB.HTML EDGELAB_PROGRAM"""
import base64
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import urllib.parse
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

PAGE = os.path.abspath(sys.argv[1])
PROGRAM = os.path.abspath(sys.argv[2])
LARGEST = 4 * 1024 * 1024

# The canvas of the pane with that role against the bytes of a PNG the desktop wrote: both laid
# on canvases by the browser's own decoder, every channel of every pixel compared.
COMPARE = """
const [role, png, done] = arguments;
const pane = document.querySelector(`canvas[data-role="${role}"]`);
if (!pane) { done(`no pane ${role}`); return; }
const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
createImageBitmap(new Blob([bytes], {type: "image/png"})).then((bitmap) => {
  if (bitmap.width !== pane.width || bitmap.height !== pane.height) {
    done(`${role}: ${pane.width} × ${pane.height}, the desktop's ${bitmap.width} × ${bitmap.height}`);
    return;
  }
  const canvas = document.createElement("canvas");
  canvas.width = bitmap.width; canvas.height = bitmap.height;
  const context = canvas.getContext("2d");
  context.drawImage(bitmap, 0, 0);
  const want = context.getImageData(0, 0, canvas.width, canvas.height).data;
  const got = pane.getContext("2d").getImageData(0, 0, pane.width, pane.height).data;
  for (let i = 0; i < want.length; ++i)
    if (want[i] !== got[i]) {
      const p = i >> 2;
      done(`${role} at (${p % pane.width}, ${Math.floor(p / pane.width)}): ` +
           `${got.slice(p * 4, p * 4 + 3)}, the desktop's ${want.slice(p * 4, p * 4 + 3)}`);
      return;
    }
  done("");
}, (error) => done(String(error)));
"""


def png(width, height, rgb_at, gamma=None):
    """A colour PNG from a function of (x, y): red, green, blue, and alpha where it gives four;
    with a gAMA chunk that says the file's gamma where given."""
    channels = len(rgb_at(0, 0))
    raw = b"".join(b"\0" + b"".join(bytes(rgb_at(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2 if channels == 3 else 6, 0, 0, 0)) +
            (chunk(b"gAMA", struct.pack(">I", round(gamma * 100000))) if gamma else b"") +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def export(folder, *arguments):
    """The desktop's panes for these options, as {role: PNG bytes}."""
    out = os.path.join(folder, "export")
    shutil.rmtree(out, ignore_errors=True)
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", LANGUAGE="en", LC_ALL="C.UTF-8")
    subprocess.run([PROGRAM, "--export", *arguments, "--out", out], check=True, env=environment,
                   stdout=subprocess.DEVNULL)
    panes = {}
    for name in sorted(os.listdir(out)):
        if name.endswith(".png"):
            with open(os.path.join(out, name), "rb") as file:
                panes[name[:-4]] = file.read()
    return panes


def with_orientation(jpeg, orientation):
    """The JPEG with an EXIF segment that gives its orientation, put right after its start."""
    tiff = b"MM\0*\0\0\0\x08" + struct.pack(">HHHIHH", 1, 0x0112, 3, 1, orientation, 0) + b"\0\0\0\0"
    segment = b"Exif\0\0" + tiff
    return jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(segment) + 2) + segment + jpeg[2:]


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        options = webdriver.ChromeOptions()
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,800",
                         "--allow-file-access-from-files"):
            options.add_argument(argument)
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
        cls.driver = webdriver.Chrome(service=service, options=options)
        cls.driver.set_script_timeout(60)
        cls.folder = tempfile.mkdtemp(prefix="edgelab-web-")
        cls.downloads = os.path.join(cls.folder, "downloads")
        os.mkdir(cls.downloads)
        cls.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": cls.downloads})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def open(self, fragment=""):
        self.driver.get("about:blank")
        self.driver.get("file://" + PAGE + ("#" + fragment if fragment else ""))
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return document.documentElement.hasAttribute('data-ready')"))

    def assert_panes(self, wanted):
        roles = self.driver.execute_script(
            "return [...document.querySelectorAll('canvas[data-role]')].map(c => c.dataset.role)")
        self.assertEqual(sorted(roles), sorted(wanted))
        for role, data in wanted.items():
            difference = self.driver.execute_async_script(COMPARE, role, base64.b64encode(data).decode())
            self.assertEqual(difference, "", role)

    def test_size(self):
        self.assertLessEqual(os.path.getsize(PAGE), LARGEST)

    def test_lab_panes_are_the_desktops(self):
        cases = [  # preset, pattern
            ("sobel", "photograph"),
            ("design-sobel", "photograph"),  # row 0 and column 0 undrawn, white outside
            ("median-3", "noise"),
            ("laplacian-8", "colour-bars"),
            ("emboss", "disc"),
        ]
        for preset, picture in cases:
            with self.subTest(preset=preset, picture=picture):
                self.open(f"preset={preset}&picture={picture}&lang=en")
                self.assert_panes(export(self.folder, "lab", "--preset", preset, "--picture", picture))

    def set_controls(self, changes):
        """Each control changed as a learner changes it, in order: its value or its tick, then
        the change event."""
        for control, value in changes:
            self.driver.execute_script("""
                const [selector, value] = arguments;
                const control = document.querySelector(selector);
                if (control.type === "checkbox") control.checked = value; else control.value = value;
                control.dispatchEvent(new Event("change"));""", control, value)

    def test_the_lab_set_by_its_controls_is_the_desktops(self):
        cell = lambda x, y: f'#kernel-x input[data-column="{x}"][data-row="{y}"]'
        cases = [  # name, preset, picture, control changes, the desktop's options
            ("otsu and direction", "sobel", "photograph",
             [("#threshold-on", True), ("#otsu", True), ("#direction", True)],
             ["--preset", "sobel", "--threshold", "otsu", "--direction"]),
            ("threshold at T", "prewitt", "disc", [("#threshold-on", True), ("#threshold", "77")],
             ["--preset", "prewitt", "--threshold", "77"]),
            ("noise, seed, undrawn border", "sobel", "photograph",
             [("#noise", "gaussian"), ("#noise-amount", "12"), ("#seed", "42"), ("#border", "undrawn")],
             ["--preset", "sobel", "--noise", "gaussian:12", "--seed", "42", "--border", "undrawn"]),
            ("salt on colour, magnitude and G from", "sobel", "colour-bars",
             [("#noise", "salt"), ("#noise-amount", "20"), ("#magnitude", "euclid"), ("#g-from", "sums")],
             ["--preset", "sobel", "--noise", "salt:20", "--magnitude", "euclid", "--g-from", "sums"]),
            ("zero crossings", "laplacian-4", "disc", [("#zero-on", True), ("#zero-crossings", "20")],
             ["--preset", "laplacian-4", "--zero-crossings", "20"]),
            ("frequency response", "sobel", "photograph", [("#response", True)],
             ["--preset", "sobel", "--response"]),
            ("a rank", "box-3", "noise", [("#rank", "max")], ["--preset", "box-3", "--rank", "max"]),
            ("an edited kernel off its middle", "sobel", "ramp",
             [("#pair", False), ('#kernel-x select[aria-label="kernel width"]', "5"),
              ('#kernel-x select[aria-label="kernel height"]', "4"), (cell(0, 0), "3"), (cell(4, 3), "-7"),
              (cell(2, 1), "5"),  # the cells kept from Sobel's Gx where not set
              ('#kernel-x select[aria-label="anchor column"]', "3"),
              ('#kernel-x select[aria-label="anchor row"]', "1"), ("#divisor", "3"),
              ("#rounding", "nearest"), ("#mapping", "offset"), ("#border", "wrap")],
             ["--kernel", "3 0 1 0 0; -2 0 5 0 0; -1 0 1 0 0; 0 0 0 0 -7", "--anchor", "3,1",
              "--divisor", "3", "--rounding", "nearest", "--map", "offset", "--border", "wrap"]),
        ]
        for name, preset, picture, changes, options in cases:
            with self.subTest(name):
                self.open(f"preset={preset}&picture={picture}")
                self.set_controls(changes)
                self.assertEqual(self.driver.find_element(By.ID, "message").text, "")
                self.assert_panes(export(self.folder, "lab", "--picture", picture, *options))

    def test_the_histograms_mark_dragged_sets_the_threshold(self):
        self.open("preset=sobel")
        self.set_controls([("#threshold-on", True), ("#otsu", True)])
        threshold = self.driver.execute_script("""
            const canvas = document.getElementById("histogram");
            const box = canvas.getBoundingClientRect(), y = box.top + 10;
            const at = (v) => box.left + (v + 0.5) * box.width / 256;
            const press = (type, v) => canvas.dispatchEvent(new PointerEvent(type,
                {pointerId: 1, clientX: at(v), clientY: y, bubbles: true}));
            press("pointerdown", 30); press("pointermove", 61); press("pointerup", 61);
            return [document.getElementById("threshold").value, document.getElementById("otsu").checked];""")
        self.assertEqual(threshold, ["61", False])
        self.assert_panes(export(self.folder, "lab", "--preset", "sobel", "--threshold", "61"))

    def test_zoom_keeps_the_canvas_at_the_panes_pixels(self):
        self.open("preset=sobel")
        self.driver.execute_script("""
            const zoom = document.getElementById("zoom"); zoom.value = "4";
            zoom.dispatchEvent(new Event("input"));""")
        sizes = self.driver.execute_script("""
            const c = document.querySelector("canvas[data-role=g]");
            return [c.width, c.height, c.getBoundingClientRect().width];""")
        self.assertEqual(sizes, [226, 226, 226 * 16])

    def test_two_fingers_pinch_the_zoom(self):
        self.open("preset=sobel")
        zoom = self.driver.execute_script("""
            const view = document.querySelector("figure:has(canvas[data-role=g]) .view");
            const box = view.getBoundingClientRect(), y = box.top + 50;
            const finger = (type, id, x) => view.dispatchEvent(new PointerEvent(type,
                {pointerId: id, clientX: x, clientY: y, bubbles: true, pointerType: "touch"}));
            finger("pointerdown", 11, box.left + 100);
            finger("pointerdown", 12, box.left + 120);
            finger("pointermove", 12, box.left + 160);  // three times as far apart
            finger("pointerup", 12, box.left + 160);
            finger("pointerup", 11, box.left + 100);
            return document.querySelector("canvas[data-role=g]").getBoundingClientRect().width;""")
        self.assertEqual(zoom, 226 * 2)

    def test_values_are_written_over_the_pixels_from_16x(self):
        self.open("preset=sobel&picture=dot")
        inked = """
            const zoom = document.getElementById("zoom"); zoom.value = arguments[0];
            zoom.dispatchEvent(new Event("input"));
            const values = document.querySelector("figure:has(canvas[data-role=source]) canvas.values");
            const data = values.getContext("2d").getImageData(0, 0, values.width, values.height).data;
            let inked = 0;
            for (let i = 3; i < data.length; i += 4) inked += data[i] > 0;
            return inked;"""
        self.assertEqual(self.driver.execute_script(inked, "3"), 0)  # 8 ×: none
        self.assertGreater(self.driver.execute_script(inked, "4"), 0)  # 16 ×: every pixel's

    def test_a_pane_saved_as_png_is_the_desktops(self):
        self.open("preset=sobel&picture=checkerboard")
        self.driver.find_element(By.CSS_SELECTOR, "figure:has(canvas[data-role=gy]) button").click()
        saved = os.path.join(self.downloads, "gy.png")
        WebDriverWait(self.driver, 30).until(lambda d: os.path.exists(saved))
        with open(saved, "rb") as file:
            data = file.read()
        desktop = export(self.folder, "lab", "--preset", "sobel", "--picture", "checkerboard")
        for role in ("gy", "gx"):  # its own pane, and not another's
            difference = self.driver.execute_async_script(COMPARE, role, base64.b64encode(data).decode())
            self.assertEqual(difference == "", role == "gy", difference)
        self.assertEqual(self.driver.execute_async_script(
            COMPARE, "gy", base64.b64encode(desktop["gy"]).decode()), "")

    def saved(self, name):
        """The file the page downloaded under that name, its bytes, waited for."""
        path = os.path.join(self.downloads, name)
        WebDriverWait(self.driver, 30).until(lambda d: os.path.exists(path))
        with open(path, "rb") as file:
            data = file.read()
        os.remove(path)
        return data

    def test_setup_files_go_from_the_desktop_to_the_page_and_back(self):
        cases = [  # the desktop's options, the file the page saves
            (["lab", "--preset", "sobel", "--threshold", "otsu", "--noise", "salt:10", "--seed", "9",
              "--border", "reflect", "--direction", "--picture", "disc"], "lab.json"),
            (["lab", "--kernel", "0 1 0; 1 -4 1; 0 1 0", "--zero-crossings", "30", "--map", "clamp",
              "--picture", "ramp"], "lab.json"),
            (["canny", "--sigma", "2.2", "--low", "10", "--high", "30", "--picture", "checkerboard"],
             "canny.json"),
        ]
        for options, name in cases:
            with self.subTest(options=options):
                desktop_file = os.path.join(self.folder, "desktop.json")
                panes = export(self.folder, *options, "--save-setup", desktop_file)
                self.open("preset=identity&picture=dot")
                self.driver.find_element(By.ID, "setup-file").send_keys(desktop_file)
                WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
                    "return [...document.querySelectorAll('canvas[data-role]')].length === arguments[0]",
                    len(panes)))
                self.assertEqual(self.driver.find_element(By.ID, "message").text, "")
                self.assert_panes(panes)
                self.driver.find_element(By.ID, "save-setup").click()
                page_file = os.path.join(self.folder, "page.json")
                with open(page_file, "wb") as file:
                    file.write(self.saved(name))
                with open(desktop_file, "rb") as file, open(page_file, "rb") as again:
                    self.assertEqual(again.read().decode(), file.read().decode())
                self.assertEqual(export(self.folder, options[0], "--setup", page_file), panes)

    def test_a_link_opens_a_setup(self):
        desktop_file = os.path.join(self.folder, "linked.json")
        panes = export(self.folder, "lab", "--preset", "scharr", "--threshold", "60", "--picture", "disc",
                       "--save-setup", desktop_file)
        with open(desktop_file, encoding="utf-8") as file:
            setup = urllib.parse.quote(file.read(), safe="")
        self.open(f"setup={setup}&lang=en")
        self.assert_panes(panes)

    def test_a_bad_setup_file_is_told_and_nothing_is_lost(self):
        self.open("preset=sobel")
        for text in ("{", '{"edgelab-setup": 1, "kernel": {"width": 3, "height": 3, "anchor": [1, 1], '
                          '"weights": [1, 1, 1, 1, 1, 1, 1, 1, 1]}, "divisor": 0}'):
            with self.subTest(text=text):
                path = os.path.join(self.folder, "bad.json")
                with open(path, "w") as file:
                    file.write(text)
                self.driver.find_element(By.ID, "setup-file").send_keys(path)
                WebDriverWait(self.driver, 30).until(
                    lambda d: d.find_element(By.ID, "message").text.startswith(
                        "edgelab cannot open the setup “bad.json”: "))
                self.assertEqual(self.driver.find_element(By.ID, "preset").get_attribute("value"), "sobel")
                self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "canvas[data-role]")), 4)
                self.driver.execute_script("document.getElementById('message').textContent = ''")

    def test_a_picture_that_cannot_be_used_is_told_and_nothing_is_lost(self):
        cases = [  # file name, bytes, the message's start
            ("empty.png", b"", "edgelab cannot open “empty.png”: the file is empty."),
            ("text.png", b"not a picture at all", "edgelab cannot open “text.png”: it is not a picture"),
            ("large.png", self.black_png(5000, 4000),
             "edgelab cannot open “large.png”: the picture is 5000 × 4000 pixels, and edgelab opens "
             "pictures of up to 16 megapixels."),
        ]
        self.open("preset=sobel&picture=disc")
        for name, data, message in cases:
            with self.subTest(name):
                path = os.path.join(self.folder, name)
                with open(path, "wb") as file:
                    file.write(data)
                self.driver.find_element(By.ID, "file").send_keys(path)
                WebDriverWait(self.driver, 30).until(
                    lambda d: d.find_element(By.ID, "message").text.startswith(message))
                self.assertEqual(self.driver.find_element(By.ID, "picture").get_attribute("value"), "disc")
                self.assertEqual(self.driver.execute_script(
                    "return document.querySelector('canvas[data-role=source]').width"), 226)
                self.driver.execute_script("document.getElementById('message').textContent = ''")

    @staticmethod
    def black_png(width, height):
        """A black PNG of that size, made without a pixel function: too large for one."""
        row = b"\0" + bytes(3 * width)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(row * height, 1)) + chunk(b"IEND", b""))

    def test_a_dropped_picture_is_the_source(self):
        self.open("preset=sobel")
        data = png(5, 3, lambda x, y: (x * 50, y * 100, 7))
        self.driver.execute_script("""
            const bytes = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
            const transfer = new DataTransfer();
            transfer.items.add(new File([bytes], "small.png", {type: "image/png"}));
            document.getElementById("panes").dispatchEvent(
                new DragEvent("drop", {dataTransfer: transfer, bubbles: true, cancelable: true}));""",
            base64.b64encode(data).decode())
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
            "const c = document.querySelector('canvas[data-role=source]'); return c && c.width === 5"))
        path = os.path.join(self.folder, "small.png")
        with open(path, "wb") as file:
            file.write(data)
        self.assert_panes(export(self.folder, "lab", "--preset", "sobel", "--picture", path))

    def test_pipeline_stages_are_the_desktops(self):
        for sigma, low, high in (("1.4", "20", "50"), ("2.5", "5", "12")):
            with self.subTest(sigma=sigma, low=low, high=high):
                self.open(f"canny=1&sigma={sigma}&low={low}&high={high}")
                self.assert_panes(export(self.folder, "canny", "--sigma", sigma, "--low", low,
                                         "--high", high))

    def test_own_picture_by_the_file_chooser(self):
        cases = [  # name, width, height, colour at (x, y)
            ("colour.png", 37, 23, lambda x, y: ((x * 7) % 256, (y * 11) % 256, (x * y) % 256)),
            # Transparent where x + y is odd: laid on white, as the desktop lays it.
            ("transparent.png", 19, 31, lambda x, y: (x * 9, 40, y * 5, 255 if (x + y) % 2 else 0)),
            # A gamma of its own, which a browser would correct for and the desktop does not: the
            # bytes as the file holds them.
            ("gamma.png", 24, 16, lambda x, y: (x * 10, y * 15, 128), {"gamma": 1.0}),
        ]
        for name, width, height, colour, *options in cases:
            with self.subTest(name):
                path = os.path.join(self.folder, name)
                with open(path, "wb") as out:
                    out.write(png(width, height, colour, **(options[0] if options else {})))
                self.open("preset=sobel")
                self.driver.find_element(By.ID, "file").send_keys(path)
                WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
                    "const c = document.querySelector('canvas[data-role=source]');"
                    "return c && c.width === arguments[0]", width))
                self.assert_panes(export(self.folder, "lab", "--preset", "sobel", "--picture", path))

    def open_own(self, path, width):
        """The picture at path given through the file chooser, waited for until its source is
        that wide."""
        self.driver.find_element(By.ID, "file").send_keys(path)
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
            "const c = document.querySelector('canvas[data-role=source]');"
            "return c && c.width === arguments[0]", width))

    def test_fit_to_226_makes_the_centred_square(self):
        block = lambda x, y: ((x * 37 + y * 11) % 256, (x * y) % 256, (255 - x) % 256)
        square = lambda x, y: ((x * 3) % 256, (y * 5) % 256, (x ^ y) % 256)
        cases = [  # name, width, height, colour at (x, y), the fitted source, or None for the desktop's
            # Each 2 × 2 block one colour: its colour, exactly.
            ("blocks.png", 452, 452, lambda x, y: block(x // 2, y // 2), png(226, 226, block)),
            # Past twice the size, shrunk to 452 first as the desktop reads it, then to 226.
            ("blocks-4.png", 904, 904, lambda x, y: block(x // 4, y // 4), png(226, 226, block)),
            ("square.png", 226, 226, square, png(226, 226, square)),  # the picture as it is
            # Grown by repeating pixels, its centred square, as the desktop grows it.
            ("small.png", 90, 60, lambda x, y: (x * 2, y * 4, (x * y) % 256), None),
        ]
        for name, width, height, colour, fitted in cases:
            with self.subTest(name):
                path = os.path.join(self.folder, name)
                with open(path, "wb") as out:
                    out.write(png(width, height, colour))
                self.open("preset=sobel")
                self.open_own(path, width)
                self.driver.find_element(By.ID, "fit").click()
                WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
                    "return document.querySelector('canvas[data-role=source]').width === 226"))
                desktop = export(self.folder, "lab", "--preset", "sobel", "--fit", "--picture", path)
                if fitted is None:
                    self.assert_panes(desktop)
                else:
                    self.assertEqual(self.driver.execute_async_script(
                        COMPARE, "source", base64.b64encode(fitted).decode()), "")
                # Off again: the whole picture at its own size.
                self.driver.find_element(By.ID, "fit").click()
                WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
                    "return document.querySelector('canvas[data-role=source]').width === arguments[0]",
                    width))
                self.assert_panes(export(self.folder, "lab", "--preset", "sobel", "--picture", path))

    def test_persian_digits_are_typed_in_the_number_fields(self):
        cases = [  # link, field, typed, shown after, the desktop's options
            ("lang=fa&preset=box-3", "#divisor", "۵", "۵", ["lab", "--preset", "box-3", "--divisor", "5"]),
            ("lang=en&preset=box-3", "#divisor", "5", "5", ["lab", "--preset", "box-3", "--divisor", "5"]),
            ("lang=fa&preset=sobel", "#threshold", "٧٧", "۷۷",  # Arabic digits read too
             ["lab", "--preset", "sobel", "--threshold", "77"]),
            ("lang=fa&canny=1", "#sigma", "۲٫۲", "۲٫۲", ["canny", "--sigma", "2.2"]),
            ("lang=fa&canny=1", "#high", "۴۰", "۴۰", ["canny", "--high", "40"]),
        ]
        for link, field, text, shown, options in cases:
            with self.subTest(link=link, field=field, text=text):
                self.open(link)
                if field == "#threshold":
                    self.driver.find_element(By.ID, "threshold-on").click()
                box = self.driver.find_element(By.CSS_SELECTOR, field)
                self.driver.execute_script("arguments[0].focus(); arguments[0].select()", box)
                box.send_keys(text + "\ue004")  # typed over what was there, then Tab away
                self.assertEqual(box.get_attribute("value"), shown)
                self.assertEqual(self.driver.find_element(By.ID, "message").text, "")
                self.assert_panes(export(self.folder, *options))
        # The minus and the decimal sign as the Persian locale writes them, the minus after a
        # left-to-right mark.
        self.assertEqual(self.driver.execute_script("return western(arguments[0])", "\u200e−۲٫۵"), "-2.5")

    def test_the_number_fields_show_the_languages_digits(self):
        self.open("lang=fa&preset=box-3")
        value = lambda id: self.driver.find_element(By.ID, id).get_attribute("value")
        self.assertEqual([value("divisor"), value("seed"), value("threshold")], ["۹", "۱", "۱۲۸"])
        self.assertIn("۱۶ مگاپیکسل", self.driver.find_element(By.ID, "largest").text)
        self.driver.execute_script("""
            const language = document.getElementById("language"); language.value = "en";
            language.dispatchEvent(new Event("change"));""")
        self.assertEqual([value("divisor"), value("seed"), value("threshold")], ["9", "1", "128"])
        self.assertIn("up to 16 megapixels", self.driver.find_element(By.ID, "largest").text)
        # Not a number: the field keeps the value it had.
        self.set_controls([("#divisor", "nine")])
        self.assertEqual(value("divisor"), "9")

    @unittest.skipUnless(shutil.which("convert"), "ImageMagick's convert makes the JPEG")
    def test_exif_orientation_stands_the_photo_upright(self):
        path = os.path.join(self.folder, "turned.jpg")
        # Stored 30 wide and 20 high, to be shown turned a quarter: 20 wide and 30 high.
        subprocess.run(["convert", "-size", "30x20", "xc:gray", "-strip", path], check=True)
        with open(path, "rb") as file:
            turned = with_orientation(file.read(), 6)  # the top row is the right column
        with open(path, "wb") as file:
            file.write(turned)
        self.open("preset=sobel")
        self.driver.find_element(By.ID, "file").send_keys(path)
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script(
            "const c = document.querySelector('canvas[data-role=source]'); return c && c.width === 20"))
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector('canvas[data-role=source]').height"), 30)

    def test_persian_is_right_to_left_with_the_grid_left_to_right(self):
        self.open("lang=fa&preset=sobel")
        self.assertEqual(self.driver.execute_script("return document.documentElement.dir"), "rtl")
        left = self.driver.execute_script("""
            const at = (c) => document.querySelector(`#kernel-x input[data-row="0"][data-column="${c}"]`)
                                  .getBoundingClientRect().left;
            return at(0) < at(2);""")
        self.assertTrue(left)
        self.assertEqual(self.driver.find_element(By.ID, "to-lab").text, "آزمایشگاه هسته")
        # The grid in Persian digits, and a weight typed in them read as the number it is.
        cell = '#kernel-x input[data-column="0"][data-row="1"]'
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, cell).get_attribute("value"), "-۲")
        self.set_controls([(cell, "−۳")])
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, cell).get_attribute("value"), "-۳")
        self.assert_panes(export(self.folder, "lab", "--kernel", "-1 0 1; -3 0 2; -1 0 1",
                                 "--kernel-y", "-1 -2 -1; 0 0 0; 1 2 1"))

    def pointed(self, role, x, y):
        """The explanation the page shows for the pixel (x, y) of a pane, pointed at."""
        return self.driver.execute_script("""
            const [role, x, y] = arguments;
            const canvas = document.querySelector(`canvas[data-role="${role}"]`);
            canvas.scrollIntoView();
            const box = canvas.getBoundingClientRect(), zoom = box.width / canvas.width;
            canvas.dispatchEvent(new PointerEvent("pointermove", {bubbles: true,
                clientX: box.left + (x + 0.5) * zoom, clientY: box.top + (y + 0.5) * zoom}));
            return document.querySelector("[data-explanation]").textContent;""", role, x, y)

    def test_a_pixels_steps_are_the_desktops_words(self):
        cases = [  # the desktop's options, the page opened on the setup they save; the pixel
            (["lab", "--preset", "sobel"], ("g", 100, 100)),
            (["lab", "--preset", "sobel"], ("gx", 0, 0)),  # reads outside the picture
            (["lab", "--preset", "sobel", "--picture", "dot"], ("g", 225, 0)),  # Gx's and Gy's too
            (["lab", "--preset", "design-sobel"], ("g", 0, 5)),  # never drawn
            (["lab", "--preset", "box-5", "--border", "undrawn"], ("result", 1, 1)),
            (["lab", "--preset", "box-5", "--border", "wrap", "--picture", "colour-bars"],
             ("result", 225, 3)),
            (["lab", "--preset", "median-3", "--picture", "noise"], ("result", 10, 10)),
            (["lab", "--preset", "laplacian-8", "--picture", "colour-bars"], ("result", 28, 5)),
            (["lab", "--preset", "gaussian-3", "--picture", "dot"], ("result", 113, 112)),
            (["canny", "--picture", "dot"], ("smoothed", 112, 113)),
            (["canny"], ("magnitude", 120, 60)),
            (["canny"], ("thinned", 120, 60)),
            (["canny"], ("thinned", 0, 30)),  # a neighbour outside the picture
            (["canny"], ("thresholds", 120, 60)),
            (["canny"], ("edges", 120, 60)),
        ]
        marks = re.compile("[\u200e\u200f\u202a-\u202e\u2066-\u2069]")
        setup_file = os.path.join(self.folder, "explained.json")
        for lang in ("en", "fa"):
            for options, (role, x, y) in cases:
                with self.subTest(lang=lang, options=options, role=role, x=x, y=y):
                    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
                    out = subprocess.run(
                        [PROGRAM, "--export", *options, "--lang", lang, "--explain", f"{role}:{x},{y}",
                         "--save-setup", setup_file, "--out", os.path.join(self.folder, "explained")],
                        check=True, env=environment, capture_output=True, text=True).stdout
                    record = json.loads(out.splitlines()[0])
                    desktop = record["steps"]
                    with open(setup_file, encoding="utf-8") as file:
                        self.open(f"setup={urllib.parse.quote(file.read(), safe='')}&lang={lang}")
                    page = [marks.sub("", line) for line in self.pointed(role, x, y).splitlines()]
                    self.assertEqual([line for line in page if line in desktop], desktop)
                    # G tells how its Gx and Gy came about, indented under a line each.
                    for part in record.get("parts", []):
                        for line in part["steps"]:
                            self.assertIn("    " + line, page)

    def test_a_link_pins_a_pixel_and_the_keyboard_moves_it(self):
        self.open("preset=sobel&picture=dot&pin=gx:114,113")
        text = self.driver.find_element(By.CSS_SELECTOR, "[data-explanation]").text
        self.assertIn("(114, 113)", text)
        self.assertIn("grey 255", text)
        # Pointing elsewhere leaves the pin; an arrow moves it a pixel.
        self.assertIn("(114, 113)", self.pointed("gx", 5, 5))
        view = self.driver.find_element(By.CSS_SELECTOR, "figure:has(canvas[data-role=gx]) .view")
        self.driver.execute_script("arguments[0].focus()", view)
        view.send_keys("\ue014")  # the right arrow
        text = self.driver.find_element(By.CSS_SELECTOR, "[data-explanation]").text
        self.assertIn("(115, 113)", text)
        self.assertIn("grey 0", text)

    def test_a_pixel_is_explained_by_its_step(self):
        self.open("preset=sobel&picture=dot")
        # (114, 113) on Gx: right of the dot, whose weight there is -2: |−2 · 255| cut to 255.
        text = self.driver.execute_script("""
            const canvas = document.querySelector('canvas[data-role=gx]');
            const box = canvas.getBoundingClientRect(), zoom = box.width / canvas.width;
            canvas.scrollIntoView();
            const b = canvas.getBoundingClientRect();
            canvas.dispatchEvent(new PointerEvent('pointermove', {bubbles: true,
                clientX: b.left + 114.5 * zoom, clientY: b.top + 113.5 * zoom}));
            return document.querySelector('[data-explanation]').textContent;""")
        self.assertIn("(114, 113)", text)
        self.assertIn("grey 255", text)
        self.assertIn("source (113, 113) = 255  (×−2)", re.sub("[\u200e\u2066-\u2069]", "", text))
        self.assertIn("the rows added", text)

    def test_a_bad_setup_is_told_and_the_panes_stay(self):
        self.open("preset=sobel")
        self.driver.execute_script("""
            const d = document.getElementById('divisor'); d.value = '0';
            d.dispatchEvent(new Event('change'));""")
        self.assertNotEqual(self.driver.find_element(By.ID, "message").text, "")
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "canvas[data-role]")), 4)

    def test_no_request_leaves_the_page(self):
        self.driver.get_log("performance")  # what earlier tests did
        self.open("preset=sobel")
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        leaving = [url for url in urls if not url.startswith(("file:", "data:", "blob:", "about:"))]
        self.assertEqual(leaving, [])
        self.assertTrue(any(url.startswith("file:") for url in urls))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
