// SPDX-License-Identifier: MIT
// "Запустить снова" starts the program again from whatever address the page was
// opened at: with a fragment, an empty one, or a query before it.
//     node again.mjs <folder with setclass.html>
import {activated, clickOn, until, visit, waitFor} from './visit.mjs';

const addresses = [
    ['a fragment', 'setclass.html#x'],
    ['an empty fragment', 'setclass.html#'],
    ['a query and a fragment', 'setclass.html?a=1#x'],
];

// Before the test leaves a page, the server answers what its start asked for late:
// some engines report a request cut off by leaving on the console, which says
// nothing of the link.
await visit({}, async (tab, test, served) => {
    for (const [what, path] of addresses) {
        // From a blank page each time, as a fragment alone would not load the page again.
        await tab.goto('about:blank');
        await tab.goto(`${served.address}/${path}`);
        if (!test.check(await activated(tab), `the program starts at an address with ${what}`))
            continue;
        await served.quiet();
        await clickOn(tab, '.setclass-button', 'Выход');
        await waitFor(tab, 'the line that says the program ended', () => !!document.querySelector('.setclass-ended a'));
        // The started page is a new document: nothing of the ended one is left.
        await tab.evaluate(() => { window.setclassEnded = true; });
        await clickOn(tab, '.setclass-ended a');
        const again = await until(tab, () => !window.setclassEnded && !document.querySelector('.setclass-ended'),
                                  [], 10000) && await activated(tab);
        test.check(again, `after Выход at an address with ${what}, its link starts the program again`);
        await served.quiet();
    }
});
