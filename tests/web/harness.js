// What the web tests share: the built page served on 127.0.0.1, a headless
// chromium, the game in a tab, touches in room positions, and runs of the
// Linux game to compare with.
//
// The environment names what to test (CTest sets it, cmake/web_tests.cmake):
//   TOYPHONE_WEB_DIR       the built page (build-web/web)
//   TOYPHONE_NATIVE_GAME   the Linux game (build/toyphone)
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('./server');
const { launch } = require('./browser');

const kRoomW = 600;
const kRoomH = 1024;

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (CTest sets it; see cmake/web_tests.cmake)`);
  return value;
}

const webDir = () => required('TOYPHONE_WEB_DIR');
const nativeGame = () => required('TOYPHONE_NATIVE_GAME');

// The served page and a browser with a fresh profile; `files` are served
// beside the page (scripts of roads); `log` collects the paths the page's
// server was asked for. `profile` and `port` take up an earlier session's
// profile and origin (a restart of the browser); `gzip` has the server
// send the files gzipped.
async function session(options = {}) {
  const site = await serve(webDir(), { files: options.files, port: options.port, log: options.log, gzip: options.gzip });
  const chromium = await launch({ profile: options.profile });
  return {
    site,
    browser: chromium.browser,
    profile: chromium.profile,
    async close() {
      await chromium.close();
      site.close();
    },
  };
}

// Opens the game in a new tab at the given page size; what the page writes
// to the console as an error, and every uncaught error, is kept in
// `page.problems`.
// `beforePage` runs in the page before any of its own scripts.
async function openGame(s, params = {}, view = { width: kRoomW, height: kRoomH, deviceScaleFactor: 1 }, beforePage = null) {
  const page = await s.browser.newPage();
  if (beforePage) await page.evaluateOnNewDocument(beforePage);
  page.problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.problems.push('console: ' + m.text());
  });
  page.on('pageerror', (e) => page.problems.push('page: ' + e.message));
  await page.setViewport({ ...view, hasTouch: true, isMobile: view.isMobile || false });
  const query = new URLSearchParams(params).toString();
  page.cdp = await page.createCDPSession();
  await page.goto(s.site.base + (query ? '?' + query : ''));
  return page;
}

// The value of an expression in the page, evaluated as no gesture of the
// user's (puppeteer's own evaluate counts as one, which would unlock the
// sound and hide whether a touch does).
async function read(page, expression) {
  const answer = await page.cdp.send('Runtime.evaluate', {
    expression,
    returnByValue: true,
    awaitPromise: true,
    userGesture: false,
  });
  if (answer.exceptionDetails) throw new Error(`${expression}: ${answer.exceptionDetails.text}`);
  return answer.result.value;
}

async function waitFor(page, expression, timeout = 30000) {
  const until = Date.now() + timeout;
  while (!(await read(page, expression))) {
    if (Date.now() > until) throw new Error(`waited ${timeout} ms for ${expression}`);
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
}

const waitFrame = (page, frame, timeout = 30000) =>
  waitFor(page, `window.toyphone && (toyphone.frame >= ${Number(frame)} || toyphone.ended)`, timeout);
const waitEnded = (page, timeout = 60000) => waitFor(page, 'window.toyphone && toyphone.ended', timeout);

// Where a room position is on the page: the room is scaled to fit the page
// and centred, letterboxed, as the window shows it.
function roomToPage(view, x, y) {
  const scale = Math.min(view.width / kRoomW, view.height / kRoomH);
  return {
    x: (view.width - kRoomW * scale) / 2 + x * scale,
    y: (view.height - kRoomH * scale) / 2 + y * scale,
  };
}

// Touches through the DevTools protocol, as a touch screen sends them.
// `points` are room positions, one a finger.
async function touch(page, type, points) {
  const view = page.viewport();
  await page.cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map((p, i) => ({ ...roomToPage(view, p[0], p[1]), id: i, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

// A finger down at a room position for a couple of game frames, then up.
async function tap(page, x, y) {
  const frame = await read(page, 'toyphone.frame');
  await touch(page, 'touchStart', [[x, y]]);
  await waitFrame(page, frame + 2);
  await touch(page, 'touchEnd', []);
}

// The game's trace once the page's run has ended, as lines of JSON.
async function traceOf(page) {
  const text = await read(page, 'toyphone.trace()');
  assert.ok(text, 'the page kept no trace');
  return text;
}

const parse = (text) => text.split('\n').filter(Boolean).map((l) => JSON.parse(l));

// Runs the Linux game headless (offline unless `online`, in `dataDir` or a
// fresh data folder) and gives its trace. It runs beside the tests' own
// servers, which answer it from this process meanwhile.
async function linuxTrace(args, dataDir, online = false) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'toyphone-web-linux-'));
  try {
    const trace = path.join(work, 'trace.jsonl');
    const run = spawn(
      nativeGame(),
      ['--headless', ...(online ? [] : ['--offline']), '--trace', trace, '--data-dir', dataDir || path.join(work, 'data'), ...args],
      { env: { ...process.env, LANG: 'en_US.UTF-8', LC_ALL: '' }, stdio: ['ignore', 'ignore', 'pipe'] }
    );
    let stderr = '';
    run.stderr.on('data', (d) => (stderr += d));
    const status = await new Promise((resolve) => run.on('close', resolve));
    assert.equal(status, 0, `the Linux game failed: ${stderr}`);
    return fs.readFileSync(trace, 'utf8');
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

const sourceFile = (...parts) => path.join(__dirname, ...parts);

module.exports = {
  kRoomW,
  kRoomH,
  session,
  openGame,
  read,
  waitFor,
  waitFrame,
  waitEnded,
  roomToPage,
  touch,
  tap,
  traceOf,
  parse,
  linuxTrace,
  sourceFile,
  nativeGame,
};
