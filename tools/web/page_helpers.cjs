// What the browser checks share: pass/fail bookkeeping, the game's probe (walkthrough
// expectations and where a target is drawn), real finger taps on the canvas, closing the
// stand-in interstitial and screenshots.
const path = require('path');

const results = { passed: 0, failed: 0 };

function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  ok ? results.passed++ : results.failed++;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const probe = (page, line) => page.evaluate((l) => Module.ccall('keyhole_probe', 'string', ['string'], [l]), line);

// Polls an expectation until it holds or the time is up.
async function expect(page, line, ms = 4000) {
  const until = Date.now() + ms;
  let answer;
  while ((answer = await probe(page, line)) !== 'ok' && Date.now() < until) await sleep(50);
  return check(answer === 'ok', line + (answer === 'ok' ? '' : ` (${answer.trim()})`));
}

// A finger tap on a target, at its place on the canvas once it stands still (screens slide in).
async function tap(page, target) {
  let where = await probe(page, 'where ' + target), before;
  for (let i = 0; i < 40 && where !== before; i++) {
    await sleep(100);
    before = where;
    where = await probe(page, 'where ' + target);
  }
  const m = /^(-?[\d.]+) (-?[\d.]+)$/.exec(where);
  if (!check(!!m, 'found ' + target + (m ? '' : ` (${where})`))) return;
  const [x, y] = await page.evaluate(([cx, cy]) => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return [r.left + cx * r.width / c.width, r.top + cy * r.height / c.height];
  }, [Number(m[1]), Number(m[2])]);
  await page.touchscreen.tap(x, y);
  await sleep(150);
}

// The stand-in interstitial that Play and the next room may bring: closed as a player
// would (whenShown runs first, while it is up).
async function closeAd(page, whenShown) {
  await sleep(300);
  if ((await probe(page, 'expect AdCloseButton exists true')) !== 'ok') return;
  if (whenShown) await whenShown();
  await tap(page, 'AdCloseButton');
  await expect(page, 'expect AdCloseButton exists false');
}

async function shot(page, dir, name) { await page.screenshot({ path: path.join(dir, name + '.png') }); }

const firstFrame = (page) => page.waitForFunction(() => window.khFirstFrameAt !== undefined, null, { timeout: 20000 });

// Room 1 from the title: Play, the first door, the code behind the cushion typed through
// the page's text box, the door open.
async function playRoom1(page) {
  await tap(page, 'PlayButton');
  await closeAd(page);
  await tap(page, 'Door_1');
  await expect(page, 'expect level 1');
  await tap(page, 'Cushion');
  await tap(page, 'Envelope');
  await expect(page, 'expect Code text 58');
  await sleep(1300);
  await tap(page, 'Answer');
  await page.keyboard.type('58');
  await page.keyboard.press('Enter');
  return expect(page, 'expect OpenDoor active true', 5000);
}

module.exports = { results, check, sleep, probe, expect, tap, closeAd, shot, firstFrame, playRoom1 };
