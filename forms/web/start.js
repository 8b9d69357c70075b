// SPDX-License-Identifier: MIT
// The page's first script, before the program's, written into the page by the build
// (inline.cmake): it fetches and compiles the module while the rest of the page still
// loads, lays the window out for a narrow screen from the first paint on, holds what
// the user does in the window until the program has taken it over, says in one
// sentence why the program did not start where it cannot, and, once the page has
// loaded, has its files kept for a visit without the server.
'use strict';
(function () {
    const page = 'setclass.html';
    const script = 'setclass.js';
    const module = 'setclass.wasm';

    const root = document.documentElement;
    // The window the build wrote into the page stands where a script runs: without one
    // it could do nothing (setclass.css).
    root.classList.remove('setclass-unscripted');
    // Below the window's width, its controls in one column (setclass.css), as the
    // program lays it out once it has come.
    const narrow = window.matchMedia(`(width < ${Number(root.dataset.setclassNarrow)}px)`);
    const follow = () => root.classList.toggle('setclass-phone', narrow.matches);
    narrow.addEventListener('change', follow);
    follow();

    // What the user does in the window before the program has taken it over is held
    // here, in order, and handed to the page's own listeners once it has (page.js,
    // replay): stopped before they see it, so that each click or key runs once. A
    // click and a choice happen as they do (a button pressed, an item checked); a key
    // the window handles itself and a typed character wait for the program.
    const held = [];
    const inWindow = (target) => target instanceof Element && target.closest('.setclass-window') !== null;
    const keyOf = (event) => event.key && event.key !== 'Unidentified' ? event.key
                           : event.code === 'NumpadEnter' ? 'Enter' : event.code;
    const plain = (event) => !event.ctrlKey && !event.altKey && !event.metaKey;
    function keeps(event) {
        const target = event.target;
        // Tab from nowhere comes into the window; once a key is held, where the focus
        // stands is the program's to say, and the keys after it wait too.
        if (!inWindow(target)) {
            const key = event.type === 'keydown' ? keyOf(event) : '';
            return plain(event) && (key === 'Tab' || held.length > 0 && (key === 'Enter' || key.startsWith('Arrow')));
        }
        switch (event.type) {
        case 'click':
            return target.closest('button') !== null;
        case 'change':
            return target.matches('input[type=radio]');
        case 'keydown': {
            const key = keyOf(event);
            return key === 'Tab' ? plain(event)
                 : key === 'Enter' ? target.matches('button, input[type=text]')
                 : key.startsWith('Arrow') && target.matches('input[type=radio]') && plain(event);
        }
        case 'beforeinput':
            return target.matches('input[type=text]')
                && (event.inputType === 'insertText' || event.inputType === 'insertFromPaste');
        }
        return false;
    }
    function hold(event) {
        if (!keeps(event))
            return;
        event.stopImmediatePropagation();
        const record = {type: event.type, target: event.target, focused: document.activeElement};
        if (event.type === 'click') {
            record.target = event.target.closest('button');
        } else if (event.type === 'keydown') {
            event.preventDefault();
            for (const name of ['key', 'code', 'shiftKey', 'ctrlKey', 'altKey', 'metaKey', 'repeat'])
                record[name] = event[name];
        } else if (event.type === 'beforeinput') {
            event.preventDefault();
            const text = typeof event.data === 'string' ? event.data
                       : event.dataTransfer ? event.dataTransfer.getData('text/plain') : '';
            // A single-line edit takes only the first line of a paste.
            record.type = event.inputType === 'insertText' ? 'text' : 'paste';
            record.data = event.inputType === 'insertText' ? text : text.split(/[\r\n]/)[0];
        }
        held.push(record);
    }
    const refuseDrop = (event) => {
        if (inWindow(event.target))
            event.preventDefault();
    };
    const holding = ['click', 'change', 'keydown', 'beforeinput'];
    for (const type of holding)
        document.addEventListener(type, hold, true);
    document.addEventListener('drop', refuseDrop, true);
    // What was held, given to the program, which takes the window's input from then on.
    function release() {
        for (const type of holding)
            document.removeEventListener(type, hold, true);
        document.removeEventListener('drop', refuseDrop, true);
        return held.splice(0);
    }

    // Each reason once, in the page's own words: what happened and what to do.
    function fail(sentence) {
        const show = () => {
            if (document.querySelector('.setclass-failed'))
                return;
            // The window the build wrote can do nothing without its program.
            release();
            for (const win of document.querySelectorAll('.setclass-window'))
                win.remove();
            // The page's one content, its heading.
            const line = document.createElement('main');
            line.className = 'setclass-failed';
            const heading = document.createElement('h1');
            heading.textContent = sentence;
            line.appendChild(heading);
            document.body.appendChild(line);
        };
        // Once the whole page is there: the window after the body's start too.
        if (document.readyState === 'loading')
            document.addEventListener('DOMContentLoaded', show);
        else
            show();
    }
    const missing = (name) => `Программа не запустилась: на сервере нет файла ${name} — положите его в папку ` +
        `страницы рядом с ${page}.`;
    const unloaded = (name) => `Программа не запустилась: файл ${name} не загрузился — проверьте, что сервер ` +
        'работает, и обновите страницу.';

    // A page opened from the disk may not fetch its module: the browser allows that
    // only from a web server.
    if (location.protocol === 'file:') {
        fail('Программа не запустилась, потому что страница открыта как файл: откройте её через веб-сервер, ' +
             'раздающий её папку.');
        self.setclassStart = {module: new Promise(() => {}), failed: () => {}};
        return;
    }

    class LoadError extends Error {}
    const failed = (error) => fail(error instanceof LoadError ? error.message : unloaded(module));
    const compiled = fetch(module, {credentials: 'same-origin'}).then((response) => {
        if (!response.ok)
            throw new LoadError(response.status === 404 ? missing(module) : unloaded(module));
        // A server that sends the module under another type, or a browser that cannot
        // compile it as it comes, still has it whole.
        const whole = () => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
        if (typeof WebAssembly.compileStreaming !== 'function')
            return whole();
        const copy = response.clone();
        return WebAssembly.compileStreaming(copy).catch(whole);
    });
    compiled.catch(failed);

    // The manifest, which only the browser's offer to install the page reads, fetched
    // once the window stands on the page.
    function activated() {
        if (document.querySelector('link[rel="manifest"]'))
            return;
        const manifest = document.createElement('link');
        manifest.rel = 'manifest';
        manifest.href = 'setclass.webmanifest';
        document.head.appendChild(manifest);
    }

    // The program's script takes the compiled module from here, and what was held,
    // and says here when its window first stands on the page.
    self.setclassStart = {module: compiled, failed: failed, activated: activated, release: release};

    window.addEventListener('error', (event) => {
        const target = event.target;
        if (target instanceof HTMLScriptElement && target.src.endsWith('/' + script))
            fail(missing(script));
    }, true);

    if ('serviceWorker' in navigator) {
        window.addEventListener('load', () => {
            // Nothing to keep of a page whose program did not start.
            if (document.querySelector('.setclass-failed'))
                return;
            // A worker already there is asked for a new build at once, so that one
            // installs during this visit: the browser would look only seconds later,
            // and a short visit would leave the old build for the next start without
            // the server.
            navigator.serviceWorker.register('offline.js')
                .then((registration) => registration.active && registration.update())
                .then(() => performance.mark('setclass-offline-checked'), () => {
                    // Without the worker the page still works, only not without the server.
                });
        });
    }
})();
