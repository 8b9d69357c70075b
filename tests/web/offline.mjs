// SPDX-License-Identifier: MIT
// The page installable and at hand without its server: its manifest names the
// program with its icons, standalone; after one visit it starts with the server
// stopped, at its own address and at its folder's, and takes the default road; a
// new build's files replace the old ones, the old build's cache gone.
//     node offline.mjs <folder with setclass.html> <cmake> <offline.cmake> <offline.js.in>
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {activated, defaultRoad, lack, serve, until, visit} from './visit.mjs';

const [folder, cmake, generator, template] = process.argv.slice(2).map((arg, i) => i === 0 ? resolve(arg) : arg);

// What the page's worker keeps, read from the worker itself.
const cacheOf = (text) => text.match(/const cacheName = '([^']+)'/)[1];
const keptFiles = (text) => JSON.parse(text.match(/const files = (\[[^\]]*\])/)[1].replaceAll("'", '"'));

// Once the worker controls the page and its cache holds every file it keeps.
const kept = (tab, name, count) => until(tab, async (name, count) => navigator.serviceWorker.controller !== null
    && (await caches.keys()).join() === name
    && (await (await caches.open(name)).keys()).length === count, [name, count], 15000).then(Boolean);

async function stop(served) {
    await served.stop();
    return fetch(served.address).then(() => false, () => true);
}

await visit({serving: false}, async (tab, test) => {
    const check = test.check;
    if (lack.worker) {
        test.skip('the page without its server', lack.worker);
        return;
    }
    const copy = mkdtempSync(join(tmpdir(), 'setclass-page-'));
    cpSync(folder, copy, {recursive: true});
    const worker = () => readFileSync(join(copy, 'offline.js'), 'utf8');
    let served = await serve(copy);
    const port = Number(new URL(served.address).port);
    try {
        await tab.goto(`${served.address}/setclass.html`);
        check(await activated(tab), 'the program starts with the server there');
        if (tab.cdp) {
            const session = await tab.cdp();
            const {errors, data} = await session.send('Page.getAppManifest');
            const manifest = data ? JSON.parse(data) : {};
            check(errors.length === 0 && manifest.name === 'Класс множество' && manifest.display === 'standalone',
                  `the manifest names the program, shown standalone (${errors.map((e) => e.message).join('; ')})`);
            check(['setclass.svg', 'setclass-192.png', 'setclass-512.png']
                .every((icon) => (manifest.icons || []).some((entry) => entry.src === icon)),
                  'the manifest gives the program\'s icons');
        } else {
            test.skip('the manifest as the engine reads it', lack.manifest);
        }
        const first = worker();
        check(await kept(tab, cacheOf(first), keptFiles(first).length), 'after one visit the page\'s files are kept');
        if (tab.cdp) {
            const {installabilityErrors} = await (await tab.cdp()).send('Page.getInstallabilityErrors');
            check(installabilityErrors.length === 0, 'the page can be installed' +
                  installabilityErrors.map((e) => `\n    ${e.errorId}`).join(''));
        } else {
            test.skip('the page can be installed', lack.manifest);
        }

        check(await stop(served), 'the server is stopped');
        await tab.reload();
        check(await activated(tab), 'the program starts again without the server');
        check(await defaultRoad(tab), 'the default road works without the server');
        await tab.goto(`${served.address}/`);
        check(await activated(tab), 'the folder\'s own address opens the program without the server');

        // A new build: one file changed, the worker written again by the build's step.
        writeFileSync(join(copy, 'setclass.html'), readFileSync(join(copy, 'setclass.html'), 'utf8')
            .replace('<title>', '<meta name="setclass-build" content="new">\n<title>'));
        execFileSync(cmake, [`-DFOLDER=${copy}`, `-DTEMPLATE=${template}`, `-DFILES=${keptFiles(first).join(';')}`,
                             '-P', generator]);
        const second = worker();
        check(cacheOf(second) !== cacheOf(first), 'a new build names its cache anew');
        served = await serve(copy, port);
        const isNew = () => tab.evaluate(() => document.querySelector('meta[name="setclass-build"]') !== null);
        await tab.goto(`${served.address}/setclass.html`);
        check(await activated(tab) && await isNew(), 'with the server there, the page is the new build\'s');
        check(await kept(tab, cacheOf(second), keptFiles(second).length),
              'the new build\'s files are kept, and the old build\'s cache is gone');
        await stop(served);
        await tab.reload();
        check(await activated(tab) && await isNew(), 'without the server, the page is the new build\'s too');
    } finally {
        await served.stop();
        rmSync(copy, {recursive: true, force: true});
    }
});
