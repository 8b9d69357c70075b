// SPDX-License-Identifier: MIT
// The page on a phone: a viewport 360 pixels wide with touch input, in the engine the
// environment names (Chromium, or Firefox over WebDriver BiDi). The window is laid out
// for the screen: its controls in one column in the tab order, each in the browser's
// default text size or larger, each control one touches a target of 48 pixels at
// least, nothing wider than the screen; both dialogs stand within the screen; both
// roads are taken by touch. At the window's own width the desktop layout stands as it is.
//     node phone.mjs <folder with setclass.html>
import {activated, framesDrawn, touch, until, visit, waitFor} from './visit.mjs';

const phone = {width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

await visit({touch: true, needs: {what: 'touch', step: 'the page on a phone, touched'}}, async (tab, test, served) => {
const check = test.check;
const page = tab.page;

// The element of the selector with the text, scrolled into the screen where it is not
// wholly on it, touched at its centre once the screen shows it there: Chromium places
// the caret of a touch by the scroll the screen last showed, so a touch in the frame
// that scrolled puts the caret, and the characters typed next, in the field that stood
// at that point before.
async function tap(selector, text) {
    // What the step before brought up may scroll the screen in its next frame.
    await framesDrawn(tab);
    const [x, y] = await waitFor(tab, `an element ${selector} "${text}" to touch`, async (selector, text) => {
        const found = [...document.querySelectorAll(selector)].find((e) => e.textContent === text
                                                                    || e.getAttribute('aria-label') === text);
        if (!found)
            return null;
        const before = found.getBoundingClientRect();
        if (before.top < 0 || before.bottom > innerHeight) {
            found.scrollIntoView({block: 'center'});
            await new Promise((shown) => requestAnimationFrame(() => requestAnimationFrame(shown)));
        }
        const box = found.getBoundingClientRect();
        return [box.left + box.width / 2, box.top + box.height / 2];
    }, [selector, text]);
    await touch(tab, x, y);
}

// The text as a phone's on-screen keyboard gives it: inserted, a character at a time,
// rather than as key presses of a layout.
async function typeInto(edit, text) {
    await tap('.setclass-edit', edit);
    await tab.press('End');
    for (let i = 0; i < 4; ++i)
        await tab.press('Backspace');
    for (const character of text)
        await page.keyboard.sendCharacter(character);
}

// The memo's lines once it holds a report of eight lines whose third is the one given;
// else what it holds when the time is out.
const report = async (third) => {
    await until(tab, (third) => {
        const lines = document.querySelector('.setclass-memo').value.split('\n');
        return lines.length === 8 && lines[2] === third;
    }, [third]);
    return tab.evaluate(() => document.querySelector('.setclass-memo').value.split('\n'));
};

// What the open dialog shows, measured; false when none opens in time.
const openDialog = () => until(tab, () => {
    const dialog = document.querySelector('.setclass-dialog');
    if (!dialog)
        return null;
    const box = dialog.getBoundingClientRect();
    const ok = document.querySelector('.setclass-ok').getBoundingClientRect();
    const message = document.querySelector('.setclass-message');
    return {box: [box.left, box.top, box.right, box.bottom], ok: [ok.width, ok.height],
            text: message.textContent, size: parseFloat(getComputedStyle(message).fontSize),
            okSize: parseFloat(getComputedStyle(document.querySelector('.setclass-ok')).fontSize),
            screen: [innerWidth, innerHeight]};
});

async function dialogFits(name, expected) {
    const seen = await openDialog();
    if (!check(seen !== false, `${name}: the dialog opens`))
        return;
    const [left, top, right, bottom] = seen.box;
    check(seen.text.includes(expected), `${name}: it says "${expected}" ("${seen.text}")`);
    check(left >= 0 && top >= 0 && right <= seen.screen[0] && bottom <= seen.screen[1],
          `${name}: it stands within the screen (${seen.box.map(Math.round)} in ${seen.screen})`);
    check(seen.size >= 16 && seen.okSize >= 16, `${name}: its text is 16 pixels or more (${seen.size}, ${seen.okSize})`);
    check(seen.ok[0] >= 48 && seen.ok[1] >= 48, `${name}: "OK" is a touch target of 48 pixels (${seen.ok})`);
    await tap('.setclass-ok', 'OK');
    check(await until(tab, () => !document.querySelector('.setclass-dialog')), `${name}: "OK" touched closes it`);
}

// The column: every control shown, in the order it stands from the top, with its size,
// text size and whether it stands within the screen.
const column = () => tab.evaluate(() => {
    const shown = (e) => e.checkVisibility();
    const win = document.querySelector('.setclass-window');
    const controls = [...win.querySelectorAll('.setclass-control:not(.setclass-panel), .setclass-item')]
        .filter(shown).map((e) => {
            const box = e.getBoundingClientRect();
            const touched = e.matches('.setclass-button, .setclass-edit, .setclass-memo, .setclass-item');
            const name = e.getAttribute('aria-label') || e.textContent.split('\n')[0] || e.className;
            return {name, top: box.top + scrollY, bottom: box.bottom + scrollY, left: box.left, right: box.right,
                    width: box.width, height: box.height, touched, group: e.matches('.setclass-radiogroup'),
                    size: parseFloat(getComputedStyle(e).fontSize)};
        });
    return {controls, width: innerWidth, scrollWidth: document.documentElement.scrollWidth,
            phone: document.documentElement.classList.contains('setclass-phone')};
});

// The focus stops as Tab reaches them, each with the top of the control it is in.
async function tabTops(count) {
    const tops = [];
    for (let i = 0; i < count; ++i) {
        tops.push(await tab.evaluate(() => {
            const control = document.activeElement.closest('.setclass-control');
            return control ? [control.getAttribute('aria-label') || control.textContent.split('\n')[0],
                              control.getBoundingClientRect().top + scrollY] : ['none', -1];
        }));
        await tab.press('Tab');
    }
    return tops;
}

await page.setViewport(phone);
await tab.goto(`${served.address}/setclass.html`);
if (!check(await activated(tab), 'the window comes up activated'))
    return;

const laid = await column();
check(laid.phone, `at ${laid.width} pixels the window is laid out for the screen`);
check(laid.scrollWidth <= laid.width, `nothing is wider than the screen (${laid.scrollWidth})`);
const outside = laid.controls.filter((c) => c.left < 0 || c.right > laid.width + 0.5);
check(outside.length === 0, `every control within the screen (${outside.map((c) => c.name)})`);
const small = laid.controls.filter((c) => c.size < 16);
check(small.length === 0, `every text 16 pixels or more (${small.map((c) => `${c.name} ${c.size}`)})`);
const targets = laid.controls.filter((c) => c.touched && (c.width < 48 || c.height < 48));
check(targets.length === 0,
      `every control one touches is 48 pixels or more (${targets.map((c) => `${c.name} ${c.width}×${c.height}`)})`);
// One column: no control beside another (the radio group holds its items).
const outer = laid.controls.filter((c) => !laid.controls.some((g) => g.group && g !== c && g.top <= c.top
                                                               && c.bottom <= g.bottom));
const sorted = [...outer].sort((a, b) => a.top - b.top);
const beside = sorted.filter((c, i) => i > 0 && c.top < sorted[i - 1].bottom - 0.5);
check(beside.length === 0, `the controls stand in one column (${beside.map((c) => c.name)})`);

// The tab order, from the first stop, goes down the column.
const stops = await tab.evaluate(() => [...document.querySelectorAll(
    '.setclass-window .setclass-button, .setclass-window .setclass-edit, .setclass-window .setclass-memo, ' +
    '.setclass-window .setclass-radiogroup')].filter((e) => e.checkVisibility()).length);
const tops = await tabTops(stops);
const up = tops.filter(([, top], i) => i > 0 && top <= tops[i - 1][1]);
check(tops.length === stops && up.length === 0, `Tab goes down the column (${tops.map(([n]) => n).join(', ')})`);

// The default road, by touch.
await tap('.setclass-item', 'по умолчанию');
await tap('.setclass-button', 'Выполнить');
const defaults = await report('100');
check(defaults[2] === '100' && defaults[5] === '100', `the default road's report (${defaults})`);

// The typed road, by touch and the phone's keyboard, and on it both dialogs.
await tap('.setclass-item', 'введите данные');
await waitFor(tab, 'the entry panel shown', () => document.querySelector('.setclass-edit').checkVisibility());
const typed = await column();
const typedSmall = typed.controls.filter((c) => c.size < 16 || (c.touched && (c.width < 48 || c.height < 48)));
check(typedSmall.length === 0, `the entry panel's controls too (${typedSmall.map((c) => c.name)})`);
check(typed.scrollWidth <= typed.width, 'the entry panel within the screen\'s width');
await tap('.setclass-button', 'Запомнить размерность');
await dialogFits('the information dialog', 'Введите размерность множеств');
await typeInto('Размерность 1 множества', 'x');
await typeInto('Размерность 2 множества', '1');
await tap('.setclass-button', 'Запомнить размерность');
await dialogFits('the error box', "'x' is not a valid integer value");
await typeInto('Размерность 1 множества', '1');
await tap('.setclass-button', 'Запомнить размерность');
await tap('.setclass-button', 'Очистить/Заполнить 1 мн.');
await typeInto('Следующий элемент 1 множества', '5');
await tab.press('Enter');
await tap('.setclass-button', 'Очистить/Заполнить 2 мн.');
await typeInto('Следующий элемент 2 множества', '7');
await tab.press('Enter');
// Each echo stands right after the field it echoes, as on the desktop it stands to its right.
const echoes = await tab.evaluate(() => ['1', '2'].map((set) => {
    const field = document.querySelector(`.setclass-edit[aria-label="Следующий элемент ${set} множества"]`);
    const echo = [...document.querySelectorAll('.setclass-statictext')].find((e) => e.textContent === (set === '1' ? '5' : '7'));
    if (!field || !echo)
        return `set ${set}: no ${field ? 'echo' : 'field'}`;
    const [f, e] = [field.getBoundingClientRect(), echo.getBoundingClientRect()];
    return e.top >= f.bottom - 0.5 ? '' : `set ${set}: the echo at ${e.top} above the field's bottom ${f.bottom}`;
}).filter(Boolean));
check(echoes.length === 0, `each echo after its field in the column (${echoes})`);
await tap('.setclass-button', 'Выполнить');
const typedReport = await report('5');
check(typedReport[2] === '5' && typedReport[5] === '7', `the typed road's report (${typedReport})`);
await tap('.setclass-button', 'Наследник');
check(await until(tab, () => document.querySelector('.setclass-memo').value.split('\n').length > 8),
      '"Наследник" appends the intersection');

// At the window's own width the desktop layout stands as it is.
// Puppeteer loads the page again where the viewport stops being a phone's; the window
// is measured once it stands activated.
await page.setViewport({width: 700, height: 740, deviceScaleFactor: 1, isMobile: false, hasTouch: false});
check(await activated(tab), 'at 700 pixels the window stands activated');
const frame = await until(tab, () => {
    const win = document.querySelector('.setclass-window:not([hidden])');
    if (!win || document.documentElement.classList.contains('setclass-phone'))
        return null;
    const box = win.getBoundingClientRect();
    return [box.left, box.top, box.width, box.height];
});
check(JSON.stringify(frame) === '[85,95,615,381]', `at 700 pixels the window at 85, 95, 615 × 381 (${frame})`);

// A pixel narrower, the window at its place would be cut off at the right: it is laid
// out for the screen again, nothing wider than it.
await page.setViewport({width: 699, height: 740, deviceScaleFactor: 1, isMobile: false, hasTouch: false});
check(await activated(tab), 'at 699 pixels the window stands activated');
const narrower = await until(tab, () => document.documentElement.classList.contains('setclass-phone'));
const cut = await column();
check(narrower && cut.phone, 'at 699 pixels the window is laid out for the screen');
check(cut.scrollWidth <= cut.width, `at 699 pixels nothing is wider than the screen (${cut.scrollWidth})`);
});
