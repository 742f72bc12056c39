// The page's behaviour: controls to a setup, the setup to the program, the program's panes to
// canvases. Every value on a pane is the program's; the page only moves bytes and words.
"use strict";

var Module = { onRuntimeInitialized: () => start() };

const page = {
  lang: "en",
  mode: "lab",
  picture: "photograph",
  zoom: 1,
  panes: [],        // {key, canvas, view}
  presets: [],      // {name, line, setup}
  choices: {},      // setting: [names]
  histogram: null,  // the counts, or null
  pinned: null,     // the pixel whose explanation stays: {key, x, y}
};

const ZOOMS = [1, 2, 4, 8, 16, 32];
const LARGEST_MEGAPIXELS = 16;  // as web/patterns.h has it: the memory a page may take
const $ = (id) => document.getElementById(id);
const word = (key) => (WORDS[key] ? WORDS[key][page.lang === "fa" ? 1 : 0] : key);
const line = (english) => (page.lang === "fa" && LINES_FA[english]) || english;

let api = {};

function start() {
  const c = (name, result, args) => Module.cwrap(name, result, args);
  api = {
    presets: c("web_presets", "string", []),
    choices: c("web_choices", "string", []),
    patterns: c("web_patterns", "string", []),
    usePattern: c("web_use_pattern", "number", ["string"]),
    pictureRoom: c("web_picture_room", "number", ["number", "number"]),
    usePicture: c("web_use_picture", "number", []),
    lab: c("web_lab", "string", ["string"]),
    canny: c("web_canny", "string", ["number", "number", "number"]),
    paneCount: c("web_pane_count", "number", []),
    paneKey: c("web_pane_key", "string", ["number"]),
    paneWidth: c("web_pane_width", "number", ["number"]),
    paneHeight: c("web_pane_height", "number", ["number"]),
    paneRgba: c("web_pane_rgba", "number", ["number"]),
    chosenThreshold: c("web_chosen_threshold", "number", []),
    largestMagnitude: c("web_largest_magnitude", "number", []),
    histogram: c("web_histogram", "string", []),
    pixel: c("web_pixel", "string", ["number", "number", "number"]),
    fit: c("web_fit", null, ["number"]),
    language: c("web_language", null, ["string"]),
  };
  page.presets = api.presets().trim().split("\n").map((row) => {
    const [name, description, setup] = row.split("\t");
    return { name, line: description, setup: setup.split("|").join("\n") };
  });
  for (const row of api.choices().trim().split("\n")) {
    const [setting, ...names] = row.split("\t");
    page.choices[setting] = names;
  }
  page.patterns = api.patterns().trim().split("\n").map((row) => {
    const [name, description] = row.split("\t");
    return { name, line: description };
  });
  const wanted = fragment();
  page.lang = wanted.lang || ((navigator.language || "en").toLowerCase().startsWith("fa") ? "fa" : "en");
  buildControls();
  labelControls();
  if (wanted.picture && page.patterns.some((p) => p.name === wanted.picture)) page.picture = wanted.picture;
  const preset = page.presets.find((p) => p.name === wanted.preset) || page.presets.find((p) => p.name === "sobel");
  $("preset").value = preset.name;
  showSetup(preset.setup);
  if (wanted.canny === "1") {
    page.mode = "canny";
    if (wanted.sigma) setValue("sigma", western(wanted.sigma));
    if (wanted.low) setValue("low", western(wanted.low));
    if (wanted.high) setValue("high", western(wanted.high));
  }
  api.usePattern(page.picture);
  setLanguage(page.lang);
  if (wanted.setup) {
    openSetup(wanted.setup, "#setup");
    if (wanted.picture && page.patterns.some((p) => p.name === wanted.picture)) {
      page.picture = wanted.picture;  // the link's picture before the setup's
      api.usePattern(page.picture);
    }
  }
  const pin = /^([a-z-]+):(\d+),(\d+)$/.exec(wanted.pin || "");
  if (pin) page.pinned = { key: pin[1], x: Number(pin[2]), y: Number(pin[3]) };
  compute();
  document.documentElement.setAttribute("data-ready", "");
  // A link's new fragment is a new lesson: opened afresh, as it would be from the address bar.
  window.addEventListener("hashchange", () => location.reload());
}

// The address's fragment: #preset=NAME&picture=PATTERN&lang=fa&canny=1&sigma=…
function fragment() {
  const found = {};
  for (const part of location.hash.replace(/^#/, "").split("&")) {
    const at = part.indexOf("=");
    if (at > 0) found[part.slice(0, at)] = decodeURIComponent(part.slice(at + 1));
  }
  return found;
}

// ---- controls -------------------------------------------------------------------------------

const CHOICE_WORDS = {
  rounding: { zero: "toward-zero", nearest: "nearest" },
  mapping: { abs: "absolute", clamp: "clamp", offset: "offset", stretch: "stretch" },
  magnitude: { sum: "|Gx| + |Gy|", euclid: "√(Gx² + Gy²)", max: "max(|Gx|, |Gy|)" },
  "g-from": { panes: "panes", sums: "sums" },
  border: { white: "white", black: "black", replicate: "replicate", reflect: "reflect", wrap: "wrap", undrawn: "undrawn" },
  noise: { none: "none", gaussian: "gaussian", salt: "salt" },
};

function fillSelect(select, items) {  // items: [value, text]
  const kept = select.value;
  select.textContent = "";
  for (const [value, text] of items) {
    const option = document.createElement("option");
    option.value = value;
    option.textContent = text;
    select.append(option);
  }
  if (kept && items.some(([value]) => value === kept)) select.value = kept;
}

function choiceText(setting, name) {
  const key = CHOICE_WORDS[setting] && CHOICE_WORDS[setting][name];
  return key && WORDS[key] ? word(key) : key || name;
}

function labelControls() {
  for (const element of document.querySelectorAll("[data-word]")) element.textContent = word(element.dataset.word);
  for (const setting of Object.keys(CHOICE_WORDS))
    fillSelect($(setting), page.choices[setting].map((name) => [name, choiceText(setting, name)]));
  fillSelect($("rank"), [["", word("weighted")], ...page.choices.rank.map((name) => [name, word(name)])]);
  fillSelect($("preset"), [["", word("own")], ...page.presets.map((p) => [p.name, p.name])]);
  fillSelect($("picture"), [...page.patterns.map((p) => [p.name, line(p.line)]),
                            ...(page.picture === "own" ? [["own", word("own")]] : [])]);
  $("picture").value = page.picture;
  for (const id of NUMBER_FIELDS) $(id).value = digits(valueOf(id));
  $("largest").textContent = word("largest").replace("%1", digits(LARGEST_MEGAPIXELS));
  $("fit").parentElement.title = word("fit-help");
  $("zoom-shown").textContent = `${digits(page.zoom)} ×`;
  const preset = page.presets.find((p) => p.name === $("preset").value);
  $("preset-line").textContent = preset ? line(preset.line) : "";
  for (const which of ["x", "y"]) {
    const editor = $("kernel-" + which);
    if (editor.kernel) drawKernel(which);
  }
}

function buildControls() {
  for (const id of NUMBER_FIELDS) {
    setValue(id, $(id).value);
    $(id).addEventListener("change", () => typed($(id)));  // before the change is computed
  }
  $("fit").addEventListener("change", () => {
    api.fit($("fit").checked ? 1 : 0);
    compute();
  });
  $("to-lab").onclick = () => { page.mode = "lab"; compute(); };
  $("to-canny").onclick = () => { page.mode = "canny"; compute(); };
  $("language").onchange = () => setLanguage($("language").value);
  $("preset").onchange = () => {
    const preset = page.presets.find((p) => p.name === $("preset").value);
    if (preset) showSetup(preset.setup);
    labelControls();
    compute();
  };
  $("picture").onchange = () => {
    if ($("picture").value === "own") return;
    page.picture = $("picture").value;
    api.usePattern(page.picture);
    labelControls();
    compute();
  };
  $("file").onchange = () => { if ($("file").files[0]) openPicture($("file").files[0]); };
  const panes = $("panes");
  panes.addEventListener("dragover", (event) => { event.preventDefault(); panes.classList.add("dropping"); });
  panes.addEventListener("dragleave", () => panes.classList.remove("dropping"));
  panes.addEventListener("drop", (event) => {
    event.preventDefault();
    panes.classList.remove("dropping");
    const file = event.dataTransfer.files[0];
    if (file) openPicture(file);
  });
  for (const id of ["divisor", "rounding", "mapping", "magnitude", "g-from", "direction", "border", "start",
                    "noise", "noise-amount", "seed", "threshold-on", "threshold", "otsu", "zero-on",
                    "zero-crossings", "response", "rank", "sigma", "low", "high"])
    $(id).addEventListener("change", edited);
  $("pair").addEventListener("change", () => {
    $("kernel-y").hidden = !$("pair").checked;
    if ($("pair").checked && !$("kernel-y").kernel) $("kernel-y").kernel = transposed($("kernel-x").kernel);
    drawKernel("y");
    edited();
  });
  $("zoom").addEventListener("input", () => setZoom(ZOOMS[+$("zoom").value]));
  $("setup-file").onchange = () => {
    const file = $("setup-file").files[0];
    if (file) file.text().then((text) => openSetup(text, file.name));
    $("setup-file").value = "";
  };
  $("save-setup").onclick = () => download(new Blob([setupJson()], { type: "application/json" }),
                                           page.mode === "lab" ? "lab.json" : "canny.json");
  histogramControl();
}

function edited() {
  $("preset").value = "";
  $("preset-line").textContent = "";
  compute();
}

// A kernel's text as the program writes it ("1 0 -1; 2 0 -2; 1 0 -1") and its anchor.
function parseKernel(text, anchor) {
  const rows = text.split(";").map((row) => row.trim().split(/[\s,]+/).map(Number));
  const [ax, ay] = anchor ? anchor.split(",").map(Number) : [(rows[0].length - 1) >> 1, (rows.length - 1) >> 1];
  return { rows, ax, ay };
}

function transposed(kernel) {
  const rows = kernel.rows[0].map((_, x) => kernel.rows.map((row) => row[x]));
  return { rows, ax: kernel.ay, ay: kernel.ax };
}

function sizeSelect(label, value, change) {
  const select = document.createElement("select");
  select.setAttribute("aria-label", label);
  for (let n = 1; n <= 7; ++n) select.append(new Option(String(n), String(n)));
  select.value = String(value);
  select.onchange = () => change(+select.value);
  return select;
}

// The kernel's grid, column 0 on the left in either language, its anchor marked.
function drawKernel(which) {
  const editor = $("kernel-" + which);
  const kernel = editor.kernel;
  editor.textContent = "";
  if (!kernel) return;
  const title = document.createElement("div");
  title.textContent = $("pair").checked ? (which === "x" ? "Gx" : "Gy") : word("kernel");
  const h = kernel.rows.length, w = kernel.rows[0].length;
  const resize = (nw, nh) => {
    const rows = [];
    for (let y = 0; y < nh; ++y) rows.push([...Array(nw)].map((_, x) => (kernel.rows[y] && kernel.rows[y][x]) || 0));
    editor.kernel = { rows, ax: Math.min(kernel.ax, nw - 1), ay: Math.min(kernel.ay, nh - 1) };
    drawKernel(which);
    edited();
  };
  const sizes = document.createElement("div");
  sizes.append(sizeSelect(word("kernel-width"), w, (n) => resize(n, h)), " × ",
               sizeSelect(word("kernel-height"), h, (n) => resize(w, n)), " ", word("anchor"), " ");
  const anchor = (label, value, count, set) => {
    const select = document.createElement("select");
    select.setAttribute("aria-label", label);
    for (let n = 0; n < count; ++n) select.append(new Option(String(n), String(n)));
    select.value = String(value);
    select.onchange = () => { set(+select.value); drawKernel(which); edited(); };
    return select;
  };
  sizes.append(anchor(word("anchor-column"), kernel.ax, w, (v) => (kernel.ax = v)), ", ",
               anchor(word("anchor-row"), kernel.ay, h, (v) => (kernel.ay = v)));
  const table = document.createElement("table");
  kernel.rows.forEach((row, y) => {
    const tr = table.insertRow();
    row.forEach((weight, x) => {
      const td = tr.insertCell();
      if (x === kernel.ax && y === kernel.ay) td.className = "anchor";
      const input = document.createElement("input");
      // Text, not a number field, so that Persian shows its own digits; read back in either.
      input.type = "text";
      input.inputMode = "numeric";
      input.size = 3;
      input.value = digits(weight);
      input.dataset.column = String(x);
      input.dataset.row = String(y);
      input.setAttribute("aria-label", `${which} ${x}, ${y}`);
      input.onchange = () => {
        kernel.rows[y][x] = Math.trunc(Number(western(input.value))) || 0;
        input.value = digits(kernel.rows[y][x]);
        edited();
      };
      td.append(input);
    });
  });
  editor.append(title, sizes, table);
}

function kernelText(kernel) {
  return kernel.rows.map((row) => row.join(" ")).join("; ");
}

// The controls set from a setup as the program writes it, a "key=value" a line.
function showSetup(text) {
  const s = {};
  for (const row of text.split("\n")) {
    const at = row.indexOf("=");
    if (at > 0) s[row.slice(0, at)] = row.slice(at + 1);
  }
  $("kernel-x").kernel = parseKernel(s.x, s["x-anchor"]);
  $("pair").checked = !!s.y;
  $("kernel-y").hidden = !s.y;
  $("kernel-y").kernel = s.y ? parseKernel(s.y, s["y-anchor"]) : null;
  for (const id of ["divisor", "rounding", "mapping", "magnitude", "g-from", "border", "start", "noise",
                    "noise-amount", "seed"])
    setValue(id, s[id]);
  $("rank").value = s.rank || "";
  $("direction").checked = s.direction === "1";
  $("threshold-on").checked = s.threshold !== "" || s.otsu === "1";
  if (s.threshold !== "") setValue("threshold", s.threshold);
  $("otsu").checked = s.otsu === "1";
  $("zero-on").checked = s["zero-crossings"] !== "";
  if (s["zero-crossings"] !== "") setValue("zero-crossings", s["zero-crossings"]);
  $("response").checked = s.response === "1";
  drawKernel("x");
  drawKernel("y");
}

function setupText() {
  const x = $("kernel-x").kernel, y = $("pair").checked ? $("kernel-y").kernel : null;
  const lines = [`x=${kernelText(x)}`, `x-anchor=${x.ax},${x.ay}`,
                 `y=${y ? kernelText(y) : ""}`, `y-anchor=${y ? `${y.ax},${y.ay}` : ""}`];
  for (const id of ["divisor", "rounding", "mapping", "magnitude", "g-from", "border", "start", "noise",
                    "noise-amount", "seed", "rank"])
    lines.push(`${id}=${valueOf(id)}`);
  lines.push(`direction=${$("direction").checked ? 1 : 0}`);
  const otsu = $("threshold-on").checked && $("otsu").checked;
  lines.push(`threshold=${$("threshold-on").checked && !otsu ? valueOf("threshold") : ""}`);
  lines.push(`otsu=${otsu ? 1 : 0}`);
  lines.push(`zero-crossings=${$("zero-on").checked ? valueOf("zero-crossings") : ""}`);
  lines.push(`response=${$("response").checked ? 1 : 0}`);
  return lines.join("\n");
}

// ---- computing and drawing ------------------------------------------------------------------

function compute() {
  $("to-lab").setAttribute("aria-selected", String(page.mode === "lab"));
  $("to-canny").setAttribute("aria-selected", String(page.mode === "canny"));
  $("lab-controls").hidden = page.mode !== "lab";
  $("canny-controls").hidden = page.mode !== "canny";
  const error = page.mode === "lab"
    ? api.lab(setupText())
    : api.canny(Math.round(Number(valueOf("sigma")) * 10), Number(valueOf("low")), Number(valueOf("high")));
  $("message").textContent = error;
  if (error) return;  // the panes of the last setup that worked stay
  if (page.mode === "lab") {
    const chosen = api.chosenThreshold();
    if (chosen >= 0) setValue("threshold", String(chosen));
    const counts = api.histogram();
    page.histogram = counts ? counts.trim().split("\n").map(Number) : null;
  } else {
    page.histogram = null;
  }
  drawHistogram();
  drawPanes();
  if (page.pinned) {
    const pane = page.panes.find((p) => p.key === page.pinned.key);
    if (pane) explain(pane, page.pinned.x, page.pinned.y, true);
  }
}

// A number typed in Persian or Arabic digits, with either minus sign and either decimal sign (and
// the direction marks the Persian locale writes before its minus), in the digits JavaScript reads.
function western(text) {
  return String(text).trim().replace(/[\u200e\u200f\u061c\u066c]/g, "")
    .replace(/[۰-۹]/g, (d) => String(d.charCodeAt(0) - 0x06f0))
    .replace(/[٠-٩]/g, (d) => String(d.charCodeAt(0) - 0x0660)).replace(/[−‐–]/g, "-").replace(/٫/g, ".");
}

// The number fields are text, not number inputs, so that Persian shows its own digits: each keeps
// its value in Western digits, as the program reads it, and shows it in the page's language.
const NUMBER_FIELDS = new Set(["divisor", "start", "noise-amount", "seed", "threshold", "zero-crossings",
                               "sigma", "low", "high"]);

function valueOf(id) {
  return NUMBER_FIELDS.has(id) ? $(id).dataset.value : $(id).value;
}

function setValue(id, value) {
  if (!NUMBER_FIELDS.has(id)) {
    $(id).value = value;
    return;
  }
  $(id).dataset.value = String(value);
  $(id).value = digits(value);
}

// A number typed in either digits, taken as a spin box takes it: kept within the field's range and
// places. Anything that is not a number leaves the value the field had.
function typed(input) {
  const text = western(input.value);
  const n = text === "" ? NaN : Number(text);
  if (Number.isFinite(n)) {
    const scale = 10 ** Number(input.dataset.places || 0);
    const within = Math.min(Number(input.dataset.max), Math.max(Number(input.dataset.min), n));
    input.dataset.value = String(Math.round(within * scale) / scale);
  }
  input.value = digits(input.dataset.value);
}

// Digits in the page's language, as the desktop's captions write them.
function digits(text) {
  return page.lang === "fa" ? String(text).replace(/[0-9]/g, (d) => "۰۱۲۳۴۵۶۷۸۹"[d]).replace(".", "٫") : String(text);
}

// A pane's caption as the desktop's: the pipeline's with its σ, its scale and its thresholds.
function caption(key) {
  if (["gx", "gy", "g"].includes(key)) return key === "g" ? "G" : key === "gx" ? "Gx" : "Gy";
  const text = word("pane-" + key);
  if (page.mode !== "canny") return text;
  const sigma = (Math.round(Number(valueOf("sigma")) * 10) / 10).toFixed(1);
  if (key === "smoothed") return text.replace("%1", digits(sigma));
  if (key === "magnitude" || key === "thinned")
    return text.replace("%1", `\u2066\u200e${digits(255)} = ${digits(api.largestMagnitude())}\u2069`);
  if (key === "thresholds") return text.replace("%1", digits(valueOf("low"))).replace("%2", digits(valueOf("high")));
  return text;
}

function drawPanes() {
  const box = $("panes");
  const count = api.paneCount();
  const keys = [...Array(count)].map((_, i) => api.paneKey(i));
  if (keys.join() !== page.panes.map((p) => p.key).join()) {
    box.textContent = "";
    page.panes = keys.map((key, i) => makePane(key, i));
    for (const pane of page.panes) box.append(pane.figure);
  }
  page.panes.forEach((pane, i) => {
    const w = api.paneWidth(i), h = api.paneHeight(i);
    pane.canvas.width = w;
    pane.canvas.height = h;
    const at = api.paneRgba(i);
    const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, at, w * h * 4).slice();
    pane.canvas.getContext("2d").putImageData(new ImageData(bytes, w, h), 0, 0);
    pane.caption.textContent = caption(pane.key);
  });
  setZoom(page.zoom);
}

function makePane(key, index) {
  const figure = document.createElement("figure");
  const view = document.createElement("div");
  view.className = "view";
  view.tabIndex = 0;
  const canvas = document.createElement("canvas");
  canvas.dataset.role = key;
  view.append(canvas);
  // The values of the pixels in sight, written over them from 16 × on.
  const values = document.createElement("canvas");
  values.className = "values";
  values.setAttribute("aria-hidden", "true");
  const frame = document.createElement("div");
  frame.className = "frame";
  frame.append(view, values);
  const bar = document.createElement("figcaption");
  const name = document.createElement("span");
  const save = document.createElement("button");
  save.textContent = word("save");
  save.dataset.word = "save";
  save.onclick = () => savePane(key, canvas);
  bar.append(name, save);
  figure.append(bar, frame);
  const pane = { key, canvas, view, figure, caption: name, index, values };
  const pixelAt = (event) => {
    const box = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) / page.zoom), Math.floor((event.clientY - box.top) / page.zoom)];
  };
  canvas.addEventListener("pointermove", (event) => {
    if (drag || page.pinned) return;
    const [x, y] = pixelAt(event);
    explain(pane, x, y);
  });
  // The keyboard: the arrows move the pinned pixel, + and − zoom, Escape lets the pin go.
  view.addEventListener("keydown", (event) => {
    const moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    if (moves[event.key]) {
      const at = page.pinned && page.pinned.key === key ? page.pinned : { x: 0, y: 0 };
      const [dx, dy] = moves[event.key];
      const x = Math.max(0, Math.min(canvas.width - 1, at.x + (at === page.pinned ? dx : 0)));
      const y = Math.max(0, Math.min(canvas.height - 1, at.y + (at === page.pinned ? dy : 0)));
      page.pinned = { key, x, y };
      explain(pane, x, y, true);
    } else if (event.key === "+" || event.key === "-") {
      const step = ZOOMS.indexOf(page.zoom) + (event.key === "+" ? 1 : -1);
      setZoom(ZOOMS[Math.max(0, Math.min(ZOOMS.length - 1, step))]);
    } else if (event.key === "Escape") {
      page.pinned = null;
    } else {
      return;
    }
    event.preventDefault();
  });
  // Dragging pans every pane alike; the wheel with Ctrl zooms.
  let drag = null;
  // Two fingers pinch: apart by half as much again zooms in a step, together by as much out.
  const fingers = new Map();
  let pinch = null;
  const spread = () => {
    const [a, b] = [...fingers.values()];
    return Math.hypot(a.x - b.x, a.y - b.y);
  };
  view.addEventListener("pointerdown", (event) => {
    fingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (fingers.size === 2) {
      pinch = spread();
      drag = null;
      return;
    }
    drag = { x: event.clientX, y: event.clientY, left: view.scrollLeft, top: view.scrollTop, moved: false };
    try { view.setPointerCapture(event.pointerId); } catch (error) { /* a pointer no longer down */ }
  });
  const lift = (event) => {
    fingers.delete(event.pointerId);
    if (fingers.size < 2) pinch = null;
  };
  view.addEventListener("pointercancel", lift);
  view.addEventListener("pointermove", (event) => {
    if (fingers.has(event.pointerId)) fingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pinch && fingers.size === 2) {
      const now = spread(), at = ZOOMS.indexOf(page.zoom);
      if (now > pinch * 1.5 && at < ZOOMS.length - 1) { setZoom(ZOOMS[at + 1]); pinch = now; }
      else if (now < pinch / 1.5 && at > 0) { setZoom(ZOOMS[at - 1]); pinch = now; }
      return;
    }
    if (!drag) return;
    const dx = event.clientX - drag.x, dy = event.clientY - drag.y;
    if (Math.abs(dx) + Math.abs(dy) > 3) drag.moved = true;
    panAll(drag.left - dx, drag.top - dy);
  });
  view.addEventListener("pointerup", (event) => {
    lift(event);
    if (drag && !drag.moved) {  // a tap pins the pixel's explanation, a second lets it go
      const [x, y] = pixelAt(event);
      const again = page.pinned && page.pinned.key === key && page.pinned.x === x && page.pinned.y === y;
      page.pinned = again ? null : { key, x, y };
      explain(pane, x, y, !again);
    }
    drag = null;
  });
  view.addEventListener("wheel", (event) => {
    if (!event.ctrlKey) return;
    event.preventDefault();
    const step = ZOOMS.indexOf(page.zoom) + (event.deltaY < 0 ? 1 : -1);
    setZoom(ZOOMS[Math.max(0, Math.min(ZOOMS.length - 1, step))]);
  }, { passive: false });
  view.addEventListener("scroll", () => {
    if (!page.panning) panAll(view.scrollLeft, view.scrollTop);
    drawValues(pane);
  });
  return pane;
}

function panAll(left, top) {
  page.panning = true;
  for (const pane of page.panes) {
    pane.view.scrollLeft = left;
    pane.view.scrollTop = top;
  }
  page.panning = false;
}

function setZoom(zoom) {
  page.zoom = zoom;
  $("zoom").value = String(ZOOMS.indexOf(zoom));
  $("zoom-shown").textContent = `${digits(zoom)} ×`;
  for (const pane of page.panes) {
    pane.canvas.style.width = `${pane.canvas.width * zoom}px`;
    pane.canvas.style.height = `${pane.canvas.height * zoom}px`;
  }
  for (const pane of page.panes) drawValues(pane);
}

// Each pixel's value in sight, as the pane holds it, over the pixel: one number for a grey pixel,
// red, green and blue for a colour one.
function drawValues(pane) {
  const { view, values, canvas } = pane;
  values.width = view.clientWidth;
  values.height = view.clientHeight;
  const context = values.getContext("2d");
  context.clearRect(0, 0, values.width, values.height);
  const zoom = page.zoom;
  if (zoom < 16) return;
  const x0 = Math.floor(view.scrollLeft / zoom), y0 = Math.floor(view.scrollTop / zoom);
  const x1 = Math.min(canvas.width, Math.ceil((view.scrollLeft + view.clientWidth) / zoom));
  const y1 = Math.min(canvas.height, Math.ceil((view.scrollTop + view.clientHeight) / zoom));
  if (x1 <= x0 || y1 <= y0) return;
  const held = canvas.getContext("2d").getImageData(x0, y0, x1 - x0, y1 - y0).data;
  context.textAlign = "center";
  context.textBaseline = "middle";
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const at = ((y - y0) * (x1 - x0) + (x - x0)) * 4;
      const [r, g, b] = [held[at], held[at + 1], held[at + 2]];
      const left = x * zoom - view.scrollLeft + zoom / 2, top = y * zoom - view.scrollTop + zoom / 2;
      context.fillStyle = Math.max(r, g, b) < 128 ? "#fff" : "#000";
      if (r === g && g === b) {
        context.font = `${zoom / 2.6}px sans-serif`;
        context.fillText(digits(r), left, top);
      } else {
        context.font = `${zoom / 3.6}px sans-serif`;
        [r, g, b].forEach((v, i) => context.fillText(digits(v), left, top + (i - 1) * zoom / 3.2));
      }
    }
}

function explain(pane, x, y, pinned = false) {
  const text = api.pixel(pane.index, x, y);
  if (!text) return;
  $("explanation").textContent = `${caption(pane.key)} (${x}, ${y})\n${text}`;
  $("explanation").toggleAttribute("data-pinned", pinned);
}

function download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function savePane(key, canvas) {
  canvas.toBlob((blob) => download(blob, `${key}.png`), "image/png");
}

// ---- setup files, in the desktop's format -----------------------------------------------------

// The value with its objects' keys in order, as the desktop writes them.
function sorted(value) {
  if (Array.isArray(value) || value === null || typeof value !== "object") return value;
  return Object.fromEntries(Object.keys(value).sort().map((key) => [key, sorted(value[key])]));
}

function kernelJson(kernel) {
  return { anchor: [kernel.ax, kernel.ay], height: kernel.rows.length, weights: kernel.rows.flat(),
           width: kernel.rows[0].length };
}

function setupJson() {
  let setup;
  if (page.mode === "canny") {
    setup = { canny: { high: Number(valueOf("high")), low: Number(valueOf("low")),
                       sigma: Math.round(Number(valueOf("sigma")) * 10) / 10 }, "edgelab-setup": 1 };
  } else {
    const otsu = $("threshold-on").checked && $("otsu").checked;
    setup = {
      "edgelab-setup": 1, kernel: kernelJson($("kernel-x").kernel), divisor: Number(valueOf("divisor")),
      rounding: $("rounding").value, mapping: $("mapping").value, magnitude: $("magnitude").value,
      "g-from": $("g-from").value, border: $("border").value, start: Number(valueOf("start")),
      noise: { kind: $("noise").value, amount: Number(valueOf("noise-amount")), seed: Number(valueOf("seed")) },
      direction: $("direction").checked,
      threshold: otsu ? "otsu" : $("threshold-on").checked ? Number(valueOf("threshold")) : null,
    };
    if ($("pair").checked) setup["kernel-y"] = kernelJson($("kernel-y").kernel);
    if ($("rank").value) setup.rank = $("rank").value;
    if ($("zero-on").checked) setup["zero-crossings"] = Number(valueOf("zero-crossings"));
    if ($("response").checked) setup.response = true;
  }
  if (page.picture !== "own") setup.picture = page.picture;
  return JSON.stringify(sorted(setup), null, 4) + "\n";
}

function kernelLines(kernel, key) {
  const rows = [];
  for (let y = 0; y < kernel.height; ++y) rows.push(kernel.weights.slice(y * kernel.width, (y + 1) * kernel.width).join(" "));
  return [`${key}=${rows.join("; ")}`, `${key}-anchor=${kernel.anchor.join(",")}`];
}

// A setup file opened: the lab's or the pipeline's, whichever it holds. One that cannot be used is
// told in the desktop's words, and the page stays as it was.
function openSetup(text, name) {
  const refuse = (why) => {
    $("message").textContent = word("cannot-open-setup").replace("%1", name).replace("%2", why);
  };
  let o;
  try {
    o = JSON.parse(text);
  } catch (error) {
    refuse(word("not-json").replace("%1", error.message));
    return;
  }
  if (!o || typeof o !== "object" || !("edgelab-setup" in o)) { refuse(word("not-a-setup")); return; }
  const before = { mode: page.mode, setup: setupText(), sigma: valueOf("sigma"), low: valueOf("low"),
                   high: valueOf("high"), preset: $("preset").value };
  let fault = "";
  try {
    if (o.canny && !o.kernel) {
      page.mode = "canny";
      setValue("sigma", String(o.canny.sigma));
      setValue("low", String(o.canny.low));
      setValue("high", String(o.canny.high));
    } else {
      page.mode = "lab";
      const n = o.noise || {};
      const lines = [...kernelLines(o.kernel, "x"), ...(o["kernel-y"] ? kernelLines(o["kernel-y"], "y") : ["y=", "y-anchor="]),
        `divisor=${o.divisor}`, `rounding=${o.rounding}`, `mapping=${o.mapping}`, `magnitude=${o.magnitude}`,
        `g-from=${o["g-from"]}`, `border=${o.border}`, `start=${o.start}`, `noise=${n.kind}`,
        `noise-amount=${n.amount}`, `seed=${n.seed}`, `direction=${o.direction ? 1 : 0}`,
        `threshold=${o.threshold === "otsu" || o.threshold === null || o.threshold === undefined ? "" : o.threshold}`,
        `otsu=${o.threshold === "otsu" ? 1 : 0}`, `rank=${o.rank || ""}`,
        `zero-crossings=${o["zero-crossings"] === undefined ? "" : o["zero-crossings"]}`,
        `response=${o.response ? 1 : 0}`];
      fault = api.lab(lines.join("\n"));  // tried before any control changes
      if (!fault) { showSetup(lines.join("\n")); $("preset").value = ""; }
    }
  } catch (error) {
    fault = word("not-a-setup");
  }
  if (!fault && page.mode === "canny")
    fault = api.canny(Math.round(Number(valueOf("sigma")) * 10), Number(valueOf("low")), Number(valueOf("high")));
  if (fault) {
    page.mode = before.mode;
    setValue("sigma", before.sigma); setValue("low", before.low); setValue("high", before.high);
    compute();
    refuse(fault);
    return;
  }
  if (typeof o.picture === "string" && page.patterns.some((p) => p.name === o.picture)) {
    page.picture = o.picture;
    api.usePattern(page.picture);
  }
  labelControls();
  compute();
}

// ---- the histogram the threshold reads ------------------------------------------------------

function drawHistogram() {
  $("histogram-box").hidden = !page.histogram;
  if (!page.histogram) return;
  const canvas = $("histogram"), context = canvas.getContext("2d");
  context.clearRect(0, 0, canvas.width, canvas.height);
  const tallest = Math.max(1, ...page.histogram);
  context.fillStyle = "#557";
  page.histogram.forEach((count, v) => {
    const bar = Math.ceil((count / tallest) * canvas.height);
    context.fillRect(v, canvas.height - bar, 1, bar);
  });
  context.fillStyle = "#c33";
  context.fillRect(Number(valueOf("threshold")), 0, 1, canvas.height);
}

function histogramControl() {
  const canvas = $("histogram");
  let dragging = false;
  const move = (event) => {
    const box = canvas.getBoundingClientRect();
    const t = Math.max(0, Math.min(255, Math.floor(((event.clientX - box.left) / box.width) * 256)));
    setValue("threshold", String(t));
    $("otsu").checked = false;
    drawHistogram();
  };
  canvas.addEventListener("pointerdown", (event) => { dragging = true; canvas.setPointerCapture(event.pointerId); move(event); });
  canvas.addEventListener("pointermove", (event) => { if (dragging) move(event); });
  canvas.addEventListener("pointerup", () => { if (dragging) { dragging = false; edited(); } });
  canvas.addEventListener("keydown", (event) => {
    const step = { ArrowLeft: -1, ArrowRight: 1 }[event.key];
    if (!step) return;
    setValue("threshold", String(Math.max(0, Math.min(255, Number(valueOf("threshold")) + step))));
    $("otsu").checked = false;
    edited();
  });
}

// ---- the learner's own picture --------------------------------------------------------------

async function openPicture(file) {
  // The desktop's one line where a picture cannot be used; the page keeps its own.
  const refuse = (why) => {
    $("message").textContent = word("cannot-open").replace("%1", file.name).replace("%2", why);
  };
  if (file.size === 0) { refuse(word("empty")); return; }
  let bitmap;
  try {
    // Upright as the photograph's EXIF orientation says, and its bytes as the file holds them, as
    // the desktop reads them: not converted by a colour profile the file may carry.
    bitmap = await createImageBitmap(file, { imageOrientation: "from-image", colorSpaceConversion: "none" });
  } catch (error) {
    refuse(word("not-a-picture").replace("%1", "PNG, JPEG, GIF, BMP, WebP"));
    return;
  }
  const w = bitmap.width, h = bitmap.height;
  const room = api.pictureRoom(w, h);
  if (!room) {
    refuse(word("too-large").replace("%1", digits(w)).replace("%2", digits(h)).replace("%3", digits(LARGEST_MEGAPIXELS)));
    return;
  }
  const canvas = document.createElement("canvas");
  canvas.width = w;
  canvas.height = h;
  const context = canvas.getContext("2d", { willReadFrequently: true });
  // Transparency laid on white, as the desktop lays it.
  context.fillStyle = "#fff";
  context.fillRect(0, 0, w, h);
  context.drawImage(bitmap, 0, 0);
  Module.HEAPU8.set(context.getImageData(0, 0, w, h).data, room);
  api.usePicture();
  $("message").textContent = "";
  page.picture = "own";
  labelControls();
  compute();
}

// ---- language -------------------------------------------------------------------------------

function setLanguage(lang) {
  page.lang = lang;
  api.language(lang);
  document.documentElement.lang = lang;
  document.documentElement.dir = lang === "fa" ? "rtl" : "ltr";
  $("language").value = lang;
  labelControls();
  if (!$("explanation").textContent) $("explanation").textContent = word("hover");
  for (const pane of page.panes) pane.caption.textContent = caption(pane.key);
}
