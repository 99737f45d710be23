// Touches, keys and the browser's Back reach the game as a phone's would:
// CDP touch events (the DevTools protocol's, as a touch screen sends them)
// give the sounds and objects the Linux game gives for the same road; five
// fingers at once; the room letterboxed at any page size and pixel density;
// the first tap unlocks the sound; Escape, Backspace and the history's Back
// are the game's Back.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

// What a road does that a child sees and hears: every sound and every
// object made, in order, without the frames they fell in.
const happenings = (text) =>
  h
    .parse(text)
    .filter((l) => l.ev === 'sound' || l.ev === 'create')
    .map((l) => `${l.ev} ${l.name || l.obj}`);

test('touches on the keys, the call button, the book and the latch do what they do in the Linux game', async () => {
  const s = await h.session();
  try {
    const page = await h.openGame(s, { seed: 15, offline: 1, trace: 1, frames: 440 }, { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true });
    const at = async (frame, act) => {
      await h.waitFrame(page, frame);
      await act();
    };
    await at(5, () => h.tap(page, 300, 930)); // the call button opens the book
    await at(60, () => h.tap(page, 155, 220)); // the horse
    await at(398, () => h.tap(page, 300, 480)); // key 5, once the call is over
    await at(401, () => h.tap(page, 450, 780)); // the hash key
    // The latch, dragged to the left, let go and pressed once more: each
    // step a frame or two after the last, wherever the first one fell.
    const after = async (frames, act) => {
      await h.waitFrame(page, (await h.read(page, 'toyphone.frame')) + frames);
      await act();
    };
    await at(405, () => h.touch(page, 'touchStart', [[300, 40]]));
    await after(1, () => h.touch(page, 'touchMove', [[80, 40]]));
    await after(1, () => h.touch(page, 'touchEnd', []));
    await after(2, () => h.tap(page, 130, 40)); // the gate
    await h.waitEnded(page);
    const web = happenings(await h.traceOf(page));
    const linux = happenings(
      (await h.linuxTrace(['--seed', '15', '--frames', '420', '--script', h.sourceFile('..', 'windows', 'road.txt')])).split('\n').filter((l) => l && JSON.parse(l).f <= 412).join('\n')
    );
    for (const sign of ['sound snd_horse', 'sound snd5', 'sound snd_resh', 'create checker'])
      assert.ok(linux.includes(sign), `the Linux road no longer gets there: no ${sign}`);
    assert.deepEqual(web, linux);
    assert.deepEqual(page.problems, []);
  } finally {
    await s.close();
  }
});

// Each case on a fresh profile: a third launch would open the rating dialog.
test('five fingers at once, and the room letterboxed at any page size and pixel density', async () => {
  const views = [
    { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true }, // a phone, portrait
    { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true }, // a tablet, landscape
    { width: 600, height: 1024, deviceScaleFactor: 1 }, // the room's own size
    { width: 333, height: 500, deviceScaleFactor: 1.5 }, // an odd one
  ];
  for (const view of views) {
    const s = await h.session();
    const page = await h.openGame(s, { seed: 15, offline: 1, trace: 1, frames: 45 }, view);
    await h.waitFrame(page, 10);
    const keys = [[150, 330], [300, 330], [450, 330], [150, 480], [300, 480]];
    await h.touch(page, 'touchStart', keys);
    await h.waitFrame(page, 14);
    await h.touch(page, 'touchEnd', []);
    await h.waitEnded(page);
    const sounds = h.parse(await h.traceOf(page)).filter((l) => l.ev === 'sound').map((l) => l.name).sort();
    assert.deepEqual(sounds, ['snd1', 'snd2', 'snd3', 'snd4', 'snd5'], `at ${JSON.stringify(view)}`);
    assert.deepEqual(page.problems, []);
    await s.close();
  }
});

test('the first tap on a key unlocks the sound and plays the key', async () => {
  const s = await h.session();
  try {
    const page = await h.openGame(s, { offline: 1, trace: 1, frames: 40 }, { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true });
    await h.waitFrame(page, 10);
    assert.equal(await h.read(page, 'navigator.userActivation.hasBeenActive'), false);
    assert.equal(await h.read(page, 'toyphone.audioState()'), 'suspended');
    await h.tap(page, 300, 480);
    await h.waitFor(page, "toyphone.audioState() === 'running'", 5000);
    await h.waitEnded(page);
    const sounds = h.parse(await h.traceOf(page)).filter((l) => l.ev === 'sound').map((l) => l.name);
    assert.deepEqual(sounds, ['snd5']);
    assert.deepEqual(page.problems, []);
  } finally {
    await s.close();
  }
});

test('Escape, Backspace and the browser\'s Back are the game\'s Back; two end the game and the page says goodbye', async () => {
  const backs = {
    Escape: (page) => page.keyboard.press('Escape'),
    Backspace: (page) => page.keyboard.press('Backspace'),
    history: (page) => h.read(page, 'history.back()'),
  };
  for (const [name, back] of Object.entries(backs)) {
    const s = await h.session();
    const page = await h.openGame(s, { offline: 1, trace: 1 });
    await h.waitFrame(page, 10);
    await back(page);
    await h.waitFrame(page, 40);
    await back(page);
    await h.waitEnded(page);
    const events = h.parse(await h.traceOf(page)).map((l) => l.obj || l.ev);
    assert.ok(events.includes('exit'), `${name}: no exit prompt`);
    assert.equal(events[events.length - 1], 'quit', `${name}: the game did not end`);
    const shown = await h.read(page, `({
      ended: !document.getElementById('ended').hidden,
      canvas: !document.getElementById('canvas').hidden,
      text: document.getElementById('ended').innerText,
      url: location.href,
    })`);
    assert.ok(shown.ended && !shown.canvas, `${name}: the page does not show its goodbye`);
    assert.match(shown.text, /Play again/);
    assert.ok(shown.url.startsWith(s.site.base), `${name}: the page was left for ${shown.url}`);
    assert.deepEqual(page.problems, []);
    await s.close();
  }
});
