// SPDX-License-Identifier: MIT
// What the tests of the served page share beyond the host: a check that prints
// its sentence, the window waited for until it stands activated, a click on an
// element by its text, the default road through the window, and what an
// accessibility engine finds on the page.
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';

const engine = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
export function checker() {
    const state = {failed: false};
    state.check = (condition, what) => {
        console.log(`${condition ? 'ok' : 'FAILED'}: ${what}`);
        state.failed ||= !condition;
        return condition;
    };
    return state;
}

// Activated, the window has emptied its echo texts; false once the time is out.
export function activated(page, timeout = 10000) {
    return page.waitForFunction(() => {
        const win = document.querySelector('.setclass-window:not([hidden])');
        return win && [...win.querySelectorAll('.setclass-statictext')].every((e) => e.textContent === '');
    }, {timeout}).then(() => true, () => false);
}

export async function clickOn(page, selector, text) {
    const handle = await page.waitForFunction((selector, text) =>
        [...document.querySelectorAll(selector)].find((e) => !text || e.textContent === text),
                                              {timeout: 5000}, selector, text);
    const box = await handle.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// "по умолчанию", then "Выполнить": true when the memo holds the report of {100} twice.
export async function defaultRoad(page) {
    await clickOn(page, '.setclass-item', 'по умолчанию');
    await clickOn(page, '.setclass-button', 'Выполнить');
    return page.waitForFunction(() => {
        const lines = document.querySelector('.setclass-memo').value.split('\n');
        return lines.length === 8 && lines[2] === '100';
    }, {timeout: 5000}).then(() => true, () => false);
}

// Every violation of axe-core's default rules on the page as it stands, one line each.
export async function violations(page) {
    // Given to the page through the DevTools protocol, which the page's own policy does not govern.
    if (!await page.evaluate(() => typeof axe === 'object'))
        await page.evaluate(engine);
    return page.evaluate(async () => (await axe.run(document)).violations
        .map((v) => `${v.id} (${v.impact}): ${v.help}; ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}
