// SPDX-License-Identifier: MIT
// The behaviour suite runs inside the application, as the program's window does.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "FormDriver.h"
#include "Forms.h"
#include "SetFormat.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    // A dialog the case did not wait for fails the case that opened it, by its name.
    TFormDriver::TellUnexpectedDialogs([](const TDialog &dialog) {
        FAIL_CHECK("a dialog opened that the case did not wait for: "
                   << doctest::toString(dialog.Caption) << ", " << doctest::toString(dialog.Text));
    });
    doctest::Context context(argc, argv);
    return context.run();
}
