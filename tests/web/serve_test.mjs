// tools/web/serve.py over a small site of its own: the types browsers insist on, the page and worker revalidated
// on every visit, no folder listings, nothing outside the folder, and the end of the server with its input.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { repoRoot, startServer } from './harness.mjs';

function fixtureSite() {
  const dir = mkdtempSync(join(tmpdir(), 'tovanix-serve-'));
  const site = join(dir, 'site');
  mkdirSync(join(site, 'icons'), { recursive: true });
  for (const f of ['index.html', 'sw.js', 'tovanix.js', 'tovanix.wasm', 'tovanix.data', 'manifest.webmanifest',
    'page.css', 'icons/icon-192.png']) {
    writeFileSync(join(site, f), `content of ${f}`);
  }
  writeFileSync(join(dir, 'secret.txt'), 'outside the site');
  return { dir, site };
}

test('each file goes with its type, and only the page and its worker are revalidated every time', async () => {
  const { dir, site } = fixtureSite();
  const server = await startServer(site);
  try {
    const cases = [
      ['', 'text/html', 'no-cache'],
      ['index.html?automation&seed=3', 'text/html', 'no-cache'],
      ['sw.js', 'text/javascript', 'no-cache'],
      ['tovanix.js', 'text/javascript', null],
      ['tovanix.wasm', 'application/wasm', null],
      ['tovanix.data', 'application/octet-stream', null],
      ['manifest.webmanifest', 'application/manifest+json', null],
      ['page.css', 'text/css', null],
      ['icons/icon-192.png', 'image/png', null],
    ];
    for (const [path, type, cache] of cases) {
      const r = await fetch(server.url + path);
      assert.equal(r.status, 200, path);
      assert.equal(r.headers.get('content-type').split(';')[0], type, path);
      assert.equal(r.headers.get('cache-control'), cache, path);
      await r.arrayBuffer();
    }
    for (const path of ['icons/', 'missing.js', '../secret.txt', '%2e%2e/secret.txt']) {
      const r = await fetch(server.url + path);
      assert.equal(r.status, 404, path);
      assert.doesNotMatch(await r.text(), /outside the site|icon-192/, path);
    }
  } finally {
    await server.stop();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('the server says where it listens, takes the port asked for, and ends with its input when told', async () => {
  const { dir, site } = fixtureSite();
  try {
    const first = await startServer(site);
    await first.stop();
    const again = await startServer(site, first.port);
    assert.equal(again.port, first.port);
    await again.stop();

    const child = spawn('python3', [join(repoRoot, 'tools', 'web', 'serve.py'), '--watch-stdin', site, '0'], {
      stdio: ['pipe', 'pipe', 'inherit'],
    });
    const line = await new Promise((r) => child.stdout.once('data', (d) => r(String(d))));
    assert.match(line, /^serving http:\/\/127\.0\.0\.1:\d+\/\n$/);
    const ended = new Promise((r) => child.once('exit', (code) => r(code)));
    child.stdin.end();
    assert.equal(await ended, 0);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
