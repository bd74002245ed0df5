/*
 * Passes the arguments to the programmer's start-up and returns its exit code.
 */
#include "shell/programmer_app.h"

int main(int argc, char** argv) {
    return dun7::runProgrammer(argc, argv);
}
