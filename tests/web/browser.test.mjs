// The browser build played in headless Chromium, by mouse and by touch on an emulated phone: from
// the title to the dungeon through the first game's questions, a purchase, and the save kept
// across a reload. Usage: node --test browser.test.mjs (TG_WEB_URL: the served page, TG_CHROMIUM:
// the browser).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { chromium } from 'playwright-core';

const url = process.env.TG_WEB_URL;
// The desktop build's picture of the dungeon after the same first steps (dungeon.scn).
const desktopDungeon = process.env.TG_DESKTOP_DUNGEON;
const figures = {};
const design = { width: 480, height: 320 };
const devices = [
  { name: 'mouse', context: { viewport: { width: 960, height: 640 } } },
  {
    name: 'touch',
    context: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  },
];

let browser;
before(async () => {
  browser = await chromium.launch({
    executablePath: process.env.TG_CHROMIUM,
    // The network is closed: nothing of Chromium's own may try to reach it.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic'],
  });
});
after(async () => {
  await browser?.close();
  if (Object.keys(figures).length) writeFileSync('figures.json', JSON.stringify(figures, null, 2) + '\n');
});

// Waits for the title; console errors and page errors are collected in page.problems.
async function openTitle(page) {
  await page.waitForFunction(() => window.tamahaganeTitleMs !== undefined, null, { timeout: 60000 });
  // The menu fades in for a second before it takes touches.
  await page.waitForTimeout(1200);
}

async function openGame(context) {
  const page = await context.newPage();
  page.problems = [];
  page.on('console', (m) => m.type() === 'error' && page.problems.push(m.text()));
  page.on('pageerror', (e) => page.problems.push(e.message));
  await page.goto(url);
  await openTitle(page);
  return page;
}

const scene = (page) => page.evaluate(() => Module.ccall('tg_web_scene', 'string', [], []));
const storedInt = (page, key) =>
  page.evaluate((k) => Module.ccall('tg_web_stored_int', 'number', ['string'], [k]), key);
const where = (page, selector) =>
  page.evaluate((s) => Module.ccall('tg_web_where', 'string', ['string'], [s]), selector);

async function waitForScene(page, name) {
  await page.waitForFunction((n) => Module.ccall('tg_web_scene', 'string', [], []) === n, name, { timeout: 30000 });
  await page.waitForTimeout(700);  // the transition
}

// Design units (origin bottom left) to the page's pixels, through the letterbox.
async function pagePoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / design.width, box.height / design.height);
  const left = box.x + (box.width - design.width * scale) / 2;
  const top = box.y + (box.height - design.height * scale) / 2;
  return { x: left + x * scale, y: top + (design.height - y) * scale };
}

// Touches the node the selector names where a player would, then lets its panel open.
async function tap(page, device, selector) {
  await page.waitForFunction(
    (s) => Module.ccall('tg_web_where', 'string', ['string'], [s]) !== '', selector, { timeout: 10000 });
  const [x, y] = (await where(page, selector)).split(' ').map(Number);
  const at = await pagePoint(page, x, y);
  if (device.name === 'touch') await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
  await page.waitForTimeout(450);
}

// Every commit made so far is in IndexedDB.
async function waitUntilStored(page) {
  await page.waitForFunction(() => Module.tamahagane.saveStored(), null, { timeout: 10000 });
}

// The share of pixels of one PNG that no pixel of the other, at the same place or one pixel away,
// matches within a few levels: two renderers place a picture's edges up to a pixel apart, a wrong
// or missing picture changes whole areas.
async function differingShare(page, pngA, pngB) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async (base64) => {
      const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) return 1;
    const { width, height } = x;
    let differing = 0;
    for (let row = 0; row < height; ++row) {
      for (let column = 0; column < width; ++column) {
        const i = (row * width + column) * 4;
        let matched = false;
        for (let dy = -1; dy <= 1 && !matched; ++dy) {
          for (let dx = -1; dx <= 1 && !matched; ++dx) {
            const r = row + dy, c = column + dx;
            if (r < 0 || c < 0 || r >= height || c >= width) continue;
            const j = (r * width + c) * 4;
            matched = [0, 1, 2].every((k) => Math.abs(x.data[i + k] - y.data[j + k]) <= 24);
          }
        }
        if (!matched) ++differing;
      }
    }
    return differing / (width * height);
  }, [pngA.toString('base64'), pngB.toString('base64')]);
}

// Frames the browser draws a second, counted over a few seconds.
async function framesPerSecond(page, seconds) {
  return page.evaluate((s) => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = (now) => {
      ++frames;
      if (now - start < s * 1000) requestAnimationFrame(count);
      else done(frames / ((now - start) / 1000));
    };
    requestAnimationFrame(count);
  }), seconds);
}

const mb = (bytes) => (bytes / 1048576).toFixed(1) + ' MB';

for (const device of devices) {
  test(`a first game by ${device.name}: the title, the questions, the dungeon, a purchase kept across a reload`,
    async () => {
      const context = await browser.newContext(device.context);
      const page = await openGame(context);
      assert.equal(await scene(page), 'title');
      await tap(page, device, 'text=Start');
      await waitForScene(page, 'dungeon');
      // The mode choice, four help pages and the login bonus, one over the other.
      await tap(page, device, 'name=1 tag=40');
      assert.equal(await storedInt(page, 'kGameMode'), 1);
      for (let turn = 0; turn < 4; ++turn) await tap(page, device, 'tag=5');
      assert.equal(await where(page, 'name=laHelp'), '');
      await tap(page, device, 'name=laLoginB tag=41');
      assert.equal(await storedInt(page, 'kcoin'), 500);
      if (device.name === 'touch') {
        await page.waitForTimeout(1550);
        await page.screenshot({ path: 'phone-dungeon.png', scale: 'css' });
        // Held upright, the phone is asked to turn; turned back, the game fills the screen again.
        await page.setViewportSize({ width: 390, height: 844 });
        await page.locator('#turn').waitFor({ state: 'visible' });
        await page.setViewportSize(device.context.viewport);
        await page.locator('#turn').waitFor({ state: 'hidden' });
      }
      if (device.name === 'mouse') {
        // The desktop's keys: 2 sets the game speed to x2, 1 back to x1.
        await page.keyboard.press('2');
        await page.waitForFunction(() => Module.ccall('tg_web_stored_int', 'number', ['string'], ['desktopSpeed']) === 2);
        await page.keyboard.press('1');
        // To the mine and back with Escape, the back key.
        await tap(page, device, 'name=MMM tag=7');
        await waitForScene(page, 'mine');
        await page.keyboard.press('Escape');
        await waitForScene(page, 'dungeon');
        // The mouse, still where the mine's icon was pressed, would show its name: it rests aside.
        const aside = await pagePoint(page, 300, 275);
        await page.mouse.move(aside.x, aside.y);
        await page.waitForTimeout(1550);  // the coins count up, as in dungeon.scn
        // Only the game's own pixels: the page's save buttons are left out of the picture.
        const shot = await page.locator('#canvas').screenshot({ path: 'browser-dungeon.png', style: '#tools { visibility: hidden; }' });
        const share = await differingShare(page, shot, readFileSync(desktopDungeon));
        console.log(`dungeon against the desktop build's picture: ${(share * 100).toFixed(2)} % of its pixels differ`);
        assert.ok(share < 0.01, `${(share * 100).toFixed(2)} % of the pixels differ from the desktop build's`);
      }
      // The upgrade shop: one level of critical damage for 30 coins.
      await tap(page, device, 'name=MMM tag=2');
      await tap(page, device, 'name=btupcritDame');
      assert.equal(await storedInt(page, 'kUpCritDame'), 1);
      assert.equal(await storedInt(page, 'kcoin'), 470);
      await waitUntilStored(page);

      await page.reload();
      await openTitle(page);
      assert.equal(await storedInt(page, 'kUpCritDame'), 1);
      await tap(page, device, 'text=Start');
      await waitForScene(page, 'dungeon');
      assert.equal(await where(page, 'name=LAChangeMode'), '');
      assert.equal(await storedInt(page, 'kcoin'), 470);
      assert.deepEqual(page.problems, []);
      await context.close();
    });
}

test('a screen asked for before its files have arrived waits with the loading bar, then opens', async () => {
  const context = await browser.newContext(devices[0].context);
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await context.route('**/files/game.pack', async (route) => {
    await held;
    await route.continue();
  });
  const page = await openGame(context);
  await tap(page, devices[0], 'text=Start');
  await page.locator('#loading').waitFor({ state: 'visible' });
  assert.equal(await scene(page), 'waiting for files');
  release();
  await waitForScene(page, 'dungeon');
  await page.locator('#loading').waitFor({ state: 'hidden' });
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the page exports the save as JSON and imports one, starting again from it', async () => {
  const context = await browser.newContext({ ...devices[0].context, acceptDownloads: true });
  const page = await openGame(context);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export')]);
  const exported = JSON.parse(readFileSync(await download.path(), 'utf8'));
  assert.equal(exported.format, 'tamahagane-save');
  exported.values.kcoin = { type: 'int', value: 12345 };
  await Promise.all([
    page.waitForEvent('load'),
    page.setInputFiles('#import-file', {
      name: 'save.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(exported)),
    }),
  ]);
  await openTitle(page);
  assert.equal(await storedInt(page, 'kcoin'), 12345);
  // Anything else is refused with one line, and the save stays.
  await page.setInputFiles('#import-file', { name: 'other.json', mimeType: 'application/json', buffer: Buffer.from('{}') });
  await page.locator('#line').filter({ hasText: 'not imported' }).waitFor();
  assert.equal(await storedInt(page, 'kcoin'), 12345);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a browser that keeps no save says so in one line, and the game goes on', async () => {
  const context = await browser.newContext(devices[0].context);
  // As in a private window that refuses storage.
  await context.addInitScript(() => {
    IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
  });
  const page = await openGame(context);
  assert.match(await page.locator('#line').textContent(), /keeps no save/);
  await tap(page, devices[0], 'text=Start');
  await waitForScene(page, 'dungeon');
  await context.close();
});

test('a second tab of the game says the game is open in the first and does not start', async () => {
  const context = await browser.newContext(devices[0].context);
  await openGame(context);
  const second = await context.newPage();
  await second.goto(url);
  await second.locator('#line').filter({ hasText: 'another tab' }).waitFor();
  assert.equal(await second.evaluate(() => window.tamahaganeTitleMs), undefined);
  await context.close();
});

test('figures: bytes before the title and in all, time to the title, a wave\'s frame rate', async () => {
  const context = await browser.newContext(devices[0].context);
  const page = await openGame(context);
  figures.titleMs = Math.round(await page.evaluate(() => window.tamahaganeTitleMs));
  figures.bytesBeforeTitle = await page.evaluate(() => window.tamahaganeTitleBytes);
  await page.waitForFunction(() => window.tamahaganeAllBytes !== undefined, null, { timeout: 60000 });
  figures.allBytes = await page.evaluate(() => window.tamahaganeAllBytes);
  await tap(page, devices[0], 'text=Start');
  await waitForScene(page, 'dungeon');
  await tap(page, devices[0], 'name=1 tag=40');
  for (let turn = 0; turn < 4; ++turn) await tap(page, devices[0], 'tag=5');
  await tap(page, devices[0], 'name=laLoginB tag=41');
  // The main menu's start entry: the day's wave walks in.
  await tap(page, devices[0], 'name=MMM tag=8');
  await page.waitForTimeout(1000);
  figures.waveFps = Number((await framesPerSecond(page, 5)).toFixed(1));
  console.log(`bytes before the title is playable: ${mb(figures.bytesBeforeTitle)} (goal ≤ 8 MB)`);
  console.log(`all the game's files, as served: ${mb(figures.allBytes)} (goal ≤ 20 MB)`);
  console.log(`page open to title: ${figures.titleMs} ms (goal ≤ 2000 ms)`);
  console.log(`wave frame rate: ${figures.waveFps} fps (goal 60 fps)`);
  assert.deepEqual(page.problems, []);
  await context.close();
});
