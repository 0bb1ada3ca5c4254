// What a scene of the game costs in the page: Debian's headless Chromium (as the browser test opens
// it) draws the scene with the game's --frame-stats on, and the CPU time of every one of Chromium's
// processes (read from /proc: the browser, its renderer, its GPU process that draws WebGL in
// software, the helpers) is summed over a window of those lines and divided by the frames the game
// ran in it, in all and by kind of process. Prints one JSON line. bench/compare runs it beside the
// native build (WHAT = web).
//   node bench/web/page_frames.js BUILD_WEB [--scene NAME] [--after S] [--seconds S]
//                                 [--width W] [--height H]
// With --first-frame it only opens the page in a fresh profile and prints the milliseconds from
// opening the page to the game's first frame.
'use strict';
const { execSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const web = path.join(__dirname, '..', '..', 'tests', 'web');
const { openBrowser } = require(path.join(web, 'chromium'));
const { serve } = require(path.join(web, 'static_server'));

function options(argv) {
  const o = { root: argv[0] || 'build-web', scene: 'BenchSprites', after: 5, seconds: 20, width: 720, height: 1280,
              firstFrame: false };
  for (let i = 1; i < argv.length; i++) {
    const name = argv[i];
    if (name === '--first-frame') o.firstFrame = true;
    else if (['--scene', '--after', '--seconds', '--width', '--height'].includes(name) && i + 1 < argv.length) {
      const value = argv[++i];
      o[name.slice(2)] = name === '--scene' ? value : Number(value);
    } else {
      throw new Error(`unknown argument ${name}`);
    }
  }
  return o;
}

const ticksPerSecond = Number(execSync('getconf CLK_TCK').toString().trim()) || 100;

// What a Chromium process is: its --type (renderer, gpu-process, utility, zygote), else the browser.
function kind(pid) {
  try {
    const match = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
    return match ? match[1] : 'browser';
  } catch {
    return 'gone';
  }
}

// User + system CPU seconds of every process below `ancestor` (not counting it): Chromium's tree,
// in all and by the kind of process.
function cpuBelow(ancestor) {
  const parent = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue; // gone meanwhile
    }
    // After the command's ")": state, ppid, ..., utime and stime are fields 14 and 15 of the line.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parent.set(Number(name), Number(fields[1]));
    ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
  }
  const cpu = { total: 0, kinds: {} };
  for (const [pid, t] of ticks) {
    for (let p = parent.get(pid); p !== undefined && p > 1; p = parent.get(p)) {
      if (p === ancestor) {
        const k = kind(pid);
        cpu.total += t / ticksPerSecond;
        cpu.kinds[k] = (cpu.kinds[k] || 0) + t / ticksPerSecond;
        break;
      }
    }
  }
  return cpu;
}

const STATS = /frame stats: ([0-9.]+) s, (\d+) frames, (\d+) pictures/;

async function main() {
  const o = options(process.argv.slice(2));
  const server = await serve(o.root);
  const browser = await openBrowser({ width: o.width, height: o.height });
  const errors = [];
  try {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    page.on('pageerror', (e) => errors.push(String(e)));
    const window = { seconds: 0, frames: 0, pictures: 0, cpuStart: null, cpuEnd: null, startAt: null };
    let done;
    const finished = new Promise((resolve) => { done = resolve; });
    page.on('console', (m) => {
      const text = m.text();
      if (m.type() === 'error') errors.push(text);
      const match = STATS.exec(text);
      if (!match || window.cpuEnd !== null) return;
      // The window opens at the first line `after` seconds into the run and closes at the line
      // that completes `seconds` seconds of them: CPU is read as each of those lines arrives.
      if (window.cpuStart === null) {
        if (window.startAt === null || Date.now() < window.startAt) return;
        window.cpuStart = cpuBelow(process.pid);
        return;
      }
      window.seconds += Number(match[1]);
      window.frames += Number(match[2]);
      window.pictures += Number(match[3]);
      if (window.seconds >= o.seconds) {
        window.cpuEnd = cpuBelow(process.pid);
        done();
      }
    });
    const opened = Date.now();
    const query = o.firstFrame ? '' : `?scene=${encodeURIComponent(o.scene)}&frame-stats&mute`;
    await page.goto(server.url + query);
    await page.waitForFunction(() => window.quiltoraFirstFrameAt, null, { timeout: 60000 });
    // The page's own clock from the start of the navigation to the first frame.
    const firstFrame = await page.evaluate(() => window.quiltoraFirstFrameAt);
    if (o.firstFrame) {
      console.log(JSON.stringify({ first_frame_ms: firstFrame, waited_ms: Date.now() - opened }));
      return;
    }
    window.startAt = Date.now() + o.after * 1000;
    const limit = setTimeout(() => done(), (o.after + o.seconds + 30) * 1000);
    await finished;
    clearTimeout(limit);
    if (window.cpuEnd === null || window.frames === 0) throw new Error(`no frame stats from the page for ${o.scene}`);
    const cpu = window.cpuEnd.total - window.cpuStart.total;
    const kinds = {};
    for (const k of Object.keys(window.cpuEnd.kinds)) {
      kinds[k] = 1000 * (window.cpuEnd.kinds[k] - (window.cpuStart.kinds[k] || 0)) / window.frames;
    }
    console.log(JSON.stringify({
      scene: o.scene, seconds: window.seconds, frames: window.frames, pictures: window.pictures, cpu_s: cpu,
      cpu_ms_frame: 1000 * cpu / window.frames, cpu_pct: 100 * cpu / window.seconds,
      frames_s: window.frames / window.seconds, first_frame_ms: firstFrame, cpu_ms_frame_by_process: kinds,
    }));
  } finally {
    await browser.close();
    await server.stop();
    if (errors.length) {
      console.error('errors in the page: ' + errors.join(' | '));
      process.exitCode = 1;
    }
  }
}

main().catch((e) => {
  console.error(String(e));
  process.exit(1);
});
