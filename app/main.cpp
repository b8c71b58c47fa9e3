// brawlbelt: the game in a window, or headless on a virtual clock (Program.h).
#include "Program.h"

int main(int argc, char** argv) {
    bb::Program program;
    if (program.start(argc, argv))
        while (program.frame()) {
        }
    return program.finish();
}
