// SPDX-License-Identifier: MIT
// What the browser keeps of the module's compiled code between two visits: a first
// visit in a fresh browser with the HTTP cache on, as a visitor's first, then,
// once the page has settled (its worker for use offline installed), a second visit to
// the same page in the same browser, traced. Prints the engine's own events about its
// cache of compiled WebAssembly in both visits, the main thread's WebAssembly
// compilation in the second, and the second visit's renderer CPU time to the window
// laid out against the first's. Another folder given is visited the same way.
// Chromium alone: WebDriver BiDi gives Firefox no trace.
//     node second-visit.mjs <folder with setclass.html> [visits] [folder of another build ...]
//     SETCLASS_BYPASS_WORKER=1 ...   the second visit fetches past the page's worker
//     CHROMIUM=<a script that runs chromium with --js-flags=...> ...   V8's own settings
import {resolve} from 'node:path';
import {launch} from '../../tests/web/host.mjs';
import {markLaidOut, serveWithFloor} from './floor.mjs';

const folder = resolve(process.argv[2]);
const visits = Number(process.argv[3] || 5);
const others = process.argv.slice(4);
const {address, stop} = await serveWithFloor(folder, others);

const categories = ['v8.wasm', 'disabled-by-default-v8.wasm.detailed', 'v8', 'blink.user_timing',
                    'disabled-by-default-devtools.timeline'];

async function tracedVisit(page, path) {
    await page.tracing.start({categories});
    await page.goto(`${address}/${path}`);
    await page.waitForFunction(() => performance.getEntriesByName('setclass-laid-out').length > 0,
                               {timeout: 10000, polling: 'raf'});
    // What the engine does with its cache after the start, a second later at most.
    await new Promise((done) => setTimeout(done, 1500));
    const {traceEvents} = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
    const laidOut = traceEvents.find((event) => event.name === 'setclass-laid-out');
    const start = traceEvents.find((event) => event.name === 'navigationStart' &&
        event.args?.data?.navigationId === laidOut.args.data.navigationId && event.args.data.documentLoaderURL);
    const main = (event) => event.pid === start.pid && event.tid === start.tid && event.ts >= start.ts;
    const cpu = traceEvents.filter((event) => event.name === 'RunTask' && main(event) && event.ts < laidOut.ts)
        .reduce((sum, task) => sum + task.tdur, 0) / 1000;
    const wasm = {};
    for (const event of traceEvents.filter((one) => /^v8\.wasm|wasm\.(Compile|Deserialize|Serialize)/i.test(one.name) &&
                                                    one.pid === start.pid))
        wasm[event.name] = (wasm[event.name] || 0) + 1;
    const lazy = traceEvents.filter((event) => /wasm.*lazy|CompileLazy/i.test(event.name) && main(event) &&
                                                 event.ts < laidOut.ts);
    return {cpu, wasm, lazy: lazy.length, lazyMs: lazy.reduce((sum, event) => sum + (event.dur || 0), 0) / 1000};
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
try {
    for (const path of ['setclass.html', ...others.map((_, i) => `variant-${i + 1}/setclass.html`)]) {
        const first = [], second = [];
        for (let i = 0; i < visits; ++i) {
            // A browser of its own each time, its profile's own context: a browser context
            // made for the visit keeps nothing on disk, no compiled code either.
            const {browser, close} = await launch();
            try {
                const page = await browser.newPage();
                await page.evaluateOnNewDocument(markLaidOut);
                first.push(await tracedVisit(page, path));
                await page.evaluate(() => navigator.serviceWorker?.ready);
                await page.close();
                const again = await browser.newPage();
                if (process.env.SETCLASS_BYPASS_WORKER)
                    await (await again.createCDPSession()).send('Network.setBypassServiceWorker', {bypass: true});
                await again.evaluateOnNewDocument(markLaidOut);
                second.push(await tracedVisit(again, path));
            } finally {
                await close();
            }
        }
        console.log(`== ${path}, ${visits} pairs of visits`);
        console.log(`first visit:  engine's wasm events ${JSON.stringify(first[0].wasm)}; lazy compilations on the main thread ` +
                    `${first[0].lazy} (${first[0].lazyMs.toFixed(1)} ms); renderer CPU to the window laid out, median ` +
                    `${median(first.map((one) => one.cpu)).toFixed(1)} ms`);
        console.log(`second visit: engine's wasm events ${JSON.stringify(second[0].wasm)}; lazy compilations on the main thread ` +
                    `${second[0].lazy} (${second[0].lazyMs.toFixed(1)} ms); renderer CPU to the window laid out, median ` +
                    `${median(second.map((one) => one.cpu)).toFixed(1)} ms`);
        const pairs = first.map((one, i) => second[i].cpu / one.cpu);
        console.log(`second against first, median of the pairs: ${median(pairs).toFixed(2)} x`);
    }
} finally {
    await stop();
}
