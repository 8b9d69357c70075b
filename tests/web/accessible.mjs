// SPDX-License-Identifier: MIT
// The names a screen reader says, as the engine's accessibility tree gives them: the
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

await visit({}, async (tab, test, served) => {
    const check = test.check;
    if (!tab.accessibility) {
        test.skip('the names in the accessibility tree', lack.accessibility);
        return;
    }
    await tab.goto(`${served.address}/setclass.html`);
    check(await activated(tab), 'the program starts');
    // The entry fields stand on the panel that the second mode shows.
    await clickOn(tab, '.setclass-item', 'введите данные');
    await waitFor(tab, 'the entry panel shown',
                  () => [...document.querySelectorAll('.setclass-panel')].every((e) => !e.hidden));
    const nodes = await tab.accessibility();
    for (const [role, name] of expected)
        check(nodes.some((node) => node.role === role && node.name === name), `a ${role} named "${name}"`);

    await clickOn(tab, '.setclass-button', 'Запомнить размерность');
    await waitFor(tab, 'the dialog open', () => !!document.querySelector('.setclass-dialog'));
    const open = await tab.accessibility();
    check(open.some((node) => node.role === 'dialog' && node.name === 'setclass'
                    && node.description === 'Введите размерность множеств'),
          'the information dialog named by its caption and described by its text');
    check(open.some((node) => node.role === 'button' && node.name === 'OK' && node.focused),
          'its OK has the focus');
});
