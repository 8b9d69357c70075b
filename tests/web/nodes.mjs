// SPDX-License-Identifier: MIT
// No node kept per click: the page's nodes, counted by the engine after a forced
// collection, are as many after 2,000 "Наследник" clicks as after 20, once
// "Выполнить" has written its report in place of the lines they appended. While
// those lines stand, Chromium holds two nodes for each line of the memo (its text
// and a line break, in the memo's own inner tree), which go with the lines.
//     node nodes.mjs <folder with setclass.html>
import {activated, centreOf, clickOn, until, visit} from './visit.mjs';

// What a collection may leave over in the engine, not per click.
const slack = 8;

await visit({needs: {what: 'counters', step: 'the page\'s nodes counted after a collection'}},
            async (tab, test, served) => {
    const check = test.check;
    const session = await tab.cdp();
    // After the page has drawn twice, so that nothing drawn before holds a node, and
    // a collection.
    const nodes = async () => {
        await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        await session.send('HeapProfiler.collectGarbage');
        return (await session.send('Memory.getDOMCounters')).nodes;
    };
    const memoLines = () => tab.evaluate(() => document.querySelector('.setclass-memo').value.split('\n').length);
    await tab.goto(`${served.address}/setclass.html`);
    check(await activated(tab), 'the program starts');
    const [bx, by] = await centreOf(tab, '.setclass-button', 'Наследник');

    // Clicks until the memo has grown to the given count, then the report of "Выполнить".
    const counted = {};
    let clicks = 0;
    for (const target of [20, 2000]) {
        const before = await tab.evaluate(() => {
            const memo = document.querySelector('.setclass-memo').value;
            return memo === '' ? 0 : memo.split('\n').length;
        });
        const appended = target - clicks;
        for (; clicks < target; ++clicks)
            await tab.click(bx, by);
        // One line a click, below the report left there.
        const lines = await until(tab, (lines) => {
            const memo = document.querySelector('.setclass-memo').value;
            return memo.split('\n').length >= lines && memo.split('\n').length;
        }, [before + appended], 10000);
        check(lines === before + appended, `${appended} clicks are all taken (${lines} memo lines)`);
        const full = await nodes();
        await clickOn(tab, '.setclass-button', 'Выполнить');
        const report = await until(tab, () => !document.querySelector('.setclass-memo').value.includes('Пересечение'),
                                   [], 10000);
        check(report !== false, `after ${target} clicks, Выполнить writes its report in their place`);
        counted[target] = {full, after: await nodes()};
        console.log(`after ${target} clicks: ${full} nodes with ${lines} memo lines, ` +
                    `${counted[target].after} once Выполнить has written its ${await memoLines()}`);
    }
    check(counted[2000].after - counted[20].after <= slack,
          `the nodes after 2,000 clicks are within ${slack} of those after 20 ` +
          `(${counted[2000].after} and ${counted[20].after})`);
});
