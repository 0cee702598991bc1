// What every browser test shares: the site served by tools/web/serve.py on 127.0.0.1, Debian's Chromium driven
// through playwright-core on a profile of its own, a record of every request the page makes (a test fails when
// one leaves 127.0.0.1), and the automation protocol over the page's window.tovanix.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const siteDir = resolve(process.env.TOVANIX_WEB_SITE || join(repoRoot, 'build-web', 'site'));
export const chromiumPath = process.env.TOVANIX_CHROMIUM || '/usr/bin/chromium';

// playwright-core from `npm ci --prefix build-web/npm` (or TOVANIX_WEB_NPM), from NODE_PATH, or beside the tests.
function loadPlaywright() {
  const require = createRequire(import.meta.url);
  const places = [
    process.env.TOVANIX_WEB_NPM && join(resolve(process.env.TOVANIX_WEB_NPM), 'node_modules'),
    join(repoRoot, 'build-web', 'npm', 'node_modules'),
    ...(process.env.NODE_PATH || '').split(':'),
  ].filter(Boolean);
  for (const place of places) {
    if (existsSync(join(place, 'playwright-core'))) return require(join(place, 'playwright-core'));
  }
  try {
    return require('playwright-core');
  } catch {
    throw new Error('playwright-core is not installed: cp tests/web/package*.json build-web/npm/ && ' +
      'npm ci --prefix build-web/npm');
  }
}
export const { chromium } = loadPlaywright();

// tools/web/serve.py over `folder`; resolves once it listens, with its address.
export function startServer(folder = siteDir, port = 0) {
  if (!existsSync(join(folder, 'index.html'))) {
    throw new Error(`no site in ${folder}: build it with ./dev.sh web, or set TOVANIX_WEB_SITE`);
  }
  // Its standard input is ours: should this process die without stopping it, the server ends as well.
  const child = spawn('python3', [join(repoRoot, 'tools', 'web', 'serve.py'), '--watch-stdin', folder, String(port)], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  return new Promise((done, fail) => {
    const lines = createInterface({ input: child.stdout });
    child.once('exit', (code) => fail(new Error(`serve.py ended with status ${code} before listening`)));
    lines.once('line', (line) => {
      const m = /^serving (http:\/\/127\.0\.0\.1:(\d+)\/)$/.exec(line);
      if (!m) return fail(new Error(`serve.py said: ${line}`));
      child.removeAllListeners('exit');
      const stopped = new Promise((r) => child.once('exit', r));
      done({
        url: m[1],
        port: Number(m[2]),
        stop: () => {
          if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
          return stopped;
        },
      });
    });
  });
}

// Chromium headless on a profile folder (a fresh temporary one unless `profile` names one to keep), with a record
// of every request its pages and workers make.
export async function launchBrowser({ profile, args = [], viewport = { width: 412, height: 860 },
  deviceScaleFactor = 1, hasTouch = true } = {}) {
  const ownProfile = !profile;
  const userDataDir = profile || mkdtempSync(join(tmpdir(), 'tovanix-web-profile-'));
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--no-first-run', ...args];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath,
    headless: false, // --headless=new above: playwright's own flag would pick the old mode
    args: flags,
    viewport,
    deviceScaleFactor,
    hasTouch,
    isMobile: false,
  });
  const requests = [];
  const record = (request) => requests.push(request.url());
  context.on('request', record);
  const logs = [];
  context.on('console', (m) => logs.push(`${m.type()}: ${m.text()}`));
  return {
    context,
    requests,
    logs,
    page: context.pages()[0] || (await context.newPage()),
    // Requests that went anywhere but 127.0.0.1 (data: and blob: stay inside the page).
    foreign: () => requests.filter((u) => !/^(http:\/\/127\.0\.0\.1(:\d+)?\/|data:|blob:)/.test(u)),
    close: async () => {
      await context.close();
      // Chromium's last helpers may still be writing into the profile as it closes.
      if (ownProfile) rmSync(userDataDir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    },
  };
}

// Script run in the page without counting as the user's gesture, as playwright's own evaluate does: the tests'
// requests must not unlock what only a touch may (sound, full screen).
const sessions = new WeakMap();
export async function evaluateQuietly(page, expression) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  const r = await sessions.get(page).send('Runtime.evaluate', {
    expression, awaitPromise: true, returnByValue: true, userGesture: false,
  });
  if (r.exceptionDetails) {
    throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
  }
  return r.result.value;
}

// One automation request over the page's window.tovanix; the reply as an object. A refused request throws,
// unless `allowRefusal` is set.
export async function ask(page, request, { allowRefusal = false } = {}) {
  const line = await evaluateQuietly(page, `window.tovanix.request(${JSON.stringify(JSON.stringify(request))})`);
  const reply = JSON.parse(line);
  if (!allowRefusal && reply.ok !== true) throw new Error(`${JSON.stringify(request)} -> ${line}`);
  return reply;
}

// Polls `probe` (an async function) until it gives something truthy, which it returns; fails after `ms`.
export async function until(what, probe, ms = 60000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up waiting: ${what}`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

// Opens the page with its query (e.g. "?automation&seed=3") and waits until requests can be made.
export async function openGame(page, base, query = '?automation&seed=3') {
  await page.goto(base + query);
  await gameReady(page);
}

// Waits until the page's game takes requests (after a navigation or a reload).
export async function gameReady(page) {
  await until('the game on the page', () => evaluateQuietly(page, 'Boolean(window.tovanix && window.tovanix.ready)'),
    120000);
  await evaluateQuietly(page, 'window.tovanix.ready.then(() => true)');
}

// Runs the virtual clock until the host shows `frame` (2: the title, after the splash), a minute at most.
export async function advanceTo(page, frame, step = 1) {
  for (let t = 0; t < 60; t += step) {
    const s = await ask(page, { cmd: 'state' });
    if (s.hostFrame === frame) return s;
    await ask(page, { cmd: 'advance', seconds: step });
  }
  throw new Error(`the game never reached host frame ${frame}`);
}

// Where a design point (800 x 1280) lies on the page: the game fits its stage into the canvas, centred.
export async function designToPage(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / 800, box.height / 1280);
  return {
    x: box.x + (box.width - 800 * scale) / 2 + x * scale,
    y: box.y + (box.height - 1280 * scale) / 2 + y * scale,
  };
}

// The middle of an object's bounds, on the page.
export async function objectOnPage(page, path) {
  const clip = await ask(page, { cmd: 'clip', path });
  if (!clip.exists || !clip.bounds) throw new Error(`${path} is not on the stage: ${JSON.stringify(clip)}`);
  const [x, y, w, h] = clip.bounds;
  return designToPage(page, x + w / 2, y + h / 2);
}

// The game in a browser for one test: the site served, Chromium open on the page; afterwards everything is
// closed and the test fails if any request left 127.0.0.1.
export async function withGame(options, body) {
  const server = await startServer(options.site);
  const browser = await launchBrowser(options);
  let result;
  try {
    result = await body({ server, browser, page: browser.page });
  } catch (e) {
    if (process.env.TOVANIX_WEB_VERBOSE) console.error(browser.logs.join('\n'));
    throw e;
  } finally {
    await browser.close();
    await server.stop();
  }
  const foreign = browser.foreign();
  if (foreign.length) throw new Error(`requests left 127.0.0.1: ${foreign.join(', ')}`);
  return result;
}
