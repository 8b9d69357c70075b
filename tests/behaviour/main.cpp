// The behaviour suite's entry: the application first, as the program makes it,
// then the cases.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "Forms.h"

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    doctest::Context context(argc, argv);
    return context.run();
}
