// SPDX-License-Identifier: MIT
// The page against the same twenty controls written by hand in HTML, in the same
// run, a visit to each in turn: the renderer's CPU time up to the window's first
// activation (the tasks of the page's main thread, which the machine's load moves far
// less than the clock), the time from navigation to that activation, what each page
// fetched before it, and what each page transfers, compressed with gzip as a web
// server sends it.
// Another build given after the runs, a change to weigh, takes its turn in each round
// too, with its own ratio to the same floor.
//     node startup.mjs <folder with setclass.html> [runs] [folder of another build ...]
import {readFileSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {launch} from '../../tests/web/host.mjs';
import {serveWithFloor} from './floor.mjs';

const folder = resolve(process.argv[2]);
const runs = Number(process.argv[3] || 15);
const others = process.argv.slice(4);
const here = dirname(fileURLToPath(import.meta.url));
const handwritten = readFileSync(join(here, 'handwritten.html'));
const {address, stop} = await serveWithFloor(folder, others);
const {browser, close} = await launch();

const compressed = (data) => gzipSync(data, {level: 9}).length;
const file = (from, name) => readFileSync(join(from, name));

async function activation(path) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    // Each visit as the first: the page's worker for use offline, which the first
    // visit installs, answers none of them.
    const session = await page.createCDPSession();
    await session.send('Network.setBypassServiceWorker', {bypass: true});
    await session.send('Performance.enable', {timeDomain: 'threadTicks'});
    // Each request with the moment it went out, on the clock of the page's marks.
    const requests = [];
    await session.send('Network.enable');
    session.on('Network.requestWillBeSent', ({request, wallTime}) =>
        requests.push({name: request.url.substring(request.url.lastIndexOf('/') + 1), at: wallTime * 1000}));
    await page.goto(`${address}/${path}`);
    // Read once the mark is seen, a frame's polling later at most, alike on both pages.
    const handle = await page.waitForFunction(() => {
        const mark = performance.getEntriesByName('setclass-activated')[0];
        return mark && mark.startTime;
    }, {timeout: 10000, polling: 'raf'});
    const time = await handle.jsonValue();
    const origin = await page.evaluate(() => performance.timeOrigin);
    const fetched = requests.filter((request) => request.at <= origin + time).map((request) => request.name);
    const {metrics} = await session.send('Performance.getMetrics');
    const task = metrics.find((metric) => metric.name === 'TaskDuration').value * 1000;
    await page.close();
    return {time, task, fetched};
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const quartiles = (list) => {
    const sorted = [...list].sort((a, b) => a - b);
    return [sorted[Math.floor((sorted.length - 1) / 4)], sorted[Math.ceil((sorted.length - 1) * 3 / 4)]];
};
try {
    const pages = [{name: 'page', path: 'setclass.html', folder},
                   ...others.map((other, i) => ({name: `variant-${i + 1} (${other})`,
                                                 path: `variant-${i + 1}/setclass.html`, folder: resolve(other)}))];
    const visits = {hand: []};
    for (const page of pages) {
        visits[page.path] = [];
        await activation(page.path); // warms the browser's own start
    }
    await activation('handwritten.html');
    for (let i = 0; i < runs; ++i) {
        for (const page of pages)
            visits[page.path].push(await activation(page.path));
        visits.hand.push(await activation('handwritten.html'));
    }
    const figure = (label, key, target, path) => {
        const own = median(visits[path].map((visit) => visit[key]));
        const hand = median(visits.hand.map((visit) => visit[key]));
        const pairs = visits[path].map((visit, i) => visit[key] / visits.hand[i][key]);
        const ratio = median(pairs);
        const [low, high] = quartiles(pairs);
        console.log(`${label}, medians of ${runs}: page ${own.toFixed(1)} ms, hand-written ${hand.toFixed(1)} ms; ` +
                    `against the hand-written page, median of the pairs ${ratio.toFixed(2)} x ` +
                    `(quartiles ${low.toFixed(2)} to ${high.toFixed(2)}; target at most ${target.toFixed(2)})` +
                    (ratio > target ? '  MISSED' : ''));
    };
    const kb = (bytes) => (bytes / 1024).toFixed(1);
    const handSize = compressed(handwritten) + compressed(file(folder, 'setclass.css'));
    for (const page of pages) {
        if (pages.length > 1)
            console.log(`== ${page.name}`);
        figure('renderer CPU time to first activation', 'task', 1.5, page.path);
        figure('navigation to first activation (wall)  ', 'time', 1.5, page.path);
        console.log(`fetched before the first activation: page ${visits[page.path][0].fetched.join(', ')}; ` +
                    `hand-written ${visits.hand[0].fetched.join(', ')}`);
        const module = compressed(file(page.folder, 'setclass.wasm'));
        const ownSize = ['setclass.html', 'setclass.css', 'setclass.js', 'setclass.wasm']
            .reduce((sum, name) => sum + compressed(file(page.folder, name)), 0);
        console.log(`transferred, gzip: page ${kb(ownSize)} KB (module ${kb(module)} KB, script ` +
                    `${kb(compressed(file(page.folder, 'setclass.js')))} KB), hand-written ${kb(handSize)} KB`);
        console.log(`transferred against the hand-written page:      ${(ownSize / handSize).toFixed(2)} x`);
        console.log(`module, compressed, against 300 KB:             ${(module / (300 * 1024)).toFixed(2)} x   ` +
                    '(target under 1.00)');
    }
} finally {
    await close();
    await stop();
}
