// The page in headless Chromium as a phone (360x640 CSS pixels, touch): the title, Play to
// the doors, room 1 answered through the phone's keyboard, the back gesture's exit screen,
// progress kept across a reload, and room 3 solved by taps and device-motion tilts.
// Taps are real touches at where the game draws its controls; the game is read through its
// probe (walkthrough expectations). Usage: node browser_test.cjs URL SCREENSHOT_DIR CHROMIUM
const { chromium } = require('playwright-core');
const helpers = require('./page_helpers.cjs');
const { results, check, sleep, expect, tap } = helpers;

const [url, shots, executablePath] = process.argv.slice(2);
const G = 9.80665;

const shot = (page, name) => helpers.shot(page, shots, name);
const closeAd = (page, name) => helpers.closeAd(page, () => shot(page, name));

// The phone held at a tilt (in g, as the walkthroughs' tilt): one motion reading, as a
// sensor sends them.
async function tilt(page, x, y) {
  const z = Math.sqrt(Math.max(0, 1 - x * x - y * y));
  await page.evaluate(([ax, ay, az]) => {
    window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: { x: ax, y: ay, z: az }, interval: 16,
    }));
  }, [-x * G, -y * G, z * G]);
}

async function open(context, query = '') {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') console.log('page: ' + m.text()); });
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.goto(url + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.khFirstFrameAt !== undefined, null, { timeout: 20000 });
  return page;
}

(async () => {
  const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'] });
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  try {
    let page = await open(context);
    // How soon it comes is the web benchmark's to measure (bench/web/run.sh), not a test's.
    const canvas = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height, c.clientWidth, c.clientHeight]; });
    check(canvas[0] === 720 && canvas[1] === 1280, `canvas ${canvas[2]}x${canvas[3]} CSS px drawn at ${canvas[0]}x${canvas[1]} pixels`);
    await expect(page, 'expect PlayButton shown true');
    await shot(page, '1-title');

    await tap(page, 'PlayButton');
    await closeAd(page, '2-interstitial');
    await expect(page, 'expect LevelScreen shown true');
    await expect(page, 'expect Door_2 interactable false');
    await shot(page, '2-doors');

    // Room 1: the code is behind the cushion, typed through the page's text box.
    await tap(page, 'Door_1');
    await expect(page, 'expect level 1');
    await tap(page, 'Cushion');
    await tap(page, 'Envelope');
    await expect(page, 'expect Code text 58');
    await sleep(1300);
    await expect(page, 'expect Answer interactable true');
    await tap(page, 'Answer');
    check(await page.evaluate(() => document.activeElement && document.activeElement.id === 'answer'),
      'the answer box has the focus (the phone keyboard opens)');
    await page.keyboard.type('58');
    await shot(page, '3-typed');
    await page.keyboard.press('Enter');
    await expect(page, 'expect OpenDoor active true', 5000);
    await shot(page, '4-door-open');
    await tap(page, 'NextButton');
    await expect(page, 'expect store DONE_LEVEL 1');
    await closeAd(page, '4-interstitial');

    // The back gesture asks whether to leave, instead of leaving the page.
    await page.evaluate(() => history.back());
    await expect(page, 'expect ExitScreen shown true');
    check(page.url().startsWith(url), 'still on the page after the back gesture');
    await shot(page, '5-exit-screen');

    // Progress survives a reload.
    await page.waitForTimeout(300);  // the store's flush to the browser's storage
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.khFirstFrameAt !== undefined, null, { timeout: 20000 });
    await expect(page, 'expect store DONE_LEVEL 1');
    await tap(page, 'PlayButton');
    await closeAd(page, '6-interstitial');
    await expect(page, 'expect Door_2 interactable true');
    await shot(page, '6-after-reload');
    await page.close();

    // Room 3 by taps and device-motion tilts: up, right, down, right, up, left.
    page = await open(context, '?level=3');
    await expect(page, 'expect level 3');
    await tap(page, 'Toy');
    await expect(page, 'expect ZoomScreen active true');
    await shot(page, '7-labyrinth');
    for (const [x, y] of [[0, 0.6], [0.6, 0], [0, -0.6], [0.6, 0], [0, 0.6], [-0.6, 0]]) {
      await tilt(page, x, y);
      await sleep(700);
    }
    await tilt(page, 0, 0);
    await expect(page, 'expect OpenDoor active true', 5000);
    await shot(page, '8-tilted-open');
  } catch (e) {
    check(false, 'the browser test ran to its end: ' + e.message);
  } finally {
    await browser.close();
  }
  console.log(`browser: ${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed ? 1 : 0);
})();
