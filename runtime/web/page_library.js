// What the game's C++ calls in the page (emscripten --js-library): the functions themselves are in
// page_glue.js, which runs before main. Listing SDL's audio helpers here pulls them into the build: a
// self-built SDL2 misses the library functions emscripten's own port would add.
mergeInto(LibraryManager.library, {
  tovanix_page_sync_saves__deps: ['$autoResumeAudioContext', '$dynCall'],
  tovanix_page_sync_saves: function () { tovanixSyncSaves(); },
  tovanix_page_first_frame: function () {
    // Milliseconds from the navigation's start: the web benchmark's first-frame figure.
    window.tovanixFirstFrameMs = performance.now();
    if (typeof Module.tovanixFirstFrame === 'function') Module.tovanixFirstFrame();
  },
  tovanix_page_leave: function () { window.tovanixLeave(); },
  // Whether the page's sound plays: before the first touch the browser holds it suspended.
  tovanix_page_sound_running: function () {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext && sdl.audioContext.state === 'running' ? 1 : 0;
  },
  // "?automation&realclock": requests answered while the game runs on its own, as the desktop window does.
  tovanix_page_real_clock: function () {
    return new URLSearchParams(window.location.search).has('realclock') ? 1 : 0;
  },
  tovanix_page_open_link: function (url) {
    // noopener: the opened page gets no handle on the game's page.
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return 1;
  }
});
