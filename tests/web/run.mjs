#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Runs a test program built for the browser in headless Chromium, in a page of its
// own with the page's style, and with the trusted input its driver asks for; prints
// what it prints, its errors on the standard error, and ends with its exit status.
//     run.mjs program.js [arguments...]
import {basename, dirname, join, resolve} from 'node:path';
import {copyFileSync, mkdtempSync, readdirSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {fileURLToPath} from 'node:url';
import {serve, chromium, exposeInput} from './host.mjs';

const args = process.argv.slice(2);
const style = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'forms', 'web', 'setclass.css');
const program = resolve(args.shift());
const name = basename(program, '.js');
const deadline = Number(process.env.SETCLASS_TEST_SECONDS || 280) * 1000;

const page = `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>${name}</title>
<link rel="icon" href="data:,"><link rel="stylesheet" href="/page.css"></head><body>
<script>
var Module = {
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onExit: (status) => setclassExit(status),
    onAbort: (what) => setclassExit(-1, 'the program stopped: ' + what),
    // Started here, main's status comes back even after it waited for the page.
    onRuntimeInitialized: () => {
        const args = [${JSON.stringify(name)}].concat(${JSON.stringify(args)});
        const argv = Module._malloc(4 * (args.length + 1));
        args.forEach((arg, i) => { HEAP32[(argv >> 2) + i] = Module.allocateUTF8(arg); });
        HEAP32[(argv >> 2) + args.length] = 0;
        try {
            Promise.resolve(Module.ccall('main', 'number', ['number', 'number'], [args.length, argv],
                                         {async: true}))
                .then((status) => setclassExit(status));
        } catch (error) {
            // A program that calls exit has said its status already.
            if (!(typeof ExitStatus === 'function' && error instanceof ExitStatus))
                throw error;
        }
    },
};
</script>
<script src="/${name}.js"></script></body></html>`;

// Served as the page is, from a folder of its own: the program's page and style
// beside its own files.
const folder = mkdtempSync(join(tmpdir(), 'setclass-run-'));
writeFileSync(join(folder, `${name}.html`), page);
copyFileSync(style, join(folder, 'page.css'));
for (const file of readdirSync(dirname(program)).filter((file) => file.startsWith(`${name}.`)))
    symlinkSync(join(dirname(program), file), join(folder, file));
const served = await serve(folder);
const address = served.address;
const {browser, close} = await chromium();
let status = -1;
try {
    const tab = (await browser.pages())[0] || await browser.newPage();
    const ended = new Promise((done) => {
        tab.exposeFunction('setclassExit', (code, why) => {
            if (why)
                console.error(why);
            done(code);
        });
        tab.on('pageerror', (error) => {
            console.error(`error in the page: ${error.message}`);
            done(-1);
        });
        setTimeout(() => {
            console.error(`${name} did not end within ${deadline / 1000} seconds`);
            done(-1);
        }, deadline);
    });
    tab.on('console', (message) => {
        const text = message.text();
        (message.type() === 'log' ? console.log : console.error)(text);
    });
    await exposeInput(tab, browser);
    await tab.bringToFront();
    await tab.goto(`${address}/${name}.html`);
    status = await ended;
} finally {
    await close();
    await served.stop();
    rmSync(folder, {recursive: true, force: true});
}
process.exit(status >= 0 && status < 256 ? status : 1);
