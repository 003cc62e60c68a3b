/*
 * Passes the process arguments to runKivo and returns its exit code.
 */
#include "Startup.h"

int main(int argc, char *argv[])
{
    return kivo::runKivo(argc, argv);
}
