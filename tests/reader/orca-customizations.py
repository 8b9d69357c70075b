# SPDX-License-Identifier: MIT
# Orca's settings for the reader's rows, and a record of what it hands speech-dispatcher.
# Copied into the run's own Orca data folder, where Orca runs it once its settings are
# loaded; SETCLASS_READER_SPOKEN names the file the record goes to.
import json
import os
import re

import orca.debug
import orca.settings
import speechd.client

# The keys' own echo is off, so that what a row hears is what the program said.
orca.settings.enableKeyEcho = False
orca.settings.enableEchoByCharacter = False
orca.settings.enableEchoByWord = False
orca.settings.enableTutorialMessages = False
orca.settings.enableBraille = False
orca.settings.enableSound = False
# In a page Orca's browse mode takes the arrows and typed keys for itself; a user turns
# focus mode on with Orca+A, which in Firefox also moves the focus to where Orca's caret
# was. With caret and structural navigation off, the keys go to the page from the start,
# wherever the focus is, as in focus mode.
orca.settings.caretNavigationEnabled = False
orca.settings.structuralNavigationEnabled = False
# Nor does Orca read a page through once it has loaded: a key pressed during that
# reading moves the focus to where the reading was.
orca.settings.sayAllOnLoad = False

# What reaches the speech-dispatcher client is what is heard: an utterance (Say All's
# included, which goes past Orca's own speak function), a character on its own, a key's
# name, and each cancel of what is speaking and queued. One JSON object a line, as
# {"speak": text}, {"char": c}, {"key": name} or {"cancel": scope}; an utterance comes as
# Orca's SSML, and is written as its plain text, whole however many lines it has.
_heard = open(os.environ['SETCLASS_READER_SPOKEN'], 'a', encoding='utf-8', buffering=1)
_ENTITIES = {'&lt;': '<', '&gt;': '>', '&amp;': '&'}


def _plain(ssml):
    text = re.sub(r'<[^>]*>', '', ssml)
    return re.sub(r'&(lt|gt|amp);', lambda entity: _ENTITIES[entity.group(0)], text)


def _record(name, kind, take):
    call = getattr(speechd.client.SSIPClient, name)

    def recorded(self, *args, **kw):
        _heard.write(json.dumps({kind: take(*args, **kw)}, ensure_ascii=False) + '\n')
        return call(self, *args, **kw)
    setattr(speechd.client.SSIPClient, name, recorded)


_record('speak', 'speak', lambda text, *args, **kw: _plain(text))
_record('char', 'char', lambda char: char)
_record('key', 'key', lambda key: key)
_record('cancel', 'cancel', lambda scope='self': str(scope))

# Where the debug log is written too, it is written as speech goes.
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
