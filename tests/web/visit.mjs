// SPDX-License-Identifier: MIT
// The one harness of the served page's tests: a check that prints its sentence, a
// step an engine cannot show skipped by name with its reason, waits that fail by
// name within their time, the window waited for until it stands activated, a click
// on an element by its text, a finger's touch, the default road through the window, what an
// accessibility engine finds on the page, and the visit itself: the server users
// run, the engine the environment names, one tab, its console checked at the end.
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {resolve} from 'node:path';
import {engine, flatten, lack, launch, scale, serve} from './host.mjs';

export {engine, flatten, lack, serve};
// What ctest counts as a test skipped.
export const skipped = 77;
const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export function checker() {
    const state = {failed: false, ran: 0, skips: 0};
    state.check = (condition, what) => {
        console.log(`${condition ? 'ok' : 'FAILED'}: ${what}`);
        state.failed ||= !condition;
        state.ran += 1;
        return condition;
    };
    // A step this engine cannot show, said so by its name and reason, never passed.
    state.skip = (what, reason) => {
        console.log(`skipped in ${engine}: ${what} (${reason})`);
        state.skips += 1;
    };
    return state;
}

// Resolves with the function's value in the page once it is true; with false once
// the time is out.
export async function until(tab, fn, args = [], timeout = 5000) {
    const deadline = Date.now() + timeout;
    for (;;) {
        const value = await tab.evaluate(fn, ...args).catch(() => false);
        if (value)
            return value;
        if (Date.now() > deadline)
            return false;
        await new Promise((done) => setTimeout(done, 50));
    }
}

// As until, but a wait that runs out fails by what it waited for.
export async function waitFor(tab, what, fn, args = [], timeout = 5000) {
    const value = await until(tab, fn, args, timeout);
    if (!value)
        throw new Error(`${what}: not within ${timeout / 1000} s`);
    return value;
}

// Activated, the window has emptied its echo texts; false once the time is out.
export function activated(tab, timeout = 10000) {
    return until(tab, () => {
        const win = document.querySelector('.setclass-window:not([hidden])');
        return win && [...win.querySelectorAll('.setclass-statictext')].every((e) => e.textContent === '');
    }, [], timeout).then(Boolean);
}

// The centre of the first element the selector gives with this text (any, without
// one) or this spoken name, in the page's pixels.
export async function centreOf(tab, selector, text) {
    const [x, y] = await waitFor(tab, `an element ${selector} "${text || ''}"`, (selector, text) => {
        const element = [...document.querySelectorAll(selector)]
            .find((e) => !text || e.textContent === text || e.getAttribute('aria-label') === text);
        if (!element)
            return null;
        const box = element.getBoundingClientRect();
        return [box.left + box.width / 2, box.top + box.height / 2];
    }, [selector, text || '']);
    return [x, y];
}

export async function clickOn(tab, selector, text) {
    const [x, y] = await centreOf(tab, selector, text);
    await tab.click(x, y);
}

// Two frames drawn since now: what the page brings up in its next frame (a panel it
// shows, scrolled to the top of a phone's screen) has then been shown, so that a place
// measured after it is where a finger finds the control. The page's own frame request,
// made when it showed the panel, runs before this one's first. Fails by name when no
// frame comes within the deadline.
export function framesDrawn(tab) {
    return waitFor(tab, 'two frames drawn', () => new Promise((drawn) => {
        requestAnimationFrame(() => requestAnimationFrame(() => drawn(true)));
        setTimeout(() => drawn(false), 1000);
    }));
}

// A finger's touch at the point, in the page's pixels. Over WebDriver BiDi, puppeteer's
// own tap gives a tilt that this Firefox refuses (NS_ERROR_ILLEGAL_VALUE); the same touch
// without it is sent to the page's browsing context as the protocol has it.
export async function touch(tab, x, y) {
    const context = tab.page.mainFrame().browsingContext;
    if (!context)
        return tab.page.touchscreen.tap(x, y);
    await context.performActions([{
        type: 'pointer', id: 'finger', parameters: {pointerType: 'touch'},
        actions: [{type: 'pointerMove', x: Math.round(x), y: Math.round(y)},
                  {type: 'pointerDown', button: 0, width: 1, height: 1, pressure: 0.5},
                  {type: 'pointerUp', button: 0}],
    }]);
}

// "по умолчанию", then "Выполнить": true when the memo holds the report of {100} twice.
export async function defaultRoad(tab) {
    await clickOn(tab, '.setclass-item', 'по умолчанию');
    await clickOn(tab, '.setclass-button', 'Выполнить');
    return until(tab, () => {
        const lines = document.querySelector('.setclass-memo').value.split('\n');
        return lines.length === 8 && lines[2] === '100';
    }).then(Boolean);
}

// Every violation of axe-core's default rules on the page as it stands, one line each.
export async function violations(tab) {
    // Given to the page through the driver, which the page's own policy does not govern.
    if (!await tab.evaluate(() => typeof axe === 'object'))
        await tab.script(axe);
    return tab.evaluate(async () => (await axe.run(document)).violations
        .map((v) => `${v.id} (${v.impact}): ${v.help}; ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}

// Runs a test of the page served from the folder: body(tab, test, served, browser)
// in the engine the environment names. It ends with nothing on the console, or
// fails; a test with nothing but skipped steps is a test skipped, and one that needs
// what the engine lacks is skipped before the engine starts.
//     visit({folder, serving: true, console: true, needs, touch}, body)
export async function visit(options, body) {
    const test = checker();
    const folder = resolve(options.folder || process.argv[2]);
    let served = null;
    let browser = null;
    let status = 0;
    if (lack.scale && scale !== 1) {
        test.skip(`the page on a screen of ${scale * 100} %`, lack.scale);
        process.exit(skipped);
    }
    if (options.needs && lack[options.needs.what]) {
        test.skip(options.needs.step, lack[options.needs.what]);
        process.exit(skipped);
    }
    try {
        if (options.serving !== false)
            served = await serve(folder);
        browser = await launch({touch: options.touch});
        const tab = await browser.newTab();
        await body(tab, test, served, browser);
        if (options.console !== false && test.ran > 0) {
            const problems = await tab.problems();
            test.check(problems.length === 0, 'nothing on the console' + problems.map((p) => `\n    ${p}`).join(''));
        }
    } catch (error) {
        test.check(false, `the page could be driven in ${engine}: ${error.message}`);
    } finally {
        if (browser)
            await browser.close();
        if (served)
            await served.stop();
    }
    status = test.failed ? 1 : test.ran === 0 && test.skips > 0 ? skipped : 0;
    process.exit(status);
}
