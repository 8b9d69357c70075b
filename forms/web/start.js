// SPDX-License-Identifier: MIT
// The page's first script, before the program's, written into the page by the build
// (inline.cmake): it fetches and compiles the module while the rest of the page still
// loads, says in one sentence why the program did not start where it cannot, and,
// once the page has loaded, has its files kept for a visit without the server.
'use strict';
(function () {
    const page = 'setclass.html';
    const script = 'setclass.js';
    const module = 'setclass.wasm';

    // Each reason once, in the page's own words: what happened and what to do.
    function fail(sentence) {
        const show = () => {
            if (document.querySelector('.setclass-failed'))
                return;
            // The page's one content, its heading.
            const line = document.createElement('main');
            line.className = 'setclass-failed';
            const heading = document.createElement('h1');
            heading.textContent = sentence;
            line.appendChild(heading);
            document.body.appendChild(line);
        };
        if (document.body)
            show();
        else
            document.addEventListener('DOMContentLoaded', show);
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

    // The program's script takes the compiled module from here, and says here when
    // its window first stands on the page.
    self.setclassStart = {module: compiled, failed: failed, activated: activated};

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
