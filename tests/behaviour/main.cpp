// The behaviour suite runs inside the application, as the program's window does.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "Forms.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    doctest::Context context(argc, argv);
    return context.run();
}
