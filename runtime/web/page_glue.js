// The game's side of the page (emscripten --pre-js): the save folder in IndexedDB, mounted and read before
// main and copied back after every write; the automation protocol as window.tovanix; the browser's back
// button as the game's back key; the sound context's state for the page and its tests.
(function () {
  var params = new URLSearchParams(window.location.search);
  var automation = params.has('automation');
  var readyResolve;
  var ready = new Promise(function (resolve) { readyResolve = resolve; });

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    performance.mark('tovanix-start');
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('tovanix-saves');
    FS.syncfs(true, function (err) {
      if (err) console.warn('tovanix: saved progress could not be read: ' + err);
      // A test may hand the game stores to start from, and only on the automation page.
      var seeds = automation && window.tovanixSeedFiles;
      if (seeds) {
        Object.keys(seeds).forEach(function (name) {
          if (/^[A-Za-z0-9_.-]+$/.test(name) && name[0] !== '.') FS.writeFile('/data/' + name, seeds[name]);
        });
      }
      performance.mark('tovanix-saves-read');
      removeRunDependency('tovanix-saves');
    });
  });

  Module.postRun = Module.postRun || [];
  if (typeof Module.postRun === 'function') Module.postRun = [Module.postRun];
  Module.postRun.push(function () {
    performance.mark('tovanix-main-returned');
    readyResolve();
  });

  window.tovanix = {
    ready: ready,
    // One request line in, its reply line out (docs/automation.md).
    request: function (line) {
      return ready.then(function () {
        return Module.ccall('tovanix_request', 'string', ['string'], [String(line)]);
      });
    }
  };

  // A page may start sound only from a user's gesture. SDL resumes its audio context on the first touchstart,
  // which browsers do not count as one (a touch counts on its end), and then stops listening: the game's own
  // listeners keep trying on every gesture that counts until the context runs.
  function resumeSound() {
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (!context || context.state === 'running') return;
    if (context.resume) context.resume();
  }
  ['pointerup', 'touchend', 'mousedown', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });

  window.tovanixAudioState = function () {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  };

  // The back button: one entry of our own in the history, so that "back" reaches the game first. What the
  // game does not take (the title has nowhere to go back to) leaves the page as the browser would.
  var ownEntry = false;
  if (window.history && window.history.pushState) {
    window.history.pushState({ tovanix: true }, '');
    ownEntry = true;
    window.addEventListener('popstate', function () {
      var taken = false;
      try { taken = Module._tovanix_back && Module._tovanix_back() === 1; } catch (e) { taken = false; }
      if (taken) {
        window.history.pushState({ tovanix: true }, '');
      } else {
        ownEntry = false;
        window.history.back();
      }
    });
  }

  // Leaving asked by the game (its exit question): back past our own entry, when a page came before.
  window.tovanixLeave = function () {
    var steps = ownEntry ? 2 : 1;
    if (window.history.length > steps) window.history.go(-steps);
  };
})();

// Copies the save folder to IndexedDB; writes that arrive while a copy runs get another one after it.
var tovanixSaves = { running: false, again: false };
function tovanixSyncSaves() {
  if (tovanixSaves.running) {
    tovanixSaves.again = true;
    return;
  }
  tovanixSaves.running = true;
  FS.syncfs(false, function (err) {
    tovanixSaves.running = false;
    if (err) console.warn('tovanix: progress could not be saved: ' + err);
    if (tovanixSaves.again) {
      tovanixSaves.again = false;
      tovanixSyncSaves();
    }
  });
}
