// The offline copy: after one visit the game opens with the server gone, from the service worker's cache; a new
// build (another id in sw.js) fills a cache of its own and the old one is deleted.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { ask, launchBrowser, openGame, siteDir, startServer, until } from './harness.mjs';

// The site's worker as a build with this id would have written it.
function stampBuild(site, id) {
  const file = join(site, 'sw.js');
  const text = readFileSync(file, 'utf8');
  const stamped = text.replace(/const BUILD_ID = '[^']*';/, `const BUILD_ID = '${id}';`);
  assert.notEqual(stamped.indexOf(`'${id}'`), -1, 'sw.js names its build in BUILD_ID');
  writeFileSync(file, stamped);
}

const cacheNames = (page) => page.evaluate(() => caches.keys());
const cachedPaths = (page, name) => page.evaluate(async (n) =>
  (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname).sort(), name);

async function gameStarts(page, url) {
  await openGame(page, url, '?automation&seed=5');
  await ask(page, { cmd: 'state' });
  await page.locator('#loading').waitFor({ state: 'hidden', timeout: 120000 });
}

test('after one visit the game opens without its server; a new build replaces the cache', { timeout: 300000 }, async () => {
  const site = mkdtempSync(join(tmpdir(), 'tovanix-web-site-'));
  cpSync(siteDir, site, { recursive: true });
  stampBuild(site, 'first');
  let server = await startServer(site);
  const { port } = server;
  const browser = await launchBrowser();
  const { page } = browser;
  try {
    await gameStarts(page, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    assert.deepEqual(await cacheNames(page), ['tovanix-first']);
    const paths = await cachedPaths(page, 'tovanix-first');
    for (const f of ['/', '/index.html', '/page.js', '/tovanix.js', '/tovanix.wasm', '/tovanix.data']) {
      assert.ok(paths.includes(f), `${f} is kept offline (${paths.join(' ')})`);
    }

    await server.stop();
    await page.reload();
    await gameStarts(page, server.url);

    // The same address again, for the same origin: a new build there.
    stampBuild(site, 'second');
    server = await startServer(site, port);
    await page.reload();
    await until('the new build\'s cache alone', async () =>
      JSON.stringify(await cacheNames(page)) === '["tovanix-second"]');
    await page.reload();
    await gameStarts(page, server.url);
  } finally {
    await browser.close();
    await server.stop();
    rmSync(site, { recursive: true, force: true });
  }
  assert.deepEqual(browser.foreign(), []);
});
