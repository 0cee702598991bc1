// The browser's back button is the game's back key: the game asks whether to leave and the page stays; "no"
// plays on, "yes" goes back to the page before the game, as closing the app would.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { advanceTo, ask, openGame, until, withGame } from './harness.mjs';

const exitQuestion = async (page) => (await ask(page, { cmd: 'clip', path: 'host/exitPop' })).visible === true;

async function back(page) {
  await page.evaluate(() => window.history.back());
  await until('the back key reaches the game', async () => {
    await ask(page, { cmd: 'advance', frames: 1 });
    return exitQuestion(page);
  }, 10000);
}

test('the back button asks before leaving; yes leaves the page, no plays on', { timeout: 240000 }, async () => {
  await withGame({}, async ({ server, page }) => {
    await page.goto(server.url + 'page.css'); // a page before the game, to go back to
    await openGame(page, server.url, '?automation&seed=3');
    const address = page.url();
    await advanceTo(page, 2);
    await ask(page, { cmd: 'tap', path: 'screen/playButton' });
    await until('the level map', async () => {
      await ask(page, { cmd: 'advance', seconds: 0.5 });
      return (await ask(page, { cmd: 'state' })).hostFrame === 3;
    });

    await back(page);
    assert.equal(page.url(), address, 'the question asks; the page stays');
    await ask(page, { cmd: 'tap', path: 'host/exitPop/no' });
    await ask(page, { cmd: 'advance', frames: 2 });
    assert.equal(await exitQuestion(page), false, '"no" closes the question');
    assert.equal((await ask(page, { cmd: 'state' })).hostFrame, 3, 'and the map plays on');

    await back(page); // a second time: the game's own history entry came back after the first
    await ask(page, { cmd: 'tap', path: 'host/exitPop/yes' });
    await page.waitForURL(/page\.css$/, { timeout: 10000 });
  });
});
