/*
 * Hands the command line to the designer and returns its exit code.
 */
#include "shell/program.h"

int main(int argc, char** argv) {
    return zerol::runDesigner(argc, argv);
}
