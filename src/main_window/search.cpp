// The destination search behind the hidden item (F3): the first entry whose
// destination matches four typed hexadecimal digits, then Load entry.

#include <QLineEdit>

#include "main_window/main_window.h"
#include "platform/dialogs.h"
#include "rom/entry_number.h"
#include "rom/rom_image.h"
#include "rom/search_text.h"

namespace {

const QString kSearchTitle = QStringLiteral("Search Destination Number");

} // namespace

void Main::searchDestination()
{
    const QString typed =
        m_dialogs.input(this, QStringLiteral("Enter the destination number you wish to find, excluding spaces:"),
                        kSearchTitle);
    // Blanks count: the length alone decides, as the prompt's wording implies.
    if (typed.size() != 4) {
        m_dialogs.message(this, QStringLiteral("Error"), QStringLiteral("Error"), MessageIcon::None);
        return;
    }
    const std::optional<std::array<std::uint8_t, 2>> wanted = rom::readSearchText(typed.toStdString());
    if (!wanted) {
        report(kSearchTitle, QStringLiteral("%1 is not a destination number.\n"
                                            "Type four hexadecimal digits, 0 to 9 and A to F, without spaces.")
                                 .arg(quoted(typed)));
        return;
    }
    if (!m_image.isOpen()) {
        report(kSearchTitle, QStringLiteral("No image is open.\nOpen one with Load ROM, then search again."));
        return;
    }

    for (int n = 0; n <= rom::kLastEntry; ++n) {
        rom::SlotBytes searchslot{};
        std::array<std::uint8_t, 2> destination{};
        try {
            m_image.read(rom::slotOffset(n), searchslot);
            const std::int32_t offset = rom::recordOffset(rom::slotAddress(searchslot));
            m_image.read(offset + rom::kDestination1, destination);
        } catch (const rom::RomError& error) {
            report(kSearchTitle, QStringLiteral("Entry %1 cannot be searched: %2.\n"
                                                "The search stopped there; nothing was changed.")
                                     .arg(n)
                                     .arg(QString::fromStdString(error.what())));
            return;
        }
        if (destination == *wanted) {
            m_dialogs.message(this, QStringLiteral("Woop"), QStringLiteral("Error"), MessageIcon::None);
            m_ui.nm->setText(QString::fromStdString(rom::entryNumberText(n)));
            loadEntry();
            return;
        }
    }
}
