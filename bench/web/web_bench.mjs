// The web version's figures, in headless Chromium on this machine: the first frame of the game's page against
// a bare SDL2 page drawing one texture (paired rounds, alternating, each in a fresh browser profile), and the
// frame time on the title screen in the browser beside the desktop build's window on the same screen at the
// same drawable size, both from the game's own "frameTimes" automation command.
//   node bench/web/web_bench.mjs [--rounds N]    (./dev.sh bench --web runs it after building both)
// Exits 1 when the first frame takes more than twice the bare page's.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { ask, launchBrowser, repoRoot, startServer } from '../../tests/web/harness.mjs';

const rounds = Number(process.argv[process.argv.indexOf('--rounds') + 1]) || 5;
const viewport = { width: 412, height: 860 };
const scale = 2;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function firstFrame(base, path) {
  const browser = await launchBrowser({ viewport, deviceScaleFactor: scale });
  try {
    await browser.page.goto(base + path);
    await browser.page.waitForFunction(() => window.tovanixFirstFrameMs, null, { timeout: 120000 });
    return await browser.page.evaluate(() => window.tovanixFirstFrameMs);
  } finally {
    await browser.close();
  }
}

// The title's frames as the player sees them: real clock, after the splash, five seconds' worth.
async function browserFrames(base) {
  const browser = await launchBrowser({ viewport, deviceScaleFactor: scale });
  try {
    await browser.page.goto(base + '?automation&realclock&mute');
    await browser.page.waitForFunction(() => window.tovanix && window.tovanix.ready, null, { timeout: 120000 });
    await browser.page.evaluate(() => window.tovanix.ready);
    await sleep(11000);
    await ask(browser.page, { cmd: 'frameTimes' });
    await sleep(5000);
    return await ask(browser.page, { cmd: 'frameTimes' });
  } finally {
    await browser.close();
  }
}

async function nativeFrames() {
  const data = mkdtempSync(join(tmpdir(), 'tovanix-webbench-'));
  const game = spawn(join(repoRoot, 'build', 'tovanix'),
    ['--automation', '--mute', '--size', `${viewport.width * scale}x${viewport.height * scale}`, '--data-dir', data],
    { stdio: ['pipe', 'pipe', 'inherit'], env: { ...process.env, SDL_VIDEODRIVER: process.env.SDL_VIDEODRIVER || 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
  const lines = createInterface({ input: game.stdout });
  const replies = [];
  let wake = null;
  lines.on('line', (l) => { replies.push(l); if (wake) wake(); });
  const request = async (r) => {
    game.stdin.write(JSON.stringify(r) + '\n');
    while (!replies.length) await new Promise((w) => { wake = w; });
    return JSON.parse(replies.shift());
  };
  try {
    await sleep(11000);
    await request({ cmd: 'frameTimes' });
    await sleep(5000);
    return await request({ cmd: 'frameTimes' });
  } finally {
    game.stdin.end();
    game.kill();
    rmSync(data, { recursive: true, force: true });
  }
}

const server = await startServer();
const game = [], bare = [];
try {
  for (let i = 0; i < rounds; ++i) {
    // Alternating which goes first, so that neither always meets a warmer machine.
    if (i % 2 === 0) {
      game.push(await firstFrame(server.url, 'index.html'));
      bare.push(await firstFrame(server.url, 'bench/bare.html'));
    } else {
      bare.push(await firstFrame(server.url, 'bench/bare.html'));
      game.push(await firstFrame(server.url, 'index.html'));
    }
  }
  const ratio = median(game) / median(bare);
  console.log(`first frame after navigation: game median ${median(game).toFixed(0)} ms ` +
    `(${game.map((x) => x.toFixed(0)).join(', ')}), bare SDL2 page median ${median(bare).toFixed(0)} ms ` +
    `(${bare.map((x) => x.toFixed(0)).join(', ')}): ratio ${ratio.toFixed(2)} (target <= 2)`);
  const web = await browserFrames(server.url);
  const native = await nativeFrames();
  console.log(`title screen frame (logic, drawing, presenting) at ${viewport.width * scale} x ${viewport.height * scale}: ` +
    `browser median ${web.medianMs.toFixed(2)} ms, 99th ${web.p99Ms.toFixed(2)} ms (${web.frames} frames); ` +
    `desktop window median ${native.medianMs.toFixed(2)} ms, 99th ${native.p99Ms.toFixed(2)} ms (${native.frames} frames)`);
  process.exitCode = ratio <= 2 ? 0 : 1;
} finally {
  await server.stop();
}
