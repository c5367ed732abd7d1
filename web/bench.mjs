// Benchmark: the simulation's time per frame in the page (headless Chromium) against the desktop
// build on the same seeded run, the module's size (as served and gzip-compressed) and the page's
// time to its first frame. Figures only: nothing here passes or fails.
//   node web/bench.mjs [--runs N]
import { spawn, spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import net from "node:net";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";
import { chromiumPath, chromiumArgs } from "./tests/browser.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const site = path.join(root, "build/web/site");
const runs = Number(process.argv[process.argv.indexOf("--runs") + 1]) || 3;
const FLAGS = ["--autopilot", "--levels", "1", "--seed", "3", "--quiet"];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// "summary: N frames, ..." and "speed: ... (W s of wall time)" give the time per frame.
function perFrame(text) {
  const frames = Number(/summary: (\d+) frames/.exec(text)?.[1]);
  const wall = Number(/\(([\d.]+) s of wall time\)/.exec(text)?.[1]);
  if (!frames || !wall) throw new Error(`no summary and speed lines in:\n${text}`);
  return { frames, ms: (wall * 1000) / frames };
}

const native = [];
for (let i = 0; i < runs; ++i) {
  const run = spawnSync(path.join(root, "build/release/skiffmelee"), ["--headless", ...FLAGS, "--data-dir", `/tmp/skiff-bench-${process.pid}-${i}`],
                        { encoding: "utf8" });
  native.push(perFrame(run.stdout + run.stderr));
}

const port = await new Promise((resolve) => { const s = net.createServer(); s.listen(0, "127.0.0.1", () => { const p = s.address().port; s.close(() => resolve(p)); }); });
const server = spawn(process.execPath, [path.join(root, "web/node_modules/http-server/bin/http-server"), site, "-a", "127.0.0.1", "-p", String(port), "-c-1", "--silent"], { stdio: "ignore" });
await new Promise((r) => setTimeout(r, 800));
const browser = await chromium.launch({ executablePath: chromiumPath(), args: chromiumArgs(), headless: true });
const page = [], firstFrame = [];
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const tab = await context.newPage();
    let text = "";
    tab.on("console", (m) => { text += m.text() + "\n"; });
    await tab.goto(`http://127.0.0.1:${port}/index.html?args=${encodeURIComponent(["--headless", ...FLAGS].join(" "))}`);
    await tab.waitForFunction(() => globalThis.skiffHeadlessDone === true, null, { timeout: 300000 });
    page.push(perFrame(text));
    const game = await context.newPage();
    await game.goto(`http://127.0.0.1:${port}/index.html?args=--seed%201`);
    await game.waitForFunction(() => globalThis.skiffFirstFrameAt !== undefined, null, { timeout: 120000 });
    firstFrame.push(await game.evaluate(() => globalThis.skiffFirstFrameAt));
    await context.close();
  }
} finally {
  await browser.close();
  server.kill();
}

const n = median(native.map((r) => r.ms)), p = median(page.map((r) => r.ms));
console.log(`The first level with the autopilot, seed 3 (${native[0].frames} frames at 60 fps), median of ${runs} runs:`);
console.log(`  desktop build:               ${n.toFixed(3)} ms of simulation per frame`);
console.log(`  page (headless Chromium):    ${p.toFixed(3)} ms of simulation per frame (${(p / n).toFixed(2)} x the desktop's)`);
console.log(`  page's time to first frame:  ${median(firstFrame).toFixed(0)} ms from navigation (phone viewport, DPR 3, software WebGL)`);
console.log("Module as served (gzip -9 in brackets):");
let total = 0, totalGz = 0;
for (const f of ["skiffmelee.wasm", "skiffmelee.js", "skiffmelee.data", "recast-navigation.wasm-compat.js", "NavPort.mjs", "page.mjs", "index.html"]) {
  const bytes = readFileSync(path.join(site, f));
  const gz = gzipSync(bytes, { level: 9 }).length;
  total += bytes.length; totalGz += gz;
  console.log(`  ${f.padEnd(34)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KiB (${(gz / 1024).toFixed(0)} KiB)`);
}
console.log(`  ${"everything".padEnd(34)} ${(total / 1024).toFixed(0).padStart(6)} KiB (${(totalGz / 1024).toFixed(0)} KiB)`);
