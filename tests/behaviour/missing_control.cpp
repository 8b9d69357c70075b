// SPDX-License-Identifier: MIT
// A window whose unit names a control its design lacks, and one whose unit names a
// control of the wrong kind: each must stop at once with the shared sentence.
#include "Forms.h"

#include <cstring>

namespace {

constexpr TControlDesign OneEdit[]{
    {TControlKind::Edit, "Edit1", "Form1", 8, 8, 120, 21, u"", {}, 0},
};
const TFormDesign OneEditDesign{"Form1", u"Stop", 40, 40, 200, 100, u"MS Sans Serif", {}, OneEdit};

struct LackingForm : TForm
{
    TEdit Edit9{*this, "Edit9"};
    LackingForm()
        : TForm(OneEditDesign)
    {
    }
};

struct WrongKindForm : TForm
{
    TButton Edit1{*this, "Edit1"};
    WrongKindForm()
        : TForm(OneEditDesign)
    {
    }
};

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "wrong-kind") == 0)
        WrongKindForm form;
    else
        LackingForm form;
    return 0; // never reached: the form's binding stops the program
}
