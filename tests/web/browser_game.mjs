#!/usr/bin/env node
// The game in a browser, behaving like the game binary for the tests that drive it through the automation
// protocol on pipes: request lines on standard input, reply lines on standard output. It serves the web build
// (TOVANIX_WEB_SITE), opens its page with ?automation in headless Chromium on a fresh profile, hands the page the
// stores found in --data-dir, and after every request copies the page's save folder back into --data-dir, so a
// test reads the saves where it would find the binary's. The page's log goes to standard error.
//
//   browser_game.mjs [--headless] --automation [--seed N] [--mute] [--data-dir DIR] [--size WxH]
import { mkdirSync, readdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

import { launchBrowser, openGame, startServer } from './harness.mjs';

// Files in the data folder the game keeps for itself, not stores to hand on.
const NOT_SEEDS = new Set(['tovanix.lock', 'analytics.jsonl']);
const SEED_LIMIT = 1 << 20;

function fail(message) {
  process.stderr.write(`browser_game: ${message}\n`);
  process.exit(2);
}

function parseOptions(argv) {
  const o = { automation: false, seed: null, mute: false, dataDir: null, size: { width: 400, height: 640 } };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => (i + 1 < argv.length ? argv[++i] : fail(`${a} needs a value`));
    if (a === '--headless' || a === '--windowed') continue; // a page in a headless browser either way
    else if (a === '--automation') o.automation = true;
    else if (a === '--mute') o.mute = true;
    else if (a === '--seed') {
      o.seed = value();
      if (!/^[0-9]+$/.test(o.seed)) fail(`--seed takes digits, not ${o.seed}`);
    } else if (a === '--data-dir') o.dataDir = value();
    else if (a === '--size') {
      const m = /^([0-9]+)x([0-9]+)$/.exec(value());
      if (!m) fail('--size takes WxH');
      o.size = { width: Number(m[1]), height: Number(m[2]) };
    } else fail(`${a} is not an option the browser version takes`);
  }
  if (!o.automation) fail('only --automation runs make sense here');
  return o;
}

function readSeeds(dir) {
  const seeds = {};
  if (!dir) return seeds;
  let names = [];
  try {
    names = readdirSync(dir);
  } catch {
    return seeds;
  }
  for (const name of names) {
    const path = join(dir, name);
    if (NOT_SEEDS.has(name) || !statSync(path).isFile() || statSync(path).size > SEED_LIMIT) continue;
    seeds[name] = readFileSync(path, 'utf8');
  }
  return seeds;
}

// In the page: the save folder's files that changed since the last call, name to text. The game's file
// system is the page's global FS (emscripten's runtime), /data the folder its glue mounts.
function changedSaves() {
  const fs = typeof FS !== 'undefined' ? FS : Module.FS;
  if (!fs) return {};
  const seen = (window.browserGameSeen = window.browserGameSeen || {});
  const changed = {};
  let names = [];
  try {
    names = fs.readdir('/data');
  } catch (e) {
    return changed; // not mounted (yet)
  }
  for (const name of names) {
    if (name === '.' || name === '..') continue;
    const path = '/data/' + name;
    const st = fs.stat(path);
    if (!fs.isFile(st.mode)) continue;
    const stamp = `${st.mtime && st.mtime.getTime ? st.mtime.getTime() : st.mtime}:${st.size}`;
    if (seen[name] === stamp) continue;
    seen[name] = stamp;
    changed[name] = fs.readFile(path, { encoding: 'utf8' });
  }
  return changed;
}

function writeSaves(dir, files) {
  for (const [name, text] of Object.entries(files)) {
    if (!/^[A-Za-z0-9_.-]+$/.test(name) || name === 'tovanix.lock') continue;
    const path = join(dir, name);
    writeFileSync(path + '.browser-tmp', text);
    renameSync(path + '.browser-tmp', path);
  }
}

const SHOT_IN_PAGE = '/tmp/browser-game-shot.png';

async function main() {
  const o = parseOptions(process.argv.slice(2));
  if (o.dataDir) mkdirSync(o.dataDir, { recursive: true });
  const server = await startServer();
  // The profile lives in the data folder, so that the test's own clean-up takes it away: the tests end the game
  // with a kill, which leaves no time to remove a profile elsewhere. It is new for each start, as the binary's
  // saves start from the data folder alone.
  let profile;
  if (o.dataDir) {
    profile = join(o.dataDir, '.browser-profile');
    rmSync(profile, { recursive: true, force: true });
  }
  const browser = await launchBrowser({ profile, viewport: o.size, hasTouch: false });
  const { page } = browser;
  page.on('console', (m) => process.stderr.write(`${m.text()}\n`));
  page.on('pageerror', (e) => process.stderr.write(`page error: ${e.message}\n`));
  let closing = false;
  const close = async (code) => {
    if (closing) return;
    closing = true;
    await browser.close().catch(() => {});
    await server.stop();
    const foreign = browser.foreign();
    if (foreign.length) {
      process.stderr.write(`browser_game: requests left 127.0.0.1: ${foreign.join(', ')}\n`);
      code = code || 3;
    }
    process.exit(code);
  };
  page.on('crash', () => {
    process.stderr.write('browser_game: the page crashed\n');
    close(1);
  });

  await page.addInitScript((seeds) => {
    window.tovanixSeedFiles = seeds;
  }, readSeeds(o.dataDir));
  await page.addInitScript({ content: `window.browserGameChangedSaves = ${changedSaves.toString()};` });
  await openGame(page, server.url, `?automation${o.seed !== null ? `&seed=${o.seed}` : ''}${o.mute ? '&mute' : ''}`);
  await page.evaluate(() => window.browserGameChangedSaves());

  const lines = createInterface({ input: process.stdin, crlfDelay: Infinity });
  for await (const line of lines) {
    let request = null;
    try {
      request = JSON.parse(line);
    } catch {
      request = null; // the game answers what it cannot read
    }
    const shot = request && request.cmd === 'screenshot' && typeof request.path === 'string' && request.path !== '';
    const sent = shot ? JSON.stringify({ ...request, path: SHOT_IN_PAGE }) : line;
    const [reply, saves, picture] = await page.evaluate(async ([l, shotPath]) => {
      const r = await window.tovanix.request(l);
      const fs = typeof FS !== 'undefined' ? FS : Module.FS;
      let png = null;
      if (shotPath && fs && JSON.parse(r).ok) {
        const bytes = fs.readFile(shotPath);
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        png = btoa(text);
      }
      return [r, window.browserGameChangedSaves(), png];
    }, [sent, shot ? SHOT_IN_PAGE : null]);
    if (o.dataDir) writeSaves(o.dataDir, saves);
    let out = reply;
    if (shot) {
      const r = JSON.parse(reply);
      if (r.ok && picture) {
        writeFileSync(request.path, Buffer.from(picture, 'base64'));
        out = JSON.stringify({ ...r, path: request.path });
      } else if (r.ok) {
        out = JSON.stringify({ ok: false, error: 'the page keeps its screenshot: its FS is not reachable' });
      }
    }
    process.stdout.write(out + '\n');
    if (request && request.cmd === 'quit' && JSON.parse(reply).ok) return close(0);
  }
  await close(0);
}

main().catch((e) => {
  process.stderr.write(`browser_game: ${e.stack || e}\n`);
  process.exit(1);
});
