// SPDX-License-Identifier: MIT
// What an audit of the page finds: a description for search engines and link
// previews, and no violation of an accessibility engine (axe-core, every rule it
// runs by default) at the start, with the entry panel shown, with each dialog and
// the error box open, and once the program has ended.
//     node audit.mjs <folder with setclass.html>
import {resolve} from 'node:path';
import {serve, launch} from './host.mjs';
import {checker, activated, clickOn, violations} from './visit.mjs';

const folder = resolve(process.argv[2]);
const {server, address} = await serve(folder);
const {browser, close} = await launch();
const test = checker();
const check = test.check;
const audit = async (page, when) => {
    const found = await violations(page);
    check(found.length === 0, `no accessibility violation ${when}` + found.map((v) => `\n    ${v}`).join(''));
};

async function dialogText(page) {
    const box = await page.waitForSelector('.setclass-dialog', {timeout: 5000});
    return box.evaluate((e) => e.querySelector('.setclass-message').textContent);
}

async function closeDialog(page) {
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.querySelector('.setclass-dialog'), {timeout: 5000});
}

async function typeInto(page, label, text) {
    await clickOn(page, `.setclass-edit[aria-label="${label}"]`);
    await page.keyboard.type(text);
}

try {
    const page = (await browser.pages())[0] || await browser.newPage();
    await page.goto(`${address}/setclass.html`);
    const description = await page.$eval('meta[name="description"]', (e) => e.content).catch(() => '');
    check(description.length > 0, `the page has a description ("${description}")`);
    check(await activated(page), 'the program starts');
    await audit(page, 'at the start');

    await clickOn(page, '.setclass-item', 'введите данные');
    await page.waitForFunction(() => [...document.querySelectorAll('.setclass-panel')].every((e) => !e.hidden),
                               {timeout: 5000});
    await audit(page, 'with the entry panel shown');

    await clickOn(page, '.setclass-button', 'Запомнить размерность');
    if (check(await dialogText(page) === 'Введите размерность множеств', 'the dialog for a missing size opens')) {
        await audit(page, 'with that dialog open');
        await closeDialog(page);
    }

    await clickOn(page, '.setclass-edit[aria-label="Следующий элемент 1 множества"]');
    await page.keyboard.press('Enter');
    if (check(await dialogText(page) === 'Множество заполнено!', 'the dialog for a full set opens')) {
        await audit(page, 'with that dialog open');
        await closeDialog(page);
    }

    await typeInto(page, 'Размерность 1 множества', 'abc');
    await typeInto(page, 'Размерность 2 множества', '1');
    await clickOn(page, '.setclass-button', 'Запомнить размерность');
    if (check((await dialogText(page)).startsWith("'abc'"), 'the error box opens')) {
        await audit(page, 'with the error box open');
        await closeDialog(page);
    }

    await clickOn(page, '.setclass-button', 'Выход');
    await page.waitForSelector('.setclass-ended', {timeout: 5000});
    await audit(page, 'once the program has ended');
} catch (error) {
    check(false, `the page could be driven: ${error.message}`);
} finally {
    await close();
    server.close();
}
process.exit(test.failed ? 1 : 0);
