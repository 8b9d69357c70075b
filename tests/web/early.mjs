// SPDX-License-Identifier: MIT
// The window stands before its program has come, as the build wrote it into the page:
// at its place, named for a screen reader, on a phone's screen in its column; the
// program then takes those very elements over, nothing moving. What the user does
// in the window meanwhile is run once the program has come, each click and key once,
// none lost. The page is served with its module held back until the test lets it go,
// so that every early step lands before the program, however busy the machine.
//     node early.mjs <folder with setclass.html>
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, resolve} from 'node:path';
import {activated, centreOf, lack, until, visit} from './visit.mjs';

const folder = resolve(process.argv[2]);
const types = {'.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
               '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.png': 'image/png',
               '.webmanifest': 'application/manifest+json'};

// The page's folder on this machine, its module answered only once let go.
async function holdingServer() {
    let letGo = null;
    let gate = null;
    let asked = 0;
    const hold = () => {
        gate = new Promise((done) => { letGo = done; });
    };
    hold();
    const server = createServer(async (request, response) => {
        asked += 1;
        const path = new URL(request.url, 'http://127.0.0.1').pathname;
        const name = path === '/' ? 'setclass.html' : path.slice(1);
        if (name === 'setclass.wasm')
            await gate;
        try {
            const body = await readFile(join(folder, name));
            response.writeHead(200, {'Content-Type': types[extname(name)] || 'application/octet-stream',
                                     'Cache-Control': 'no-store'});
            response.end(body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    return {
        address: `http://127.0.0.1:${server.address().port}`,
        hold,
        release: () => letGo(),
        // Until it has been asked for nothing new for half a second, three seconds at most:
        // what a browser asks for late in a start (the manifest's icon), which a visit
        // that leaves sooner cuts off and reports.
        quiet: async () => {
            const deadline = Date.now() + 3000;
            let count = asked;
            let since = Date.now();
            while (Date.now() < deadline && Date.now() - since < 500) {
                await new Promise((done) => setTimeout(done, 50));
                if (asked !== count) {
                    count = asked;
                    since = Date.now();
                }
            }
        },
        stop: () => {
            letGo();
            server.closeAllConnections();
            return new Promise((done) => server.close(done));
        },
    };
}

// Every control's box, as it stands in the page: on a phone, the report the program
// writes scrolls the memo into view, which moves nothing in the page.
const boxes = (tab) => tab.evaluate(() => [...document.querySelectorAll('.setclass-window, .setclass-control, ' +
                                                                       '.setclass-item')]
    .map((e) => {
        const box = e.getBoundingClientRect();
        // One not shown has no box, nowhere.
        const [x, y] = e.checkVisibility() ? [scrollX, scrollY] : [0, 0];
        return `${e.id} ${[box.left + x, box.top + y, box.width, box.height].map(Math.round)}`;
    }));
const memo = (tab) => tab.evaluate(() => document.querySelector('.setclass-memo').value);
// How many of the events the program has taken came from the element with that id.
const taken = (tab, id) => tab.evaluate((id) => window.setclassTaken
    .filter((number) => number === document.getElementById(id).setclassId).length, id);
const focused = (tab) => tab.evaluate(() => document.activeElement.getAttribute('aria-label')
                                      || document.activeElement.textContent);
const clickText = async (tab, selector, text) => {
    const [x, y] = await centreOf(tab, selector, text);
    await tab.click(x, y);
};

// What the user does before the program has come, then what the window shows once it
// has, and a last step after it, which the window takes only once it has handled
// everything before it.
const rows = [
    {name: 'clicks on a choice, "Выполнить" and "Наследник"',
     early: async (tab) => {
         await clickText(tab, '.setclass-item', 'по умолчанию');
         await clickText(tab, '.setclass-button', 'Выполнить');
         await clickText(tab, '.setclass-button', 'Наследник');
     },
     late: (tab) => clickText(tab, '.setclass-button', 'Наследник'),
     // The report of {100} twice with their union, the intersection early, and again late.
     lines: [' 1 множество: ', ' Кол-во элементов 1 множества: 1', '100', ' 2 множество: ',
             ' Кол-во элементов 2 множества: 1', '100', ' Объединение : ', '100', 'Пересечение:', '100',
             'Пересечение:', '100'],
     once: [['setclass-Form1-Button1', 1], ['setclass-Form1-Button3', 2], ['setclass-Form1-RadioGroup1', 1]]},
    {name: 'Tab three times from nowhere and Enter',
     early: async (tab) => {
         for (let i = 0; i < 3; ++i)
             await tab.press('Tab');
         await tab.press('Enter');
     },
     late: (tab) => tab.press('Enter'),
     lines: ['Пересечение:', 'Пересечение:'],
     focus: 'Наследник',
     once: [['setclass-Form1-Button3', 2]]},
];

await visit({serving: false}, async (tab, test) => {
    const check = test.check;
    const served = await holdingServer();
    try {
        const phones = tab.page && !lack.touch ? [false, true] : [false];
        if (phones.length === 1)
            test.skip('the window in its column on a phone before the program has come', lack.touch);
        for (const phone of phones) {
            const at = phone ? 'on a phone' : 'at the window\'s width';
            // Puppeteer loads the page again where a viewport becomes a phone's: a blank one.
            if (phone)
                await tab.goto('about:blank');
            if (phone)
                await tab.page.setViewport({width: 360, height: 740, deviceScaleFactor: 2, isMobile: true,
                                            hasTouch: true});
            for (const row of rows) {
                served.hold();
                await tab.goto(`${served.address}/setclass.html`);
                const before = await tab.evaluate(() => ({
                    shown: [...document.querySelectorAll('.setclass-window')].filter((e) => e.checkVisibility()).length,
                    echo: document.querySelector('.setclass-statictext').textContent,
                    phone: document.documentElement.classList.contains('setclass-phone'),
                    frame: (() => {
                        const box = document.querySelector('.setclass-window').getBoundingClientRect();
                        return [box.left, box.top, box.width, box.height];
                    })(),
                }));
                check(before.shown === 1 && before.echo === 'St', `${row.name}, ${at}: the window stands before ` +
                      `the program has come (${before.shown} shown, the echo "${before.echo}")`);
                check(phone ? before.phone : JSON.stringify(before.frame) === '[85,95,615,381]',
                      `${row.name}, ${at}: ` + (phone ? 'laid out for the screen' : `at its place (${before.frame})`));
                if (!row.focus && !phone && lack.names) {
                    test.skip('the names a screen reader says before the program has come', lack.names);
                } else if (!row.focus && !phone) {
                    const nodes = tab.accessibility ? await tab.accessibility()
                                                    : await tab.roles('[role], button, input, textarea');
                    for (const [role, name] of [['main', 'Класс множество'], ['button', 'Выполнить'],
                                                ['radio', 'по умолчанию'], ['textbox', 'Результат']])
                        check(nodes.some((node) => node.role === role && node.name === name),
                              `before the program has come, a ${role} named "${name}"`);
                }
                const laid = await boxes(tab);
                // Each event the program takes, by the element it came from; the program's
                // script has run, its module not yet come.
                await tab.evaluate(() => {
                    window.setclassTaken = [];
                    const take = SetclassPage.take;
                    SetclassPage.take = function () {
                        const event = take.call(this);
                        if (event)
                            window.setclassTaken.push(event.element);
                        return event;
                    };
                    window.setclassFirstInput = 0;
                    for (const type of ['click', 'keydown'])
                        addEventListener(type, (event) => {
                            window.setclassFirstInput ||= event.timeStamp;
                        }, true);
                });
                await row.early(tab);
                const early = await tab.evaluate(() => [document.querySelector('.setclass-memo').value,
                                                        document.querySelector('.setclass-statictext').textContent,
                                                        Math.round(window.setclassFirstInput)]);
                check(early[0] === '' && early[1] === 'St', `${row.name}, ${at}: nothing has run before the ` +
                      `program has come (first input ${early[2]} ms after the page was asked for)`);
                served.release();
                check(await activated(tab), `${row.name}, ${at}: the program starts once its module comes`);
                const after = await boxes(tab);
                const moved = after.filter((box, i) => box !== laid[i]);
                check(moved.length === 0 && after.length === laid.length,
                      `${row.name}, ${at}: the program takes the window over, nothing moving ` +
                      `(${moved.join('; ')})`);
                await row.late(tab);
                const shown = await until(tab, (count) => {
                    const lines = document.querySelector('.setclass-memo').value.split('\n');
                    return lines.length >= count && lines;
                }, [row.lines.length], 10000) || (await memo(tab)).split('\n');
                check(JSON.stringify(shown) === JSON.stringify(row.lines),
                      `${row.name}, ${at}: each ran once, none lost (${JSON.stringify(shown)})`);
                for (const [id, count] of row.once) {
                    const times = await taken(tab, id);
                    check(times === count, `${row.name}, ${at}: the program took ${count} from ${id} (${times})`);
                }
                if (row.focus)
                    check(await focused(tab) === row.focus,
                          `${row.name}, ${at}: the keys moved the focus as pressed (${await focused(tab)})`);
                await served.quiet();
            }
        }
    } finally {
        await served.stop();
    }
});
