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

// Lets the requests a browser makes late in a start (the tab's icon, the manifest's
// icons) be answered before the test leaves the page: some engines report a request
// cut off by leaving on the console, which says nothing of the link. Waits until the
// server has answered nothing new for a moment, a few seconds at most.
async function answered(served) {
    const deadline = Date.now() + 3000;
    let count = served.answered();
    let since = Date.now();
    while (Date.now() < deadline && Date.now() - since < 500) {
        await new Promise((done) => setTimeout(done, 50));
        if (served.answered() !== count) {
            count = served.answered();
            since = Date.now();
        }
    }
}

await visit({}, async (tab, test, served) => {
    for (const [what, path] of addresses) {
        // From a blank page each time, as a fragment alone would not load the page again.
        await tab.goto('about:blank');
        await tab.goto(`${served.address}/${path}`);
        if (!test.check(await activated(tab), `the program starts at an address with ${what}`))
            continue;
        await answered(served);
        await clickOn(tab, '.setclass-button', 'Выход');
        await waitFor(tab, 'the line that says the program ended', () => !!document.querySelector('.setclass-ended a'));
        // The started page is a new document: nothing of the ended one is left.
        await tab.evaluate(() => { window.setclassEnded = true; });
        await clickOn(tab, '.setclass-ended a');
        const again = await until(tab, () => !window.setclassEnded && !document.querySelector('.setclass-ended'),
                                  [], 10000) && await activated(tab);
        test.check(again, `after Выход at an address with ${what}, its link starts the program again`);
        await answered(served);
    }
});
