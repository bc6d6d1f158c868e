// Apply changes and Copy to standard.

#include "main_window/main_window.h"

void Main::applyChanges() {}

void Main::copyToStandard() {}
