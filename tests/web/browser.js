// Starts Debian's chromium for the web tests, headless, with a fresh
// profile, and drives it over the DevTools protocol (puppeteer-core).
// Chromium is the first of $TOYPHONE_CHROMIUM, chromium and
// chromium-browser found on PATH.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function findChromium() {
  if (process.env.TOYPHONE_CHROMIUM) return process.env.TOYPHONE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) {}
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium), nor TOYPHONE_CHROMIUM set');
}

// A browser on a profile folder of its own: `profile` reuses one (a
// restart of the browser), otherwise a fresh one is made and removed on
// close.
async function launch(options = {}) {
  const profile = options.profile || fs.mkdtempSync(path.join(os.tmpdir(), 'toyphone-chromium-'));
  const args = [
    '--headless=new',
    '--disable-gpu',
    '--enable-unsafe-swiftshader',
    '--use-angle=swiftshader',
    '--disable-quic',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-features=Translate,MediaRouter,OptimizationHints',
    // Sound waits for a user activation, as on a phone.
    '--autoplay-policy=document-user-activation-required',
    '--lang=en-US',
    // No name resolves: nothing a test opens (a store link, a campaign's
    // page) can reach beyond this machine.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox does not run as root; anyone else keeps it.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    ignoreDefaultArgs: ['--headless', '--mute-audio', '--enable-automation'],
    env: { ...process.env, LANG: 'en_US.UTF-8', TZ: process.env.TZ || 'UTC' },
  });
  const close = async () => {
    await browser.close();
    if (!options.profile) fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, profile, close };
}

module.exports = { launch, findChromium };
