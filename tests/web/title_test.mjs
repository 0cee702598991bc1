// The title in the browser: its art on the canvas (not one flat colour), the cream letterbox around the 5:8
// stage, and a finger (or the mouse) on the play button through the page's own pointer events taking the game
// to the level map.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { advanceTo, ask, designToPage, objectOnPage, openGame, withGame } from './harness.mjs';
import { colourSummary, decodePng, pixel } from './png.mjs';

const LONG = { timeout: 240000 };
const CREAM = [0xff, 0xf4, 0xe0];
const near = (a, b, by = 12) => a.every((v, i) => Math.abs(v - b[i]) <= by);

// Two browser frames, so that the canvas shows the game's latest frame.
const painted = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

test('the title is drawn on a cream letterbox, its play button where the game says', LONG, async () => {
  // A phone held upright is taller than 5:8: the stage fills the width, cream above and below.
  await withGame({ viewport: { width: 412, height: 860 } }, async ({ server, page }) => {
    await openGame(page, server.url, '?automation&seed=3');
    await advanceTo(page, 2);
    await ask(page, { cmd: 'advance', seconds: 1 });
    await painted(page);
    const shot = decodePng(await page.screenshot());
    const top = await designToPage(page, 0, 0), bottom = await designToPage(page, 800, 1280);
    assert.ok(top.y > 20, `a band above the stage (${top.y})`);
    const stage = { x: 0, y: Math.ceil(top.y) + 2, w: shot.width, h: Math.floor(bottom.y - top.y) - 4 };
    const art = colourSummary(shot, stage);
    assert.ok(art.colours >= 40, `the title's art, not a flat fill: ${JSON.stringify(art)}`);
    assert.ok(art.topShare < 0.6, `no colour covers most of the stage: ${JSON.stringify(art)}`);
    for (const y of [2, top.y - 3, bottom.y + 3, shot.height - 2]) {
      assert.ok(near(pixel(shot, shot.width / 2, y), CREAM), `cream letterbox at y ${y}: ${pixel(shot, shot.width / 2, y)}`);
    }
    const play = await objectOnPage(page, 'screen/playButton');
    assert.ok(!near(pixel(shot, play.x, play.y), CREAM, 30), 'the play button is drawn where its bounds say');
  });
});

// Each way a child's press reaches the canvas: the pointer goes down, a frame runs, it comes up. The game takes
// the page's events on its next animation frame, so `frame` lets one pass before it moves the virtual clock.
const presses = [
  ['the mouse', async (page, at, frame) => {
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await frame();
    await page.mouse.up();
  }],
  ['a finger', async (page, at, frame) => {
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: at.x, y: at.y }]);
    await frame();
    await touch('touchEnd', []);
  }],
  ['a quick tap', async (page, at) => {
    await page.touchscreen.tap(at.x, at.y);
  }],
];

test('a press on the play button through the page takes the title to the level map', LONG, async () => {
  for (const [how, press] of presses) {
    await withGame({ viewport: { width: 600, height: 800 } }, async ({ server, page }) => {
      await openGame(page, server.url, '?automation&seed=3');
      await advanceTo(page, 2);
      const at = await objectOnPage(page, 'screen/playButton');
      const frame = async () => {
        await painted(page);
        await ask(page, { cmd: 'advance', frames: 1 });
      };
      await press(page, at, frame);
      await frame();
      await ask(page, { cmd: 'advance', seconds: 1 });
      const s = await ask(page, { cmd: 'state' });
      assert.equal(s.screen, 'LevelMap', `${how} on the play button at ${at.x},${at.y}`);
    });
  }
});
