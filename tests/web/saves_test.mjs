// Saved progress in the browser: coins earned on the page (the launch coins of a minigame, reached from the map
// as a child reaches them) are still there after a reload and in a new browser process on the same profile.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { advanceTo, ask, gameReady, launchBrowser, startServer, until } from './harness.mjs';

const GAME = '?automation&seed=3';

// What the save folder's copy in IndexedDB holds (emscripten's IDBFS: a database named for the mount point).
const storedCoins = (page) => page.evaluate(() => new Promise((done) => {
  const open = indexedDB.open('/data');
  open.onerror = () => done(null);
  open.onsuccess = () => {
    try {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/unlockedArray.json');
      get.onsuccess = () => {
        const file = get.result;
        done(file && file.contents ? JSON.parse(new TextDecoder().decode(file.contents)).totalMoney : null);
      };
      get.onerror = () => done(null);
    } catch (e) {
      done(null);
    }
  };
}));

async function coinsOnTitle(page) {
  await gameReady(page);
  return (await advanceTo(page, 2)).totalMoney;
}

async function tap(page, path, seconds) {
  const r = await ask(page, { cmd: 'tap', path });
  assert.equal(r.reached, true, `${path} takes the tap (${r.hit})`);
  await ask(page, { cmd: 'advance', seconds });
}

test('coins earned stay across a reload and a new browser on the same profile', { timeout: 300000 }, async () => {
  const profile = mkdtempSync(join(tmpdir(), 'tovanix-web-saves-'));
  const server = await startServer();
  const foreign = [];
  try {
    let browser = await launchBrowser({ profile });
    await browser.page.goto(server.url + GAME);
    const first = await coinsOnTitle(browser.page);
    assert.equal(typeof first, 'number');
    // A locked recipe without enough coins offers ways to earn; a minigame pays its launch coins.
    await tap(browser.page, 'screen/playButton', 1);
    await tap(browser.page, 'screen/bg/lvl_2', 0.5);
    await tap(browser.page, 'screen/buyPop/buy', 0.5);
    await tap(browser.page, 'screen/choosePop/minigames', 0.5);
    await tap(browser.page, 'screen/minigPop/mg_2', 1);
    const earned = (await ask(browser.page, { cmd: 'state' })).totalMoney;
    assert.ok(earned > first, `coins were earned (${first} -> ${earned})`);
    await until('the save reaches IndexedDB', async () => (await storedCoins(browser.page)) === earned, 10000);

    await browser.page.reload();
    assert.equal(await coinsOnTitle(browser.page), earned, 'after a reload');
    foreign.push(...browser.foreign());
    await browser.close();

    browser = await launchBrowser({ profile });
    await browser.page.goto(server.url + GAME);
    assert.equal(await coinsOnTitle(browser.page), earned, 'in a new browser process');
    foreign.push(...browser.foreign());
    await browser.close();
  } finally {
    await server.stop();
    rmSync(profile, { recursive: true, force: true });
  }
  assert.deepEqual(foreign, []);
});
