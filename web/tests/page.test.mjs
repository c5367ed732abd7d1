// The page in headless Chromium, held like a phone (390 x 844 CSS pixels at a pixel ratio of 3,
// touch): what the first frame shows, steering with a finger, PLAY, saved progress across a
// reload and when the page is hidden. The page is served by the same static server that
// `bash scripts/play.sh --web` uses.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import path from "node:path";
import net from "node:net";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { chromiumPath, chromiumArgs } from "./browser.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = path.join(root, "build/web/site");
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let server, browser, origin;

async function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.listen(0, "127.0.0.1", () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

before(async () => {
  const port = await freePort();
  origin = `http://127.0.0.1:${port}`;
  server = spawn(process.execPath, [path.join(root, "web/node_modules/http-server/bin/http-server"), site,
                                    "-a", "127.0.0.1", "-p", String(port), "-c-1", "--silent"], { stdio: "ignore" });
  for (let i = 0; i < 100; ++i) {
    try { await fetch(origin + "/index.html"); break; } catch { await new Promise((r) => setTimeout(r, 100)); }
  }
  browser = await chromium.launch({ executablePath: chromiumPath(), args: chromiumArgs(), headless: true });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// Opens the page with the game's flags and waits for its first frame.
async function open(context, args = "") {
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  await page.goto(`${origin}/index.html${args ? "?args=" + encodeURIComponent(args) : ""}`);
  await page.waitForFunction(() => globalThis.skiffFirstFrameAt !== undefined, null, { timeout: 60000 });
  return { page, lines };
}

const describe = (page) => page.evaluate(() => JSON.parse(globalThis.skiffGame.UTF8ToString(globalThis.skiffGame._skiff_describe())));
const frames = (page, n) => page.evaluate((n) => new Promise((done) => {
  const step = () => (n-- <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);
const waitFor = async (what, check, ms = 20000) => {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`waited in vain for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
};

// The canvas's pixels in CSS-pixel rectangles, as shares of colour kinds.
async function shares(page, rects) {
  return page.evaluate((rects) => {
    const canvas = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = canvas.width; copy.height = canvas.height;
    const g = copy.getContext("2d");
    g.drawImage(canvas, 0, 0);
    const sx = canvas.width / canvas.clientWidth, sy = canvas.height / canvas.clientHeight;
    return rects.map((r) => {
      const d = g.getImageData(Math.round(r.x * sx), Math.round(r.y * sy), Math.max(1, Math.round(r.w * sx)), Math.max(1, Math.round(r.h * sy))).data;
      let sea = 0, wood = 0, light = 0;  // light: pale greys and whites
      const n = d.length / 4;
      for (let i = 0; i < d.length; i += 4) {
        const [R, G, B] = [d[i], d[i + 1], d[i + 2]];
        if (B > R + 25 && B >= G - 10 && B > 70) sea++;
        if (R > B + 30 && R >= G && G > B) wood++;
        if (R > 110 && G > 140 && B > 160) light++;  // pale: the stick, foam, text
      }
      return { sea: sea / n, wood: wood / n, light: light / n };
    });
  }, rects);
}

async function touchDrag(page, from, to, steps = 30) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }) });
    await frames(page, 2);
  }
  return cdp;
}

const tap = (page, button) => page.touchscreen.tap(button.rect.x + button.rect.w / 2, button.rect.y + button.rect.h / 2);
const button = (page, caption) => waitFor(`the ${caption} button`, async () => (await describe(page)).buttons.find((b) => b.caption === caption));
const SEA_ABOVE = { x: 20, y: 120, w: 350, h: 150 };   // open water above the raft, under the top bar
const MIDDLE = { x: 170, y: 395, w: 50, h: 50 };       // the raft at the picture's centre

test("the first frame of play shows the sea with the raft in the middle", async () => {
  const context = await browser.newContext(PHONE);
  try {
    const { page, lines } = await open(context, "--scene Level --seed 1");
    const offer = (await describe(page)).buttons.find((b) => b.caption === "no thanks");
    if (offer) await tap(page, offer);
    await tap(page, await button(page, "play"));
    await waitFor("the stage to start", () => lines.find((l) => l.includes("stage started")));
    await frames(page, 1);
    const [sea, middle] = await shares(page, [SEA_ABOVE, MIDDLE]);
    assert.ok(sea.sea > 0.6, `the sea fills the water above the raft (${sea.sea.toFixed(2)})`);
    assert.ok(middle.wood > 0.3, `the raft's boards lie in the middle (${middle.wood.toFixed(2)})`);
    await page.screenshot({ path: path.join(root, "build/web/first-frame.png") });
  } finally {
    await context.close();
  }
});

test("a finger dragged on the stick sails the raft", async () => {
  const context = await browser.newContext(PHONE);
  try {
    const { page } = await open(context, "--seed 1");
    await tap(page, await button(page, "ok"));
    const before = await waitFor("the stick", async () => { const v = await describe(page); return v.stick && v; });
    assert.ok(before.afloat);
    const centre = { x: before.stick.x + before.stick.w / 2, y: before.stick.y + before.stick.h / 2 };
    const cdp = await touchDrag(page, centre, { x: centre.x, y: centre.y - 60 });
    await frames(page, 60);
    const during = await describe(page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    const moved = Math.hypot(during.player.x - before.player.x, during.player.z - before.player.z);
    assert.ok(moved > 1, `the raft sailed ${moved.toFixed(2)} units`);
  } finally {
    await context.close();
  }
});

test("a tap on PLAY starts the stage, with the raft in the middle and the stick below it", async () => {
  const context = await browser.newContext(PHONE);
  try {
    const { page, lines } = await open(context, "--scene Level --seed 1");
    // The starter offer greets a new player first.
    const offer = (await describe(page)).buttons.find((b) => b.caption === "no thanks");
    if (offer) await tap(page, offer);
    const play = await button(page, "play");
    assert.ok(!lines.some((l) => l.includes("stage started")), "no stage before the tap");
    await tap(page, play);
    await waitFor("the stage to start", () => lines.find((l) => l.includes("stage started: level 1, stage 1/")));
    await frames(page, 30);
    const view = await describe(page);
    assert.ok(view.stick, "the stick is shown");
    const ring = { x: view.stick.x + view.stick.w / 2 - 70, y: view.stick.y + view.stick.h / 2 - 70, w: 140, h: 140 };
    await page.screenshot({ path: path.join(root, "build/web/stage.png") });
    const [sea, middle, stick] = await shares(page, [SEA_ABOVE, MIDDLE, ring]);
    assert.ok(sea.sea > 0.6, `the sea around the raft (${sea.sea.toFixed(2)})`);
    assert.ok(middle.wood > 0.3, `the raft in the middle (${middle.wood.toFixed(2)})`);
    assert.ok(stick.light > 0.05, `the stick's ring and knob (${stick.light.toFixed(2)})`);
  } finally {
    await context.close();
  }
});

// The record as the browser stores it (IndexedDB, under the data folder's name).
const storedPreferences = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open("/save");
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null);
    const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/save/preferences.xml");
    get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
    get.onerror = () => reject(get.error);
  };
}));
const firstEntered = (text) => /firstEnteredgame&gt;([^&]+)&lt;/.exec(text || "")?.[1];

test("the saved record is still there after a reload", async () => {
  const context = await browser.newContext(PHONE);
  try {
    const { page, lines } = await open(context, "--scene Level");
    const stored = await waitFor("the record in IndexedDB", async () => firstEntered(await storedPreferences(page)));
    await page.reload();
    await page.waitForFunction(() => globalThis.skiffFirstFrameAt !== undefined, null, { timeout: 60000 });
    await frames(page, 10);
    const inGame = await page.evaluate(() => globalThis.skiffGame.FS.readFile("/save/preferences.xml", { encoding: "utf8" }));
    assert.equal(firstEntered(inGame), stored, "the game read the stored record, not a fresh one");
    assert.ok(!lines.some((l) => l.includes("unreadable")));
  } finally {
    await context.close();
  }
});

test("hiding the page pauses the game and saves the record", async () => {
  const context = await browser.newContext(PHONE);
  try {
    const { page } = await open(context, "--scene Level");
    await waitFor("the record in IndexedDB", async () => firstEntered(await storedPreferences(page)));
    await page.evaluate(() => {
      globalThis.skiffSaves = 0;
      document.addEventListener("skiffmelee-saved", () => ++globalThis.skiffSaves);
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await waitFor("a write to IndexedDB", () => page.evaluate(() => globalThis.skiffSaves > 0));
    const view = await describe(page);
    assert.equal(view.paused, true, "the game is paused");
    const t = view.time;
    await frames(page, 30);
    assert.equal((await describe(page)).time, t, "play time stands still while hidden");
    const after = await storedPreferences(page);
    assert.ok(after.includes("&lt;SaveState"), "the stored preferences hold the record");
    const inGame = await page.evaluate(() => globalThis.skiffGame.FS.readFile("/save/preferences.xml", { encoding: "utf8" }));
    assert.equal(after, inGame, "the browser holds what the game wrote last");
  } finally {
    await context.close();
  }
});
