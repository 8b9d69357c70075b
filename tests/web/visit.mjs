// SPDX-License-Identifier: MIT
// What the tests of the served page share beyond the host: a check that prints
// its sentence, the window waited for until it stands activated, a click on an
// element by its text, and the default road through the window.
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
