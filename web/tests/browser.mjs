// The Chromium the page's tests and the benchmark drive: Debian's, from PATH.
import { execFileSync } from "node:child_process";

export function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim(); } catch { /* next */ }
  }
  throw new Error("no chromium on PATH: bash scripts/install-deps.sh --web installs it");
}

// WebGL 2 without a GPU (SwiftShader), and nothing that reaches out to the network. Playwright
// gives each run a fresh profile, and adds --no-sandbox itself. Software WebGL at a pixel ratio
// of 3 on a busy machine can take longer over a frame than the GPU watchdog allows, which would
// lose the context: it is off.
export function chromiumArgs() {
  return ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-gpu-watchdog", "--disable-background-networking",
          "--disable-component-update", "--disable-sync", "--no-first-run"];
}
