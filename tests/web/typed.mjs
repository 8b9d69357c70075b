// SPDX-License-Identifier: MIT
// The typed road on a phone, as the README tells it, by touch and the phone's keyboard:
// a viewport 360 × 740 with touch input, in the engine the environment names. Each next
// control stands on the screen once the one before is done, without the test scrolling,
// and below it in the column: choosing "введите данные" brings the entry into view, the
// sizes 1 then 2, each set's button, its field under a label one can see and its echo
// together, then "Выполнить" and the report in the memo. With the entry shown, Tab goes
// down the column too. An engine that emulates no phone (WebKitGTK over classic
// WebDriver) takes the road as narrow as its window goes, with clicks and key presses,
// and says so.
//     node typed.mjs <folder with setclass.html>
import {activated, framesDrawn, lack, touch, until, visit, waitFor} from './visit.mjs';

const phone = {width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

await visit({touch: !lack.touch}, async (tab, test, served) => {
const check = test.check;
const page = tab.page;
if (lack.touch)
    test.skip('the typed road by touch on a phone\'s screen; taken as narrow as the window goes, with clicks', lack.touch);
const tap = (x, y) => lack.touch ? tab.click(x, y) : touch(tab, x, y);
// As a phone's on-screen keyboard gives it, a character at a time, where the engine can.
const typed = async (text) => {
    if (lack.touch)
        return tab.type(text);
    for (const character of text)
        await page.keyboard.sendCharacter(character);
};

// The road, step by step: what to find (a selector and its text or spoken name), then
// what to do there. A field's label is the text the column shows right above it.
const road = [
    {step: 'choose "введите данные"', selector: '.setclass-item', text: 'введите данные', tap: true},
    {step: 'the entry, brought to the top of the screen', selector: '.setclass-label', text: 'Введите размерность',
     top: true},
    {step: 'the size of set 1', selector: '.setclass-edit', text: 'Размерность 1 множества', label: '1 множ.', type: '1'},
    {step: 'the size of set 2', selector: '.setclass-edit', text: 'Размерность 2 множества', label: '2 множ.', type: '1'},
    {step: 'press "Запомнить размерность"', selector: '.setclass-button', text: 'Запомнить размерность', tap: true},
    {step: 'press "Очистить/Заполнить 1 мн."', selector: '.setclass-button', text: 'Очистить/Заполнить 1 мн.', tap: true},
    {step: 'an element of set 1', selector: '.setclass-edit', text: 'Следующий элемент 1 множества',
     label: 'Следующий элемент 1 множества', type: '5', enter: true},
    {step: 'the echo of set 1', selector: '.setclass-statictext', text: '5'},
    {step: 'press "Очистить/Заполнить 2 мн."', selector: '.setclass-button', text: 'Очистить/Заполнить 2 мн.', tap: true},
    {step: 'an element of set 2', selector: '.setclass-edit', text: 'Следующий элемент 2 множества',
     label: 'Следующий элемент 2 множества', type: '7', enter: true},
    {step: 'the echo of set 2', selector: '.setclass-statictext', text: '7'},
    {step: 'press "Выполнить"', selector: '.setclass-button', text: 'Выполнить', tap: true},
    {step: 'the report', selector: '.setclass-memo', text: 'Результат', lines: 9},
];

// Where the element of the step stands now, in the screen's pixels, with the text
// the column shows right above it; null while there is none shown.
const where = (selector, text) => tab.evaluate((selector, text) => {
    const found = [...document.querySelectorAll(selector)].find((e) => e.checkVisibility()
        && (e.textContent === text || e.getAttribute('aria-label') === text));
    if (!found)
        return null;
    const box = found.getBoundingClientRect();
    // The nearest text shown above it.
    const texts = [...document.querySelectorAll('.setclass-window .setclass-label, .setclass-window .setclass-fieldname')]
        .filter((e) => e.checkVisibility()).map((e) => [e.textContent, e.getBoundingClientRect()])
        .filter(([, b]) => b.bottom <= box.top + 0.5).sort(([, a], [, b]) => b.bottom - a.bottom);
    return {top: box.top, bottom: box.bottom, pageTop: box.top + scrollY, pageBottom: box.bottom + scrollY,
            x: box.left + box.width / 2, y: box.top + box.height / 2, screen: innerHeight,
            label: texts.length && box.top - texts[0][1].bottom <= 12 ? texts[0][0] : ''};
}, selector, text);

if (lack.touch)
    await tab.resize(phone.width, phone.height);
else
    await page.setViewport(phone);
await tab.goto(`${served.address}/setclass.html`);
if (!check(await activated(tab), 'the window comes up activated'))
    return;
const screen = await tab.evaluate(() => [innerWidth, innerHeight, document.documentElement.classList.contains('setclass-phone')]);
// WebKitGTK's window goes no narrower than its toolkit lets it (447 pixels here): the
// column stands there all the same.
if (!check(screen[2] && (lack.touch || screen[0] === phone.width),
           `the page is laid out for a phone's screen (${screen[0]} × ${screen[1]})`))
    return;

let before = null;
for (const step of road) {
    // What the step before did may still be arriving: the element waited for, shown,
    // where it is to come to the top of the screen there (within the column's margin),
    // a memo with its report written.
    const at = await until(tab, (selector, text, top, lines) => [...document.querySelectorAll(selector)]
        .some((e) => e.checkVisibility() && (e.textContent === text || e.getAttribute('aria-label') === text)
              && (!top || Math.abs(e.getBoundingClientRect().top - 12) < 1)
              && (!lines || e.value.split('\n').length === lines)),
    [step.selector, step.text, Boolean(step.top), step.lines || 0]) && await framesDrawn(tab)
        && await where(step.selector, step.text);
    if (!check(at, `${step.step}: it is shown` + (step.top ? ', at the top of the screen' : '')))
        return;
    check(at.top >= 0 && at.bottom <= at.screen,
          `${step.step}: it stands on the screen (${Math.round(at.top)} to ${Math.round(at.bottom)} of ${at.screen})`);
    // Below in the page, whatever the screen scrolled meanwhile.
    if (before)
        check(at.pageTop >= before.pageBottom - 0.5, `${step.step}: it stands below "${before.text}" in the column `
              + `(${Math.round(at.pageTop)} against ${Math.round(before.pageBottom)})`);
    if (step.label)
        check(at.label === step.label, `${step.step}: the label above it says "${step.label}" ("${at.label}")`);
    if (step.tap || step.type)
        await tap(at.x, at.y);
    if (step.type) {
        await waitFor(tab, `${step.step}: the field focused`, (text) => document.activeElement
            && document.activeElement.getAttribute('aria-label') === text, [step.text]);
        await typed(step.type);
        if (step.enter)
            await tab.press('Enter');
    }
    // The element, measured again once its step is done: the one after comes below it as it stands.
    before = {...(await where(step.selector, step.text) || at), text: step.text};
}

const report = await until(tab, () => {
    const lines = document.querySelector('.setclass-memo').value.split('\n');
    // Both sets, one element each, then their union; the last line padded (page.js).
    return lines.length === 9 && lines[2] === '5' && lines[5] === '7' && lines[7] === '5'
        && lines[8].trim() === '7' && lines;
});
check(report, `the memo holds the typed road's report (${report
    || await tab.evaluate(() => document.querySelector('.setclass-memo').value.split('\n'))})`);

// Tab from the first stop, the entry shown: each stop below the one before.
const stops = await tab.evaluate(() => {
    const all = [...document.querySelectorAll('.setclass-window .setclass-button, .setclass-window .setclass-edit, '
                                              + '.setclass-window .setclass-memo, .setclass-window .setclass-radiogroup')]
        .filter((e) => e.checkVisibility());
    // The first, the radio group, has the focus in its chosen item.
    const group = document.querySelector('.setclass-window .setclass-radiogroup');
    (group.querySelector('input:checked') || group.querySelector('input')).focus();
    return all.length;
});
const tops = [];
for (let i = 0; i < stops; ++i) {
    tops.push(await tab.evaluate(() => {
        const control = document.activeElement.closest('.setclass-control');
        return control ? [control.getAttribute('aria-label') || control.textContent.split('\n')[0],
                          control.getBoundingClientRect().top + scrollY] : ['none', -1];
    }));
    await tab.press('Tab');
}
const up = tops.filter(([, top], i) => i > 0 && top <= tops[i - 1][1]);
check(up.length === 0, `with the entry shown, Tab goes down the column (${tops.map(([n]) => n).join(', ')})`);
});
