/*
 * Hands the process's arguments to NativeHost::Run() and returns its exit code.
 */
#include "browserhost/nativehost.h"

int main(int argc, char *argv[])
{
    return ks::browserhost::NativeHost::Run(argc, argv);
}
