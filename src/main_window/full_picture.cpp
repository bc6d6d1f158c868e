// Handing the entry's pictures to the full-size picture window.

#include "main_window/main_window.h"

void Main::destfull() {}

void Main::locfull() {}

QString Main::pictureForHandover(const QString&) { return {}; }
