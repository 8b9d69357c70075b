// SPDX-License-Identifier: MIT
// The page installable and at hand without its server: its manifest names the
// program with its icons, standalone; after one visit it starts with the server
// stopped, at its own address and at its folder's, and takes the default road; a
// new build's files replace the old ones within one visit, the old build's cache
// gone; two builds in two folders of one address each keep their own files.
//     node offline.mjs <folder with setclass.html> <cmake> <offline.cmake> <offline.js.in>
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {activated, defaultRoad, lack, serve, until, visit} from './visit.mjs';

const [folder, cmake, generator, template] = process.argv.slice(2).map((arg, i) => i === 0 ? resolve(arg) : arg);

// What the page's worker keeps, read from the worker itself: its cache is named for
// its folder and its build.
const cacheOf = (text, folder = '/') => `setclass ${folder} ` + text.match(/const cacheName = cachePrefix \+ '([^']+)'/)[1];
const keptFiles = (text) => JSON.parse(text.match(/const files = (\[[^\]]*\])/)[1].replaceAll("'", '"'));

// The names of the page's caches at this address, in order.
const cachesHere = (tab) => tab.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('setclass'))
    .sort());
// Once the worker controls the page and its folder's one cache holds every file it keeps.
const kept = (tab, name, count, folder = '/') => until(tab, async (name, count, prefix) => {
    const names = (await caches.keys()).filter((key) => key.startsWith(prefix));
    return navigator.serviceWorker.controller !== null && names.join() === name
        && (await (await caches.open(name)).keys()).length === count;
}, [name, count, `setclass ${folder} `], 15000).then(Boolean);

// A new build of the page in the folder: its page marked, its worker written again by
// the build's own step.
function rebuild(where, mark) {
    const page = join(where, 'setclass.html');
    writeFileSync(page, readFileSync(page, 'utf8').replace(/(<meta name="setclass-build" content="[^"]*">\n)?<title>/,
        `<meta name="setclass-build" content="${mark}">\n<title>`));
    const files = keptFiles(readFileSync(join(where, 'offline.js'), 'utf8'));
    execFileSync(cmake, [`-DFOLDER=${where}`, `-DTEMPLATE=${template}`, `-DFILES=${files.join(';')}`, '-P', generator]);
    return readFileSync(join(where, 'offline.js'), 'utf8');
}
const buildOf = (tab) => tab.evaluate(() => {
    const mark = document.querySelector('meta[name="setclass-build"]');
    return mark ? mark.content : 'first';
});

// The visit as short as the page allows: once the window stands and the page's worker
// has asked for a new build and has put it in place, nothing else waited for.
async function shortVisit(tab, url) {
    await tab.goto(url);
    const checked = await until(tab, () => document.readyState === 'complete'
        && performance.getEntriesByName('setclass-offline-checked').length > 0, [], 10000);
    const settled = checked && await until(tab, async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration && !registration.installing && !registration.waiting && registration.active
            && registration.active.state === 'activated' && navigator.serviceWorker.controller !== null;
    }, [], 10000);
    return {started: await activated(tab), checked: Boolean(checked), settled: Boolean(settled)};
}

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
        const second = rebuild(copy, 'new');
        check(cacheOf(second) !== cacheOf(first), 'a new build names its cache anew');
        served = await serve(copy, port);
        const visited = await shortVisit(tab, `${served.address}/setclass.html`);
        check(visited.started && await buildOf(tab) === 'new', 'with the server there, the page is the new build\'s');
        check(visited.checked, 'the page asks for a new worker as it loads');
        check(visited.settled, 'the new worker is in place during that visit');
        const names = await cachesHere(tab);
        check(names.join() === cacheOf(second), `the new build's files are kept, and the old build's cache is gone (${names})`);
        await stop(served);
        await tab.reload();
        check(await activated(tab) && await buildOf(tab) === 'new', 'without the server, the page is the new build\'s too');
    } finally {
        await served.stop();
        rmSync(copy, {recursive: true, force: true});
    }

    // Two builds in two folders of one address, each visited after the other.
    const root = mkdtempSync(join(tmpdir(), 'setclass-folders-'));
    const builds = {a: join(root, 'a'), b: join(root, 'b')};
    const workers = {};
    for (const [name, where] of Object.entries(builds)) {
        cpSync(folder, where, {recursive: true});
        workers[name] = rebuild(where, name);
    }
    served = await serve(root);
    const both = Number(new URL(served.address).port);
    const at = (name) => `${served.address}/${name}/setclass.html`;
    try {
        for (const name of ['a', 'b']) {
            await tab.goto(at(name));
            check(await activated(tab) && await kept(tab, cacheOf(workers[name], `/${name}/`),
                                                     keptFiles(workers[name]).length, `/${name}/`),
                  `the build in folder ${name} keeps its files`);
        }
        // What a worker of an older build left, named for its content alone, in each folder.
        const unnamed = {a: 'setclass-00000000000000aa', b: 'setclass-00000000000000bb'};
        await tab.evaluate(async (unnamed) => {
            for (const [name, cache] of Object.entries(unnamed))
                await (await caches.open(cache)).put(`/${name}/setclass.html`, new Response('older'));
        }, unnamed);
        const before = await cachesHere(tab);
        check(before.length === 4, `each folder's cache stands beside the other's (${before})`);
        await stop(served);
        for (const name of ['a', 'b']) {
            await tab.goto(at(name));
            check(await activated(tab) && await buildOf(tab) === name,
                  `without the server, folder ${name} starts its own build`);
        }

        // A new build in folder a drops a's older caches alone.
        workers.a = rebuild(builds.a, 'a2');
        served = await serve(root, both);
        const visited = await shortVisit(tab, at('a'));
        check(visited.started && visited.settled && await buildOf(tab) === 'a2', 'folder a\'s new build is in place');
        const after = await cachesHere(tab);
        const expected = [cacheOf(workers.a, '/a/'), cacheOf(workers.b, '/b/'), unnamed.b].sort();
        check(after.join() === expected.join(),
              `a's older caches are gone, b's stand (${after})`);
        await stop(served);
        for (const [name, build] of [['b', 'b'], ['a', 'a2']]) {
            await tab.goto(at(name));
            check(await activated(tab) && await buildOf(tab) === build,
                  `without the server, folder ${name} starts its own build again`);
        }
    } finally {
        await served.stop();
        rmSync(root, {recursive: true, force: true});
    }
});
