// The browser build plays the same game as the desktop build. A seeded autopilot run of the
// first level, in which every enemy raft sails by its navigation agent over the level's map
// (Recast/Detour linked in on the desktop, its WebAssembly port here), puts every agent at the
// same place once a game second, and prints the same events at the same game times.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const native = path.join(root, "build/release/skiffmelee");
const web = path.join(root, "build/web/skiffmelee.js");
const runner = path.join(root, "web/run-headless.mjs");
// The builds' float sums may round apart; a raft's path should not.
const TOLERANCE = 0.05;

const runBoth = (flags) => {
  const dir = mkdtempSync(path.join(os.tmpdir(), "skiff-parity-"));
  try {
    const desktop = execFileSync(native, ["--headless", ...flags, "--data-dir", dir],
                                 { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"], maxBuffer: 64 << 20 });
    const browser = execFileSync(process.execPath, ["--no-experimental-fetch", runner, web, "--", ...flags],
                                 { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"], maxBuffer: 64 << 20 });
    return { desktop: desktop.split("\n"), browser: browser.split("\n") };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
};

const { desktop, browser } = runBoth(["--autopilot", "--levels", "1", "--seed", "3", "--trace-navigation"]);

test("every navigation agent follows the same path in the browser build as on the desktop", () => {
  const agents = (lines) => lines.filter((l) => l.startsWith("navigation: ")).map((l) => {
    const [, time, index, ...rest] = l.split(" ");
    const z = Number(rest.pop()), x = Number(rest.pop());
    return { key: `${time} ${index} ${rest.join(" ")}`, x, z };
  });
  const expected = agents(desktop), seen = agents(browser);
  assert.ok(expected.length > 100, `the desktop run traced its agents (${expected.length} lines)`);
  assert.equal(seen.length, expected.length, "as many agents on the mesh, second by second");
  for (let i = 0; i < expected.length; ++i) {
    assert.equal(seen[i].key, expected[i].key);
    const off = Math.hypot(seen[i].x - expected[i].x, seen[i].z - expected[i].z);
    assert.ok(off <= TOLERANCE, `${expected[i].key}: ${off.toFixed(3)} apart`);
  }
});

test("the run's events and its end are the same", () => {
  const events = (lines) => lines.filter((l) => /^(\[|summary:|autopilot:)/.test(l));
  assert.ok(events(desktop).some((l) => l.startsWith("autopilot: 1 of 1 levels won")), "the desktop run won its level");
  assert.deepEqual(events(browser), events(desktop));
});
