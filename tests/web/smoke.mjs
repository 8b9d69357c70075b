// SPDX-License-Identifier: MIT
// The served page as a user meets it: it loads with no error on the console and
// within its Content-Security-Policy, which is in force, the window stands at its place, the default road gives its report, "Выход" ends the
// program with one line that says so, and its link starts the program again.
//     node smoke.mjs <folder with setclass.html>
import {resolve} from 'node:path';
import {serve, launch} from './host.mjs';

const folder = resolve(process.argv[2]);
const {server, address} = await serve(folder);
const {browser, close} = await launch();
const problems = [];
const violations = [];
let failed = false;

function check(condition, what) {
    console.log(`${condition ? 'ok' : 'FAILED'}: ${what}`);
    failed ||= !condition;
}

async function centreOf(page, selector, text) {
    const handle = await page.waitForFunction((selector, text) =>
        [...document.querySelectorAll(selector)].find((e) => !text || e.textContent === text),
                                              {timeout: 5000}, selector, text);
    const box = await handle.boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
}

// The page's policy refuses what is not its own: a script written into the page
// does not run, and the refusal is reported.
async function policyInForce() {
    const page = await browser.newPage();
    await page.goto(`${address}/setclass.html`);
    const refused = await page.evaluate(() => new Promise((done) => {
        document.addEventListener('securitypolicyviolation', (event) => done(event.effectiveDirective));
        const script = document.createElement('script');
        script.textContent = 'window.setclassInline = true;';
        document.head.appendChild(script);
        setTimeout(() => done(window.setclassInline ? 'ran' : 'no report'), 2000);
    }));
    await page.close();
    return refused;
}

async function clickOn(page, selector, text) {
    const [x, y] = await centreOf(page, selector, text);
    await page.mouse.click(x, y);
}

try {
    const page = (await browser.pages())[0] || await browser.newPage();
    page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warn')
            problems.push(`${message.type()}: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`error: ${error.message}`));
    // Every refusal of the page's policy, on each page that loads in the tab.
    await page.exposeFunction('setclassViolation', (what) => violations.push(what));
    await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation', (event) =>
        setclassViolation(`${event.effectiveDirective}: ${event.blockedURI || 'inline'}`)));
    page.on('requestfailed', (request) => problems.push(`failed: ${request.url()}`));
    page.on('response', (response) => {
        if (response.status() >= 400)
            problems.push(`${response.status()}: ${response.url()}`);
    });
    await page.goto(`${address}/setclass.html`);

    // Activated, the window has emptied its echo texts.
    await page.waitForFunction(() => {
        const win = document.querySelector('.setclass-window:not([hidden])');
        return win && [...win.querySelectorAll('.setclass-statictext')].every((e) => e.textContent === '');
    }, {timeout: 10000});
    const frame = await page.$eval('.setclass-window', (e) => {
        const box = e.getBoundingClientRect();
        return [box.left, box.top, box.width, box.height];
    });
    check(JSON.stringify(frame) === '[85,95,615,381]', `the window's frame at 85, 95, 615 × 381 (${frame})`);
    check(await page.$eval('.setclass-window .setclass-caption', (e) => e.textContent) === 'Класс множество',
          'the window is captioned with the design\'s caption');
    check(await page.title() === 'Класс множество', 'the page is titled with it too');
    check(await page.evaluate(() => document.activeElement.textContent) === 'Выполнить',
          'the focus starts on Выполнить');

    await clickOn(page, '.setclass-item', 'по умолчанию');
    await clickOn(page, '.setclass-button', 'Выполнить');
    const report = await page.$eval('.setclass-memo', (e) => e.value.split('\n'));
    check(report.length === 8 && report[2] === '100', 'the default road reports {100} twice and their union');

    await clickOn(page, '.setclass-button', 'Выход');
    const ended = await page.waitForSelector('.setclass-ended', {timeout: 5000}).catch(() => null);
    check(ended !== null, 'Выход ends the program');
    check(await page.$$eval('.setclass-window:not([hidden])', (list) => list.length) === 0, 'the window has gone');
    const line = ended ? await ended.evaluate((e) => e.textContent) : '';
    check(line === 'Программа завершена. Запустить снова', `the page says so in one line ("${line}")`);

    await clickOn(page, '.setclass-ended a');
    await page.waitForFunction(() => document.querySelector('.setclass-window:not([hidden])')
                               && !document.querySelector('.setclass-ended'), {timeout: 10000})
        .then(() => check(true, 'its link starts the program again'),
              () => check(false, 'its link starts the program again'));
    // The keyboard alone, on the started page: Tab to the mode group, whose arrows
    // move the choice and with it the entry panel, from no choice too.
    const mode = () => page.evaluate(() => {
        const items = [...document.querySelectorAll('.setclass-item input')];
        return [items.findIndex((item) => item.checked),
                !document.querySelectorAll('.setclass-panel')[0].hidden];
    });
    for (let i = 0; i < 3; ++i)
        await page.keyboard.press('Tab');
    check(JSON.stringify(await mode()) === '[-1,false]', 'Tab reaches the mode group, with no choice');
    for (const [key, index] of [['ArrowUp', 1], ['ArrowUp', 0], ['ArrowDown', 1], ['ArrowLeft', 0],
                                ['ArrowRight', 1], ['ArrowRight', 0]]) {
        await page.keyboard.press(key);
        check(JSON.stringify(await mode()) === JSON.stringify([index, index === 1]),
              `${key} chooses mode ${index}, the entry panel ${index === 1 ? 'shown' : 'hidden'}`);
    }
    check(problems.length === 0, 'nothing on the console' + problems.map((p) => `\n    ${p}`).join(''));
    check(violations.length === 0, 'nothing refused by the page\'s policy' + violations.map((v) => `\n    ${v}`).join(''));
    const refused = await policyInForce();
    check(refused === 'script-src-elem', `the page's policy refuses a script written into it (${refused})`);
} catch (error) {
    check(false, `the page could be driven: ${error.message}` + [...problems, ...violations]
        .map((p) => `\n    ${p}`).join(''));
} finally {
    await close();
    server.close();
}
process.exit(failed ? 1 : 0);
