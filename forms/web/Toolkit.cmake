# SPDX-License-Identifier: MIT
# emscripten leaves exceptions out unless asked; the conversion reports by them.
target_compile_options(setclass_options INTERFACE -fexceptions)
target_link_options(setclass_options INTERFACE -fexceptions)
# A file that no exception is thrown in, nor ever passes through, is built without
# them: its calls then go straight to their callee rather than through emscripten's
# trampoline in JavaScript, which every call that an exception might unwind takes,
# and Asyncify has fewer of them to rewrite. Each layer names its own such files.
set(SETCLASS_NO_EXCEPTIONS -fno-exceptions)
