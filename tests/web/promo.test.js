// The promotion client over the browser's fetch: against the tests' local
// promotion server (which allows the page's origin), a plan campaign
// slides in and a tap on its picture opens its link in a new tab; and the
// completions that fail do so with the desktop client's codes, as the
// Linux game gets them from the same servers.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { serve } = require('./server');
const h = require('./harness');

function picture() {
  return fs.readFileSync(path.join(path.dirname(h.nativeGame()), 'assets', 'sprites', 'bg_incoming.png'));
}

// A plan of one campaign whose link leads back to the same server.
function planFiles(base) {
  return {
    '/gcm/adsrv.php': 'p1',
    '/gcm/get_plan.php': JSON.stringify({ length: 1, ads0: 'c0', start0: 0, cnt0: 0 }),
    '/c0/ads_dat.php': JSON.stringify({ lnk: `${base}details?id=app&referrer=toy`, fil: 'p.png' }),
    '/c0/p.png': picture(),
    '/gcm/reg_ads.php': 'ok',
  };
}

test('a plan campaign slides in and a tap on its picture opens its link in a new tab', async () => {
  const files = {};
  const promo = await serve(null, { cors: true, files });
  Object.assign(files, planFiles(promo.base));
  const s = await h.session();
  try {
    const page = await h.openGame(s, { seed: 15, trace: 1, frames: 150, server: promo.base });
    await h.waitFrame(page, 100);
    const opened = s.browser.waitForTarget((t) => t.url().startsWith(`${promo.base}details`), { timeout: 10000 });
    // The link opens as the finger goes down; the new tab takes the screen
    // and the game pauses until it is back.
    await h.touch(page, 'touchStart', [[300, 512]]);
    const tab = await opened;
    assert.equal(tab.url(), `${promo.base}details?id=app&referrer=toy`);
    await page.bringToFront();
    await h.touch(page, 'touchEnd', []);
    await h.waitEnded(page);
    const trace = h.parse(await h.traceOf(page));
    const overlay = trace.find((l) => l.ev === 'overlay');
    assert.ok(overlay, 'the campaign never slid in');
    assert.ok(overlay.f < 100, `the campaign slid in at frame ${overlay.f}, after the tap`);
    const link = trace.find((l) => l.ev === 'link');
    assert.equal(link && link.url, `${promo.base}details?id=app&referrer=toy`);
    const done = trace.filter((l) => l.ev === 'http_done');
    assert.ok(done.length >= 4 && done.every((l) => l.status === 0), JSON.stringify(done));
    assert.ok(promo.log.some((p) => p.startsWith('/c0/p.png')), 'the picture was never fetched');
    assert.deepEqual(page.problems, []);
  } finally {
    await s.close();
    promo.close();
  }
});

// The handshake's completion status from servers that fail each their own
// way; the Linux game gets the same codes from the same servers, but for
// the one the browser alone refuses, a server that does not allow the
// page's origin.
test('failed requests complete with the desktop client\'s codes', async () => {
  const big = 'x'.repeat((1 << 20) + 1);
  const withCors = await serve(null, {
    cors: true,
    files: { '/big/gcm/adsrv.php': big, '/plain/gcm/adsrv.php': 'noads' },
  });
  const withoutCors = await serve(null, { files: { '/gcm/adsrv.php': 'noads' } });
  const cases = [
    { name: 'a 404', server: `${withCors.base}missing/`, status: -2 },
    { name: 'an answer above the text limit', server: `${withCors.base}big/`, status: -3 },
    { name: 'not http or https', server: 'ftp://127.0.0.1/', status: -4 },
    { name: 'a refused connection', server: 'http://127.0.0.1:9/', status: -1 },
    { name: 'an answer', server: `${withCors.base}plain/`, status: 0 },
    { name: 'a server that does not allow the page\'s origin', server: withoutCors.base, status: -1, browserOnly: true },
  ];
  const s = await h.session();
  try {
    for (const c of cases) {
      const page = await h.openGame(s, { seed: 15, trace: 1, frames: 60, server: c.server });
      await h.waitEnded(page);
      const web = h.parse(await h.traceOf(page)).filter((l) => l.ev === 'http_done');
      assert.equal(web.length, 1, `${c.name}: ${JSON.stringify(web)}`);
      assert.equal(web[0].status, c.status, c.name);
      if (!c.browserOnly) {
        const linux = h
          .parse(await h.linuxTrace(['--seed', '15', '--frames', '60', '--server', c.server, '--settle-network'], undefined, true))
          .filter((l) => l.ev === 'http_done');
        assert.deepEqual(linux.map((l) => [l.status, l.url]), web.map((l) => [l.status, l.url]), c.name);
      }
      await page.close();
    }
  } finally {
    await s.close();
    withCors.close();
    withoutCors.close();
  }
});
