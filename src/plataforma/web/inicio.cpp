// The program's real entry point: the game's main, renamed by allegro.h, and
// the end of the program with the status it returns.
#include <allegro.h>
#undef main

#include <stdlib.h>

int main(int argc, char **argv)
{
    exit(_mangled_main(argc, argv));
}
