// SPDX-License-Identifier: MIT
// The names a screen reader says, as Chromium's accessibility tree gives them: the
// design's spoken names for the edits and the memo, the visible texts otherwise;
// the panels as groups; the dialogs named by their caption and described by their
// kind and text; the first focus once the page has loaded; the report and the echo
// said through the page's live region.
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
    // Where the page's loading stood when the focus first landed.
    await page.evaluateOnNewDocument(() => document.addEventListener('focusin', () => {
        window.setclassFirstFocus ??= document.readyState;
    }, true));
    await page.goto(`${address}/setclass.html`);
    await page.waitForSelector('.setclass-window:not([hidden])', {timeout: 10000});
    // The entry fields stand on the panel that the second mode shows.
    await clickOn(page, '.setclass-item', 'введите данные');
    await page.waitForFunction(() => [...document.querySelectorAll('.setclass-panel')].every((e) => !e.hidden));
    const nodes = flatten(await page.accessibility.snapshot({interestingOnly: false}));
    for (const [role, name] of expected)
        check(nodes.some((node) => node.role === role && node.name === name), `a ${role} named "${name}"`);
    check(nodes.filter((node) => node.role === 'group').length === 2, 'the two panels are groups');
    check(await page.evaluate(() => window.setclassFirstFocus) === 'complete',
          'the first focus lands once the page has loaded');

    const region = () => page.evaluate(() => {
        const element = document.querySelector('[role=status][aria-live=polite]');
        return element ? element.textContent : null;
    });
    await clickOn(page, '.setclass-button', 'Выполнить');
    await page.waitForFunction(() => document.querySelector('[role=status]'), {timeout: 5000});
    check(await region() === [' 1 множество: ', ' Кол-во элементов 1 множества: 0', ' 2 множество: ',
                              ' Кол-во элементов 2 множества: 0', ' Объединение : '].join('\n'),
          'the report is said at once, as one message, through a polite live region');
    await clickOn(page, '.setclass-button', 'Наследник');
    await page.waitForFunction(() => document.querySelector('[role=status]').textContent === 'Пересечение:',
                               {timeout: 5000}).catch(() => {});
    check(await region() === 'Пересечение:', 'the next report takes the place of the one before');

    await clickOn(page, '.setclass-button', 'Запомнить размерность');
    await page.waitForSelector('.setclass-dialog', {timeout: 5000});
    const open = flatten(await page.accessibility.snapshot({interestingOnly: false}));
    check(open.some((node) => node.role === 'dialog' && node.name === 'setclass'
                    && node.description === 'Информация Введите размерность множеств'),
          'the information dialog named by its caption and described by its kind and text');
    check(open.some((node) => node.role === 'button' && node.name === 'OK' && node.focused
                    && node.description === 'Информация Введите размерность множеств'),
          'its OK has the focus and says the dialog\'s kind and text with it');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.querySelector('.setclass-dialog'), {timeout: 5000});

    // A size that is no number ends in the error box.
    await page.focus('input[aria-label="Размерность 1 множества"]');
    await page.keyboard.type('x');
    await page.focus('input[aria-label="Размерность 2 множества"]');
    await page.keyboard.type('1');
    await clickOn(page, '.setclass-button', 'Запомнить размерность');
    await page.waitForSelector('.setclass-dialog', {timeout: 5000});
    const error = flatten(await page.accessibility.snapshot({interestingOnly: false}));
    const box = error.find((node) => node.role === 'alertdialog');
    check(box && box.name === 'setclass' && box.description.startsWith('Ошибка \'x\''),
          `the error box is an alert dialog, described as an error first (${box && box.description})`);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.querySelector('.setclass-dialog'), {timeout: 5000});
} catch (error) {
    check(false, `the page could be read: ${error.message}`);
} finally {
    await close();
    server.close();
}
process.exit(failed ? 1 : 0);
