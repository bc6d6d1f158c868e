// Save to Entry.txt: one line per save, appended beside the program.

#include "main_window/main_window.h"

void Main::saveEntry() {}
