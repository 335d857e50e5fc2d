// The page around the game: the loading bar, saved progress in the browser's storage,
// the phone's keyboard for typed answers, its back gesture and its motion sensor.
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

  // --- progress: the data directory lives in IndexedDB ---
  var syncing = false, again = false;
  Module.khMountSaves = function (dir) {
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function (err) {
      if (err) console.warn('saved progress could not be read', err);
      Module.khSavesReady = true;
    });
  };
  Module.khFlushSaves = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('progress could not be stored', err);
      syncing = false;
      if (again) { again = false; Module.khFlushSaves(); }
    });
  };
  // A tab closed or put away right after a save still keeps it.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.khSavesReady) Module.khFlushSaves();
  });

  Module.khFirstFrame = function () {
    loading.style.display = 'none';
    window.khFirstFrameAt = performance.now();
  };

  // --- typed answers: a real text box, so the phone's keyboard opens ---
  var typed = '', entry = false;
  Module.khTextEntry = function (on, text) {
    typed = text;
    if (answer.value !== text) answer.value = text;
    if (on && !entry) answer.focus({ preventScroll: true });
    if (!on && entry && document.activeElement === answer) canvas.focus({ preventScroll: true });
    entry = on;
  };
  answer.addEventListener('input', function () {
    var now = answer.value, same = 0;
    while (same < now.length && same < typed.length && now[same] === typed[same]) same++;
    if (typed.length > same) Module._keyhole_text_backspace(typed.length - same);
    if (now.length > same) Module.ccall('keyhole_text_insert', null, ['string'], [now.slice(same)]);
    typed = now;
  });
  answer.addEventListener('keydown', function (e) {
    if (e.key === 'Enter') { e.preventDefault(); Module._keyhole_text_submit(); }
    else if (e.key === 'Escape') { e.preventDefault(); Module._keyhole_back(); }
  });
  // Some phones open the keyboard only from a tap: a tap while an answer is wanted asks again.
  canvas.addEventListener('touchend', function () {
    if (entry && document.activeElement !== answer) answer.focus({ preventScroll: true });
  });

  // --- the back gesture: one history entry of our own, given back to the game ---
  var guarded = false;
  function guard() {
    if (guarded) return;
    guarded = true;
    history.pushState({ keyhole: true }, '');
  }
  window.addEventListener('popstate', function () {
    if (!guarded) return;
    guarded = false;
    guard();
    Module._keyhole_back();
  });
  Module.khQuit = function () {
    guarded = false;
    show('Thanks for playing. Reload the page to play again.');
    if (history.state && history.state.keyhole) history.go(-2); else history.back();
  };

  // --- the first tap: keys to the game, the back guard, and the motion sensor where the
  // browser asks the player first ---
  function firstTap() {
    canvas.focus({ preventScroll: true });
    guard();
    var D = window.DeviceMotionEvent;
    if (D && typeof D.requestPermission === 'function' && !firstTap.asked) {
      firstTap.asked = true;
      D.requestPermission().catch(function () {});
    }
  }
  canvas.addEventListener('pointerdown', firstTap);
  canvas.addEventListener('touchend', firstTap);
})();
