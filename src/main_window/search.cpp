// The destination search behind the hidden item (F3).

#include "main_window/main_window.h"

void Main::searchDestination() {}
