// Writes the web version's screenshots for the docs, at a phone's size (412 x 860 CSS pixels, device scale 2):
// docs/screens/web_title.png, web_map.png and web_fridge.png. Run after a web build:
//   node tests/web/screens.mjs            (TOVANIX_WEB_SITE names another site; SCREENS_DIR another folder)
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { advanceTo, ask, openGame, repoRoot, withGame } from './harness.mjs';

const out = process.env.SCREENS_DIR || join(repoRoot, 'docs', 'screens');
mkdirSync(out, { recursive: true });

// The game's own screenshot waits for every picture of the frame to be rasterised; the page's then shows them.
async function shoot(page, name) {
  await ask(page, { cmd: 'screenshot', path: '/tmp/screens-wait.png' });
  await ask(page, { cmd: 'advance', frames: 1 });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const path = join(out, `web_${name}.png`);
  await page.screenshot({ path });
  console.log(path);
}

await withGame({ viewport: { width: 412, height: 860 }, deviceScaleFactor: 2 }, async ({ server, page }) => {
  await openGame(page, server.url, '?automation&seed=3');
  await advanceTo(page, 2);
  await ask(page, { cmd: 'advance', seconds: 2 });
  await shoot(page, 'title');
  await ask(page, { cmd: 'tap', path: 'screen/playButton' });
  await ask(page, { cmd: 'advance', seconds: 2 });
  await shoot(page, 'map');
  await ask(page, { cmd: 'goto', frame: 4, recipe: 1 });
  await ask(page, { cmd: 'advance', seconds: 2 });
  await shoot(page, 'fridge');
});
