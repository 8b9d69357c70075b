// SPDX-License-Identifier: MIT
// The served page as a user meets it: it loads with no error on the console and
// within its Content-Security-Policy, which is in force, fetching its module once;
// the window stands at its place, the default road gives its report, "Выход" ends
// the program with one line that says so, and its link starts the program again;
// the keyboard alone reaches the mode group, whose arrows choose, and Tab and
// Shift+Tab go round the window without leaving it.
//     node smoke.mjs <folder with setclass.html>
import {activated, centreOf, clickOn, engine, lack, until, visit, waitFor} from './visit.mjs';
import {webkitConsole} from './host.mjs';

// The page's policy refuses what is not its own: a script written into the page
// does not run, and the refusal is reported.
const policyInForce = (tab) => tab.evaluate(() => new Promise((done) => {
    document.addEventListener('securitypolicyviolation', (event) => done(event.effectiveDirective));
    const script = document.createElement('script');
    script.textContent = 'window.setclassInline = true;';
    document.head.appendChild(script);
    setTimeout(() => done(window.setclassInline ? 'ran' : 'no report'), 2000);
}));

const focused = (tab) => tab.evaluate(() => document.activeElement.getAttribute('aria-label')
                                      || document.activeElement.textContent);

await visit({}, async (tab, test, served) => {
    const check = test.check;
    const page = `${served.address}/setclass.html`;
    if (engine === 'webkit') {
        // What the engine itself reports, which only MiniBrowser alone writes out.
        const lines = await webkitConsole(page, served);
        check(lines.length === 0, 'nothing on WebKitGTK\'s own console as the page loads' +
              lines.map((line) => `\n    ${line}`).join(''));
        check(served.asked('/setclass.wasm') <= 2, `the module fetched once, and once for the worker ` +
              `(${served.asked('/setclass.wasm')} times)`);
        served.forget();
    }
    await tab.goto(page);
    check(await activated(tab), 'the program starts');
    const frame = await tab.evaluate(() => {
        const box = document.querySelector('.setclass-window').getBoundingClientRect();
        return [box.left, box.top, box.width, box.height];
    });
    check(JSON.stringify(frame) === '[85,95,615,381]', `the window's frame at 85, 95, 615 × 381 (${frame})`);
    check(await tab.evaluate(() => document.querySelector('.setclass-window .setclass-caption').textContent)
          === 'Класс множество', 'the window is captioned with the design\'s caption');
    check(await tab.title() === 'Класс множество', 'the page is titled with it too');
    check(await focused(tab) === 'Выполнить', 'the focus starts on Выполнить');

    await clickOn(tab, '.setclass-item', 'по умолчанию');
    await clickOn(tab, '.setclass-button', 'Выполнить');
    const report = await until(tab, () => {
        const lines = document.querySelector('.setclass-memo').value.split('\n');
        return lines.length === 8 && lines;
    });
    check(report && report[2] === '100', 'the default road reports {100} twice and their union');

    await clickOn(tab, '.setclass-button', 'Выход');
    const line = await until(tab, () => {
        const ended = document.querySelector('.setclass-ended');
        return ended && ended.textContent;
    });
    check(line !== false, 'Выход ends the program');
    check(await tab.evaluate(() => document.querySelectorAll('.setclass-window:not([hidden])').length) === 0,
          'the window has gone');
    check(line === 'Программа завершена. Запустить снова', `the page says so in one line ("${line}")`);

    // The server answers what the start asked for late (the manifest's icon) before the
    // page is left: an engine reports a request cut off by leaving on the console.
    await served.quiet();
    await clickOn(tab, '.setclass-ended a');
    check(await until(tab, () => document.querySelector('.setclass-window:not([hidden])')
                      && !document.querySelector('.setclass-ended'), [], 10000),
          'its link starts the program again');
    check(await activated(tab), 'and the program stands activated');

    // The keyboard alone, on the started page: Tab to the mode group, whose arrows
    // move the choice and with it the entry panel, from no choice too.
    const mode = () => tab.evaluate(() => {
        const items = [...document.querySelectorAll('.setclass-item input')];
        return [items.findIndex((item) => item.checked), !document.querySelectorAll('.setclass-panel')[0].hidden];
    });
    for (let i = 0; i < 3; ++i)
        await tab.press('Tab');
    check(JSON.stringify(await mode()) === '[-1,false]', 'Tab reaches the mode group, with no choice');
    for (const [key, index] of [['ArrowUp', 1], ['ArrowUp', 0], ['ArrowDown', 1], ['ArrowLeft', 0],
                                ['ArrowRight', 1], ['ArrowRight', 0]]) {
        await tab.press(key);
        check(JSON.stringify(await mode()) === JSON.stringify([index, index === 1]),
              `${key} chooses mode ${index}, the entry panel ${index === 1 ? 'shown' : 'hidden'}`);
    }
    // Shift+Tab back and Tab on, each round the window's stops and never out of the page.
    const back = [];
    for (let i = 0; i < 4; ++i) {
        await tab.press('Tab', ['Shift']);
        back.push(await focused(tab));
    }
    check(JSON.stringify(back) === JSON.stringify(['Наследник', 'Выход', 'Выполнить', 'Результат']),
          `Shift+Tab goes back through the window and round from its first stop (${back.join(', ')})`);
    await tab.press('Tab');
    check(await focused(tab) === 'Выполнить', 'Tab goes round from its last stop to its first');
    if (lack.space) {
        test.skip('Space on Выполнить runs it', lack.space);
    } else {
        await tab.press('Space');
        check(await until(tab, () => document.querySelector('.setclass-memo').value.split('\n').length === 8),
              'Space on Выполнить runs it');
    }

    // Each load asks for the module once; the worker, once installed, hands it on.
    if (lack.worker)
        test.skip('the worker installed before the count', lack.worker);
    else
        await until(tab, () => navigator.serviceWorker.controller !== null, [], 10000);
    await served.quiet();
    served.forget();
    await tab.reload();
    check(await activated(tab), 'the program starts again on a reload');
    check(served.asked('/setclass.wasm') === 1, `a load fetches the module once (${served.asked('/setclass.wasm')})`);

    const refused = await policyInForce(tab);
    // The refusal is what this step wants on the console.
    await tab.problems().then((problems) => problems.filter((p) => !p.includes('script-src')))
        .then((problems) => check(problems.length === 0, 'nothing on the console' +
                                  problems.map((p) => `\n    ${p}`).join('')));
    check(refused === 'script-src-elem' || refused === 'script-src',
          `the page's policy refuses a script written into it (${refused})`);
});
