// SPDX-License-Identifier: MIT
// What the page's tests share: the server that ./web.sh --serve runs, and the three
// engines a visitor may bring, each driven through its own protocol with the input a
// user gives: Debian's chromium over the DevTools protocol and firefox-esr over
// WebDriver BiDi, both through puppeteer-core, and WebKitGTK's MiniBrowser over
// classic WebDriver, through WebKitWebDriver, on a display of its own.
//     SETCLASS_ENGINE=chromium|firefox|webkit    (chromium unless told)
//     SETCLASS_DEVICE_SCALE=1.5                  a screen of 150 %
import {spawn} from 'node:child_process';
import {existsSync, mkdtempSync, readdirSync, readFileSync, readlinkSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const server = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tools', 'serve-page.py');
export const engine = process.env.SETCLASS_ENGINE || 'chromium';
export const scale = Number(process.env.SETCLASS_DEVICE_SCALE || 1);
const viewport = {width: 1024, height: 768};
const seconds = (n) => n * 1000;

// A promise that fails by name once its time is out.
function within(promise, milliseconds, what) {
    let timer;
    const late = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`${what} did not happen within ${milliseconds / 1000} s`)),
                           milliseconds);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Serves the folder as users serve it, on the given port or any free one. What the
// server was asked for is kept, path by path, from its own log. SETCLASS_PYTHON, where
// the build sets it, is the interpreter itself, so that the start's deadline does not
// count a shim's own start.
export async function serve(folder, port = 0) {
    const child = spawn(process.env.SETCLASS_PYTHON || 'python3', [server, folder, String(port)],
                        {stdio: ['ignore', 'pipe', 'pipe']});
    const asked = [];
    let log = '';
    child.stderr.on('data', (data) => {
        log += data;
        let end;
        while ((end = log.indexOf('\n')) >= 0) {
            const found = log.slice(0, end).match(/"GET ([^ ?]+)[^"]*" (\d+)/);
            if (found)
                asked.push({path: found[1], status: Number(found[2])});
            log = log.slice(end + 1);
        }
    });
    const ended = new Promise((done) => child.on('exit', done));
    const address = await within(new Promise((done, fail) => {
        let out = '';
        child.stdout.on('data', (data) => {
            out += data;
            const found = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
            if (found)
                done(`http://127.0.0.1:${found[1]}`);
        });
        ended.then(() => fail(new Error(`the server did not start: ${log}`)));
    }), seconds(10), 'the server\'s start');
    return {
        address,
        // How many times each path was asked for since the count was last taken.
        asked: (path) => asked.filter((request) => request.path === path).length,
        forget: () => asked.splice(0),
        // Until it has answered nothing new for half a second, three seconds at most:
        // what a browser asks for late in a start (the tab's icon, the manifest's).
        quiet: async () => {
            const deadline = Date.now() + 3000;
            let count = asked.length;
            let since = Date.now();
            while (Date.now() < deadline && Date.now() - since < 500) {
                await new Promise((done) => setTimeout(done, 50));
                if (asked.length !== count) {
                    count = asked.length;
                    since = Date.now();
                }
            }
        },
        stop: async () => {
            child.kill();
            await ended;
        },
    };
}

// Every node of an accessibility tree, depth first.
export function flatten(node, list = []) {
    if (!node)
        return list;
    list.push(node);
    for (const child of node.children || [])
        flatten(child, list);
    return list;
}

// Debian's chromium with a fresh profile, as puppeteer gives it.
export async function chromium() {
    const profile = mkdtempSync(join(tmpdir(), 'setclass-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        userDataDir: profile,
        // The page's pixels stay the design's on a screen of 150 %.
        defaultViewport: {...viewport, deviceScaleFactor: scale},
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

async function firefox(touch) {
    const profile = mkdtempSync(join(tmpdir(), 'setclass-firefox-'));
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
        headless: true,
        userDataDir: profile,
        defaultViewport: {...viewport, deviceScaleFactor: scale},
        extraPrefsFirefox: {'intl.accept_languages': 'ru', 'browser.shell.checkDefaultBrowser': false,
                            // Touch events, as on a phone, for the test that asks for them.
                            ...(touch ? {'dom.w3c_touch_events.enabled': 1} : {})},
    });
    const close = async () => {
        await browser.close().catch(() => {});
        rmSync(profile, {recursive: true, force: true});
    };
    return {browser, close};
}

// What a tab of each engine can show besides the page itself; each test names what
// it leaves out where one cannot.
const lacks = {
    chromium: {
        surrogate: 'the DevTools protocol carries typed text as UTF-8, which holds no lone surrogate: it comes as U+FFFD',
    },
    firefox: {
        accessibility: 'puppeteer reads no accessibility tree over WebDriver BiDi',
        names: 'puppeteer reads no accessibility tree, nor a computed role or name, over WebDriver BiDi',
        drop: 'WebDriver BiDi has no drag of data from outside the page',
        manifest: 'Firefox reads no web app manifest and installs no page',
        space: 'Firefox presses no button on a Space sent over WebDriver BiDi, a bare button neither',
        counters: 'WebDriver BiDi counts no nodes of the page, as the DevTools protocol does',
    },
    webkit: {
        accessibility: 'classic WebDriver gives no accessibility tree, only an element\'s computed role and name',
        description: 'classic WebDriver computes no accessible description',
        drop: 'classic WebDriver has no drag of data from outside the page',
        manifest: 'WebKitGTK reads no web app manifest and installs no page',
        clipboard: 'classic WebDriver gives a script no clipboard to write',
        scale: 'WebKitGTK on GTK 3 scales a screen by whole numbers only (GDK_SCALE)',
        touch: 'classic WebDriver emulates no phone in WebKitGTK: no touch screen, no mobile viewport',
        counters: 'classic WebDriver counts no nodes of the page, as the DevTools protocol does',
        surrogate: 'WebKitWebDriver drops a lone surrogate typed',
        tabs: 'WebKitWebDriver drives one window, whose closing ends the session',
    },
};
export const lack = lacks[engine] || {};

// A tab over puppeteer: every method takes and gives what the WebDriver tab does.
function puppeteerTab(browser, page) {
    const problems = [];
    page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warn' || message.type() === 'warning')
            problems.push(`${message.type()}: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`error: ${error.message}`));
    // Every refusal of the page's policy, on each document the tab loads, as an error.
    const watched = page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation',
        (event) => console.error(`refused by ${event.effectiveDirective}: ${event.blockedURI || 'inline'}`)))
        .catch(() => {}); // a tab closed at once
    return {
        page,
        problems: async () => problems.splice(0),
        goto: async (url) => { await watched; await page.goto(url, {timeout: seconds(10)}); },
        reload: () => page.reload({timeout: seconds(10)}),
        title: () => page.title(),
        evaluate: (fn, ...args) => page.evaluate(fn, ...args),
        script: (source) => page.evaluate(source),
        click: (x, y, button = 'left') => page.mouse.click(x, y, {button}),
        wheel: async (x, y, deltaY) => { await page.mouse.move(x, y); await page.mouse.wheel({deltaY}); },
        press: async (key, modifiers = []) => {
            for (const modifier of modifiers)
                await page.keyboard.down(modifier);
            // Puppeteer's name for Space over BiDi is its character.
            await page.keyboard.press(key === 'Space' ? ' ' : key);
            for (const modifier of [...modifiers].reverse())
                await page.keyboard.up(modifier);
        },
        type: (text) => page.keyboard.type(text),
        accessibility: lacks[engine].accessibility ? null
                     : async () => flatten(await page.accessibility.snapshot({interestingOnly: false})),
        roles: null,
        clipboard: async (text) => {
            if (engine === 'chromium')
                await browser.defaultBrowserContext().overridePermissions(
                    new URL(page.url()).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
            await page.evaluate((text) => navigator.clipboard.writeText(text), text);
        },
        cdp: engine === 'chromium' ? () => page.createCDPSession() : null,
        close: () => page.close(),
    };
}

// The address a process of ours listens on, found by its sockets: the driver takes
// any free port and does not say which.
function listeningPort(pid) {
    const sockets = readdirSync(`/proc/${pid}/fd`).map((fd) => {
        try {
            return (readlinkSync(`/proc/${pid}/fd/${fd}`).match(/^socket:\[(\d+)\]$/) || [])[1];
        } catch {
            return undefined;
        }
    }).filter(Boolean);
    for (const table of ['/proc/net/tcp', '/proc/net/tcp6']) {
        for (const line of readFileSync(table, 'utf8').split('\n').slice(1)) {
            const field = line.trim().split(/\s+/);
            if (field[3] === '0A' && sockets.includes(field[9]))
                return parseInt(field[1].split(':').pop(), 16);
        }
    }
    return 0;
}

async function waitUntil(test, milliseconds, what) {
    const deadline = Date.now() + milliseconds;
    for (;;) {
        const value = await test();
        if (value)
            return value;
        if (Date.now() > deadline)
            throw new Error(`${what} did not happen within ${milliseconds / 1000} s`);
        await new Promise((done) => setTimeout(done, 50));
    }
}

// Where Debian puts MiniBrowser, which WebKitWebDriver starts.
export function miniBrowser() {
    for (const folder of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib'])
        for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0'])
            if (existsSync(join(folder, api, 'MiniBrowser')))
                return join(folder, api, 'MiniBrowser');
    throw new Error('no MiniBrowser: install libwebkit2gtk-4.1-0');
}

// A display of our own: Xvfb picks a free number and says it.
export async function display() {
    const child = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                        {stdio: ['ignore', 'pipe', 'ignore']});
    const ended = new Promise((done) => child.on('exit', done));
    const number = await within(new Promise((done, fail) => {
        let out = '';
        child.stdout.on('data', (data) => {
            out += data;
            if (out.includes('\n'))
                done(out.trim());
        });
        ended.then(() => fail(new Error('Xvfb did not start')));
    }), seconds(10), 'Xvfb\'s start');
    return {name: `:${number}`, stop: async () => { child.kill(); await ended; }};
}

// WebDriver's codes for the keys the tests press, by the names puppeteer gives them.
const webdriverKeys = {
    Tab: '\uE004', Enter: '\uE007', NumpadEnter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
    Escape: '\uE00C', Space: ' ', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011',
    ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Insert: '\uE016',
    Backspace: '\uE003', Delete: '\uE017',
};
const webdriverKey = (key) => webdriverKeys[key] || (key.startsWith('Key') ? key.slice(3).toLowerCase() : key);

async function webkit() {
    const screen = await display();
    const profile = mkdtempSync(join(tmpdir(), 'setclass-webkit-'));
    const driver = spawn('WebKitWebDriver', ['--port=0'], {
        stdio: ['ignore', 'ignore', 'ignore'],
        env: {...process.env, DISPLAY: screen.name, XDG_CACHE_HOME: profile, XDG_DATA_HOME: profile,
              XDG_CONFIG_HOME: profile, LANGUAGE: 'ru', WEBKIT_DISABLE_COMPOSITING_MODE: '1'},
    });
    const driverEnded = new Promise((done) => driver.on('exit', done));
    let base;
    let session;
    const call = async (method, path, body) => {
        const response = await fetch(`${base}${session ? `/session/${session}` : ''}${path}`, {
            method, headers: {'Content-Type': 'application/json; charset=utf-8'},
            body: body === undefined ? undefined : JSON.stringify(body),
        });
        const answer = await response.json();
        if (!response.ok)
            throw new Error(`WebDriver ${method} ${path}: ${answer.value.error}: ${answer.value.message}`);
        return answer.value;
    };
    const close = async () => {
        if (session)
            await call('DELETE', '').catch(() => {});
        driver.kill();
        await driverEnded;
        await screen.stop();
        rmSync(profile, {recursive: true, force: true});
    };
    try {
        const port = await waitUntil(() => listeningPort(driver.pid), seconds(10), 'WebKitWebDriver\'s start');
        base = `http://127.0.0.1:${port}`;
        const started = await call('POST', '/session', {capabilities: {alwaysMatch: {
            'webkitgtk:browserOptions': {binary: miniBrowser(), args: ['--automation']},
        }}});
        session = started.sessionId;
        // The window's inner part the size the other engines' views have.
        await call('POST', '/window/rect', {x: 0, y: 0, width: viewport.width, height: viewport.height + 40});
    } catch (error) {
        await close();
        throw error;
    }
    const execute = (fn, args) => call('POST', '/execute/sync', {script: `return (${fn}).apply(null, arguments);`,
                                                                  args});
    // The console and the refusals of the policy, kept by the page itself: classic
    // WebDriver does not hand on the console. What a document kept is read before the
    // tab leaves it.
    const problems = [];
    const watch = () => execute(() => {
        if (window.setclassProblems)
            return;
        window.setclassProblems = [];
        for (const level of ['error', 'warn']) {
            const original = console[level];
            console[level] = (...args) => {
                window.setclassProblems.push(`${level}: ${args.join(' ')}`);
                original.apply(console, args);
            };
        }
        window.addEventListener('error', (event) => window.setclassProblems.push(`error: ${event.message}`));
        window.addEventListener('unhandledrejection', (event) =>
            window.setclassProblems.push(`error: ${event.reason}`));
        document.addEventListener('securitypolicyviolation', (event) => window.setclassProblems.push(
            `refused by ${event.effectiveDirective}: ${event.blockedURI || 'inline'}`));
    }, []).catch(() => {});
    const collect = async () => {
        const kept = await execute(() => (window.setclassProblems || []).splice(0), []).catch(() => []);
        problems.push(...kept);
    };
    const actions = (list) => call('POST', '/actions', {actions: list});
    const pointer = (steps) => actions([{type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'},
                                         actions: steps}]);
    const keys = (steps) => actions([{type: 'key', id: 'keyboard', actions: steps}]);
    const tab = {
        problems: async () => { await collect(); return problems.splice(0); },
        goto: async (url) => { await collect(); await call('POST', '/url', {url}); await watch(); },
        reload: async () => { await collect(); await call('POST', '/refresh', {}); await watch(); },
        title: () => call('GET', '/title'),
        // The window's inner part that size, as near as the window system gives it.
        resize: (width, height) => call('POST', '/window/rect', {x: 0, y: 0, width, height: height + 40}),
        evaluate: (fn, ...args) => execute(fn, args),
        script: (source) => call('POST', '/execute/sync', {script: source, args: []}),
        click: (x, y, button = 'left') => {
            const which = {left: 0, middle: 1, right: 2}[button];
            return pointer([{type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'},
                            {type: 'pointerDown', button: which}, {type: 'pointerUp', button: which}]);
        },
        wheel: (x, y, deltaY) => actions([{type: 'wheel', id: 'wheel', actions: [
            {type: 'scroll', x: Math.round(x), y: Math.round(y), deltaX: 0, deltaY, origin: 'viewport'}]}]),
        press: (key, modifiers = []) => keys([
            ...modifiers.map((m) => ({type: 'keyDown', value: webdriverKey(m)})),
            {type: 'keyDown', value: webdriverKey(key)}, {type: 'keyUp', value: webdriverKey(key)},
            ...[...modifiers].reverse().map((m) => ({type: 'keyUp', value: webdriverKey(m)}))]),
        type: (text) => keys([...text].flatMap((c) => [{type: 'keyDown', value: c}, {type: 'keyUp', value: c}])),
        accessibility: null,
        // The role and the name WebKit's accessibility computes for each element the
        // selector gives.
        roles: async (selector) => {
            const found = await call('POST', '/elements', {using: 'css selector', value: selector});
            const list = [];
            for (const reference of found) {
                const id = Object.values(reference)[0];
                list.push({role: await call('GET', `/element/${id}/computedrole`),
                           name: await call('GET', `/element/${id}/computedlabel`)});
            }
            return list;
        },
        clipboard: null,
        cdp: null,
        close: async () => {},
    };
    return {
        // One tab: the window WebKitWebDriver opened.
        newTab: async () => tab,
        close,
    };
}

// The engine the environment names, with a way to open a tab in it and to close it;
// with touch, Firefox gives the page touch events.
export async function launch({touch = false} = {}) {
    if (engine === 'webkit')
        return webkit();
    const {browser, close} = engine === 'firefox' ? await firefox(touch) : await chromium();
    let first = true;
    return {
        browser,
        newTab: async () => {
            const pages = first ? await browser.pages() : [];
            first = false;
            return puppeteerTab(browser, pages[0] || await browser.newPage());
        },
        close,
    };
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

// What WebKitGTK itself writes on the console while it loads the page and for some
// seconds after (a preload left unused is reported three seconds after the load):
// MiniBrowser started alone, as WebKitWebDriver's own view writes none of it out.
export async function webkitConsole(url, served) {
    const screen = await display();
    const profile = mkdtempSync(join(tmpdir(), 'setclass-webkit-'));
    const child = spawn(miniBrowser(), ['--enable-write-console-messages-to-stdout=true', url], {
        stdio: ['ignore', 'ignore', 'pipe'],
        env: {...process.env, DISPLAY: screen.name, XDG_CACHE_HOME: profile, XDG_DATA_HOME: profile,
              XDG_CONFIG_HOME: profile, WEBKIT_DISABLE_COMPOSITING_MODE: '1'},
    });
    // Written, despite the setting's name, on the standard error.
    let out = '';
    child.stderr.on('data', (data) => { out += data; });
    const ended = new Promise((done) => child.on('exit', done));
    try {
        await waitUntil(() => served.asked('/setclass.wasm') > 0, seconds(15), 'MiniBrowser\'s fetch of the module');
        await new Promise((done) => setTimeout(done, seconds(5)));
    } finally {
        child.kill();
        await ended;
        await screen.stop();
        rmSync(profile, {recursive: true, force: true});
    }
    return out.split('\n').filter((line) => /^CONSOLE .*(ERROR|WARN)/.test(line));
}
