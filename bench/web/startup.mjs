// SPDX-License-Identifier: MIT
// The page against the same twenty controls written by hand in HTML, in the same
// run, a visit to each in turn, each visit a first one in a browser context of its
// own. Both pages are measured at the same two points:
//   - the first paint that holds the window: the page's first contentful paint, for
//     neither page has anything else to paint (the window's caption is its first
//     text);
//   - the window laid out: when a page marks its first activation, the benchmark
//     lays the document out at once (a forced layout, which costs nothing where the
//     page has laid it out already, as the hand-written page's focus() has) and marks
//     that moment, so that neither page's mark comes before its own first layout.
// For each, the time from navigation (wall) and, in Chromium, the renderer main
// thread's CPU time from navigation, read from the browser's trace (the tasks of that
// thread, the last one in part), which the machine's load moves far less than the
// clock. Beside them, the same figures to the page's own mark, before its layout, as
// the benchmark measured before; what each page fetched before its window was laid
// out; and what each page transfers, compressed with gzip as a web server sends it.
// Another build given after the runs, a change to weigh, takes its turn in each round
// too, with its own ratio to the same floor; each round starts one page further on.
//     node startup.mjs <folder with setclass.html> [runs] [folder of another build ...]
//     SETCLASS_ENGINE=firefox node startup.mjs ...   in Firefox ESR: wall times alone
import {readFileSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {engine, launch} from '../../tests/web/host.mjs';
import {markLaidOut, serveWithFloor} from './floor.mjs';

const folder = resolve(process.argv[2]);
const runs = Number(process.argv[3] || 15);
const others = process.argv.slice(4);
const here = dirname(fileURLToPath(import.meta.url));
const handwritten = readFileSync(join(here, 'handwritten.html'));
const {address, stop} = await serveWithFloor(folder, others);
const {browser, close} = await launch();
const traced = engine === 'chromium';

const compressed = (data) => gzipSync(data, {level: 9}).length;
const file = (from, name) => readFileSync(join(from, name));

// The renderer main thread's CPU time, in ms, from the page's navigation to each of
// the moments (trace microseconds): every task of the thread that drew the page,
// the one under way at a moment counted in the part of its time before it.
function cpuTimes(events, navigationId, moments) {
    const start = events.find((event) => event.name === 'navigationStart' &&
        event.args?.data?.navigationId === navigationId && event.args.data.documentLoaderURL);
    const tasks = events.filter((event) => event.name === 'RunTask' && event.ph === 'X' &&
        event.pid === start.pid && event.tid === start.tid && event.tdur !== undefined &&
        event.ts + event.dur > start.ts);
    return moments.map((moment) => tasks.reduce((sum, task) => {
        if (task.ts >= moment)
            return sum;
        const from = Math.max(task.ts, start.ts);
        const part = Math.min(1, (moment - from) / task.dur) * Math.min(1, (task.ts + task.dur - from) / task.dur);
        return sum + task.tdur * part;
    }, 0) / 1000);
}

async function visit(path) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setCacheEnabled(false);
        await page.evaluateOnNewDocument(markLaidOut);
        if (traced)
            await page.tracing.start({categories: ['blink.user_timing', 'loading',
                                                   'disabled-by-default-devtools.timeline']});
        await page.goto(`${address}/${path}`);
        // Both moments are read once both have come, a frame's polling later at most.
        await page.waitForFunction(() => performance.getEntriesByName('setclass-laid-out').length > 0 &&
                                       performance.getEntriesByName('first-contentful-paint').length > 0,
                                   {timeout: 10000, polling: 'raf'}).catch((error) => {
            throw new Error(`${path}: its window was not both laid out and painted within 10 s (${error.message})`);
        });
        const marks = await page.evaluate(() => {
            const at = (name) => performance.getEntriesByName(name)[0].startTime;
            const laidOut = at('setclass-laid-out');
            return {
                paint: at('first-contentful-paint'), activated: at('setclass-activated'), laidOut,
                fetched: performance.getEntriesByType('resource').filter((entry) => entry.startTime <= laidOut)
                    .map((entry) => entry.name.substring(entry.name.lastIndexOf('/') + 1)),
            };
        });
        const times = {paint: marks.paint, laidOut: marks.laidOut, activated: marks.activated};
        if (traced) {
            const {traceEvents} = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
            const at = (name) => traceEvents.find((event) => event.name === name);
            const laidOut = at('setclass-laid-out');
            const navigationId = laidOut.args.data.navigationId;
            const paint = traceEvents.find((event) => event.name === 'firstContentfulPaint' &&
                event.args?.data?.navigationId === navigationId);
            const [paintCpu, laidOutCpu, activatedCpu] =
                cpuTimes(traceEvents, navigationId, [paint.ts, laidOut.ts, at('setclass-activated').ts]);
            Object.assign(times, {paintCpu, laidOutCpu, activatedCpu});
        }
        return {...times, fetched: marks.fetched};
    } finally {
        await context.close();
    }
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
        await visit(page.path); // warms the browser's own start
    }
    await visit('handwritten.html');
    // Each round starts one place further along, the hand-written page's turn among
    // them, so that no build always comes first, or always right after the same one.
    const turns = [...pages.map((page) => ({path: page.path, into: visits[page.path]})),
                   {path: 'handwritten.html', into: visits.hand}];
    for (let i = 0; i < runs; ++i) {
        for (let k = 0; k < turns.length; ++k) {
            const turn = turns[(i + k) % turns.length];
            turn.into.push(await visit(turn.path));
        }
    }
    const figure = (label, key, target, path) => {
        const own = median(visits[path].map((one) => one[key]));
        const hand = median(visits.hand.map((one) => one[key]));
        const pairs = visits[path].map((one, i) => one[key] / visits.hand[i][key]);
        const ratio = median(pairs);
        const [low, high] = quartiles(pairs);
        console.log(`${label}, medians of ${runs}: page ${own.toFixed(1)} ms, hand-written ${hand.toFixed(1)} ms; ` +
                    `against the hand-written page, median of the pairs ${ratio.toFixed(2)} x ` +
                    `(quartiles ${low.toFixed(2)} to ${high.toFixed(2)}` +
                    (target ? `; target at most ${target.toFixed(2)})${ratio > target ? '  MISSED' : ''}` : ')'));
    };
    const kb = (bytes) => (bytes / 1024).toFixed(1);
    const handSize = compressed(handwritten) + compressed(file(folder, 'setclass.css'));
    console.log(`in ${engine}: ${(await browser.version())}`);
    for (const page of pages) {
        if (pages.length > 1)
            console.log(`== ${page.name}`);
        if (traced) {
            figure('renderer CPU time to the window laid out          ', 'laidOutCpu', 1.5, page.path);
            figure('renderer CPU time to the first paint of the window', 'paintCpu', 0, page.path);
        }
        figure('navigation to the window laid out (wall)          ', 'laidOut', 1.5, page.path);
        figure('navigation to the first paint of the window (wall)', 'paint', 1.1, page.path);
        if (traced)
            figure('renderer CPU time to the page\'s own mark, before its layout, as measured before', 'activatedCpu',
                   0, page.path);
        figure('navigation to the page\'s own mark, before its layout (wall)', 'activated', 0, page.path);
        console.log(`fetched before the window was laid out: page ${visits[page.path][0].fetched.join(', ')}; ` +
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
