// The browser game as an app, in Chromium as a phone (360x640, touch) with a profile of
// its own: what arrives before the title, no frames asked for on a still screen, the
// offline copy active and the app installable, a reload with the network off that
// reaches the title and plays room 1, a hidden page holding the ad countdown, and a new build taking over the offline copy whole with
// progress kept. It serves a copy of the build's site (tools/serve-web.py), so that it
// can make a second build of it. Usage: node app_test.cjs BUILD_DIR SCREENSHOT_DIR CHROMIUM
const { chromium } = require('playwright-core');
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { results, check, sleep, probe, expect, tap, closeAd, shot, firstFrame, playRoom1 } = require('./page_helpers.cjs');

const [build, shots, executablePath] = process.argv.slice(2);
const tools = path.join(__dirname, '..');
const kBytesBeforeTitle = 1000000;  // compressed, over the wire

function makeSite(pageDir, siteDir) {
  execFileSync('/usr/bin/python3', [path.join(__dirname, 'make_site.py'), pageDir, siteDir], { stdio: 'ignore' });
  return /"version":"([0-9a-f]+)"/.exec(fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8'))[1];
}

function serve(siteDir) {
  const server = spawn('python3', [path.join(tools, 'serve-web.py'), '--port', '0', siteDir], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /http:\/\/[\d.]+:(\d+)\//.exec(String(d));
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', () => reject(new Error('the site server stopped')));
  });
}

// Every frame the page asks the browser for, counted from before the game starts; and a
// page put out of sight as a browser does it (document.hidden, no frames delivered until
// it is shown again): headless Chromium never hides a page itself.
function countFrames() {
  window.khFramesAsked = 0;
  const ask = window.requestAnimationFrame.bind(window);
  let held = null;
  window.requestAnimationFrame = (f) => {
    window.khFramesAsked++;
    if (held) return held.push(f), 0;
    return ask(f);
  };
  window.khSetHidden = (hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    const waiting = held || [];
    held = hidden ? [] : null;
    document.dispatchEvent(new Event('visibilitychange'));
    if (!hidden) waiting.forEach(ask);
  };
}

async function open(context, url) {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') console.log('page: ' + m.text()); });
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.goto(url, { waitUntil: 'load' });
  await firstFrame(page);
  return page;
}

// The build's offline cache, as the page sees it: cache names and the paths in each.
const cachedFiles = (page) => page.evaluate(async () => {
  const out = {};
  for (const name of await caches.keys()) {
    out[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname).sort();
  }
  return out;
});
// The game's own paths of the files that come after the title (the late package), if any.
const lateFiles = (siteDir) => {
  const loader = fs.readdirSync(siteDir).find((f) => /^late\.[0-9a-f]+\.js$/.test(f));
  return loader ? [...fs.readFileSync(path.join(siteDir, loader), 'utf8').matchAll(/"filename": *"([^"]+)"/g)].map((m) => m[1]) : [];
};
const lateArrived = (page, files) => page.waitForFunction((fs) => fs.every((f) => FS.analyzePath(f).exists), files, { timeout: 10000 })
  .then(() => true, () => false);
const workerFiles = (siteDir) => JSON.parse(/const FILES = (\[.*\]);/.exec(fs.readFileSync(path.join(siteDir, 'sw.js'), 'utf8'))[1])
  .map((f) => '/' + f.replace(/^\.\//, '')).sort();

(async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'keyhole-app-'));
  const site = path.join(work, 'site'), pageA = path.join(work, 'page-a'), pageB = path.join(work, 'page-b');
  fs.cpSync(path.join(build, 'page'), pageA, { recursive: true });
  const versionA = makeSite(pageA, site);
  const { server, url } = await serve(site);
  const context = await chromium.launchPersistentContext(path.join(work, 'profile'), {
    executablePath, args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  await context.addInitScript(countFrames);
  try {
    for (const p of context.pages()) await p.close();
    // The first visit: only what the title needs arrives before it.
    let page = await open(context, url);
    const before = await page.evaluate(() => {
      const at = window.khFirstFrameAt;
      return [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .filter((e) => e.responseEnd <= at).reduce((sum, e) => sum + e.transferSize, 0);
    });
    check(before > 0 && before <= kBytesBeforeTitle, `${before} bytes over the wire before the title (at most ${kBytesBeforeTitle})`);
    await expect(page, 'expect PlayButton shown true');
    await shot(page, shots, 'app-1-title');

    // A still title screen asks for no frames.
    await sleep(1000);
    const asked = await page.evaluate(() => window.khFramesAsked);
    await sleep(2000);
    const more = (await page.evaluate(() => window.khFramesAsked)) - asked;
    check(more === 0, `${more} frames asked for during 2 s on the still title screen`);

    // The offline copy: the worker active and in control, its cache holding the whole build.
    const state = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.ready;
      for (let i = 0; i < 50 && !navigator.serviceWorker.controller; i++) await new Promise((ok) => setTimeout(ok, 100));
      return [r.active.state, !!navigator.serviceWorker.controller, window.khBuild];
    });
    check(state[0] === 'activated' && state[1], `the service worker is ${state[0]} and ${state[1] ? 'controls' : 'does not control'} the page`);
    const cacheA = await cachedFiles(page);
    check(JSON.stringify(cacheA) === JSON.stringify({ ['keyhole-' + versionA]: workerFiles(site) }),
      `the offline cache keyhole-${versionA} holds the build's ${workerFiles(site).length} files (${Object.keys(cacheA).join(', ')})`);
    const late = lateFiles(site);
    if (late.length) check(await lateArrived(page, late), `what follows the title arrived in the game's files: ${late.join(', ')}`);
    else console.log('(this build has nothing that follows the title)');
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `installable (${JSON.stringify(installabilityErrors)})`);
    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0 && /"maskable"/.test(manifest.data), `the manifest reads cleanly with a maskable icon (${JSON.stringify(manifest.errors)})`);

    // No network: the reload still reaches the title, and room 1 plays.
    await context.setOffline(true);
    await page.reload({ waitUntil: 'load' });
    await firstFrame(page);
    check(await page.evaluate(() => fetch('manifest.webmanifest?uncached').then(() => false, () => true)),
      'the network is off (what the offline copy does not hold cannot be fetched)');
    await expect(page, 'expect PlayButton shown true');
    if (late.length) check(await lateArrived(page, late), 'offline, what follows the title still arrives');
    if (await playRoom1(page)) await shot(page, shots, 'app-2-offline-room-1');
    await tap(page, 'NextButton');
    await expect(page, 'expect store DONE_LEVEL 1');
    await closeAd(page);
    await expect(page, 'expect level 2');

    // A hidden page gets no frames and holds the rewarded video's countdown where it was.
    await tap(page, 'HintButton');
    await expect(page, 'expect Countdown text "Reward in 4 s"', 3000);
    await page.evaluate(() => window.khSetHidden(true));
    await sleep(3500);
    await page.evaluate(() => window.khSetHidden(false));
    await sleep(200);
    const left = await probe(page, 'expect Countdown text "Reward in 4 s"');
    const held = left === 'ok' || (await probe(page, 'expect Countdown text "Reward in 3 s"')) === 'ok';
    check(held && (await probe(page, 'expect AdSkipButton exists true')) === 'ok',
      `the countdown held while the page was hidden for 3.5 s: 4 s or 3 s left, the video still on (${left.trim()})`);
    await shot(page, shots, 'app-3-countdown-held');
    await context.setOffline(false);
    await page.close();

    // A new build on the server: the next visit still plays the old one whole (its worker
    // installs the new one beside it); once no page of the old build is open, the new
    // one takes over with a cache of its own files only, and progress stays.
    fs.cpSync(pageA, pageB, { recursive: true });
    fs.appendFileSync(path.join(pageB, 'index.js'), '\n// the next build\n');
    const versionB = makeSite(pageB, site);
    check(versionB !== versionA, `a new build ${versionB} replaces ${versionA} on the server`);
    page = await open(context, url);
    check(await page.evaluate(() => window.khBuild) === versionA, 'the visit right after the update plays the build it had whole');
    const installed = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      await r.update().catch(() => {});
      for (let i = 0; i < 100 && !r.waiting; i++) await new Promise((ok) => setTimeout(ok, 100));
      return [!!r.waiting, ['installing', 'waiting', 'active'].map((k) => r[k] && k + ' ' + r[k].state + ' ' + r[k].scriptURL).join('; ')];
    });
    check(installed[0], `the new build is installed beside the old one, waiting (${installed[1]})`);
    await page.close();
    let build = '';
    for (let i = 0; i < 5 && build !== versionB; i++) {
      if (i) await page.close();
      await sleep(300);
      page = await open(context, url);
      build = await page.evaluate(() => window.khBuild);
    }
    check(build === versionB, `the next visit plays the new build (${build})`);
    const cacheB = await cachedFiles(page);
    check(JSON.stringify(cacheB) === JSON.stringify({ ['keyhole-' + versionB]: workerFiles(site) }),
      `the offline cache is keyhole-${versionB} alone, with the new build's files only (${Object.keys(cacheB).join(', ')})`);
    await expect(page, 'expect store DONE_LEVEL 1');
    await shot(page, shots, 'app-4-updated');
  } catch (e) {
    check(false, 'the app test ran to its end: ' + e.message);
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`app: ${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed ? 1 : 0);
})();
