// SPDX-License-Identifier: MIT
// Closing the page while a dialog is up ends the program as a close does: leaving
// the page, or closing its tab, while the information dialog or the error box is
// open asks nothing ("leave this page?"), says nothing on the console, and the
// program starts afresh at the next visit.
//     node closing.mjs <folder with setclass.html>
import {activated, clickOn, lack, visit, waitFor} from './visit.mjs';

const dialogs = [
    ['the information dialog', 'Информация', async () => {}],
    ['the error box', 'Ошибка', async (tab) => {
        for (const [name, text] of [['Размерность 1 множества', 'abc'], ['Размерность 2 множества', '1']]) {
            await clickOn(tab, '.setclass-control', name);
            await tab.type(text);
            await waitFor(tab, `"${text}" typed into ${name}`,
                          (name, text) => document.querySelector(`[aria-label="${name}"]`).value === text, [name, text]);
        }
    }],
];

// The page started, with the dialog open over it.
async function openDialog(tab, url, fill) {
    await tab.goto(url);
    if (!await activated(tab))
        throw new Error('the program did not start');
    await clickOn(tab, '.setclass-item', 'введите данные');
    await fill(tab);
    await clickOn(tab, '.setclass-button', 'Запомнить размерность');
    return waitFor(tab, 'the dialog open', () => {
        // Both boxes are dialogs to a reader: the kind it is told names which is up.
        const box = document.querySelector('.setclass-dialog[role="dialog"]');
        const kind = box && box.querySelector('#setclass-dialog-kind');
        return kind && kind.textContent;
    });
}

await visit({}, async (tab, test, served, browser) => {
    const check = test.check;
    const url = `${served.address}/setclass.html`;
    const asked = [];
    if (tab.page)
        tab.page.on('dialog', (dialog) => { asked.push(dialog.type()); dialog.dismiss().catch(() => {}); });
    for (const [what, kind, fill] of dialogs) {
        check(await openDialog(tab, url, fill) === kind, `${what} is up`);
        // What the start asked for late is answered before the page goes.
        await served.quiet();
        await tab.goto('about:blank');
        const said = await tab.problems();
        check(said.length === 0, `leaving the page while ${what} is up says nothing on the console` +
              said.map((line) => `\n    ${line}`).join(''));
        check(asked.length === 0, `leaving the page while ${what} is up asks nothing (${asked})`);

        if (!tab.page) {
            test.skip(`closing the tab while ${what} is up`, lack.tabs);
            continue;
        }
        const other = await browser.newTab();
        check(await openDialog(other, url, fill) === kind, `${what} is up in a second tab`);
        await served.quiet();
        const before = await other.problems();
        check(before.length === 0, `the second tab says nothing on the console while ${what} is up` +
              before.map((line) => `\n    ${line}`).join(''));
        const prompted = [];
        other.page.on('dialog', (dialog) => { prompted.push(dialog.type()); dialog.dismiss().catch(() => {}); });
        const closed = new Promise((done) => other.page.once('close', () => done(true)));
        await other.page.close({runBeforeUnload: true});
        const ended = await Promise.race([closed, new Promise((done) => setTimeout(() => done(false), 5000))]);
        check(ended && prompted.length === 0, `closing the tab while ${what} is up closes it, asking nothing (${prompted})`);
    }
    await tab.goto(url);
    check(await activated(tab), 'the program starts afresh at the next visit');
});
