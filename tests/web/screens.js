// Screenshots of the page in Debian's headless Chromium at a phone's portrait size (540 x 960,
// touch), one for each of the game's main screens. Not a test: run it by hand after scripts/web.
//   node tests/web/screens.js BUILD_WEB_DIR SCREENSHOT_DIR
// Each screen is opened directly with the page's start options (?scene=...&var=...), as the
// desktop game is with --scene and --var; the grown-ups' question is answered first, once.
'use strict';
const fs = require('fs');
const path = require('path');
const { openBrowser } = require('./chromium');
const { serve } = require('./static_server');

const root = path.resolve(process.argv[2] || 'build-web');
const shots = path.resolve(process.argv[3] || path.join(root, 'screens'));

// name, start options, seconds to let the screen settle before the picture
const screens = [
  ['main-menu', 'scene=MainMenu', 2.5],
  ['preparation', 'scene=PreparationScene&var=CharacterSelected=1&var=LevelSelect=1', 3],
  ['cutting', 'scene=CuttingScene&var=CharacterSelected=1&var=LevelSelect=2', 3],
  ['sewing', 'scene=SewingScene&var=CharacterSelected=2&var=LevelSelect=3', 3],
  ['dressup', 'scene=DressupScene&var=CharacterSelected=1&var=LevelSelect=4', 3],
  ['jumper', 'scene=Jumpgame', 2],
  ['breakout', 'scene=Breakout', 2],
  ['coins-panel', 'scene=PreparationScene&var=CharacterSelected=2&var=LevelSelect=1&var=SizeMeasure=true' +
     '&var=ClothSelected=true&var=ScissorMoveToHand=true&var=ApronMove=true&var=Level1Complete=true', 3.5],
];

(async () => {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(root);
  const address = server.url;
  const browser = await openBrowser({ width: 540, height: 960 });
  const context = browser.context;
  const errors = [];
  let page = context.pages()[0];
  // Each screen in a page of its own (the same profile, so the same saves), closing the last one.
  const open = async (query) => {
    const last = page;
    page = await context.newPage();
    if (last) await last.close();
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(address + (query ? '?' + query : ''));
    await page.waitForFunction(() => window.quiltoraFirstFrameAt, null, { timeout: 60000 });
  };
  try {
    await open('');
    await page.waitForTimeout(4000);
    await page.screenshot({ path: path.join(shots, 'consent.png') });
    await page.touchscreen.tap(375, 550); // "No": the answer is kept for the screens that follow
    await page.waitForFunction(() => (window.quiltoraSynced || 0) > 0, null, { timeout: 10000 });
    for (const [name, query, settle] of screens) {
      await open(query);
      await page.waitForTimeout(settle * 1000);
      await page.screenshot({ path: path.join(shots, name + '.png') });
      console.log(`${name}: ${path.join(shots, name + '.png')}`);
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  if (errors.length) {
    console.log('errors in the page: ' + errors.join(' | '));
    process.exit(1);
  }
})();
