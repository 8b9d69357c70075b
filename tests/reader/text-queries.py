#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Every question a screen reader asks of a text, asked of each kind of edit of the Qt
window through the accessibility bus, as Orca asks it: the character, word, sentence,
line and paragraph at, before and after each offset from 0 to the text's length and one
past it, the character, its place and the attribute run there; on an empty text, a
word at the text's end, words and sentences, a pair of UTF-16 surrogates, lines, and a
text selected. Each answer must come within DEADLINE seconds and lie within the text;
the first that does not fails its query by name. The texts are typed with real keys.

    text-queries.py EXECUTABLE

Ends with 0 when every query was answered, 1 when one was not, 77 when this machine
cannot run it (the reason is printed). Runs with the system's Python, where the
accessibility bus's client library is."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reader  # noqa: E402  the reader's X server, session and processes

SKIP = 77
# An answer comes in milliseconds; a frozen program never answers.
DEADLINE = 3.0
START = 30.0

# The edits, by their names, and the texts typed into each. A text's keys: "type:"
# types what follows; others are xdotool's key names. The memo takes line breaks.
EDITS = [('the size field', 'Размерность 1 множества'),
         ('the element field', 'Следующий элемент 1 множества'),
         ('the memo', 'Результат')]
TEXTS = [('empty', []),
         ('a word ending the text', ['type:12a']),
         ('words and sentences', ['type:1 2. Ab c! d']),
         ('a surrogate pair', ['type:x\U0001D11Ey']),
         ('text selected', ['type:ab cd', 'Left', 'shift+Home'])]
MEMO_TEXTS = [('lines', ['type:12a', 'Return', 'type:b c.', 'Return'])]


def say(line):
    print(line, flush=True)


class Hang(Exception):
    pass


class Refused(Exception):
    pass


# The questions the bridge answers at once that it does not have, by the call, with the
# first asked: a reader then asks another way.
refused = {}


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    where = os.path.abspath(sys.argv[1])
    try:
        import gi
        gi.require_version('Atspi', '2.0')
    except (ImportError, ValueError):
        say('skipped: the accessibility bus\'s Python client (python3-gi, gir1.2-atspi-2.0) is not installed')
        return SKIP
    if os.environ.get('SETCLASS_QUERIES_SESSION'):
        return run(where)
    for program in ('Xvfb', 'openbox', 'xprop', 'xset', 'xdotool', 'xmodmap', 'dbus-run-session'):
        if not shutil.which(program):
            say(f'skipped: {program} is not installed')
            return SKIP
    if not os.access('/usr/libexec/at-spi-bus-launcher', os.X_OK):
        say('skipped: at-spi2-core\'s bus launcher is not installed')
        return SKIP
    if not os.path.exists(where):
        say(f'skipped: {where} is not built')
        return SKIP
    display = reader.Session()
    env = dict(os.environ, SETCLASS_QUERIES_SESSION='1')
    try:
        reader.start_display(display, env)
        # The session's own daemons report on stderr what no query needs; it shows when the run fails.
        with tempfile.TemporaryFile() as errors:
            status = subprocess.run(['dbus-run-session', '--', sys.executable, '-u', os.path.abspath(__file__),
                                     where], env=env, stderr=errors).returncode
            if status not in (0, SKIP):
                errors.seek(0)
                sys.stdout.write(errors.read().decode(errors='replace')[-4000:])
            return status
    except RuntimeError as error:
        say(f'FAILED: {error}')
        return 1
    finally:
        display.close()


def find(node, name, role_names):
    """The object of that name and one of those roles under node, or None."""
    try:
        if node.get_name() == name and node.get_role_name() in role_names:
            return node
        for index in range(node.get_child_count()):
            child = node.get_child_at_index(index)
            if child is not None and (found := find(child, name, role_names)):
                return found
    except Exception:
        return None
    return None


def run(where):
    from gi.repository import Atspi
    # Its calls by interface are marked as old; Orca 43 makes the same ones.
    warnings.filterwarnings('ignore', category=DeprecationWarning)
    session = reader.Session()
    env = dict(os.environ, LANG=reader.LOCALE, LC_ALL=reader.LOCALE, LANGUAGE='ru',
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
    env.pop('QT_QPA_PLATFORM', None)
    try:
        session.start(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately'], 'at-spi', env=env)
        program = session.start([where], 'program', env=env)
        Atspi.set_timeout(int(DEADLINE * 1000), int(START * 1000))
        desktop = Atspi.get_desktop(0)
        app = None
        end = time.monotonic() + START
        while app is None and time.monotonic() < end and program.poll() is None:
            for index in range(desktop.get_child_count()):
                child = desktop.get_child_at_index(index)
                if child is not None and find(child, EDITS[0][1], ('text', 'entry')):
                    app = child
            time.sleep(0.2)
        if app is None:
            say('FAILED: the window did not come up on the accessibility bus within '
                f'{START:.0f} s' + session.log('program'))
            return 1
        # The typed mode, and the sizes stored, so that the element fields are shown.
        for key in ('Tab', 'Tab', 'Tab', 'Down'):
            reader.release(reader.press(key, env), env)
        time.sleep(0.5)
        passed = True
        for kind, name in EDITS:
            edit = None
            end = time.monotonic() + 10
            while edit is None and time.monotonic() < end:
                edit = find(app, name, ('text', 'entry'))
                if edit is not None and not edit.get_state_set().contains(Atspi.StateType.SHOWING):
                    if kind == 'the element field':
                        store_sizes(app, env, Atspi)
                    edit = None
                    time.sleep(0.2)
            if edit is None:
                say(f'FAILED: {kind}: "{name}" is not on the accessibility bus, or not shown')
                return 1
            for case, keys in TEXTS + (MEMO_TEXTS if kind == 'the memo' else []):
                try:
                    passed = ask(kind, case, edit, keys, env, Atspi) and passed
                except Hang as hang:
                    say(f'FAILED: {kind}, {case}: {hang}')
                    return 1
        for question in refused.values():
            say(f'  refused at once, so a reader asks another way: {question}')
        printed = [line for line in session.log('program').splitlines() if line.strip()]
        for line in printed:
            say(f'  printed: {line}')
        say(f'{"FAILED" if printed else "ok"}: the program printed no warning: '
            + (f'{len(printed)} lines' if printed else 'none'))
        return 0 if passed and not printed else 1
    except RuntimeError as error:
        say(f'FAILED: {error}')
        return 1
    finally:
        session.close()


def store_sizes(app, env, Atspi):
    for name, size in (('Размерность 1 множества', '2'), ('Размерность 2 множества', '1')):
        field = find(app, name, ('text', 'entry'))
        field.get_component_iface().grab_focus()
        time.sleep(0.2)
        reader.release(reader.press('ctrl+a', env), env)
        reader.release(reader.press(f'type:{size}', env), env)
    button = find(app, 'Запомнить размерность', ('push button', 'button'))
    button.get_action_iface().do_action(0)
    time.sleep(0.5)


def keep_on_keyboard(keys, env):
    """Gives each typed character the keyboard lacks a key of its own, kept from then on.
    xdotool would map one for the key's moment alone and take it back at once; a program
    that reads the keyboard's map anew on that change may read it after the key is gone
    again, and drop the character."""
    table = subprocess.run(['xmodmap', '-pke'], env=env, capture_output=True, text=True, check=True).stdout
    free = [int(line.split()[1]) for line in table.splitlines() if line.rstrip().endswith('=')]
    for char in dict.fromkeys(''.join(key[5:] for key in keys if key.startswith('type:'))):
        symbol = f'U{ord(char):04X}'
        if ord(char) < 0x80 or f'({symbol})' in table or f' {symbol} ' in f' {table} ':
            continue
        code = free.pop()
        subprocess.run(['xmodmap', '-e', f'keycode {code} = {symbol} {symbol}'], env=env, check=True)
        table += f'keycode {code} = {symbol} {symbol}\n'


def ask(kind, case, edit, keys, env, Atspi):
    """Asks every question of the edit holding the case's text; False where an answer
    lay outside the text or did not fit the question; Hang where none came."""
    def answered(question, call, *args):
        try:
            return call(*args)
        except Exception as error:
            if 'imeout' in str(error) or 'NoReply' in str(error):
                raise Hang(f'{question}: no answer within {DEADLINE:.0f} s') from None
            raise Refused(str(error)) from None

    def offered(question, call, *args):
        """The answer, or None where the bridge answers that it has no such question."""
        if call.__name__ in refused:
            return None
        try:
            return answered(question, call, *args)
        except Refused as refusal:
            refused[call.__name__] = f'{question}: {refusal}'
            return None

    edit.get_component_iface().grab_focus()
    time.sleep(0.2)
    # What was in it, gone.
    for key in ('ctrl+a', 'Delete'):
        reader.release(reader.press(key, env), env)
    keep_on_keyboard(keys, env)
    for key in keys:
        reader.release(reader.press(key, env), env)
    time.sleep(0.3)
    text = edit.get_text_iface()
    count = answered('the character count', Atspi.Text.get_character_count, text)
    whole = answered('the whole text', Atspi.Text.get_text, text, 0, -1)
    expected = ''.join(key[5:] for key in keys if key.startswith('type:'))
    problems = []
    # The memo's line breaks are Return's, not typed.
    if whole.replace('\n', '') != expected:
        problems.append(f'the text read back is {whole!r}, typed {expected!r}')
    asked = 0

    def within(question, start, end, part):
        if not (0 <= start <= end <= count):
            problems.append(f'{question}: {start}-{end} outside 0-{count}')
        elif part and part not in whole:
            problems.append(f'{question}: {part!r} is not in the text')

    boundaries = [(name, getattr(Atspi.TextBoundaryType, name)) for name in
                  ('CHAR', 'WORD_START', 'WORD_END', 'SENTENCE_START', 'SENTENCE_END', 'LINE_START', 'LINE_END')]
    granularities = [(name, getattr(Atspi.TextGranularity, name)) for name in
                     ('CHAR', 'WORD', 'SENTENCE', 'LINE', 'PARAGRAPH')]
    for offset in range(count + 2):
        for name, boundary in boundaries:
            for where, call in (('at', Atspi.Text.get_text_at_offset), ('before', Atspi.Text.get_text_before_offset),
                                ('after', Atspi.Text.get_text_after_offset)):
                question = f'the {name} {where} offset {offset}'
                range_ = answered(question, call, text, offset, boundary)
                within(question, range_.start_offset, range_.end_offset, range_.content)
                asked += 1
        for name, granularity in granularities:
            question = f'the string of {name} granularity at offset {offset}'
            range_ = offered(question, Atspi.Text.get_string_at_offset, text, offset, granularity)
            if range_ is not None:
                within(question, range_.start_offset, range_.end_offset, range_.content)
                asked += 1
        answered(f'the character at offset {offset}', Atspi.Text.get_character_at_offset, text, offset)
        answered(f'the place of the character at offset {offset}', Atspi.Text.get_character_extents, text, offset,
                 Atspi.CoordType.SCREEN)
        question = f'the attribute run at offset {offset}'
        _, start, end = answered(question, Atspi.Text.get_attribute_run, text, offset, False)
        # One run over the whole text: a reader builds the line from it.
        if offset <= count and (start, end) != (0, count):
            problems.append(f'{question}: {start}-{end}, not the whole text 0-{count}')
        asked += 3
    selections = answered('the selections', Atspi.Text.get_n_selections, text)
    if case == 'text selected' and selections != 1:
        problems.append(f'{selections} selections, not the one made')
    for problem in problems[:5]:
        say(f'  {problem}')
    say(f'{"FAILED" if problems else "ok"}: {kind}, {case}: {asked} queries of {count} characters answered'
        + (f', {len(problems)} answers wrong' if problems else ''))
    return not problems


if __name__ == '__main__':
    sys.exit(main())
