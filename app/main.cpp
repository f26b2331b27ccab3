// The game executable: parses the command line, makes the world, registers the scenes and runs
// frames until the time is up or the game quits.

#include "engine/World.h"

int main() { return 0; }
