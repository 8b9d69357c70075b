// SPDX-License-Identifier: MIT
// No page of another address shows the program in a frame: the page's server says
// so with each answer (frame-ancestors, and X-Frame-Options for older browsers), and
// the browser, refusing the framed page, fetches nothing it needs. A page of the
// page's own address still may, which shows that the test sees a frame that loads.
//     node framing.mjs <folder with setclass.html>
import {cpSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {serve, visit} from './visit.mjs';

const folder = resolve(process.argv[2]);
// What a shown page fetches after the page itself.
const needed = ['/setclass.css', '/setclass.js', '/setclass.wasm'];
const framer = (src) => `<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><link rel="icon" href="data:,"><title>Framer</title></head>` +
    `<body><iframe src="${src}" width="800" height="600"></iframe></body></html>\n`;

await visit({serving: false}, async (tab, test) => {
    const check = test.check;
    const copy = mkdtempSync(join(tmpdir(), 'setclass-framed-'));
    const other = mkdtempSync(join(tmpdir(), 'setclass-framer-'));
    cpSync(folder, copy, {recursive: true});
    const page = await serve(copy);
    const elsewhere = await serve(other);
    try {
        const answer = await fetch(`${page.address}/setclass.html`, {headers: {'Accept-Encoding': 'gzip'}});
        check(answer.headers.get('content-security-policy') === "frame-ancestors 'self'",
              `the page's server sends frame-ancestors 'self' (${answer.headers.get('content-security-policy')})`);
        check(answer.headers.get('x-frame-options') === 'SAMEORIGIN',
              `the page's server sends X-Frame-Options SAMEORIGIN (${answer.headers.get('x-frame-options')})`);
        await answer.arrayBuffer();

        writeFileSync(join(other, 'framer.html'), framer(`${page.address}/setclass.html`));
        await page.quiet();
        page.forget();
        await tab.goto(`${elsewhere.address}/framer.html`);
        await page.quiet();
        check(page.asked('/setclass.html') >= 1, 'a page of another address asks for the program in a frame');
        const fetched = needed.filter((path) => page.asked(path) > 0);
        check(fetched.length === 0, `the framed page is refused: nothing it needs is fetched (${fetched})`);
        // The engine says why it refused, as it should; nothing else is said.
        const said = await tab.problems();
        const besides = said.filter((line) => !/frame-ancestors|X-Frame-Options/i.test(line));
        check(besides.length === 0, 'nothing but the refusal on the console' + besides.map((p) => `\n    ${p}`).join(''));

        writeFileSync(join(copy, 'framer.html'), framer('setclass.html'));
        page.forget();
        await tab.goto(`${page.address}/framer.html`);
        await page.quiet();
        const shown = needed.filter((path) => page.asked(path) > 0);
        check(shown.length === needed.length, `a page of the page's own address shows it in a frame (${shown})`);
        await tab.goto('about:blank');
    } finally {
        await elsewhere.stop();
        await page.stop();
        rmSync(copy, {recursive: true, force: true});
        rmSync(other, {recursive: true, force: true});
    }
});
