// The data folder lives in the browser's storage (IndexedDB): it survives
// reloads and a restart of the browser, so the launch counter and the
// rating prompt every third launch keep counting; storage the browser
// refuses or that is full is silent, and the game plays on.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const h = require('./harness');

async function launchOnce(s) {
  const page = await h.openGame(s, { seed: 15, offline: 1, trace: 1, frames: 20 });
  await h.waitEnded(page);
  await h.waitFor(page, 'toyphone.storeSettled()');
  const found = {
    launches: await h.read(page, "toyphone.dataFile('gruns.dat')"),
    rating: h.parse(await h.traceOf(page)).some((l) => l.ev === 'create' && l.obj === 'rate'),
    problems: page.problems,
  };
  await page.close();
  return found;
}

test('reloads and a restart of the browser keep counting launches, and every third one asks for a rating', async () => {
  const first = await h.session();
  const profile = first.profile;
  const port = first.site.port;
  const seen = [];
  try {
    seen.push(await launchOnce(first));
    seen.push(await launchOnce(first));
  } finally {
    await first.browser.close(); // the profile stays for the restart
    await new Promise((resolve) => first.site.server.close(resolve));
  }
  const again = await h.session({ profile, port });
  try {
    seen.push(await launchOnce(again));
    seen.push(await launchOnce(again));
  } finally {
    await again.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  assert.deepEqual(
    seen.map((l) => [l.launches, l.rating]),
    [['1', false], ['2', false], ['3', true], ['4', false]]
  );
  for (const l of seen) assert.deepEqual(l.problems, []);
});

// Before the page's own script runs, IndexedDB is made to refuse opening
// a database, or to fail every write as a full disk would.
const kBrokenStorage = {
  refused: () => {
    IDBFactory.prototype.open = function () {
      throw new DOMException('refused by the test', 'SecurityError');
    };
  },
  full: () => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('full, says the test', 'QuotaExceededError');
    };
  },
};

test('storage that is refused or full is silent and the game plays on', async () => {
  for (const [name, breakIt] of Object.entries(kBrokenStorage)) {
    const s = await h.session();
    try {
      const game = await h.openGame(s, { seed: 15, offline: 1, trace: 1, frames: 40 }, undefined, breakIt);
      await h.waitFrame(game, 10);
      await h.tap(game, 300, 480);
      await h.waitEnded(game);
      const sounds = h.parse(await h.traceOf(game)).filter((l) => l.ev === 'sound').map((l) => l.name);
      assert.deepEqual(sounds, ['snd5'], name);
      assert.equal(await h.read(game, "toyphone.dataFile('gruns.dat')"), '1', `${name}: the launch is still counted for this visit`);
      assert.deepEqual(game.problems, [], name);
    } finally {
      await s.close();
    }
  }
});
