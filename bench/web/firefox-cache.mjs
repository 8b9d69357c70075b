// SPDX-License-Identifier: MIT
// What Firefox ESR keeps of the module's compiled code between two visits, which its
// driver (WebDriver BiDi) gives no trace of: Firefox writes a module's compiled code
// beside the module's own entry in its HTTP cache, as that entry's alternative data.
// A first visit in a fresh profile, then, once the engine has had time to compile the
// module with its optimising tier, a second visit in the same browser; after each,
// the module's cache entry, whether it holds alternative data, and its size. The same
// with the engine's lazy tiering off, a setting no visitor has: the page cannot set it.
//     node firefox-cache.mjs <folder with setclass.html> [seconds to wait after each visit]
import {readdirSync, readFileSync, rmSync, mkdtempSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {markLaidOut, serveWithFloor} from './floor.mjs';

const puppeteer = createRequire(new URL('../../tests/web/host.mjs', import.meta.url))('puppeteer-core');
const folder = resolve(process.argv[2]);
const settle = Number(process.argv[3] || 8) * 1000;
const {address, stop} = await serveWithFloor(folder);

// The profile's entries that name the module: its own, and the worker's copy.
function entries(profile) {
    const found = [];
    const walk = (dir) => {
        for (const entry of readdirSync(dir, {withFileTypes: true})) {
            const path = join(dir, entry.name);
            if (entry.isDirectory())
                walk(path);
            else if (entry.isFile() && readFileSync(path).includes('setclass.wasm'))
                found.push(path);
        }
    };
    walk(profile);
    return found.map((path) => {
        const bytes = readFileSync(path);
        return `${path.substring(profile.length + 1)}: ${bytes.length} bytes, ` +
               (bytes.includes('alt-data') ? 'compiled code kept' : 'no compiled code');
    });
}

async function visit(page) {
    await page.goto(`${address}/setclass.html`);
    await page.waitForFunction(() => performance.getEntriesByName('setclass-laid-out').length > 0,
                               {timeout: 10000, polling: 'raf'});
    await new Promise((done) => setTimeout(done, settle));
}

try {
    for (const [name, prefs] of [['as shipped', {}],
                                 ['lazy tiering off', {'javascript.options.wasm_lazy_tiering': false}]]) {
        const profile = mkdtempSync(join(tmpdir(), 'setclass-firefox-'));
        const browser = await puppeteer.launch({
            browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr', headless: true,
            userDataDir: profile, extraPrefsFirefox: prefs,
        });
        try {
            console.log(`== ${name}: ${await browser.version()}`);
            const page = await browser.newPage();
            await page.evaluateOnNewDocument(markLaidOut);
            await visit(page);
            console.log(`after the first visit:  ${entries(profile).join('; ')}`);
            await visit(page);
            console.log(`after the second visit: ${entries(profile).join('; ')}`);
        } finally {
            await browser.close().catch(() => {});
            rmSync(profile, {recursive: true, force: true});
        }
    }
} finally {
    await stop();
}
