#pragma once

#include <QIcon>

// Drawn in code: two 16 x 16 icons need no files of their own.
QIcon programIcon();
QIcon entryWindowIcon(); // a speech bubble holding an exclamation mark
