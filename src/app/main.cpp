/*
 * Starts the program: program::run takes the command line, and its result becomes the process's
 * exit status.
 */
#include "program.h"

int main(int argc, char *argv[])
{
    return program::run(argc, argv);
}
