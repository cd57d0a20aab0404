/*
 * Process entry point that hands the arguments to surveydMain and returns its exit code.
 */
#include "surveyd/server.h"

int main(int argc, char** argv) {
    return zerol::surveyd::surveydMain(argc, argv);
}
