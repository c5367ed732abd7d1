// Runs the browser build's module under node as the headless program: the same flags as
// `skiffmelee --headless`, with the navigation port loaded first, as the page does.
//   node --no-experimental-fetch web/run-headless.mjs [module.js] -- --autopilot --seed 1
import { createRequire } from "node:module";
import path from "node:path";
import Recast from "@recast-navigation/wasm";
import { installNavPort } from "./NavPort.mjs";

const argv = process.argv.slice(2);
const split = argv.indexOf("--");
const modulePath = path.resolve(split > 0 ? argv[0] : "build/web/skiffmelee.js");
const args = split >= 0 ? argv.slice(split + 1) : argv;

await installNavPort(() => Recast());
const require = createRequire(import.meta.url);
const createSkiffMelee = require(modulePath);
let status = 0;
await createSkiffMelee({
  arguments: args,
  locateFile: (file) => path.join(path.dirname(modulePath), file),
  onExit: (code) => { status = code; },
  quit: (code) => { status = code; },
});
process.exitCode = status;
