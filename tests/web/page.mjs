// SPDX-License-Identifier: MIT
// The page as a browser's user meets it, beyond what the behaviour suite drives:
// each control clipped by its parent, the dialogs modal to whatever reaches the
// page (a script's click, an assistive technology's focus), the memo following its
// newest line and scrolled by the wheel and the keys, the names and languages a
// screen reader hears, pasting, Tab from nowhere, dropped text, and a lone surrogate
// quoted in the error box as typed. Every input is
// trusted, through the engine's own protocol; each section fails by name within its
// time, and what an engine cannot show is skipped by name.
//     node page.mjs <folder with setclass.html>
// SETCLASS_DEVICE_SCALE=1.5 runs it on a screen of 150 %.
import {activated, centreOf, clickOn, lack, until, visit, waitFor} from './visit.mjs';

const sectionSeconds = 30;

await visit({}, async (tab, test, served) => {
const check = test.check;

// Runs one part of the test; one that throws or outlasts its time fails by its name.
async function section(name, body) {
    let timer;
    const late = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`did not end within ${sectionSeconds} seconds`)),
                           sectionSeconds * 1000);
    });
    try {
        await Promise.race([body(), late]);
    } catch (error) {
        check(false, `${name}: ${error.message}`);
    } finally {
        clearTimeout(timer);
    }
}

// A fresh page, its window active with its echoes emptied.
async function fresh() {
    await tab.goto(`${served.address}/setclass.html`);
    if (!await activated(tab))
        throw new Error('the program did not start');
}

// The control with this text, or this spoken name.
const controls = '.setclass-control, .setclass-item, a';
const clickOnControl = (text) => clickOn(tab, controls, text);
const valueOf = (name) => tab.evaluate((name) => document.querySelector(`[aria-label="${name}"]`).value, name);

// Clicks into the edit, goes to its end and types; the program takes each key in turn.
async function typeInto(name, text) {
    await clickOnControl(name);
    await tab.press('End');
    const before = await valueOf(name);
    await tab.type(text);
    await waitFor(tab, `"${text}" typed into ${name}`,
                  (name, value) => document.querySelector(`[aria-label="${name}"]`).value === value,
                  [name, before + text]);
}

async function pasteInto(name, text) {
    await tab.clipboard(text);
    await clickOnControl(name);
    await tab.press('End');
    await tab.press('KeyV', ['Control']);
}

const echo = () => tab.evaluate(() => document.querySelector('.setclass-statictext').textContent);
const memoLines = () => tab.evaluate(() => {
    const memo = document.querySelector('.setclass-memo');
    return memo.value === '' ? [] : memo.value.split('\n');
});
const dialogOpen = () => tab.evaluate(() => document.querySelector('.setclass-dialog') !== null);
const waitForDialog = (open) => waitFor(tab, open ? 'the dialog open' : 'the dialog closed',
                                        (open) => (document.querySelector('.setclass-dialog') !== null) === open,
                                        [open]);
const focusedText = () => tab.evaluate(() => document.activeElement.getAttribute('aria-label')
                                       || document.activeElement.textContent);

// An entry typed into the field and accepted with Enter: the echo grows by it.
async function enterEntry(text) {
    const before = await echo();
    await typeInto('Следующий элемент 1 множества', text);
    await tab.press('Enter');
    await waitFor(tab, `the entry ${text} echoed`,
                  (value) => document.querySelector('.setclass-statictext').textContent === value, [before + text]);
}

// Whether the memo's last line stands whole in its view.
const lastLineInView = () => tab.evaluate(() => {
    const memo = document.querySelector('.setclass-memo');
    const style = getComputedStyle(memo);
    const bottom = memo.scrollHeight - parseFloat(style.paddingBottom);
    const top = bottom - parseFloat(style.lineHeight);
    return top + 1 >= memo.scrollTop && bottom - 1 <= memo.scrollTop + memo.clientHeight;
});

// Whether the memo's first line stands whole in its view: only its padding may be scrolled off.
const firstLineInView = () => {
    const memo = document.querySelector('.setclass-memo');
    return memo.scrollTop <= parseFloat(getComputedStyle(memo).paddingTop) + 1;
};

await section('clipped by the parent', async () => {
    await fresh();
    await clickOnControl('введите данные');
    await typeInto('Размерность 1 множества', '12');
    await typeInto('Размерность 2 множества', '1');
    await clickOnControl('Запомнить размерность');
    await clickOnControl('Очистить/Заполнить 1 мн.');
    for (let entry = 10; entry <= 21; ++entry)
        await enterEntry(String(entry));
    check(await echo() === '101112131415161718192021', 'the twelve entries are echoed');
    // The echo is longer than its panel has room for: what runs past the panel's
    // edge is not drawn, so the memo, not the echo, is what stands there.
    const seen = await tab.evaluate(() => {
        const text = document.querySelector('.setclass-statictext');
        const panel = text.closest('.setclass-panel').getBoundingClientRect();
        const memo = document.querySelector('.setclass-memo').getBoundingClientRect();
        const box = text.getBoundingClientRect();
        const y = box.top + box.height / 2;
        const at = (x) => document.elementFromPoint(x, y);
        return {runsPast: box.right > memo.left + 20,
                besidePanel: at(panel.right + 4) !== text,
                overMemo: at(memo.left + 10) === document.querySelector('.setclass-memo'),
                inPanel: at(panel.right - 4) === text};
    });
    check(seen.runsPast, 'the echo is wider than the room its panel leaves it');
    check(seen.inPanel, 'the echo stands up to the panel\'s edge');
    check(seen.besidePanel, 'the echo shows nowhere beyond its panel\'s edge');
    check(seen.overMemo, 'the memo, not the echo, stands where the echo would run on');

    // A valid entry of 9,999 zeros and a 7, pasted.
    if (!tab.clipboard) {
        test.skip('a 10,000-character echo leaves the page its size', lack.clipboard);
        return;
    }
    await clickOnControl('Очистить/Заполнить 1 мн.');
    await waitFor(tab, 'the echo emptied', () => document.querySelector('.setclass-statictext').textContent === '');
    const long = '0'.repeat(9999) + '7';
    await pasteInto('Следующий элемент 1 множества', long);
    await tab.press('Enter');
    await waitFor(tab, 'the long entry echoed',
                  (length) => document.querySelector('.setclass-statictext').textContent.length === length,
                  [long.length]);
    const extent = await tab.evaluate(() => [document.documentElement.scrollWidth,
                                             document.documentElement.scrollHeight,
                                             window.innerWidth, window.innerHeight]);
    check(extent[0] <= extent[2] && extent[1] <= extent[3],
          `a 10,000-character echo leaves the page its size (${extent[0]} × ${extent[1]} in ${extent[2]} × ${extent[3]})`);
});

// The ways that reach a control without the mouse or the keyboard, each of which
// must leave the window as it was while a dialog is open.
const reachBehind = () => tab.evaluate(() => {
    const control = (text) => [...document.querySelectorAll('.setclass-control, .setclass-item input')]
        .find((e) => e.textContent === text || (e.parentElement && e.parentElement.textContent === text));
    const tried = {};
    const run = control('Выполнить');
    run.focus();
    tried.focusRefused = document.activeElement !== run;
    run.click();
    run.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));
    control('Выход').click();
    document.querySelector('.setclass-window .setclass-closebox').click();
    control('по умолчанию').click();
    return tried;
});
const windowAsItWas = async (what) => {
    check(await dialogOpen(), `${what}: the dialog is still open`);
    check((await memoLines()).length === 0, `${what}: Выполнить did not write the memo`);
    check(await tab.evaluate(() => document.querySelector('.setclass-ended') === null
                             && document.querySelector('.setclass-window:not([hidden])') !== null),
          `${what}: Выход did not close the window`);
    check(await tab.evaluate(() => document.querySelectorAll('.setclass-item input')[1].checked),
          `${what}: the mode stayed as it was`);
};
const names = async () => (await tab.accessibility()).map((node) => node.name);
for (const [what, open] of [
    ['the information dialog', async () => clickOnControl('Запомнить размерность')],
    ['the error box', async () => {
        await typeInto('Размерность 1 множества', 'abc');
        await typeInto('Размерность 2 множества', '1');
        await clickOnControl('Запомнить размерность');
    }],
]) {
    await section(`modal: ${what}`, async () => {
        await fresh();
        await clickOnControl('введите данные');
        await open();
        await waitForDialog(true);
        const inert = await tab.evaluate(() => [...document.body.children].filter(
            (e) => !e.classList.contains('setclass-overlay')).every((e) => e.inert));
        check(inert, `${what}: everything behind it is inert`);
        if (tab.accessibility) {
            const open = await names();
            check(!open.includes('Выполнить') && !open.includes('Выход') && !open.includes('Результат'),
                  `${what}: the window's controls are out of the accessibility tree`);
            check(open.includes('OK'), `${what}: its OK is in the tree`);
        } else {
            test.skip(`${what}: the window's controls out of the accessibility tree`, lack.accessibility);
        }
        const tried = await reachBehind();
        check(tried.focusRefused, `${what}: a control behind it takes no focus`);
        await windowAsItWas(what);
        // Enter, after a script's focus() on Выполнить, reaches the dialog.
        await tab.evaluate(() => [...document.querySelectorAll('.setclass-button')]
            .find((e) => e.textContent === 'Выполнить').focus());
        await tab.press('Enter');
        await waitForDialog(false);
        check((await memoLines()).length === 0, `${what}: Enter closed it and ran nothing behind it`);
        check(await tab.evaluate(() => [...document.body.children].every((e) => !e.inert)),
              `${what}: closed, nothing is inert`);
        if (tab.accessibility) {
            const back = await names();
            check(back.includes('Выполнить') && back.includes('Результат'),
                  `${what}: closed, the window's controls are back in the accessibility tree`);
        }
        check(await focusedText() === 'Запомнить размерность', `${what}: the focus is back where it was`);
        await clickOnControl('Выполнить');
        await waitFor(tab, 'the memo written', () => document.querySelector('.setclass-memo').value !== '');
        check(true, `${what}: the window takes clicks again`);
    });
}

await section('the memo follows its newest line', async () => {
    await fresh();
    await clickOnControl('по умолчанию');
    await clickOnControl('Выполнить');
    for (let i = 0; i < 10; ++i)
        await clickOnControl('Наследник');
    await waitFor(tab, '28 lines in the memo',
                  () => document.querySelector('.setclass-memo').value.split('\n').length === 28);
    check(await lastLineInView(), 'after Выполнить and ten Наследник the last of 28 lines is in view');
    const scrollTop = () => tab.evaluate(() => document.querySelector('.setclass-memo').scrollTop);
    const [x, y] = await centreOf(tab, '.setclass-memo');
    await tab.wheel(x, y, -2000);
    check(await until(tab, firstLineInView), 'the wheel scrolls it back to its first line');
    await tab.wheel(x, y, 2000);
    await until(tab, () => document.querySelector('.setclass-memo').scrollTop > 0);
    check(await lastLineInView(), 'and down again to its last');
    await tab.click(x, y);
    await tab.press('Home', ['Control']);
    check(await until(tab, firstLineInView), `Ctrl+Home scrolls it to its first line (${await scrollTop()})`);
    await tab.press('PageDown');
    check(await until(tab, () => document.querySelector('.setclass-memo').scrollTop
                      > parseFloat(getComputedStyle(document.querySelector('.setclass-memo')).paddingTop) + 1),
          'Page Down scrolls it on');
    await tab.press('End', ['Control']);
    check(await until(tab, () => {
        const memo = document.querySelector('.setclass-memo');
        return memo.scrollTop + memo.clientHeight >= memo.scrollHeight - 1;
    }) && await lastLineInView(), 'Ctrl+End to its last');
});

await section('what a screen reader hears', async () => {
    await fresh();
    if (tab.accessibility) {
        const nodes = await tab.accessibility();
        check(!nodes.some((node) => node.role === 'dialog'), 'the window is not announced as a dialog');
        check(nodes.some((node) => node.role === 'main' && node.name === 'Класс множество'),
              'it is the main landmark, named by its caption');
    } else {
        test.skip('the window as the main landmark, no dialog', lack.accessibility);
    }
    const language = () => tab.evaluate(() => document.querySelector('.setclass-message').closest('[lang]').lang);
    await clickOnControl('введите данные');
    await clickOnControl('Запомнить размерность');
    await waitForDialog(true);
    check(await language() === 'ru', 'the information dialog\'s text is Russian, as the page is');
    await tab.press('Enter');
    await waitForDialog(false);
    await typeInto('Размерность 1 множества', 'abc');
    await typeInto('Размерность 2 множества', '1');
    await clickOnControl('Запомнить размерность');
    await waitForDialog(true);
    check(await language() === 'en', 'the error box\'s English text is marked English');
    await tab.press('Enter');
    await waitForDialog(false);
    await clickOnControl('Выход');
    await waitFor(tab, 'the program ended', () => !!document.querySelector('.setclass-ended'));
    check(await focusedText() === 'Запустить снова', 'after Выход the focus is on "Запустить снова"');
});

await section('pasting', async () => {
    if (!tab.clipboard) {
        test.skip('pasting', lack.clipboard);
        return;
    }
    await fresh();
    await clickOnControl('введите данные');
    await tab.evaluate(() => {
        window.pastesCancelled = 0;
        document.addEventListener('paste', (event) => { window.pastesCancelled += event.defaultPrevented; });
    });
    const name = 'Размерность 1 множества';
    await typeInto(name, '1');
    await pasteInto(name, '12\r\n34');
    const value = () => valueOf(name);
    check(await until(tab, (name) => document.querySelector(`[aria-label="${name}"]`).value === '112', [name]),
          `the first line of what is pasted stays ("${await value()}")`);
    check(await tab.evaluate(() => window.pastesCancelled) === 0, 'the browser itself pasted it');
    await tab.press('KeyZ', ['Control']);
    check(await value() === '1', `one undo takes the paste back ("${await value()}")`);
    await tab.press('KeyZ', ['Control', 'Shift']);
    check(await value() === '112', `one redo puts it in again ("${await value()}")`);
    // Into the middle of a text, and into the field with a key handler of its own.
    await tab.press('ArrowLeft');
    await tab.clipboard('9\n8');
    await tab.press('KeyV', ['Control']);
    check(await value() === '1192', `pasted in the middle, the rest of the text stays ("${await value()}")`);
    await pasteInto('Следующий элемент 1 множества', '5\n6');
    check(await valueOf('Следующий элемент 1 множества') === '5', 'the entry field keeps the first line too');
});

await section('Tab with the focus nowhere', async () => {
    await fresh();
    // Beside the window: the focus leaves every control.
    const nowhere = async () => {
        await tab.click(20, 20);
        return tab.evaluate(() => document.activeElement === document.body);
    };
    check(await nowhere(), 'a click beside the window leaves the focus nowhere');
    await tab.press('Tab');
    check(await focusedText() === 'Выполнить', 'Tab then reaches Выполнить');
    await nowhere();
    await tab.press('Tab', ['Shift']);
    check(await focusedText() === 'Результат', 'Shift+Tab reaches the memo, the last control in view');
    await clickOnControl('введите данные');
    await nowhere();
    await tab.press('Tab', ['Shift']);
    check(await focusedText() === 'Очистить/Заполнить 2 мн.', 'with the entry panel shown, its last button');
});

await section('dropped text', async () => {
    if (!tab.cdp) {
        test.skip('dropped text', lack.drop);
        return;
    }
    await fresh();
    await clickOnControl('введите данные');
    const session = await tab.cdp();
    for (const name of ['Следующий элемент 1 множества', 'Размерность 1 множества']) {
        const [x, y] = await centreOf(tab, controls, name);
        const data = {items: [{mimeType: 'text/plain', data: '7'}], dragOperationsMask: 1};
        for (const type of ['dragEnter', 'dragOver', 'drop'])
            await session.send('Input.dispatchDragEvent', {type, x, y, data});
        const value = await valueOf(name);
        check(value === '', `text dropped onto "${name}" is refused ("${value}")`);
    }
});

// A lone surrogate, which an edit may hold, reaches the error box as typed: not made
// U+FFFD on the way. Typed where the engine's protocol carries it; else put in the
// edit by a script, as a protocol that carries no lone surrogate cannot type it.
await section('a lone surrogate kept', async () => {
    const codes = (text) => [...Array(text.length).keys()].map((i) => text.charCodeAt(i).toString(16)).join(' ');
    const entry = '3\ud800';
    await fresh();
    await clickOnControl('введите данные');
    const name = 'Размерность 1 множества';
    await clickOnControl(name);
    if (lack.surrogate) {
        test.skip('a lone surrogate typed', lack.surrogate);
        await tab.evaluate((name, entry) => { document.querySelector(`[aria-label="${name}"]`).value = entry; },
                           name, entry);
    } else {
        await tab.type(entry);
    }
    const held = await valueOf(name);
    check(held === entry, `the edit holds the lone surrogate as typed (${codes(held)})`);
    await typeInto('Размерность 2 множества', '1');
    await clickOnControl('Запомнить размерность');
    await waitForDialog(true);
    const message = await tab.evaluate(() => document.querySelector('.setclass-dialog .setclass-message').textContent);
    const expected = `'${entry}' is not a valid integer value.`;
    check(message === expected, `the error box quotes it as typed (${codes(message.slice(0, 4))})`);
    await tab.press('Enter');
    await waitForDialog(false);
});
});
