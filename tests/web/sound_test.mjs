// Sound in the browser starts as on a phone: the audio context waits, suspended, until the first touch (or
// click) on the page, and runs from then on. Nothing before the touch may count as the user's gesture.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { advanceTo, ask, evaluateQuietly, openGame, until, withGame } from './harness.mjs';

const touches = [
  ['a finger', (page) => page.touchscreen.tap(200, 300)],
  ['the mouse', (page) => page.mouse.click(200, 300)],
];

test('the sound waits for the first touch and then runs', { timeout: 240000 }, async () => {
  for (const [how, touch] of touches) {
    await withGame({}, async ({ server, page }) => {
      // The page's own sound: on the real clock (on the virtual one sound follows the requests, as headless).
      await openGame(page, server.url, '?automation&realclock&seed=3');
      await advanceTo(page, 2);
      const s = await ask(page, { cmd: 'state' });
      assert.equal(s.sound.isMusicPlaying, true, 'the title plays its music');
      // Asked without a gesture of the test's own (playwright's evaluate would count as one).
      const audio = () => evaluateQuietly(page, 'window.tovanixAudioState()');
      assert.notEqual(await audio(), 'running', 'no sound before anyone touched the page');
      await touch(page);
      await until(`sound running after ${how}`, async () => (await audio()) === 'running', 10000);
    });
  }
});
