// Debian's Chromium, headless, through playwright-core: a fresh profile at a phone's portrait size
// with touch, as the browser test, the screenshots and the page's benchmark all open the game.
//   const { openBrowser } = require('./chromium');
//   const browser = await openBrowser({ width: 540, height: 960 });  // browser.context: playwright's
//   ...
//   await browser.close();  // the profile goes with it
'use strict';
const { chromium } = require('playwright-core');
const { execSync } = require('child_process');
const fs = require('fs');

async function openBrowser(viewport = { width: 540, height: 960 }) {
  const executablePath = execSync('command -v chromium').toString().trim();
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync('/tmp/quiltora-chromium-');
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath, headless: true, args, viewport, hasTouch: true, isMobile: true,
    });
  } catch (e) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw e;
  }
  return {
    context,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

module.exports = { openBrowser };
