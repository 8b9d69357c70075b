// SPDX-License-Identifier: MIT
// The test driver's side of the page, in the test programs only: what it reads of
// the windows and the dialogs as they stand on screen, and the click that tells it
// a dialog stands open. The page keeps its elements to itself; each carries the
// number the program knows it by, so the driver finds them in the document.
var SetclassDriver = (function () {
    'use strict';

    let catcher = 0; // the button of the driver's hidden window
    let places = [];

    function elementOf(number) {
        for (const element of document.querySelectorAll('.setclass-window, .setclass-control')) {
            if (element.setclassId === number)
                return element;
        }
        return null;
    }

    // The page's own helpers, asked for when used: the page's script may run after this one.
    const page = () => SetclassPage.helpers;

    function centre(element) {
        const box = element.getBoundingClientRect();
        return [box.left + box.width / 2, box.top + box.height / 2].map(Math.round);
    }

    // A text's extent is that of its characters as laid out; its room is the element's
    // content box, from where the text starts when something stands before it (a radio
    // item's button).
    function placeOf(element) {
        const text = [...element.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE);
        const range = document.createRange();
        let box = {left: 0, right: 0, top: 0, bottom: 0};
        if (text.length) {
            range.setStartBefore(text[0]);
            range.setEndAfter(text[text.length - 1]);
            box = range.getBoundingClientRect();
        }
        const style = getComputedStyle(element);
        const outer = element.getBoundingClientRect();
        const px = (name) => parseFloat(style[name]) || 0;
        const content = {
            left: outer.left + px('borderLeftWidth') + px('paddingLeft'),
            right: outer.right - px('borderRightWidth') - px('paddingRight'),
            top: outer.top + px('borderTopWidth') + px('paddingTop'),
            bottom: outer.bottom - px('borderBottomWidth') - px('paddingBottom'),
        };
        const start = element.querySelector('input') ? Math.max(content.left, box.left) : content.left;
        // Rounded alike: an element sized to its text gives the text all its room.
        const scale = window.devicePixelRatio || 1;
        return {
            text: text.map((node) => node.textContent).join(''),
            width: Math.round((box.right - box.left) * scale),
            height: Math.round((box.bottom - box.top) * scale),
            roomWidth: Math.round((content.right - start) * scale),
            roomHeight: Math.round((content.bottom - content.top) * scale),
            bold: parseInt(style.fontWeight, 10) >= 600,
        };
    }

    function openDialogBox() {
        return document.querySelector('.setclass-dialog');
    }

    return {
        // Once a dialog stands open, the driver's hidden button is clicked: the
        // program's loop, waiting in the dialog, hands that click to the driver's
        // window as it hands any click to the window it belongs to.
        catchDialogs: function (button) {
            if (!catcher) {
                const open = SetclassPage.openDialog;
                SetclassPage.openDialog = function (...args) {
                    open.apply(this, args);
                    const element = elementOf(catcher);
                    if (element) {
                        // The driver's window stands outside the page the dialog makes inert.
                        element.closest('.setclass-window').removeAttribute('inert');
                        element.click();
                    }
                };
            }
            catcher = button;
        },

        // What a control shows: its caption, or an edit's or a memo's text.
        text: function (number) {
            const element = elementOf(number);
            switch (element.setclassKind) {
            case 'edit':
                return element.value;
            case 'memo':
                // Without the no-break space that a last line of one character carries for
                // a screen reader (page.js), which shows nothing.
                return element.setclassPadded ? element.value.replace(/\u00a0$/, '') : element.value;
            case 'radiogroup':
                return element.querySelector('.setclass-legend').textContent;
            case 'panel':
                return ''; // a panel shows no caption
            case 'label':
            case 'button':
            case 'statictext':
                return element.textContent;
            }
            return '';
        },
        // What the page's live region says now, or says once a quick run of keys pauses.
        announcement: function (win) {
            const held = page().held(win);
            if (held !== null)
                return held;
            const region = elementOf(win).querySelector('[role=status].setclass-announcement');
            // Without the no-break space that tells a repeated one apart.
            return region ? region.textContent.replace(/^\u00a0|\u00a0$/g, '') : '';
        },
        // The number of the element that has the focus, a radio item's group's.
        focused: function () {
            return page().numberOf(document.activeElement);
        },
        visible: function (number) {
            return page().visible(elementOf(number));
        },
        active: function (win) {
            return document.hasFocus() && !openDialogBox() && page().visible(elementOf(win));
        },
        // Left, top, width and height: in the parent's client area, or on the page.
        // A hidden element keeps the place it was given, as a hidden window does.
        rect: function (number, onPage) {
            const element = elementOf(number);
            if (onPage) {
                const box = element.getBoundingClientRect();
                return [box.left, box.top, box.width, box.height].map(Math.round);
            }
            if (element.offsetParent)
                return [element.offsetLeft, element.offsetTop, element.offsetWidth, element.offsetHeight];
            // As the window's style places it (Markup.cpp), which a hidden element keeps.
            const style = getComputedStyle(element);
            const width = element.setclassKind === 'statictext' ? page().textWidth(element.textContent, element)
                                                                : parseInt(style.width, 10);
            return [parseInt(style.left, 10), parseInt(style.top, 10), width, parseInt(style.height, 10)];
        },
        // Whether the memo's last line stands whole in its view.
        lastLineInView: function (number) {
            const memo = elementOf(number);
            const style = getComputedStyle(memo);
            const lastBottom = memo.scrollHeight - (parseFloat(style.paddingBottom) || 0);
            const lastTop = lastBottom - (parseFloat(style.lineHeight) || 0);
            const slack = 1; // a pixel either way is rounding
            return lastTop + slack >= memo.scrollTop && lastBottom - slack <= memo.scrollTop + memo.clientHeight;
        },
        itemCentre: function (number, index) {
            return centre(elementOf(number).setclassItems[index]);
        },
        closeBoxCentre: function (win) {
            return centre(elementOf(win).querySelector('.setclass-closebox'));
        },

        // What the driver reads of the open dialog.
        dialog: function () {
            const box = openDialogBox();
            if (!box)
                return null;
            const frame = box.getBoundingClientRect();
            return {caption: box.querySelector('.setclass-caption').textContent,
                    text: box.querySelector('.setclass-message').textContent,
                    stop: box.querySelector('.setclass-stop') !== null,
                    buttons: [...box.querySelectorAll('button')].map((button) => button.textContent),
                    frame: [frame.left, frame.top, frame.width, frame.height].map(Math.round),
                    screen: [0, 0, window.innerWidth, window.innerHeight]};
        },

        // Each text an element shows as it stands on screen: the text, its extent and
        // the room its element gives it inside what it draws around it, in the screen's
        // pixels, and whether it is bold. Kept for place() to hand over one by one.
        placesOf: function (number) {
            const element = elementOf(number);
            let parts = [element];
            if (element.setclassItems)
                parts = [element.querySelector('.setclass-legend')].concat(
                    element.setclassItems.map((item) => item.parentElement));
            places = parts.map(placeOf);
            return places.length;
        },
        dialogPlaces: function () {
            const box = openDialogBox();
            places = box ? [placeOf(box.querySelector('.setclass-message')), placeOf(box.querySelector('.setclass-ok'))]
                         : [];
            return places.length;
        },
        place: function (index, to) {
            const place = places[index];
            HEAP32.set([place.width, place.height, place.roomWidth, place.roomHeight, place.bold ? 1 : 0], to >> 2);
            return SetclassPage.give(place.text);
        },
    };
})();
