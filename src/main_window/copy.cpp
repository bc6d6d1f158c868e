// Copy: one entry's destination into another entry's record.

#include "main_window/main_window.h"

void Main::copyDestination() {}
