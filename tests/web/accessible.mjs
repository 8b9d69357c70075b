// SPDX-License-Identifier: MIT
// The names a screen reader says, as the engine's accessibility tree gives them, or
// the role and name it computes for each element where its driver gives no tree: the
// design's spoken names for the edits and the memo, the visible texts otherwise;
// the dialogs named by their caption and described by their text.
//     node accessible.mjs <folder with setclass.html>
import {activated, clickOn, lack, visit, waitFor} from './visit.mjs';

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

    await clickOn(tab, '.setclass-button', 'Запомнить размерность');
    await waitFor(tab, 'the dialog open', () => !!document.querySelector('.setclass-dialog'));
    const open = await tree();
    check(open.some((node) => node.role === 'dialog' && node.name === 'setclass'),
          'the information dialog named by its caption');
    if (lack.description)
        test.skip('the information dialog described by its text', lack.description);
    else
        check(open.some((node) => node.role === 'dialog' && node.description === 'Введите размерность множеств'),
              'the information dialog described by its text');
    const focused = tab.accessibility ? open.some((node) => node.role === 'button' && node.name === 'OK' && node.focused)
                  : await tab.evaluate(() => document.activeElement.textContent === 'OK')
                    && open.some((node) => node.role === 'button' && node.name === 'OK');
    check(focused, 'its OK has the focus');
});
