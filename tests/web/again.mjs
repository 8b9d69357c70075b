// SPDX-License-Identifier: MIT
// "Запустить снова" starts the program again from whatever address the page was
// opened at: with a fragment, an empty one, or a query before it.
//     node again.mjs <folder with setclass.html>
import {resolve} from 'node:path';
import {serve, launch} from './host.mjs';
import {checker, activated, clickOn} from './visit.mjs';

const folder = resolve(process.argv[2]);
const {server, address} = await serve(folder);
const {browser, close} = await launch();
const test = checker();
const check = test.check;

const addresses = [
    ['a fragment', 'setclass.html#x'],
    ['an empty fragment', 'setclass.html#'],
    ['a query and a fragment', 'setclass.html?a=1#x'],
];

try {
    for (const [what, path] of addresses) {
        // A page of its own for each, as a fragment alone would not load the page again.
        const page = await browser.newPage();
        await page.goto(`${address}/${path}`);
        if (!check(await activated(page), `the program starts at an address with ${what}`)) {
            await page.close();
            continue;
        }
        await clickOn(page, '.setclass-button', 'Выход');
        await page.waitForSelector('.setclass-ended a', {timeout: 5000});
        // The started page is a new document: nothing of the ended one is left.
        await page.evaluate(() => { window.setclassEnded = true; });
        await clickOn(page, '.setclass-ended a');
        const again = await page.waitForFunction(() => !window.setclassEnded
                                                 && !document.querySelector('.setclass-ended'), {timeout: 10000})
            .then(() => activated(page), () => false);
        check(again, `after Выход at an address with ${what}, its link starts the program again`);
        await page.close();
    }
} catch (error) {
    check(false, `the page could be driven: ${error.message}`);
} finally {
    await close();
    server.close();
}
process.exit(test.failed ? 1 : 0);
