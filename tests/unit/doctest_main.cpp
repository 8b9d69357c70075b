// Every unit test program gets doctest's own main, built once.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
// The tests run on one thread, and MinGW's win32 thread model has no std::mutex.
#define DOCTEST_CONFIG_NO_MULTITHREADING
#include <doctest/doctest.h>
