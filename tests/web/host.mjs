// SPDX-License-Identifier: MIT
// What the page's tests share: a small web server for a folder, Debian's chromium
// started headless with a fresh profile, and the trusted input that the page's
// test driver asks for, sent through the DevTools protocol.
import {createServer} from 'node:http';
import {mkdtempSync, readFileSync, rmSync, existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {extname, join, normalize} from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
               '.wasm': 'application/wasm', '.css': 'text/css', '.png': 'image/png', '.svg': 'image/svg+xml',
               '.webmanifest': 'application/manifest+json'};

// Serves the folder, and the given pages by their paths, on the given port or any
// free one; resolves with the address.
export function serve(folder, pages = {}, port = 0) {
    const server = createServer((request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        if (path in pages) {
            response.writeHead(200, {'Content-Type': types[extname(path)] || 'text/html; charset=utf-8'});
            response.end(pages[path]);
            return;
        }
        const file = join(folder, normalize(path).replace(/^([/\\])+/, ''));
        if (!file.startsWith(folder) || !existsSync(file)) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream',
                                 'Cache-Control': 'no-store'});
        response.end(readFileSync(file));
    });
    return new Promise((resolve) => server.listen(port, '127.0.0.1', () => {
        resolve({server, address: `http://127.0.0.1:${server.address().port}`});
    }));
}

export async function launch() {
    const profile = mkdtempSync(join(tmpdir(), 'setclass-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        userDataDir: profile,
        // SETCLASS_DEVICE_SCALE=1.5 gives a screen of 150 %: the page's pixels stay the design's.
        defaultViewport: {width: 1024, height: 768, deviceScaleFactor: Number(process.env.SETCLASS_DEVICE_SCALE || 1)},
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--disable-features=Translate', '--lang=ru'],
    });
    const close = async () => {
        await browser.close().catch(() => {});
        rmSync(profile, {recursive: true, force: true});
    };
    return {browser, close};
}

const keys = {
    Enter: [[], 'Enter'], KeypadEnter: [[], 'NumpadEnter'], CtrlEnter: [['Control'], 'Enter'],
    CtrlKeypadEnter: [['Control'], 'NumpadEnter'], AltEnter: [['Alt'], 'Enter'], Space: [[], 'Space'], Tab: [[], 'Tab'], ShiftTab: [['Shift'], 'Tab'],
    Up: [[], 'ArrowUp'], Down: [[], 'ArrowDown'], Left: [[], 'ArrowLeft'], Right: [[], 'ArrowRight'],
    Escape: [[], 'Escape'], CtrlZ: [['Control'], 'KeyZ'], CtrlV: [['Control'], 'KeyV'],
    ShiftInsert: [['Shift'], 'Insert'], End: [[], 'End'],
};

// Gives the page the function its test driver calls for input: each request is a
// mouse click, a key, a typed character or the clipboard's text, sent as the user
// sends them; the promise resolves once the page has taken it.
export async function exposeInput(page, browser) {
    const session = await page.createCDPSession();
    await page.exposeFunction('setclassHost', async (json) => {
        const request = JSON.parse(json);
        switch (request.do) {
        case 'click':
            await page.mouse.click(request.x, request.y, {button: request.button || 'left'});
            return 1;
        case 'key': {
            const [modifiers, key] = keys[request.key];
            for (const modifier of modifiers)
                await page.keyboard.down(modifier);
            await page.keyboard.press(key);
            for (const modifier of modifiers.reverse())
                await page.keyboard.up(modifier);
            return 1;
        }
        case 'held': {
            // Puppeteer marks each key-down after the first as the keyboard's auto-repeat.
            const [, key] = keys[request.key];
            for (let i = 0; i <= request.repeats; ++i)
                await page.keyboard.down(key);
            await page.keyboard.up(key);
            return 1;
        }
        case 'type':
            // A character as a key press with its text, which any keyboard layout may give.
            await session.send('Input.dispatchKeyEvent', {type: 'keyDown', text: request.text,
                                                          unmodifiedText: request.text, key: request.text});
            await session.send('Input.dispatchKeyEvent', {type: 'keyUp', key: request.text});
            return 1;
        case 'clipboard':
            await browser.defaultBrowserContext().overridePermissions(new URL(page.url()).origin,
                                                                        ['clipboard-read', 'clipboard-write',
                                                                         'clipboard-sanitized-write']);
            await page.evaluate((text) => navigator.clipboard.writeText(text), request.text);
            return 1;
        case 'switch': {
            const other = await browser.newPage();
            await other.setContent('<title>another program</title><p>another program</p>');
            await other.bringToFront();
            await other.close();
            await page.bringToFront();
            return 1;
        }
        case 'minimize': {
            const {windowId} = await session.send('Browser.getWindowForTarget');
            await session.send('Browser.setWindowBounds', {windowId, bounds: {windowState: 'minimized'}});
            await session.send('Browser.setWindowBounds', {windowId, bounds: {windowState: 'normal'}});
            await page.bringToFront();
            return 1;
        }
        default:
            throw new Error(`the page asked for an unknown input: ${json}`);
        }
    });
}
