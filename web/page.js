// The page's side of the game: checks that the browser can run it, hands the game its canvas and options, shows
// the loading bar until the first frame, keeps the touch screen to the game alone and registers the offline
// copy. The game's own glue (inside tovanix.js) does the rest.
'use strict';

// The options a page address may pass to the game, and nothing else: ?automation, seed=N (digits), mute.
function tovanixArguments(search) {
  var params = new URLSearchParams(search);
  var args = [];
  if (params.has('automation')) args.push('--automation');
  var seed = params.get('seed');
  if (seed !== null && /^[0-9]{1,18}$/.test(seed)) args.push('--seed', seed);
  if (params.has('mute')) args.push('--mute');
  return args;
}

// What the browser lacks of what the game needs, as words for the grown-up; empty when nothing is missing.
function tovanixMissing() {
  var missing = [];
  var wasm = false;
  try {
    wasm = typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function' &&
      WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
  } catch (e) {
    wasm = false;
  }
  if (!wasm) missing.push('WebAssembly');
  // The probe is the game's own context: the game's canvas keeps it and the game's renderer gets it back when it
  // asks for one (a canvas has one context of a kind), so making a second one (slow where WebGL is drawn in
  // software) costs nothing. The game draws opaque, asking for no depth, stencil or smoothing.
  var gl = null;
  try {
    gl = document.getElementById('canvas').getContext('webgl',
      { alpha: false, depth: false, stencil: false, antialias: false });
  } catch (e) {
    gl = null;
  }
  if (!gl) missing.push('WebGL');
  return missing;
}

// The card instead of the game; `browserAdvice` adds the line about which browsers run it.
function tovanixTrouble(title, why, browserAdvice) {
  var trouble = document.getElementById('trouble');
  trouble.querySelector('h1').textContent = title;
  document.getElementById('trouble-why').textContent = why;
  document.getElementById('trouble-advice').hidden = !browserAdvice;
  trouble.hidden = false;
  document.getElementById('loading').hidden = true;
  document.getElementById('canvas').style.visibility = 'hidden';
}

// The bar: the data file's download carries most of it, the game's start-up steps after it the rest; it never goes
// back. The count of steps left touches 0 early (one step done before the next is added), so it says nothing alone.
var tovanixLoading = { shown: 0, download: 0, steps: 0, stepsLeft: 0 };
function tovanixShowProgress() {
  var l = tovanixLoading;
  var stepsDone = l.steps > 0 ? (l.steps - l.stepsLeft) / l.steps : 0;
  var value = l.download < 1 ? 0.9 * l.download : 0.9 + 0.1 * stepsDone;
  l.shown = Math.max(l.shown, value);
  var percent = Math.round(4 + 96 * l.shown);
  document.getElementById('loading-fill').style.width = percent + '%';
  document.getElementById('loading').setAttribute('aria-valuenow', String(percent));
}

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: tovanixArguments(window.location.search),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  setStatus: function (text) {
    // emscripten reports the data file as "Downloading data... (done/total)".
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(String(text || ''));
    if (m && Number(m[2]) > 0) {
      tovanixLoading.download = Math.min(1, Number(m[1]) / Number(m[2]));
      tovanixShowProgress();
    }
  },
  monitorRunDependencies: function (left) {
    tovanixLoading.steps = Math.max(tovanixLoading.steps, left);
    tovanixLoading.stepsLeft = left;
    tovanixShowProgress();
  },
  tovanixFirstFrame: function () {
    tovanixLoading.download = 1;
    tovanixLoading.stepsLeft = 0;
    tovanixShowProgress();
    var loading = document.getElementById('loading');
    loading.classList.add('done');
    // Gone once faded, so that nothing lies over the game's canvas.
    setTimeout(function () { loading.hidden = true; }, 400);
  },
  onAbort: function () {
    tovanixTrouble('The game stopped', 'Something went wrong while the game was running. Reload the page to start again.');
  }
};

// The game's canvas keeps every touch: no menu on a long press, no zoom on a double tap or a pinch.
['contextmenu', 'gesturestart', 'gesturechange', 'dblclick', 'selectstart', 'dragstart'].forEach(function (type) {
  document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
});
document.addEventListener('touchmove', function (e) {
  if (e.touches.length > 1) e.preventDefault();
}, { passive: false });

// Full screen on the first touch, where the browser allows it; a refusal changes nothing.
function tovanixFullScreenOnce(e) {
  if (e.pointerType !== 'touch') return;
  document.removeEventListener('pointerup', tovanixFullScreenOnce, true);
  var root = document.documentElement;
  var ask = root.requestFullscreen || root.webkitRequestFullscreen;
  if (!ask || document.fullscreenElement || document.webkitFullscreenElement) return;
  try {
    var asked = ask.call(root, { navigationUI: 'hide' });
    if (asked && typeof asked.then === 'function') {
      asked.then(function () {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function () {});
      }, function () {});
    }
  } catch (err) {
    // Refused (an iPhone, a frame without permission): the game runs in the page as it is.
  }
}
document.addEventListener('pointerup', tovanixFullScreenOnce, true);

(function start() {
  var missing = tovanixMissing();
  if (missing.length > 0) {
    tovanixTrouble('This browser cannot run the game',
      'Tovanix needs ' + missing.join(' and ') + (missing.length > 1 ? ', which are' : ', which is') +
      ' missing or switched off here.', true);
    return;
  }
  var script = document.createElement('script');
  script.src = 'tovanix.js';
  script.onerror = function () {
    tovanixTrouble('The game could not load', 'Check the connection and reload the page.');
  };
  document.body.appendChild(script);

  // The offline copy: once it is installed the game opens without a network.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (err) {
        console.warn('tovanix: no offline copy: ' + err);
      });
    });
  }
})();
