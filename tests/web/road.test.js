// The web game plays a scripted road exactly as the Linux game does: the
// third launch of a data folder (so the rating dialog opens), a call, keys,
// the latch and the gate, and the grown-ups' screen, with the same seed
// and every object watched, give the same trace byte for byte.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

const kSeed = '15';
const kFrames = '480';

test('the trace of a scripted road is the Linux game\'s, byte for byte', async () => {
  const road = fs.readFileSync(h.sourceFile('road.txt'));
  const s = await h.session({ files: { '/road.txt': road } });
  try {
    // Two short launches first, in the page's own storage and in a data
    // folder of the Linux game's.
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'toyphone-web-road-'));
    for (let i = 0; i < 2; i++) {
      const page = await h.openGame(s, { seed: kSeed, offline: 1, frames: 30 });
      await h.waitEnded(page);
      await page.close();
      await h.linuxTrace(['--seed', kSeed, '--frames', '30'], data);
    }
    const page = await h.openGame(s, { seed: kSeed, offline: 1, trace: 1, watch: 'all', frames: kFrames, script: 'road.txt' });
    await h.waitEnded(page, 90000);
    const web = await h.traceOf(page);
    assert.deepEqual(page.problems, []);
    const linux = await h.linuxTrace(['--seed', kSeed, '--frames', kFrames, '--watch', 'all', '--script', h.sourceFile('road.txt')], data);
    fs.rmSync(data, { recursive: true, force: true });
    // The road must still go where it is meant to, or the comparison says little.
    for (const sign of ['"obj":"rate"', '"name":"snd_horse"', '"name":"snd5"', '"captcha\\":\\"seccess\\"', '"name":"rm_parental"'])
      assert.ok(linux.includes(sign), `the road no longer gets there: no ${sign} in the Linux trace`);
    if (web !== linux) {
      const a = web.split('\n');
      const b = linux.split('\n');
      const i = a.findIndex((line, n) => line !== b[n]);
      assert.fail(`the traces differ first at line ${i + 1}:\n web:   ${a[i]}\n linux: ${b[i]}`);
    }
  } finally {
    await s.close();
  }
});
