// The page on a phone (360x640 CSS pixels, touch; one case held sideways): what a phone
// player relies on. The typed answer through the page's text box (refocused after the
// keyboard was closed and after typing, closing it ends the edit, Backspace, a pasted
// answer and an IME's composition); two pages never lowering the count; progress saved by
// an earlier version taken over; a reload right
// after Next; blocked storage telling the player; the back gesture before any tap; Quit
// after reloads; the prompt to turn the phone; sound after the first tap; the motion
// permission asked again; tips in touch words. Usage: node phone_test.cjs URL SCREENSHOT_DIR CHROMIUM [CASE...]
const { chromium } = require('playwright-core');
const d = require('./page_driver.cjs');

const [url, shots, executablePath, ...only] = process.argv.slice(2);
const checks = new d.Checks();
const check = (ok, what) => checks.check(ok, what);
const expect = (page, line, ms) => d.expect(checks, page, line, ms);
const tap = (page, target, settle) => d.tap(checks, page, target, settle);
const closeAd = (page) => d.closeAd(checks, page);
const shot = (page, name) => d.shot(page, shots, 'phone-' + name);
const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

// Room 29 solved by its Shake button (no motion readings on this phone), up to Next.
async function solveShakeRoom(page) {
  await expect(page, 'expect level 29');
  await tap(page, 'ShakeButton');
  await expect(page, 'expect OpenDoor active true', 5000);
}

// Room 1 up to its answer field, which takes the keyboard.
async function toAnswer(page) {
  await tap(page, 'Cushion');
  await tap(page, 'Envelope');
  await expect(page, 'expect Code text 58');
  await expect(page, 'expect Answer interactable true', 3000);
}

async function typedAnswer(browser) {
  const context = await browser.newContext(d.phone);
  const page = await d.open(context, url + '?level=1');
  const cdp = await context.newCDPSession(page);
  await toAnswer(page);
  await tap(page, 'Answer');
  check(await focused(page) === 'answer', 'the first tap on the field gives the text box the focus');
  const box = await page.evaluate(() => {
    const a = document.getElementById('answer'), r = a.getBoundingClientRect();
    return { mode: a.inputMode, x: r.left, y: r.top, w: r.width, h: r.height };
  });
  const at = await d.placeOf(checks, page, 'Answer');
  check(box.mode === 'numeric', `the text box asks for the number keys (inputmode ${box.mode})`);
  check(at && at[0] > box.x && at[0] < box.x + box.w && at[1] > box.y && at[1] < box.y + box.h && box.w >= 44,
    `the text box lies over the drawn field (${Math.round(box.x)},${Math.round(box.y)} ${Math.round(box.w)}x${Math.round(box.h)})`);

  // A wrong answer, then the keyboard closed with Done: the edit ends, the field empties.
  await page.keyboard.type('7');
  await expect(page, 'expect Answer text 7');
  await page.evaluate(() => document.getElementById('answer').blur());
  await expect(page, 'expect Answer textcolor 1 0 0 1', 2000);
  await expect(page, 'expect Answer textcolor 1 1 1 1', 3000);

  // The field again: the keyboard comes back; typing, a second tap, Backspace.
  await tap(page, 'Answer');
  check(await focused(page) === 'answer', 'a tap after the keyboard was closed gives the focus back');
  await page.keyboard.type('59');
  await tap(page, 'Answer');
  check(await focused(page) === 'answer', 'a tap after typing keeps the focus in the text box');
  await page.keyboard.press('Backspace');
  await expect(page, 'expect Answer text 5');
  // An IME's word in progress reaches the game only once chosen.
  await cdp.send('Input.imeSetComposition', { text: '8', selectionStart: 1, selectionEnd: 1 });
  await d.sleep(200);
  await expect(page, 'expect Answer text 5', 300);
  await cdp.send('Input.insertText', { text: '8' });
  await expect(page, 'expect Answer text 58');
  await shot(page, '1-typed');
  // Done closes the keyboard: the right answer opens the door, no Enter needed.
  await page.evaluate(() => document.getElementById('answer').blur());
  await expect(page, 'expect OpenDoor active true', 5000);
  check(await focused(page) !== 'answer', 'the text box gives the focus back once the edit ended');
  await page.close();

  // A pasted answer (text arriving whole).
  const again = await d.open(context, url + '?level=1');
  await toAnswer(again);
  await tap(again, 'Answer');
  await again.keyboard.insertText('58');
  await again.keyboard.press('Enter');
  await expect(again, 'expect OpenDoor active true', 5000);
  await context.close();
}

async function twoPages(browser) {
  const context = await browser.newContext(d.phone);
  // B: opened first and left at the doors; it must follow what A does.
  const doors = await d.open(context, url);
  await tap(doors, 'PlayButton');
  await closeAd(doors);
  await expect(doors, 'expect Door_2 interactable false');
  // C: opened first too, but deaf to the other pages (as a frozen tab); it still must not
  // lower the count when it saves.
  const deaf = await d.open(context, url + '?level=29', {
    before: () => window.addEventListener('storage', (e) => e.stopImmediatePropagation(), true),
  });
  // A finishes two rooms (room 29, twice).
  const a = await d.open(context, url + '?level=29');
  for (let round = 1; round <= 2; round++) {
    if (round === 2) { await a.reload({ waitUntil: 'load' }); await d.firstFrame(a); }
    await solveShakeRoom(a);
    await tap(a, 'NextButton');
    await expect(a, 'expect store DONE_LEVEL ' + round);
  }
  await expect(doors, 'expect Door_3 interactable true');
  await shot(doors, '2-doors-followed');
  // C, still at 0 in its memory, finishes one.
  await solveShakeRoom(deaf);
  await tap(deaf, 'NextButton');
  await expect(deaf, 'expect store DONE_LEVEL 2');
  const fresh = await d.open(context, url);
  await expect(fresh, 'expect store DONE_LEVEL 2');
  await context.close();
}

// Progress that an earlier version kept in IndexedDB (the compiler's IDBFS: one database
// per mounted folder, a file's bytes under its path) is taken over once.
async function earlierSaves(browser) {
  const context = await browser.newContext(d.phone);
  const page = await d.open(context, url + '?level=29');
  await solveShakeRoom(page);
  await tap(page, 'NextButton');
  await expect(page, 'expect store DONE_LEVEL 1');
  // The progress file as the game writes it, moved where the earlier version kept it.
  const moved = await page.evaluate(() => new Promise((done, fail) => {
    const key = Object.keys(localStorage).find((k) => k.endsWith('/progress.txt'));
    const dir = key.slice('keyhole:'.length, -'/progress.txt'.length);
    const bytes = new TextEncoder().encode(localStorage.getItem(key));
    localStorage.clear();
    const open = indexedDB.open(dir, 21);
    open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents: bytes }, dir + '/progress.txt');
      tx.oncomplete = () => { open.result.close(); done(dir); };
      tx.onerror = () => fail(tx.error);
    };
  }));
  check(!!moved, 'the progress file sits in IndexedDB as an earlier version kept it');
  for (let i = 0; i < 2; i++) {
    await page.reload({ waitUntil: 'load' });
    await d.firstFrame(page);
    await expect(page, 'expect store DONE_LEVEL 1', 1000);
  }
  check(await page.evaluate(() => localStorage.getItem('keyhole:moved')) === '1', 'it was taken over once');
  await context.close();
}

async function reloadAfterNext(browser) {
  const context = await browser.newContext(d.phone);
  const page = await d.open(context, url + '?level=29');
  await solveShakeRoom(page);
  await tap(page, 'NextButton', 0);
  // The moment the game has counted the room, the page goes.
  for (let i = 0; i < 200 && await d.probe(page, 'expect store DONE_LEVEL 1') !== 'ok'; i++);
  await page.reload({ waitUntil: 'load' });
  await d.firstFrame(page);
  await expect(page, 'expect store DONE_LEVEL 1', 1000);
  await context.close();
}

async function blockedStorage(browser) {
  const context = await browser.newContext(d.phone);
  const page = await d.open(context, url + '?level=29', {
    before: () => Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('The browser keeps its storage closed.', 'SecurityError'); },
    }),
  });
  await solveShakeRoom(page);
  await tap(page, 'NextButton');
  await closeAd(page);
  await expect(page, 'expect SaveNotice/Panel shown true');
  await expect(page, 'expect NoticeLabel text "Progress can\'t be saved: your saved progress can\'t be read, so it is left as it is. You can play on; the game tries again after each room."');
  await shot(page, '3-save-notice');
  await context.close();
}

async function backAndQuit(browser) {
  const context = await browser.newContext(d.phone);
  const page = await context.newPage();
  await page.goto('about:blank');
  await page.goto(url, { waitUntil: 'load' });
  await d.firstFrame(page);
  // Back before any tap: the exit screen, and the page stays.
  await page.goBack({ timeout: 2000 }).catch(() => {});
  await expect(page, 'expect ExitScreen shown true');
  check(page.url().startsWith(url), 'back before any tap stays on the page');
  await shot(page, '4-exit-before-tap');
  await tap(page, 'ExitCloseButton');
  // A keyboard's Escape is one back, not two (the page's own back watcher stays out of it).
  await expect(page, 'expect ExitScreen shown false');
  await page.keyboard.press('Escape');
  await d.sleep(300);
  await expect(page, 'expect ExitScreen shown true', 500);
  await tap(page, 'ExitCloseButton');
  const length = await page.evaluate(() => history.length);
  for (let i = 0; i < 3; i++) {
    await page.reload({ waitUntil: 'load' });
    await d.firstFrame(page);
    await tap(page, 'PlayButton');
    await closeAd(page);
  }
  const after = await page.evaluate(() => history.length);
  check(after === length, `reloads do not grow the history (${length}, then ${after})`);
  await page.goBack({ timeout: 2000 }).catch(() => {});
  await expect(page, 'expect ExitScreen shown true');
  await tap(page, 'QuitButton', 0);
  await page.waitForURL('about:blank', { timeout: 5000 }).catch(() => {});
  check(page.url() === 'about:blank', `Quit leaves the page (now at ${page.url()})`);
  await context.close();
}

async function sideways(browser) {
  const context = await browser.newContext({ ...d.phone, viewport: { width: 640, height: 360 } });
  const page = await d.open(context, url);
  const turn = () => page.evaluate(() => {
    const t = document.getElementById('turn');
    return t && getComputedStyle(t).display !== 'none' ? t.textContent : '';
  });
  const words = await turn();
  check(/upright/.test(words), `held sideways, the page asks to turn the phone ("${words}")`);
  await shot(page, '5-sideways');
  await page.setViewportSize({ width: 360, height: 640 });
  await d.sleep(200);
  check(await turn() === '', 'held upright, the prompt is gone');
  await context.close();
}

// What the page sends to the speaker passes an analyser on its way.
function listen() {
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode && !(this instanceof AnalyserNode)) {
      const analyser = this.context.createAnalyser();
      analyser.fftSize = 2048;
      (window.khAnalysers = window.khAnalysers || []).push(analyser);
      connect.call(analyser, target);
      return connect.call(this, analyser, ...rest);
    }
    return connect.call(this, target, ...rest);
  };
}

// The loudest sample heard over `ms`.
async function loudest(page, ms) {
  let most = 0;
  for (const until = Date.now() + ms; Date.now() < until; await d.sleep(20)) {
    most = Math.max(most, await page.evaluate(() => Math.max(0, ...(window.khAnalysers || []).map((a) => {
      const samples = new Float32Array(a.fftSize);
      a.getFloatTimeDomainData(samples);
      return samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
    }))));
  }
  return most;
}

const audioState = (page) => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);

// Sound runs after the first tap (a phone's browser allows no sooner; headless Chromium
// allows it at once, so that half is not seen here); the room's effects ring out over the
// music; it rests while the page is hidden; ?mute is silent.
async function sound(browser) {
  const context = await browser.newContext(d.phone);
  const page = await d.open(context, url + '?level=29', { before: listen });
  // The music alone first (headless Chromium plays before a tap); the tap's own click is
  // as loud as an effect should be, so it is no measure of the music.
  const music = await loudest(page, 300);
  await tap(page, 'ShakeButton', 0);
  const effects = await loudest(page, 800);
  check(await audioState(page) === 'running', `after the first tap the page's audio runs (audio context ${await audioState(page)})`);
  check(effects > 0.2 && effects > 2 * music, `the opening door is heard over the music (loudest sample ${effects.toFixed(3)}; the music's ${music.toFixed(3)})`);
  await expect(page, 'expect music true');
  // Hidden (another app in front), the page's sound rests; back in sight, it goes on.
  const seen = (state) => page.evaluate((s) => {
    Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await seen('hidden');
  await d.sleep(200);
  check(await audioState(page) === 'suspended', `hidden, the page's sound rests (audio context ${await audioState(page)})`);
  await seen('visible');
  await d.sleep(200);
  check(await audioState(page) === 'running', `in sight again, it plays (audio context ${await audioState(page)})`);
  await context.close();

  const quiet = await browser.newContext(d.phone);
  const muted = await d.open(quiet, url + '?level=29&mute', { before: listen });
  await tap(muted, 'ShakeButton', 0);
  const heard = await loudest(muted, 800);
  check(heard === 0, `?mute plays nothing (loudest sample ${heard.toFixed(3)})`);
  await quiet.close();
}

// The tip of a shake room speaks of taps on a touch screen, and of keys once keys are used.
async function tips(browser) {
  const context = await browser.newContext(d.phone);
  const page = await d.open(context, url + '?level=29');
  await expect(page, 'expect TiltTip/TipLabel text "Shake: tap the Shake button"');
  await shot(page, '7-touch-tip');
  await page.focus('#canvas');
  await page.keyboard.press('Tab');
  await expect(page, 'expect TiltTip/TipLabel text "Shake: tap Shake, or press S"');
  await context.close();
}

// An iPhone-like browser asks the player before it gives motion readings.
async function motionPermission(browser) {
  const context = await browser.newContext(d.phone);
  const page = await d.open(context, url + '?level=3', {
    before: () => {
      window.khAsked = 0;
      DeviceMotionEvent.requestPermission = () => Promise.resolve(++window.khAsked === 1 ? 'denied' : 'granted');
    },
  });
  await tap(page, 'Toy');
  await expect(page, 'expect ZoomScreen active true');
  check(await page.evaluate(() => window.khAsked) === 1, 'the first tap asks for the motion sensor');
  await expect(page, 'expect TiltPad shown true');
  await shot(page, '6-pad-after-refusal');
  await tap(page, 'TiltPad');
  check(await page.evaluate(() => window.khAsked) === 1, 'a refusal is not asked again in the same room');
  await page.evaluate(() => Module.khRoom(13, true));  // as the game tells when the next tilt room begins
  await tap(page, 'TiltPad');
  check(await page.evaluate(() => window.khAsked) === 2, 'the next tilt room asks again');
  await context.close();
}

(async () => {
  const browser = await chromium.launch({ executablePath, args: d.launchArgs });
  const cases = [typedAnswer, twoPages, earlierSaves, reloadAfterNext, blockedStorage, backAndQuit, sideways, sound, tips, motionPermission];
  try {
    for (const c of cases.filter((c) => !only.length || only.includes(c.name))) {
      console.log('-- ' + c.name);
      try { await c(browser); } catch (e) { check(false, `${c.name} ran to its end: ${e.message}`); }
    }
  } finally {
    await browser.close();
  }
  console.log(`phone: ${checks.passed} passed, ${checks.failed} failed`);
  process.exit(checks.failed ? 1 : 0);
})();
