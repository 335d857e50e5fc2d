// The page in headless Chromium as a phone (360x640 CSS pixels, touch): the title, Play to
// the doors, room 1 answered through the phone's keyboard, the back gesture's exit screen,
// progress kept across a reload, and room 3 solved by taps and device-motion tilts.
// Taps are real touches at where the game draws its controls; the game is read through its
// probe (walkthrough expectations). Usage: node browser_test.cjs URL SCREENSHOT_DIR CHROMIUM
const { chromium } = require('playwright-core');
const d = require('./page_driver.cjs');

const [url, shots, executablePath] = process.argv.slice(2);
const checks = new d.Checks();
const check = (ok, what) => checks.check(ok, what);
const probe = d.probe;
const expect = (page, line, ms) => d.expect(checks, page, line, ms);
const tap = (page, target) => d.tap(checks, page, target);
const tilt = d.tilt;
const shot = (page, name) => d.shot(page, shots, name);

// The stand-in interstitial that Play and the next room may bring, kept in a screenshot.
async function closeAd(page, name) {
  await d.sleep(300);
  if ((await probe(page, 'expect AdCloseButton exists true')) !== 'ok') return;
  await shot(page, name);
  await d.closeAd(checks, page);
}

const open = (context, query = '') => d.open(context, url + query);

(async () => {
  const browser = await chromium.launch({ executablePath, args: d.launchArgs });
  const context = await browser.newContext(d.phone);
  try {
    let page = await open(context);
    const firstFrame = await page.evaluate(() => window.khFirstFrameAt - performance.getEntriesByType('navigation')[0].loadEventStart);
    check(firstFrame <= 1000, `first frame ${Math.round(firstFrame)} ms after the load event`);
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
    await d.sleep(1300);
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
    await page.reload({ waitUntil: 'load' });
    await d.firstFrame(page);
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
      await d.sleep(700);
    }
    await tilt(page, 0, 0);
    await expect(page, 'expect OpenDoor active true', 5000);
    await shot(page, '8-tilted-open');
  } catch (e) {
    check(false, 'the browser test ran to its end: ' + e.message);
  } finally {
    await browser.close();
  }
  console.log(`browser: ${checks.passed} passed, ${checks.failed} failed`);
  process.exit(checks.failed ? 1 : 0);
})();
