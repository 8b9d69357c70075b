// SPDX-License-Identifier: MIT
// The page as a browser's user meets it, beyond what the behaviour suite drives:
// each control clipped by its parent, the dialogs modal to whatever reaches the
// page (a script's click, an assistive technology's focus), the memo following its
// newest line and scrolled by the wheel and the keys, the names and languages a
// screen reader hears, pasting, Tab from nowhere, and dropped text. Every input is
// trusted, through the DevTools protocol; each section fails by name within its time.
//     node page.mjs <folder with setclass.html>
// SETCLASS_DEVICE_SCALE=1.5 runs it on a screen of 150 %.
import {resolve} from 'node:path';
import {serve, launch} from './host.mjs';

const folder = resolve(process.argv[2]);
const {server, address} = await serve(folder);
const {browser, close} = await launch();
const problems = [];
let failed = false;
const sectionSeconds = 30;

function check(condition, what) {
    console.log(`${condition ? 'ok' : 'FAILED'}: ${what}`);
    failed ||= !condition;
}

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

const page = (await browser.pages())[0] || await browser.newPage();
page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn')
        problems.push(`${message.type()}: ${message.text()}`);
});
page.on('pageerror', (error) => problems.push(`error: ${error.message}`));
const session = await page.createCDPSession();

// A fresh page, its window active with its echoes emptied.
async function fresh() {
    await page.goto(`${address}/setclass.html`, {timeout: 10000});
    await page.waitForFunction(() => {
        const win = document.querySelector('.setclass-window:not([hidden])');
        return win && [...win.querySelectorAll('.setclass-statictext')].every((e) => e.textContent === '');
    }, {timeout: 10000});
}

// The control with this text, or this spoken name.
function find(text) {
    return page.waitForFunction((text) => [...document.querySelectorAll('.setclass-control, .setclass-item, a')]
        .find((e) => e.getAttribute('aria-label') === text || e.textContent === text), {timeout: 5000}, text);
}

async function centreOf(text) {
    const box = await (await find(text)).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
}

async function clickOn(text) {
    const [x, y] = await centreOf(text);
    await page.mouse.click(x, y);
}

async function withKey(modifiers, key) {
    for (const modifier of modifiers)
        await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    for (const modifier of [...modifiers].reverse())
        await page.keyboard.up(modifier);
}

// Clicks into the edit, goes to its end and types; the program takes each key in turn.
async function typeInto(name, text) {
    await clickOn(name);
    await page.keyboard.press('End');
    const before = await page.evaluate((e) => e.value, await find(name));
    await page.keyboard.type(text);
    await page.waitForFunction((e, value) => e.value === value, {timeout: 5000}, await find(name), before + text);
}

async function pasteInto(name, text) {
    await browser.defaultBrowserContext().overridePermissions(
        new URL(page.url()).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await page.evaluate((text) => navigator.clipboard.writeText(text), text);
    await clickOn(name);
    await page.keyboard.press('End');
    await withKey(['Control'], 'KeyV');
}

const echo = () => page.$eval('.setclass-statictext', (e) => e.textContent);
const memoLines = () => page.$eval('.setclass-memo', (e) => (e.value === '' ? [] : e.value.split('\n')));
const dialogOpen = () => page.evaluate(() => document.querySelector('.setclass-dialog') !== null);
const waitForDialog = (open) => page.waitForFunction((open) => (document.querySelector('.setclass-dialog') !== null) === open,
                                                     {timeout: 5000}, open);
const focusedText = () => page.evaluate(() => document.activeElement.getAttribute('aria-label')
                                        || document.activeElement.textContent);

// An entry typed into the field and accepted with Enter: the echo grows by it.
async function enterEntry(text) {
    const before = await echo();
    await typeInto('Следующий элемент 1 множества', text);
    await page.keyboard.press('Enter');
    await page.waitForFunction((value) => document.querySelector('.setclass-statictext').textContent === value,
                               {timeout: 5000}, before + text);
}

function flatten(node, list = []) {
    if (!node)
        return list;
    list.push(node);
    for (const child of node.children || [])
        flatten(child, list);
    return list;
}
const accessibleNodes = async () => flatten(await page.accessibility.snapshot({interestingOnly: false}));

// Whether the memo's last line stands whole in its view.
const lastLineInView = () => page.$eval('.setclass-memo', (memo) => {
    const style = getComputedStyle(memo);
    const bottom = memo.scrollHeight - parseFloat(style.paddingBottom);
    const top = bottom - parseFloat(style.lineHeight);
    return top + 1 >= memo.scrollTop && bottom - 1 <= memo.scrollTop + memo.clientHeight;
});

// Whether the memo's first line stands whole in its view: only its padding may be scrolled off.
const firstLineInView = (memo) => memo.scrollTop <= parseFloat(getComputedStyle(memo).paddingTop) + 1;

try {
    await section('clipped by the parent', async () => {
        await fresh();
        await clickOn('введите данные');
        await typeInto('Размерность 1 множества', '12');
        await typeInto('Размерность 2 множества', '1');
        await clickOn('Запомнить размерность');
        await clickOn('Очистить/Заполнить 1 мн.');
        for (let entry = 10; entry <= 21; ++entry)
            await enterEntry(String(entry));
        check(await echo() === '101112131415161718192021', 'the twelve entries are echoed');
        // The echo is longer than its panel has room for: what runs past the panel's
        // edge is not drawn, so the memo, not the echo, is what stands there.
        const seen = await page.evaluate(() => {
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

        // A valid entry of 9,999 zeros and a 7.
        await clickOn('Очистить/Заполнить 1 мн.');
        await page.waitForFunction(() => document.querySelector('.setclass-statictext').textContent === '',
                                   {timeout: 5000});
        const long = '0'.repeat(9999) + '7';
        await pasteInto('Следующий элемент 1 множества', long);
        await page.keyboard.press('Enter');
        await page.waitForFunction((length) => document.querySelector('.setclass-statictext').textContent.length
                                   === length, {timeout: 5000}, long.length);
        const extent = await page.evaluate(() => [document.documentElement.scrollWidth,
                                                  document.documentElement.scrollHeight,
                                                  window.innerWidth, window.innerHeight]);
        check(extent[0] <= extent[2] && extent[1] <= extent[3],
              `a 10,000-character echo leaves the page its size (${extent[0]} × ${extent[1]} in ${extent[2]} × ${extent[3]})`);
    });

    // The ways that reach a control without the mouse or the keyboard, each of which
    // must leave the window as it was while a dialog is open.
    const reachBehind = () => page.evaluate(() => {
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
        check(await page.$('.setclass-ended') === null
              && await page.$('.setclass-window:not([hidden])') !== null, `${what}: Выход did not close the window`);
        check(await page.evaluate(() => document.querySelectorAll('.setclass-item input')[1].checked),
              `${what}: the mode stayed as it was`);
    };
    for (const [what, open] of [
        ['the information dialog', async () => clickOn('Запомнить размерность')],
        ['the error box', async () => {
            await typeInto('Размерность 1 множества', 'abc');
            await typeInto('Размерность 2 множества', '1');
            await clickOn('Запомнить размерность');
        }],
    ]) {
        await section(`modal: ${what}`, async () => {
            await fresh();
            await clickOn('введите данные');
            await open();
            await waitForDialog(true);
            const inert = await page.evaluate(() => [...document.body.children].filter(
                (e) => !e.classList.contains('setclass-overlay')).every((e) => e.inert));
            check(inert, `${what}: everything behind it is inert`);
            const names = (await accessibleNodes()).map((node) => node.name);
            check(!names.includes('Выполнить') && !names.includes('Выход') && !names.includes('Результат'),
                  `${what}: the window's controls are out of the accessibility tree`);
            check(names.includes('OK'), `${what}: its OK is in the tree`);
            const tried = await reachBehind();
            check(tried.focusRefused, `${what}: a control behind it takes no focus`);
            await windowAsItWas(what);
            // Enter, after a script's focus() on Выполнить, reaches the dialog.
            await page.evaluate(() => [...document.querySelectorAll('.setclass-button')]
                .find((e) => e.textContent === 'Выполнить').focus());
            await page.keyboard.press('Enter');
            await waitForDialog(false);
            check((await memoLines()).length === 0, `${what}: Enter closed it and ran nothing behind it`);
            check(await page.evaluate(() => [...document.body.children].every((e) => !e.inert)),
                  `${what}: closed, nothing is inert`);
            const back = (await accessibleNodes()).map((node) => node.name);
            check(back.includes('Выполнить') && back.includes('Результат'),
                  `${what}: closed, the window's controls are back in the accessibility tree`);
            check(await focusedText() === 'Запомнить размерность', `${what}: the focus is back where it was`);
            await clickOn('Выполнить');
            await page.waitForFunction(() => document.querySelector('.setclass-memo').value !== '', {timeout: 5000});
            check(true, `${what}: the window takes clicks again`);
        });
    }

    await section('the memo follows its newest line', async () => {
        await fresh();
        await clickOn('по умолчанию');
        await clickOn('Выполнить');
        for (let i = 0; i < 10; ++i)
            await clickOn('Наследник');
        await page.waitForFunction(() => document.querySelector('.setclass-memo').value.split('\n').length === 28,
                                   {timeout: 5000});
        check(await lastLineInView(), 'after Выполнить and ten Наследник the last of 28 lines is in view');
        const scrollTop = () => page.$eval('.setclass-memo', (e) => e.scrollTop);
        const memo = await page.$('.setclass-memo');
        const box = await memo.boundingBox();
        await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
        await page.mouse.wheel({deltaY: -2000});
        await page.waitForFunction(firstLineInView, {timeout: 5000}, memo).catch(() => {});
        check(await memo.evaluate(firstLineInView), 'the wheel scrolls it back to its first line');
        await page.mouse.wheel({deltaY: 2000});
        await page.waitForFunction((e) => e.scrollTop > 0, {timeout: 5000}, memo).catch(() => {});
        check(await lastLineInView(), 'and down again to its last');
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        await withKey(['Control'], 'Home');
        await page.waitForFunction(firstLineInView, {timeout: 5000}, memo).catch(() => {});
        check(await memo.evaluate(firstLineInView), `Ctrl+Home scrolls it to its first line (${await scrollTop()})`);
        await page.keyboard.press('PageDown');
        check(!await memo.evaluate(firstLineInView), 'Page Down scrolls it on');
        await withKey(['Control'], 'End');
        check(await lastLineInView(), 'Ctrl+End to its last');
    });

    await section('what a screen reader hears', async () => {
        await fresh();
        const nodes = await accessibleNodes();
        check(!nodes.some((node) => node.role === 'dialog'), 'the window is not announced as a dialog');
        check(nodes.some((node) => node.role === 'main' && node.name === 'Класс множество'),
              'it is the main landmark, named by its caption');
        await clickOn('введите данные');
        await clickOn('Запомнить размерность');
        await waitForDialog(true);
        check(await page.$eval('.setclass-message', (e) => e.closest('[lang]').lang) === 'ru',
              'the information dialog\'s text is Russian, as the page is');
        await page.keyboard.press('Enter');
        await waitForDialog(false);
        await typeInto('Размерность 1 множества', 'abc');
        await typeInto('Размерность 2 множества', '1');
        await clickOn('Запомнить размерность');
        await waitForDialog(true);
        check(await page.$eval('.setclass-message', (e) => e.closest('[lang]').lang) === 'en',
              'the error box\'s English text is marked English');
        await page.keyboard.press('Enter');
        await waitForDialog(false);
        await clickOn('Выход');
        await page.waitForSelector('.setclass-ended', {timeout: 5000});
        check(await focusedText() === 'Запустить снова', 'after Выход the focus is on "Запустить снова"');
    });

    await section('pasting', async () => {
        await fresh();
        await clickOn('введите данные');
        await page.evaluate(() => {
            window.pastesCancelled = 0;
            document.addEventListener('paste', (event) => { window.pastesCancelled += event.defaultPrevented; });
        });
        await typeInto('Размерность 1 множества', '1');
        await pasteInto('Размерность 1 множества', '12\r\n34');
        const value = () => page.$eval('[aria-label="Размерность 1 множества"]', (e) => e.value);
        check(await value() === '112', `the first line of what is pasted stays ("${await value()}")`);
        check(await page.evaluate(() => window.pastesCancelled) === 0, 'the browser itself pasted it');
        await withKey(['Control'], 'KeyZ');
        check(await value() === '1', `one undo takes the paste back ("${await value()}")`);
        await withKey(['Control', 'Shift'], 'KeyZ');
        check(await value() === '112', `one redo puts it in again ("${await value()}")`);
        // Into the middle of a text, and into the field with a key handler of its own.
        await page.keyboard.press('ArrowLeft');
        await page.evaluate((text) => navigator.clipboard.writeText(text), '9\n8');
        await withKey(['Control'], 'KeyV');
        check(await value() === '1192', `pasted in the middle, the rest of the text stays ("${await value()}")`);
        await pasteInto('Следующий элемент 1 множества', '5\n6');
        check(await page.$eval('[aria-label="Следующий элемент 1 множества"]', (e) => e.value) === '5',
              'the entry field keeps the first line too');
    });

    await section('Tab with the focus nowhere', async () => {
        await fresh();
        // Beside the window: the focus leaves every control.
        const nowhere = async () => {
            await page.mouse.click(20, 20);
            return page.evaluate(() => document.activeElement === document.body);
        };
        check(await nowhere(), 'a click beside the window leaves the focus nowhere');
        await page.keyboard.press('Tab');
        check(await focusedText() === 'Выполнить', 'Tab then reaches Выполнить');
        await nowhere();
        await withKey(['Shift'], 'Tab');
        check(await focusedText() === 'Результат', 'Shift+Tab reaches the memo, the last control in view');
        await clickOn('введите данные');
        await nowhere();
        await withKey(['Shift'], 'Tab');
        check(await focusedText() === 'Очистить/Заполнить 2 мн.', 'with the entry panel shown, its last button');
    });

    await section('dropped text', async () => {
        await fresh();
        await clickOn('введите данные');
        for (const name of ['Следующий элемент 1 множества', 'Размерность 1 множества']) {
            const [x, y] = await centreOf(name);
            const data = {items: [{mimeType: 'text/plain', data: '7'}], dragOperationsMask: 1};
            for (const type of ['dragEnter', 'dragOver', 'drop'])
                await session.send('Input.dispatchDragEvent', {type, x, y, data});
            const value = await page.evaluate((e) => e.value, await find(name));
            check(value === '', `text dropped onto "${name}" is refused ("${value}")`);
        }
    });

    check(problems.length === 0, 'nothing on the console' + problems.map((p) => `\n    ${p}`).join(''));
} catch (error) {
    check(false, `the page could be driven: ${error.message}`);
} finally {
    await close();
    server.close();
}
process.exit(failed ? 1 : 0);
