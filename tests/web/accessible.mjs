// SPDX-License-Identifier: MIT
// The names a screen reader says, as the engine's accessibility tree gives them, or
// the role and name it computes for each element where its driver gives no tree: the
// design's spoken names for the edits and the memo, the visible texts otherwise;
// the panels as groups; the dialogs named by their caption and described by their
// kind and text, their OK by the caption, kind and text, all a reader says of the
// dialog once it has the focus; the report said through the window's polite live region.
//     node accessible.mjs <folder with setclass.html>
import {activated, clickOn, lack, until, visit, waitFor} from './visit.mjs';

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

await visit({needs: {what: 'names', step: 'the names a screen reader says'}}, async (tab, test, served) => {
    const check = test.check;
    // Where the driver gives no tree, what the engine computes for each element that may have a role.
    const tree = tab.accessibility || (() => tab.roles('[role], button, input, textarea, a'));
    await tab.goto(`${served.address}/setclass.html`);
    check(await activated(tab), 'the program starts');
    // The entry fields stand on the panel that the second mode shows.
    await clickOn(tab, '.setclass-item', 'введите данные');
    await waitFor(tab, 'the entry panel shown',
                  () => [...document.querySelectorAll('.setclass-panel')].every((e) => !e.hidden));
    const nodes = await tree();
    for (const [role, name] of expected)
        check(nodes.some((node) => node.role === role && node.name === name), `a ${role} named "${name}"`);
    check(nodes.filter((node) => node.role === 'group').length === 2, 'the two panels are groups');

    const region = () => tab.evaluate(() => {
        const element = document.querySelector('.setclass-window [role=status][aria-live=polite]');
        return element ? element.textContent : null;
    });
    // Standing before its first announcement, as a region that comes with its text is not
    // live to Firefox.
    check(await region() === '', 'the polite live region stands, empty, before anything is said');
    await clickOn(tab, '.setclass-button', 'Выполнить');
    await waitFor(tab, 'the report said', () => document.querySelector('[role=status]').textContent !== '');
    check(await region() === [' 1 множество: ', ' Кол-во элементов 1 множества: 0', ' 2 множество: ',
                              ' Кол-во элементов 2 множества: 0', ' Объединение : '].join('\n'),
          'the report is said at once, as one message, through a polite live region');
    await clickOn(tab, '.setclass-button', 'Наследник');
    await until(tab, () => document.querySelector('[role=status]').textContent === 'Пересечение:');
    check(await region() === 'Пересечение:', 'the next report takes the place of the one before');
    // The same report again, as a user clicks again a while later, is news again: its
    // text comes back with a no-break space beside it, which no reader speaks.
    await new Promise((resolve) => setTimeout(resolve, 400));
    await clickOn(tab, '.setclass-button', 'Наследник');
    const again = await until(tab, () => {
        const text = document.querySelector('[role=status]').textContent;
        return text !== 'Пересечение:' && text;
    });
    check(typeof again === 'string' && again.replace(/^\u00a0|\u00a0$/g, '') === 'Пересечение:',
          `the same report said again is told again (${JSON.stringify(again)})`);

    await clickOn(tab, '.setclass-button', 'Запомнить размерность');
    await waitFor(tab, 'the dialog open', () => !!document.querySelector('.setclass-dialog'));
    const open = await tree();
    const told = 'Информация Введите размерность множеств';
    check(open.some((node) => node.role === 'dialog' && node.name === 'setclass'),
          'the information dialog named by its caption');
    if (lack.description)
        test.skip('the information dialog described by its kind and text, its OK by the whole dialog',
                  lack.description);
    else {
        check(open.some((node) => node.role === 'dialog' && node.description === told),
              'the information dialog described by its kind and text');
        check(open.some((node) => node.role === 'button' && node.name === 'OK'
                        && node.description === `setclass ${told}`),
              'its OK says the dialog\'s caption, kind and text with it');
    }
    const focused = tab.accessibility ? open.some((node) => node.role === 'button' && node.name === 'OK' && node.focused)
                  : await tab.evaluate(() => document.activeElement.textContent === 'OK')
                    && open.some((node) => node.role === 'button' && node.name === 'OK');
    check(focused, 'its OK has the focus');
    await tab.press('Enter');
    await waitFor(tab, 'the dialog closed', () => !document.querySelector('.setclass-dialog'));
    // Back in the tree, the window's region says nothing said before the dialog again.
    check(await region() === '', 'the dialog emptied the live region');

    // A size that is no number ends in the error box.
    await tab.evaluate(() => document.querySelector('input[aria-label="Размерность 2 множества"]').focus());
    await tab.type('1');
    await tab.evaluate(() => document.querySelector('input[aria-label="Размерность 1 множества"]').focus());
    await tab.type('x');
    await clickOn(tab, '.setclass-button', 'Запомнить размерность');
    await waitFor(tab, 'the error box open', () => !!document.querySelector('.setclass-dialog'));
    // A dialog as the other: an alert dialog Chromium gives a reader as an alert, read
    // through on its own before its focused OK is read.
    const box = (await tree()).find((node) => node.role === 'dialog');
    check(box && box.name === 'setclass', 'the error box is a dialog named by its caption');
    if (lack.description)
        test.skip('the error box described as an error first', lack.description);
    else
        check(box && (box.description || '').startsWith('Ошибка \'x\''),
              `the error box described as an error first (${box && box.description})`);
    await tab.press('Enter');
    await waitFor(tab, 'the error box closed', () => !document.querySelector('.setclass-dialog'));
});
