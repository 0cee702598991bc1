// Turning the phone while the game runs: the canvas follows the new shape at the device's pixel ratio, the stage
// keeps its 5:8 shape (cream bars at the sides once the screen is wide), and a tap still lands where the art is.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { advanceTo, ask, designToPage, objectOnPage, openGame, until, withGame } from './harness.mjs';
import { decodePng, pixel } from './png.mjs';

const CREAM = [0xff, 0xf4, 0xe0];
const near = (a, b, by = 12) => a.every((v, i) => Math.abs(v - b[i]) <= by);
const painted = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

test('a turned screen refits the stage, sharp, and taps follow it', { timeout: 240000 }, async () => {
  await withGame({ viewport: { width: 412, height: 860 }, deviceScaleFactor: 2 }, async ({ server, page }) => {
    await openGame(page, server.url, '?automation&seed=3');
    await advanceTo(page, 2);
    await page.setViewportSize({ width: 860, height: 412 });
    await until('the canvas takes the new shape', async () => {
      await painted(page);
      const c = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
      return c[0] === 860 * 2 && c[1] === 412 * 2;
    }, 10000);
    await ask(page, { cmd: 'advance', frames: 2 });
    await painted(page);

    const shot = decodePng(await page.screenshot());
    const dpr = shot.width / 860; // the screenshot is in device pixels, the page's places in CSS pixels
    const at = (p) => pixel(shot, p.x * dpr, p.y * dpr);
    const left = await designToPage(page, 0, 640), right = await designToPage(page, 800, 640);
    assert.ok(right.x - left.x < 860 * 0.5, `the stage keeps its shape: ${left.x}..${right.x}`);
    for (const x of [2, left.x - 3, right.x + 3, 858]) {
      assert.ok(near(at({ x, y: 206 }), CREAM), `cream at the side, x ${x}: ${at({ x, y: 206 })}`);
    }
    const play = await objectOnPage(page, 'screen/playButton');
    assert.ok(!near(at(play), CREAM, 30), 'the play button is drawn where its bounds say');

    await page.mouse.click(play.x, play.y);
    await until('the level map', async () => {
      await ask(page, { cmd: 'advance', seconds: 0.5 });
      return (await ask(page, { cmd: 'state' })).hostFrame === 3;
    });
  });
});
