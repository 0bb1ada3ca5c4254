// The page in a real browser: Debian's Chromium, headless, driven through playwright-core.
//   node tests/web/browser_test.js BUILD_WEB_DIR SCREENSHOT_DIR
// Serves the built page on 127.0.0.1, opens it at a phone's portrait size with touch, answers the
// grown-ups' question with a tap, checks that the game's log reaches the console, reloads and
// finds the answer kept (the saved progress is in the browser's storage), opens the first stage and
// measures her shoulder with the tape dragged by a finger, opens the privacy page from the main menu
// through the grown-ups' question, and saves screenshots, each checked for drawn content. Any
// error in the console or the page fails the test.
'use strict';
const fs = require('fs');
const path = require('path');
const { openBrowser } = require('./chromium');
const { serve } = require('./static_server');

const root = path.resolve(process.argv[2] || 'build-web');
const shots = path.resolve(process.argv[3] || path.join(root, 'screens'));

// A screenshot with drawn content: many colours, not one flat fill.
function checkDrawn(png, name) {
  // No decoder needed: a blank or flat picture compresses to a few kilobytes, a drawn one does not.
  if (png.length < 20000) throw new Error(`${name}: the screenshot is nearly empty (${png.length} bytes)`);
}

const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}

(async () => {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(root);
  const address = server.url;
  const browser = await openBrowser({ width: 540, height: 960 });
  const context = browser.context;
  const log = [];
  const errors = [];
  let page = context.pages()[0] || (await context.newPage());
  const listen = (p) => {
    p.on('console', (m) => {
      log.push(m.text());
      if (m.type() === 'error') errors.push(m.text());
    });
    p.on('pageerror', (e) => errors.push(String(e)));
  };
  listen(page);
  const waitLog = async (needle, ms = 20000) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      if (log.some((l) => l.includes(needle))) return true;
      await page.waitForTimeout(100);
    }
    return false;
  };
  const tap = (x, y) => page.touchscreen.tap(x, y);

  try {
    const opened = Date.now();
    await page.goto(address);
    await page.waitForFunction(() => window.quiltoraFirstFrameAt, null, { timeout: 60000 });
    console.log(`first frame ${Date.now() - opened} ms after opening the page`);
    check(await waitLog('scene \'SplashScene\' loaded'), 'the game\'s log reaches the console');
    // The question comes at the first start, once the start-up screen has set up the ads.
    check(await waitLog('Initailizing start called', 20000), 'the grown-ups\' question is asked');
    await page.waitForTimeout(2000);
    const consent = await page.screenshot({ path: path.join(shots, 'consent.png') });
    checkDrawn(consent, 'consent');
    // "No", the right-hand button of the question's first row (540 x 960: the canvas fills it).
    log.length = 0;
    await tap(375, 550);
    check(await waitLog('Consent: No pressed', 10000), 'the question is answered by a tap');
    await page.waitForTimeout(1500);
    checkDrawn(await page.screenshot({ path: path.join(shots, 'answered.png') }), 'answered');
    check(await page.waitForFunction(() => (window.quiltoraSynced || 0) > 0, null, { timeout: 10000 }).then(() => true, () => false),
          'the saved answer is written to the browser\'s storage');

    log.length = 0;
    await page.reload();
    await page.waitForFunction(() => window.quiltoraFirstFrameAt, null, { timeout: 60000 });
    check(await waitLog('Consent Given as False', 20000), 'after a reload the answer is kept, not asked again');
    check(!log.some((l) => l.includes('no saved progress')), 'after a reload the saved progress is there');

    // The first stage, opened from the address as --scene and --var open it on the desktop. The tape
    // measure dragged with a finger to her shoulder: while she is measured its strip lies across her
    // shoulders, a band of the picture that stays as it was when the tape is not picked up or is
    // dropped elsewhere (it is home again by the time of the second picture).
    const stage = await context.newPage();
    await page.close();
    page = stage;
    listen(page);
    await page.goto(address + '?scene=PreparationScene&var=CharacterSelected=1&var=LevelSelect=1');
    await page.waitForFunction(() => window.quiltoraFirstFrameAt, null, { timeout: 60000 });
    await page.waitForTimeout(2500); // her wish is shown first, for 1.5 s
    const shoulders = { x: 180, y: 398, width: 180, height: 30 };
    const before = await page.screenshot({ clip: shoulders });
    const touch = await context.newCDPSession(page);
    const finger = (type, x, y) => touch.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
    await finger('touchStart', 270, 742);
    for (let i = 1; i <= 20; i++) {
      await page.waitForTimeout(30);
      await finger('touchMove', 270 + (141 - 270) * i / 20, 742 + (418 - 742) * i / 20);
    }
    await page.waitForTimeout(60);
    await finger('touchEnd');
    await page.waitForTimeout(900);
    const during = await page.screenshot({ clip: shoulders });
    checkDrawn(await page.screenshot({ path: path.join(shots, 'measuring.png') }), 'measuring');
    check(!before.equals(during), 'the tape measure dragged to her shoulder by touch measures her');

    // The privacy page, as a parent opens it: the shield button of the main menu, the grown-ups'
    // question answered with the figures the game logs, and the copy of the page that ships with
    // the game opens in a new tab (the game asks for a file of its assets, which a page may not open).
    const menu = await context.newPage();
    await page.close();
    page = menu;
    listen(page);
    await page.goto(address + '?scene=MainMenu');
    await page.waitForFunction(() => window.quiltoraFirstFrameAt, null, { timeout: 60000 });
    await page.waitForTimeout(1500);
    log.length = 0;
    await tap(105, 900);
    check(await waitLog('(answer: ', 5000), 'the privacy button asks the grown-ups\' question');
    const asked = log.find((l) => l.includes('(answer: '));
    const answer = asked ? /\(answer: (\d+)\)/.exec(asked)[1] : '';
    // The keypad: 1 2 3 / 4 5 6 / 7 8 9 / 0, centred in the 540 x 960 page.
    const keys = { 1: [120, 465], 2: [270, 465], 3: [420, 465], 4: [120, 562], 5: [270, 562], 6: [420, 562],
                   7: [120, 660], 8: [270, 660], 9: [420, 660], 0: [270, 757] };
    const popup = context.waitForEvent('page', { timeout: 10000 }).catch(() => null);
    for (const figure of answer) {
      await tap(...keys[figure]);
      await page.waitForTimeout(250);
    }
    const policy = await popup;
    if (policy) {
      listen(policy);
      await policy.waitForLoadState('load');
    }
    check(policy && policy.url() === address + 'privacy/index.html' && (await policy.title()).includes('privacy policy'),
          'the answered question opens the privacy page in a new tab' + (policy ? ` (${policy.url()})` : ''));
  } catch (e) {
    failures.push(String(e));
    console.log('FAIL ' + e);
  }
  check(errors.length === 0, 'no error in the console' + (errors.length ? ': ' + errors.join(' | ') : ''));
  await browser.close();
  await server.stop();
  if (failures.length) {
    console.log('--- the page\'s log:\n' + log.slice(-40).join('\n'));
    process.exit(1);
  }
  console.log('browser test: all checks held');
})();
