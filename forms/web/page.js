// SPDX-License-Identifier: MIT
// The page's side of the window library: the elements of the windows, the queue
// of what the user did, and the dialogs. Nothing here calls into the program: a
// listener only records what happened, and the program's event loop takes the
// records one by one, so that a handler waiting in a dialog is never entered twice.
var SetclassPage = (function () {
    'use strict';

    let Kind = null; // the program's numbers for what is recorded, told at its start
    const elements = [null]; // by number; 0 is none
    const queue = [];
    let wake = null;
    let dialog = null; // the overlay of the open dialog
    let out = '';
    let inserting = false; // the program's own insertions are no typing
    let windowFaces = ''; // the window's faces, for what the page shows beside it
    let keyedSinceAnnouncement = false; // a key went down since the last announcement
    // Keys in a quick run, each less than this many milliseconds after the one before:
    // what they have the program announce is held until they pause.
    const quickKeys = 500;
    let lastKeyAt = -Infinity;
    let keysQuick = false;
    let held = null; // the announcement held, with its timer
    const scriptName = (document.currentScript && document.currentScript.src) || '';

    function behindDialog(kind, element) {
        return dialog && kind !== Kind.Wake && elements[element] && elements[element].closest('[inert]');
    }

    function push(kind, element, code) {
        // While a dialog is open, nothing behind it is recorded, whatever reached it.
        if (behindDialog(kind, element))
            return;
        queue.push({kind: kind, element: element, code: code || 0});
        if (wake) {
            const resume = wake;
            wake = null;
            resume(1);
        }
    }

    function add(element) {
        elements.push(element);
        element.setclassId = elements.length - 1;
        return element.setclassId;
    }

    // The window the build wrote into the page, not yet the program's.
    function untaken(id) {
        return [...document.querySelectorAll('.setclass-window')].find((win) => win.id === id && !win.setclassId);
    }

    function numberOf(element) {
        for (; element; element = element.parentElement) {
            if (element.setclassId)
                return element.setclassId;
        }
        return 0;
    }

    // Whether the page shows the element, read from the hidden flags of the element and
    // of those it stands in, the one thing that hides a control here: checkVisibility
    // would ask the browser for the style of each, on the page just built the first time.
    function shown(element) {
        return element.isConnected && !element.closest('[hidden]');
    }

    // In the face the element is drawn in.
    let canvas = null;
    function textWidth(text, element) {
        canvas = canvas || document.createElement('canvas');
        const context = canvas.getContext('2d');
        const style = getComputedStyle(element);
        context.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        return Math.ceil(context.measureText(text).width);
    }

    function laidOutForPhone() {
        return document.documentElement.classList.contains('setclass-phone');
    }

    // Where the element stands in the phone's column (Markup.cpp).
    function columnPlace(element) {
        return parseInt(getComputedStyle(element).order, 10) || 0;
    }

    // The focus stops of a window in the design's order, those in view only; on the
    // phone in the column's, so that Tab goes down it.
    function stops(win) {
        const list = win.setclassStops.map((n) => elements[n]).filter(shown);
        if (laidOutForPhone())
            list.sort((a, b) => columnPlace(a) - columnPlace(b));
        return list;
    }

    // On the phone the column runs on below the screen, and what the program brings up
    // there would change nothing the user sees: a panel shown comes to the top of the
    // screen, so that what it holds and what follows it show, as much as fits; a memo
    // written comes into view where it is not, as near as it comes in, so that the
    // button above it stays. On the desktop all of it stands in view.
    function reveal(element, block) {
        if (!laidOutForPhone())
            return;
        const box = element.getBoundingClientRect();
        if (block === 'nearest' && box.top >= 0 && box.bottom <= window.innerHeight)
            return;
        element.scrollIntoView({block});
    }

    function focusStop(element) {
        if (element.setclassItems) {
            const items = element.setclassItems;
            (items.find((item) => item.checked) || items[0]).focus();
        } else {
            element.focus();
        }
    }

    function moveFocus(win, back) {
        const list = stops(win);
        if (list.length === 0)
            return;
        const now = elements[numberOf(document.activeElement)];
        let at = list.indexOf(now);
        at = at < 0 ? (back ? list.length - 1 : 0) : (at + (back ? list.length - 1 : 1)) % list.length;
        focusStop(list[at]);
    }

    // The key by what it is, by its place on the keyboard where the browser does not
    // say: WebKitGTK gives Shift+Tab as key "Unidentified" with code "Tab".
    const keyByCode = {Tab: 'Tab', Enter: 'Enter', NumpadEnter: 'Enter', Space: ' ', Escape: 'Escape',
                       ArrowUp: 'ArrowUp', ArrowDown: 'ArrowDown', ArrowLeft: 'ArrowLeft', ArrowRight: 'ArrowRight'};
    function keyOf(event) {
        return event.key && event.key !== 'Unidentified' ? event.key : keyByCode[event.code] || event.key;
    }

    // Below the window's width, where the window would not fit at its place, the window
    // is laid out for the screen (setclass.css, "setclass-phone"): its controls in one
    // column in reading order, as its style orders them (Markup.cpp).
    function followScreen(width) {
        const narrow = window.matchMedia(`(width < ${width}px)`);
        const follow = () => document.documentElement.classList.toggle('setclass-phone', narrow.matches);
        narrow.addEventListener('change', follow);
        follow();
    }

    function plain(event) {
        return !event.ctrlKey && !event.altKey && !event.metaKey;
    }

    // The keys a window handles itself, as the designed platform does: Tab in the
    // design's order and round, Enter on a button, the arrows in a radio group, and
    // Enter in an edit, which reaches its key handler and nothing else.
    function windowKey(win, event) {
        const target = event.target;
        const owner = elements[numberOf(target)];
        const key = keyOf(event);
        if (key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) {
            event.preventDefault();
            moveFocus(win, event.shiftKey);
            return;
        }
        if (!owner)
            return;
        if (owner.setclassKind === 'button' && key === 'Enter') {
            event.preventDefault();
            if (plain(event) && !event.shiftKey && !event.repeat)
                push(Kind.Click, owner.setclassId);
            return;
        }
        if (owner.setclassItems && plain(event)) {
            const step = {ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1}[key];
            if (!step)
                return;
            event.preventDefault();
            const items = owner.setclassItems;
            const from = items.indexOf(target);
            const to = ((from < 0 ? 0 : from) + step + items.length) % items.length;
            items[to].focus();
            if (!items[to].checked) {
                items[to].checked = true;
                push(Kind.Select, owner.setclassId);
            }
            return;
        }
        if (owner.setclassKind === 'edit' && key === 'Enter') {
            event.preventDefault();
            // Enter types 13, Ctrl+Enter 10, Alt+Enter nothing; Shift changes nothing.
            const code = event.altKey || event.metaKey ? 0 : event.ctrlKey ? 10 : 13;
            if (code && owner.setclassKeyHook)
                push(Kind.Key, owner.setclassId, code);
        }
    }

    function insertText(element, text) {
        if (element.readOnly || text === '')
            return;
        inserting = true;
        // Inserted as typing is, so that the edit's own undo takes it back.
        if (document.activeElement !== element || !document.execCommand('insertText', false, text))
            element.setRangeText(text, element.selectionStart, element.selectionEnd, 'end');
        inserting = false;
    }

    // What the user did in the window before the program had taken it over, held by
    // the page's first script (start.js), in order: each given again to the page's own
    // listeners as it would have reached them, from where the focus stood at the first;
    // a click focuses what it clicks, a key goes where the focus is then, and a typed
    // character goes to its edit as the browser would have put it in where no key
    // handler takes it first.
    function replay(held) {
        if (held.length) {
            const first = held[0].focused;
            if (first && first !== document.body && first.isConnected)
                first.focus();
            else if (document.activeElement)
                document.activeElement.blur();
        }
        for (const record of held) {
            const target = record.target;
            if (!target.isConnected)
                continue;
            switch (record.type) {
            case 'click':
                target.focus();
                target.click();
                break;
            case 'change':
                target.focus();
                target.dispatchEvent(new Event('change', {bubbles: true}));
                break;
            case 'keydown':
                (document.activeElement || document.body).dispatchEvent(new KeyboardEvent('keydown', {
                    key: record.key, code: record.code, shiftKey: record.shiftKey, ctrlKey: record.ctrlKey,
                    altKey: record.altKey, metaKey: record.metaKey, repeat: record.repeat,
                    bubbles: true, cancelable: true}));
                break;
            case 'text':
                if (target.dispatchEvent(new InputEvent('beforeinput', {inputType: 'insertText', data: record.data,
                                                                        bubbles: true, cancelable: true})))
                    insertText(target, record.data);
                break;
            case 'paste':
                insertText(target, record.data);
                break;
            }
        }
    }

    // A single-line edit takes only the first line of what is pasted into it. The
    // browser pastes, its line breaks made spaces; what came after the first line
    // then goes again, and one undo takes back the whole paste, as it put it in.
    function keepFirstLine(element) {
        let start = 0;
        let firstLine = null; // of a paste with more than one line
        let trimmed = false; // the last step was that cut
        let undone = false; // an undo just took back both
        element.addEventListener('beforeinput', (event) => {
            if (event.inputType !== 'historyUndo')
                trimmed = false;
            if (event.inputType !== 'historyRedo')
                undone = false;
            if (event.inputType === 'insertFromPaste') {
                const text = typeof event.data === 'string' ? event.data
                           : event.dataTransfer ? event.dataTransfer.getData('text/plain') : '';
                const line = text.split(/[\r\n]/)[0];
                start = element.selectionStart;
                firstLine = line !== text ? line : null;
            }
        });
        element.addEventListener('input', (event) => {
            if (event.inputType === 'historyUndo' && trimmed) {
                trimmed = false;
                document.execCommand('undo');
                undone = true;
            } else if (event.inputType === 'historyRedo' && undone) {
                undone = false;
                document.execCommand('redo');
                trimmed = true;
            } else if (event.inputType === 'insertFromPaste' && firstLine !== null) {
                const end = element.selectionEnd;
                const cut = start + firstLine.length;
                firstLine = null;
                if (end > cut) {
                    element.setSelectionRange(cut, end);
                    document.execCommand('delete');
                    trimmed = true;
                }
            }
        });
    }

    function takeEdit(element) {
        element.addEventListener('beforeinput', (event) => {
            if (inserting || !element.setclassKeyHook || event.inputType !== 'insertText' || !event.data)
                return;
            // The key handler sees each character before the edit takes it.
            event.preventDefault();
            for (let i = 0; i < event.data.length; ++i)
                push(Kind.Key, element.setclassId, event.data.charCodeAt(i));
        });
        keepFirstLine(element);
        element.addEventListener('drop', (event) => event.preventDefault());
    }

    function takeRadioGroup(element) {
        element.setclassItems = [...element.querySelectorAll('.setclass-item input')];
        for (const radio of element.setclassItems)
            radio.addEventListener('change', () => {
                if (radio.checked)
                    push(Kind.Select, element.setclassId);
            });
    }

    // The dialogs and the last line stand beside the window, in its faces too.
    function useWindowFaces() {
        const root = document.documentElement;
        if (windowFaces && root.style.getPropertyValue('--setclass-faces') !== windowFaces)
            root.style.setProperty('--setclass-faces', windowFaces);
    }

    function stopIcon() {
        const icon = document.createElement('span');
        icon.className = 'setclass-stop';
        icon.setAttribute('aria-hidden', 'true');
        icon.textContent = '\u00d7';
        return icon;
    }

    // What a screen reader is told and the eye is not: the kind of a dialog, an
    // announcement.
    function unseen(text) {
        const element = document.createElement('span');
        element.className = 'setclass-unseen';
        element.textContent = text;
        return element;
    }

    // Not even a click that a script or an assistive technology gives a control behind
    // an open dialog: cancelled, it leaves a radio item as it was.
    document.addEventListener('click', (event) => {
        if (dialog && event.target.closest && event.target.closest('[inert]')) {
            event.preventDefault();
            event.stopPropagation();
        }
    }, true);

    // The window that stands on the page is active again once a dialog closes or the
    // page has the focus back: the program is told each time, as a desktop window's is,
    // and runs its activation handler on the first alone.
    function activateAgain() {
        for (const element of elements) {
            if (element && element.setclassShown && !element.hidden && !element.setclassClosed)
                push(Kind.Activate, element.setclassId);
        }
    }
    window.addEventListener('focus', activateAgain);

    document.addEventListener('keydown', () => {
        const now = performance.now();
        keysQuick = now - lastKeyAt < quickKeys;
        lastKeyAt = now;
        keyedSinceAnnouncement = true;
    }, true);

    function dropHeld() {
        if (held)
            clearTimeout(held.timer);
        held = null;
    }

    function writeAnnouncement(win, text) {
        const region = elements[win].setclassAnnouncement;
        const now = performance.now();
        const said = region.textContent.replace(/^\u00a0|\u00a0$/g, '');
        const news = keyedSinceAnnouncement || now - (region.setclassSaidAt || 0) >= 300;
        keyedSinceAnnouncement = false;
        if (text !== '' && text === said && news)
            region.textContent = region.textContent.startsWith('\u00a0') ? text + '\u00a0' : '\u00a0' + text;
        else if (text !== said)
            region.textContent = text;
        region.setclassSaidAt = now;
    }

    // With the focus nowhere, Tab comes into the window that stands on the page.
    document.addEventListener('keydown', (event) => {
        if (keyOf(event) !== 'Tab' || dialog || numberOf(event.target))
            return;
        const win = elements.find((element) => element && element.setclassStops && shown(element));
        if (win) {
            event.preventDefault();
            moveFocus(win, event.shiftKey);
        }
    });

    return {
        // What the test driver reads the page by, as the page itself does.
        helpers: {numberOf: numberOf, visible: shown, textWidth: textWidth,
                  held: (win) => (held && held.win === win ? held.text : null)},

        useEventKinds: function (kinds) {
            Kind = kinds;
        },

        string: function (pointer, length) {
            let text = '';
            for (let i = 0; i < length; i += 4096)
                text += String.fromCharCode.apply(null, HEAPU16.subarray((pointer >> 1) + i,
                                                                        (pointer >> 1) + Math.min(length, i + 4096)));
            return text;
        },
        // A text for the program: its length now, its characters by copyOut.
        give: function (text) {
            out = text;
            return text.length;
        },
        copyOut: function (pointer) {
            for (let i = 0; i < out.length; ++i)
                HEAPU16[(pointer >> 1) + i] = out.charCodeAt(i);
        },

        pageName: function () {
            const path = decodeURIComponent(location.pathname);
            const name = path.substring(path.lastIndexOf('/') + 1);
            return name !== '' ? name : scriptName.substring(scriptName.lastIndexOf('/') + 1);
        },

        // The window the build wrote into the page, not yet taken over; or none.
        hasWindow: function (id) {
            return untaken(id) !== undefined;
        },
        // A window the page lacks, made from the markup and the style the program
        // gives, hidden until the program shows it.
        insertWindow: function (markup, style) {
            const template = document.createElement('template');
            template.innerHTML = markup;
            const id = template.content.firstElementChild.id + '-style';
            if (!document.getElementById(id)) {
                const sheet = document.createElement('style');
                sheet.id = id;
                sheet.textContent = style;
                document.head.appendChild(sheet);
            }
            document.body.appendChild(template.content);
        },
        // The window's elements as the program's: its keys, its close box, its live
        // region (which stands from the start: one added with its first announcement
        // is a new object to the browser, and Firefox says nothing of what it holds),
        // its faces for the dialogs and the last line too, which are told them as they
        // come (useWindowFaces): told at once, they would have the whole page's style
        // worked out again as the window is taken over.
        takeWindow: function (id, narrowWidth, faces) {
            const win = untaken(id);
            win.setclassStops = [];
            win.setclassTitle = win.querySelector('.setclass-caption').textContent;
            win.setclassAnnouncement = win.querySelector('.setclass-announcement');
            win.addEventListener('keydown', (event) => windowKey(win, event));
            // A click beside the controls leaves the focus where it was, as on the desktop.
            win.addEventListener('mousedown', (event) => {
                if (!event.target.closest('button, input, textarea, label'))
                    event.preventDefault();
            });
            const close = win.querySelector('.setclass-closebox');
            close.addEventListener('mousedown', (event) => event.preventDefault());
            close.addEventListener('click', () => push(Kind.Close, win.setclassId));
            windowFaces = faces;
            followScreen(narrowWidth);
            return add(win);
        },
        // A control of the window, found by its id in it.
        takeControl: function (win, id, kind) {
            const element = elements[win].querySelector('#' + CSS.escape(id));
            element.setclassKind = kind;
            const number = add(element);
            switch (kind) {
            case 'button':
                element.addEventListener('click', () => push(Kind.Click, number));
                break;
            case 'radiogroup':
                takeRadioGroup(element);
                break;
            case 'edit':
                takeEdit(element);
                break;
            case 'memo':
            case 'panel':
            case 'label':
            case 'statictext':
                break;
            }
            return number;
        },

        setStops: function (win, numbers) {
            elements[win].setclassStops = numbers;
        },
        showWindow: function (win) {
            const element = elements[win];
            const first = !element.setclassShown;
            element.hidden = false;
            if (first) {
                element.setclassShown = true;
                // The page is named for the window that stands on it, not for one merely made.
                document.title = element.setclassTitle;
                // Once the page has loaded: a screen reader busy announcing the load
                // would not speak a focus that came before.
                const focusFirst = () => {
                    const list = stops(element);
                    if (list.length && !dialog && numberOf(document.activeElement) === 0)
                        focusStop(list[0]);
                };
                // Raised when the window first stands on the page, before any input:
                // then what the user did in it before the program had come, which
                // may have put the focus somewhere already.
                push(Kind.Activate, win);
                if (typeof setclassStart === 'object' && setclassStart.release)
                    replay(setclassStart.release());
                if (document.readyState === 'complete')
                    focusFirst();
                else
                    window.addEventListener('load', focusFirst, {once: true});
            }
        },
        closeWindow: function (win) {
            elements[win].hidden = true;
            elements[win].setclassClosed = true;
        },
        removeWindow: function (win) {
            elements[win].remove();
        },
        ended: function () {
            useWindowFaces();
            // The page's one content now, with its heading.
            const line = document.createElement('main');
            line.className = 'setclass-ended';
            const heading = document.createElement('h1');
            heading.textContent = 'Программа завершена.';
            line.append(heading, ' ');
            const again = document.createElement('a');
            // Without its fragment, or the link would only scroll the page it is on.
            again.href = location.href.split('#')[0];
            again.textContent = 'Запустить снова';
            line.appendChild(again);
            document.body.appendChild(line);
            again.focus();
        },

        // An edit's text, or a static text's: what the program reads back.
        text: function (number) {
            const element = elements[number];
            return element.setclassKind === 'edit' ? element.value : element.textContent;
        },
        setText: function (number, text) {
            const element = elements[number];
            if (element.setclassKind === 'edit' || element.setclassKind === 'memo')
                element.value = text;
            else
                element.textContent = text;
            element.setclassPadded = false;
        },
        // The report is the program's output: written as a whole, it leaves the
        // memo's undo with nothing of it to take back. Its newest line comes into
        // view, as the caret that the desktop's memo leaves at the end brings it.
        // Orca's Say All in Chromium goes on one character into the line after each
        // one it read, and so passes over a last line of a single character: such a
        // line carries a no-break space after it, which is not seen and not spoken.
        appendLines: function (number, lines) {
            const memo = elements[number];
            const value = memo.setclassPadded && memo.value.endsWith('\u00a0') ? memo.value.slice(0, -1) : memo.value;
            const text = value === '' ? lines : value + '\n' + lines;
            memo.setclassPadded = [...text.substring(text.lastIndexOf('\n') + 1)].length === 1;
            memo.value = memo.setclassPadded ? text + '\u00a0' : text;
            memo.scrollTop = memo.scrollHeight;
            reveal(memo, 'nearest');
        },
        setVisible: function (number, visible) {
            const element = elements[number];
            element.hidden = !visible;
            // A panel stands in the column as what it holds, from the first of it; brought
            // up before the next frame is drawn, once the click that showed it is done:
            // WebKitGTK focuses a radio item after its change, which would scroll the
            // item back into view.
            if (visible && element.setclassKind === 'panel' && laidOutForPhone()) {
                requestAnimationFrame(() => {
                    const held = [...element.querySelectorAll('.setclass-control:not(.setclass-panel), .setclass-fieldname')]
                        .filter(shown).sort((a, b) => columnPlace(a) - columnPlace(b));
                    if (held.length)
                        reveal(held[0], 'start');
                });
            }
        },
        focus: function (number) {
            focusStop(elements[number]);
        },
        itemIndex: function (number) {
            return elements[number].setclassItems.findIndex((item) => item.checked);
        },
        setKeyHook: function (number) {
            elements[number].setclassKeyHook = true;
        },
        insertCharacter: function (number, code) {
            insertText(elements[number], String.fromCharCode(code));
        },

        // The window's polite live region, its whole text replaced by each
        // announcement, so that one not yet spoken gives way to the newer one. The
        // same text again is no news to a browser, and Orca takes it for a duplicate:
        // after a key, or 0.3 s or more after, it comes with a no-break space before or
        // after it, which no reader speaks; sooner, as many quick clicks give, it stays
        // one message. At each key Orca drops what it has not yet said of the page's
        // announcements, and in a quick run of keys it comes to a key's drop late, after
        // what the key had announced: what keys in a quick run announce waits for them
        // to pause, and the last of it is said then, once.
        announce: function (win, text) {
            dropHeld();
            if (keysQuick) {
                held = {win: win, text: text, timer: setTimeout(() => {
                    held = null;
                    writeAnnouncement(win, text);
                }, lastKeyAt + quickKeys - performance.now())};
                return;
            }
            writeAnnouncement(win, text);
        },

        // In the face of the dialogs' text.
        textWidth: function (text) {
            useWindowFaces();
            return textWidth(text, document.querySelector('.setclass-message') || document.body);
        },
        screenWidth: function () {
            return window.innerWidth;
        },

        // The information dialog and the error box: modal to the whole page, centred
        // in it, the focus on its one button and back where it was once it closes.
        openDialog: function (caption, text, stop) {
            useWindowFaces();
            const overlay = document.createElement('div');
            overlay.className = 'setclass-overlay';
            for (const type of ['mousedown', 'mouseup', 'click', 'dblclick', 'contextmenu', 'wheel'])
                overlay.addEventListener(type, (event) => {
                    if (!box.contains(event.target))
                        event.preventDefault();
                    event.stopPropagation();
                });
            const box = document.createElement('div');
            box.className = 'setclass-dialog';
            // Both boxes are dialogs, the error box's kind said in words: Chromium
            // reports an alert dialog as an alert, which Orca reads through on its own
            // before it says the focused OK, so that the box would be heard twice.
            box.setAttribute('role', 'dialog');
            box.setAttribute('aria-modal', 'true');
            const bar = document.createElement('div');
            bar.className = 'setclass-titlebar';
            const title = document.createElement('span');
            title.className = 'setclass-caption';
            title.id = 'setclass-dialog-caption';
            title.textContent = caption;
            bar.appendChild(title);
            box.setAttribute('aria-labelledby', title.id);
            const body = document.createElement('div');
            body.className = 'setclass-dialog-body';
            if (stop)
                body.appendChild(stopIcon());
            // The icon's meaning in words: what kind of dialog this is.
            const kind = unseen(stop ? 'Ошибка' : 'Информация');
            kind.id = 'setclass-dialog-kind';
            body.appendChild(kind);
            const message = document.createElement('div');
            message.className = 'setclass-message';
            message.id = 'setclass-dialog-message';
            message.textContent = text;
            // The error box shows the run-time library's message, which is English.
            if (stop)
                message.lang = 'en';
            box.setAttribute('aria-describedby', kind.id + ' ' + message.id);
            body.appendChild(message);
            const ok = document.createElement('button');
            ok.type = 'button';
            ok.className = 'setclass-ok';
            ok.textContent = 'OK';
            // The focus lands on the button, and Orca says no more than what has the
            // focus there: the dialog it comes into is taken out of its way along with
            // the window behind. So the button's description is the whole dialog, its
            // caption, kind and text, said once with it.
            ok.setAttribute('aria-describedby', title.id + ' ' + kind.id + ' ' + message.id);
            box.appendChild(bar);
            box.appendChild(body);
            box.appendChild(ok);
            overlay.appendChild(box);

            // Everything behind the dialog is out of reach, of the accessibility tree too,
            // until it closes. The attribute, not the property: a browser without inert
            // still refuses, by push and the click listener, what reaches it.
            const behind = [...document.body.children].filter((element) => !element.hasAttribute('inert'));
            const previous = document.activeElement;
            // A dialog takes the place of an announcement not yet spoken: left in its
            // region, it would be said again once the window is back in the tree.
            dropHeld();
            for (const region of document.querySelectorAll('.setclass-announcement'))
                region.textContent = '';
            let closed = false;
            const close = () => {
                if (closed)
                    return;
                closed = true;
                dialog = null;
                for (const element of behind)
                    element.removeAttribute('inert');
                if (previous && previous.isConnected)
                    previous.focus();
                // The dialog stays in the tree, unseen and taking nothing, until the
                // next key or touch: Orca, still busy with its closing, would take the
                // focus back behind it for its own, unspoken, once its OK were gone.
                box.removeAttribute('aria-modal');
                box.classList.remove('setclass-dialog');
                overlay.classList.add('setclass-closing');
                const remove = () => {
                    overlay.remove();
                    clearTimeout(timer);
                    document.removeEventListener('keydown', remove, true);
                    document.removeEventListener('pointerdown', remove, true);
                };
                document.addEventListener('keydown', remove, true);
                document.addEventListener('pointerdown', remove, true);
                const timer = setTimeout(remove, 2000);
                push(Kind.Wake, 0);
                activateAgain();
            };
            ok.addEventListener('click', close);
            overlay.addEventListener('keydown', (event) => {
                // Enter and Escape close it as Space does; Tab stays on its one button.
                const key = keyOf(event);
                if (key === 'Enter' || key === 'Escape') {
                    event.preventDefault();
                    close();
                } else if (key === 'Tab') {
                    event.preventDefault();
                    ok.focus();
                }
            });
            for (const element of behind)
                element.setAttribute('inert', '');
            document.body.appendChild(overlay);
            box.style.left = Math.round((window.innerWidth - box.offsetWidth) / 2) + 'px';
            box.style.top = Math.round((window.innerHeight - box.offsetHeight) / 2) + 'px';
            ok.focus();
            dialog = overlay;
        },
        dialogOpen: function () {
            return dialog !== null;
        },

        hasEvent: function () {
            return queue.length > 0;
        },
        // Resolves with 1 once there is an event, with 0 when the time runs out
        // (never, for a negative time).
        wait: function (milliseconds) {
            if (queue.length)
                return Promise.resolve(1);
            return new Promise((resolve) => {
                let timer = 0;
                wake = (value) => {
                    clearTimeout(timer);
                    resolve(value);
                };
                if (milliseconds >= 0)
                    timer = setTimeout(() => {
                        wake = null;
                        resolve(0);
                    }, milliseconds);
            });
        },
        // What stands behind a dialog opened since it was recorded is not taken either.
        take: function () {
            for (;;) {
                const event = queue.shift();
                if (!event || !behindDialog(event.kind, event.element))
                    return event || null;
            }
        },
    };
})();

// The module that the page's first script has fetched and compiled while the page
// loaded, rather than fetched again once this script runs. A program started without
// that script, as the test programs are, fetches its module itself.
if (typeof setclassStart === 'object' && !Module.instantiateWasm) {
    Module.instantiateWasm = function (imports, receive) {
        // What goes wrong in the program once it runs is not a failed load.
        setclassStart.module
            .then((module) => WebAssembly.instantiate(module, imports).then((instance) => [instance, module]))
            .then(([instance, module]) => receive(instance, module), setclassStart.failed);
        return {};
    };
    // main is started here rather than by the runtime, which takes main's first wait
    // for the page for its end and "exits" there at once: an exception thrown and
    // caught, 1.7 ms of the start in Chromium, to no effect, as the runtime stays.
    // What the runtime would give main, and where an error of main's start goes, is
    // as before.
    Module.noInitialRun = true;
    Module.onRuntimeInitialized = function () {
        const argv = stackAlloc(8);
        HEAP32[argv >> 2] = allocateUTF8OnStack(thisProgram);
        HEAP32[(argv >> 2) + 1] = 0;
        try {
            Module._main(1, argv);
        } catch (error) {
            handleException(error);
        }
    };
}
