#pragma once
// The whole-entry window: all nine bytes of any entry's record, read by an
// entry number of its own and written back in one go.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include "rom/layout.h"
#include "rom/rom_image.h"

class Dialogs;
class QLabel;
class QLineEdit;
class QPushButton;

// The window's controls under their own names.
struct EntryControls {
    QLabel* Label2 = nullptr;
    QLineEdit* entrynumber = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* a = nullptr;
    QLineEdit* b = nullptr;
    QLineEdit* c = nullptr;
    QLineEdit* d = nullptr;
    QLineEdit* e = nullptr;
    QLineEdit* f = nullptr;
    QLineEdit* g = nullptr;
    QLineEdit* h = nullptr;
    QLineEdit* i = nullptr;
    QPushButton* loadentry = nullptr;
    QPushButton* Command1 = nullptr;

    // Record bytes 0 to 8, left to right.
    std::array<QLineEdit*, rom::kRecordLength> byteBoxes() const { return {a, b, c, d, e, f, g, h, i}; }
};

class entireen : public QWidget {
    Q_OBJECT
public:
    // No parent: the window stays open when the main window closes. The image
    // is shared with the main window, which alone opens and closes it.
    entireen(rom::RomImage& image, Dialogs& dialogs);

private:
    void createControls();
    void windowLoad();

    // entry_operations.cpp
    void loadEntry();
    void applyChanges();
    void clearRecord();
    // Reads record bytes 0 to 8 at recordoffset and shows them in a to i.
    void readRecord();

    void report(const QString& title, const QString& text);

    rom::RomImage& m_image;
    Dialogs& m_dialogs;
    EntryControls m_ui;

    std::array<bool, rom::kRecordLength> padflags{};
    rom::RecordBytes recbytes{};
    std::array<QString, rom::kRecordLength> rectexts{};
    std::int32_t recordoffset = 0;
    std::int32_t entrynum = 0;
    // In slot order: low, middle, bank.
    rom::SlotBytes slotbytes{};
    std::array<std::string, 3> slottexts{};
    std::array<bool, 3> slotpads{};
    std::string addresstext;
    std::int32_t address = 0;

    // The image the last complete Load Entry read; empty before it, and after
    // a Load Entry that failed. Apply Changes writes only into that image.
    std::optional<rom::FileIdentity> m_loadedFrom;
};
