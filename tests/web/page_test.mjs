// The page around the game: which options a page address passes, the card shown where WebGL or WebAssembly is
// missing (and that the game is then never fetched) or when the game stops, a screen the child cannot scroll, zoom or open a menu on,
// full screen on the first touch, and the web app manifest with its icons.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openGame, withGame } from './harness.mjs';

const LONG = { timeout: 240000 };

test('only the options the game knows pass from the address, and a seed only as digits', LONG, async () => {
  await withGame({}, async ({ server, page }) => {
    await openGame(page, server.url, '?automation');
    const cases = [
      ['', []],
      ['?automation', ['--automation']],
      ['?automation&seed=42&mute', ['--automation', '--seed', '42', '--mute']],
      ['?seed=7', ['--seed', '7']],
      ['?seed=-1', []],
      ['?seed=4x', []],
      ['?seed=', []],
      ['?seed=1%20--data-dir%20/x', []],
      ['?mute=0', ['--mute']],
      ['?data-dir=/tmp&assets=/x&headless&fullscreen', []],
      ['?--automation', []],
    ];
    for (const [query, expected] of cases) {
      assert.deepEqual(await page.evaluate((q) => tovanixArguments(q), query), expected, query);
    }
    // The page handed the game what its own address said.
    assert.deepEqual(await page.evaluate(() => Module.arguments), ['--automation']);
  });
});

test('where WebGL or WebAssembly is missing the page says so and never fetches the game', LONG, async () => {
  const cases = [
    { missing: 'WebGL', flags: ['--disable-3d-apis'] },
    { missing: 'WebAssembly', flags: ['--js-flags=--jitless'] }, // without its compiler V8 offers no WebAssembly
  ];
  for (const c of cases) {
    await withGame({ args: c.flags }, async ({ server, browser, page }) => {
      await page.goto(server.url);
      await page.locator('#trouble').waitFor({ state: 'visible' });
      const why = await page.locator('#trouble-why').textContent();
      assert.match(why, new RegExp(c.missing), c.missing);
      assert.equal(await page.locator('#trouble svg.picture').isVisible(), true, 'a picture for the child');
      assert.equal(await page.locator('#trouble-advice').isVisible(), true, 'which browsers run the game');
      assert.equal(await page.locator('#loading').isVisible(), false, 'no loading bar that never ends');
      await page.waitForTimeout(500);
      const fetched = browser.requests.filter((u) => /tovanix\.(js|wasm|data)/.test(u));
      assert.deepEqual(fetched, [], `${c.missing} missing, yet the game was fetched`);
    });
  }
});

test('a game that stops shows the card, not a frozen canvas', LONG, async () => {
  await withGame({}, async ({ server, page }) => {
    await openGame(page, server.url, '?automation');
    await page.evaluate(() => {
      try {
        abort('stopped by the test'); // emscripten's own, as a failed assertion or a trap calls it
      } catch (e) {
        // abort throws after telling the page
      }
    });
    await page.locator('#trouble').waitFor({ state: 'visible' });
    assert.equal(await page.locator('#canvas').isVisible(), false);
    assert.equal(await page.locator('#trouble-advice').isVisible(), false, 'no browser advice: the browser is fine');
    assert.match(await page.locator('#trouble-why').textContent(), /Reload/);
  });
});

test('the canvas covers the screen, which neither scrolls, zooms, selects nor opens a menu', LONG, async () => {
  for (const viewport of [{ width: 412, height: 860 }, { width: 1024, height: 600 }]) {
    await withGame({ viewport }, async ({ server, page }) => {
      await openGame(page, server.url, '?automation');
      await page.locator('#loading').waitFor({ state: 'hidden', timeout: 120000 });
      const look = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        const style = getComputedStyle(c);
        const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
        c.dispatchEvent(menu);
        const root = document.scrollingElement;
        return {
          rect: [r.left, r.top, r.width, r.height],
          touchAction: style.touchAction,
          userSelect: getComputedStyle(document.body).userSelect,
          scrolls: root.scrollHeight > innerHeight || root.scrollWidth > innerWidth,
          menuPrevented: menu.defaultPrevented,
          viewportMeta: document.querySelector('meta[name=viewport]').content,
        };
      });
      assert.deepEqual(look.rect, [0, 0, viewport.width, viewport.height]);
      assert.equal(look.touchAction, 'none');
      assert.equal(look.userSelect, 'none');
      assert.equal(look.scrolls, false);
      assert.equal(look.menuPrevented, true, 'a long press opens no menu');
      assert.match(look.viewportMeta, /user-scalable=no/);
    });
  }
});

test('the first touch asks for full screen; a mouse click does not', LONG, async () => {
  await withGame({}, async ({ server, page }) => {
    await openGame(page, server.url, '?automation');
    await page.locator('#loading').waitFor({ state: 'hidden', timeout: 120000 });
    await page.evaluate(() => {
      window.fullScreenAsks = 0;
      const ask = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function (...a) {
        window.fullScreenAsks += 1;
        return ask.apply(this, a);
      };
    });
    await page.mouse.click(200, 400);
    assert.equal(await page.evaluate(() => window.fullScreenAsks), 0, 'a click is not a touch');
    await page.touchscreen.tap(200, 400);
    await page.touchscreen.tap(200, 400);
    assert.equal(await page.evaluate(() => window.fullScreenAsks), 1, 'asked once, on the first touch');
  });
});

test('the manifest names the game, its colours and its icons, which load at their sizes', LONG, async () => {
  await withGame({}, async ({ server, page }) => {
    await page.goto(server.url + 'manifest.webmanifest');
    const manifest = JSON.parse(await page.evaluate(() => document.body.innerText));
    assert.equal(manifest.name, 'Tovanix');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    assert.equal(manifest.background_color, '#FFF4E0');
    assert.match(manifest.theme_color, /^#[0-9A-F]{6}$/);
    const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
      const img = new Image();
      img.src = new URL(icon.src, location.href).href;
      await img.decode();
      return [icon.sizes, `${img.naturalWidth}x${img.naturalHeight}`, icon.type];
    })), manifest.icons);
    assert.deepEqual(sizes, [['192x192', '192x192', 'image/png'], ['512x512', '512x512', 'image/png']]);
  });
});
