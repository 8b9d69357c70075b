// SPDX-License-Identifier: MIT
// The page's peak memory against the same twenty controls written by hand in HTML, in
// the same run: the peak resident memory of the renderer process that draws each page,
// read from the system once the window is first active. Each page opens in a browser
// context of its own, which no other page's renderer serves; the two take turns.
//     node memory.mjs <folder with setclass.html> [runs]
import {readFileSync, readdirSync} from 'node:fs';
import {resolve} from 'node:path';
import {launch} from '../../tests/web/host.mjs';
import {serveWithFloor} from './floor.mjs';

const folder = resolve(process.argv[2]);
const runs = Number(process.argv[3] || 7);
const {address, stop} = await serveWithFloor(folder);
const {browser, close} = await launch();
const browserPid = browser.process().pid;

function parentOf(pid) {
    try {
        // The parent is the fourth field, after the name in parentheses.
        const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
        return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch {
        return 0;
    }
}

// The browser's renderer processes, by their ids.
function renderers() {
    const found = new Set();
    for (const entry of readdirSync('/proc')) {
        if (!/^\d+$/.test(entry))
            continue;
        let command;
        try {
            command = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
        } catch {
            continue;
        }
        if (!command.includes('--type=renderer'))
            continue;
        for (let pid = Number(entry); pid > 1; pid = parentOf(pid)) {
            if (pid === browserPid) {
                found.add(Number(entry));
                break;
            }
        }
    }
    return found;
}

function peakKiB(pid) {
    try {
        const status = readFileSync(`/proc/${pid}/status`, 'utf8');
        return Number(/VmHWM:\s*(\d+)/.exec(status)[1]);
    } catch {
        return 0;
    }
}

async function peak(path) {
    const before = renderers();
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setCacheEnabled(false);
        await page.goto(`${address}/${path}`);
        await page.waitForFunction(() => performance.getEntriesByName('setclass-activated').length > 0,
                                   {timeout: 10000, polling: 5});
        // The page's own renderer is the one that came with its context; a spare one
        // the browser keeps at hand has drawn nothing and weighs less.
        const own = [...renderers()].filter((pid) => !before.has(pid));
        if (own.length === 0)
            throw new Error(`no renderer process of its own for ${path}`);
        return Math.max(...own.map(peakKiB));
    } finally {
        await context.close();
    }
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
try {
    const memory = {own: [], hand: []};
    await peak('setclass.html'); // warms the browser's own start
    await peak('handwritten.html');
    for (let i = 0; i < runs; ++i) {
        memory.own.push(await peak('setclass.html'));
        memory.hand.push(await peak('handwritten.html'));
    }
    const own = median(memory.own);
    const hand = median(memory.hand);
    console.log(`renderer's peak resident memory at the first activation, medians of ${runs}: ` +
                `page ${own} KiB, hand-written ${hand} KiB`);
    console.log(`peak memory against the hand-written page:      ${(own / hand).toFixed(2)} x   ` +
                '(target at most 1.05)');
} finally {
    await close();
    await stop();
}
