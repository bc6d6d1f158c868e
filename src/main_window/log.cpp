// Save to Entry.txt: one line per save, appended to entry.txt beside the program.

#include <QDir>
#include <QLabel>

#include "main_window/main_window.h"
#include "platform/files.h"
#include "rom/entry_number.h"

void Main::saveEntry()
{
    // The entry Load entry read last and the nine-byte line as it stands, image open or not.
    const QByteArray line = "Entry " + QByteArray::fromStdString(rom::entryNumberText(entrynum)) + ':' +
                            m_ui.we->text().toLatin1() + "\r\n";
    const QString path = QDir::toNativeSeparators(m_folder + QStringLiteral("/entry.txt"));
    const QString failure = appendToFile(path, line);
    if (!failure.isEmpty())
        report(QStringLiteral("Save to Entry.txt"),
               QStringLiteral("The entry cannot be saved to %1: %2.\n"
                              "Make sure the program's folder lets you create and change entry.txt, then save again.")
                   .arg(path, failure));
}
