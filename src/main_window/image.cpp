// Load ROM and Close ROM: the one open image and its check byte.

#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "main_window/main_window.h"
#include "platform/dialogs.h"
#include "rom/rom_image.h"

namespace {

const QString kLoadRom = QStringLiteral("Load ROM");

} // namespace

void Main::loadRom()
{
    if (romopen) {
        // Open already: reopen the same file without asking, to show it as it now is.
        closeImage(kLoadRom);
    } else {
        // A cancelled dialog yields an empty name, which is rejected below like any bad file.
        m_romPath = m_dialogs.openFile(this, QStringLiteral("File Open"), QStringLiteral("*.smc"),
                                       QStringLiteral(".smc"));
    }
    m_entryRead = false;

    std::uint8_t check = 0;
    if (m_image.open(QFile::encodeName(m_romPath).toStdString()).empty()) {
        try {
            check = m_image.read(rom::kCheckOffset);
        } catch (const rom::RomError&) {
            check = 0; // too short to hold the check byte
        }
    }
    if (check != rom::kCheckByte) {
        m_dialogs.message(this, QStringLiteral("Bad ROM or no ROM selected"), QStringLiteral("Bad ROM"),
                          MessageIcon::Exclamation);
        closeImage(kLoadRom);
        romopen = false;
        return;
    }
    romopen = true;
    loadEntry();
}

void Main::closeRom()
{
    // Closed whatever happens; a message only says to check the image.
    closeImage(QStringLiteral("Close ROM"));
    romopen = false;
    m_entryRead = false;
    m_ui.ds->clear();
    m_ui.nm->clear();
    m_ui.loc1->clear();
    m_ui.loc2->clear();
    m_ui.nation1->clear();
    m_ui.nation2->clear();
    m_ui.l5->clear();
    m_ui.l4->clear();
    m_ui.plo->clear();
    m_ui.we->clear();
}

void Main::closeImage(const QString& title)
{
    const std::string failure = m_image.close();
    if (!failure.empty())
        report(title, QString::fromStdString(failure));
}
