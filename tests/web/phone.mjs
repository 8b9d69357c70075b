// SPDX-License-Identifier: MIT
// The page on a phone: a viewport 360 pixels wide with touch input, in Chromium and in
// Firefox (driven over WebDriver BiDi). The window is laid out for the screen: its
// controls in one column in the tab order, each in the browser's default text size or
// larger, each control one touches a target of 48 pixels at least, nothing wider than
// the screen; both dialogs stand within the screen; both roads are taken by touch. At
// the window's own width the desktop layout stands as it is.
//     node phone.mjs <folder with setclass.html>
// A browser that is not installed is reported as skipped, with the reason.
import {existsSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import puppeteer from 'puppeteer-core';
import {serve, launch} from './host.mjs';
import {activated, checker} from './visit.mjs';

const {server, address} = await serve(resolve(process.argv[2]));
const state = checker();
const check = state.check;
const phone = {width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

async function firefox() {
    const executablePath = process.env.FIREFOX || ['/usr/bin/firefox-esr', '/usr/bin/firefox'].find(existsSync);
    if (!executablePath)
        return null;
    const profile = mkdtempSync(join(tmpdir(), 'setclass-firefox-'));
    const browser = await puppeteer.launch({
        browser: 'firefox', executablePath, headless: true, userDataDir: profile, defaultViewport: null,
        // Touch events, as on a phone; no update or telemetry traffic.
        extraPrefsFirefox: {'dom.w3c_touch_events.enabled': 1, 'app.update.enabled': false,
                            'datareporting.policy.dataSubmissionEnabled': false, 'intl.accept_languages': 'ru'},
    });
    const close = async () => {
        await browser.close().catch(() => {});
        rmSync(profile, {recursive: true, force: true});
    };
    return {browser, close};
}

// The element of the selector with the text, scrolled into the screen, touched at its centre.
async function tap(page, selector, text) {
    const handle = await page.waitForFunction((selector, text) => {
        const found = [...document.querySelectorAll(selector)].find((e) => e.textContent === text
                                                                    || e.getAttribute('aria-label') === text);
        found?.scrollIntoView({block: 'center'});
        return found;
    }, {timeout: 5000}, selector, text);
    const box = await handle.boundingBox();
    await touch(page, box.x + box.width / 2, box.y + box.height / 2);
}

// A finger's touch at the point. Over WebDriver BiDi, puppeteer's own tap gives a tilt that
// this Firefox refuses (NS_ERROR_ILLEGAL_VALUE); the same touch without it is sent to
// the page's browsing context as the protocol has it.
async function touch(page, x, y) {
    const context = page.mainFrame().browsingContext;
    if (!context)
        return page.touchscreen.tap(x, y);
    await context.performActions([{
        type: 'pointer', id: 'finger', parameters: {pointerType: 'touch'},
        actions: [{type: 'pointerMove', x: Math.round(x), y: Math.round(y)},
                  {type: 'pointerDown', button: 0, width: 1, height: 1, pressure: 0.5},
                  {type: 'pointerUp', button: 0}],
    }]);
}

// The text as a phone's on-screen keyboard gives it: inserted, a character at a time,
// rather than as key presses of a layout.
async function typeInto(page, edit, text) {
    await tap(page, '.setclass-edit', edit);
    await page.keyboard.press('End');
    for (let i = 0; i < 4; ++i)
        await page.keyboard.press('Backspace');
    for (const character of text)
        await page.keyboard.sendCharacter(character);
}

// The memo's lines once it holds a report of eight lines whose third is the one given;
// else what it holds when the time is out.
const report = (page, third) => page.waitForFunction((third) => {
    const lines = document.querySelector('.setclass-memo').value.split('\n');
    return lines.length === 8 && lines[2] === third;
}, {timeout: 5000}, third).catch(() => {}).then(() => page.$eval('.setclass-memo', (e) => e.value.split('\n')));

// What the open dialog shows, measured; null when none opens in time.
async function openDialog(page) {
    const box = await page.waitForSelector('.setclass-dialog', {timeout: 5000}).catch(() => null);
    if (!box)
        return null;
    return page.evaluate(() => {
        const box = document.querySelector('.setclass-dialog').getBoundingClientRect();
        const ok = document.querySelector('.setclass-ok').getBoundingClientRect();
        const message = document.querySelector('.setclass-message');
        return {box: [box.left, box.top, box.right, box.bottom], ok: [ok.width, ok.height],
                text: message.textContent, size: parseFloat(getComputedStyle(message).fontSize),
                okSize: parseFloat(getComputedStyle(document.querySelector('.setclass-ok')).fontSize),
                screen: [innerWidth, innerHeight]};
    });
}

async function dialogFits(page, name, expected) {
    const seen = await openDialog(page);
    if (!check(seen !== null, `${name}: the dialog opens`))
        return;
    const [left, top, right, bottom] = seen.box;
    check(seen.text.includes(expected), `${name}: it says "${expected}" ("${seen.text}")`);
    check(left >= 0 && top >= 0 && right <= seen.screen[0] && bottom <= seen.screen[1],
          `${name}: it stands within the screen (${seen.box.map(Math.round)} in ${seen.screen})`);
    check(seen.size >= 16 && seen.okSize >= 16, `${name}: its text is 16 pixels or more (${seen.size}, ${seen.okSize})`);
    check(seen.ok[0] >= 48 && seen.ok[1] >= 48, `${name}: "OK" is a touch target of 48 pixels (${seen.ok})`);
    await tap(page, '.setclass-ok', 'OK');
    check(await page.waitForFunction(() => !document.querySelector('.setclass-dialog'), {timeout: 5000})
        .then(() => true, () => false), `${name}: "OK" touched closes it`);
}

// The column: every control shown, in the order it stands from the top, with its size,
// text size and whether it stands within the screen.
function column(page) {
    return page.evaluate(() => {
        const shown = (e) => e.checkVisibility();
        const win = document.querySelector('.setclass-window');
        const controls = [...win.querySelectorAll('.setclass-control:not(.setclass-panel), .setclass-item')]
            .filter(shown).map((e) => {
                const box = e.getBoundingClientRect();
                const touched = e.matches('.setclass-button, .setclass-edit, .setclass-memo, .setclass-item');
                const name = e.getAttribute('aria-label') || e.textContent.split('\n')[0] || e.className;
                return {name, top: box.top + scrollY, bottom: box.bottom + scrollY, left: box.left, right: box.right,
                        width: box.width, height: box.height, touched, group: e.matches('.setclass-radiogroup'),
                        size: parseFloat(getComputedStyle(e).fontSize)};
            });
        return {controls, width: innerWidth, scrollWidth: document.documentElement.scrollWidth,
                phone: document.documentElement.classList.contains('setclass-phone')};
    });
}

// The focus stops as Tab reaches them, each with the top of the control it is in.
async function tabTops(page, count) {
    const tops = [];
    for (let i = 0; i < count; ++i) {
        tops.push(await page.evaluate(() => {
            const control = document.activeElement.closest('.setclass-control');
            return control ? [control.getAttribute('aria-label') || control.textContent.split('\n')[0],
                              control.getBoundingClientRect().top + scrollY] : ['none', -1];
        }));
        await page.keyboard.press('Tab');
    }
    return tops;
}

async function visit(name, browser) {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.setViewport(phone);
    await page.goto(`${address}/setclass.html`);
    if (!check(await activated(page), `${name}: the window comes up activated`))
        return;

    const laid = await column(page);
    check(laid.phone, `${name}: at ${laid.width} pixels the window is laid out for the screen`);
    check(laid.scrollWidth <= laid.width, `${name}: nothing is wider than the screen (${laid.scrollWidth})`);
    const outside = laid.controls.filter((c) => c.left < 0 || c.right > laid.width + 0.5);
    check(outside.length === 0, `${name}: every control within the screen (${outside.map((c) => c.name)})`);
    const small = laid.controls.filter((c) => c.size < 16);
    check(small.length === 0, `${name}: every text 16 pixels or more (${small.map((c) => `${c.name} ${c.size}`)})`);
    const targets = laid.controls.filter((c) => c.touched && (c.width < 48 || c.height < 48));
    check(targets.length === 0,
          `${name}: every control one touches is 48 pixels or more (${targets.map((c) => `${c.name} ${c.width}×${c.height}`)})`);
    // One column: no control beside another (the radio group holds its items).
    const outer = laid.controls.filter((c) => !laid.controls.some((g) => g.group && g !== c && g.top <= c.top && c.bottom <= g.bottom));
    const sorted = [...outer].sort((a, b) => a.top - b.top);
    const beside = sorted.filter((c, i) => i > 0 && c.top < sorted[i - 1].bottom - 0.5);
    check(beside.length === 0, `${name}: the controls stand in one column (${beside.map((c) => c.name)})`);

    // The tab order, from the first stop, goes down the column.
    const stops = await page.evaluate(() => [...document.querySelectorAll(
        '.setclass-window .setclass-button, .setclass-window .setclass-edit, .setclass-window .setclass-memo, ' +
        '.setclass-window .setclass-radiogroup')].filter((e) => e.checkVisibility()).length);
    const tops = await tabTops(page, stops);
    const up = tops.filter(([, top], i) => i > 0 && top <= tops[i - 1][1]);
    check(tops.length === stops && up.length === 0,
          `${name}: Tab goes down the column (${tops.map(([n]) => n).join(', ')})`);

    // The default road, by touch.
    await tap(page, '.setclass-item', 'по умолчанию');
    await tap(page, '.setclass-button', 'Выполнить');
    const defaults = await report(page, '100');
    check(defaults[2] === '100' && defaults[5] === '100', `${name}: the default road's report (${defaults})`);

    // The typed road, by touch and the phone's keyboard, and on it both dialogs.
    await tap(page, '.setclass-item', 'введите данные');
    await page.waitForFunction(() => document.querySelector('.setclass-edit').checkVisibility(), {timeout: 5000});
    const typed = await column(page);
    const typedSmall = typed.controls.filter((c) => c.size < 16 || (c.touched && (c.width < 48 || c.height < 48)));
    check(typedSmall.length === 0, `${name}: the entry panel's controls too (${typedSmall.map((c) => c.name)})`);
    check(typed.scrollWidth <= typed.width, `${name}: the entry panel within the screen's width`);
    await tap(page, '.setclass-button', 'Запомнить размерность');
    await dialogFits(page, `${name}, the information dialog`, 'Введите размерность множеств');
    await typeInto(page, 'Размерность 1 множества', 'x');
    await typeInto(page, 'Размерность 2 множества', '1');
    await tap(page, '.setclass-button', 'Запомнить размерность');
    await dialogFits(page, `${name}, the error box`, "'x' is not a valid integer value");
    await typeInto(page, 'Размерность 1 множества', '1');
    await tap(page, '.setclass-button', 'Запомнить размерность');
    await tap(page, '.setclass-button', 'Очистить/Заполнить 1 мн.');
    await typeInto(page, 'Следующий элемент 1 множества', '5');
    await page.keyboard.press('Enter');
    await tap(page, '.setclass-button', 'Очистить/Заполнить 2 мн.');
    await typeInto(page, 'Следующий элемент 2 множества', '7');
    await page.keyboard.press('Enter');
    await tap(page, '.setclass-button', 'Выполнить');
    const typedReport = await report(page, '5');
    check(typedReport[2] === '5' && typedReport[5] === '7', `${name}: the typed road's report (${typedReport})`);
    await tap(page, '.setclass-button', 'Наследник');
    const heir = await page.waitForFunction(() => document.querySelector('.setclass-memo').value.split('\n').length > 8,
                                            {timeout: 5000}).then(() => true, () => false);
    check(heir, `${name}: "Наследник" appends the intersection`);
    check(problems.length === 0, `${name}: no error on the page (${problems})`);

    // At the window's own width the desktop layout stands as it is.
    await page.setViewport({width: 700, height: 740, deviceScaleFactor: 1, isMobile: false, hasTouch: false});
    const frame = await page.waitForFunction(() => !document.documentElement.classList.contains('setclass-phone'),
                                             {timeout: 5000})
        .then(() => page.$eval('.setclass-window', (e) => {
            const box = e.getBoundingClientRect();
            return [box.left, box.top, box.width, box.height];
        }), () => null);
    check(JSON.stringify(frame) === '[85,95,615,381]', `${name}: at 700 pixels the window at 85, 95, 615 × 381 (${frame})`);
    await page.close();
}

for (const [name, start] of [['Chromium', launch], ['Firefox', firefox]]) {
    const started = await start();
    if (!started) {
        console.log(`skipped: ${name}: no browser of it is installed`);
        continue;
    }
    try {
        await visit(name, started.browser);
    } catch (error) {
        check(false, `${name}: ${error.message}`);
    } finally {
        await started.close();
    }
}
server.close();
process.exit(state.failed ? 1 : 0);
