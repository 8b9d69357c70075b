// SPDX-License-Identifier: MIT
// What an audit of the page finds: a description for search engines and link
// previews, and no violation of an accessibility engine (axe-core, every rule it
// runs by default) at the start, with the entry panel shown, with each dialog and
// the error box open, and once the program has ended.
//     node audit.mjs <folder with setclass.html>
import {activated, clickOn, until, violations, visit, waitFor} from './visit.mjs';

await visit({}, async (tab, test, served) => {
    const check = test.check;
    const audit = async (when) => {
        const found = await violations(tab);
        check(found.length === 0, `no accessibility violation ${when}` + found.map((v) => `\n    ${v}`).join(''));
    };
    const dialogText = () => until(tab, () => {
        const box = document.querySelector('.setclass-dialog');
        return box && box.querySelector('.setclass-message').textContent;
    }).then((text) => text || '');
    const closeDialog = async () => {
        await tab.press('Enter');
        await waitFor(tab, 'the dialog closed', () => !document.querySelector('.setclass-dialog'));
    };
    const typeInto = async (label, text) => {
        await clickOn(tab, `.setclass-edit[aria-label="${label}"]`);
        await tab.type(text);
    };

    await tab.goto(`${served.address}/setclass.html`);
    const description = await tab.evaluate(() => {
        const meta = document.querySelector('meta[name="description"]');
        return meta ? meta.content : '';
    });
    check(description.length > 0, `the page has a description ("${description}")`);
    check(await activated(tab), 'the program starts');
    await audit('at the start');

    await clickOn(tab, '.setclass-item', 'введите данные');
    await waitFor(tab, 'the entry panel shown',
                  () => [...document.querySelectorAll('.setclass-panel')].every((e) => !e.hidden));
    await audit('with the entry panel shown');

    await clickOn(tab, '.setclass-button', 'Запомнить размерность');
    if (check(await dialogText() === 'Введите размерность множеств', 'the dialog for a missing size opens')) {
        await audit('with that dialog open');
        await closeDialog();
    }

    await clickOn(tab, '.setclass-edit[aria-label="Следующий элемент 1 множества"]');
    await tab.press('Enter');
    if (check(await dialogText() === 'Множество заполнено!', 'the dialog for a full set opens')) {
        await audit('with that dialog open');
        await closeDialog();
    }

    await typeInto('Размерность 1 множества', 'abc');
    await typeInto('Размерность 2 множества', '1');
    await clickOn(tab, '.setclass-button', 'Запомнить размерность');
    if (check((await dialogText()).startsWith("'abc'"), 'the error box opens')) {
        await audit('with the error box open');
        await closeDialog();
    }

    await clickOn(tab, '.setclass-button', 'Выход');
    await waitFor(tab, 'the program ended', () => !!document.querySelector('.setclass-ended'));
    await audit('once the program has ended');
});
