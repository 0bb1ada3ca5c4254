// The page around the game: where its saves live (the browser's IndexedDB, through IDBFS), the
// loading bar, sound after the first touch, the back key, and the files kept for offline play.
'use strict';

// The game draws again only what changed since the last frame, so the canvas must keep its
// picture between frames, which WebGL does only when asked.
(function () {
  var canvas = document.getElementById('canvas');
  var getContext = canvas.getContext;
  canvas.getContext = function (type, attributes) {
    return getContext.call(this, type, Object.assign({}, attributes, { preserveDrawingBuffer: true }));
  };
})();

// Start options from the address, as the desktop command line takes them, for screenshots and
// for trying a screen directly: ?scene=PreparationScene&var=CharacterSelected=1&var=LevelSelect=1
// becomes --scene PreparationScene --var CharacterSelected=1 --var LevelSelect=1. Only plain
// names and values pass; the game checks each itself as it checks its command line. Two flags
// pass as they are, for measuring the page: ?frame-stats (a console line a second of what the
// frames cost) and ?mute.
function startOptions() {
  var options = ['--data-dir', '/save'];
  var query = new URLSearchParams(location.search);
  var scene = query.get('scene');
  if (scene && /^[A-Za-z0-9_]{1,64}$/.test(scene)) options.push('--scene', scene);
  query.getAll('var').forEach(function (v) {
    if (/^[A-Za-z0-9_]{1,64}=[A-Za-z0-9_.-]{0,64}$/.test(v)) options.push('--var', v);
  });
  ['frame-stats', 'mute'].forEach(function (flag) {
    if (query.has(flag)) options.push('--' + flag);
  });
  return options;
}

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: startOptions(),
  print: function (line) { console.log(line); },
  printErr: function (line) { console.log(line); },
  setStatus: function (text) {
    // emscripten reports "Downloading data... (loaded/total)" while the packed assets arrive.
    var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) document.getElementById('fill').style.width = (100 * m[1] / m[3]) + '%';
  },
  preRun: [function () {
    // The game finds its assets here, and keeps its progress in /save, which lives in IndexedDB:
    // read back before the game starts, written through after each of its saves.
    ENV.QUILTORA_ASSETS = '/assets';
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    Module.addRunDependency('saved-progress');
    FS.syncfs(true, function (error) {
      if (error) console.log('saved progress could not be read from the browser: ' + error);
      Module.removeRunDependency('saved-progress');
    });
  }],
  onRuntimeInitialized: function () {
    document.getElementById('fill').style.width = '100%';
  },
  // The first frame is drawn: the loading screen goes.
  quiltoraFirstFrame: function () {
    document.getElementById('loading').style.display = 'none';
    window.quiltoraFirstFrameAt = performance.now();
    console.log('quiltora: first frame after ' + Math.round(performance.now()) + ' ms');
  },
  // The game saved its progress: into IndexedDB at once, one write at a time.
  quiltoraPersist: (function () {
    var writing = false, again = false;
    function write() {
      writing = true;
      FS.syncfs(false, function (error) {
        if (error) console.log('saved progress could not be written to the browser: ' + error);
        writing = false;
        if (again) { again = false; write(); } else { window.quiltoraSynced = (window.quiltoraSynced || 0) + 1; }
      });
    }
    return function () { if (writing) again = true; else write(); };
  })(),
  // The game was left through its exit popup: a page cannot close itself, so it starts again.
  quiltoraQuit: function () { location.reload(); }
};

// The game opens the privacy page that ships with it as a file of its assets folder, which a page
// is not allowed to open; the page opens its own copy instead, served beside it (scripts/web).
(function () {
  var open = window.open;
  var packed = 'file:///assets/';
  window.open = function (url, target, features) {
    if (typeof url == 'string' && url.indexOf(packed) == 0) url = url.slice(packed.length);
    return open.call(window, url, target, features);
  };
})();

// Browsers let a page make sound only after a touch, a click or a key.
function resumeSound() {
  var sdl = Module.SDL2;
  if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
}
['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
  window.addEventListener(type, resumeSound, { capture: true, passive: true });
});

// The phone's back key (the browser's back) is the game's Escape: one page of history stays ahead
// of it, and going back to it presses Escape instead of leaving the game.
history.pushState({ quiltora: true }, '');
window.addEventListener('popstate', function () {
  history.pushState({ quiltora: true }, '');
  ['keydown', 'keyup'].forEach(function (type) {
    var e = new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true });
    Object.defineProperty(e, 'keyCode', { get: function () { return 27; } });
    Object.defineProperty(e, 'which', { get: function () { return 27; } });
    window.dispatchEvent(e);
  });
});

// Offline play: the service worker keeps the game's files once they have been loaded.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch(function (error) {
    console.log('offline copy not available: ' + error);
  });
}
