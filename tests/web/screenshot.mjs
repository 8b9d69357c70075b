// SPDX-License-Identifier: MIT
// Remakes docs/window-web.png: the page in headless Chromium after "Выполнить" in the
// default mode, clipped to the window's frame. tools/screenshot-web.sh builds the page and
// installs what this needs first.
//     node screenshot.mjs <folder with setclass.html> <picture.png>
import {createRequire} from 'node:module';
import {resolve} from 'node:path';

// A fresh clone has no node_modules: the one step that brings them is said, rather
// than node's own error about a package it cannot find.
try {
    createRequire(import.meta.url).resolve('puppeteer-core');
} catch {
    console.error('The page\'s test tools are not installed: run '
        + '"npm ci --prefix tests/web --no-audit --no-fund --ignore-scripts" first.');
    process.exit(1);
}
const {serve, chromium} = await import('./host.mjs');

const served = await serve(resolve(process.argv[2]));
const address = served.address;
const {browser, close} = await chromium();
try {
    const page = (await browser.pages())[0] || await browser.newPage();
    await page.goto(`${address}/setclass.html`);
    await page.waitForSelector('.setclass-window:not([hidden])', {timeout: 10000});
    for (const [selector, text] of [['.setclass-item', 'по умолчанию'], ['.setclass-button', 'Выполнить']]) {
        const handle = await page.waitForFunction((selector, text) =>
            [...document.querySelectorAll(selector)].find((e) => e.textContent === text), {}, selector, text);
        const box = await handle.boundingBox();
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    }
    await page.waitForFunction(() => document.querySelector('.setclass-memo').value !== '');
    // The window with its frame and nothing around it, as the Linux and Windows pictures are.
    const frame = await page.$eval('.setclass-window', (e) => {
        const box = e.getBoundingClientRect();
        return {x: box.left, y: box.top, width: box.width, height: box.height};
    });
    await page.screenshot({path: resolve(process.argv[3]), clip: frame});
} finally {
    await close();
    await served.stop();
}
