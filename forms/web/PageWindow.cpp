// SPDX-License-Identifier: MIT
// Run by the build, under node: writes what the page holds of its window before the
// program has come, from the window unit's stored design and by the port's own
// markup code, so that the page and the program never hold two copies of it.
//     node setclass_page_window.js markup|style|narrow
#include "Markup.h"
#include "Unit4.h"

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    const char *what = argc > 1 ? argv[1] : "";
    std::string text;
    if (std::strcmp(what, "markup") == 0) {
        text = Markup::WindowMarkup(Form1Design, true);
    } else if (std::strcmp(what, "style") == 0) {
        text = Markup::WindowStyle(Form1Design);
    } else if (std::strcmp(what, "narrow") == 0) {
        text = std::to_string(Markup::NarrowWidth(Form1Design));
    } else {
        std::fprintf(stderr, "usage: setclass_page_window markup|style|narrow\n");
        return 2;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
