// Drives the game's page in Chromium as a player would, for the browser checks: real touch
// taps at where the game draws a control, and reading the game through its probe
// (walkthrough expectations). Each check prints one line and is counted.
const path = require('path');

const G = 9.80665;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Checks {
  constructor() { this.passed = 0; this.failed = 0; }
  check(ok, what) {
    console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
    ok ? this.passed++ : this.failed++;
    return ok;
  }
}

const probe = (page, line) => page.evaluate((l) => Module.ccall('keyhole_probe', 'string', ['string'], [l]), line);

// Polls an expectation until it holds or the time is up.
async function expect(checks, page, line, ms = 4000) {
  const until = Date.now() + ms;
  let answer;
  while ((answer = await probe(page, line)) !== 'ok' && Date.now() < until) await sleep(50);
  return checks.check(answer === 'ok', line + (answer === 'ok' ? '' : ` (${answer.trim()})`));
}

// Where the game draws a target, in the page's CSS pixels, once it stands still (screens
// slide in); null when it is not there.
async function placeOf(checks, page, target) {
  let where = await probe(page, 'where ' + target), before;
  for (let i = 0; i < 40 && where !== before; i++) {
    await sleep(100);
    before = where;
    where = await probe(page, 'where ' + target);
  }
  const m = /^(-?[\d.]+) (-?[\d.]+)$/.exec(where);
  if (!checks.check(!!m, 'found ' + target + (m ? '' : ` (${where})`))) return null;
  return page.evaluate(([x, y]) => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return [r.left + x * r.width / c.width, r.top + y * r.height / c.height];
  }, [Number(m[1]), Number(m[2])]);
}

// A finger tap on a target; `settle` ms to let the game take it.
async function tap(checks, page, target, settle = 150) {
  const at = await placeOf(checks, page, target);
  if (!at) return;
  await page.touchscreen.tap(at[0], at[1]);
  await sleep(settle);
}

// The stand-in interstitial that Play and the next room may bring: closed as a player would.
async function closeAd(checks, page) {
  await sleep(300);
  if ((await probe(page, 'expect AdCloseButton exists true')) !== 'ok') return;
  await tap(checks, page, 'AdCloseButton');
  await expect(checks, page, 'expect AdCloseButton exists false');
}

// The phone held at a tilt (in g, as the walkthroughs' tilt): one motion reading.
async function tilt(page, x, y) {
  const z = Math.sqrt(Math.max(0, 1 - x * x - y * y));
  await page.evaluate(([ax, ay, az]) => {
    window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: { x: ax, y: ay, z: az }, interval: 16,
    }));
  }, [-x * G, -y * G, z * G]);
}

const shot = (page, dir, name) => page.screenshot({ path: path.join(dir, name + '.png') });

const firstFrame = (page) => page.waitForFunction(() => window.khFirstFrameAt !== undefined, null, { timeout: 20000 });

// A new page of the game; `before` runs in it ahead of the game's own scripts.
async function open(context, url, { before } = {}) {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') console.log('page: ' + m.text()); });
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  if (before) await page.addInitScript(before);
  await page.goto(url, { waitUntil: 'load' });
  await firstFrame(page);
  return page;
}

const launchArgs = ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'];
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

module.exports = { G, sleep, Checks, probe, expect, placeOf, tap, closeAd, tilt, shot, firstFrame, open, launchArgs, phone };
