// The browser build played in headless Chromium, by mouse and by touch on an emulated phone.
// Usage: node --test browser.test.mjs  (TG_WEB_URL: the served page; TG_CHROMIUM: the browser)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';

const url = process.env.TG_WEB_URL;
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
after(() => browser?.close());

// A page of the game with its title up; console errors and page errors are collected.
async function openGame(context) {
  const page = await context.newPage();
  page.problems = [];
  page.on('console', (m) => m.type() === 'error' && page.problems.push(m.text()));
  page.on('pageerror', (e) => page.problems.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.tamahaganeTitleMs !== undefined, null, { timeout: 60000 });
  return page;
}

const currentScene = () => Module.ccall('tg_web_scene', 'string', [], []);
const scene = (page) => page.evaluate(currentScene);
const storedInt = (page, key) => page.evaluate((k) => Module.ccall('tg_web_stored_int', 'number', ['string'], [k]), key);

// Design units (origin bottom left) to the page's pixels, through the letterbox.
async function pagePoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / design.width, box.height / design.height);
  const left = box.x + (box.width - design.width * scale) / 2;
  const top = box.y + (box.height - design.height * scale) / 2;
  return { x: left + x * scale, y: top + (design.height - y) * scale };
}

async function tap(page, device, x, y) {
  const at = await pagePoint(page, x, y);
  if (device.name === 'touch') await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

async function waitForScene(page, name) {
  await page.waitForFunction((n) => Module.ccall('tg_web_scene', 'string', [], []) === n, name, { timeout: 20000 });
}

for (const device of devices) {
  test(`the title leads to the dungeon by ${device.name}`, async () => {
    const context = await browser.newContext(device.context);
    const page = await openGame(context);
    assert.equal(await scene(page), 'title');
    // The menu fades in for a second before it takes touches.
    await page.waitForTimeout(1200);
    await tap(page, device, 240, 208);
    await waitForScene(page, 'dungeon');
    assert.equal(await storedInt(page, 'kFirstLogin'), 1);
    assert.deepEqual(page.problems, []);
    await context.close();
  });
}
