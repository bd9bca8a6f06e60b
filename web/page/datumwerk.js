// Datumwerk's page: reads the fields, asks the WebAssembly module the same
// questions the command line answers (AnswerQuestion) and shows the answers.
// Nothing is computed here that the module computes.
"use strict";

// --- The module -----------------------------------------------------------

const utf8 = new TextEncoder();
const fromUtf8 = new TextDecoder();

// The little of WASI that the C library asks for: no environment, no files.
function wasiImports(memory) {
  const badFile = 8;
  return {
    environ_sizes_get(count, size) {
      const view = new DataView(memory().buffer);
      view.setUint32(count, 0, true);
      view.setUint32(size, 0, true);
      return 0;
    },
    environ_get() { return 0; },
    clock_time_get(_id, _precision, time) {
      new DataView(memory().buffer).setBigUint64(time, BigInt(Date.now()) * 1000000n, true);
      return 0;
    },
    fd_write(_fd, vectors, count, written) {
      const view = new DataView(memory().buffer);
      let total = 0;
      for (let i = 0; i < count; ++i) total += view.getUint32(vectors + 8 * i + 4, true);
      view.setUint32(written, total, true);
      return 0;
    },
    fd_close() { return badFile; },
    fd_seek() { return badFile; },
    proc_exit(code) { throw new Error("Datumwerk beendet (" + code + ")"); },
  };
}

// One instance answers until a throw stops it; the next question gets a fresh one.
class Rechner {
  constructor(module) {
    this.module = module;
    this.instance = null;
    this.thrown = null;
  }

  start() {
    const memory = () => this.instance.exports.memory;
    const imports = {
      datumwerk: { thrown: (text, size) => { this.thrown = this.text(text, size); } },
      wasi_snapshot_preview1: wasiImports(memory),
    };
    this.instance = new WebAssembly.Instance(this.module, imports);
    this.instance.exports._initialize();
  }

  text(at, size) {
    return fromUtf8.decode(new Uint8Array(this.instance.exports.memory.buffer, at, size));
  }

  // {status, type, bytes, text}; a throw in the module is a bad question.
  ask(path, query, body = new Uint8Array()) {
    if (!this.instance) this.start();
    const e = this.instance.exports;
    const parts = [utf8.encode(path), utf8.encode(query), body];
    const buffers = parts.map((part) => {
      const at = e.buffer(part.length);
      new Uint8Array(e.memory.buffer, at, part.length).set(part);
      return at;
    });
    try {
      const answer = e.answer(buffers[0], parts[0].length, buffers[1], parts[1].length, buffers[2], parts[2].length);
      const bytes = new Uint8Array(e.memory.buffer, e.body(answer), e.body_size(answer)).slice();
      const result = {
        status: e.status(answer),
        type: this.text(e.content_type(answer), e.content_type_size(answer)),
        bytes,
      };
      e.delete_answer(answer);
      buffers.forEach((at) => e.release(at));
      return result;
    } catch (error) {
      if (!(error instanceof WebAssembly.RuntimeError) || this.thrown === null) throw error;
      const message = this.thrown;
      this.thrown = null;
      this.instance = null;
      return { status: 400, type: "application/json", bytes: utf8.encode(JSON.stringify({ fehler: message })) };
    }
  }
}

async function loadModule() {
  const inlined = document.getElementById("datumwerk-modul");
  if (inlined) {
    const base64 = inlined.textContent.trim();
    let bytes;
    if (Uint8Array.fromBase64) {
      bytes = Uint8Array.fromBase64(base64);
    } else {
      const text = atob(base64);
      bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    }
    return new Rechner(await WebAssembly.compile(bytes));
  }
  const response = await fetch("datumwerk.wasm");
  if (!response.ok) throw new Error("datumwerk.wasm: " + response.status);
  return new Rechner(await WebAssembly.compile(await response.arrayBuffer()));
}

// --- Questions ------------------------------------------------------------

function query(values) {
  return Object.entries(values)
    .filter(([, value]) => value !== undefined && value !== "")
    .map(([name, value]) => encodeURIComponent(name) + "=" + encodeURIComponent(value))
    .join("&");
}

function json(answer) {
  const value = JSON.parse(fromUtf8.decode(answer.bytes));
  return answer.status === 200 ? { value } : { error: value.fehler };
}

const $ = (id) => document.getElementById(id);
const germanNumber = (n) => String(n).replace(".", ",");
const germanDate = (iso) => iso.split("-").reverse().join(".");

// --- State: the fields, the address and the stored settings ---------------

const storedKey = "datumwerk.kalender";
const settingFields = ["woche", "frei", "halb", "ort"];
const days = ["Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"];

function weekText() {
  const ticked = days.filter((day) => $("woche-" + day).checked);
  return ticked.join(",");
}

function setWeek(text) {
  const chosen = text === undefined || text === "" ? days.slice(0, 5) : text.split(",");
  for (const day of days) $("woche-" + day).checked = chosen.includes(day);
}

function settings() {
  const week = weekText();
  return { woche: week === "Mo,Di,Mi,Do,Fr" ? "" : week, frei: $("frei").value.trim(), halb: $("halb").value.trim(), ort: $("ort").value.trim() };
}

function question() {
  return { von: $("von").value.trim(), bis: $("bis").value.trim(), regeln: $("regeln").value };
}

function calendarQuery() {
  const own = settings();
  return { regeln: $("regeln").value, woche: own.woche || weekText(), frei: own.frei, halb: own.halb };
}

// The address holds the question, so that a link opens the same answer.
function writeAddress(push) {
  const values = { ...question(), ...settings(), region: selectedCode || "" };
  const hash = "#" + query(values);
  if (hash === location.hash) return;
  if (push) history.pushState(null, "", hash);
  else history.replaceState(null, "", hash);
}

function readAddress() {
  const values = {};
  for (const part of location.hash.replace(/^#/, "").split("&")) {
    if (!part) continue;
    const at = part.indexOf("=");
    try {
      values[decodeURIComponent(part.slice(0, at < 0 ? part.length : at))] = at < 0 ? "" : decodeURIComponent(part.slice(at + 1));
    } catch {
      // A broken escape in a hand-made link: that value is left out.
    }
  }
  return values;
}

function storeSettings() {
  try {
    localStorage.setItem(storedKey, JSON.stringify(settings()));
  } catch {
    // Storage off (private window, file:// in some browsers): nothing is remembered.
  }
}

function storedSettings() {
  try {
    return JSON.parse(localStorage.getItem(storedKey) || "{}") || {};
  } catch {
    return {};
  }
}

function applyValues(values) {
  if (values.von !== undefined) $("von").value = values.von;
  if (values.bis !== undefined) $("bis").value = values.bis;
  if (values.regeln === "gesetzlich" || values.regeln === "klassisch") $("regeln").value = values.regeln;
  setWeek(values.woche);
  $("frei").value = values.frei || "";
  $("halb").value = values.halb || "";
  $("ort").value = values.ort || "";
  selectedCode = values.region || null;
}

// --- Showing answers ------------------------------------------------------

let rechner = null;
let selectedCode = null;
let lastCount = null;

function showError(fieldIds, message) {
  // The message names the bad value: it goes to the field holding it.
  let target = null;
  for (const id of fieldIds) {
    const value = id === "woche" ? weekText() : $(id).value.trim();
    if (message && value !== "" && message.includes("„" + value + "“")) target = id;
  }
  for (const id of fieldIds) {
    const field = id === "woche" ? $("woche") : $(id);
    const shown = message && (id === target || (target === null && id === fieldIds[fieldIds.length - 1]));
    $(id + "-fehler").textContent = shown ? message : "";
    if (id !== "woche") field.setAttribute("aria-invalid", shown ? "true" : "false");
  }
}

function settingError(message) {
  const owner = message && message.match(/^(--)?(woche|frei|halb|ort|region)\b/i);
  for (const id of settingFields) $(id + "-fehler").textContent = "";
  if (!message) return false;
  for (const id of settingFields) {
    const value = id === "woche" ? weekText() : $(id).value.trim();
    if ((owner && owner[2].toLowerCase() === id) || (value !== "" && message.includes("„" + value + "“"))) {
      $(id + "-fehler").textContent = message;
      return true;
    }
  }
  return false;
}

function recount(event) {
  const asked = { ...question(), ...calendarQuery() };
  const answer = json(rechner.ask("/v1/arbeitstage", query(asked)));
  const settled = !event || event.type !== "input";
  if (answer.error) {
    if (settled && !settingError(answer.error)) showError(["von", "bis"], answer.error);
    if (settled) $("fehler").textContent = answer.error;
    return;
  }
  showError(["von", "bis"], "");
  settingError("");
  $("fehler").textContent = "";
  const count = answer.value;
  lastCount = count;
  $("von-kalender").value = count.von;
  $("bis-kalender").value = count.bis;
  const place = placeCount(asked);
  renderCount(count, place);
  // When the first result is on screen, for scripts/compare-web.
  if (performance.getEntriesByName("datumwerk-ergebnis").length === 0)
    requestAnimationFrame(() => performance.mark("datumwerk-ergebnis"));
  writeAddress(event && event.type === "change");
  showListing();
  refreshDeadline();
}

// The place of the settings, counted alone for its own line.
function placeCount(asked) {
  const place = $("ort").value.trim();
  if (!place) return null;
  const answer = json(rechner.ask("/v1/arbeitstage", query({ ...asked, nur: place })));
  // A place's line has no number; a region named here has one.
  const line = answer.error ? null : answer.value.regionen.find((area) => area.nummer === undefined);
  const found = line && areas.find((area) => area.code === line.code);
  if (!found) {
    $("ort-fehler").textContent = answer.error || "Der Ort „" + place + "“ ist keiner der Orte mit eigenen Feiertagen";
    return null;
  }
  return { ...line, region: found.region };
}

function renderCount(count, place) {
  const body = $("tabelle").tBodies[0];
  const rows = [];
  for (const region of count.regionen) {
    rows.push(row(region, false));
    if (place && place.region === region.nummer) rows.push(row(place, true));
  }
  body.replaceChildren(...rows);
  $("tabelle-titel").textContent = "Arbeitstage vom " + germanDate(count.von) + " bis " + germanDate(count.bis) + " (" + count.regeln + ")";
  $("zusammenfassung").textContent = germanNumber(count.wochentage) + " Tage in der Arbeitswoche vom " + germanDate(count.von) + " bis " + germanDate(count.bis);
  let focusable = body.querySelector('tr[aria-selected="true"]') || body.rows[0];
  if (focusable) focusable.tabIndex = 0;
}

function row(area, isPlace) {
  const tr = document.createElement("tr");
  tr.dataset.code = area.code;
  tr.tabIndex = -1;
  if (isPlace) tr.className = "ort";
  tr.setAttribute("aria-selected", area.code === selectedCode ? "true" : "false");
  const cells = [area.name, area.code, germanNumber(area.arbeitstage), germanNumber(area.feiertage_in_der_woche)];
  cells.forEach((text, i) => {
    const cell = document.createElement(i === 0 ? "th" : "td");
    if (i === 0) cell.scope = "row";
    if (i >= 2) cell.className = "zahl";
    cell.textContent = text;
    tr.appendChild(cell);
  });
  return tr;
}

function selectRow(tr, push) {
  selectedCode = tr.dataset.code;
  for (const other of $("tabelle").tBodies[0].rows) {
    other.setAttribute("aria-selected", other === tr ? "true" : "false");
    other.tabIndex = other === tr ? 0 : -1;
  }
  showListing();
  writeAddress(push);
}

function showListing() {
  const table = $("feiertage-tabelle");
  if (!selectedCode) {
    table.hidden = true;
    $("ics").disabled = true;
    return;
  }
  const answer = json(rechner.ask("/v1/feiertage", query({ ...question(), region: selectedCode, format: "json" })));
  if (answer.error) {
    $("feiertage-hinweis").textContent = answer.error;
    table.hidden = true;
    $("ics").disabled = true;
    return;
  }
  const listing = answer.value;
  $("feiertage-titel").textContent = "Feiertage: " + listing.region.name;
  $("feiertage-caption").textContent = "Feiertage in " + listing.region.name + " vom " + germanDate(listing.von) + " bis " + germanDate(listing.bis);
  $("feiertage-hinweis").textContent = listing.feiertage.length === 0 ? "Keine Feiertage in dieser Spanne." : "";
  const rows = listing.feiertage.map((day) => {
    const tr = document.createElement("tr");
    for (const text of [germanDate(day.datum), day.wochentag, day.name]) {
      const td = document.createElement("td");
      td.textContent = text;
      tr.appendChild(td);
    }
    return tr;
  });
  table.tBodies[0].replaceChildren(...rows);
  table.hidden = false;
  $("ics").disabled = false;
}

function refreshDeadline() {
  const start = $("frist-von").value.trim() || $("von").value.trim();
  const n = $("frist-n").value.trim();
  const region = $("frist-region").value.trim();
  if (!start || !n) return;
  const answer = json(rechner.ask("/v1/frist", query({ von: start, n, region, ...calendarQuery() })));
  if (answer.error) {
    $("frist-ergebnis").textContent = "";
    $("frist-weg").textContent = "";
    $("frist-fehler").textContent = answer.error;
    return;
  }
  $("frist-fehler").textContent = "";
  const line = answer.value.regionen[0];
  $("frist-ergebnis").textContent = line.name + ": " + germanDate(line.datum) + " " + line.wochentag;
  // The days stepped over belong to one region or place.
  const way = region ? rechner.ask("/v1/fristweg", query({ von: start, n, region, ...calendarQuery() })) : null;
  $("frist-weg").textContent = way && way.status === 200 ? fromUtf8.decode(way.bytes) : "";
}

function showYearPlan(event) {
  if (event) event.preventDefault();
  const answer = json(rechner.ask("/v1/jahresplan", query({ jahr: $("jahr-zahl").value.trim(), region: $("jahr-region").value.trim(), ...calendarQuery() })));
  $("jahr-fehler").textContent = answer.error || "";
  $("drucken").disabled = Boolean(answer.error);
  $("jahresplan").replaceChildren(...(answer.error ? [] : [yearPlanTable(answer.value)]));
}

const monthNames = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
  "Oktober", "November", "Dezember"];

// The year plan's months side by side, a row per day of the month, as the
// command line's year page shows it.
function yearPlanTable(plan) {
  const figure = document.createElement("figure");
  figure.className = "jahresplan";
  const caption = document.createElement("figcaption");
  caption.textContent = "Jahreskalender " + plan.jahr + " · " + plan.region.name + " (" + plan.regeln + ") · " +
    germanNumber(plan.arbeitstage) + " Arbeitstage, " + germanNumber(plan.feiertage_in_der_woche) +
    " Feiertage in der Arbeitswoche";
  figure.appendChild(caption);
  const months = monthNames.map(() => []);
  for (const day of plan.tage) months[Number(day.datum.slice(5, 7)) - 1].push(day);
  const table = document.createElement("table");
  const head = table.createTHead().insertRow();
  for (const name of monthNames) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = name;
    head.appendChild(th);
  }
  const body = table.createTBody();
  for (let i = 0; i < 31; ++i) {
    const tr = body.insertRow();
    for (const month of months) {
      const td = tr.insertCell();
      const day = month[i];
      if (!day) continue;
      td.textContent = day.datum.slice(8) + " " + day.wochentag + (day.feiertage.length ? " " + day.feiertage.join(", ") : "");
      td.className = day.feiertage.length ? "tag-feiertag" : day.eigener_freier_tag ? "tag-frei"
        : !day.in_der_arbeitswoche ? "tag-wochenende" : day.halber_tag ? "tag-halb" : "";
      if (day.feiertage.length) td.title = day.feiertage.join(", ");
    }
  }
  figure.appendChild(table);
  return figure;
}

// --- Downloads ------------------------------------------------------------

function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

function downloadCsv() {
  const answer = rechner.ask("/v1/arbeitstage", query({ ...question(), ...calendarQuery(), format: "csv", trennzeichen: ";", bom: "ja" }));
  if (answer.status !== 200) return void ($("fehler").textContent = json(answer).error);
  download(answer.bytes, "arbeitstage.csv", "text/csv");
}

function downloadIcs() {
  const answer = rechner.ask("/v1/feiertage", query({ ...question(), region: selectedCode, format: "ics" }));
  if (answer.status !== 200) return void ($("feiertage-hinweis").textContent = json(answer).error);
  download(answer.bytes, "feiertage-" + selectedCode + ".ics", "text/calendar");
}

async function countBatch() {
  const file = $("stapel").files[0];
  $("stapel-ergebnis").textContent = "";
  $("stapel-fehler").textContent = "";
  if (!file) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const answer = rechner.ask("/v1/batch", query(calendarQuery()), bytes);
  if (answer.status !== 200) {
    $("stapel-fehler").textContent = json(answer).error;
    return;
  }
  const name = file.name.replace(/\.csv$/i, "") + "-ergebnis.csv";
  download(answer.bytes, name, "text/csv");
  $("stapel-ergebnis").textContent = file.name + " gezählt: " + name + " wird heruntergeladen.";
}

// --- Keyboard in the table --------------------------------------------------

function tableKeys(event) {
  const tr = event.target.closest("tr");
  if (!tr || tr.parentElement.tagName !== "TBODY") return;
  const rows = Array.from(tr.parentElement.rows);
  const at = rows.indexOf(tr);
  const moves = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: rows.length - 1, PageDown: at + 10, PageUp: at - 10 };
  if (event.key === "Enter" || event.key === " ") {
    event.preventDefault();
    selectRow(tr, true);
  } else if (event.key in moves) {
    event.preventDefault();
    const next = rows[Math.max(0, Math.min(rows.length - 1, moves[event.key]))];
    for (const other of rows) other.tabIndex = other === next ? 0 : -1;
    next.focus();
    selectRow(next, false);
  }
}

// --- Start ------------------------------------------------------------------

function buildWeek() {
  const box = $("woche");
  for (const day of days) {
    const label = document.createElement("label");
    const input = document.createElement("input");
    input.type = "checkbox";
    input.id = "woche-" + day;
    label.append(input, " " + day);
    box.appendChild(label);
  }
}

// The regions and places, for the fields that take one.
let areas = [];

function fillAreas() {
  const answer = json(rechner.ask("/v1/regionen", ""));
  if (answer.error) return;
  areas = [...answer.value.regionen, ...(answer.value.orte || [])];
  $("gebiete").replaceChildren(...areas.map((area) => {
    const option = document.createElement("option");
    option.value = area.code;
    option.label = area.name;
    return option;
  }));
}

function settingsChanged(event) {
  storeSettings();
  recount(event);
}

function resetSettings() {
  try {
    localStorage.removeItem(storedKey);
  } catch {
    // Nothing was stored.
  }
  applyValues({ ...question(), region: selectedCode || "" });
  recount({ type: "change" });
}

async function start() {
  buildWeek();
  try {
    rechner = await loadModule();
    rechner.start();
  } catch (error) {
    $("laden").textContent = "Datumwerk kann in diesem Browser nicht rechnen: " + error.message;
    return;
  }
  const address = readAddress();
  const year = new Date().getFullYear();
  applyValues({ von: "01.01." + year, bis: "31.12." + year, ...storedSettings(), ...address });
  $("jahr-zahl").value = String(year);
  fillAreas();
  $("laden").hidden = true;
  document.querySelector("main").hidden = false;
  recount();

  for (const id of ["von", "bis"]) {
    $(id).addEventListener("input", recount);
    $(id).addEventListener("change", recount);
    $(id + "-kalender").addEventListener("change", () => {
      if ($(id + "-kalender").value) $(id).value = $(id + "-kalender").value;
      recount({ type: "change" });
    });
  }
  $("regeln").addEventListener("change", recount);
  $("frage").addEventListener("submit", (event) => { event.preventDefault(); recount({ type: "change" }); });
  $("kalender").addEventListener("submit", (event) => event.preventDefault());
  $("kalender").addEventListener("change", settingsChanged);
  $("zuruecksetzen").addEventListener("click", resetSettings);
  $("frist").addEventListener("input", refreshDeadline);
  $("frist").addEventListener("submit", (event) => { event.preventDefault(); refreshDeadline(); });
  $("jahr").addEventListener("submit", showYearPlan);
  $("drucken").addEventListener("click", () => window.print());
  $("csv").addEventListener("click", downloadCsv);
  $("ics").addEventListener("click", downloadIcs);
  $("stapel").addEventListener("change", countBatch);
  const body = $("tabelle").tBodies[0];
  body.addEventListener("click", (event) => { const tr = event.target.closest("tr"); if (tr) selectRow(tr, true); });
  body.addEventListener("keydown", tableKeys);
  window.addEventListener("popstate", () => {
    applyValues({ ...storedSettings(), ...readAddress() });
    recount();
  });
}

start();
