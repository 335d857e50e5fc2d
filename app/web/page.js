// The page around the game: the loading bar, saved progress in the browser's storage,
// the phone's keyboard for typed answers, its back gesture, its motion sensor and the
// prompt to hold it upright.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var bar = document.querySelector('#bar div');
  var message = document.getElementById('message');
  var answer = document.getElementById('answer');
  Module.canvas = canvas;
  // ?level=N starts in room N, as --level N does on the desktop.
  var level = /^[1-9][0-9]{0,2}$/.exec(new URLSearchParams(location.search).get('level') || '');
  Module.arguments = level ? ['--level', level[0]] : [];
  // ?mute starts silent, as --mute does, leaving the stored sound setting alone.
  if (new URLSearchParams(location.search).has('mute')) Module.arguments.push('--mute');

  function show(text) {
    loading.style.display = 'none';
    message.textContent = text;
    message.style.display = 'block';
  }

  // "Downloading data... (12/345)" while the content arrives.
  Module.setStatus = function (status) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status || '');
    if (m) bar.style.width = Math.min(100, 100 * m[1] / m[2]) + '%';
  };
  Module.printErr = function (text) { console.warn(text); };
  Module.onAbort = function () { show('Keyhole could not start. Reload the page to try again.'); };
  Module.khFailed = Module.onAbort;

  // --- progress: the game keeps it in localStorage (store_files_browser.cpp), written
  // before the next room shows. What an earlier version kept in IndexedDB is handed to the
  // game once, in the background, which keeps the higher of each count. ---
  var storePrefix = 'keyhole:', earlier = null;
  function storage() { try { return window.localStorage; } catch (e) { return null; } }
  function handOver() {
    if (earlier === null || !Module.khRunning) return;
    var taken = Module.ccall('keyhole_take_progress', 'number', ['string'], [earlier]);
    earlier = null;
    if (taken) try { storage().setItem(storePrefix + 'moved', '1'); } catch (e) {}
  }
  Module.khMountSaves = function (dir) {
    Module.khSavesReady = true;  // the game starts at once; nothing waits for the old store
    var ls = storage();
    try { if (!ls || ls.getItem(storePrefix + 'moved') !== null) return; } catch (e) { return; }
    if (typeof IDBFS === 'undefined' || !window.indexedDB) return;
    try {
      FS.mkdirTree(dir);
      FS.mount(IDBFS, {}, dir);
    } catch (e) { return; }
    FS.syncfs(true, function (err) {
      try {
        var files = [dir + '/progress.txt', dir + '/progress.txt.bak'].filter(function (f) { return FS.analyzePath(f).exists; });
        earlier = err ? null : files.length ? FS.readFile(files[0], { encoding: 'utf8' }) : '';
        FS.unmount(dir);
      } catch (e) { console.warn('saved progress could not be moved', e); }
      handOver();
    });
  };
  // Asked once, after the first save: a browser may then keep the progress when space runs short.
  Module.khSaved = function () {
    if (Module.khSaved.asked) return;
    Module.khSaved.asked = true;
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  };
  // Another tab of the game saved: this one's doors follow.
  window.addEventListener('storage', function (e) {
    if ((e.key === null || e.key.indexOf(storePrefix) === 0) && Module._keyhole_progress_changed)
      Module._keyhole_progress_changed();
  });

  Module.khFirstFrame = function () {
    loading.style.display = 'none';
    window.khFirstFrameAt = performance.now();
  };

  // --- typed answers: a real text box over the drawn field, so the phone's keyboard opens
  // and the browser scrolls the field into view above it ---
  var typed = '', entry = false, composing = false;
  function placeAnswer(x, y, w, h) {
    var r = canvas.getBoundingClientRect(), sx = r.width / canvas.width, sy = r.height / canvas.height;
    var s = answer.style;
    s.left = (r.left + x * sx) + 'px';
    s.top = (r.top + y * sy) + 'px';
    s.width = Math.max(1, w * sx) + 'px';
    s.height = Math.max(1, h * sy) + 'px';
  }
  Module.khTextEntry = function (on, text, x, y, w, h, digits) {
    typed = text;
    if (answer.value !== text && !composing) answer.value = text;
    answer.inputMode = digits ? 'numeric' : 'text';
    answer.pattern = digits ? '[0-9]*' : '';
    if (on) placeAnswer(x, y, w, h);
    // While editing, taps on the field reach the box itself: the keyboard comes back natively.
    answer.style.pointerEvents = on ? 'auto' : 'none';
    var was = entry;
    entry = on;
    if (on && !was && document.activeElement !== answer) answer.focus({ preventScroll: true });
    if (!on && was && document.activeElement === answer) canvas.focus({ preventScroll: true });
  };
  function sendTyped() {
    var now = answer.value, same = 0;
    while (same < now.length && same < typed.length && now[same] === typed[same]) same++;
    if (typed.length > same) Module._keyhole_text_backspace(typed.length - same);
    if (now.length > same) Module.ccall('keyhole_text_insert', null, ['string'], [now.slice(same)]);
    typed = now;
  }
  // An IME's word in progress reaches the game once it is chosen.
  answer.addEventListener('compositionstart', function () { composing = true; });
  answer.addEventListener('compositionend', function () { composing = false; sendTyped(); });
  answer.addEventListener('input', function () { if (!composing) sendTyped(); });
  answer.addEventListener('keydown', function (e) {
    if (e.isComposing) return;
    if (e.key === 'Enter') { e.preventDefault(); Module._keyhole_text_submit(); }
    else if (e.key === 'Escape') { e.preventDefault(); Module._keyhole_back(); }
  });
  // The keyboard closed (a phone's Done, a tap elsewhere): the edit ends as Enter ends it.
  answer.addEventListener('blur', function () {
    if (!entry) return;
    if (composing) { composing = false; sendTyped(); }
    Module._keyhole_text_submit();
  });
  // A tap on the field opens the keyboard within the tap itself, which phones require.
  function fieldAt(e) {
    var t = e.changedTouches ? e.changedTouches[0] : e;
    if (!t || !Module._keyhole_field_at) return false;
    var r = canvas.getBoundingClientRect();
    return !!Module._keyhole_field_at((t.clientX - r.left) * canvas.width / r.width,
                                      (t.clientY - r.top) * canvas.height / r.height);
  }
  canvas.addEventListener('touchend', function (e) {
    if (document.activeElement !== answer && fieldAt(e)) answer.focus({ preventScroll: true });
  });

  // --- the back gesture: one history entry of our own over the page's, given back to the
  // game; set before the first frame, never more than one, whatever the reloads ---
  function mark(depth) { return { keyhole: depth }; }
  var depth = history.state && typeof history.state.keyhole === 'number' ? history.state.keyhole : -1;
  if (depth < 0) { history.replaceState(mark(0), ''); depth = 0; }
  if (depth === 0) { history.pushState(mark(1), ''); depth = 1; }
  var quitting = false;
  window.addEventListener('popstate', function (e) {
    if (quitting) return;
    var d = e.state && typeof e.state.keyhole === 'number' ? e.state.keyhole : -1;
    if (d !== 0) return;  // not a step back onto the page's own entry
    history.pushState(mark(1), '');
    if (Module._keyhole_back) Module._keyhole_back();
  });
  // Android's back gesture, before any tap too: a close watcher takes it first.
  var watcher = null;
  function watchBack() {
    if (watcher || typeof CloseWatcher !== 'function' || !matchMedia('(pointer: coarse)').matches) return;
    try { watcher = new CloseWatcher(); } catch (e) { return; }
    watcher.onclose = function () {
      watcher = null;
      if (!quitting && Module._keyhole_back) Module._keyhole_back();
    };
  }
  watchBack();
  Module.khQuit = function () {
    quitting = true;
    if (watcher) { watcher.destroy(); watcher = null; }
    show('Thanks for playing. You can close this tab, or reload it to play again.');
    var d = history.state && typeof history.state.keyhole === 'number' ? history.state.keyhole : 0;
    if (history.length > d + 1) history.go(-(d + 1)); else window.close();
  };

  // --- landscape: the game is drawn upright; a phone held sideways is asked to turn ---
  var turn = document.createElement('div');
  turn.id = 'turn';
  turn.textContent = 'Turn your phone upright to play.';
  turn.setAttribute('role', 'alert');
  turn.style.cssText = 'display:none;position:fixed;inset:0;z-index:2;background:#1b1712;color:#e8dcc4;' +
    'font:20px sans-serif;align-items:center;justify-content:center;text-align:center;padding:0 10%';
  document.body.appendChild(turn);
  var sideways = matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 500px)');
  function orientation() {
    turn.style.display = sideways.matches ? 'flex' : 'none';
    var a = screen.orientation && typeof screen.orientation.angle === 'number' ? screen.orientation.angle
      : typeof window.orientation === 'number' ? window.orientation : 0;
    if (Module._keyhole_screen_angle) Module._keyhole_screen_angle(a);
  }
  sideways.addEventListener ? sideways.addEventListener('change', orientation) : sideways.addListener(orientation);
  if (screen.orientation && screen.orientation.addEventListener) screen.orientation.addEventListener('change', orientation);
  window.addEventListener('orientationchange', orientation);
  orientation();
  // The game runs: it hears the angle, and any progress found in the old store.
  Module.khStarted = function () {
    Module.khRunning = true;
    orientation();
    handOver();
  };

  // --- the motion sensor where the browser asks the player first: asked at a tap, and
  // again at the next tilt room after a refusal or no answer ---
  var motion = 'unknown', room = 0, askedIn = 0;
  function askMotion() {
    var D = window.DeviceMotionEvent;
    if (!D || typeof D.requestPermission !== 'function' || motion !== 'unknown') return;
    motion = 'asking';
    askedIn = room;
    D.requestPermission().then(function (r) { motion = r === 'granted' ? 'granted' : 'refused'; },
                               function () { motion = 'refused'; });
  }
  // The game tells the room being played; a later tilt room asks again after a refusal.
  Module.khRoom = function (n, tilts) {
    room = n;
    if (tilts && motion === 'refused' && askedIn !== n) motion = 'unknown';
  };

  // --- every tap: keys to the game (unless the answer is being typed), the back watcher
  // (a tap lets the page set one again) and the motion permission ---
  function onTap(e) {
    if (!entry && document.activeElement !== answer && !(e.type === 'touchend' && fieldAt(e)))
      canvas.focus({ preventScroll: true });
    watchBack();
    askMotion();
  }
  canvas.addEventListener('pointerdown', onTap);
  canvas.addEventListener('touchend', onTap);
  // Sound rests while the page is hidden (SDL plays through this audio context).
  var rested = false;
  document.addEventListener('visibilitychange', function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (document.visibilityState === 'hidden' && audio.state === 'running') { rested = true; audio.suspend(); }
    else if (document.visibilityState === 'visible' && rested) { rested = false; audio.resume(); }
  });
})();
