// Starts the game in the page: the service worker, the navigation port, then the module with
// its data, showing a loading bar while they arrive. Saves live in IndexedDB under /save.
import Recast from "./recast-navigation.wasm-compat.js";
import { installNavPort } from "./NavPort.mjs";

const fill = document.getElementById("fill");
const status = document.getElementById("status");
const show = (share, words) => {
  fill.style.width = `${Math.round(Math.min(Math.max(share, 0), 1) * 100)}%`;
  if (words) status.textContent = words;
};
const fail = (why) => {
  const box = document.getElementById("failed");
  box.textContent = `The game could not start: ${why}`;
  box.style.display = "flex";
};

// No menu, selection or gesture of the browser's own over the game.
for (const kind of ["contextmenu", "selectstart", "gesturestart", "dblclick"])
  document.addEventListener(kind, (e) => e.preventDefault(), { passive: false });

if ("serviceWorker" in navigator && location.protocol !== "file:")
  navigator.serviceWorker.register("sw.js").catch((e) => console.warn("skiffmelee: no offline copy:", e));

// Flags for the game from the address: ?args=--seed%201%20--autopilot
const args = (new URLSearchParams(location.search).get("args") || "").split(" ").filter(Boolean);

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${src} did not load`));
    document.head.appendChild(script);
  });
}

async function start() {
  show(0.05, "Loading the sea charts…");
  await installNavPort(() => Recast());
  show(0.2, "Loading the game…");
  await loadScript("skiffmelee.js");
  let syncing = false, again = false;
  const game = await globalThis.createSkiffMelee({
    canvas: document.getElementById("canvas"),
    arguments: ["--data-dir", "/save", ...args],
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    // emscripten says "Downloading data... (loaded/total)" while the data file arrives.
    setStatus: (text) => {
      const m = /\((\d+)\/(\d+)\)/.exec(text || "");
      if (m) show(0.2 + 0.75 * (Number(m[1]) / Math.max(Number(m[2]), 1)), "Loading the game…");
    },
    preRun: [(module) => {
      const FS = module.FS;
      FS.mkdir("/save");
      FS.mount(FS.filesystems.IDBFS, {}, "/save");
      module.addRunDependency("saves");
      FS.syncfs(true, (err) => {
        if (err) console.warn("skiffmelee: saved progress could not be read:", err);
        module.removeRunDependency("saves");
      });
      // One write to IndexedDB at a time; a save during one is written right after it.
      module.skiffSyncSaves = () => {
        if (syncing) { again = true; return; }
        syncing = true;
        FS.syncfs(false, (err) => {
          syncing = false;
          if (err) console.warn("skiffmelee: progress could not be stored:", err);
          else document.dispatchEvent(new Event("skiffmelee-saved"));
          if (again) { again = false; module.skiffSyncSaves(); }
        });
      };
    }],
    onFirstFrame: () => {
      show(1);
      document.getElementById("loading").style.display = "none";
      globalThis.skiffFirstFrameAt = performance.now();
      document.dispatchEvent(new Event("skiffmelee-ready"));
    },
    onAbort: (why) => fail(why),
  });
  globalThis.skiffGame = game;
  addEventListener("pagehide", () => game.skiffSyncSaves && game.skiffSyncSaves());
}

start().catch((e) => fail(e.message || String(e)));
