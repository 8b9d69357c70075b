#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a blind user hears: Debian's Orca, with speech-dispatcher and espeak-ng
speaking into no sound card, on a private X server with a window manager, D-Bus
session and accessibility bus, listens to one target (the Qt window, or the page in
Chromium or Firefox) while real X key events walk the table of rows below; each row
says which keys a user presses and what must then be spoken, as Orca hands it to
speech-dispatcher. Orca starts once per target. Under the Russian locale, as a Russian
user hears it.

    SETCLASS_READER_KEEP=1   keeps the run's logs (what was spoken, the program's output)
    SETCLASS_READER_DEBUG=1  has Orca write its debug log too (kept with the others);
                             Orca is slower then, late at times in answering Qt's keys

    reader.py qt EXECUTABLE        the Qt window
    reader.py chromium|firefox DIR the page in DIR/setclass.html, served here

Ends with 0 when every row was spoken, 1 when one was not, 77 when the target
cannot run on this machine (the reason is printed)."""

import fcntl
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
LOCALE = 'ru_RU.UTF-8'

# What a blind user must hear. Each row: its name, the keys pressed (xdotool's key
# names; "type:" types the text after it; keys in one string go as one quick run), and
# what must be spoken after them, in that order (a set: in any order), matched on the
# names, not the role words, which differ between the toolkits. The rows run in order
# on one window, each from where the last left the focus.
# Orca 43's where-am-I in a page leaves out a text field's name and role: it takes them for
# said already whenever its own last caret place was in that field, which it always is once
# the focus is in one (docs/accessibility.md).
WHERE_AM_I = {'only': ('qt',), 'why': "Orca's where-am-I in a page leaves out the field's name and role"}
ROWS = [
    ('the start: the caption and the focused button', [], {'Класс множество', 'Выполнить'}),
    ('Tab: Выход', ['Tab'], ['Выход']),
    ('Tab: Наследник', ['Tab'], ['Наследник']),
    ('Tab: the mode group at its first item', ['Tab'], ['по умолчанию']),
    ('Tab: the memo', ['Tab'], ['Результат']),
    ('Tab round to Выполнить', ['Tab'], ['Выполнить']),
    ('Shift+Tab: the memo', ['shift+Tab'], ['Результат']),
    ('Shift+Tab: the mode group', ['shift+Tab'], ['по умолчанию']),
    ('Shift+Tab: Наследник', ['shift+Tab'], ['Наследник']),
    ('Shift+Tab: Выход', ['shift+Tab'], ['Выход']),
    ('Shift+Tab round to Выполнить', ['shift+Tab'], ['Выполнить']),
    ('Down in the mode group chooses введите данные', ['Tab', 'Tab', 'Tab', 'Down'], ['введите данные']),
    ('Up in the mode group chooses по умолчанию', ['Up'], ['по умолчанию']),
    ('Down again: введите данные', ['Down'], ['введите данные']),
    ('typed mode, Tab: the memo', ['Tab'], ['Результат']),
    ('Tab: the size of set 2', ['Tab'], ['Размерность 2 множества']),
    # KP_Enter, Orca's where-am-I, tells where the focus is without moving it.
    ('where-am-I on the size of set 2: its name', ['KP_Enter'], ['Размерность 2 множества'], WHERE_AM_I),
    ('Tab: the size of set 1', ['Tab'], ['Размерность 1 множества']),
    ('Tab: Запомнить размерность', ['Tab'], ['Запомнить размерность']),
    ('Tab: the next element of set 1', ['Tab'], ['Следующий элемент 1 множества']),
    ('Tab: the next element of set 2', ['Tab'], ['Следующий элемент 2 множества']),
    ('Tab: Очистить/Заполнить 1 мн.', ['Tab'], ['Очистить/Заполнить 1 мн.']),
    ('Tab: Очистить/Заполнить 2 мн.', ['Tab'], ['Очистить/Заполнить 2 мн.']),
    ('typed mode, Tab round to Выполнить', ['Tab'], ['Выполнить']),
    ('typed mode, Shift+Tab: Очистить/Заполнить 2 мн.', ['shift+Tab'], ['Очистить/Заполнить 2 мн.']),
    ('Shift+Tab: Очистить/Заполнить 1 мн.', ['shift+Tab'], ['Очистить/Заполнить 1 мн.']),
    ('Shift+Tab: the next element of set 2', ['shift+Tab'], ['Следующий элемент 2 множества']),
    ('Shift+Tab: the next element of set 1', ['shift+Tab'], ['Следующий элемент 1 множества']),
    ('Shift+Tab: Запомнить размерность', ['shift+Tab'], ['Запомнить размерность']),
    ('Shift+Tab: the size of set 1', ['shift+Tab'], ['Размерность 1 множества']),
    ('Shift+Tab: the size of set 2', ['shift+Tab'], ['Размерность 2 множества']),
    ('Shift+Tab: the memo', ['shift+Tab'], ['Результат']),
    ('Shift+Tab: the mode group at its chosen item', ['shift+Tab'], ['введите данные']),
    ('the information dialog with no sizes: its text', ['Tab', 'Tab', 'Tab', 'Tab', 'space'],
     ['Введите размерность множеств']),
    ('its OK closes it: Запомнить размерность again', ['Return'], ['Запомнить размерность']),
    ('the sizes typed and stored', ['shift+Tab', 'type:2', 'shift+Tab', 'type:1', 'Tab', 'Tab', 'space'],
     ['Размерность 1 множества', 'Размерность 2 множества', 'Запомнить размерность']),
    ('Очистить/Заполнить 1 мн.', ['Tab', 'Tab', 'Tab', 'space'], ['Очистить/Заполнить 1 мн.']),
    ('an element accepted with Enter: its echo', ['shift+Tab', 'shift+Tab', 'type:5', 'Return'], ['5']),
    # The echo is announced by what it gained, the element just taken as it was typed.
    ('the second element completes set 1: its echo 17', ['type:17', 'Return'], ['17']),
    ('Enter on a full set: the information dialog', ['Return'], ['Множество заполнено!']),
    ('its OK closes it: the element field of set 1 again', ['Return'], ['Следующий элемент 1 множества']),
    ('a bad element: the error box, said as an error', ['Tab', 'type:abc', 'Return'],
     {"'abc' is not a valid integer value.", 'ошибка'}),
    ('its OK closes it: the element field of set 2 again', ['Return'], ['Следующий элемент 2 множества']),
    ('an element of set 2: its echo', ['BackSpace', 'BackSpace', 'BackSpace', 'type:7', 'Return'], ['7']),
    ('the report after Выполнить', ['Tab', 'Tab', 'Tab', 'space'],
     ['1 множество:', 'Кол-во элементов 1 множества: 2', '5', '17', '2 множество:',
      'Кол-во элементов 2 множества: 1', 'Объединение :']),
    ('the report after Наследник', ['Tab', 'Tab', 'space'], ['Пересечение:', '5', '17']),
    # The same lines again are news again, though a reader drops a repeat it just said.
    ('Наследник again: the same lines said once more', ['space'], ['Пересечение:', '5', '17']),
    ('the memo read a line at a time', ['Tab', 'Tab', 'ctrl+Home', 'Down'], ['Кол-во элементов 1 множества: 2']),
]
# What a user meets past the first walk, from where it left the focus (the memo, at its
# second line): the memo read whole, refused entries read back, a word at a time in a
# field, and Orca's own review of the window.
MEMO = ['1 множество:', 'Кол-во элементов 1 множества: 2', '5', '17', '2 множество:',
        'Кол-во элементов 2 множества: 1', '5', '7', '17', 'Объединение :', '5', '7', '17',
        'Пересечение:', '5', '17', 'Пересечение:', '5', '17']
# Orca 43's flat review in Chromium says only the page's title on every line, whatever the
# page holds: it looks for the lines below the window, and Chromium lists no page there
# (docs/accessibility.md). In Firefox and on Qt it reads the window as it is seen.
FLAT_REVIEW = {'only': ('qt', 'firefox'),
               'why': "Chromium lists no page below its window, so Orca's flat review reads only the title"}
ROWS += [
    # The keypad's plus reads from the caret to the end: in a page, on past the memo to the
    # status bar, the page's last object, which the row waits for. A Say All stopped by a key
    # puts Orca's caret where it was reading, and in Firefox the focus with it.
    ('Say All in the memo: every line, the last included', ['ctrl+Home', 'KP_Add'], MEMO,
     {'page': ['Очистить/Заполнить 2 мн.', 'строка состояния']}),
    # Ctrl first, as a user silences a Say All that reads on past the memo: in a browser
    # it would still move the focus along behind the Tabs and take one of them back.
    ('Очистить/Заполнить 2 мн. empties set 2', ['ctrl'] + ['Tab'] * 7 + ['space'], ['Очистить/Заполнить 2 мн.']),
    ('a refused entry: the error box', ['shift+Tab', 'shift+Tab', 'type:12a', 'Return'],
     {"'12a' is not a valid integer value.", 'ошибка'}),
    # Read short, the entry would be a valid number, and the user could not tell why it was refused.
    ('its OK closes it: the field, with the whole entry', ['Return'], ['Следующий элемент 2 множества', '12a']),
    # Asked for the word at the caret, at the text's end, the window once froze for good.
    ('a word back and on with Ctrl, then Tab: the next control', ['ctrl+Left', 'ctrl+Right', 'Tab'],
     ['12a', 'Очистить/Заполнить 1 мн.']),
    ('another refused entry: the error box', ['shift+Tab', 'ctrl+a', 'type:$zz', 'Return'],
     {"'$zz' is not a valid integer value.", 'ошибка'}),
    ('its OK closes it: the field, with the whole entry', ['Return'], ['Следующий элемент 2 множества', '$zz']),
    # Flat review: Orca's own reading of what the screen shows, a line at a time.
    ('Shift+Tab: the element field of set 1', ['shift+Tab'], ['Следующий элемент 1 множества']),
    ('flat review: the line of set 1, its echo included', ['KP_Up'], ['517'], FLAT_REVIEW),
    ('Shift+Tab back to the mode group', ['shift+Tab'] * 5, ['введите данные']),
    ("flat review: the line above the mode group's items, its caption", ['KP_Up', 'KP_Home'], ['Выберите режим'],
     FLAT_REVIEW),
    ("the title command: the window's title", ['Insert+KP_Enter'], ['Класс множество']),
]
# The page's own rows, after the others: F5 loads the page again and the program starts
# anew, whatever the rows before left. A row may add what else must hold: "once", phrases
# said once and no more in the row (a dialog read twice fails); "last", that what it
# expects is said after the row's last cancel, as the last thing heard; "page", what is
# said after the rest in the browsers alone.
REPORT = ['1 множество:', 'Кол-во элементов 1 множества:', '2 множество:', 'Кол-во элементов 2 множества:',
          'Объединение :']
PAGE_ROWS = [
    ('F5: the page and the program start again, the focus on Выполнить', ['F5'], ['Выполнить']),
    # Each press cancels what was being said of the one before; the last one's report is heard.
    ('ten quick presses of Выполнить: the report, whole, the last thing said', [' '.join(['space'] * 10)],
     REPORT, {'last': True}),
    ('the typed mode again', ['Tab', 'Tab', 'Tab', 'Down'], ['введите данные']),
    # The box and its focused OK are said in either order, as the reader comes to them.
    ('the information dialog: its caption, kind and text, once', ['Tab', 'Tab', 'Tab', 'Tab', 'space'],
     {'OK', 'setclass', 'Информация', 'Введите размерность множеств'},
     {'once': ['setclass', 'Введите размерность множеств']}),
    ('its OK closes it: Запомнить размерность', ['Return'], ['Запомнить размерность']),
    ('sizes of one element each, stored', ['shift+Tab', 'type:1', 'shift+Tab', 'type:1', 'Tab', 'Tab', 'space'],
     ['Размерность 1 множества', 'Размерность 2 множества', 'Запомнить размерность']),
    ('Очистить/Заполнить 1 мн. empties set 1', ['Tab', 'Tab', 'Tab', 'space'], ['Очистить/Заполнить 1 мн.']),
    ('a refused entry: the error box, its caption, kind and text, once',
     ['shift+Tab', 'shift+Tab', 'type:12a', 'Return'], ['setclass', 'Ошибка', "'12a' is not a valid integer value."],
     {'once': ['setclass', "'12a' is not a valid integer value."]}),
    ('its OK closes it: the field, with the whole entry', ['Return'], ['Следующий элемент 1 множества', '12a']),
    ('the element 5 for set 1: its echo', ['BackSpace', 'BackSpace', 'BackSpace', 'type:5', 'Return'], ['5']),
    ('the element 7 for set 2: its echo', ['Tab', 'type:7', 'Return'], ['7']),
    # Browse mode, as a user reads a page a line at a time: Orca+F12 gives Orca the caret,
    # Orca+A leaves the element field of set 2 for browse mode, Up reads the line of set 1's
    # field and Down comes back; Orca+A and Orca+F12 again give the keys back to the field.
    # Here, and not after a Say All, which, stopped by a key, leaves Firefox's focus where it
    # was reading.
    ("browse mode, Up and Down by the element fields: each echo by its own field",
     ['Insert+F12', 'Insert+a', 'Up', 'Down', 'Insert+a', 'Insert+F12'],
     ['Следующий элемент 1 множества', '5', 'Следующий элемент 2 множества', '7']),
    ('the report after Выполнить', ['Tab', 'Tab', 'Tab', 'space'], ['Объединение :', '5', '7']),
    ('the report after Наследник ends in a line of one character', ['Tab', 'Tab', 'space'], ['Пересечение:', '5']),
    # KP_Plus, Orca's Say All, reads from the caret to the end: the memo, then the window after it.
    ("Say All from the memo's start: every line, the last included, then each echo by its own field",
     ['Tab', 'Tab', 'ctrl+Home', 'KP_Add'],
     ['1 множество:', 'Кол-во элементов 1 множества: 1', '5', '2 множество:', 'Кол-во элементов 2 множества: 1',
      '5', '7', 'Объединение :', '5', '7', 'Пересечение:', '5', '1 множ.', 'Следующий элемент 1 множества', '5',
      'Следующий элемент 2 множества', '7', 'Очистить/Заполнить 1 мн.']),
]
# Case does not matter in what is spoken: a name is read alike in either case.
FOLD = str.casefold

# Speech has settled when nothing new was said for QUIET seconds; a step that says
# nothing at all is over after SILENT (HASTE within a row); a row's last step waits
# for what the row expects, and settles then; no step takes longer than DEADLINE,
# and the start no longer than START.
QUIET = 0.6
SILENT = 2.0
DEADLINE = 15.0
START = 40.0
HASTE = 0.7


def say(line):
    print(line, flush=True)


def skip(reason):
    say(f'skipped: {reason}')
    sys.exit(SKIP)


class Session:
    """Processes started here, ended in the reverse order, by their own ids."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix='setclass-reader-')
        self.processes = []

    def start(self, args, name, **kw):
        log = open(os.path.join(self.work, f'{name}.log'), 'wb')
        process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                   start_new_session=True, **kw)
        self.processes.append((process, name))
        return process

    def log(self, name):
        try:
            with open(os.path.join(self.work, f'{name}.log'), encoding='utf-8', errors='replace') as f:
                return f.read()
        except OSError:
            return ''

    def close(self):
        for process, _ in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        shutil.rmtree(self.work, ignore_errors=True)


def wait_for(condition, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(0.05)
    raise RuntimeError(f'timed out waiting for {what}')


# Where every X server of the machine keeps its socket, by its display's number.
X_SOCKETS = '/tmp/.X11-unix'


def start_display(session, env):
    # A display number that no server holds. Xvfb's own choice goes by the lock files
    # alone, and a server started where this /tmp is not seen leaves none here, though
    # its socket is here: a client of that number would reach the other server. So the
    # number is one with neither; should another run take it first, Xvfb ends at once
    # without writing it, and the next free one is taken.
    number = b''
    for candidate in range(10, 1000):
        if (os.path.exists(os.path.join(X_SOCKETS, f'X{candidate}'))
                or os.path.exists(os.path.join(os.path.dirname(X_SOCKETS), f'.X{candidate}-lock'))):
            continue
        read, write = os.pipe()
        # No reset when its last client leaves: xset's leaving would otherwise have the
        # server start over while the window manager connects, which then finds none.
        session.start(['Xvfb', f':{candidate}', '-displayfd', str(write), '-screen', '0', '1024x768x24',
                       '-nolisten', 'tcp', '-noreset'], 'xvfb', pass_fds=[write])
        os.close(write)
        end = time.monotonic() + 10
        while not number.endswith(b'\n') and time.monotonic() < end:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if number.strip():
            break
        number = b''
    if not number.strip():
        raise RuntimeError('Xvfb did not start: ' + session.log('xvfb'))
    env['DISPLAY'] = ':' + number.decode().strip()
    # A key held down repeats after a while, as on any X server; on a busy machine the
    # release of a sent key may come that late, so that one Tab would go twice.
    subprocess.run(['xset', 'r', 'off'], env=env, check=True)
    session.start(['openbox'], 'openbox', env=env)
    wait_for(lambda: b'window id' in subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], env=env,
                                                    capture_output=True).stdout, 10, 'the window manager')


def private_home(session, env, spoken):
    """A fresh home and XDG folders: Orca's settings, speech-dispatcher's and ALSA's
    are this run's own. What Orca speaks is written to the file spoken."""
    home = os.path.join(session.work, 'home')
    for sub in ('config/speech-dispatcher', 'data/orca', 'cache', 'runtime'):
        os.makedirs(os.path.join(home, sub), mode=0o700)
    env.update(HOME=home, XDG_CONFIG_HOME=f'{home}/config', XDG_DATA_HOME=f'{home}/data',
               XDG_CACHE_HOME=f'{home}/cache', XDG_RUNTIME_DIR=f'{home}/runtime')
    # Debian's speech-dispatcher asks for PulseAudio, which a test machine lacks: espeak-ng
    # then speaks through ALSA into a file device that writes to /dev/null, so that no
    # utterance waits for a sound card.
    with open(f'{home}/config/speech-dispatcher/speechd.conf', 'w') as f:
        f.write('AudioOutputMethod "alsa"\nDefaultModule espeak-ng\nDefaultLanguage "ru"\n'
                'LogDir "default"\nLogLevel 3\n')
    with open(f'{home}/.asoundrc', 'w') as f:
        f.write('pcm.!default { type file slave.pcm "null" file "/dev/null" format "raw" }\n'
                'pcm.null { type null }\nctl.!default { type hw card 0 }\n')
    # Orca's settings, and the record of what it hands speech-dispatcher, from the
    # customizations beside this file.
    shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'orca-customizations.py'),
                f'{home}/data/orca/orca-customizations.py')
    env['SETCLASS_READER_SPOKEN'] = spoken
    return home


# A cancel of what was speaking and queued, where it came among the utterances.
CANCEL = '✂'


class Speech:
    """What Orca handed speech-dispatcher: an utterance, a character or a key's name
    each, and CANCEL where it cancelled what was speaking."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def read(self):
        try:
            with open(self.path, 'rb') as f:
                f.seek(self.offset)
                data = f.read()
        except OSError:
            return []
        cut = data.rfind(b'\n') + 1
        self.offset += cut
        said = []
        for line in data[:cut].decode('utf-8', errors='replace').splitlines():
            record = json.loads(line)
            said.append(CANCEL if 'cancel' in record else next(iter(record.values())))
        return said

    def settle(self, quiet=QUIET, silent=SILENT, awaited=(), deadline=DEADLINE, before=(), last=False):
        """What is said until speech settles, and all that is awaited was said (with
        what was said before, earlier in the row; with last, after the last cancel);
        None when it never settled."""
        start = time.monotonic()
        last = start
        spoken = []
        while True:
            time.sleep(0.05)
            now = time.monotonic()
            new = self.read()
            spoken += new
            # A cancel is no speech: a key cancels what was speaking before it says anything.
            if any(said != CANCEL for said in new):
                last = now
            if now - start >= deadline:
                return spoken if awaited else None
            if awaited and in_order(since_cancel(list(before) + spoken) if last else list(before) + spoken,
                                    awaited) is not None:
                continue
            heard = any(said != CANCEL for said in spoken)
            if heard and now - last >= quiet:
                return spoken
            if not heard and now - start >= silent:
                return spoken


def press(key, env):
    """Presses the keys; returns the modifiers still held down, for release()."""
    if key.startswith('type:'):
        subprocess.run(['xdotool', 'type', '--delay', '60', key[5:]], env=env, check=True)
        return []
    # Each key's press and release go together, the next key a moment later. Qt waits
    # 100 ms for the reader's answer to each key event before it gives the key to the
    # window itself, and warns: a release sent apart from its press reaches Orca while
    # it is busy with what the press did. A modifier goes down first and stays down
    # while the user listens, as a hand holds it: Orca takes Ctrl+Left for a move by a
    # word only if Ctrl is still held when the caret's move reaches it, which comes
    # after Qt has had Orca's answer to the key.
    held = []
    for one in key.split():
        release(held, env)
        *held, last = one.split('+')
        command = ['xdotool']
        for modifier in held:
            command += ['keydown', modifier]
        subprocess.run(command + ['key', '--delay', '0', last], env=env, check=True)
        time.sleep(0.08)
    return held


def release(held, env):
    if held:
        subprocess.run(['xdotool'] + [arg for modifier in reversed(held) for arg in ('keyup', modifier)], env=env,
                       check=True)
        held.clear()


def in_order(spoken, expected):
    """The first phrase expected that was not spoken, in order; None when all were."""
    text = FOLD(' | '.join(spoken))
    if isinstance(expected, set):
        return next((phrase for phrase in sorted(expected) if FOLD(phrase) not in text), None)
    at = 0
    for phrase in expected:
        found = text.find(FOLD(phrase), at)
        if found < 0:
            return phrase
        at = found + len(phrase)
    return None


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kw):
            super().__init__(*args, directory=folder, **kw)

        def log_message(self, *args):
            pass
    Quiet.extensions_map['.wasm'] = 'application/wasm'
    Quiet.extensions_map['.mjs'] = 'text/javascript'
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Quiet)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return f'http://127.0.0.1:{server.server_address[1]}/setclass.html'


def start_target(session, target, where, env):
    """Starts the program or the browser on its page; returns the settle time for the start."""
    if target == 'qt':
        # Qt speaks to AT-SPI once it finds a screen reader on the bus.
        session.start([where], 'program', env=env)
        return
    url = serve(where)
    profile = os.path.join(session.work, 'profile')
    os.makedirs(profile)
    if target == 'chromium':
        # No offer to translate the page, which would speak before the page does.
        os.makedirs(os.path.join(profile, 'Default'))
        with open(os.path.join(profile, 'Default', 'Preferences'), 'w') as f:
            f.write('{"translate": {"enabled": false}, "intl": {"accept_languages": "ru"}}')
        # --test-type: no bar over the page that warns of --no-sandbox, which would speak.
        args = ['chromium', f'--user-data-dir={profile}', f'--app={url}', '--force-renderer-accessibility',
                '--test-type',
                '--no-first-run', '--no-default-browser-check', '--disable-features=Translate',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--password-store=basic', '--disable-gpu', '--lang=ru', '--window-size=800,600']
        if os.geteuid() == 0:
            args.append('--no-sandbox')
        session.start(args, 'program', env=env)
    else:
        with open(os.path.join(profile, 'user.js'), 'w') as f:
            for pref, value in [('accessibility.force_disabled', -1), ('browser.shell.checkDefaultBrowser', False),
                                ('browser.startup.homepage_override.mstone', '"ignore"'),
                                ('startup.homepage_welcome_url', '""'), ('browser.aboutwelcome.enabled', False),
                                ('datareporting.policy.dataSubmissionEnabled', False),
                                ('toolkit.telemetry.reportingpolicy.firstRun', False),
                                ('browser.translations.automaticallyPopup', False),
                                ('browser.translations.enable', False), ('app.update.enabled', False),
                                ('intl.locale.requested', '"ru"'), ('browser.startup.page', 0),
                                # No hidden new tab loading beside the page, which takes Orca's focus.
                                ('browser.newtab.preload', False), ('browser.newtabpage.enabled', False),
                                ('datareporting.policy.firstRunURL', '""'),
                                ('browser.startup.firstrunSkipsHomepage', True)]:
                value = {True: 'true', False: 'false'}.get(value, value)
                f.write(f'user_pref("{pref}", {value});\n')
        session.start(['firefox-esr', '--no-remote', '--new-instance', '--profile', profile, url], 'program',
                      env=dict(env, GNOME_ACCESSIBILITY='1', MOZ_ENABLE_WAYLAND='0'))


def since_cancel(spoken):
    """What was said after the last cancel."""
    cut = max((at for at, said in enumerate(spoken) if said == CANCEL), default=-1)
    return spoken[cut + 1:]


def check(name, spoken, expected, more=None):
    # An utterance of several lines is shown on the row's one line.
    heard = ' | '.join(spoken or []).replace('\n', ' ⏎ ')
    more = more or {}
    text = FOLD(' | '.join(spoken or []))
    twice = [phrase for phrase in more.get('once', []) if text.count(FOLD(phrase)) > 1]
    if spoken is None:
        verdict = 'speech did not settle'
    elif (missing := in_order(spoken, expected)) is not None:
        verdict = f'expected "{missing}"'
    elif more.get('last') and (missing := in_order(since_cancel(spoken), expected)) is not None:
        verdict = f'expected "{missing}" after the last cancel'
    elif twice:
        verdict = f'"{twice[0]}" said more than once'
    else:
        verdict = None
    say(f'{"ok" if verdict is None else "FAILED"}: {name}: {heard}' + (f' ({verdict})' if verdict else ''))
    return verdict is None


def start_orca(session, env, spoken):
    args = ['orca']
    if os.environ.get('SETCLASS_READER_DEBUG'):
        args += ['--debug-file', os.path.join(session.work, 'orca-debug.log')]
    orca = session.start(args, 'orca', env=env)
    speech = Speech(spoken)
    # Orca greets once its settings are loaded, and listens to the bus right after.
    greeting = []

    def started():
        greeting.extend(speech.read())
        return orca.poll() is not None or greeting
    wait_for(started, 30, 'Orca to start and greet')
    if orca.poll() is not None:
        raise RuntimeError('Orca ended at its start: ' + session.log('orca'))
    # Its own greeting is no row's.
    speech.settle()
    return speech


class Output:
    """What the program printed, taken a row at a time."""

    def __init__(self, session):
        self.session = session
        self.offset = 0

    def new(self):
        text = self.session.log('program')
        # Only whole lines: the program may be in the middle of one.
        cut = text.rfind('\n') + 1
        lines = text[self.offset:cut].splitlines()
        self.offset = max(self.offset, cut)
        return [line for line in lines if line.strip()]


def run(target, where):
    session = Session()
    env = dict(os.environ, LANG=LOCALE, LC_ALL=LOCALE, LANGUAGE='ru')
    env.pop('QT_QPA_PLATFORM', None)
    passed = True
    try:
        spoken_file = os.path.join(session.work, 'spoken.log')
        private_home(session, env, spoken_file)
        # The accessibility bus of this session, up before anyone asks for it.
        session.start(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately'], 'at-spi', env=env)
        speech = start_orca(session, env, spoken_file)
        start_target(session, target, where, env)
        output = Output(session)
        # The rows during which the program printed something, with what it printed.
        printed = []
        for name, keys, expected, *more in ROWS + (PAGE_ROWS if target != 'qt' else []):
            more = more[0] if more else {}
            if target not in more.get('only', (target,)):
                say(f"skipped on {target}: {name} ({more['why']})")
                continue
            if target != 'qt' and 'page' in more:
                expected = expected + more['page']
            if keys:
                # Each key's speech settles before the next key is pressed, as a user
                # listens; a key before the row's last may say nothing sooner, as what
                # it says late still counts for the row. The last waits for what the
                # row expects, up to the deadline, so that a slow reader is not taken
                # for a silent one.
                spoken = []
                for number, key in enumerate(keys, 1):
                    held = press(key, env)
                    if number == len(keys):
                        part = speech.settle(awaited=expected, before=spoken, last=more.get('last', False))
                    else:
                        part = speech.settle(silent=HASTE)
                    release(held, env)
                    if part is None:
                        spoken = None
                        break
                    spoken += part
            else:
                # A start speaks in bursts while the window or the page comes up: the
                # row waits for what it expects, as long as a slow start may take.
                spoken = speech.settle(1.5, awaited=expected, deadline=START)
            passed = check(name, spoken, expected, more) and passed
            if target == 'qt':
                printed += [(name, line) for line in output.new()]
        if session.processes[-1][0].poll() is not None:
            say('FAILED: the program ended before the last row')
            passed = False
        if target == 'qt':
            # Whatever the reader asked of the memo and however it answered the keys,
            # the program printed nothing: no QTextCursor warning, no key event that
            # the bridge gave up waiting on.
            printed += [('after the last row', line) for line in output.new()]
            for row, line in printed:
                say(f'  printed during "{row}": {line}')
            say(f'{"FAILED" if printed else "ok"}: the program printed no warning: '
                + (f'{len(printed)} lines' if printed else 'none'))
            passed = passed and not printed
    except RuntimeError as error:
        say(f'FAILED: {error}')
        passed = False
    finally:
        if os.environ.get('SETCLASS_READER_KEEP') or os.environ.get('SETCLASS_READER_DEBUG'):
            kept = tempfile.mkdtemp(prefix='setclass-reader-kept-')
            for name in os.listdir(session.work):
                if name.endswith('.log'):
                    shutil.copy(os.path.join(session.work, name), kept)
            say(f'logs kept in {kept}')
        session.close()
    return 0 if passed else 1


def missing(target, where):
    """Why the target cannot run here, or None."""
    needed = ['orca', 'speech-dispatcher', 'espeak-ng', 'Xvfb', 'openbox', 'xprop', 'xset', 'xdotool',
              'dbus-run-session', 'unshare', 'pgrep']
    needed += {'chromium': ['chromium'], 'firefox': ['firefox-esr']}.get(target, [])
    for program in needed:
        if not shutil.which(program):
            return f'{program} is not installed'
    if not os.access('/usr/libexec/at-spi-bus-launcher', os.X_OK):
        return 'at-spi2-core\'s bus launcher is not installed'
    if not os.path.exists('/usr/lib/speech-dispatcher-modules/sd_espeak-ng'):
        return 'speech-dispatcher\'s espeak-ng module is not installed'
    locales = subprocess.run(['locale', '-a'], capture_output=True, text=True).stdout.split()
    if not any(name.lower().replace('-', '') == 'ru_ru.utf8' for name in locales):
        return f'the {LOCALE} locale is not generated'
    page = os.path.join(where, 'setclass.html') if target != 'qt' else where
    if not os.path.exists(page):
        return f'{page} is not built'
    return None


def isolated(command):
    """The command in a process namespace of its own, where Orca sees no other Orca
    and all that the run started ends with it; None where this machine allows none."""
    for prefix in (['unshare', '--pid', '--fork', '--mount-proc', '--kill-child'],
                   ['unshare', '--user', '--map-root-user', '--pid', '--fork', '--mount-proc', '--kill-child']):
        if subprocess.run(prefix + ['true'], capture_output=True).returncode == 0:
            return prefix + command
    return None


def other_orcas():
    found = subprocess.run(['pgrep', '-u', str(os.getuid()), '-x', 'orca'], capture_output=True, text=True)
    return found.stdout.split()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ('qt', 'chromium', 'firefox'):
        print(__doc__)
        return 2
    target, where = sys.argv[1], os.path.abspath(sys.argv[2])
    if os.environ.get('SETCLASS_READER_SESSION'):
        return run(target, where)
    reason = missing(target, where)
    if reason:
        skip(reason)
    # The rows run in a D-Bus session of their own, started for them.
    inner = ['dbus-run-session', '--', sys.executable, '-u', os.path.abspath(__file__), target, where]
    env = dict(os.environ, SETCLASS_READER_SESSION='1')
    command = isolated(inner)
    lock = None
    if command is None:
        # Orca refuses to start while another Orca of this user runs anywhere on the
        # machine, and its --replace would end that one: without a namespace of their
        # own, runs of this test take turns, and one that meets an Orca it did not
        # start leaves it alone and skips.
        lock = open(os.path.join(tempfile.gettempdir(), f'setclass-reader-{os.getuid()}.lock'), 'w')
        end = time.monotonic() + 600
        while True:
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                if time.monotonic() > end:
                    skip('another run of this test held its lock for ten minutes')
                time.sleep(0.5)
        if other_orcas():
            skip(f'another Orca of this user runs (process {", ".join(other_orcas())}), and Orca runs once per user')
        command = inner
    # The X server stays outside the namespace: it finds a free display by the other
    # servers' lock files, whose processes only the machine's own namespace sees.
    display = Session()
    try:
        start_display(display, env)
        # The session's own daemons report on stderr what no row needs; it shows when the run fails.
        with tempfile.TemporaryFile() as errors:
            status = subprocess.run(command, env=env, stderr=errors).returncode
            if status not in (0, SKIP):
                errors.seek(0)
                sys.stdout.write(errors.read().decode(errors='replace')[-4000:])
    except RuntimeError as error:
        say(f'FAILED: {error}')
        status = 1
    finally:
        display.close()
    return status


if __name__ == '__main__':
    sys.exit(main())
