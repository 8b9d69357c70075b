// SPDX-License-Identifier: MIT
// The page against the same twenty controls written by hand in HTML, in the same
// run: the time from navigation to the window's first activation, and what each
// page transfers, compressed with gzip as a web server sends it.
//     node startup.mjs <folder with setclass.html> [runs]
import {readFileSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {serve, launch} from '../../tests/web/host.mjs';

const folder = resolve(process.argv[2]);
const runs = Number(process.argv[3] || 15);
const here = dirname(fileURLToPath(import.meta.url));
const handwritten = readFileSync(join(here, 'handwritten.html'));
const {server, address} = await serve(folder, {'/handwritten.html': handwritten});
const {browser, close} = await launch();

const compressed = (data) => gzipSync(data, {level: 9}).length;
const file = (name) => readFileSync(join(folder, name));

async function activation(path) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    // Each visit as the first: the page's worker for use offline, which the first
    // visit installs, answers none of them.
    await (await page.createCDPSession()).send('Network.setBypassServiceWorker', {bypass: true});
    await page.goto(`${address}/${path}`);
    const handle = await page.waitForFunction(() => {
        const mark = performance.getEntriesByName('setclass-activated')[0];
        return mark && mark.startTime;
    }, {timeout: 10000, polling: 5});
    const time = await handle.jsonValue();
    await page.close();
    return time;
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
try {
    const times = {own: [], hand: []};
    await activation('setclass.html'); // warms the browser's own start
    await activation('handwritten.html');
    for (let i = 0; i < runs; ++i) {
        times.own.push(await activation('setclass.html'));
        times.hand.push(await activation('handwritten.html'));
    }
    const own = median(times.own);
    const hand = median(times.hand);
    const module = compressed(file('setclass.wasm'));
    const ownSize = ['setclass.html', 'setclass.css', 'start.js', 'setclass.js', 'setclass.wasm']
        .reduce((sum, name) => sum + compressed(file(name)), 0);
    const handSize = compressed(handwritten) + compressed(file('setclass.css'));
    const kb = (bytes) => (bytes / 1024).toFixed(1);
    console.log(`navigation to first activation, medians of ${runs}: page ${own.toFixed(1)} ms, ` +
                `hand-written ${hand.toFixed(1)} ms`);
    console.log(`transferred, gzip: page ${kb(ownSize)} KB (module ${kb(module)} KB, script ` +
                `${kb(compressed(file('setclass.js')))} KB), hand-written ${kb(handSize)} KB`);
    console.log(`first activation against the hand-written page: ${(own / hand).toFixed(2)} x   ` +
                '(target at most 1.50)');
    console.log(`transferred against the hand-written page:      ${(ownSize / handSize).toFixed(2)} x`);
    console.log(`module, compressed, against 300 KB:             ${(module / (300 * 1024)).toFixed(2)} x   ` +
                '(target under 1.00)');
} finally {
    await close();
    server.close();
}
