// The page around the web game: reads the URL parameters, starts the game
// in the canvas, unlocks sound on the first touch, turns the browser's
// Back into the game's Back, shows what is left when the game ends, and
// registers the service worker that keeps everything for offline play.
//
// URL parameters (the headless runner's options that make sense in a page):
//   seed=S        every random draw repeats from run to run
//   script=URL    the input comes from this script alone (one event a line)
//   trace=1       the run's trace is kept; toyphone.trace() gives it
//   watch=LIST    object names, all or globals, traced every frame
//   offline=1     the game is told there is no network
//   server=URL    the promotion server's base address, ending in "/"
//   frames=N      the game stops after frame N
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var loading = document.getElementById('loading');
  var ended = document.getElementById('ended');
  var failed = document.getElementById('failed');
  var canvas = document.getElementById('canvas');
  var kScript = '/script.txt';
  var kTrace = '/trace.jsonl';

  // What the tests (and anyone curious) can read back.
  var state = (window.toyphone = {
    frame: 0,
    ended: false,
    status: null,
    errors: [],
    trace: function () {
      try {
        return Module.FS.readFile(kTrace, { encoding: 'utf8' });
      } catch (e) {
        return null;
      }
    },
    audioState: function () {
      var sdl = window.Module && Module.SDL2;
      return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
    },
    // The data folder has been read in and nothing is being written back.
    storeSettled: function () {
      var store = window.Module && Module.toyphoneStore;
      return !!store && store.ready && !store.busy;
    },
    // A file of the data folder as text; null when there is none.
    dataFile: function (name) {
      try {
        return Module.FS.readFile('/data/' + name, { encoding: 'utf8' });
      } catch (e) {
        return null;
      }
    },
  });

  function flag(name) {
    var v = params.get(name);
    return v !== null && v !== '0' && v !== 'false';
  }

  function args(haveScript) {
    var a = [];
    if (params.has('seed')) a.push('--seed', params.get('seed'));
    if (haveScript) a.push('--script', kScript);
    if (flag('trace')) a.push('--trace', kTrace);
    if (params.has('watch')) a.push('--watch', params.get('watch'));
    if (flag('offline')) a.push('--offline');
    if (params.has('server')) a.push('--server', params.get('server'));
    if (params.has('frames')) a.push('--frames', params.get('frames'));
    return a;
  }

  function fail(why) {
    state.errors.push(String(why));
    loading.hidden = true;
    failed.hidden = false;
  }

  // The AudioContext starts suspended and may only be resumed by a user
  // activation. A touch's start does not count as one, its end does: so
  // the first tap on a key unlocks the sound and plays the key.
  function unlockSound() {
    var sdl = window.Module && Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended' && playing) ctx.resume().catch(function () {});
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    addEventListener(type, unlockSound, { capture: true, passive: true });
  });

  // No browser gesture takes a touch away from the game.
  function refuse(e) {
    e.preventDefault();
  }
  ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, refuse, { passive: false });
  });
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    canvas.addEventListener(type, refuse, { passive: false });
  });

  // The browser's Back (a phone's Back button) is the game's Back: the page
  // keeps one history entry of its own ahead of itself to take it.
  var playing = false;
  function armBack() {
    if (!history.state || history.state.toyphone !== 'game') history.pushState({ toyphone: 'game' }, '');
  }
  addEventListener('popstate', function () {
    if (!playing) return;
    Module._toyphone_press_back();
    armBack();
  });

  // When the game has ended itself (Back twice on the main screen) the
  // page says goodbye and offers to play again; a run stopped at the last
  // frame asked for (frames=N) keeps its last picture.
  function showEnded(status, quit) {
    playing = false;
    state.ended = true;
    state.status = status;
    state.quit = quit;
    var sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext) sdl.audioContext.suspend().catch(function () {});
    if (!quit) return;
    canvas.hidden = true;
    ended.hidden = false;
  }
  document.getElementById('again').addEventListener('click', function () {
    location.reload();
  });

  function start(scriptText) {
    window.Module = {
      canvas: canvas,
      arguments: args(scriptText !== null),
      preRun: [
        function () {
          if (scriptText !== null) Module.FS.writeFile(kScript, scriptText);
        },
      ],
      print: function (text) {
        console.log(text);
      },
      printErr: function (text) {
        console.warn(text);
      },
      onToyphoneFrame: function (frame) {
        state.frame = frame;
        if (frame === 1) {
          loading.hidden = true;
          state.firstFrameMs = performance.now();
        }
      },
      onToyphoneEnded: showEnded,
      onAbort: fail,
      onExit: function (status) {
        if (status !== 0) fail('exit ' + status);
      },
    };
    playing = true;
    armBack();
    var script = document.createElement('script');
    script.src = 'toyphone.js';
    script.onerror = function () {
      fail('toyphone.js did not load');
    };
    document.body.appendChild(script);
    canvas.focus();
  }

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      state.errors.push('service worker: ' + e);
    });
  }

  if (params.has('script')) {
    fetch(new URL(params.get('script'), location.href))
      .then(function (r) {
        if (!r.ok) throw new Error('the script answered ' + r.status);
        return r.text();
      })
      .then(start, fail);
  } else {
    start(null);
  }
})();
