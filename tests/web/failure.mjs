// SPDX-License-Identifier: MIT
// A start that cannot succeed says so in one sentence, with what to do, instead of
// leaving the page blank: the page opened as a file, and served without its module
// or without its script.
//     node failure.mjs <folder with setclass.html>
import {cpSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {serve, until, violations, visit} from './visit.mjs';

const folder = resolve(process.argv[2]);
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

// A failed load is what these pages are for: what the browser says of it is not looked at.
await visit({serving: false, console: false}, async (tab, test) => {
    for (const [what, left, expected] of cases) {
        let served = null;
        let copy = null;
        let url = pathToFileURL(join(folder, 'setclass.html')).href;
        try {
            if (left) {
                copy = mkdtempSync(join(tmpdir(), 'setclass-page-'));
                cpSync(folder, copy, {recursive: true});
                rmSync(join(copy, left));
                served = await serve(copy);
                url = `${served.address}/setclass.html`;
            }
            await tab.goto(url);
            // The one sentence the page shows, once it shows one.
            const line = await until(tab, () => {
                const failed = document.querySelector('.setclass-failed');
                return failed && failed.textContent;
            }, [], 10000) || '';
            test.check(line === expected, `the page ${what} says what happened and what to do ("${line}")`);
            test.check(await tab.evaluate(() => document.querySelectorAll('.setclass-failed').length <= 1
                && document.querySelectorAll('.setclass-window:not([hidden])').length === 0),
                       `the page ${what} shows that sentence alone`);
            const found = await violations(tab);
            test.check(found.length === 0, `it is the page's heading, with no accessibility violation, ${what}` +
                       found.map((v) => `\n    ${v}`).join(''));
        } finally {
            if (served)
                await served.stop();
            if (copy)
                rmSync(copy, {recursive: true, force: true});
        }
    }
});
