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
import {serve, launch} from './host.mjs';
import {checker, activated, defaultRoad} from './visit.mjs';

const [folder, cmake, generator, template] = process.argv.slice(2).map((arg, i) => i === 0 ? resolve(arg) : arg);
const copy = mkdtempSync(join(tmpdir(), 'setclass-page-'));
cpSync(folder, copy, {recursive: true});
const {browser, close} = await launch();
const test = checker();
const check = test.check;

// What the page's worker keeps, read from the worker itself.
const worker = () => readFileSync(join(copy, 'offline.js'), 'utf8');
const cacheOf = (text) => text.match(/const cacheName = '([^']+)'/)[1];
const keptFiles = (text) => JSON.parse(text.match(/const files = (\[[^\]]*\])/)[1].replaceAll("'", '"'));

// Once the worker controls the page and its cache holds every file it keeps.
function kept(page, name, count) {
    return page.waitForFunction(async (name, count) => navigator.serviceWorker.controller
                                && (await caches.keys()).join() === name
                                && (await (await caches.open(name)).keys()).length === count,
                                {timeout: 15000, polling: 100}, name, count).then(() => true, () => false);
}

async function stop(served) {
    served.server.closeAllConnections();
    await new Promise((done) => served.server.close(done));
    return fetch(served.address).then(() => false, () => true);
}

let served = await serve(copy);
const port = Number(new URL(served.address).port);
try {
    const page = (await browser.pages())[0] || await browser.newPage();
    const session = await page.createCDPSession();
    await page.goto(`${served.address}/setclass.html`);
    check(await activated(page), 'the program starts with the server there');
    const {errors, data} = await session.send('Page.getAppManifest');
    const manifest = data ? JSON.parse(data) : {};
    check(errors.length === 0 && manifest.name === 'Класс множество' && manifest.display === 'standalone',
          `the manifest names the program, shown standalone (${errors.map((e) => e.message).join('; ')})`);
    check(['setclass.svg', 'setclass-192.png', 'setclass-512.png']
        .every((icon) => (manifest.icons || []).some((entry) => entry.src === icon)),
          'the manifest gives the program\'s icons');
    const first = worker();
    check(await kept(page, cacheOf(first), keptFiles(first).length), 'after one visit the page\'s files are kept');
    const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'the page can be installed' +
          installabilityErrors.map((e) => `\n    ${e.errorId}`).join(''));

    check(await stop(served), 'the server is stopped');
    await page.reload();
    check(await activated(page), 'the program starts again without the server');
    check(await defaultRoad(page), 'the default road works without the server');
    await page.goto(`${served.address}/`);
    check(await activated(page), 'the folder\'s own address opens the program without the server');

    // A new build: one file changed, the worker written again by the build's step.
    writeFileSync(join(copy, 'setclass.html'), readFileSync(join(copy, 'setclass.html'), 'utf8')
        .replace('<title>', '<meta name="setclass-build" content="new">\n<title>'));
    execFileSync(cmake, [`-DFOLDER=${copy}`, `-DTEMPLATE=${template}`, `-DFILES=${keptFiles(first).join(';')}`,
                         '-P', generator]);
    const second = worker();
    check(cacheOf(second) !== cacheOf(first), 'a new build names its cache anew');
    served = await serve(copy, {}, port);
    const isNew = () => page.evaluate(() => document.querySelector('meta[name="setclass-build"]') !== null);
    await page.goto(`${served.address}/setclass.html`);
    check(await activated(page) && await isNew(), 'with the server there, the page is the new build\'s');
    check(await kept(page, cacheOf(second), keptFiles(second).length),
          'the new build\'s files are kept, and the old build\'s cache is gone');
    await stop(served);
    await page.reload();
    check(await activated(page) && await isNew(), 'without the server, the page is the new build\'s too');
} catch (error) {
    check(false, `the page could be driven: ${error.message}`);
} finally {
    await close();
    served.server.close();
    rmSync(copy, {recursive: true, force: true});
}
process.exit(test.failed ? 1 : 0);
