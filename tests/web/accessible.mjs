// SPDX-License-Identifier: MIT
// The names a screen reader says, as Chromium's accessibility tree gives them: the
// design's spoken names for the edits and the memo, the visible texts otherwise;
// the dialogs named by their caption and described by their text.
//     node accessible.mjs <folder with setclass.html>
import {resolve} from 'node:path';
import {serve, launch} from './host.mjs';

const folder = resolve(process.argv[2]);
const {server, address} = await serve(folder);
const {browser, close} = await launch();
let failed = false;

function check(condition, what) {
    console.log(`${condition ? 'ok' : 'FAILED'}: ${what}`);
    failed ||= !condition;
}

function flatten(node, list = []) {
    if (!node)
        return list;
    list.push(node);
    for (const child of node.children || [])
        flatten(child, list);
    return list;
}

async function clickOn(page, selector, text) {
    const handle = await page.waitForFunction((selector, text) =>
        [...document.querySelectorAll(selector)].find((e) => e.textContent === text),
                                              {timeout: 5000}, selector, text);
    const box = await handle.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

const expected = [
    ['main', 'Класс множество'],
    ['button', 'Выполнить'], ['button', 'Выход'], ['button', 'Наследник'],
    ['radiogroup', 'Выберите режим'], ['radio', 'по умолчанию'], ['radio', 'введите данные'],
    ['textbox', 'Результат'],
    ['textbox', 'Размерность 1 множества'], ['textbox', 'Размерность 2 множества'],
    ['textbox', 'Следующий элемент 1 множества'], ['textbox', 'Следующий элемент 2 множества'],
    ['button', 'Запомнить размерность'],
    ['button', 'Очистить/Заполнить 1 мн.'], ['button', 'Очистить/Заполнить 2 мн.'],
];

try {
    const page = (await browser.pages())[0] || await browser.newPage();
    await page.goto(`${address}/setclass.html`);
    await page.waitForSelector('.setclass-window:not([hidden])', {timeout: 10000});
    // The entry fields stand on the panel that the second mode shows.
    await clickOn(page, '.setclass-item', 'введите данные');
    await page.waitForFunction(() => [...document.querySelectorAll('.setclass-panel')].every((e) => !e.hidden));
    const nodes = flatten(await page.accessibility.snapshot({interestingOnly: false}));
    for (const [role, name] of expected)
        check(nodes.some((node) => node.role === role && node.name === name), `a ${role} named "${name}"`);

    await clickOn(page, '.setclass-button', 'Запомнить размерность');
    await page.waitForSelector('.setclass-dialog', {timeout: 5000});
    const open = flatten(await page.accessibility.snapshot({interestingOnly: false}));
    check(open.some((node) => node.role === 'dialog' && node.name === 'setclass'
                    && node.description === 'Введите размерность множеств'),
          'the information dialog named by its caption and described by its text');
    check(open.some((node) => node.role === 'button' && node.name === 'OK' && node.focused),
          'its OK has the focus');
} catch (error) {
    check(false, `the page could be read: ${error.message}`);
} finally {
    await close();
    server.close();
}
process.exit(failed ? 1 : 0);
