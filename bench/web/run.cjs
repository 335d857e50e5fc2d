// The browser game's start and idle, measured in Debian's Chromium as a phone (360x640,
// touch) with a fresh profile a run (nothing cached):
// - the bytes over the wire before the title (target: at most 1.0 MB);
// - the first frame after navigation on a 1.6 Mbps / 150 ms network (target: 4 s);
// - the first frame with the CPU slowed 4x on the local network (target: 500 ms), and
//   the longest main-thread task until then (target: 50 ms);
// - frames asked for and main-thread time over 10 s on a still room.
// Prints the median of the runs and each figure against its target.
// Usage: node run.cjs URL CHROMIUM [RUNS]
const { chromium } = require('playwright-core');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [url, executablePath, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 5);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };

function instrument() {
  window.khFramesAsked = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => { window.khFramesAsked++; return ask(f); };
  window.khLongest = 0;
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) if (window.khFirstFrameAt === undefined) window.khLongest = Math.max(window.khLongest, e.duration);
    }).observe({ type: 'longtask', buffered: true });
  } catch (e) { /* no long-task timing: the figure stays 0 */ }
}

// One cold visit: the network and CPU as given, back to the first frame.
async function visit(setup, query = '') {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'keyhole-bench-'));
  const context = await chromium.launchPersistentContext(dir, {
    executablePath, args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  try {
    await context.addInitScript(instrument);
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    if (setup.network) await cdp.send('Network.emulateNetworkConditions', setup.network);
    if (setup.cpu) await cdp.send('Emulation.setCPUThrottlingRate', { rate: setup.cpu });
    await page.goto(url + query, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.khFirstFrameAt !== undefined, null, { timeout: 120000, polling: 50 });
    const out = await page.evaluate(() => ({
      firstFrame: window.khFirstFrameAt,
      longest: window.khLongest,
      bytes: [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .filter((e) => e.responseEnd <= window.khFirstFrameAt).reduce((sum, e) => sum + e.transferSize, 0),
    }));
    if (setup.idle) out.idle = await idle(page, cdp);
    return out;
  } finally {
    await context.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Frames asked for and main-thread task time over 10 s, once the room stands still.
async function idle(page, cdp) {
  await page.waitForTimeout(3000);
  await cdp.send('Performance.enable');
  const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const frames = await page.evaluate(() => window.khFramesAsked), task = await metric('TaskDuration');
  await page.waitForTimeout(10000);
  return {
    frames: (await page.evaluate(() => window.khFramesAsked)) - frames,
    taskMs: 1000 * ((await metric('TaskDuration')) - task),
  };
}

function report(what, values, unit, target) {
  const m = median(values);
  const verdict = target === undefined ? '' : m <= target ? `  (target ${target} ${unit}: met)` : `  (target ${target} ${unit}: MISSED)`;
  console.log(`${what}: ${Math.round(m)} ${unit} median of ${values.length} [${values.map(Math.round).join(', ')}]${verdict}`);
}

(async () => {
  const slow = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
  const a = [], b = [], c = [];
  for (let i = 0; i < runs; i++) {  // interleaved, so that the machine's load falls on all alike
    a.push(await visit({ network: slow }));
    b.push(await visit({ cpu: 4 }));
    c.push(await visit({}));
  }
  report('bytes over the wire before the title', a.map((r) => r.bytes), 'bytes', 1000000);
  report('first frame at 1.6 Mbps / 150 ms', a.map((r) => r.firstFrame), 'ms', 4000);
  report('first frame with the CPU slowed 4x', b.map((r) => r.firstFrame), 'ms', 500);
  report('longest task before the first frame, CPU slowed 4x', b.map((r) => r.longest), 'ms', 50);
  report('first frame, this machine', c.map((r) => r.firstFrame), 'ms');
  const still = await visit({ idle: true }, '?level=1');
  console.log(`still room 1 over 10 s: ${still.idle.frames} frames asked for, ${still.idle.taskMs.toFixed(1)} ms of main-thread tasks`);
})().catch((e) => { console.error('bench: ' + e.message); process.exit(1); });
