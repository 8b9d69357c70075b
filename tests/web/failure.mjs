// SPDX-License-Identifier: MIT
// A start that cannot succeed says so in one sentence, with what to do, instead of
// leaving the page blank: the page opened as a file, and served without its module
// or without its script.
//     node failure.mjs <folder with setclass.html>
import {cpSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {serve, launch} from './host.mjs';
import {checker, violations} from './visit.mjs';

const folder = resolve(process.argv[2]);
const {browser, close} = await launch();
const test = checker();
const check = test.check;

// The folder's copy without the given file, served; or the page itself, as a file.
const cases = [
    ['opened as a file', null,
     'Программа не запустилась, потому что страница открыта как файл: откройте её через веб-сервер, ' +
     'раздающий её папку.'],
    ['served without its module', 'setclass.wasm',
     'Программа не запустилась: на сервере нет файла setclass.wasm — положите его в папку страницы рядом ' +
     'с setclass.html.'],
    ['served without its script', 'setclass.js',
     'Программа не запустилась: на сервере нет файла setclass.js — положите его в папку страницы рядом ' +
     'с setclass.html.'],
];

// The one sentence the page shows, once it shows one (or '' when none comes).
function sentence(page) {
    return page.waitForSelector('.setclass-failed', {timeout: 10000})
        .then((line) => line.evaluate((e) => e.textContent), () => '');
}

const copies = [];
try {
    for (const [what, left, expected] of cases) {
        let served = null;
        let url = pathToFileURL(join(folder, 'setclass.html')).href;
        if (left) {
            const copy = mkdtempSync(join(tmpdir(), 'setclass-page-'));
            copies.push(copy);
            cpSync(folder, copy, {recursive: true});
            rmSync(join(copy, left));
            served = await serve(copy);
            url = `${served.address}/setclass.html`;
        }
        const page = await browser.newPage();
        await page.goto(url);
        const line = await sentence(page);
        check(line === expected, `the page ${what} says what happened and what to do ("${line}")`);
        check(await page.$$eval('.setclass-failed', (list) => list.length) <= 1
              && await page.$$eval('.setclass-window:not([hidden])', (list) => list.length) === 0,
              `the page ${what} shows that sentence alone`);
        const found = await violations(page);
        check(found.length === 0, `it is the page's heading, with no accessibility violation, ${what}` +
              found.map((v) => `\n    ${v}`).join(''));
        await page.close();
        if (served)
            served.server.close();
    }
} catch (error) {
    check(false, `the page could be driven: ${error.message}`);
} finally {
    await close();
    for (const copy of copies)
        rmSync(copy, {recursive: true, force: true});
}
process.exit(test.failed ? 1 : 0);
