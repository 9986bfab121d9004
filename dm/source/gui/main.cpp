/*
 * Program entry point; applicationMain()'s result becomes the exit code.
 */
#include "dm/source/gui/ApplicationMain.h"

int main(int argc, char *argv[])
{
    return kov::dman::gui::applicationMain(argc, argv);
}
